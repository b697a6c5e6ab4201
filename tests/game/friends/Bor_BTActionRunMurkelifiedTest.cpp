// The Murkelified run over a flat edge with a ledge at each end, a wall and
// a pool region: its states as a table of (state, what happens) -> state
// (run, pause, the turn 2.0 before a ledge, the crash into the wall and the
// reversed direction after it, the plain fall and the fly-fall that slows
// by 0.9 a frame, the swim and its way out), the random times as the shared
// seeder's draws, and the swim data's edge indices checked before any read.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

#include "core/math/Seeder.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PolyLine.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/nodes/Bor_BTActionRunMurkelified.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "support/Bytes.h"
#include "tests/game/friends/FriendsTestSupport.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace runmurkelifiedtest {
namespace {

using namespace ZOK;
using Node = Bor_BTActionRunMurkelified;

constexpr f32 Dt = 1.f / 60.f;
const StringID RunAnim("run");
const StringID SwimAnim("swim");
const StringID FallAnim("fall");
const StringID FlyFallEndAnim("flyFallEnd");
const StringID CrashAnim("crash");

// A look whose animations end when the test says so; it remembers the last
// animation asked for.
class ScriptedLook : public AnimatedComponent {
public:
    void setAnim(const StringID& name, u32 blendFrames) override {
        AnimatedComponent::setAnim(name, blendFrames);
        last = name;
        finished = false;
    }
    bool isAnimToPlayFinished() const override { return finished; }
    StringID last;
    bool finished = false;
};

// The ground runs from x -10 to 10 at y 0 (ledges at both ends); the wall
// rises at x 5 facing left; the pool is the square from (20, -4) to (28, 0),
// its top edge (20, 0)-(28, 0) the surface.
class Bor_BTActionRunMurkelifiedTest : public friendstest::FriendsFixture {
public: // the rows' steps reach the fixture
    void SetUp() override {
        FriendsFixture::SetUp();
        Seeder::resetShared();
        m_controllerTpl.m_walkForce = 8000.f;
        m_controllerTpl.m_walkMaxSpeed = 4.f;
        m_moverTpl.m_radius = 0.5f;
        m_ground = line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)}, false, true);
        m_wall = line({Vec2d(5.f, 0.f), Vec2d(5.f, 4.f)}, false, true);
        m_pool = line({Vec2d(20.f, -4.f), Vec2d(20.f, 0.f), Vec2d(28.f, 0.f), Vec2d(28.f, -4.f)}, true, false);
        m_regions.reset(new RegionsManager());
        m_regions->addRegion(m_pool->getRef(), StringID(0x4B05AAA2u), DepthRange(0.f));
    }
    void TearDown() override {
        m_tree.reset();
        m_regions.reset();
        for (PolyLine* p : m_lines)
            delete p;
        m_lines.clear();
        FriendsFixture::TearDown();
    }
    PolyLine* line(std::initializer_list<Vec2d> points, bool loop, bool solid) {
        PolyLine* p = new PolyLine();
        for (const Vec2d& v : points)
            p->addPoint(v);
        p->setLoop(loop ? 1 : 0);
        p->forceRecomputeData();
        p->onAddedToScene(m_root);
        if (solid)
            p->registerPhysic();
        m_lines.push_back(p);
        return p;
    }
    // The held friend at (x, y) looking right, with its mover, controller
    // and look, and its tree of one Murkelified run.
    Node* makeFriend(f32 x, f32 y, int ignoreLedges = 0) {
        m_friend = actor(*m_root, "friend");
        m_friend->setPos(Vec3d(x, y, 0.f));
        m_mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_friend, m_moverTpl);
        m_controller = zoktest::addLoadedComponent<Bor_GroundAIControllerComponent>(*m_friend, m_controllerTpl);
        // Made here, not by the template, which would make the engine's look.
        m_look = new ScriptedLook();
        m_look->setTemplate(&m_animTpl);
        m_friend->addComponent(m_look);
        m_look->onActorLoaded(Pickable::HotReloadType(0));
        auto* run = Bor_BTActionRunMurkelified_Template::CreateNewObjectStatic();
        run->m_runAnim = RunAnim;
        run->m_swimAnim = SwimAnim;
        run->m_fallAnim = FallAnim;
        run->m_flyFallEndAnim = FlyFallEndAnim;
        run->m_crashAnim = CrashAnim;
        run->m_ignoreLedges = ignoreLedges;
        BTNodeTemplate_Ref ref;
        ref.m_node = run;
        m_treeTpl.m_root = std::move(ref);
        m_tree.reset(new BehaviorTree());
        m_tree->init(&m_treeTpl, m_friend);
        m_tree->getBlackboard().setInternalFact<bool>(StringID(friendfacts::HeldByMurkel), true);
        return static_cast<Node*>(m_tree->getRoot());
    }
    void stickToGround() {
        movertest::StickToPolylineMoverAccess::setStickedEdge(*m_mover, m_ground, 0);
        ASSERT_TRUE(m_mover->isStuck());
    }
    // Standing on the ground at x, activated, with the seeder at 0 again.
    Node* runningAt(f32 x, int ignoreLedges = 0) {
        Node* node = makeFriend(x, 0.5f, ignoreLedges);
        stickToGround();
        Seeder::resetShared();
        node->onActivate();
        return node;
    }
    // A block of the wall: the mover ran into it at that speed.
    void hitWall(f32 speedX) {
        EventBlockedByPolyline blocked;
        blocked.setPolyline(m_wall->getRef());
        blocked.setEdgeIndex(0);
        blocked.setMovement(Vec2d(speedX, 0.f));
        m_friend->onEvent(&blocked);
    }
    static f32 draw(Seeder& s, f32 min, f32 max) { return s.GetFloat(min, max); }

    std::vector<PolyLine*> m_lines;
    PolyLine* m_ground = nullptr;
    PolyLine* m_wall = nullptr;
    PolyLine* m_pool = nullptr;
    std::unique_ptr<RegionsManager> m_regions;
    StickToPolylinePhysComponent_Template m_moverTpl;
    Bor_GroundAIControllerComponent_Template m_controllerTpl;
    AnimatedComponent_Template m_animTpl;
    BehaviorTree_Template m_treeTpl;
    std::unique_ptr<BehaviorTree> m_tree;
    linktest::RecordingActor* m_friend = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
    GroundAIControllerComponent* m_controller = nullptr;
    ScriptedLook* m_look = nullptr;
};

