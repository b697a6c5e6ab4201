// The plant boss on the puzzles' world: node actors with their templates
// and links, the boss with a light component whose sub-animation the test
// ends, a stim component the nodes aim, and the lead player whose distance
// sets the play rate. The arena with its weak point on a bone of a
// hand-made skeleton, its music, its cinematic and its medal.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventManager.h"
#include "engine/events/SequenceEvents.h"
#include "engine/sound/SoundEvents.h"
#include "game/bosses/Bor_BossPlantAIComponent.h"
#include "game/bosses/Bor_BossPlantArenaAIComponent.h"
#include "game/bosses/Bor_BossPlantNodeComponent.h"
#include "game/events/Bor_BossEvents.h"
#include "game/hazards/Bor_StimComponent.h"
#include "game/registration/Bor_Registration.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorAnimTestSupport.h"
#include "tests/game/hazards/PuzzleTestSupport.h"

namespace {

using namespace ZOK;
using PlantBoss = Bor_BossPlantAIComponent;
using PlantNode = Bor_BossPlantNodeComponent;
using PlantArena = Bor_BossPlantArenaAIComponent;

// The node-reached events, the sequence starts and the music.
class PlantLog final : public IEventListener {
public:
    void listenTo(Actor& a) {
        // Only the node and sequence events come from the actor. The music is a global event,
        // which the fixture registers with the EventManager for its own log, so onEvent below
        // sorts three classes from two sources.
        a.registerEvent(Bor_EventNodeReached::GetClassCRCStatic(), this);
        a.registerEvent(EventSequenceControl::GetClassCRCStatic(), this);
    }
    // The node and music data are stored by value, so a test can still read the sender, the
    // activator or the music id after the event object is gone.
    void onEvent(Event* e) override {
        if (auto* n = DynamicCast<Bor_EventNodeReached>(e))
            reached.push_back(*n);
        else if (DynamicCast<EventSequenceControl>(e))
            ++sequences;
        else if (auto* m = DynamicCast<EventPlayMusic>(e))
            music.push_back(m->m_music);
    }
    std::vector<Bor_EventNodeReached> reached;
    int sequences = 0;
    std::vector<u32> music;
};

TEST(PlantNodeCycleTest, TheRawAndTheWholeCycleCountsOfAWay) {
    struct Row {
        const char* name;
        Vec2d step, delta;
        f32 raw;
        // The flag is 1 when the raw count lies just above a whole number and the other axis
        // agrees. 3.025 qualifies, while 2.98 does not, although it is just as near to 3, because
        // its fraction is 0.98. For -2.975 the fraction is taken from -3 and is 0.025, which
        // qualifies again.
        int exact;
        u32 cycles;
    } rows[] = {
        {"x only, 6.05 away: 3.025 rounds down", {2.f, 0.f}, {6.05f, 0.f}, 3.025f, 1, 3},
        {"x only, 5.96 away: 2.98 rounds up", {2.f, 0.f}, {5.96f, 0.f}, 2.98f, 0, 3},
        {"x only, a fraction of 0.5", {2.f, 0.f}, {5.f, 0.f}, 2.5f, 0, 2},
        {"x only, off the axis", {2.f, 0.f}, {6.f, 0.2f}, 3.f, 0, 3},
        {"y only", {0.f, -1.f}, {0.05f, -4.f}, 4.f, 1, 4},
        {"both axes: the smaller", {2.f, 1.f}, {6.f, 4.f}, 3.f, 0, 3},
        {"both axes, agreeing", {2.f, 1.f}, {6.f, 3.01f}, 3.f, 1, 3},
        {"negative: counted by its size", {2.f, 0.f}, {-6.f, 0.f}, -3.f, 1, 3},
        {"negative: its fraction toward minus infinity", {2.f, 0.f}, {-5.95f, 0.f}, -2.975f, 1, 3},
        {"no step", {0.f, 0.f}, {6.f, 1.f}, 0.f, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starts at a value that no row expects, so a call that leaves the flag unwritten fails
        // the row.
        int exact = -1;
        const f32 raw = PlantNode::rawCycleCount(r.step, r.delta, &exact);
        EXPECT_NEAR(raw, r.raw, 1e-4f);
        EXPECT_EQ(exact, r.exact);
        EXPECT_EQ(PlantNode::getCycleCount(raw), r.cycles);
    }
    EXPECT_EQ(PlantNode::getCycleCount(2.97f), 2u) << "0.97 itself is not above the bound";
    EXPECT_EQ(PlantNode::getCycleCount(3.03f), 3u);
    // 0xFFFFFF00 is 4294967040, the largest float below 2 to the 32nd. Converting a larger float
    // to u32 is undefined in C++, so the count has to be limited before the conversion.
    EXPECT_EQ(PlantNode::getCycleCount(1e30f), 0xFFFFFF00u) << "held, not overflowed";
    // Not a number compares false with everything and has no defined conversion to an integer, so
    // it needs an answer of its own: no cycles.
    EXPECT_EQ(PlantNode::getCycleCount(std::nanf("")), 0u);
    // Nothing is asserted here; the call only has to return without writing through the null
    // pointer.
    PlantNode::rawCycleCount(Vec2d(2.f, 0.f), Vec2d(6.f, 0.f), nullptr); // no place for the flag
}

TEST(PlantBossRulesTest, ThePlayRateFactorEasesTowardItsTargetAtBothRatesWithoutPassingIt) {
    Bor_BossPlantAIComponent_Template tpl;
    tpl.m_riseRate = 2.f;
    tpl.m_fallRate = 0.5f;
    // targetFactor takes the squared distance, hence the products. With the template's default
    // distances the factor is 0.7 below 5, 1 from 5 to 10 with both ends included, and 1.3 beyond
    // 10.
    EXPECT_FLOAT_EQ(PlantBoss::targetFactor(tpl, 4.f * 4.f), 0.7f) << "nearer than 5";
    EXPECT_FLOAT_EQ(PlantBoss::targetFactor(tpl, 5.f * 5.f), 1.f) << "exactly the near distance";
    EXPECT_FLOAT_EQ(PlantBoss::targetFactor(tpl, 10.f * 10.f), 1.f) << "exactly the far distance";
    EXPECT_FLOAT_EQ(PlantBoss::targetFactor(tpl, 11.f * 11.f), 1.3f);
    // A frame moves the factor by rate x dt and stops at the target. 1 - 0.5 x 0.2 is 0.9, but
    // 0.75 - 0.1 would be 0.65 and is held at 0.7. Upward, 1 + 2 x 0.1 is 1.2, and the next such
    // frame would reach 1.4 and is held at 1.3.
    struct Row {
        f32 factor, target, dt, expected;
    } rows[] = {
        {1.f, 0.7f, 0.2f, 0.9f},   // falling at 0.5/s
        {0.75f, 0.7f, 0.2f, 0.7f}, // not past the target
        {1.f, 1.3f, 0.1f, 1.2f},   // rising at 2/s
        {1.2f, 1.3f, 0.1f, 1.3f},  {1.3f, 1.3f, 0.1f, 1.3f},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(PlantBoss::easeFactor(r.factor, r.target, r.dt, tpl.m_riseRate, tpl.m_fallRate), r.expected, 1e-6f)
            << r.factor << " toward " << r.target;
}

// Without flags the cycle moves by the root motion itself. The reverse flag gives step - root, so
// (2, 0) - (0.5, 0.25) = (1.5, -0.25). The mirror flag negates the root, which gives (-0.5, -0.25)
// alone and step + root = (2.5, 0.25) together with reverse.
TEST(PlantBossRulesTest, TheCyclesRootMotionUnderTheReverseAndMirrorFlags) {
    // The root has a y part while the step has none, so a wrong sign on either axis shows up in
    // the result.
    const Vec2d step(2.f, 0.f), root(0.5f, 0.25f);
    struct Row {
        int reverse, mirror;
        Vec2d expected;
    } rows[] = {{0, 0, {0.5f, 0.25f}}, {1, 0, {1.5f, -0.25f}}, {0, 1, {-0.5f, -0.25f}}, {1, 1, {2.5f, 0.25f}}};
    for (const Row& r : rows) {
        const Vec2d got = PlantBoss::cycleMotion(step, root, r.reverse, r.mirror);
        EXPECT_FLOAT_EQ(got.x, r.expected.x) << r.reverse << r.mirror;
        EXPECT_FLOAT_EQ(got.y, r.expected.y) << r.reverse << r.mirror;
    }
}

class PlantFixture : public puzzletest::PuzzleFixture {
protected:
    void SetUp() override {
        PuzzleFixture::SetUp();
        // Creates the manager only when there is none and remembers that, so that TearDown
        // destroys only what this fixture made.
        if (!EventManager::instance())
            m_ownEvents = EventManager::create() != nullptr;
        EventManager::instance()->registerEvent(EventPlayMusic::GetClassCRCStatic(), &m_log);
        // The AI rows install how the boss aims the stim.
        ObjectFactory aiRows;
        // The factory is local and thrown away; what is wanted is the side effect of the
        // registration, which outlasts it.
        registerActorComponentsFactory_AI(aiRows);
    }
    void TearDown() override {
        // The log is a member of the fixture, so it must leave the manager before it dies; a
        // manager that was there before the test lives on and would keep a dangling listener.
        if (EventManager* events = EventManager::instance())
            events->unregisterEvent(EventPlayMusic::GetClassCRCStatic(), &m_log);
        // The base fixture is taken down while the event manager still exists; destroying the
        // manager comes last, the reverse of SetUp.
        PuzzleFixture::TearDown();
        if (m_ownEvents)
            EventManager::destroy();
    }
    // A node at pos: its links to the next nodes first, then loaded.
    PlantNode& node(Actor& a, StringID anim, const Vec2d& step, std::vector<Actor*> next = {}) {
        for (Actor* n : next)
            link(a, *n);
        // Each template sits behind its own unique_ptr because the component is handed a reference
        // to it: growing the vector for the next node moves the pointers but not the templates.
        m_nodeTpls.push_back(std::make_unique<Bor_BossPlantNodeComponent_Template>());
        Bor_BossPlantNodeComponent_Template& tpl = *m_nodeTpls.back();
        tpl.m_anim = anim;
        tpl.m_step = step;
        // The base rate of all the nodes made here. The play rate checks multiply the boss's
        // factor by it, as in 0.9 x 2 = 1.8.
        tpl.m_playRate = 2.f;
        return *zoktest::addLoadedComponent<PlantNode>(a, tpl);
    }
    // The light and stim components are put on the actor before the boss component is loaded, so
    // they are already there when it loads. Call this after the nodes are made and linked, as the
    // tests do.
    PlantBoss& boss(Actor& a) {
        m_light = new AnimatedComponent();
        a.addComponent(m_light);
        m_anim.attach(*m_light);
        // play(false) stands for a cycle still running and play(true) for one that has ended.
        // While true is set, each Update after a node's first frame counts as the end of one
        // cycle.
        m_anim.play(false);
        m_stim = new Bor_StimComponent();
        a.addComponent(m_stim);
        m_log.listenTo(a);
        m_boss = zoktest::addLoadedComponent<PlantBoss>(a, m_tpl);
        return *m_boss;
    }
    // With fromSender 1 the path starts at a node linked to the sender, with 0 at one of the
    // boss's own. With force 1 it starts at once; with 0 it waits for the end of the cycle if a
    // path is already running. The event goes straight to the component, not through the actor.
    void setInitial(i32 fromSender, i32 force, const Actor* sender = nullptr) {
        Bor_EventSetInitialNode e;
        e.m_fromSender = fromSender;
        e.m_value = force;
        if (sender)
            e.setSender(sender->getRef());
        m_boss->onEvent(&e);
    }
    // Reads the rate from the cursor of the first sub-animation, so a check sees what was really
    // applied to the animation and not just the factor the boss computed.
    f32 playRate() const { return m_light->getSubAnimToPlay(0).m_cursor.getPlayRate(); }

    bool m_ownEvents = false;
    PlantLog m_log;
    std::vector<std::unique_ptr<Bor_BossPlantNodeComponent_Template>> m_nodeTpls;
    Bor_BossPlantAIComponent_Template m_tpl;
    // The component pointers here are for access only; the fixture never deletes them.
    AnimatedComponent* m_light = nullptr;
    doortest::ControlledAnim m_anim;
    Bor_StimComponent* m_stim = nullptr;
    PlantBoss* m_boss = nullptr;
};

TEST_F(PlantFixture, EventsWithoutTheSenderFlagCycleOverTheBossesOwnNodesAndOnlyTheFirstEight) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    std::vector<Actor*> nodes;
    for (u32 i = 0; i < 10; ++i) {
        Actor& n = actorAt(Vec2d(f32(i), 0.f));
        node(n, StringID("walk"), Vec2d(0.f, 0.f));
        nodes.push_back(&n);
    }
    Actor& plain = actorAt(Vec2d(-1.f, 0.f));
    link(a, plain); // no node: not in the choice
    for (Actor* n : nodes)
        link(a, *n);
    PlantBoss& plant = boss(a);
    // The choice moves on by one with each event and wraps after eight, so the ninth event picks
    // node 0 again and nodes 8 and 9 are never reached. The plain actor is linked first, yet it
    // does not take up index 0.
    const u32 expected[] = {0, 1, 2, 3, 4, 5, 6, 7, 0, 1};
    for (u32 i : expected) {
        // Forced, because from the second event on a path is already running and an unforced
        // choice would only become pending.
        setInitial(0, 1);
        EXPECT_EQ(plant.getCurrentNode().getObjectRef(), nodes[i]->getRef()) << "choice " << plant.getNodeChoice();
    }
}

TEST_F(PlantFixture, TheSendersFirstLinkedNodeStartsThePathAndAnUnforcedEventWaitsForTheEndOfTheCycle) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Actor& n3 = actorAt(Vec2d(8.f, 0.f));
    Actor& n2 = actorAt(Vec2d(6.05f, 0.f));
    Actor& n1 = actorAt(Vec2d(0.f, 0.f));
    Actor& other = actorAt(Vec2d(20.f, 0.f));
    node(n3, StringID("idle"), Vec2d(0.f, 0.f));
    // The chain is built from its end, since a node's successors are linked to it when it is made.
    node(n2, StringID("roar"), Vec2d(0.f, 0.f), {&n3});
    PlantNode& first = node(n1, StringID("walk"), Vec2d(2.f, 0.f), {&n2});
    PlantNode& far = node(other, StringID("walk"), Vec2d(2.f, 0.f));
    Actor& trigger = actorAt(Vec2d(-4.f, 0.f));
    Actor& notNode = actorAt(Vec2d(-5.f, 0.f));
    // The first link of the trigger is not a node, so the search has to step over it to n1. The
    // later link to the other node must not win.
    link(trigger, notNode);
    link(trigger, n1);
    link(trigger, other);
    PlantBoss& plant = boss(a);
    EXPECT_EQ(first.getNextNode()->getActor(), &n2);
    setInitial(1, 0, &trigger);
    EXPECT_EQ(plant.getCurrentNode().getObjectRef(), n1.getRef()) << "idle: started at once";
    EXPECT_EQ(plant.getNextNodeRef().getObjectRef(), n2.getRef());
    EXPECT_EQ(plant.getCyclesNeeded(), 3u) << "6.05 away in steps of 2";
    EXPECT_FLOAT_EQ(m_light->getSubAnimToPlay(0).m_cursor.getPlayRate(), 2.f) << "the node's rate";
    ASSERT_EQ(m_log.reached.size(), 1u) << "the node's event to the boss";
    EXPECT_EQ(m_log.reached[0].getSender(), n1.getRef());
    EXPECT_EQ(m_log.reached[0].getActivator(), a.getRef());
    EXPECT_EQ(m_log.reached[0].m_activated, 1);
    EXPECT_NEAR(m_stim->getAngle(), 0.f, 1e-6f) << "aimed along the step";

    // The first frame is the start's: no cycle is counted.
    m_anim.play(true);
    plant.Update(0.1f);
    EXPECT_EQ(plant.getCycleCounter(), 0u);
    plant.Update(0.1f);
    plant.Update(0.1f);
    EXPECT_EQ(plant.getCycleCounter(), 2u);
    // With the animation running again, the update only places the boss: 0 + 2 x 2 cycles = 4.
    m_anim.play(false);
    plant.Update(0.1f);
    EXPECT_FLOAT_EQ(a.getPos().x, 4.f) << "node + step x cycles";

    // An unforced event waits for the cycle's end, a forced one does not.
    (void)far;
    Actor& redirect = actorAt(Vec2d(-6.f, 0.f));
    link(redirect, other);
    // Unforced while n1 is being walked, so the new node is only kept as pending.
    setInitial(1, 0, &redirect);
    EXPECT_EQ(plant.getCurrentNode().getObjectRef(), n1.getRef());
    EXPECT_EQ(plant.getPendingNode().getObjectRef(), other.getRef());
    m_anim.play(true);
    // This ends the third of the three cycles needed, where n2 would be due. The pending node goes
    // before the path's own successor.
    plant.Update(0.1f);
    EXPECT_EQ(plant.getCurrentNode().getObjectRef(), other.getRef()) << "taken at the end of the cycle";
    EXPECT_FALSE(plant.getPendingNode().isValid());
    setInitial(1, 1, &trigger);
    EXPECT_EQ(plant.getCurrentNode().getObjectRef(), n1.getRef()) << "forced: at once";
}

TEST_F(PlantFixture, WholeCyclesCarryTheBossToTheNextNodeAStationaryNodePlaysOnceAndTheLastLoops) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Actor& n3 = actorAt(Vec2d(8.f, 1.f));
    // A little short of three steps of 2: 5.96 / 2 is 2.98, which rounds up to 3, so the boss
    // leaves n1 after three cycles and not after two.
    Actor& n2 = actorAt(Vec2d(5.96f, 0.f));
    Actor& n1 = actorAt(Vec2d(0.f, 0.f));
    node(n3, StringID("idle"), Vec2d(0.f, 0.f));
    node(n2, StringID("roar"), Vec2d(0.f, 0.f), {&n3});
    node(n1, StringID("walk"), Vec2d(2.f, 0.f), {&n2});
    link(a, n1);
    PlantBoss& plant = boss(a);
    setInitial(0, 0);
    m_anim.play(true);
    plant.Update(0.1f); // the start's frame
    for (u32 i = 1; i <= 2; ++i) {
        plant.Update(0.1f);
        EXPECT_EQ(plant.getCycleCounter(), i);
        EXPECT_EQ(plant.getCurrentNode().getObjectRef(), n1.getRef());
    }
    m_anim.play(false);
    // An update without a cycle end, so that the position can be read while the third cycle is
    // under way: two finished cycles of 2 each.
    plant.Update(0.1f);
    EXPECT_FLOAT_EQ(a.getPos().x, 4.f) << "the third cycle starts two steps on";
    m_anim.play(true);
    // The third cycle ends here and n2 takes over. The boss is not snapped to the node's own place
    // at 5.96 but stays where the walk had put it.
    plant.Update(0.1f);
    EXPECT_EQ(plant.getCurrentNode().getObjectRef(), n2.getRef()) << "2.98 cycles are three";
    EXPECT_FLOAT_EQ(a.getPos().x, 4.f) << "a stationary node does not move the boss";
    // Two updates are needed: the first is the start frame of n2 and counts nothing, the second
    // ends its single cycle.
    plant.Update(0.1f);
    plant.Update(0.1f);
    EXPECT_EQ(plant.getCurrentNode().getObjectRef(), n3.getRef()) << "played once";
    EXPECT_FALSE(plant.getNextNodeRef().isValid());
    // n3 has no successor, so its cycle ends restart the same animation. They do not count as new
    // starts, which is why the total below stays at 3 for n1, n2 and n3.
    for (int i = 0; i < 3; ++i)
        plant.Update(0.1f);
    EXPECT_EQ(plant.getCurrentNode().getObjectRef(), n3.getRef()) << "the last node loops";
    EXPECT_EQ(plant.getNodesStarted(), 3u);
    plant.onCheckpointLoaded();
    EXPECT_FALSE(plant.getCurrentNode().isValid()) << "a checkpoint load clears the path";
}

