// The ground walkers' movement base: its record, the bounce messages armed
// and started at the next update, the delayed and immediate u-turns, and
// the dispatch of an action's end to the hooks.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <algorithm>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/ActorsManager.h"
#include "engine/physics/PhysWorld.h"
#include "game/enemies/Bor_AIGroundBaseMovementAttackBehavior.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIBounceToLayerAction.h"
#include "gameplay/ai/AIBumperAction.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace {

using namespace ZOK;
using namespace aitest;

// A bounce-to-layer action that shows the data it was given.
class PeekBounceToLayer : public AIBounceToLayerAction {
    ZOK_DECLARE_CLASS_CRC(PeekBounceToLayer, AIBounceToLayerAction)

public:
    f32 speed() const { return m_speed; }
    f32 midHeight() const { return m_midHeight; }
    f32 targetHeight() const { return m_targetHeight; }
    const Vec2d& offset() const { return m_offset; }
    // Only the count moves here and the base class's own start is not called, so a test sees that
    // the action was started without a real jump running. With update() empty as well, nothing in
    // this class ends the action; it stays current until the behaviour switches away.
    void onActivate() override { ++activations; }
    void onDeactivate() override {}
    void update(f32) override {}
    int activations = 0;
};
class PeekBounceToLayer_Template : public AIBounceToLayerAction_Template {
    ZOK_DECLARE_CLASS_CRC(PeekBounceToLayer_Template, AIBounceToLayerAction_Template)

public:
    // The record makes the peeking action in place of the plain one. The tests depend on this when
    // they cast getBounceToLayerAction() back to PeekBounceToLayer to read its counter and data.
    AIAction* createAIAction() const override { return new (MemoryId::mId_System) PeekBounceToLayer(); }
};
// A bumper that counts its starts.
class PeekBumper : public AIBumperAction {
    ZOK_DECLARE_CLASS_CRC(PeekBumper, AIBumperAction)

public:
    // The start is counted and nothing else is done. The direction read later through getBumpDir()
    // must therefore have been set by the behaviour itself, not by the action's start.
    void onActivate() override { ++activations; }
    void update(f32) override {}
    int activations = 0;
};
class PeekBumper_Template : public AIBumperAction_Template {
    ZOK_DECLARE_CLASS_CRC(PeekBumper_Template, AIBumperAction_Template)

public:
    AIAction* createAIAction() const override { return new (MemoryId::mId_System) PeekBumper(); }
};

// The smallest walker on the base: it notes the hooks it is told of.
class Walker : public Bor_AIGroundBaseMovementAttackBehavior {
    ZOK_DECLARE_CLASS_CRC(Walker, Bor_AIGroundBaseMovementAttackBehavior)

public:
    // Notes the hook, then hands on to the base, because the actor's flip at the end of a turn
    // happens there. Without the base call the delayed u-turn test would never see the flip
    // change.
    void onActionFinishedUturn() override {
        note("uturn end");
        Bor_AIGroundBaseMovementBehavior::onActionFinishedUturn();
    }
    // This hook and the two below only note their name and do not call the base, so ending one of
    // these actions triggers no follow-up from the base hook that could blur the log.
    void onActionFinishedBounceToLayer() override { note("bounce to layer end"); }
    void onActionFinishedBounce() override { note("bounce end"); }
    void onActionFinishedMove() override { note("move end"); }
    // The note is written before the base handles the event, so its place in the log is the moment
    // the event arrived. Every event is still passed on; otherwise the bounce messages would never
    // arm their actions.
    void onEvent(Event* event) override {
        if (DynamicCast<Bor_EventUturn>(event))
            note("uturn event");
        Bor_AIGroundBaseMovementBehavior::onEvent(event);
    }
};
class Walker_Template : public Bor_AIGroundBaseMovementAttackBehavior_Template {
    ZOK_DECLARE_CLASS_CRC(Walker_Template, Bor_AIGroundBaseMovementAttackBehavior_Template)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) Walker(); }
};

