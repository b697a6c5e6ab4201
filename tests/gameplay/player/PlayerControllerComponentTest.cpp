// The player controller base: its state machine (switch order, the frame's
// bounded loop, the runaway box), its phantom in the physics world and its
// record in the AI registry, its event handling (collision answers, the
// shape query, rumbles, teleport, index change) and its template record.
#include "gameplay/player/PlayerControllerComponent.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/CameraEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/resources/AliasManager.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/PadRumbleManager.h"
#include "gameplay/player/PlayerControllerState.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AssertCounter.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/gameplay/gameflow/RumbleTestSupport.h"

namespace {

using namespace ZOK;

// Runs one controller on a single actor, with two scripted states, a physics world and an AI
// registry around it, and checks what each call leaves behind. The states append to one shared
// log, so a test reads the order of hooks as a list of strings. A test may first pick a shape with
// fresh() and a placement with place(). It then calls load(), which attaches the controller and
// runs its load hook, and only after that does it switch states, send events or activate. The
// template is a member of the fixture and keeps its phantom shape until fresh() swaps it.
std::vector<std::string>& stateLog() {
    static std::vector<std::string> log;
    return log;
}

// Declared ahead because logSwitch calls it, while its body needs LogState to be a complete type
// for the cast.
std::string nameOf(const PlayerControllerState* state);

// A state that logs its hooks with the switch the component shows, and
// answers checkStateChange from a script.
class LogState : public PlayerControllerState {
public:
    explicit LogState(const char* name) : m_name(name) {}
    // A clone takes only the name: its script fields and its counter start again at their
    // defaults.
    PlayerControllerState* CreateNewObject() const override { return new LogState(m_name); }
    // The name doubles as the animation id, so a test can compare the animation requested with
    // StringID("B").
    StringID getAnimAction() const override { return StringID(m_name); }
    // The base runs first because it requests the state's animation; a state that skipped it would
    // log correctly but leave the animation untouched.
    void onEnter() override {
        PlayerControllerState::onEnter();
        logSwitch("enter");
    }
    void onExit() override { logSwitch("exit"); }
    // True means "ask again", false means "settled". With m_alwaysTrue it answers true without
    // switching, so the same state is asked until the controller gives up.
    bool checkStateChange(f32) override {
        ++m_asked;
        if (m_alwaysTrue)
            return true;
        if (m_switchTo) {
            PlayerControllerState* to = m_switchTo;
            // Cleared before the switch so that the script fires once. Otherwise a return to this
            // state would switch away again at the next question.
            m_switchTo = nullptr;
            m_parent->changeState(to);
            return true;
        }
        return false;
    }
    void update(f32) override { stateLog().push_back(std::string("update ") + m_name); }
    void onBecomeActive() override { stateLog().push_back(std::string("active ") + m_name); }
    void onBecomeInactive() override { stateLog().push_back(std::string("inactive ") + m_name); }

    // Writes lines such as "exit A prev A next B", with "-" for a null state. It reads both ends
    // of the switch from the controller, so it shows what a hook can see while the switch is under
    // way.
    void logSwitch(const char* hook) {
        stateLog().push_back(std::string(hook) + " " + m_name + " prev " + nameOf(m_parent->getPreviousState()) +
                             " next " + nameOf(m_parent->getNextState()));
    }