TEST_F(PlantFixture, TheLeadPlayersDistanceEasesThePlayRateAndTheStepAimsTheStim) {
    // With this rate a frame of 0.1 lowers the factor by 0.1, so one frame takes it from 1 to 0.9.
    m_tpl.m_fallRate = 1.f;
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Actor& n2 = actorAt(Vec2d(0.f, 10.f));
    Actor& n1 = actorAt(Vec2d(0.f, 0.f));
    node(n2, StringID("idle"), Vec2d(0.f, 0.f));
    node(n1, StringID("climb"), Vec2d(0.f, 2.f), {&n2});
    link(a, n1);
    PlantBoss& plant = boss(a);
    setInitial(0, 1);
    EXPECT_NEAR(m_stim->getAngle(), 1.5707964f, 1e-6f) << "a step straight up";
    plant.Update(0.1f); // the start's frame: running, no player yet
    EXPECT_FLOAT_EQ(playRate(), 2.f) << "no lead player: the rate stands";
    // The player is 2 away, inside the near distance of 5, so the target becomes 0.7. It is added
    // only now so that the frame before runs without a lead player.
    playerAt(0, Vec2d(2.f, 0.f));
    plant.Update(0.1f);
    EXPECT_NEAR(plant.getPlayRateFactor(), 0.9f, 1e-6f) << "near: falling toward 0.7";
    EXPECT_NEAR(playRate(), 1.8f, 1e-5f) << "factor x the node's rate";
    // Five more frames would take off 0.5 and reach 0.4 if the easing did not stop at 0.7.
    for (int i = 0; i < 5; ++i)
        plant.Update(0.1f);
    EXPECT_NEAR(plant.getPlayRateFactor(), 0.7f, 1e-6f);
}