class GroundMovementTest : public ::testing::Test {
protected:
    // The event factory is given both the engine's event components and the game's events before
    // any walker is loaded.
    void SetUp() override {
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        registerEvents(m_actors.getEventsFactory());
    }

    // Loads a walker with the slots named in slots ("iumbB": idle, move,
    // u-turn, bounce-to-layer, bounce).
    Walker* load(const std::string& slots, f32 uturnDelay = 0.1f) {
        // A fresh record is built for each load. Letters are looked up one by one and case
        // matters: 'b' is bounce-to-layer and 'B' is bounce. Order and unknown characters, such as
        // the space in "ib B", have no effect, and a slot whose letter is missing keeps its
        // default.
        Walker_Template* tpl = new Walker_Template();
        tpl->m_uturnDelay = uturnDelay;
        if (slots.find('i') != std::string::npos)
            tpl->m_idle = new RecAction_Template();
        if (slots.find('m') != std::string::npos)
            tpl->m_move = new RecAction_Template();
        if (slots.find('u') != std::string::npos)
            tpl->m_uturn = new RecAction_Template();
        if (slots.find('b') != std::string::npos)
            tpl->m_bounceToLayer = new PeekBounceToLayer_Template();
        if (slots.find('B') != std::string::npos)
            tpl->m_bounce = new PeekBumper_Template();
        // The old actor goes first, since its component was loaded from m_tpl and its behaviour
        // from the record deleted on the next line. This order lets a test call load() repeatedly
        // in a loop. Any Walker pointer from an earlier load is dead from here on.
        m_actor.reset();
        delete m_tpl.m_behavior;
        m_tpl.m_behavior = tpl;
        m_actor.reset(new Actor());
        m_actor->onBecomeActive();
        m_component = zoktest::addLoadedComponent<RecAIComponent>(*m_actor, m_tpl);
        // The walker belongs to the component, so callers must not delete it. The cast gives null
        // if the current behaviour is not a Walker.
        return DynamicCast<Walker>(m_component->getCurrentBehavior());
    }
    // Counts the listeners the actor holds for one event class, given by its class CRC. A class
    // that was never registered gives 0, the same answer as a registered class with no listeners.
    u32 listeners(u32 crc) const {
        for (const auto& reg : m_actor->getRegisteredEvents())
            if (reg.m_classInfo->m_crc.getId() == crc)
                return reg.m_listeners.size();
        return 0;
    }

    // Members are destroyed in reverse order, so the actor goes before the record it was loaded
    // from, and both go before the managers and id servers. Keep m_actor below m_tpl.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    ActorsManager m_actors;
    AIManager m_ai;
    RecAIComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    // Not owned: it points into m_actor and is replaced at each load().
    RecAIComponent* m_component = nullptr;
};

TEST_F(GroundMovementTest, TheTemplateDefaultsAndItsBasesMakeNoBehaviour) {
    const Bor_AIGroundBaseMovementBehavior_Template tpl;
    EXPECT_EQ(tpl.m_wallDetectDistance, 1.5f);
    EXPECT_EQ(tpl.m_maxClimbHeight, 2.f);
    EXPECT_EQ(tpl.m_holeDetectDistance, 1.5f);
    EXPECT_EQ(tpl.m_maxDropDepth, 3.f);
    EXPECT_EQ(tpl.m_stuckDelay, 0.5f);
    EXPECT_EQ(tpl.m_uturnDelay, 0.1f);
    EXPECT_EQ(tpl.createAIBehavior(), nullptr);
    EXPECT_EQ(Bor_AIGroundBaseBehavior_Template().createAIBehavior(), nullptr);
    EXPECT_EQ(Bor_AIGroundBaseMovementAttackBehavior_Template().createAIBehavior(), nullptr);
    EXPECT_EQ(Bor_AIGroundBaseMovementBehavior::BounceFxId, 0xC5C211AFu);
    // A bare walker, with no record and no actor, is enough for the class queries and the
    // interrupt answer.
    Walker w;
    EXPECT_TRUE(w.IsClassCRC(Bor_AIGroundBaseMovementBehavior::GetClassCRCStatic()));
    EXPECT_TRUE(w.IsClassCRC(Bor_AIGroundBaseBehavior::GetClassCRCStatic()));
    EXPECT_TRUE(w.IsClassCRC(AIBehavior::GetClassCRCStatic()));
    EXPECT_EQ(w.canBeInterrupted(), 1);
}

