// The follow walk's route decision (straight at the followed actor, to the
// next waypoint, to the jump start, or a jump across a jump link from
// within 1.0 of its start), its search timer, and a jump on the real
// ground controller and mover that lands and walks on; the sprint walk's
// choice of the nearest player of the depth layer and its sprint flag.
#include <gtest/gtest.h>

#include <memory>

#include "core/math/Seeder.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/nodes/Bor_BTActionFollowTarget.h"
#include "game/friends/nodes/Bor_BTActionWalkToTargetSprintWithPlayer.h"
#include "gameplay/ai/BehaviorTree.h"
#include "gameplay/ai/Blackboard.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/game/friends/FriendsTestSupport.h"
#include "tests/gameplay/physics/StickToPolylineTestSupport.h"

namespace followtargettest {
namespace {

using namespace ZOK;
using namespace friendfacts;
using linktest::RecordingActor;

// Runs two walking nodes, each as the single node of a behaviour tree, on an actor with a mover, a
// ground controller and a look. Facts on the tree's blackboard and waypoints in the network are
// the input; the results are read from the walk-target fact, the node's getters and the
// controller's fields. Nothing moves by itself: the frame loops update the node, then the
// controller, then the mover, and then clear the controller's frame. The friend has to be built
// before any fact is set, because the blackboard belongs to the tree and a new root brings a new
// tree. The sprint fixture extends the follow fixture with a game manager and players.
constexpr f32 Dt = 1.f / 60.f;
const StringID FollowFact("followed");
const StringID WalkTargetFact("walkTarget");

class Bor_BTActionFollowTargetTest : public friendstest::FriendsFixture {
protected:
    void SetUp() override {
        FriendsFixture::SetUp();
        // The shared seeder keeps its state between tests; starting it afresh keeps the timers
        // drawn here independent of the tests run before.
        Seeder::resetShared();
        m_controllerTpl.m_walkForce = 8000.f;
        m_controllerTpl.m_walkMaxSpeed = 4.f;
        // Standing, the centre is a radius above the edge's line the jump
        // start is measured on.
        m_moverTpl.m_radius = 0.4f;
    }
    void TearDown() override {
        // The tree goes while the friend and the ground it worked with still exist; the lines are
        // plain owning pointers and are deleted before the base fixture takes the scene down.
        m_tree.reset();
        for (PolyLine* p : m_lines)
            delete p;
        m_lines.clear();
        FriendsFixture::TearDown();
    }
    PolyLine* ground(std::initializer_list<Vec2d> points) {
        PolyLine* p = new PolyLine();
        for (const Vec2d& v : points)
            p->addPoint(v);
        p->forceRecomputeData();
        p->onAddedToScene(m_root);
        p->registerPhysic();
        // The fixture owns the line from here on, so the returned pointer is good only until
        // m_lines is emptied.
        m_lines.push_back(p);
        return p;
    }
    // The friend at (x, y) with its mover and controller, and its tree of
    // one follow node.
    Bor_BTActionFollowTarget* makeFriend(const char* name, f32 x, f32 y) {
        // m_friend, m_mover and m_controller name the latest friend only; a second call redirects
        // them and leaves the earlier actor in the scene.
        m_friend = actor(*m_root, name);
        m_friend->setPos(Vec3d(x, y, 0.f));
        m_mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_friend, m_moverTpl);
        m_controller = zoktest::addLoadedComponent<Bor_GroundAIControllerComponent>(*m_friend, m_controllerTpl);
        zoktest::addLoadedComponent<AnimLightComponent>(*m_friend, m_animTpl);
        Bor_BTActionFollowTarget_Template* follow = Bor_BTActionFollowTarget_Template::CreateNewObjectStatic();
        follow->m_followFact = FollowFact;
        follow->m_targetActorFact = WalkTargetFact;
        follow->m_useUTurn = 0;
        // Creates the tree that the next line initialises, so the two calls can't be swapped.
        setRoot(follow);
        m_tree->init(&m_treeTpl, m_friend);
        return static_cast<Bor_BTActionFollowTarget*>(m_tree->getRoot());
    }
    // The tree's one node; the earlier tree and node go first.
    void setRoot(BTNode_Template* node) {
        m_tree.reset();
        BTNodeTemplate_Ref ref;
        ref.m_node = node;
        m_treeTpl.m_root = std::move(ref);
        // The new tree is not initialised yet: the caller has to run init with the friend before
        // asking for the root or setting facts.
        m_tree.reset(new BehaviorTree());
    }
    // Facts last only as long as the current tree: setRoot() drops them all, so they are set after
    // the friend is made.
    Blackboard& facts() { return m_tree->getBlackboard(); }
    // Searches the fixture's waypoints by name and gives an empty reference when none matches.
    ObjectRef waypointActor(const char* name) {
        for (Bor_AINetworkComponent* w : m_waypoints)
            if (w->getActor()->getUserFriendly() == String8(name))
                return w->getActor()->getRef();
        return ObjectRef();
    }
    std::string nameOf(ObjectRef ref) {
        const Actor* a = DynamicCast<Actor>(ref.getObject());
        return a ? a->getUserFriendly().cStr() : "none";
    }
    // Keeps two failures apart in a test's output: "no fact" when no reference can be read from
    // the blackboard, "none" when the reference leads to no actor.
    std::string walkTarget() {
        ObjectRef ref;
        return facts().getFact<ObjectRef>(WalkTargetFact, ref) ? nameOf(ref) : "no fact";
    }