    // Only the pointer is kept, so the text must outlive the state; the tests pass string
    // literals.
    const char* m_name;
    PlayerControllerState* m_switchTo = nullptr;
    bool m_alwaysTrue = false;
    int m_asked = 0;
};

// The cast is unchecked: each state given to the controller in these tests must be a LogState.
std::string nameOf(const PlayerControllerState* state) {
    return state ? static_cast<const LogState*>(state)->m_name : "-";
}

constexpr const char* PlayerRumblePath = "config/padrumble.tpl";

// Corners run counter-clockwise from the lower left with y up: box(1, 0.5) gives (-1, -0.5), (1,
// -0.5), (1, 0.5), (-1, 0.5). The caller takes over the new shape.
PhysShapePolygon* box(f32 halfWidth, f32 halfHeight) {
    auto* polygon = new PhysShapePolygon();
    const Vec2d points[] = {Vec2d(-halfWidth, -halfHeight), Vec2d(halfWidth, -halfHeight), Vec2d(halfWidth, halfHeight),
                            Vec2d(-halfWidth, halfHeight)};
    polygon->setPoints(points, 4);
    return polygon;
}

class PlayerControllerTest : public tpltest::TemplateFixture {
protected:
    void SetUp() override {
        TemplateFixture::SetUp();
        m_actors = ActorsManager::create();
        ASSERT_NE(m_actors, nullptr);
        GameplayFactoryFiller::fillEventComponents(m_actors->getEventsFactory());
        stateLog().clear();
        // The record of a runaway already reported is static and outlives the controller, so
        // without this reset the runaway test would depend on which tests ran before it.
        PlayerControllerComponent::resetRunawayReport();
        fresh(new PhysShapeCircle(1.f));
    }
    void TearDown() override {
        // The actor goes while the actors manager still exists; left to the fixture's destructor
        // it would go after the manager.
        m_actor.reset();
        ActorsManager::destroy();
        TemplateFixture::TearDown();
    }
    // A new actor at (10, 5, 2) and a template of that phantom shape (owned,
    // or null for none).
    void fresh(PhysShape* shape) {
        // The old actor is dropped before the shape, since its controller was set up from the
        // template that points to that shape.
        m_actor.reset();
        // On the first call, from SetUp, there is no shape yet, and deleting null does nothing.
        delete m_tpl.m_phantomShape;
        m_tpl.m_phantomShape = shape;
        m_actor = std::make_unique<Actor>();
        place(Vec3d(10.f, 5.f, 2.f));
        stateLog().clear();
    }
    // The actor's current placement.
    void place(const Vec3d& pos, f32 angle = 0.f, const Vec2d& scale = Vec2d(1.f, 1.f)) {
        m_actor->setWorldInitialPos(pos);
        m_actor->setWorldInitialRot(angle);
        m_actor->setWorldInitialScale(scale);
        // The three setters above fill only the initial values; this step turns them into the
        // current position, angle and scale.
        m_actor->initializePosAngleScaleFromInitialValues();
    }
    // The controller with states A and B in its list, loaded.
    PlayerControllerComponent* load() {
        m_controller = static_cast<PlayerControllerComponent*>(m_tpl.createComponent());
        // Template and states must be in place before onActorLoaded: the load makes the phantom
        // from the template's shape and binds each state in the list to the controller, the actor
        // and its animation component.
        m_controller->setTemplate(&m_tpl);
        // The list receives addresses of fixture members, not heap objects, so a test can script
        // and inspect m_a and m_b directly.
        m_controller->getStates().push_back(&m_a);
        m_controller->getStates().push_back(&m_b);
        m_actor->addComponent(m_controller);
        m_controller->onActorLoaded(Pickable::HotReloadType(0));
        return m_controller;
    }
    // The lookup takes both actor and depth, so a record kept at another depth comes back as null.
    // The depth test relies on this to see a record move.
    AIData* record(f32 z) { return m_ai.getAIData(ActorRef(m_actor.get()), DepthRange(z)); }

