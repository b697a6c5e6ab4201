// The freed friend end to end, on the real physics world, the hero's mover
// and controller, the game manager and its players, with the real
// waypoints, order zone and rescue box (a player detector whose trigger
// sends the linked friend Bor_EventRescueFriendly).
//
// The zone's route: a friend waits for its rescue in the first of three
// waypoints (the link from the second to the third tagged "jump"), inside
// an order zone of order 4 linked to the third. The hero walks through the
// rescue box and on through the zone; the freed friend's tree, the demo's
// one without the follow branches (captive -> stay idle; waypointChanged ->
// the route step; walk to objectivePos; stay idle), plans each step as it
// enters a waypoint and the engine walk carries it to the third.
//
// The follow walk: the hero jumps a gap and frees the friend from the far
// side; the friend follows him over the waypoints' "jump" link and stops
// beside him on the far floor.
//
// The page exit: the hero frees the friend and walks on into a page door
// (its box sees the actors' phantoms, its trigger asks the door for the
// crossing); the game manager's change-page sequence carries him through
// and tells the rescued friends; the friend, on his heels, touches the
// door, which sends it the crossing too: it is carried along its spline
// with its physics off until the sequence's word to the rescued friends
// puts it where he came out, on his side, its physics back on.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/doors/Bor_ChangePageComponent.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "game/events/Bor_PageEvents.h"
#include "game/friends/Bor_AIBTOrderComponent.h"
#include "game/friends/Bor_AINetworkComponent.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/friends/nodes/Bor_BTActionFollowTarget.h"
#include "game/friends/nodes/Bor_BTActionUseTeleport.h"
#include "game/friends/nodes/Bor_BTActionWaypointPathFind.h"
#include "game/manager/Bor_AIRescueManager.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/BTDeciderHasPlayerNear.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/doors/DoorsTestSupport.h"

namespace friendrouteendtoendtest {
namespace {

using namespace ZOK;
using namespace friendfacts;
using herotest::Hero;

constexpr f32 Dt = 1.f / 60.f;
constexpr f32 GroundY = 0.5f; // a centre a radius of 0.5 above the floor
constexpr f32 WaypointX[3] = {2.f, 8.f, 14.f};
const char* const WaypointName[3] = {"friend_wp_1", "friend_wp_2", "friend_wp_3"};

BTNodeTemplate_Ref inPlace(BTNode_Template* node) {
    BTNodeTemplate_Ref ref;
    ref.m_node = node;
    return ref;
}

// The world both walks share: the floor polylines, the hero (player 0,
// active: his phantom in the physics world, himself in the waypoint
// network), and helpers placing the waypoints, the friend, the order zone
// and the rescue box as actors of the fixture's scene under their link
// names.
class FriendWorldFixture : public doortest::DoorWorldFixture {
protected:
    void SetUp() override {
        DoorWorldFixture::SetUp();
        // The friend's look leaves its mesh scene to the animation manager.
        m_anims.reset(new AnimManager());
        Bor_AINetworkManager::create();
        Bor_AIRescueManager::create();
    }
    void TearDown() override {
        // The friend and the hero leave the network's table with their actors.
        DoorWorldFixture::TearDown();
        Bor_AIRescueManager::destroy();
        Bor_AINetworkManager::destroy();
        m_anims.reset();
    }
    // The hero standing at x on the ground; a phantom shape for the
    // detectors to see him by.
    Hero& placeHero(f32 x, PolyLine* ground) {
        m_heroTpl.m_phantomShape = new PhysShapeCircle(0.5f);
        Hero& h = hero(Vec2d(x, GroundY), ground, 0);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        Bor_Player& p = *gameManager().getBorPlayer(0);
        p.setActive(1);
        p.setCurrentGameMode(0);
        p.m_hitPoints = 5;
        p.registerActor(m_moverActor->getRef(), 0, 1, 1);
        p.setCurrentActor(m_moverActor->getRef());
        EventPlayerIndexChange change(0);
        m_moverActor->onEvent(&change);
        h.changeState(&h.m_stateIdle);
        h.onBecomeActive();
        return h;
    }

