#include "tools/demo_data/DemoBuddyData.h"

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/demo/DemoBuddy.h"
#include "gameplay/ai/BTAIComponent.h"
#include "gameplay/ai/BTNodeKinds.h"
#include "gameplay/ai/GroundAIControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace tools {

namespace {

BTNodeTemplate_Ref inPlace(BTNode_Template* node) {
    BTNodeTemplate_Ref ref;
    ref.m_node = node;
    return ref;
}

BTNodeTemplate_Ref named(const char* name) {
    BTNodeTemplate_Ref ref;
    ref.m_name = StringID(name);
    return ref;
}

BTAIComponent_Template* buddyMind() {
    BTAIComponent_Template* t = BTAIComponent_Template::CreateNewObjectStatic();
    BehaviorTree_Template& tree = t->m_behaviorTree;
    const StringID player(demo::BuddyPlayerFact);

    // The walk, a named node of the tree's list.
    BTActionWalkToTarget_Template* walk = BTActionWalkToTarget_Template::CreateNewObjectStatic();
    walk->m_name = StringID("walk_to_player");
    walk->m_walkAnim = StringID(demowalker::WalkName);
    walk->m_fallAnim = StringID(demowalker::WalkName);
    walk->m_jumpAnim = StringID(demowalker::WalkName);
    walk->m_swimAnim = StringID(demowalker::WalkName);
    walk->m_targetActorFact = player;
    walk->m_useUTurn = 0; // the demo look has no turn animation
    tree.m_nodes.push_back(walk);

    BTDeciderHasPlayerNear_Template* near = BTDeciderHasPlayerNear_Template::CreateNewObjectStatic();
    near->m_outputFact = player;
    near->m_radius = demo::BuddyRadius;
    // Asked again every frame of the walk: once the hero is out of reach the
    // walk stops where it is, instead of chasing the hero down the road.
    near->m_recheckCondition = 1;
    near->m_factsToRemove.push_back(player);
    near->m_childRefs.push_back(named("walk_to_player"));

    BTActionPlayAnim_Template* idleOnce = BTActionPlayAnim_Template::CreateNewObjectStatic();
    idleOnce->m_anim = StringID(demo::BuddyIdleAnim);
    idleOnce->m_waitForEnd = 1;
    BTTimer_Template* timer = BTTimer_Template::CreateNewObjectStatic();
    timer->m_minTime = 3.f;
    timer->m_maxTime = 4.f;
    timer->m_childRef = inPlace(idleOnce);

    BTActionStayIdle_Template* idle = BTActionStayIdle_Template::CreateNewObjectStatic();
    idle->m_idleAnim = StringID(demo::BuddyIdleAnim);
    idle->m_fallAnim = StringID(demowalker::WalkName);
    idle->m_swimAnim = StringID(demowalker::WalkName);

    BTDecider_Template* root = BTDecider_Template::CreateNewObjectStatic();
    root->m_childRefs.push_back(inPlace(near));
    root->m_childRefs.push_back(inPlace(timer));
    root->m_childRefs.push_back(inPlace(idle));
    tree.m_root = inPlace(root);
    return t;
}

} // namespace

std::vector<u8> buddyTemplateBytes() {
    ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.5f;
    tpl.add(mover);
    AnimLightComponent_Template* look = demowalker::animTemplate();
    // Its idle: the walk's track played once.
    SubAnim_Template idle;
    idle.m_name = StringID(demo::BuddyIdleAnim);
    idle.m_trackPath = Path(demowalker::TrackFile);
    idle.m_loop = 0;
    look->m_subAnimSet.m_subAnims.push_back(idle);
    // A depth of its own, between the walkers and the creature behind it and
    // the worm, the vine and the hero in front: primitives of one depth
    // draw in the order of their addresses, which differ from run to run.
    look->m_backZOffset = 1.5f * demowalker::DrawAhead;
    look->m_frontZOffset = 1.5f * demowalker::DrawAhead;
    tpl.add(look);
    // No phantom: the hero's punches past the pad are for its targets, and
    // the stims would stop at the buddy's shape.
    // The walk's efficiency scales its force by the ground's friction over
    // the gravity (40), and the mover's friction takes gravity times that
    // friction off the speed each second: the walk settles at
    // m_walkMaxSpeed x (1 - 40 x 40 / m_walkForce), about 3 units a second.
    // The game's own class of the engine's ground controller.
    GroundAIControllerComponent_Template* legs = Bor_GroundAIControllerComponent_Template::CreateNewObjectStatic();
    legs->m_walkForce = 8000.f;
    legs->m_walkMaxSpeed = 4.f;
    tpl.add(legs);
    tpl.add(buddyMind());
    return tpl.bytes();
}

void placeBuddy(Scene& level) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(demo::BuddyTemplatePath));
    actor->setUserFriendly(String8(demo::BuddyName));
    actor->setLocalInitialPos(Vec3d(demo::BuddyX, demo::BuddyY, 0.f));
    actor->addComponent(AnimLightComponent::CreateNewObjectStatic());
    level.registerPickable(actor);
}

} // namespace tools
} // namespace ZOK