TEST_F(PlantFixture, MarkersShakeTheCameraAndTheNodeEventReachesTheNodesChildren) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Actor& n1 = actorAt(Vec2d(0.f, 0.f));
    Actor& child = actorAt(Vec2d(3.f, 0.f));
    PlantLog childLog;
    childLog.listenTo(child);
    // The child is linked like a next node but carries no node component; it still has to receive
    // the event.
    PlantNode& n = node(n1, StringID(), Vec2d(0.f, 0.f), {&child});
    PlantBoss& plant = boss(a);
    // Called directly, without a path, so the boss has no current node before or after it, as the
    // last check expects.
    n.onNodeReached(&a);
    EXPECT_EQ(childLog.reached.size(), 1u);
    AnimGameplayEvent e;
    e.m_name = StringID(0xE8E390A9u);
    plant.onEvent(&e); // a shake, nothing else
    EXPECT_FALSE(plant.getCurrentNode().isValid());
}

// --- the arena --------------------------------------------------------------------

class ArenaFixture : public PlantFixture {
protected:
    void SetUp() override {
        PlantFixture::SetUp();
        // The phase input is declared on the template before the animated component is made from
        // it, with the unsigned type.
        m_animTpl.m_inputs.push_back(InputDesc(StringID(bossSteps::PhaseInput), InputType_U32));
        // The index into this list is the phase: phase 0 plays 0x3001, phase 1 plays 0x3002, and
        // from phase 2 on there is no entry.
        for (u32 music : {0x3001u, 0x3002u}) {
            EventPlayMusic e;
            e.m_music = music;
            m_arenaTpl.m_music.push_back(e);
        }
        // A parent of -1 makes this the root and only bone of the skeleton.
        m_bone = m_skeleton.addBone(StringID("stem"), -1);
        Bor_BossPlantArenaAIComponent_Template::TobboBone b;
        b.m_bone = StringID("stem");
        // One entry only, so bone index 0 is valid and index 1 already lies beyond the list, which
        // the weak point test relies on.
        m_arenaTpl.m_tobboBones.push_back(b);
    }
    // The skeleton has to be set before the bones are indexed. The bone runs from (1, 2) to (1,
    // 4), straight up, so its angle is pi/2. The arena component comes last, when the animation is
    // already on the actor.
    PlantArena& arena(Actor& a) {
        m_arenaAnim = zoktest::addLoadedComponent<AnimatedComponent>(a, m_animTpl);
        m_arenaAnim->setSkeleton(&m_skeleton);
        m_arenaAnim->setLoaded(1);
        m_arenaAnim->getBones()[u32(m_bone)].m_pos = Vec2d(1.f, 2.f);
        m_arenaAnim->getBones()[u32(m_bone)].m_posEnd = Vec2d(1.f, 4.f);
        m_arena = zoktest::addLoadedComponent<PlantArena>(a, m_arenaTpl);
        return *m_arena;
    }
    // The sender decides the meaning: from the weak point's actor the trigger is a hit that raises
    // the phase, from another actor it is the start signal.
    void triggerFrom(const Actor& sender, i32 activated) {
        EventTrigger t;
        t.setSender(sender.getRef());
        t.m_activated = activated;
        m_arena->onEvent(&t);
    }
    void marker(u32 name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_arena->onEvent(&e);
    }
    AnimatedComponent_Template m_animTpl;
    Bor_BossPlantArenaAIComponent_Template m_arenaTpl;
    AnimatedComponent* m_arenaAnim = nullptr;
    AnimSkeleton m_skeleton;
    i32 m_bone = -1;
    PlantArena* m_arena = nullptr;
};