    // An actor of the fixture's scene under its link name.
    Actor& named(const char* name, f32 x, f32 y = GroundY) {
        m_owned.push_back(std::make_unique<Actor>());
        Actor& a = *m_owned.back();
        a.setUserFriendly(String8(name));
        m_scene.registerPickable(&a);
        m_scene.flushPending(0);
        a.setPos(Vec3d(x, y, 0.f));
        return a;
    }
    // Loaded links to the named children, tagged with the link kind when
    // one is given.
    void links(Actor& owner, std::initializer_list<const char*> children, const char* tag = nullptr) {
        LinkComponent* link = new LinkComponent();
        for (const char* child : children) {
            link->getChildren().push_back(ChildEntry(ObjectPath(child)));
            if (tag)
                link->getChildren().back().addTag(StringID("WaypointLinkType"), String8(tag));
        }
        owner.addComponent(link);
        link->setTemplate(&m_linkTpl);
        link->onActorLoaded(Pickable::HotReloadType(0));
    }
    // A waypoint of 1 by 2 at (x, y) with its link to next (none: it leads
    // nowhere).
    Actor& waypoint(const char* name, f32 x, f32 y, const char* next, const char* tag = nullptr) {
        if (!m_waypointTpl.getShape())
            m_waypointTpl.setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
        Actor& w = named(name, x, y);
        m_updates.push_back(zoktest::addLoadedComponent<Bor_AINetworkComponent>(w, m_waypointTpl));
        if (next)
            links(w, {next}, tag);
        else
            links(w, {});
        return w;
    }
    // The friend as the demo's template makes it, standing on the ground at
    // x: mover, look, phantom, legs, then its mind with the tree.
    void placeFriend(f32 x, PolyLine* ground, BTNode_Template* root) {
        Actor& f = named("friend_01", x);
        m_friendMoverTpl.m_radius = 0.5f;
        m_friendMover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(f, m_friendMoverTpl);
        zoktest::addLoadedComponent<AnimLightComponent>(f, m_lookTpl);
        m_bodyTpl.setShape(new PhysShapeCircle(0.5f));
        m_bodyTpl.m_collisionFilter = 4;
        m_friendPhantom = zoktest::addLoadedComponent<PhantomComponent>(f, m_bodyTpl);
        m_legsTpl.m_walkForce = 8000.f;
        m_legsTpl.m_walkMaxSpeed = 4.f;
        m_legs = zoktest::addLoadedComponent<Bor_GroundAIControllerComponent>(f, m_legsTpl);
        m_mindTpl.m_behaviorTree.m_root = inPlace(root);
        m_mind = zoktest::addLoadedComponent<Bor_FriendlyBTAIComponent>(f, m_mindTpl);
        for (ActorComponent* c : {static_cast<ActorComponent*>(m_friendMover), static_cast<ActorComponent*>(m_legs),
                                  static_cast<ActorComponent*>(m_mind)})
            m_friendUpdates.push_back(c);
        m_friendMover->forceStickOnEdge(ground, &ground->getEdgeAt(0), 0);
        m_friend = &f;
        f.onBecomeActive();
        m_friendPhantom->Update(0.f);
    }
    // Captive: it stands where it is until its rescue.
    static BTNode_Template* captiveBranch() {
        BTDeciderHasFact_Template* captive = BTDeciderHasFact_Template::CreateNewObjectStatic();
        captive->m_requiredFacts.push_back(StringID(AwaitingRescue));
        captive->m_recheckCondition = 1;
        captive->m_childRefs.push_back(inPlace(BTActionStayIdle_Template::CreateNewObjectStatic()));
        return captive;
    }
    // The zone at x, as wide as given, seeing the actors' phantoms, order 4
    // naming the target.
    void placeZone(f32 x, f32 halfWidth, const char* target) {
        Actor& z = named("friend_zone", x);
        m_zoneTpl.setShape(new PhysShapeBox(Vec2d(halfWidth, 1.5f)));
        m_updates.push_back(zoktest::addLoadedComponent<PhantomDetectorComponent>(z, m_zoneTpl));
        links(z, {target});
        m_ordersTpl.m_order = BTOrder_SetTargetWaypoint;
        m_zone = zoktest::addLoadedComponent<Bor_AIBTOrderComponent>(z, m_ordersTpl);
        m_updates.push_back(m_zone);
    }
    // The box at x the hero walks through, which tells its linked friend it
    // is rescued, once.
    void placeRescueBox(f32 x) {
        Actor& box = named("friend_rescue", x);
        m_boxTpl.setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
        m_updates.push_back(zoktest::addLoadedComponent<PlayerDetectorComponent>(box, m_boxTpl));
        links(box, {"friend_01"});
        m_triggerTpl.setOnEnterEvent(new Bor_EventRescueFriendly());
        m_triggerTpl.m_sendToSelf = 0;
        m_triggerTpl.m_sendToChildren = 1;
        m_triggerTpl.m_triggerOnce = 1;
        m_updates.push_back(zoktest::addLoadedComponent<TriggerComponent>(box, m_triggerTpl));
    }