TEST_F(Bor_BTActionRunMurkelifiedTest, ActivationEntersTheStateOfWhereTheFriendIs) {
    struct Row {
        const char* name;
        Vec2d at;
        bool stuck;
        Node::WalkState state;
        StringID anim;
    };
    const Row rows[] = {
        {"on the ground: run", Vec2d(0.f, 0.5f), true, Node::WalkState_Ground, RunAnim},
        {"in the air: fall", Vec2d(0.f, 3.f), false, Node::WalkState_Fall, FallAnim},
        {"in the pool: swim", Vec2d(24.f, -2.f), false, Node::WalkState_Swim, SwimAnim},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Node* node = makeFriend(row.at.x, row.at.y);
        if (row.stuck)
            stickToGround();
        Seeder::resetShared();
        node->onActivate();
        EXPECT_EQ(node->getState(), row.state);
        EXPECT_EQ(m_look->last, row.anim);
        EXPECT_EQ(node->getMoveDir(), Vec2d(1.f, 0.f)) << "the look direction";
        if (row.state == Node::WalkState_Ground) {
            Seeder fresh;
            EXPECT_FLOAT_EQ(node->getRunTimer(), draw(fresh, 1.f, 2.f)) << "the seeder's first draw in [1, 2)";
        }
        if (row.state == Node::WalkState_Swim) {
            EXPECT_EQ(node->getSwimPolylineRef(), m_pool->getRef());
        }
    }
}

