// The freed friend's route end to end, on the real physics world, the
// hero's mover and controller, the game manager and its players: a friend
// waits for its rescue in the first of three waypoints (the link from the
// second to the third tagged "jump"), inside an order zone of order 4
// linked to the third. The hero walks through the rescue box (a player
// detector whose trigger sends the friend Bor_EventRescueFriendly) and on
// through the zone; the freed friend's tree, the demo's one without the
// follow branches (captive -> stay idle; waypointChanged -> the route
// step; walk to objectivePos; stay idle), plans each step as it enters a
// waypoint and the engine walk carries it to the third.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/AnimManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "game/friends/Bor_AIBTOrderComponent.h"
#include "game/friends/Bor_AINetworkComponent.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/friends/nodes/Bor_BTActionWaypointPathFind.h"
#include "game/manager/Bor_AIRescueManager.h"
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

class FriendRouteEndToEndTest : public doortest::DoorWorldFixture {
protected:
    void SetUp() override {
        DoorWorldFixture::SetUp();
        // The friend's look leaves its mesh scene to the animation manager.
        m_anims.reset(new AnimManager());
        Bor_AINetworkManager::create();
        Bor_AIRescueManager::create();
        m_floor = line({Vec2d(-20.f, 0.f), Vec2d(40.f, 0.f)});
        // The hero, player 0, standing on the floor well before the box; a
        // phantom shape for the player detector to see him by.
        m_heroTpl.m_phantomShape = new PhysShapeCircle(0.5f);
        Hero& h = hero(Vec2d(-6.f, GroundY), m_floor, 0);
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

        placeWaypoints();
        placeFriend();
        placeZone();
        placeRescueBox();
        m_friend->onBecomeActive();
        m_friendPhantom->Update(0.f);
    }
    void TearDown() override {
        // The friend leaves the network's table with its actor.
        DoorWorldFixture::TearDown();
        Bor_AIRescueManager::destroy();
        Bor_AINetworkManager::destroy();
        m_anims.reset();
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
    // Loaded links to the named children, the first tagged when asked.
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
    // first -> second (walked), second -> third ("jump"); the third leads
    // nowhere.
    void placeWaypoints() {
        m_waypointTpl.setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
        for (u32 i = 0; i < 3; ++i) {
            Actor& w = named(WaypointName[i], WaypointX[i]);
            m_updates.push_back(zoktest::addLoadedComponent<Bor_AINetworkComponent>(w, m_waypointTpl));
            if (i == 0)
                links(w, {WaypointName[1]});
            else if (i == 1)
                links(w, {WaypointName[2]}, "jump");
            else
                links(w, {});
            m_waypoints[i] = &w;
        }
    }
    // The friend as the demo's template makes it: mover, look, phantom,
    // legs, then its mind and tree.
    void placeFriend() {
        Actor& f = named("friend_01", WaypointX[0]);
        m_friendMoverTpl.m_radius = 0.5f;
        m_friendMover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(f, m_friendMoverTpl);
        zoktest::addLoadedComponent<AnimLightComponent>(f, m_lookTpl);
        m_bodyTpl.setShape(new PhysShapeCircle(0.5f));
        m_bodyTpl.m_collisionFilter = 4;
        m_friendPhantom = zoktest::addLoadedComponent<PhantomComponent>(f, m_bodyTpl);
        m_legsTpl.m_walkForce = 8000.f;
        m_legsTpl.m_walkMaxSpeed = 4.f;
        m_legs = zoktest::addLoadedComponent<Bor_GroundAIControllerComponent>(f, m_legsTpl);
        buildTree();
        m_mind = zoktest::addLoadedComponent<Bor_FriendlyBTAIComponent>(f, m_mindTpl);
        for (ActorComponent* c : {static_cast<ActorComponent*>(m_friendMover), static_cast<ActorComponent*>(m_legs),
                                  static_cast<ActorComponent*>(m_mind)})
            m_friendUpdates.push_back(c);
        m_friendMover->forceStickOnEdge(m_floor, &m_floor->getEdgeAt(0), 0);
        m_friend = &f;
    }
    void buildTree() {
        BTDeciderHasFact_Template* captive = BTDeciderHasFact_Template::CreateNewObjectStatic();
        captive->m_requiredFacts.push_back(StringID(AwaitingRescue));
        captive->m_recheckCondition = 1;
        captive->m_childRefs.push_back(inPlace(BTActionStayIdle_Template::CreateNewObjectStatic()));
        BTDeciderHasFact_Template* changed = BTDeciderHasFact_Template::CreateNewObjectStatic();
        changed->m_requiredFacts.push_back(StringID(WaypointChanged));
        changed->m_factsToRemove.push_back(StringID(WaypointChanged));
        changed->m_childRefs.push_back(inPlace(Bor_BTActionWaypointPathFind_Template::CreateNewObjectStatic()));
        BTActionWalkToTarget_Template* walk = BTActionWalkToTarget_Template::CreateNewObjectStatic();
        walk->m_targetPosFact = StringID(ObjectivePos);
        walk->m_useUTurn = 0;
        BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
        root->m_childRefs.push_back(inPlace(captive));
        root->m_childRefs.push_back(inPlace(changed));
        root->m_childRefs.push_back(inPlace(walk));
        root->m_childRefs.push_back(inPlace(BTActionStayIdle_Template::CreateNewObjectStatic()));
        m_mindTpl.m_behaviorTree.m_root = inPlace(root);
    }
    // The zone around the friend (and the hero's way past it), seeing the
    // actors' phantoms, order 4 naming the third waypoint.
    void placeZone() {
        Actor& z = named("friend_zone", WaypointX[0]);
        m_zoneTpl.setShape(new PhysShapeBox(Vec2d(3.f, 1.5f)));
        m_updates.push_back(zoktest::addLoadedComponent<PhantomDetectorComponent>(z, m_zoneTpl));
        links(z, {WaypointName[2]});
        m_ordersTpl.m_order = BTOrder_SetTargetWaypoint;
        m_zone = zoktest::addLoadedComponent<Bor_AIBTOrderComponent>(z, m_ordersTpl);
        m_updates.push_back(m_zone);
    }
    // The box the hero walks through, which tells its linked friend it is
    // rescued, once.
    void placeRescueBox() {
        Actor& box = named("friend_rescue", -2.f);
        m_boxTpl.setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
        m_updates.push_back(zoktest::addLoadedComponent<PlayerDetectorComponent>(box, m_boxTpl));
        links(box, {"friend_01"});
        m_triggerTpl.setOnEnterEvent(new Bor_EventRescueFriendly());
        m_triggerTpl.m_sendToSelf = 0;
        m_triggerTpl.m_sendToChildren = 1;
        m_triggerTpl.m_triggerOnce = 1;
        m_updates.push_back(zoktest::addLoadedComponent<TriggerComponent>(box, m_triggerTpl));
    }

    // One frame: the hero (the stick held at x), the boxes and waypoints in
    // load order, then the friend's components in its template's order.
    void step(f32 stickX) {
        frame(stickX, 0.f, Dt);
        m_friendPhantom->Update(Dt);
        for (ActorComponent* c : m_updates)
            c->Update(Dt);
        for (ActorComponent* c : m_friendUpdates)
            c->Update(Dt);
    }

    Bor_AINetworkManager& network() { return *Bor_AINetworkManager::instance(); }
    Blackboard& facts() { return m_mind->getFacts(); }
    std::string factActor(u32 key) {
        ObjectRef ref;
        if (!facts().getFact<ObjectRef>(StringID(key), ref))
            return "no fact";
        const Actor* a = DynamicCast<Actor>(ref.getObject());
        return a ? a->getUserFriendly().cStr() : "gone";
    }
    // The route step's facts as a person reads them: "next W kind K".
    std::string routeStep() {
        int kind = -1;
        if (!facts().getFact<int>(StringID(ObjectiveLinkType), kind))
            return "no step";
        return "next " + factActor(ObjectiveWaypoint) + " kind " + std::to_string(kind);
    }
    bool reportedOnce() {
        int n = 0;
        for (const Bor_GameManager::RescuedFriendly& r : gameManager().getPendingRescued())
            n += r.m_friendly == m_friend->getRef() && r.m_teleport == 1;
        return n == 1 && gameManager().getPendingRescued().size() == 1;
    }

    std::unique_ptr<AnimManager> m_anims;
    EventDelayHandler m_delays; // what start-up makes for the triggers' children
    PolyLine* m_floor = nullptr;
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
    Actor* m_waypoints[3] = {nullptr, nullptr, nullptr};
    Actor* m_friend = nullptr;
    StickToPolylinePhysComponent* m_friendMover = nullptr;
    PhantomComponent* m_friendPhantom = nullptr;
    Bor_GroundAIControllerComponent* m_legs = nullptr;
    Bor_FriendlyBTAIComponent* m_mind = nullptr;
    Bor_AIBTOrderComponent* m_zone = nullptr;
    std::vector<ActorComponent*> m_updates;       // the boxes' and waypoints' components
    std::vector<ActorComponent*> m_friendUpdates; // mover, legs, mind
};

TEST_F(FriendRouteEndToEndTest, TheHeroFreesTheFriendWhichWalksTheZonesRouteToItsLastWaypoint) {
    // Captive, the friend takes the zone's order and its first waypoint but
    // stands where it is; the hero has not reached the box yet.
    for (int i = 0; i < 10; ++i)
        step(0.f);
    ASSERT_EQ(factActor(TargetWaypoint), WaypointName[2]) << "the zone's order 4 names its link";
    EXPECT_EQ(factActor(CurrentWaypoint), WaypointName[0]);
    EXPECT_EQ(network().getWaypointFromActor(ActorRef(m_friend->getRef())).getActor(), m_waypoints[0]);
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
    for (int i = 0; i < 900; ++i) {
        const f32 stick = m_moverActor->get2DPos().x < WaypointX[0] + 4.f ? 1.f : 0.f;
        step(stick);
        if (rescuedAt < 0 && m_mind->isRescued())
            rescuedAt = i;
        const std::string now = routeStep();
        if (now != "no step" && (steps.empty() || steps.back() != now))
            steps.push_back(now);
        const BTDecider* root = static_cast<const BTDecider*>(m_mind->getBehaviorTree().getRoot());
        walkFrames += DynamicCast<BTActionWalkToTarget>(root->getCurrentChild()) != nullptr;
        backwards = backwards || m_friend->get2DPos().x < lastX - 1e-3f;
        lastX = m_friend->get2DPos().x;
    }
    ASSERT_GE(rescuedAt, 0) << "the hero's walk through the box freed the friend";
    EXPECT_TRUE(reportedOnce()) << "reported once to the game manager, to be teleported with the players";
    EXPECT_GT(m_moverActor->get2DPos().x, WaypointX[0] + 3.f) << "the hero went on through the zone";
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
    EXPECT_EQ(network().getWaypointFromActor(ActorRef(m_friend->getRef())).getActor(), m_waypoints[2]);
}

} // namespace
} // namespace friendrouteendtoendtest