    // One frame: the hero (the stick held at x, the jump button as given),
    // the boxes, zone and waypoints in load order, then the friend's
    // components in its template's order.
    void step(f32 stickX, bool jumpPressed = false, bool jumpHeld = false) {
        m_hero->m_inputJumpPressed = jumpPressed ? 1u : 0u;
        m_hero->m_inputJumpHeld = jumpHeld ? 1u : 0u;
        frame(stickX, 0.f, Dt);
        m_friendPhantom->Update(Dt);
        for (ActorComponent* c : m_updates)
            c->Update(Dt);
        for (ActorComponent* c : m_friendUpdates)
            c->Update(Dt);
    }

    Bor_AINetworkManager& network() { return *Bor_AINetworkManager::instance(); }
    Actor* waypointOf(const Actor* a) { return network().getWaypointFromActor(ActorRef(a->getRef())).getActor(); }
    Blackboard& facts() { return m_mind->getFacts(); }
    std::string factActor(u32 key) {
        ObjectRef ref;
        if (!facts().getFact<ObjectRef>(StringID(key), ref))
            return "no fact";
        const Actor* a = DynamicCast<Actor>(ref.getObject());
        return a ? a->getUserFriendly().cStr() : "gone";
    }
    bool reportedOnce() {
        int n = 0;
        for (const Bor_GameManager::RescuedFriendly& r : gameManager().getPendingRescued())
            n += r.m_friendly == m_friend->getRef() && r.m_teleport == 1;
        return n == 1 && gameManager().getPendingRescued().size() == 1;
    }
    const BTDecider& root() { return *static_cast<const BTDecider*>(m_mind->getBehaviorTree().getRoot()); }