    std::vector<PolyLine*> m_lines;
    StickToPolylinePhysComponent_Template m_moverTpl;
    Bor_GroundAIControllerComponent_Template m_controllerTpl;
    AnimLightComponent_Template m_animTpl;
    BehaviorTree_Template m_treeTpl;
    std::unique_ptr<BehaviorTree> m_tree;
    RecordingActor* m_friend = nullptr;
    StickToPolylinePhysComponent* m_mover = nullptr;
    // Typed as the engine's base controller although the object loaded is the game's derived one;
    // the tests read only fields the base type offers.
    GroundAIControllerComponent* m_controller = nullptr;
};

TEST_F(Bor_BTActionFollowTargetTest, TheRouteDecisionWalksOrJumpsByTheLinkAndTheDistanceToItsStart) {
    struct Row {
        const char* name;
        const char* linkTag;
        Vec2d at;
        f32 edgeY;          // a flat edge the friend stands on at this height; NaN: in the air
        int heroWaypoint;   // 0 none, 1 the start waypoint, 2 the far one
        int friendWaypoint; // 0 none, 1 the start
        const char* target;
        bool jumps;
    };
    // NaN equals nothing, not even itself, so this marker has to be recognised with isnan, as is
    // done below.
    const f32 air = std::nanf("");
    // The 0.49 and 9.49 in the first two names are squared distances. In the air both axes count:
    // 0.7 * 0.7 + 3 * 3 = 9.49, about 3.08 away. Standing, the height drops out and 0.7 * 0.7 =
    // 0.49 remains. The limit of 1.0 is its own square, so 0.9 (0.81) jumps and 1.1 (1.21) walks.
    const Row rows[] = {
        {"standing 0.7 off, 3 above: measured on the edge's line (0.49)", "jump", Vec2d(0.7f, 3.f), 3.f, 2, 1, "wp_far",
         true},
        {"the same in the air: 9.49 from the start, walk there", "jump", Vec2d(0.7f, 3.f), air, 2, 1, "wp_start",
         false},
        {"0.9 from the start", "jump", Vec2d(0.9f, 0.f), air, 2, 1, "wp_far", true},
        {"1.1 from the start: walk to it first", "jump", Vec2d(1.1f, 0.f), air, 2, 1, "wp_start", false},
        {"a wall-jump link jumps too", "walljump", Vec2d(0.5f, 0.f), air, 2, 1, "wp_far", true},
        {"a wall-run link is walked", "wallrun", Vec2d(0.5f, 0.f), air, 2, 1, "wp_far", false},
        {"both in the same waypoint: straight at the hero", "jump", Vec2d(0.5f, 0.f), air, 1, 1, "hero", false},
        {"the hero in no waypoint", "jump", Vec2d(0.5f, 0.f), air, 0, 1, "hero", false},
        {"the friend in no waypoint", "jump", Vec2d(0.5f, 0.f), air, 2, 0, "hero", false},
    };
    int index = 0;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Names of their own per row: the earlier rows' actors stay.
        const std::string n = std::to_string(index++);
        const std::string farName = "wp_far" + n;
        Actor* start = waypoint(("wp_start" + n).c_str(), 0.f, 0.f);
        Actor* far = waypoint(farName.c_str(), 6.f, 4.f);
        link(start, farName.c_str(), row.linkTag);
        RecordingActor* hero = walker(("hero" + n).c_str(), 8.f, 4.f, true);
        // The two waypoints reach the node by different ways: the hero's from the network, the
        // friend's from a blackboard fact. A 0 in the row leaves that entry unset.
        if (row.heroWaypoint)
            network().updateWaypoint(ActorRef(hero->getRef()),
                                     ActorRef((row.heroWaypoint == 1 ? start : far)->getRef()));
        Bor_BTActionFollowTarget* node = makeFriend(("friend" + n).c_str(), row.at.x, row.at.y);
        if (!std::isnan(row.edgeY)) {
            PolyLine* floor = ground({Vec2d(-10.f, row.edgeY), Vec2d(10.f, row.edgeY)});
            // Puts the mover on the floor's one edge directly, so the row needs no physics frames
            // and the friend stays exactly at its given position.
            movertest::StickToPolylineMoverAccess::setStickedEdge(*m_mover, floor, 0);
            ASSERT_NE(m_mover->getStickedEdge(), nullptr);
        }
        facts().setInternalFact<ObjectRef>(FollowFact, hero->getRef());
        if (row.friendWaypoint)
            facts().setInternalFact<ObjectRef>(StringID(CurrentWaypoint), start->getRef());

        ASSERT_TRUE(node->decide(0.f));
        // The row's own suffix is added to the expected name too: in row 0 "wp_far" becomes
        // "wp_far0".
        const std::string target = std::string(row.target) + n;
        EXPECT_EQ(walkTarget(), target);
        EXPECT_EQ(nameOf(node->getCurrentTarget()), target);
        EXPECT_EQ(node->isJumping(), row.jumps ? 1 : 0);
        // The requested mode is read, not the current one, because no controller update runs in
        // this test to take the request up.
        EXPECT_EQ(m_controller->m_requestedNavMode == GroundAIControllerComponent::NavMode_JumpToTarget, row.jumps);
        if (row.jumps) {
            EXPECT_EQ(m_controller->m_jumpTarget.x, 6.f) << "aimed at the next waypoint";
            EXPECT_EQ(m_controller->m_jumpTarget.y, 4.f);
            EXPECT_EQ(node->getJumpPos().x, 0.f) << "the start waypoint's position until the first update";
        }
        // Tidy for the next row.
        m_tree.reset();
        // The row's actors stay in the scene, so the hero is taken out of the network and the
        // waypoint list is emptied by hand.
        network().unregisterActor(ActorRef(hero->getRef()));
        m_waypoints.clear();
        for (PolyLine* p : m_lines)
            delete p;
        m_lines.clear();
    }
}

