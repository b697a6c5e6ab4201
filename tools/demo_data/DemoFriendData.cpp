#include "tools/demo_data/DemoFriendData.h"

#include "core/file/Path.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/demo/DemoFriend.h"
#include "game/demo/DemoFriendsSection.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "game/friends/Bor_AIBTOrderComponent.h"
#include "game/friends/Bor_AINetworkComponent.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/friends/nodes/Bor_BTActionActivateStone.h"
#include "game/friends/nodes/Bor_BTActionFollowTarget.h"
#include "game/friends/nodes/Bor_BTActionRunMurkelified.h"
#include "game/friends/nodes/Bor_BTActionUseTeleport.h"
#include "game/friends/nodes/Bor_BTActionWaypointPathFind.h"
#include "gameplay/ai/BTDeciderHasPlayerNear.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "gameplay/triggers/PhantomDetectorComponent.h"
#include "gameplay/triggers/PlayerDetectorComponent.h"
#include "gameplay/triggers/TriggerComponent.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace tools {

// Named: the writer's sources share unity batches.
namespace friendwriter {

BTNodeTemplate_Ref inPlace(BTNode_Template* node) {
    BTNodeTemplate_Ref ref;
    ref.m_node = node;
    return ref;
}

BTActionStayIdle_Template* idle() {
    BTActionStayIdle_Template* t = BTActionStayIdle_Template::CreateNewObjectStatic();
    t->m_idleAnim = StringID(demo::FriendIdleAnim);
    t->m_fallAnim = StringID(demowalker::WalkName);
    t->m_swimAnim = StringID(demowalker::WalkName);
    return t;
}

// The held friend's run: the walk for every ground and air animation, the
// idle for the crash and the fly-fall's end (both have to finish). Short
// bursts and long pauses keep it near where the hero meets it.
Bor_BTActionRunMurkelified_Template* murkelified() {
    Bor_BTActionRunMurkelified_Template* t = Bor_BTActionRunMurkelified_Template::CreateNewObjectStatic();
    t->m_runAnim = StringID(demowalker::WalkName);
    t->m_swimAnim = StringID(demowalker::WalkName);
    t->m_fallAnim = StringID(demowalker::WalkName);
    t->m_flyFallEndAnim = StringID(demo::FriendIdleAnim);
    t->m_crashAnim = StringID(demo::FriendIdleAnim);
    t->m_runTimeMin = demo::HeldFriendRunTimeMin;
    t->m_runTimeMax = demo::HeldFriendRunTimeMax;
    t->m_pauseTimeMin = demo::HeldFriendPauseTimeMin;
    t->m_pauseTimeMax = demo::HeldFriendPauseTimeMax;
    return t;
}

// The held friend's look: the Murkelified run reads its crash's end from an
// animation tree, so it is an AnimatedComponent playing the walk and the
// idle, each a node of its own name.
AnimatedComponent_Template* heldLook() {
    AnimatedComponent_Template* t = AnimatedComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    t->m_useBase = 0;
    t->m_backZOffset = 1.25f * demowalker::DrawAhead;
    t->m_frontZOffset = 1.25f * demowalker::DrawAhead;
    for (const char* name : {demowalker::WalkName, demo::FriendIdleAnim}) {
        SubAnim_Template sub;
        sub.m_name = StringID(name);
        sub.m_trackPath = Path(demowalker::TrackFile);
        sub.m_loop = name == demowalker::WalkName ? 1 : 0;
        t->m_subAnimSet.m_subAnims.push_back(sub);
        AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        play->m_name = sub.m_name;
        play->m_animationName = sub.m_name;
        t->m_tree.m_nodes.push_back(play);
    }
    t->m_defaultAnim = StringID(demowalker::WalkName);
    return t;
}

Bor_FriendlyBTAIComponent_Template* friendMind(const char* murkelPath) {
    Bor_FriendlyBTAIComponent_Template* t = Bor_FriendlyBTAIComponent_Template::CreateNewObjectStatic();
    if (murkelPath)
        t->m_murkelPath = Path(murkelPath);
    BehaviorTree_Template& tree = t->m_behaviorTree;
    // Captive: it stands where it is until its rescue.
    BTDeciderHasFact_Template* captive = BTDeciderHasFact_Template::CreateNewObjectStatic();
    captive->m_requiredFacts.push_back(StringID(friendfacts::AwaitingRescue));
    captive->m_recheckCondition = 1;
    captive->m_childRefs.push_back(inPlace(idle()));
    // A new waypoint or order: the next step of the route, once per change.
    BTDeciderHasFact_Template* changed = BTDeciderHasFact_Template::CreateNewObjectStatic();
    changed->m_requiredFacts.push_back(StringID(friendfacts::WaypointChanged));
    changed->m_factsToRemove.push_back(StringID(friendfacts::WaypointChanged));
    changed->m_childRefs.push_back(inPlace(Bor_BTActionWaypointPathFind_Template::CreateNewObjectStatic()));
    // The engine's walk to the step's position.
    BTActionWalkToTarget_Template* walk = BTActionWalkToTarget_Template::CreateNewObjectStatic();
    walk->m_walkAnim = StringID(demowalker::WalkName);
    walk->m_fallAnim = StringID(demowalker::WalkName);
    walk->m_jumpAnim = StringID(demowalker::WalkName);
    walk->m_swimAnim = StringID(demowalker::WalkName);
    walk->m_targetPosFact = StringID(friendfacts::ObjectivePos);
    walk->m_useUTurn = 0; // the demo look has no turn animation
    // Once free: after the hero, through the waypoints.
    Bor_BTActionFollowTarget_Template* follow = Bor_BTActionFollowTarget_Template::CreateNewObjectStatic();
    follow->m_walkAnim = StringID(demowalker::WalkName);
    follow->m_fallAnim = StringID(demowalker::WalkName);
    follow->m_jumpAnim = StringID(demowalker::WalkName);
    follow->m_swimAnim = StringID(demowalker::WalkName);
    follow->m_targetActorFact = StringID(demo::FriendFollowTargetFact);
    follow->m_followFact = StringID(demo::FriendFollowedFact);
    follow->m_useUTurn = 0;
    BTDeciderHasPlayerNear_Template* hero = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
    hero->m_outputFact = StringID(demo::FriendFollowedFact);
    hero->m_radius = demo::FriendFollowRadius;
    hero->m_childRefs.push_back(inPlace(follow));

    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    // Held by a Murkel: it runs about Murkelified until a punch frees it.
    if (murkelPath) {
        BTDeciderHasFact_Template* held = BTDeciderHasFact_Template::CreateNewObjectStatic();
        held->m_requiredFacts.push_back(StringID(friendfacts::HeldByMurkel));
        held->m_recheckCondition = 1;
        held->m_childRefs.push_back(inPlace(murkelified()));
        root->m_childRefs.push_back(inPlace(held));
        // Offered a stone slot once free: it works the slot, frozen, for
        // good (nothing takes the offer back). The idle, then the walk at
        // the end. Its tree has no node that takes the animation's markers
        // yet, so the end animation never comes.
        Bor_BTActionActivateStone_Template* stone = Bor_BTActionActivateStone_Template::CreateNewObjectStatic();
        stone->m_activateAnim = StringID(demo::FriendIdleAnim);
        stone->m_activateEndAnim = StringID(demowalker::WalkName);
        root->m_childRefs.push_back(inPlace(stone));
    }
    root->m_childRefs.push_back(inPlace(captive));
    // A page exit or a door the players took: after them through it.
    root->m_childRefs.push_back(inPlace(Bor_BTActionUseTeleport_Template::CreateNewObjectStatic()));
    root->m_childRefs.push_back(inPlace(changed));
    // Its stopping distance: with the hero this near it stands still (it
    // neither pushes into him nor stands where he is about to step).
    BTDeciderHasPlayerNear_Template* close = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
    close->m_radius = demo::FriendStopRadius;
    close->m_recheckCondition = 1;
    close->m_childRefs.push_back(inPlace(idle()));
    root->m_childRefs.push_back(inPlace(close));
    root->m_childRefs.push_back(inPlace(hero));
    // With no player near: the order's walk.
    root->m_childRefs.push_back(inPlace(walk));
    root->m_childRefs.push_back(inPlace(idle()));
    tree.m_root = inPlace(root);
    return t;
}

} // namespace friendwriter