    AIManager m_ai; // the hero's and the friend's registration
    std::unique_ptr<AnimManager> m_anims;
    EventDelayHandler m_delays; // what start-up makes for the triggers' children
    LinkComponent_Template m_linkTpl;
    Bor_AINetworkComponent_Template m_waypointTpl;
    StickToPolylinePhysComponent_Template m_friendMoverTpl;
    AnimLightComponent_Template m_lookTpl;
    PhantomComponent_Template m_bodyTpl;
    Bor_GroundAIControllerComponent_Template m_legsTpl;
    Bor_FriendlyBTAIComponent_Template m_mindTpl;
    PhantomDetectorComponent_Template m_zoneTpl;
    Bor_AIBTOrderComponent_Template m_ordersTpl;
    PlayerDetectorComponent_Template m_boxTpl;
    TriggerComponent_Template m_triggerTpl;
    Actor* m_friend = nullptr;
    StickToPolylinePhysComponent* m_friendMover = nullptr;
    PhantomComponent* m_friendPhantom = nullptr;
    Bor_GroundAIControllerComponent* m_legs = nullptr;
    Bor_FriendlyBTAIComponent* m_mind = nullptr;
    Bor_AIBTOrderComponent* m_zone = nullptr;
    std::vector<ActorComponent*> m_updates;       // the boxes', zone's and waypoints' components
    std::vector<ActorComponent*> m_friendUpdates; // mover, legs, mind
};

// The zone's route: a floor, three waypoints along it (first -> second
// walked, second -> third "jump"), the friend waiting in the first inside
// the zone, the rescue box before it and the hero further back. The tree
// is the demo's without its follow branches.
class FriendRouteEndToEndTest : public FriendWorldFixture {
protected:
    void SetUp() override {
        FriendWorldFixture::SetUp();
        m_floor = line({Vec2d(-20.f, 0.f), Vec2d(40.f, 0.f)});
        placeHero(-6.f, m_floor);
        for (u32 i = 0; i < 3; ++i)
            m_waypoints[i] = &waypoint(WaypointName[i], WaypointX[i], GroundY, i < 2 ? WaypointName[i + 1] : nullptr,
                                       i == 1 ? "jump" : nullptr);
        placeFriend(WaypointX[0], m_floor, tree());
        placeZone(WaypointX[0], 3.f, WaypointName[2]);
        placeRescueBox(-2.f);
    }
    // captive -> stay idle; waypointChanged (removed when the branch ends)
    // -> the route step; walk to objectivePos; stay idle.
    static BTNode_Template* tree() {
        BTDeciderHasFact_Template* changed = BTDeciderHasFact_Template::CreateNewObjectStatic();
        changed->m_requiredFacts.push_back(StringID(WaypointChanged));
        changed->m_factsToRemove.push_back(StringID(WaypointChanged));
        changed->m_childRefs.push_back(inPlace(Bor_BTActionWaypointPathFind_Template::CreateNewObjectStatic()));
        BTActionWalkToTarget_Template* walk = BTActionWalkToTarget_Template::CreateNewObjectStatic();
        walk->m_targetPosFact = StringID(ObjectivePos);
        walk->m_useUTurn = 0;
        BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
        root->m_childRefs.push_back(inPlace(captiveBranch()));
        root->m_childRefs.push_back(inPlace(changed));
        root->m_childRefs.push_back(inPlace(walk));
        root->m_childRefs.push_back(inPlace(BTActionStayIdle_Template::CreateNewObjectStatic()));
        return root;
    }
    // The route step's facts as a person reads them: "next W kind K".
    std::string routeStep() {
        int kind = -1;
        if (!facts().getFact<int>(StringID(ObjectiveLinkType), kind))
            return "no step";
        return "next " + factActor(ObjectiveWaypoint) + " kind " + std::to_string(kind);
    }