// Runs and pauses on the ground, the turn before a ledge, the wall's crash
// and the way back from it, one row each from a friend running at x.
TEST_F(Bor_BTActionRunMurkelifiedTest, OnTheGroundItRunsPausesTurnsBeforeLedgesAndCrashesIntoWalls) {
    struct Row {
        const char* name;
        f32 x;
        std::function<void(Bor_BTActionRunMurkelifiedTest&, Node&)> event;
        Node::WalkState state;
        f32 moveDirX;
        int flipped;
        bool pausing;
        f32 inputX; // the controller's move input after the update
        int ignoreLedges = 0;
    };
    const Row rows[] = {
        {"running: the edge's direction, sprinting", 0.f, nullptr, Node::WalkState_Ground, 1.f, 0, false, 1.f},
        {"the run timer runs out: a pause", 0.f,
         [](Bor_BTActionRunMurkelifiedTest& t, Node& n) {
             while (!n.isPausing())
                 n.update(0.25f);
             EXPECT_EQ(n.getRunTimer(), 0.f);
             EXPECT_GE(n.getPauseTimer(), 2.f - 0.25f);
         },
         Node::WalkState_Ground, 1.f, 0, true, 0.f},
        {"2.1 before the ledge: runs on", 7.9f, nullptr, Node::WalkState_Ground, 1.f, 0, false, 1.f},
        {"1.9 before the ledge: turns, flipped, and pauses", 8.1f, nullptr, Node::WalkState_Ground, -1.f, 1, true, 1.f},
        {"ignoring ledges: runs on toward it", 8.1f, nullptr, Node::WalkState_Ground, 1.f, 0, false, 1.f, 1},
        {"into the wall faster than 1: crashed, mover off", 4.5f,
         [](Bor_BTActionRunMurkelifiedTest& t, Node&) { t.hitWall(3.f); }, Node::WalkState_Crashed, 1.f, 0, false, 1.f},
        {"into the wall at 1: no crash", 4.5f, [](Bor_BTActionRunMurkelifiedTest& t, Node&) { t.hitWall(1.f); },
         Node::WalkState_Ground, 1.f, 0, false, 1.f},
        {"the crash animation ends: running back", 4.5f,
         [](Bor_BTActionRunMurkelifiedTest& t, Node& n) {
             t.hitWall(3.f);
             n.update(Dt);
             ASSERT_EQ(n.getState(), Node::WalkState_Crashed);
             EXPECT_EQ(t.m_mover->isDisabled(), 1);
             EXPECT_EQ(t.m_look->last, CrashAnim);
             t.hitWall(3.f);
             n.update(Dt);
             EXPECT_EQ(n.getState(), Node::WalkState_Crashed) << "still crashed: a block meanwhile is ignored";
             t.m_look->finished = true;
             n.update(Dt);
             // The disabled mover let go of the ground: it drops back onto it.
             EXPECT_EQ(n.getState(), Node::WalkState_Fall);
             EXPECT_EQ(n.getMoveDir().x, -1.f) << "reversed once the crash is over";
             EXPECT_EQ(t.m_mover->isDisabled(), 0);
             EXPECT_FALSE(t.m_look->isMagicBoxLocked());
             t.stickToGround();
         },
         Node::WalkState_Ground, -1.f, 1, false, -1.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Node* node = runningAt(row.x, row.ignoreLedges);
        if (row.event)
            row.event(*this, *node);
        EXPECT_TRUE(node->update(Dt)) << "held";
        EXPECT_EQ(node->getState(), row.state);
        EXPECT_EQ(node->getMoveDir().x, row.moveDirX);
        EXPECT_EQ(m_friend->isFlipped(), row.flipped);
        EXPECT_EQ(node->isPausing(), row.pausing);
        if (row.state == Node::WalkState_Ground) {
            EXPECT_EQ(m_controller->getMoveInput().x, row.pausing && row.moveDirX > 0.f ? 0.f : row.inputX);
            EXPECT_EQ(m_controller->m_sprint, 1);
            EXPECT_EQ(m_mover->isDisabled(), 0);
        } else {
            EXPECT_EQ(m_mover->isDisabled(), 1);
            EXPECT_EQ(m_look->last, CrashAnim);
            EXPECT_FLOAT_EQ(m_friend->getAngle(), 0.f) << "faced to the wall";
        }
        m_tree.reset();
    }
}

TEST_F(Bor_BTActionRunMurkelifiedTest, DuringAPauseItNeverTurnsAndThePausesAndRunsAreTheSeedersDraws) {
    Node* node = runningAt(8.1f);
    Seeder expected;
    const f32 run = draw(expected, 1.f, 2.f);
    EXPECT_FLOAT_EQ(node->getRunTimer(), run);
    node->update(Dt);
    ASSERT_TRUE(node->isPausing()) << "turned before the ledge";
    EXPECT_FLOAT_EQ(node->getPauseTimer(), draw(expected, 2.f, 3.f));
    EXPECT_EQ(node->getTurnCount(), 1u);
    // Back toward the ledge while pausing: no second turn.
    m_friend->setFlipped(0);
    node->update(Dt);
    EXPECT_EQ(node->getTurnCount(), 1u);
    EXPECT_EQ(m_controller->getMoveInput(), Vec2d(0.f, 0.f)) << "standing during the pause";
    // The pause ends: a run of the next draw.
    while (node->isPausing())
        node->update(0.5f);
    EXPECT_FLOAT_EQ(node->getRunTimer(), draw(expected, 1.f, 2.f));
}

// Off the edge: a plain fall within 1.0 s of landing; after longer, a
// fly-fall that keeps the speed and slows it by 0.9 a frame, plays its end
// animation below 0.2 and only then gives gravity back.
TEST_F(Bor_BTActionRunMurkelifiedTest, RunningOffTheGroundFallsOrFliesOnByTheTimeOnTheGround) {
    struct Row {
        const char* name;
        f32 groundTime;
        Node::WalkState state;
        f32 gravity;
    };
    const Row rows[] = {
        {"0.9 s on the ground: falls", 0.9f, Node::WalkState_Fall, 1.f},
        {"1.1 s on the ground: flies on", 1.1f, Node::WalkState_FlyFall, 0.f},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Node* node = runningAt(-5.f, 1);
        node->update(row.groundTime);
        m_mover->unstick(1);
        m_mover->setSpeed(Vec2d(4.f, 0.5f));
        node->update(Dt);
        EXPECT_EQ(node->getState(), row.state);
        EXPECT_EQ(m_mover->getGravityMultiplier(), row.gravity);
        m_tree.reset();
    }
    Node* node = runningAt(-5.f, 1);
    node->update(1.5f);
    m_mover->unstick(1);
    m_mover->setSpeed(Vec2d(4.f, 0.5f));
    int frames = 0;
    Vec2d expected(4.f, 0.5f);
    while (m_look->last != FlyFallEndAnim && frames < 100) {
        node->update(Dt);
        ++frames;
        expected = expected * 0.9f;
        if (m_look->last != FlyFallEndAnim) {
            ASSERT_FLOAT_EQ(m_mover->getSpeed().x, expected.x) << "frame " << frames;
        }
    }
    EXPECT_EQ(frames, 29) << "4 x 0.9^29 is the first below 0.2";
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(0.f, 0.f));
    node->update(Dt);
    EXPECT_EQ(m_mover->getGravityMultiplier(), 0.f) << "until the end animation is finished";
    m_look->finished = true;
    node->update(Dt);
    EXPECT_EQ(m_mover->getGravityMultiplier(), 1.f);
    EXPECT_EQ(node->getState(), Node::WalkState_FlyFall);
    stickToGround();
    node->update(Dt);
    EXPECT_EQ(node->getState(), Node::WalkState_Ground) << "landed";
    EXPECT_EQ(m_look->last, RunAnim);
}