// The default record by hand: the name, five empty slots (the invalid
// class CRC), then the six floats, big-endian.
TEST_F(GroundMovementTest, TheDefaultRecordMatchesItsBytesAndReadsBack) {
    Bor_AIGroundBaseMovementBehavior_Template tpl;
    tpl.setName(StringID(0x01020304u));
    const testsupport::Bytes written = testsupport::writeRecord(tpl);
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 0x01020304u);
    for (int i = 0; i < 5; ++i)
        testsupport::putBE32(expected, 0xFFFFFFFFu);
    // The order is that of the fields: wall distance, climb height, hole distance, drop depth,
    // stuck delay, u-turn delay. With the name and five slots this makes 12 words, 48 bytes.
    for (f32 v : {1.5f, 2.f, 1.5f, 3.f, 0.5f, 0.1f})
        testsupport::putBEF32(expected, v);
    EXPECT_EQ(written, expected);

    Bor_AIGroundBaseMovementBehavior_Template back;
    // Set away from the default, so that finding 0.1 afterwards proves the value came from the
    // bytes and not from the constructor.
    back.m_uturnDelay = 9.f;
    const testsupport::ReadResult r = testsupport::readRecord(back, expected.data(), expected.size());
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.getName().getId(), 0x01020304u);
    EXPECT_EQ(back.m_uturnDelay, 0.1f);
    EXPECT_EQ(back.m_idle, nullptr);
    // A slot naming a class the factory lacks fails the read; its fields
    // would follow and cannot be skipped.
    testsupport::Bytes unknown;
    testsupport::putBE32(unknown, 0x01020304u);
    testsupport::putBE32(unknown, 0x12345678u);
    // Ten zero words bring the record to 12 words, the length of a good one. The failure is then
    // due to the unknown class and not to running out of bytes.
    for (int i = 0; i < 10; ++i)
        testsupport::putBE32(unknown, 0u);
    Bor_AIGroundBaseMovementBehavior_Template withUnknown;
    EXPECT_TRUE(testsupport::readRecord(withUnknown, unknown.data(), unknown.size()).failed);
    EXPECT_EQ(withUnknown.m_idle, nullptr);
    // Cut anywhere, the record fails its read.
    for (size_t cut = 0; cut < expected.size(); cut += 4) {
        // Each cut gets its own record, so nothing carries over. The cuts fall on whole words, 0,
        // 4 and so on up to 44; at 44 only the u-turn delay is missing, and that must still fail.
        Bor_AIGroundBaseMovementBehavior_Template part;
        EXPECT_TRUE(testsupport::readRecord(part, expected.data(), cut).failed) << cut;
    }
}