    PolyLine* m_floor = nullptr;
    Actor* m_waypoints[3] = {nullptr, nullptr, nullptr};
};

TEST_F(FriendRouteEndToEndTest, TheHeroFreesTheFriendWhichWalksTheZonesRouteToItsLastWaypoint) {
    // Captive, the friend takes the zone's order and its first waypoint but
    // stands where it is; the hero has not reached the box yet.
    for (int i = 0; i < 10; ++i)
        step(0.f);
    ASSERT_EQ(factActor(TargetWaypoint), WaypointName[2]) << "the zone's order 4 names its link";
    EXPECT_EQ(factActor(CurrentWaypoint), WaypointName[0]);
    EXPECT_EQ(waypointOf(m_friend), m_waypoints[0]);
    EXPECT_EQ(routeStep(), "no step") << "no route while captive";
    EXPECT_FALSE(m_mind->isRescued());
    EXPECT_NEAR(m_friend->get2DPos().x, WaypointX[0], 1e-3f);

    // The hero walks right, through the rescue box and on through the zone,
    // then lets the stick go; the friend's route is logged at each change.
    std::vector<std::string> steps;
    int rescuedAt = -1;
    int walkFrames = 0;
    f32 lastX = m_friend->get2DPos().x;
    bool backwards = false;
    bool heroInZone = false;
    for (int i = 0; i < 900; ++i) {
        const f32 stick = m_moverActor->get2DPos().x < WaypointX[0] + 4.f ? 1.f : 0.f;
        step(stick);
        if (rescuedAt < 0 && m_mind->isRescued())
            rescuedAt = i;
        const std::string now = routeStep();
        if (now != "no step" && (steps.empty() || steps.back() != now))
            steps.push_back(now);
        walkFrames += DynamicCast<BTActionWalkToTarget>(root().getCurrentChild()) != nullptr;
        heroInZone = heroInZone || m_zone->getActorsNotified().find(ActorRef(m_moverActor->getRef())) >= 0;
        backwards = backwards || m_friend->get2DPos().x < lastX - 1e-3f;
        lastX = m_friend->get2DPos().x;
    }
    ASSERT_GE(rescuedAt, 0) << "the hero's walk through the box freed the friend";
    EXPECT_TRUE(reportedOnce()) << "reported once to the game manager, to be teleported with the players";
    EXPECT_TRUE(heroInZone) << "the zone saw the hero pass too (a hero takes no order)";
    EXPECT_GT(m_moverActor->get2DPos().x, WaypointX[0] + 3.f) << "the hero went on through the zone";
    EXPECT_NE(waypointOf(m_moverActor), nullptr) << "the hero walked through a waypoint";
    // The route, one step per waypoint entered: the walked link to the
    // second, the jump link to the third, then, in the target itself, the
    // target again (no route from a waypoint to itself: walked).
    EXPECT_EQ(steps, (std::vector<std::string>{"next friend_wp_2 kind 0", "next friend_wp_3 kind 1",
                                               "next friend_wp_3 kind 0"}));
    Vec2d objective;
    ASSERT_TRUE(facts().getFact<Vec2d>(StringID(ObjectivePos), objective));
    EXPECT_EQ(objective, m_waypoints[2]->get2DPos());
    // The engine walk carried it there along the floor.
    EXPECT_GT(walkFrames, 60) << "the walk ran the way";
    EXPECT_FALSE(backwards) << "straight on to the right";
    EXPECT_NEAR(m_friend->get2DPos().x, WaypointX[2], 0.1f) << "the friend ends at the last waypoint";
    EXPECT_NEAR(m_friend->get2DPos().y, GroundY, 0.05f);
    EXPECT_TRUE(m_friendMover->isStuck()) << "standing on the floor";
    EXPECT_EQ(factActor(CurrentWaypoint), WaypointName[2]);
    EXPECT_EQ(waypointOf(m_friend), m_waypoints[2]);
}

const char* const FollowedFact = "followedPlayer";
const char* const FollowTargetFact = "followTarget";

// The follow walk over a gap: the near floor ends at 5, the far one starts
// at 8; the waypoint at the near edge links to the one past the gap with a
// "jump" link. The friend waits in the near waypoint; the hero runs, jumps
// the gap and walks through the rescue box on the far floor. The tree is
// the demo's follow part: captive -> stay idle; a player within 2.5 ->
// stay idle; a player within 200 -> the follow walk after him.
class FriendFollowEndToEndTest : public FriendWorldFixture {
protected:
    void SetUp() override {
        FriendWorldFixture::SetUp();
        m_near = line({Vec2d(-20.f, 0.f), Vec2d(5.f, 0.f)});
        m_far = line({Vec2d(6.5f, 0.f), Vec2d(40.f, 0.f)});
        placeHero(-4.f, m_near);
        m_start = &waypoint("friend_wp_start", 3.f, 1.f, "friend_wp_far", "jump");
        m_end = &waypoint("friend_wp_far", 8.5f, 1.f, nullptr);
        placeFriend(2.2f, m_near, tree());
        placeRescueBox(13.f);
    }
    static BTNode_Template* tree() {
        BTDeciderHasPlayerNear_Template* close = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
        close->m_radius = 2.5f;
        close->m_recheckCondition = 1;
        close->m_childRefs.push_back(inPlace(BTActionStayIdle_Template::CreateNewObjectStatic()));
        Bor_BTActionFollowTarget_Template* follow = Bor_BTActionFollowTarget_Template::CreateNewObjectStatic();
        follow->m_targetActorFact = StringID(FollowTargetFact);
        follow->m_followFact = StringID(FollowedFact);
        follow->m_useUTurn = 0;
        BTDeciderHasPlayerNear_Template* hero = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
        hero->m_outputFact = StringID(FollowedFact);
        hero->m_radius = 200.f;
        hero->m_childRefs.push_back(inPlace(follow));
        BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
        root->m_childRefs.push_back(inPlace(captiveBranch()));
        root->m_childRefs.push_back(inPlace(close));
        root->m_childRefs.push_back(inPlace(hero));
        root->m_childRefs.push_back(inPlace(BTActionStayIdle_Template::CreateNewObjectStatic()));
        return root;
    }
    const Bor_BTActionFollowTarget& followNode() {
        const BTDecider* hero = static_cast<const BTDecider*>(root().getChild(2));
        return *static_cast<const Bor_BTActionFollowTarget*>(hero->getChild(0));
    }