// In the pool it swims; out of it, within 0.5 of the closest edge it is
// put back on that edge, farther it falls. Edge indices the water does not
// have are never read.
TEST_F(Bor_BTActionRunMurkelifiedTest, OutOfTheWaterItIsPutBackWhenNearAndFallsWhenFar) {
    struct Row {
        const char* name;
        Vec2d out; // where the friend is when the swim step runs
        Node::WalkState state;
        Vec2d at; // where it is after it
    };
    const Row rows[] = {
        {"inside: swims on", Vec2d(24.f, -2.f), Node::WalkState_Swim, Vec2d(24.f, -2.f)},
        {"0.4 above the surface: back on it", Vec2d(24.f, 0.4f), Node::WalkState_Swim, Vec2d(24.f, 0.f)},
        {"0.4 beside the pool: back on its side", Vec2d(28.4f, -2.f), Node::WalkState_Swim, Vec2d(28.f, -2.f)},
        {"0.6 above the surface: falls", Vec2d(24.f, 0.6f), Node::WalkState_Fall, Vec2d(24.f, 0.6f)},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Node* node = makeFriend(24.f, -2.f);
        node->onActivate();
        node->update(Dt);
        ASSERT_EQ(node->getState(), Node::WalkState_Swim);
        EXPECT_EQ(m_controller->m_swimPolyline, m_pool->getRef()) << "the controller swims in the pool";
        m_friend->setPos(Vec3d(row.out.x, row.out.y, 0.f));
        node->updateSwim(Dt);
        EXPECT_EQ(node->getState(), row.state);
        EXPECT_NEAR(m_friend->getPos().x, row.at.x, 1e-4f);
        EXPECT_NEAR(m_friend->getPos().y, row.at.y, 1e-4f);
        if (row.state == Node::WalkState_Fall) {
            EXPECT_FALSE(node->getSwimPolylineRef().isValid()) << "the water forgotten";
            EXPECT_FALSE(m_controller->m_swimPolyline.isValid()) << "swimming off";
            EXPECT_EQ(m_look->last, FallAnim);
        } else {
            EXPECT_EQ(m_controller->getMoveInput(), Vec2d(1.f, 0.f));
        }
        m_tree.reset();
    }
}