TEST_F(Bor_BTActionFollowTargetTest, TheSearchTimerIsTheSeedersFirstDrawAndTheWalkEndsWithTheFollowFact) {
    RecordingActor* hero = walker("hero", 8.f, 0.f, true);
    Bor_BTActionFollowTarget* node = makeFriend("friend", 0.f, 0.f);
    EXPECT_FALSE(node->decide(0.f)) << "no followed actor";
    // The fact exists now but holds an int, so its presence alone must not satisfy the node.
    facts().setInternalFact<int>(FollowFact, 3);
    EXPECT_FALSE(node->decide(0.f)) << "a fact of another type";
    facts().setInternalFact<ObjectRef>(FollowFact, hero->getRef());
    ASSERT_TRUE(node->decide(0.f));
    EXPECT_EQ(walkTarget(), "hero") << "deciding writes the walk's target";
    // Reset once more right before the activation, so its draw is the first from state 0 and can
    // be matched by the separate seeder below.
    Seeder::resetShared();
    node->onActivate();
    Seeder fresh;
    fresh.setState(0);
    // A draw in [0, 1) gives a timer in [0.5, 1): 0 gives 0.5 s, and 0.5 gives 0.75 s.
    const f32 first = 0.5f + 0.5f * fresh.GetFloat();
    EXPECT_FLOAT_EQ(node->getSearchTimer(), first);
    EXPECT_GE(first, 0.5f);
    EXPECT_LT(first, 1.f);
    // 0.1 s is less than the smallest possible timer, so this update only counts down.
    EXPECT_TRUE(node->update(0.1f));
    EXPECT_FLOAT_EQ(node->getSearchTimer(), first - 0.1f);
    // Past the timer: a new route and a new draw.
    EXPECT_TRUE(node->update(first));
    // The timer stood at first - 0.1, so an update of first takes it to -0.1 and it expires. The
    // new value is exactly the second draw: the 0.1 s overshoot is not carried over.
    EXPECT_EQ(node->getSearchTimer(), 0.5f + 0.5f * fresh.GetFloat());
    facts().removeFact(FollowFact);
    EXPECT_FALSE(node->update(Dt)) << "the followed actor's fact gone: finished";
}