    PolyLine* m_near = nullptr;
    PolyLine* m_far = nullptr;
    Actor* m_start = nullptr;
    Actor* m_end = nullptr;
};

TEST_F(FriendFollowEndToEndTest, TheFreedFriendFollowsTheHeroAcrossTheJumpLinkAndEndsBesideHim) {
    for (int i = 0; i < 10; ++i)
        step(0.f);
    ASSERT_EQ(waypointOf(m_friend), m_start) << "the friend waits in the near waypoint";
    // The hero runs right, jumps the gap from its edge (the button held a
    // while), runs on through the rescue box and stops past it.
    int jumpFrom = -1;
    int rescuedAt = -1;
    f32 lowest = m_friend->get2DPos().y;
    f32 lastX = m_friend->get2DPos().x;
    f32 landedAtX = 0.f;
    bool backwards = false;
    for (int i = 0; i < 900; ++i) {
        const f32 x = m_moverActor->get2DPos().x;
        if (jumpFrom < 0 && x > 4.f)
            jumpFrom = i;
        const bool press = i == jumpFrom;
        const bool hold = jumpFrom >= 0 && i > jumpFrom && i < jumpFrom + 20;
        step(x < 16.f ? 1.f : 0.f, press, hold);
        if (rescuedAt < 0 && m_mind->isRescued()) {
            rescuedAt = i;
            EXPECT_EQ(waypointOf(m_moverActor), m_end) << "the hero is past the gap, in the far waypoint";
            EXPECT_LT(m_friend->get2DPos().x, 5.f) << "the friend still on the near floor";
        }
        lowest = std::min(lowest, m_friend->get2DPos().y);
        backwards = backwards || m_friend->get2DPos().x < lastX - 1e-3f;
        lastX = m_friend->get2DPos().x;
        if (landedAtX == 0.f && m_friendMover->getStickedPolyline() == m_far)
            landedAtX = m_friend->get2DPos().x;
    }
    ASSERT_EQ(m_mover->getStickedPolyline(), m_far) << "the hero jumped the gap";
    ASSERT_GE(rescuedAt, 0) << "the hero's walk through the box freed the friend";
    EXPECT_TRUE(reportedOnce());
    // Across the jump link once, landed on the far floor (never down the
    // gap), then after the hero and stopped beside him.
    EXPECT_EQ(followNode().getJumpCount(), 1u);
    EXPECT_EQ(followNode().isJumping(), 0) << "landed";
    EXPECT_GT(lowest, 0.f) << "it never fell into the gap";
    // (The jump ends with its centre on the far waypoint, half a radius up;
    // it comes down heading for the hero already.)
    EXPECT_GT(landedAtX, m_end->get2DPos().x - 0.2f) << "it came down at the far waypoint or past it, not short";
    EXPECT_FALSE(backwards) << "never back toward the gap";
    EXPECT_EQ(m_friendMover->getStickedPolyline(), m_far) << "on the hero's side of the gap";
    EXPECT_NEAR(m_friend->get2DPos().y, GroundY, 0.05f);
    const f32 apart = m_moverActor->get2DPos().x - m_friend->get2DPos().x;
    EXPECT_GT(apart, 0.f) << "behind the hero";
    EXPECT_LT(apart, 3.f) << "stopped near him";
    EXPECT_GT(m_friend->get2DPos().x, 10.f) << "walked on past the far waypoint";
    EXPECT_EQ(waypointOf(m_friend), m_end);
}

// The page exit on one floor: the friend waits at -7, the rescue box at
// -4.5 just ahead of the hero (-5.5), the page door at 4 (a box of 0.5 by
// 1 that sees the actors' phantoms, whose trigger takes every traveller).
// The tree is the demo's without the route: captive -> stay idle;
// teleportTrigger -> the traversal; a player within StopRadius -> stay
// idle; a player within 200 -> the follow walk.
class FriendPageExitEndToEndTest : public FriendWorldFixture {
protected:
    static constexpr f32 DoorX = 4.f;
    // The friend stands this near the hero: on his heels at the door.
    static constexpr f32 StopRadius = 1.f;
    void SetUp() override {
        FriendWorldFixture::SetUp();
        m_floor = line({Vec2d(-20.f, 0.f), Vec2d(40.f, 0.f)});
        placeHero(-5.5f, m_floor);
        placeFriend(-7.f, m_floor, tree());
        // A friend quicker than the hero, on his heels when he goes in.
        m_legsTpl.m_walkMaxSpeed = 6.f;
        placeRescueBox(-4.5f);
        Actor& door = named("page_door", DoorX, 1.f);
        m_doorBoxTpl.setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
        m_updates.push_back(zoktest::addLoadedComponent<PhantomDetectorComponent>(door, m_doorBoxTpl));
        Bor_EventChangePage* ask = new Bor_EventChangePage();
        ask->m_activated = 1;
        m_doorTriggerTpl.setOnEnterEvent(ask);
        m_doorTriggerTpl.m_triggerOnce = 0; // every traveller, not the first alone
        m_updates.push_back(zoktest::addLoadedComponent<TriggerComponent>(door, m_doorTriggerTpl));
        m_doorTpl.m_fade = 0;
        m_updates.push_back(zoktest::addLoadedComponent<Bor_ChangePageComponent>(door, m_doorTpl));
        m_door = &door;
    }
    static BTNode_Template* tree() {
        BTDeciderHasPlayerNear_Template* close = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
        close->m_radius = StopRadius;
        close->m_recheckCondition = 1;
        close->m_childRefs.push_back(inPlace(BTActionStayIdle_Template::CreateNewObjectStatic()));
        Bor_BTActionFollowTarget_Template* follow = Bor_BTActionFollowTarget_Template::CreateNewObjectStatic();
        follow->m_targetActorFact = StringID(FollowTargetFact);
        follow->m_followFact = StringID(FollowedFact);
        follow->m_useUTurn = 0;
        BTDeciderHasPlayerNear_Template* hero = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
        hero->m_outputFact = StringID(FollowedFact);
        hero->m_radius = 200.f;
        hero->m_childRefs.push_back(inPlace(follow));
        BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
        root->m_childRefs.push_back(inPlace(captiveBranch()));
        root->m_childRefs.push_back(inPlace(Bor_BTActionUseTeleport_Template::CreateNewObjectStatic()));
        root->m_childRefs.push_back(inPlace(close));
        root->m_childRefs.push_back(inPlace(hero));
        root->m_childRefs.push_back(inPlace(BTActionStayIdle_Template::CreateNewObjectStatic()));
        return root;
    }
    // The change-page sequence started and not finished (the game
    // manager's walk would drop it from its list then).
    bool crossing() {
        Bor_GameManager& game = gameManager();
        return game.isPlayingChangePageSequence() && !game.m_seqChangePage.isFinished();
    }
    // One frame, then the game manager's change-page sequence while it runs.
    void pageStep(f32 stickX) {
        step(stickX);
        if (crossing())
            gameManager().m_seqChangePage.update(Dt);
    }
    const Bor_BTActionUseTeleport& teleportNode() {
        return *static_cast<const Bor_BTActionUseTeleport*>(root().getChild(1));
    }