    ActorsManager* m_actors = nullptr;
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    PhysWorld m_world;
    AIManager m_ai;
    PlayerControllerComponent_Template m_tpl;
    std::unique_ptr<Actor> m_actor;
    PlayerControllerComponent* m_controller = nullptr;
    LogState m_a{"A"};
    LogState m_b{"B"};
};

TEST_F(PlayerControllerTest, ChangeStateExitsTheOldStateThenEntersTheNewOneWithTheSwitchReadable) {
    AnimatedComponent* anim = new AnimatedComponent();
    // Added before load(), because that is when the controller and its states pick up the
    // animation component.
    m_actor->addComponent(anim);
    PlayerControllerComponent* c = load();
    EXPECT_EQ(m_a.getParent(), c);
    EXPECT_EQ(m_a.getActor(), m_actor.get());
    EXPECT_EQ(m_b.getAnimComponent(), anim) << "every state is bound at load";
    EXPECT_EQ(anim->getUpdateAnimInput(), static_cast<IUpdateAnimInputCriteria*>(c));
    EXPECT_EQ(c->getCurrentState(), nullptr);

    // There is no old state on the first switch, so only an enter is logged, with "-" as the
    // previous state.
    c->changeState(&m_a);
    c->changeState(&m_b);
    c->changeState(&m_b);
    EXPECT_EQ(stateLog(),
              (std::vector<std::string>{"enter A prev - next A", "exit A prev A next B", "enter B prev A next B",
                                        "exit B prev B next B", "enter B prev B next B"}))
        << "switching to the current state runs its exit and its enter again";
    EXPECT_EQ(c->getCurrentState(), &m_b);
    // Both ends of the switch are readable only while it runs; once it is over they are null
    // again.
    EXPECT_EQ(c->getPreviousState(), nullptr);
    EXPECT_EQ(c->getNextState(), nullptr);
    EXPECT_EQ(anim->getAnimToPlay(), StringID("B")) << "the base onEnter plays the state's animation";
    EXPECT_EQ(anim->getAnimToPlayBlend(), AnimatedComponent::DefaultBlend);
    EXPECT_FALSE(m_b.isCurrentAnimFinished()) << "the request is pending";
    // Takes up the pending request. The animation still counts as unfinished, so a state waiting
    // for its end cannot leave too early.
    anim->processAnim();
    EXPECT_FALSE(m_b.isCurrentAnimFinished()) << "taken, but nothing has played out";

    // Counts the assert raised by the null state, which must be refused without running the
    // current state's exit.
    testsupport::AssertCounter asserts;
    c->changeState(nullptr);
    EXPECT_EQ(asserts.count(), 1);
    EXPECT_EQ(c->getCurrentState(), &m_b) << "a null state is refused";
}

TEST_F(PlayerControllerTest, AFrameAsksUntilTheStateSettlesThenUpdatesOnce) {
    PlayerControllerComponent* c = load();
    c->updateCurrentState(0.1f); // no state yet: nothing to ask
    EXPECT_TRUE(stateLog().empty());

    c->changeState(&m_a);
    // A is asked once, switches to B and answers true; B is asked next and answers false, which
    // ends the loop. Only B is then updated: A gets no update in the frame it leaves.
    m_a.m_switchTo = &m_b;
    stateLog().clear();
    c->updateCurrentState(0.1f);
    EXPECT_EQ(m_a.m_asked, 1);
    EXPECT_EQ(m_b.m_asked, 1) << "the question goes again to the state now current";
    EXPECT_EQ(stateLog(), (std::vector<std::string>{"exit A prev A next B", "enter B prev A next B", "update B"}));
}

TEST_F(PlayerControllerTest, ARunawayChainIsCutAtAThousandAnswersWithOneBoxPerRun) {
    PlayerControllerComponent* c = load();
    c->changeState(&m_a);
    // The state never changes here, so the counter on A alone gives the number of questions the
    // loop put.
    m_a.m_alwaysTrue = true;
    stateLog().clear();
    c->updateCurrentState(0.1f);
    EXPECT_EQ(m_a.m_asked, 1000);
    EXPECT_EQ(stateLog(), (std::vector<std::string>{"update A"})) << "the frame goes on";
    ASSERT_EQ(m_adapter->m_titles.size(), 1u);
    EXPECT_EQ(m_adapter->m_titles[0], "Prevent Crash");
    EXPECT_EQ(m_adapter->m_texts[0], "PlayerControllerComponent::updateCurrentState infinite");
    EXPECT_EQ(m_adapter->m_types[0], 3u);
    EXPECT_EQ(m_adapter->m_lasts[0], 0);

    // The limit of 1000 starts afresh with each call, hence 2000 in total, while the message box
    // stays at one until resetRunawayReport().
    c->updateCurrentState(0.1f);
    EXPECT_EQ(m_a.m_asked, 2000);
    EXPECT_EQ(m_adapter->m_titles.size(), 1u) << "later runaways show nothing";
}

TEST_F(PlayerControllerTest, RegistrationPutsThePhantomAndTheAIRecordInAndTakesThemOut) {
    struct Case {
        const char* name;
        bool shape;
        int enabledBefore;
        // Whether registration alone puts the phantom in the world, seen by its having an island.
        bool inserted;
    };
    const Case cases[] = {
        {"enabled phantom", true, 1, true},
        {"phantom disabled before registration", true, 0, false},
        {"no phantom shape", false, 1, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        fresh(k.shape ? new PhysShapeCircle(1.f) : nullptr);
        m_tpl.m_faction = 7;
        PlayerControllerComponent* c = load();
        EXPECT_EQ(c->getPhantom() != nullptr, k.shape);
        EXPECT_EQ(m_actor->getUpdateType(), Pickable::UpdateType_CellEnabled);
        // Called before activation, so 0 keeps an existing phantom out of the world. In the last
        // case there is no phantom at all and the call must still be accepted.
        c->enablePhantom(k.enabledBefore);
        c->changeState(&m_a);
        stateLog().clear();
        c->onBecomeActive();
        // The state hears both calls, as the two log lines show, but the registration happens
        // once.
        c->onBecomeActive(); // once only
        EXPECT_EQ(stateLog(), (std::vector<std::string>{"active A", "active A"}));
        EXPECT_EQ(c->isRegistered(), 1u);
        if (c->getPhantom()) {
            EXPECT_EQ(c->getPhantom()->getIsland() != nullptr, k.inserted);
            EXPECT_EQ(c->getPhantom()->getCollisionGroup(), CollisionGroup_Actor);
            EXPECT_EQ(c->getPhantom()->getPos(), Vec2d(10.f, 5.f));
        }
        // The AI record does not depend on the phantom: it is expected in all three cases, with
        // the template's faction 7.
        ASSERT_NE(record(2.f), nullptr);
        EXPECT_EQ(record(2.f)->m_faction, 7u);

        // Enabling while registered inserts the phantom at once.
        c->enablePhantom(1);
        if (c->getPhantom()) {
            EXPECT_NE(c->getPhantom()->getIsland(), nullptr);
        }

        // A single call undoes the registration although onBecomeActive ran twice, so activations
        // are not counted.
        c->onBecomeInactive();
        EXPECT_EQ(c->isRegistered(), 0u);
        EXPECT_EQ(record(2.f), nullptr);
        if (c->getPhantom()) {
            EXPECT_EQ(c->getPhantom()->getIsland(), nullptr);
        }
    }
}

TEST_F(PlayerControllerTest, FactionAndDepthChangesReachTheAIRecord) {
    PlayerControllerComponent* c = load();
    c->setFaction(3); // not registered: only stored
    EXPECT_EQ(c->getFaction(), 3u);
    EXPECT_EQ(record(2.f), nullptr);
    // Registration takes the faction stored earlier, so the record starts at 3 and not at the
    // template's value.
    c->onBecomeActive();
    ASSERT_NE(record(2.f), nullptr);
    EXPECT_EQ(record(2.f)->m_faction, 3u);
    c->setFaction(5);
    EXPECT_EQ(record(2.f)->m_faction, 5u);

    m_actor->setDepth(6.f);
    // The hook is called by hand after the actor has its new depth. The record must leave depth 2
    // as well as appear at 6, or the actor would be listed twice.
    c->onDepthChanged(2.f, 6.f);
    EXPECT_EQ(record(2.f), nullptr);
    ASSERT_NE(record(6.f), nullptr);
    EXPECT_EQ(record(6.f)->m_faction, 5u) << "the record moves with its faction";
}

TEST_F(PlayerControllerTest, ACollisionQueryIsAnsweredOnlyWhereTheShapesTouch) {
    // Moved to the origin before loading, so the positions in the cases are distances from the
    // phantom's centre.
    place(Vec3d(0.f, 0.f, 0.f));
    PlayerControllerComponent* c = load();
    // With the phantom's radius of 1, the circles touch while their centres are at most 1.5 apart.
    PhysShapeCircle probe(0.5f);
    struct Case {
        const char* name;
        Vec2d at;
        i32 before, after;
    };
    // At (1.2, 1.2) each axis is within 1.5, so the boxes overlap, but the distance is about 1.70
    // and the circles do not. The last case shows that a miss leaves the flag as it was and does
    // not clear it.
    const Case cases[] = {
        {"inside the phantom", Vec2d(0.25f, 0.f), 0, 1},
        {"overlapping its edge", Vec2d(1.25f, 0.f), 0, 1},
        {"boxes overlap, shapes apart", Vec2d(1.2f, 1.2f), 0, 0},
        {"outside the box", Vec2d(5.f, 0.f), 0, 0},
        {"outside the box, flag already set", Vec2d(5.f, 0.f), 1, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EventCollide e;
        e.setShape(&probe);
        e.setPosition(k.at);
        e.setCollided(k.before);
        m_actor->onEvent(&e);
        EXPECT_EQ(e.getCollided(), k.after);
        // The event counts as handled whether or not anything touched; the result is in the flag,
        // not in the return value.
        EXPECT_TRUE(c->internalOnEvent(&e));
    }
}

TEST_F(PlayerControllerTest, TheShapeQueryAnswersThePhantomOrNullWithoutOne) {
    for (bool shape : {true, false}) {
        SCOPED_TRACE(shape ? "with a phantom" : "without a phantom");
        fresh(shape ? new PhysShapeCircle(1.f) : nullptr);
        // Placed before load() so that the phantom is made with this scale.
        place(Vec3d(10.f, 5.f, 2.f), 0.5f, Vec2d(2.f, 3.f));
        PlayerControllerComponent* c = load();
        EventQueryPhysShape query;
        EXPECT_TRUE(c->internalOnEvent(&query));
        if (shape) {
            const PhysShapeCircle* circle = DynamicCast<PhysShapeCircle>(query.getShape());
            ASSERT_NE(circle, nullptr);
            EXPECT_NE(circle, m_tpl.m_phantomShape) << "a copy of its own";
            // A circle cannot stretch by different amounts on x and y, so the larger factor wins:
            // radius 1 with scale (2, 3) gives 3.
            EXPECT_EQ(circle->getRadius(), 3.f) << "scaled by the actor's larger scale";
            EXPECT_EQ(query.getPosition(), Vec2d(10.f, 5.f));
            EXPECT_EQ(query.getAngle(), 0.5f);
        } else {
            // The query is answered even here, so a caller must check the shape for null and not
            // rely on the return value.
            EXPECT_EQ(query.getShape(), nullptr);
        }
    }
}

TEST_F(PlayerControllerTest, RumblesGoToTheControllersPlayerIndexAndFollowAnIndexChange) {
    GameplayFactoryFiller::fillClassComponents(m_db->getClassTemplateFactory());
    AliasManager aliases;
    // The alias and the stored file use the same path, and both are in place before rumbles.init()
    // runs.
    aliases.getContainer().setAlias(String("padrumbleconfig"), String(""), String(PlayerRumblePath));
    PadRumbleManager_Template config;
    config.m_rumbles.push_back(PadRumble(StringID("hit"), 0.5f, 0.25f));
    putFile(PlayerRumblePath, testsupport::writeRecord(config));
    rumbletest::RumbleInput input;
    PadRumbleManager rumbles;
    rumbles.init();

    PlayerControllerComponent* c = load();
    EXPECT_EQ(c->getPlayerIndex(), PlayerControllerComponent::NoPlayer) << "no player owns the actor";
    EventPadRumbleStart start;
    start.m_rumble = StringID("hit");
    EventPadRumbleStop stop;
    // Sent without an owning player: the rumble still goes out, under the NoPlayer index, which
    // the log shows as 4294967295.
    m_actor->onEvent(&start);
    m_actor->onEvent(&stop);
    EventPlayerIndexChange change(2);
    m_actor->onEvent(&change);
    EXPECT_EQ(c->getPlayerIndex(), 2u);
    m_actor->onEvent(&start);
    m_actor->onEvent(&stop);
    // The first number in each entry is the player index. The same two events give 4294967295
    // before the change and 2 after it, so the index is read when each event arrives.
    EXPECT_EQ(input.calls, (std::vector<std::string>{"start 4294967295 0.250000 0.500000 0.500000", "stop 4294967295",
                                                     "start 2 0.250000 0.500000 0.500000", "stop 2"}));
}

TEST_F(PlayerControllerTest, ThePhantomFollowsTheActorOnTeleportAndUpdate) {
    // A polygon, because the test reads the flip from the shape through isFlipped().
    fresh(box(1.f, 0.5f));
    PlayerControllerComponent* c = load();
    c->onBecomeActive();
    // Flipped before the teleport, so that handling the teleport has to carry the flip over to the
    // phantom's shape along with position and angle.
    m_actor->setFlipped(1);
    EventTeleport teleport; // the actor moves itself first
    teleport.m_position = Vec3d(-3.f, 4.f, 2.f);
    teleport.m_angle = 0.25f;
    m_actor->onEvent(&teleport);
    EXPECT_EQ(c->getPhantom()->getPos(), Vec2d(-3.f, 4.f));
    EXPECT_EQ(c->getPhantom()->getAngle(), 0.25f);
    EXPECT_EQ(DynamicCast<PhysShapePolygon>(c->getPhantomShape())->isFlipped(), 1);

    m_actor->setPos(Vec3d(1.f, 1.f, 2.f));
    // No teleport event is sent for this move; the controller's own update brings the phantom
    // along.
    c->Update(0.1f);
    EXPECT_EQ(c->getPhantom()->getPos(), Vec2d(1.f, 1.f));
    // The bounding box must move too, not just the stored position.
    EXPECT_TRUE(c->getPhantom()->getAABB().contains(Vec2d(1.f, 1.f)));
}

TEST_F(PlayerControllerTest, ClearingTheComponentsGivesThePhantomBackAndLeavesTheAIRegistry) {
    // Taken as a baseline so that the test compares differences and does not assume an empty
    // world.
    const u32 before = m_world.getPhantomsInUse();
    PlayerControllerComponent* c = load();
    c->onBecomeActive();
    EXPECT_EQ(m_world.getPhantomsInUse(), before + 1);
    EXPECT_NE(record(2.f), nullptr);
    // The controller is still active at this point: clearing the components must undo the
    // registration without an onBecomeInactive first.
    m_actor->ClearComponents(1, 1);
    EXPECT_EQ(m_world.getPhantomsInUse(), before);
    EXPECT_EQ(record(2.f), nullptr);
}

TEST_F(PlayerControllerTest, TheTemplateRecordHoldsTheShapeThenTheTwoFactions) {
    // No shape: the invalid class id alone, then 1 and 1.
    PlayerControllerComponent_Template empty;
    EXPECT_EQ(testsupport::writeRecord(empty), (testsupport::Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0, 0, 0, 1, 0, 0, 0, 1}));

    // A circle: its class CRC, its radius, then the factions.
    const u32 circle = PhysShapeCircle::GetClassCRCStatic();
    // The class id is split with its highest byte first, the order the record uses.
    const testsupport::Bytes circleBytes = {
        u8(circle >> 24), u8(circle >> 16), u8(circle >> 8), u8(circle), 0x3F, 0xC0, 0, 0, 0, 0, 0, 2, 0, 0, 0, 9};
    PlayerControllerComponent_Template read;
    ASSERT_FALSE(testsupport::readRecord(read, circleBytes).failed);
    const PhysShapeCircle* shape = DynamicCast<PhysShapeCircle>(read.m_phantomShape);
    ASSERT_NE(shape, nullptr);
    EXPECT_EQ(shape->getRadius(), 1.5f);
    EXPECT_EQ(read.m_faction, 2u);
    EXPECT_EQ(read.m_deadSoulFaction, 9u);
    // Writing back what was read must give the same bytes, so reader and writer agree on order and
    // size.
    EXPECT_EQ(testsupport::writeRecord(read), circleBytes);

    // A polygon round trip, read into a template that held a circle.
    PlayerControllerComponent_Template polygon;
    polygon.m_phantomShape = box(0.5f, 1.f);
    ASSERT_FALSE(testsupport::readRecord(read, testsupport::writeRecord(polygon)).failed);
    const PhysShapePolygon* back = DynamicCast<PhysShapePolygon>(read.m_phantomShape);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->getVertex().size(), 4u);
    // The faction was 2 from the circle's record; the polygon's template wrote its default of 1,
    // which must replace it.
    EXPECT_EQ(read.m_faction, 1u);

    // A class the shape factory does not make fails the read.
    const testsupport::Bytes unknown = {0x12, 0x34, 0x56, 0x78, 0, 0, 0, 1, 0, 0, 0, 1};
    PlayerControllerComponent_Template bad;
    EXPECT_TRUE(testsupport::readRecord(bad, unknown).failed);
    EXPECT_EQ(bad.m_phantomShape, nullptr);
}

} // namespace