TEST_F(Bor_BTActionRunMurkelifiedTest, EdgeIndicesTheWaterDoesNotHaveAreNeverRead) {
    Node* node = makeFriend(24.f, -2.f);
    EXPECT_EQ(node->getSurfaceEdge(), Node::NoEdge) << "all ones at first";
    EXPECT_EQ(node->getClosestEdge(), Node::NoEdge);
    node->onActivate();
    node->update(Dt);
    ASSERT_EQ(node->getState(), Node::WalkState_Swim);
    // Beside the pool, with no surface above or below: the surface stays
    // unknown and the controller is given distance 0.
    m_friend->setPos(Vec3d(28.3f, -2.f, 0.f));
    node->updateSwim(Dt);
    EXPECT_GE(node->getSurfaceEdge(), AIUtils::getEdgeCount(m_pool));
    EXPECT_EQ(node->getSurfaceDist(), 0.f);
    EXPECT_EQ(m_controller->m_swimSurfaceRelPos, 0.f);
    // A closest edge the pool does not have: no snap, the friend falls.
    m_friend->setPos(Vec3d(24.f, 0.3f, 0.f));
    EXPECT_FALSE(node->swimHandleInsideOutside(Dt, 7u));
    EXPECT_EQ(node->getState(), Node::WalkState_Fall);
    EXPECT_FLOAT_EQ(m_friend->getPos().y, 0.3f) << "not moved";
    // The pool gone: the swim ends.
    node->setState(Node::WalkState_Swim);
    node->updateSwim(Dt);
    EXPECT_EQ(node->getState(), Node::WalkState_Fall);
}

TEST_F(Bor_BTActionRunMurkelifiedTest, ItRunsWhileHeldAndDeactivationGivesTheMoverBack) {
    Node* node = runningAt(4.5f);
    ASSERT_TRUE(node->validate(m_friend));
    hitWall(3.f);
    EXPECT_TRUE(node->update(Dt));
    ASSERT_EQ(node->getState(), Node::WalkState_Crashed);
    node->update(Dt);
    EXPECT_TRUE(m_look->isMagicBoxLocked()) << "held at the wall";
    m_tree->getBlackboard().removeFact(StringID(friendfacts::HeldByMurkel));
    EXPECT_FALSE(node->update(Dt)) << "freed: the node ends";
    m_mover->setGravityMultiplier(0.f);
    node->onDeactivate();
    EXPECT_EQ(m_mover->isDisabled(), 0);
    EXPECT_FALSE(m_look->isMagicBoxLocked());
    EXPECT_EQ(m_mover->getGravityMultiplier(), 1.f);
    // Without the game's ground controller the node is not valid.
    linktest::RecordingActor* plain = actor(*m_root, "plain");
    zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*plain, m_moverTpl);
    zoktest::addLoadedComponent<AnimatedComponent>(*plain, m_animTpl);
    GroundAIControllerComponent_Template engineTpl;
    zoktest::addLoadedComponent<GroundAIControllerComponent>(*plain, engineTpl);
    EXPECT_FALSE(node->validate(plain));
}