    PolyLine* m_floor = nullptr;
    Actor* m_door = nullptr;
    PhantomDetectorComponent_Template m_doorBoxTpl;
    TriggerComponent_Template m_doorTriggerTpl;
    Bor_ChangePageComponent_Template m_doorTpl;
};

TEST_F(FriendPageExitEndToEndTest, TheFreedFriendFollowsTheHeroThroughThePageExitAndComesOutOnHisSide) {
    for (int i = 0; i < 10; ++i)
        pageStep(0.f);
    // The hero walks right through the rescue box and into the door; the
    // sequence carries him through it and walks him out.
    int rescuedAt = -1;
    int heroThroughAt = -1;
    int sequenceFrames = 0;
    int traversalFrames = 0;
    int physicsOffFrames = 0;
    bool usedTeleport = false;
    f32 traversalStartX = 0.f;
    for (int i = 0; i < 900; ++i) {
        const bool started = gameManager().isPlayingChangePageSequence();
        pageStep(m_moverActor->get2DPos().x < DoorX && !started ? 1.f : 0.f);
        if (rescuedAt < 0 && m_mind->isRescued())
            rescuedAt = i;
        sequenceFrames += crossing() ? 1 : 0;
        if (heroThroughAt < 0 && m_moverActor->get2DPos().x > DoorX + 0.5f)
            heroThroughAt = i;
        const bool traversing = DynamicCast<Bor_BTActionUseTeleport>(root().getCurrentChild()) != nullptr;
        traversalFrames += traversing ? 1 : 0;
        physicsOffFrames += traversing && m_friendMover->isDisabled() ? 1 : 0;
        usedTeleport = usedTeleport || facts().hasFact(StringID(UsingTeleport));
        if (traversing && traversalStartX == 0.f)
            traversalStartX = m_friend->get2DPos().x;
    }
    ASSERT_GE(rescuedAt, 0) << "the hero's walk through the box freed the friend";
    EXPECT_TRUE(reportedOnce()) << "listed with its teleport flag";
    ASSERT_GT(sequenceFrames, 0) << "the door started the game manager's change-page sequence for the hero";
    EXPECT_FALSE(crossing()) << "and it ended";
    ASSERT_GE(heroThroughAt, 0) << "the hero came out past the door";
    // The friend was told of the page exit by the door itself and took it
    // (once, along the spline with its physics off); the sequence's word to
    // the rescued friends put it out on the hero's side, standing on the
    // floor with its physics back on.
    EXPECT_TRUE(usedTeleport) << "the door's trigger told the friend, which took the exit";
    EXPECT_EQ(teleportNode().getPageCount(), 1u);
    EXPECT_GT(traversalStartX, DoorX - 1.2f) << "at the door, behind the hero";
    EXPECT_LT(traversalStartX, DoorX);
    EXPECT_EQ(teleportNode().getDoorCount(), 0u);
    EXPECT_GT(traversalFrames, 0);
    EXPECT_GT(physicsOffFrames, 0) << "carried along the spline";
    EXPECT_EQ(m_friendMover->isDisabled(), 0) << "physics back on after";
    EXPECT_FALSE(facts().hasFact(StringID(UsingTeleport)));
    EXPECT_GT(m_friend->get2DPos().x, DoorX + 0.5f) << "on the hero's side of the door";
    EXPECT_NEAR(m_friend->get2DPos().y, GroundY, 0.05f);
    EXPECT_TRUE(m_friendMover->isStuck()) << "standing on the floor";
    EXPECT_LT(std::fabs(m_moverActor->get2DPos().x - m_friend->get2DPos().x), 4.f) << "beside the hero";
}

} // namespace
} // namespace friendrouteendtoendtest