// On the real controller and mover: the jump lands the friend's feet on the
// far ground, not its centre on the waypoint; the node still ends the jump
// and walks on to the hero.
TEST_F(Bor_BTActionFollowTargetTest, AJumpOnTheRealControllerLandsAndTheWalkGoesOn) {
    // Two grounds with a gap from x 5 to 8, the far one 2 higher, so the friend can't get to the
    // hero by walking alone.
    ground({Vec2d(-10.f, 0.f), Vec2d(5.f, 0.f)});
    ground({Vec2d(8.f, 2.f), Vec2d(23.f, 2.f)});
    Actor* start = waypoint("wp_start", 3.f, 1.f);
    waypoint("wp_far", 10.f, 3.f);
    link(start, "wp_far", "jump");
    RecordingActor* hero = walker("hero", 15.f, 2.5f, true);
    network().updateWaypoint(ActorRef(hero->getRef()), ActorRef(waypointActor("wp_far")));
    // (The walk takes a target at (0, 0) for none: the scene stands off it.)
    // 1.5 off the start: the first decision walks there, and a later
    // replanning starts the jump from within 1.0.
    Bor_BTActionFollowTarget* node = makeFriend("friend", 1.5f, 0.4f);
    // The centre starts at 0.4, one radius above the ground; a few frames let the mover take hold
    // of the edge before the route is decided.
    for (int i = 0; i < 10; ++i) {
        m_controller->Update(Dt);
        m_mover->Update(Dt);
    }
    ASSERT_TRUE(m_mover->isStuck());
    facts().setInternalFact<ObjectRef>(FollowFact, hero->getRef());
    facts().setInternalFact<ObjectRef>(StringID(CurrentWaypoint), start->getRef());
    ASSERT_TRUE(node->decide(0.f));
    EXPECT_EQ(walkTarget(), "wp_start");
    node->onActivate();
    int jumpFrames = 0;
    int landedAt = -1;
    int afterLanding = 0; // frames of a controller jump after the node's landing
    // 600 frames are 10 s, enough for the walk to the start, the jump and the walk beyond it.
    for (int i = 0; i < 600; ++i) {
        // The friend now stands in the far waypoint.
        if (m_friend->getPos().x > 8.f)
            facts().setInternalFact<ObjectRef>(StringID(CurrentWaypoint), waypointActor("wp_far"));
        // Read before the update, so the frame in which the node ends its jump shows as a change
        // from jumping to not jumping and still counts as a jump frame.
        const int wasJumping = node->isJumping();
        const bool running = node->update(Dt);
        if (wasJumping) {
            EXPECT_TRUE(running) << "running while it jumps";
            ++jumpFrames;
            if (!node->isJumping())
                landedAt = i;
        }
        // The node goes first so that the controller works on this frame's request, and the mover
        // goes after the controller.
        m_controller->Update(Dt);
        m_mover->Update(Dt);
        m_controller->clearFrame();
        // Counting begins one frame after the landing, since the controller may still be finishing
        // its own jump in the landing frame itself.
        if (landedAt >= 0 && i > landedAt)
            afterLanding += m_controller->m_navMode == GroundAIControllerComponent::NavMode_JumpToTarget;
    }
    EXPECT_EQ(afterLanding, 0) << "the landing re-aims no finished jump (that would start another)";
    EXPECT_EQ(node->getJumpCount(), 1u) << "one jump, none started again after the landing";
    // At 60 frames a second the bounds of 30 and 120 stand for 0.5 s and 2 s around the jump's 60
    // frames.
    EXPECT_GT(jumpFrames, 30) << "the controller's jump of at least 1 s";
    EXPECT_GE(landedAt, 0) << "landed";
    EXPECT_LT(jumpFrames, 120) << "the jump ended soon after its 1 s";
    EXPECT_EQ(node->isJumping(), 0);
    // The far waypoint is at x 10, so a friend beyond 11 has gone past it and can't merely have
    // landed there.
    EXPECT_GT(m_friend->getPos().x, 11.f) << "walking on toward the hero";
    // The position is the centre: ground height 2 plus the radius 0.4 gives 2.4, with 0.2 to spare
    // either way.
    EXPECT_NEAR(m_friend->getPos().y, 2.f + m_mover->getRadius(), 0.2f) << "on the far ground";
}