using namespace friendwriter;

namespace friendwriter {

std::vector<u8> friendBytes(const char* murkelPath) {
    ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.5f;
    tpl.add(mover);
    if (murkelPath) {
        tpl.add(heldLook());
    } else {
        AnimLightComponent_Template* look = demowalker::animTemplate();
        SubAnim_Template idleAnim;
        idleAnim.m_name = StringID(demo::FriendIdleAnim);
        idleAnim.m_trackPath = Path(demowalker::TrackFile);
        look->m_subAnimSet.m_subAnims.push_back(idleAnim);
        // Its own depth between the walkers and the hero (as the buddy's).
        look->m_backZOffset = 1.25f * demowalker::DrawAhead;
        look->m_frontZOffset = 1.25f * demowalker::DrawAhead;
        tpl.add(look);
    }
    // The phantom the waypoints and the zone see it by (the actors' filter).
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.5f));
    body->m_collisionFilter = 4;
    tpl.add(body);
    GroundAIControllerComponent_Template* legs = Bor_GroundAIControllerComponent_Template::CreateNewObjectStatic();
    legs->m_walkForce = 8000.f;
    legs->m_walkMaxSpeed = 4.f;
    tpl.add(legs);
    tpl.add(friendMind(murkelPath));
    return tpl.bytes();
}

} // namespace friendwriter