TEST_F(ArenaFixture, AnotherActorsTriggerStartsTheArenaOnlyWhenItActivatesAndReplaysThePhasesMusic) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Actor& zone = actorAt(Vec2d(-3.f, 0.f));
    PlantArena& ar = arena(a);
    // The arena disables its own actor on an update before its start, so the trigger has to reach
    // it while it is disabled.
    ar.Update(0.1f);
    EXPECT_FALSE(a.isEnabled()) << "asleep until its trigger";
    triggerFrom(zone, 0);
    EXPECT_EQ(ar.isStarted(), 0);
    EXPECT_TRUE(m_log.music.empty());
    triggerFrom(zone, 1);
    EXPECT_EQ(ar.isStarted(), 1);
    EXPECT_TRUE(a.isEnabled());
    EXPECT_EQ(m_log.music, (std::vector<u32>{0x3001u})) << "phase 0 plays element 0";
    // A second start signal changes neither the phase nor the started flag; it only sends the
    // music of the current phase again.
    triggerFrom(zone, 1);
    EXPECT_EQ(m_log.music, (std::vector<u32>{0x3001u, 0x3001u})) << "replayed";
    EXPECT_EQ(ar.getPhase(), 0);
}

TEST_F(ArenaFixture, TwoWeakPointMarkersShowThenHideAndTheWeakPointFollowsItsPhasesBoneOrNoneBeyondTheList) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    puzzletest::PuzzleLog wpLog;
    Actor& wp = listened(wpLog, Vec2d(9.f, 9.f));
    PlantArena& ar = arena(a);
    // The partner is set before init, and the hit further down is recognised by this actor being
    // the sender.
    ar.setPartner(PlantArena::WeakPointTag, ActorRef(&wp));
    ar.init();
    a.setFlipped(1);
    // Showing stores the current phase, here 0, as the bone index and sends the weak point an
    // activating trigger.
    marker(PlantArena::WeakPointMarker);
    EXPECT_EQ(ar.isWeakPointShown(), 1);
    EXPECT_EQ(ar.getBoneIndex(), 0);
    ASSERT_EQ(wpLog.triggers.size(), 1u);
    EXPECT_EQ(wpLog.triggers[0].getSender(), a.getRef());
    EXPECT_EQ(wpLog.triggers[0].m_activated, 1);
    EXPECT_EQ(ar.updateTobbo(0.1f), 1);
    EXPECT_FLOAT_EQ(wp.getPos().x, 1.f);
    EXPECT_FLOAT_EQ(wp.getPos().y, 2.f);
    EXPECT_NEAR(wp.getAngle(), 0.f, 1e-6f) << "the bone points up: pi/2 - pi/2";
    EXPECT_EQ(wp.isFlipped(), 1) << "the arena's flip";

    // A trigger from the weak point counts as a hit even with the activated flag at 0. It raises
    // the phase from 0 to 1, hides the weak point and starts the next music.
    triggerFrom(wp, 0);
    EXPECT_EQ(ar.getPhase(), 1);
    EXPECT_EQ(ar.isWeakPointShown(), 0);
    EXPECT_EQ(m_log.music.back(), 0x3002u);
    // Either marker flips between shown and hidden. Hidden since the hit, the weak point is shown
    // again, now with bone index 1 for phase 1.
    marker(PlantArena::OtherWeakPointMarker);
    EXPECT_EQ(ar.getBoneIndex(), 1);
    marker(PlantArena::WeakPointMarker);
    EXPECT_EQ(ar.isWeakPointShown(), 0) << "the second marker hides it";
    EXPECT_EQ(ar.getBoneIndex(), 1) << "set only when shown";
    EXPECT_EQ(wpLog.triggers.size(), 3u);
    // Moved away from the bone first, so that a wrong placement by the next call would be seen in
    // the position.
    wp.setPos(Vec3d(9.f, 9.f, 0.f));
    EXPECT_EQ(ar.updateTobbo(0.1f), 0) << "bone index 1 of a list of one: no bone";
    EXPECT_FLOAT_EQ(wp.getPos().x, 9.f);
    // The second hit raises the phase to 2. The list has entries 0 and 1 only, so no music is sent
    // and the log keeps its two.
    triggerFrom(wp, 0);
    EXPECT_EQ(m_log.music.size(), 2u) << "phase 2 is beyond the music list";
}