// Deciding at the jump start starts the controller's jump and activation
// clears the node's jump flag; a replanning falling due during that jump
// would see the friend in the air, still in the start waypoint, and send
// it back there. It waits for the jump's end, then plans from the far
// waypoint.
TEST_F(Bor_BTActionFollowTargetTest, AReplanningDuringTheJumpStartedByDecidingWaitsForItsEnd) {
    ground({Vec2d(-10.f, 0.f), Vec2d(5.f, 0.f)});
    ground({Vec2d(8.f, 2.f), Vec2d(23.f, 2.f)});
    Actor* start = waypoint("wp_start", 3.f, 1.f);
    waypoint("wp_far", 10.f, 3.f);
    link(start, "wp_far", "jump");
    RecordingActor* hero = walker("hero", 15.f, 2.5f, true);
    network().updateWaypoint(ActorRef(hero->getRef()), ActorRef(waypointActor("wp_far")));
    Bor_BTActionFollowTarget* node = makeFriend("friend", 2.5f, 0.4f);
    for (int i = 0; i < 10; ++i) {
        m_controller->Update(Dt);
        m_mover->Update(Dt);
    }
    ASSERT_TRUE(m_mover->isStuck());
    facts().setInternalFact<ObjectRef>(FollowFact, hero->getRef());
    facts().setInternalFact<ObjectRef>(StringID(CurrentWaypoint), start->getRef());
    ASSERT_TRUE(node->decide(0.f));
    ASSERT_EQ(walkTarget(), "wp_far") << "0.5 from the start: the jump starts on deciding";
    node->onActivate();
    // From here the node's own flag no longer tells of the jump, so the loop below watches the
    // controller's mode instead.
    EXPECT_EQ(node->isJumping(), 0);
    int airborneReplans = 0;
    bool jumped = false;
    // 240 frames, or 4 s, are only an upper limit; the loop normally leaves as soon as the jump is
    // over.
    for (int i = 0; i < 240; ++i) {
        // Past the gap the friend stands in the far waypoint.
        if (m_friend->getPos().x > 8.f)
            facts().setInternalFact<ObjectRef>(StringID(CurrentWaypoint), waypointActor("wp_far"));
        const bool inJump = m_controller->m_navMode == GroundAIControllerComponent::NavMode_JumpToTarget;
        // Stays set once a jump has been seen, which tells the frames before the jump from those
        // after it.
        jumped = jumped || inJump;
        // The timer always due: only the jump holds the replanning back.
        if (inJump) {
            // The step is whatever the timer has left plus one frame, so it is overdue for any
            // drawn value: with 0.7 s left the node gets about 0.717 s.
            node->update(node->getSearchTimer() + Dt);
            airborneReplans += walkTarget() != "wp_far";
        } else {
            node->update(Dt);
        }
        m_controller->Update(Dt);
        m_mover->Update(Dt);
        m_controller->clearFrame();
        // inJump was read at the top of the frame, so the node has already had one update with the
        // jump over, and the overdue replanning has run in it.
        if (jumped && !inJump)
            break;
    }
    // Without a jump the count of replans below would be zero for the wrong reason.
    ASSERT_TRUE(jumped);
    EXPECT_EQ(airborneReplans, 0) << "no replanning while the controller's jump goes on";
    // The jump over, the due replanning ran from the far waypoint.
    EXPECT_EQ(walkTarget(), "hero") << "both in the far waypoint: straight at the hero";
}