std::vector<u8> friendTemplateBytes() { return friendBytes(nullptr); }

std::vector<u8> heldFriendTemplateBytes(const char* murkelPath) { return friendBytes(murkelPath); }

std::vector<u8> friendWaypointTemplateBytes() {
    ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    Bor_AINetworkComponent_Template* network = Bor_AINetworkComponent_Template::CreateNewObjectStatic();
    network->setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
    tpl.add(network);
    tpl.add(LinkComponent_Template::CreateNewObjectStatic());
    return tpl.bytes();
}

std::vector<u8> friendZoneTemplateBytes() {
    ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    PhantomDetectorComponent_Template* detector = PhantomDetectorComponent_Template::CreateNewObjectStatic();
    detector->setShape(new PhysShapeBox(Vec2d(1.5f, 1.f)));
    tpl.add(detector);
    Bor_AIBTOrderComponent_Template* orders = Bor_AIBTOrderComponent_Template::CreateNewObjectStatic();
    orders->m_order = demo::FriendZoneOrder;
    tpl.add(orders);
    tpl.add(LinkComponent_Template::CreateNewObjectStatic());
    return tpl.bytes();
}

std::vector<u8> friendRescueTemplateBytes() {
    ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    PlayerDetectorComponent_Template* box = PlayerDetectorComponent_Template::CreateNewObjectStatic();
    box->setShape(new PhysShapeBox(Vec2d(0.5f, 1.f)));
    tpl.add(box);
    TriggerComponent_Template* trigger = TriggerComponent_Template::CreateNewObjectStatic();
    trigger->m_sendToSelf = 0;
    trigger->m_sendToChildren = 1;
    trigger->m_triggerOnce = 1;
    trigger->setOnEnterEvent(new Bor_EventRescueFriendly());
    tpl.add(trigger);
    tpl.add(LinkComponent_Template::CreateNewObjectStatic());
    return tpl.bytes();
}

namespace friendwriter {

Actor* place(Scene& level, const char* name, const char* templatePath, f32 x, LinkComponent* links) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(templatePath));
    actor->setUserFriendly(String8(name));
    actor->setLocalInitialPos(Vec3d(x, demo::FriendY, 0.f));
    if (links)
        actor->addComponent(links);
    level.registerPickable(actor);
    return actor;
}

LinkComponent* linksTo(const char* child, const char* tag = nullptr) {
    LinkComponent* links = LinkComponent::CreateNewObjectStatic();
    links->getChildren().push_back(ChildEntry(ObjectPath(child)));
    if (tag)
        links->getChildren().back().addTag(StringID("WaypointLinkType"), String8(tag));
    return links;
}

} // namespace friendwriter

void placeFriend(Scene& level) {
    Actor* buddy = place(level, demo::FriendName, demo::FriendTemplatePath, demo::FriendX, nullptr);
    buddy->addComponent(AnimLightComponent::CreateNewObjectStatic());
    place(level, demo::FriendRescueName, demo::FriendRescueTemplatePath, demo::FriendRescueX,
          linksTo(demo::FriendName));
    place(level, demo::FriendZoneName, demo::FriendZoneTemplatePath, demo::FriendX,
          linksTo(demo::FriendWaypointNames[demo::FriendWaypointCount - 1]));
    // first -> second (walk), second -> third (jump); the third leads nowhere.
    for (unsigned i = 0; i < demo::FriendWaypointCount; ++i) {
        LinkComponent* links = i + 1 < demo::FriendWaypointCount
                                   ? linksTo(demo::FriendWaypointNames[i + 1], i == 1 ? demo::FriendJumpTag : nullptr)
                                   : LinkComponent::CreateNewObjectStatic();
        place(level, demo::FriendWaypointNames[i], demo::FriendWaypointTemplatePath, demo::FriendWaypointX[i], links);
    }
}

} // namespace tools
} // namespace ZOK