// Each bounce message is listened to only when its action exists; the
// action starts at the next update, never inside the handler.
TEST_F(GroundMovementTest, BounceMessagesArmTheirActionsForTheNextUpdate) {
    // One case: which slots the walker has, which messages arrive, and how often each action has
    // started after one and two updates.
    struct Row {
        const char* name;
        const char* slots;
        bool toLayer, bounce;            // the messages sent before the update
        int toLayerStarts, bounceStarts; // after one update
        int bounceStartsLater;           // after a second update
    };
    const Row rows[] = {
        {"both slots, a bounce-to-layer", "ib B", true, false, 1, 0, 0},
        {"both slots, a bounce", "ibB", false, true, 0, 1, 1},
        {"both in one frame: the layer first, the bounce one update later", "ibB", true, true, 1, 0, 1},
        {"no bounce-to-layer slot", "iB", true, false, 0, 0, 0},
        {"no bounce slot", "ib", false, true, 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Walker* w = load(r.slots);
        ASSERT_NE(w, nullptr);
        // A walker without the action must not listen at all, so the expected count follows the
        // slot: 1 when it is filled, 0 when it is empty.
        EXPECT_EQ(listeners(Bor_EventBounceToLayer::GetClassCRCStatic()), w->getBounceToLayerAction() ? 1u : 0u);
        EXPECT_EQ(listeners(BounceStim::GetClassCRCStatic()), w->getBounceAction() ? 1u : 0u);
        ObjectRef target(77);
        Bor_EventBounceToLayer toLayer(5.f, 1.f, 2.f, target, Vec2d(0.5f, -1.f), 0);
        BounceStim stim;
        // The length is deliberately not 1: the direction (0, 3) must reach the bumper as (0, 1),
        // which the last check of the loop reads back.
        stim.m_direction = Vec2d(0.f, 3.f);
        if (r.toLayer)
            m_actor->onEvent(&toLayer);
        if (r.bounce)
            m_actor->onEvent(&stim);
        auto* peekLayer = DynamicCast<PeekBounceToLayer>(w->getBounceToLayerAction());
        auto* peekBump = DynamicCast<PeekBumper>(w->getBounceAction());
        // Both counts must still be 0 here, after the messages but before an update. A start
        // inside the handler would show up at this point.
        EXPECT_EQ(peekLayer ? peekLayer->activations : 0, 0);
        EXPECT_EQ(peekBump ? peekBump->activations : 0, 0);
        w->update(0.016f);
        EXPECT_EQ(peekLayer ? peekLayer->activations : 0, r.toLayerStarts);
        EXPECT_EQ(peekBump ? peekBump->activations : 0, r.bounceStarts);
        // The second update tells a bounce that waited from one that was lost. With both messages
        // sent, the first update takes the layer and leaves the bounce pending, and this one
        // starts it, although the layer action has not finished.
        w->update(0.016f);
        EXPECT_EQ(peekBump ? peekBump->activations : 0, r.bounceStartsLater);
        if (r.toLayer && peekLayer) {
            // The third timing value first, then the first and the second.
            EXPECT_EQ(peekLayer->speed(), 2.f);
            EXPECT_EQ(peekLayer->midHeight(), 5.f);
            EXPECT_EQ(peekLayer->targetHeight(), 1.f);
            EXPECT_EQ(peekLayer->offset(), Vec2d(0.5f, -1.f));
        }
        if (r.bounce && peekBump) {
            EXPECT_EQ(peekBump->getBumpDir(), Vec2d(0.f, 1.f));
        }
    }
}

TEST_F(GroundMovementTest, TwoBouncesBeforeAnUpdateStartOnceWithTheSecondDirection) {
    Walker* w = load("iB");
    BounceStim first, second;
    // The two directions differ in axis and length, so the result shows which one was kept: (0,
    // -2) becomes (0, -1), while the first would have given (1, 0).
    first.m_direction = Vec2d(1.f, 0.f);
    second.m_direction = Vec2d(0.f, -2.f);
    m_actor->onEvent(&first);
    m_actor->onEvent(&second);
    w->update(0.016f);
    auto* bump = DynamicCast<PeekBumper>(w->getBounceAction());
    // Two messages leave a single pending bounce, not a queue of two.
    EXPECT_EQ(bump->activations, 1);
    EXPECT_EQ(bump->getBumpDir(), Vec2d(0.f, -1.f));
    // A bounce while bouncing restarts it.
    m_actor->onEvent(&first);
    w->update(0.016f);
    EXPECT_EQ(bump->activations, 2);
}

TEST_F(GroundMovementTest, ABounceJustBeforeADeactivationIsDropped) {
    Walker* w = load("ibB");
    // The message contents do not matter here, so both are left at their defaults.
    Bor_EventBounceToLayer toLayer;
    BounceStim stim;
    m_actor->onEvent(&toLayer);
    m_actor->onEvent(&stim);
    EXPECT_TRUE(w->isBounceToLayerPending());
    EXPECT_TRUE(w->isBouncePending());
    // Deactivation must clear both pending marks. If they survived, the walker would start an old
    // bounce at the first update after it becomes active again, which the steps below would
    // reveal.
    w->onDeactivate();
    EXPECT_FALSE(w->isBounceToLayerPending());
    EXPECT_FALSE(w->isBouncePending());
    w->onActivate();
    w->update(0.016f);
    EXPECT_EQ(DynamicCast<PeekBounceToLayer>(w->getBounceToLayerAction())->activations, 0);
    EXPECT_EQ(DynamicCast<PeekBumper>(w->getBounceAction())->activations, 0);
}

// performUTurn asked each frame idles for uturnDelay, then turns; a frame
// without a request starts the delay over.
TEST_F(GroundMovementTest, ADelayedUturnIdlesForItsDelayThenTurns) {
    struct Row {
        const char* name;
        f32 dt;
    };
    const Row rows[] = {
        {"60 Hz", 1.f / 60.f},
        {"30 Hz", 1.f / 30.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScopedLog log;
        Walker* w = load("imu", 0.1f);
        // Only a change of side matters, so the starting side is remembered instead of assumed.
        const bool flipped = m_actor->isFlipped();
        int frames = 0;
        // The limit of 100 frames keeps a turn that never comes from hanging the test; the bounds
        // below then fail instead.
        while (w->getCurrentAction() != w->getUturnAction() && frames < 100) {
            // The request comes before the update in each frame. The first one loads the timer
            // with the delay and later ones take dt off it.
            w->performUTurn(r.dt);
            ++frames;
            if (w->getCurrentAction() != w->getUturnAction()) {
                EXPECT_EQ(w->getCurrentAction(), w->getIdleAction());
                w->update(r.dt);
            }
        }
        // The idle played for the delay, give or take the last frame.
        const f32 idled = f32(frames - 1) * r.dt;
        // At 30 Hz a turn on frame 4 means three idle frames, 0.1 s; rounding may push it to frame
        // 5, 0.133 s, which the upper bound still allows. The small margin covers float error.
        EXPECT_GE(idled, 0.1f - 1e-5f);
        EXPECT_LE(idled, 0.1f + r.dt + 1e-5f);
        // The flip waits for the u-turn's end.
        EXPECT_EQ(m_actor->isFlipped(), flipped);
        // The recorded u-turn is ended by hand, which leads to the base hook and its flip.
        w->onActionFinished();
        EXPECT_NE(m_actor->isFlipped(), flipped);
    }
}

TEST_F(GroundMovementTest, AFrameWithoutAUturnRequestRestartsTheDelay) {
    Walker* w = load("imu", 0.1f);
    w->performUTurn(0.05f);
    w->update(0.05f);
    w->performUTurn(0.05f);
    w->update(0.05f);
    // The timer counts down: the first request set it to 0.1 and the second took off 0.05.
    EXPECT_NEAR(w->getUturnTimer(), 0.05f, 1e-6f);
    w->update(0.05f); // no request this frame
    // Zero means no delay is running. The 0.05 s already waited is thrown away.
    EXPECT_EQ(w->getUturnTimer(), 0.f);
    w->performUTurn(0.05f);
    // The full delay is back, not the 0.05 s that was left, and the walker idles again.
    EXPECT_NEAR(w->getUturnTimer(), 0.1f, 1e-6f);
    EXPECT_EQ(w->getCurrentAction(), w->getIdleAction());
}

// A delay of 0 would restart at 0 for ever: the walker turns at once.
TEST_F(GroundMovementTest, AZeroUturnDelayTurnsAtTheFirstRequest) {
    Walker* w = load("imu", 0.f);
    w->performUTurn(0.016f);
    EXPECT_EQ(w->getCurrentAction(), w->getUturnAction());
}

TEST_F(GroundMovementTest, AnImmediateUturnTellsTheComponentAndFlipsByItsAction) {
    struct Row {
        const char* name;
        const char* slots;
        bool flippedAtOnce;
    };
    const Row rows[] = {
        {"with a u-turn action: the flip waits for its end", "imu", false},
        {"without one: the flip at once", "im", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        ScopedLog log;
        Walker* w = load(r.slots);
        // A known side to start from, so that the flip can be checked as a plain yes or no.
        m_actor->setFlipped(0);
        // Loading can log lines of its own; they must go, because the check below looks at the
        // very first line.
        log.lines.clear();
        w->performUTurnImmediate();
        EXPECT_EQ(m_actor->isFlipped() != 0, r.flippedAtOnce);
        // The component hears the turn before anything else happens.
        ASSERT_FALSE(log.lines.empty());
        EXPECT_EQ(log.lines.front(), "uturn event");
        if (w->getUturnAction()) {
            EXPECT_EQ(w->getCurrentAction(), w->getUturnAction());
            // Asked again while turning, the turn restarts.
            log.lines.clear();
            w->performUTurnImmediate();
            // Asking again must switch the running action off and on, not ignore the request. Only
            // the presence of the two lines is checked, not their order.
            EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "a off"), log.lines.end());
            EXPECT_NE(std::find(log.lines.begin(), log.lines.end(), "a on"), log.lines.end());
        }
    }
}

TEST_F(GroundMovementTest, AnActionsEndGoesToItsHook) {
    ScopedLog log;
    // All five slots are filled, since the table below takes its action pointers from this walker.
    Walker* w = load("imubB");
    struct Row {
        AIAction* action;
        const char* hook; // null: none
    };
    const Row rows[] = {
        {w->getUturnAction(), "uturn end"},   {w->getBounceToLayerAction(), "bounce to layer end"},
        {w->getBounceAction(), "bounce end"}, {w->getMoveAction(), "move end"},
        {w->getIdleAction(), nullptr},
    };
    for (const Row& r : rows) {
        // Each action is made current directly, because onActionFinished() picks the hook by the
        // action that is current. The log is cleared after the switch, which may write lines too.
        w->setAction(r.action, 0);
        log.lines.clear();
        w->onActionFinished();
        std::vector<std::string> hooks;
        // Only the hook notes contain " end" with its leading space, so lines from the actions,
        // such as "a on", are left out. Comparing the whole list then proves that exactly one hook
        // ran, and for idle that none did.
        for (const std::string& l : log.lines)
            if (l.find(" end") != std::string::npos)
                hooks.push_back(l);
        if (r.hook)
            EXPECT_EQ(hooks, std::vector<std::string>{r.hook});
        else
            EXPECT_TRUE(hooks.empty());
    }
}

// An actor without a mover: loading caches nothing, bounce effects play
// nothing.
TEST_F(GroundMovementTest, AWalkerWithoutAMoverSkipsTheMoverSteps) {
    Walker* w = load("imbB");
    EXPECT_EQ(w->getPhysComponent(), nullptr);
    // Called directly, since the walker's own end-of-bounce hooks only write notes. It must return
    // without needing a mover.
    w->playBounceFx();
    BounceStim stim;
    m_actor->onEvent(&stim);
    w->update(0.016f);
    // The missing mover must not stop the bounce itself: the action still becomes current at the
    // update.
    EXPECT_EQ(w->getCurrentAction(), w->getBounceAction());
}

} // namespace