// Adds players to the follow fixture. Each player's actor is a Runner, so a test sets the sprint
// answer and can tell exactly who was asked and how often.
class Bor_BTActionSprintWithPlayerTest : public Bor_BTActionFollowTargetTest {
protected:
    // An actor that answers the sprint query and counts the questions.
    class Runner : public Actor {
    public:
        // The reply travels back inside the event, which the asker reads after sending it. Other
        // events are dropped, not passed on to Actor.
        void onEvent(Event* event) override {
            if (EventQueryIsSprinting* q = DynamicCast<EventQueryIsSprinting>(event)) {
                ++asked;
                q->setSprinting(answer);
            }
        }
        // Without a template an actor keeps its depth: placed directly.
        void place(const Vec3d& p) { m_pos = p; }
        int answer = 1;
        int asked = 0;
    };
    void SetUp() override {
        Bor_BTActionFollowTargetTest::SetUp();
        m_startup.reset(new testsupport::StartupManagers(
            testsupport::StartupManagers::Events | testsupport::StartupManagers::Files |
            testsupport::StartupManagers::Worlds | testsupport::StartupManagers::Messages));
        SceneObjectPathUtils::setWorlds(this);
        m_game.reset(new creaturetest::CreatureGameManager());
    }
    void TearDown() override {
        // The game manager refers to the runners as its players, so it goes before them; the
        // start-up managers and the base fixture follow.
        m_game.reset();
        m_runners.clear();
        m_startup.reset();
        Bor_BTActionFollowTargetTest::TearDown();
    }
    Runner* player(f32 x, f32 y, f32 z = 0.f) {
        // Each runner is allocated on its own, so the returned pointers stay valid when the vector
        // grows.
        m_runners.emplace_back(new Runner());
        Runner* r = m_runners.back().get();
        r->place(Vec3d(x, y, z));
        m_game->addPlayerActor(r->getRef());
        // The player just added has the last slot, so slots follow the order of the calls; the tie
        // between equally distant players relies on that.
        Player* p = m_game->getPlayer(m_game->getPlayerCount() - 1);
        p->setCurrentActor(r->getRef());
        p->setActive(1);
        return r;
    }
    Bor_BTActionWalkToTargetSprintWithPlayer* makeSprinter() {
        m_friend = actor(*m_root, "friend");
        m_friend->setPos(Vec3d(0.f, 0.f, 0.f));
        m_mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_friend, m_moverTpl);
        m_controller = zoktest::addLoadedComponent<Bor_GroundAIControllerComponent>(*m_friend, m_controllerTpl);
        zoktest::addLoadedComponent<AnimLightComponent>(*m_friend, m_animTpl);
        Bor_BTActionWalkToTargetSprintWithPlayer_Template* walk =
            Bor_BTActionWalkToTargetSprintWithPlayer_Template::CreateNewObjectStatic();
        // The same fact name as in the follow tests, but this node reads a position from it: it is
        // set as a Vec2d, not as an actor reference.
        walk->m_targetPosFact = WalkTargetFact;
        setRoot(walk);
        m_tree->init(&m_treeTpl, m_friend);
        return static_cast<Bor_BTActionWalkToTargetSprintWithPlayer*>(m_tree->getRoot());
    }

    std::unique_ptr<testsupport::StartupManagers> m_startup;
    std::unique_ptr<creaturetest::CreatureGameManager> m_game;
    std::vector<std::unique_ptr<Runner>> m_runners;
};