TEST_F(ArenaFixture, TheEndMarkerStartsTheLinkedCinematicOrShowsTheMedalAndTheDisableMarkerSwitchesItOff) {
    Actor& a = actorAt(Vec2d(0.f, 0.f));
    Actor& cine = actorAt(Vec2d(5.f, 0.f));
    PlantLog cineLog;
    cineLog.listenTo(cine);
    link(a, cine);
    m_arenaTpl.m_startCinematic = 1;
    PlantArena& ar = arena(a);
    ar.init();
    marker(PlantArena::CinematicMarker);
    EXPECT_EQ(cineLog.sequences, 1);
    EXPECT_EQ(ar.getCinematicsStarted(), 1u);
    // Changed after the arena was loaded and still effective: the arena looks at its template when
    // the marker arrives. The same marker now gives the medal instead of the sequence.
    m_arenaTpl.m_startCinematic = 0;
    marker(PlantArena::CinematicMarker);
    EXPECT_EQ(cineLog.sequences, 1);
    EXPECT_EQ(ar.getMedals(), 1u);
    // Shows that a marker of another kind leaves the actor enabled, so the switch-off below is due
    // to the disable marker alone.
    marker(0x02B3BF30u); // a shake
    EXPECT_TRUE(a.isEnabled());
    marker(PlantArena::DisableMarker);
    EXPECT_FALSE(a.isEnabled());
}

} // namespace