// On the real controller and mover, over the ground from -10 to 10 with
// the wall at 5 (every animation ending at once): heeding ledges, the
// friend runs right into the wall, crashes, comes back, turns before the
// left end and never leaves that stretch; ignoring them, from right of the
// wall it runs off the right end after more than a second on the ground,
// flies on, and drops once the flight has slowed down.
TEST_F(Bor_BTActionRunMurkelifiedTest, OnTheRealControllerItCrashesTurnsOrFliesOffItsGround) {
    struct Row {
        const char* name;
        f32 x;
        int ignoreLedges;
    };
    const Row rows[] = {{"heeding ledges", 0.f, 0}, {"ignoring ledges", 6.f, 1}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        Node* node = makeFriend(row.x, 0.6f, row.ignoreLedges);
        for (int i = 0; i < 10 && !m_mover->isStuck(); ++i) {
            m_controller->Update(Dt);
            m_mover->Update(Dt);
        }
        ASSERT_TRUE(m_mover->isStuck());
        Seeder::resetShared();
        node->onActivate();
        ASSERT_EQ(node->getState(), Node::WalkState_Ground);
        f32 maxX = m_friend->getPos().x;
        f32 minX = maxX;
        bool flew = false;
        for (int i = 0; i < 900; ++i) {
            m_look->finished = true;
            node->update(Dt);
            flew = flew || node->getState() == Node::WalkState_FlyFall;
            m_controller->Update(Dt);
            m_mover->Update(Dt);
            m_controller->clearFrame();
            maxX = std::max(maxX, m_friend->getPos().x);
            minX = std::min(minX, m_friend->getPos().x);
        }
        if (row.ignoreLedges == 0) {
            EXPECT_GE(node->getCrashCount(), 1u) << "into the wall";
            EXPECT_GE(node->getTurnCount(), 1u) << "before the left end";
            EXPECT_LT(maxX, 5.f) << "stopped by the wall";
            EXPECT_GT(minX, -10.f + 1.f) << "turned before the left end";
            EXPECT_FALSE(flew);
            EXPECT_NEAR(m_friend->getPos().y, 0.5f, 0.2f) << "on its ground";
        } else {
            EXPECT_EQ(node->getTurnCount(), 0u);
            EXPECT_GT(maxX, 10.f) << "off the right end";
            EXPECT_TRUE(flew) << "after more than 1 s on the ground";
            EXPECT_EQ(m_mover->getGravityMultiplier(), 1.f) << "gravity back once the flight slowed down";
            EXPECT_LT(m_friend->getPos().y, -1.f) << "dropping";
        }
        m_tree.reset();
    }
}

// The record by hand: the name, the five animations, the four times, the
// fly-fall factor and the ledge flag, in that order; every cut refused.
TEST(RunMurkelifiedRecordTest, TheTemplateReadsItsFieldsInOrderAndRefusesEveryCut) {
    testsupport::Bytes bytes;
    for (u32 id : {0x11111111u, 0x22222222u, 0x33333333u, 0x44444444u, 0x55555555u, 0x66666666u})
        testsupport::putBE32(bytes, id);
    for (f32 v : {0.5f, 0.75f, 1.f, 1.5f, 0.8f})
        testsupport::putBEF32(bytes, v);
    testsupport::putBE32(bytes, 1);
    Bor_BTActionRunMurkelified_Template t;
    const testsupport::ReadResult read = testsupport::readRecord(t, bytes);
    ASSERT_FALSE(read.failed);
    EXPECT_EQ(read.left, 0u);
    EXPECT_EQ(t.m_runAnim, StringID(0x22222222u));
    EXPECT_EQ(t.m_swimAnim, StringID(0x33333333u));
    EXPECT_EQ(t.m_fallAnim, StringID(0x44444444u));
    EXPECT_EQ(t.m_flyFallEndAnim, StringID(0x55555555u));
    EXPECT_EQ(t.m_crashAnim, StringID(0x66666666u));
    EXPECT_EQ(t.m_runTimeMin, 0.5f);
    EXPECT_EQ(t.m_runTimeMax, 0.75f);
    EXPECT_EQ(t.m_pauseTimeMin, 1.f);
    EXPECT_EQ(t.m_pauseTimeMax, 1.5f);
    EXPECT_EQ(t.m_flyFallSpeedFactor, 0.8f);
    EXPECT_EQ(t.m_ignoreLedges, 1);
    for (size_t cut = 0; cut < bytes.size(); cut += 4) {
        Bor_BTActionRunMurkelified_Template shorter;
        EXPECT_TRUE(testsupport::readRecord(shorter, bytes.data(), cut).failed) << cut;
    }
    // The defaults, as a new template writes them.
    Bor_BTActionRunMurkelified_Template defaults;
    const testsupport::Bytes written = testsupport::writeRecord(defaults);
    ASSERT_EQ(written.size(), bytes.size());
    EXPECT_EQ(testsupport::be32At(written, 24), 0x3F800000u) << "runTimeMin 1.0";
    EXPECT_EQ(testsupport::be32At(written, 28), 0x40000000u) << "runTimeMax 2.0";
    EXPECT_EQ(testsupport::be32At(written, 32), 0x40000000u) << "pauseTimeMin 2.0";
    EXPECT_EQ(testsupport::be32At(written, 36), 0x40400000u) << "pauseTimeMax 3.0";
    EXPECT_EQ(testsupport::be32At(written, 40), 0x3F666666u) << "flyFallSpeedFactor 0.9";
    EXPECT_EQ(testsupport::be32At(written, 44), 0u) << "ignoreLedges off";
}

} // namespace
} // namespace runmurkelifiedtest