TEST_F(Bor_BTActionSprintWithPlayerTest, TheNearestPlayerOfTheLayerWithinTenIsAsked) {
    Bor_BTActionWalkToTargetSprintWithPlayer* node = makeSprinter();
    struct Row {
        const char* name;
        std::vector<Vec3d> players;
        int asked; // index of the player asked, -1 none
    };
    // The friend stands at the origin, so each distance is the length of the player's x and y:
    // (-4, 3) and (3, 4) are both 5 away. The limit is strict, as 10.0 itself is out. A depth of
    // 0.4 still counts as the friend's layer 0, a depth of 1 does not.
    const Row rows[] = {
        {"at 5 and 6: the nearer", {Vec3d(6.f, 0.f, 0.f), Vec3d(0.f, 5.f, 0.f)}, 1},
        {"two at the same distance: the lower slot", {Vec3d(-4.f, 3.f, 0.f), Vec3d(3.f, 4.f, 0.f)}, 0},
        {"at exactly 10.0: out", {Vec3d(10.f, 0.f, 0.f)}, -1},
        {"on another depth layer", {Vec3d(2.f, 0.f, 1.f)}, -1},
        {"the layer's nearest beside a nearer one of another layer", {Vec3d(1.f, 0.f, 2.f), Vec3d(0.f, 3.f, 0.4f)}, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // A new manager for each row makes the slots start at 0 again; the old one is destroyed
        // before its successor is built and before its runners go.
        m_game.reset();
        m_game.reset(new creaturetest::CreatureGameManager());
        m_runners.clear();
        for (const Vec3d& p : row.players)
            player(p.x, p.y, p.z);
        // Called directly on a node that was never activated, so one call means one choice and at
        // most one question.
        node->checkSprinting();
        for (size_t i = 0; i < m_runners.size(); ++i)
            EXPECT_EQ(m_runners[i]->asked, int(i) == row.asked ? 1 : 0) << "player " << i;
        // Runners answer yes by default, so the flag shows whether anyone was asked. The node is
        // shared by all rows: those that ask nobody also prove that an earlier yes is cleared.
        EXPECT_EQ(node->isSprinting(), row.asked >= 0 ? 1 : 0);
        // The wait of one second starts again even when no player was in reach.
        EXPECT_FLOAT_EQ(node->getCheckTimer(), 1.f);
    }
}

TEST_F(Bor_BTActionSprintWithPlayerTest, TheSprintFlagFollowsTheAnswerEachSecondAndGoesOffOnDeactivation) {
    ground({Vec2d(-20.f, 0.f), Vec2d(20.f, 0.f)});
    Bor_BTActionWalkToTargetSprintWithPlayer* node = makeSprinter();
    // The centre starts 0.1 above its resting height of 0.4, and the mover's updates bring it onto
    // the ground before the node is validated.
    m_friend->setPos(Vec3d(0.f, 0.5f, 0.f));
    for (int i = 0; i < 10; ++i)
        m_mover->Update(Dt);
    ASSERT_TRUE(node->validate(m_friend));
    Runner* hero = player(3.f, 0.5f);
    facts().setInternalFact<Vec2d>(WalkTargetFact, Vec2d(15.f, 0.f));
    ASSERT_TRUE(node->decide(0.f));
    node->onActivate();
    EXPECT_EQ(hero->asked, 1) << "asked on activation";
    // The activation only asked; the controller's flag is checked after an update. 0.5 s of the
    // second remain.
    EXPECT_TRUE(node->update(0.5f));
    EXPECT_EQ(m_controller->m_sprint, 1);
    hero->answer = 0;
    // 0.1 s still remains, so the changed answer is not noticed yet.
    EXPECT_TRUE(node->update(0.4f));
    EXPECT_EQ(m_controller->m_sprint, 1) << "not asked again before the second";
    EXPECT_EQ(hero->asked, 1);
    // The steps 0.5, 0.4 and 0.1 add up to the full second, so the question is put again and the
    // new answer reaches the controller in the same update.
    EXPECT_TRUE(node->update(0.1f));
    EXPECT_EQ(hero->asked, 2);
    EXPECT_EQ(m_controller->m_sprint, 0);
    hero->answer = 1;
    node->checkSprinting();
    // A step of zero hands the fresh answer to the controller without using up any of the timer.
    node->update(0.f);
    EXPECT_EQ(m_controller->m_sprint, 1);
    // No update follows, so the deactivation itself has to clear the controller's flag; otherwise
    // the next node would inherit the sprint.
    node->onDeactivate();
    EXPECT_EQ(m_controller->m_sprint, 0);
}

TEST_F(Bor_BTActionSprintWithPlayerTest, TheSprintWalkNeedsTheGamesGroundController) {
    m_friend = actor(*m_root, "friend");
    zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*m_friend, m_moverTpl);
    // The friend is built by hand because makeSprinter() loads the game's controller. Mover, look
    // and node are the same as there, so the refusal can only come from the plain engine
    // controller.
    GroundAIControllerComponent_Template engineTpl;
    zoktest::addLoadedComponent<GroundAIControllerComponent>(*m_friend, engineTpl);
    zoktest::addLoadedComponent<AnimLightComponent>(*m_friend, m_animTpl);
    Bor_BTActionWalkToTargetSprintWithPlayer_Template* walk =
        Bor_BTActionWalkToTargetSprintWithPlayer_Template::CreateNewObjectStatic();
    walk->m_targetPosFact = WalkTargetFact;
    setRoot(walk);
    m_tree->init(&m_treeTpl, m_friend);
    EXPECT_FALSE(m_tree->getRoot()->validate(m_friend));
}

} // namespace
} // namespace followtargettest
