#include "tools/demo_data/sections/friends/DemoFriendsRobot.h"

#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/ai/Bor_GroundAIControllerComponent.h"
#include "game/demo/DemoFriendsSection.h"
#include "game/friends/Bor_FriendFacts.h"
#include "game/friends/Bor_WizzetRobotAIComponent.h"
#include "game/friends/nodes/Bor_BTActionFindAttackTarget.h"
#include "game/friends/nodes/Bor_BTActionHitTarget.h"
#include "game/friends/nodes/Bor_BTActionReceiveHit.h"
#include "game/friends/nodes/Bor_BTDeciderFindTargetAttackPos.h"
#include "game/friends/nodes/Bor_BTDeciderTargetInRangeToAttack.h"
#include "gameplay/ai/BTActionWalkToTarget.h"
#include "gameplay/ai/BTDecider.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace ZOK {
namespace demofriends {
namespace robot {

namespace {

constexpr const char* WalkTrackPath = "world/demo/anim/robot_walk.anm";
constexpr const char* PunchTrackPath = "world/demo/anim/robot_punch.anm";
constexpr const char* HurtTrackPath = "world/demo/anim/robot_hurt.anm";
constexpr const char* PunchAnim = "punch";
constexpr const char* HurtAnim = "hurt";
// The punch: 24 frames, leaning in; the hit polyline's box checked for
// reach at 6 and struck at 10, and the punch free to end from 18 (a plain
// marker: no repeat asked, the animation's end ends it).
constexpr u32 PunchFrames = 24;
constexpr f32 PunchReachFrame = 6.f;
constexpr f32 PunchHitFrame = 10.f;
constexpr f32 PunchEndFrame = 18.f;
constexpr u32 HurtFrames = 20;
// The hero's walk from where he lands past the pedestal to the robot's back.
constexpr u32 WalkToRobotMs = 150;
constexpr const char* TargetFact = "robotTarget";
constexpr const char* AttackPosFact = "robotAttackPos";
// The grunt: two of the robot's punches (level 1) take its health.
constexpr i32 GruntHealth = 60;
// The robot's foes' faction in the demo's table with --friends.
constexpr u32 GruntFaction = 3;
// The robot's tint: a steel blue apart from the walkers' families.
const Color RobotTint(0.55f, 0.8f, 0.85f, 1.f);

BTNodeTemplate_Ref refTo(BTNode_Template* node) {
    BTNodeTemplate_Ref r;
    r.m_node = node;
    return r;
}

// [receive hit; find target; attack position -> (in range -> hit target;
// walk to the position)].
Bor_WizzetRobotAIComponent_Template* mind() {
    auto* receive = Bor_BTActionReceiveHit_Template::CreateNewObjectStatic();
    receive->m_anim = StringID(HurtAnim);
    auto* find = Bor_BTActionFindAttackTarget_Template::CreateNewObjectStatic();
    find->m_range = 4.f;
    find->m_targetFact = StringID(TargetFact);
    auto* hit = Bor_BTActionHitTarget_Template::CreateNewObjectStatic();
    Bor_BTActionHitTarget_Template::AttackData front;
    front.m_punchType = Bor_BTActionHitTarget_Template::Punch_Front;
    front.m_attackLevel = 1;
    front.m_anim = StringID(PunchAnim);
    hit->m_attacks.push_back(front);
    auto* inRange = Bor_BTDeciderTargetInRangeToAttack_Template::CreateNewObjectStatic();
    inRange->m_targetFact = StringID(TargetFact);
    inRange->m_childRefs.push_back(refTo(hit));
    auto* walk = BTActionWalkToTarget_Template::CreateNewObjectStatic();
    walk->m_walkAnim = StringID(demowalker::WalkName);
    walk->m_targetPosFact = StringID(AttackPosFact);
    walk->m_useUTurn = 0;
    auto* pos = Bor_BTDeciderFindTargetAttackPos_Template::CreateNewObjectStatic();
    pos->m_targetFact = StringID(TargetFact);
    pos->m_attackPosFact = StringID(AttackPosFact);
    pos->m_recheckCondition = 1;
    pos->m_childRefs.push_back(refTo(inRange));
    pos->m_childRefs.push_back(refTo(walk));
    auto* root = BTDecider_Template::CreateNewObjectStatic();
    root->m_childRefs.push_back(refTo(receive));
    root->m_childRefs.push_back(refTo(find));
    root->m_childRefs.push_back(refTo(pos));
    auto* t = Bor_WizzetRobotAIComponent_Template::CreateNewObjectStatic();
    t->m_behaviorTree.m_root = refTo(root);
    return t;
}

std::vector<u8> robotTemplateBytes() {
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* mover = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    mover->m_radius = 0.5f;
    tpl.add(mover);
    tpl.add(demowalker::animatedTemplate(RobotTint, {demowalker::subAnim(demowalker::WalkName, "robot_walk.anm", 1),
                                                     demowalker::subAnim(PunchAnim, "robot_punch.anm", 0),
                                                     demowalker::subAnim(HurtAnim, "robot_hurt.anm", 0)}));
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.8f));
    body->m_collisionFilter = 4;
    tpl.add(body);
    GroundAIControllerComponent_Template* legs = Bor_GroundAIControllerComponent_Template::CreateNewObjectStatic();
    legs->m_walkForce = 8000.f;
    legs->m_walkMaxSpeed = 4.f;
    tpl.add(legs);
    tpl.add(mind());
    return tpl.bytes();
}

// A ground creature of the robot's foes' faction standing guard (its roam's
// first idle outlasts the road), hurt by the ground creatures' reaction and
// faded by their death; each level-1 punch takes half its health.
std::vector<u8> gruntTemplateBytes() {
    tools::ActorTemplateWriter tpl;
    tpl.setUpdateTypeValue(Pickable::UpdateType_CellEnabled);
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    tpl.add(legs);
    tpl.add(demowalker::animTemplate(demowalker::family::Ground));
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.4f));
    body->m_collisionFilter = 4;
    tpl.add(body);
    Bor_GroundAIComponent_Template* mind = Bor_GroundAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = GruntFaction;
    mind->m_health = GruntHealth;
    mind->m_damageLevels.clear();
    for (int i = 0; i < 4; ++i)
        mind->m_damageLevels.push_back(GruntHealth / 2);
    Bor_AIGroundRoamBehavior_Template* guard = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
    guard->setName(StringID("guard"));
    guard->m_startIdleDelay = 100000.f;
    mind->m_roamBehavior = guard;
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_deathBehavior = demoground::death();
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    // Its hit sends no rehit to what touches it: the robot stands against it.
    mind->m_rehitOnHit = 0;
    tpl.add(mind);
    return tpl.bytes();
}

std::vector<File> files() {
    return {{demowalker::RobotSkeletonPath, demowalker::robotSkeletonBytes()},
            {WalkTrackPath, demowalker::robotWalkTrackBytes()},
            {PunchTrackPath,
             demowalker::robotMoveTrackBytes(PunchFrames, -0.3f,
                                             {{StringID(friendmarkers::ReachCheck), PunchReachFrame},
                                              {StringID(friendmarkers::PerformHit), PunchHitFrame},
                                              {StringID(friendmarkers::RepeatAllowed), PunchEndFrame, true}})},
            {HurtTrackPath, demowalker::robotMoveTrackBytes(HurtFrames, 0.4f, {})},
            {demo::RobotTemplatePath, robotTemplateBytes()},
            {demo::RobotGruntTemplatePath, gruntTemplateBytes()}};
}

void place(Scene& level) {
    demoplace::actor(level, demo::RobotName, demo::RobotTemplatePath, Vec2d(demo::RobotX, demo::RobotY),
                     {AnimatedComponent::CreateNewObjectStatic()});
    demoplace::actor(level, demo::RobotGruntName, demo::RobotGruntTemplatePath, Vec2d(demo::RobotGruntX, demo::RobotY),
                     {AnimLightComponent::CreateNewObjectStatic()});
    for (const char* t : {demo::RobotTemplatePath, demo::RobotGruntTemplatePath})
        level.getDependencyPaths().push_back(Path(t));
}

// Right after the robot, which stands where it punched the grunt dead,
// and a punch at its back; then a wait while it reacts.
std::string script(u32 startMs) {
    auto at = [&](u32 ms, const char* line) { return std::to_string(startMs + ms) + " 0 " + line + "\n"; };
    return at(0, "stick 1 0") + at(WalkToRobotMs, "stick 0 0") + at(WalkToRobotMs + 100, "buttons 0x0400") +
           at(WalkToRobotMs + 200, "buttons 0");
}

} // namespace

void addDependencies(AnimationDependenciesMap& map, const AnimationDependencies& walker) {
    AnimationDependencies robot = walker;
    robot.m_skeleton.m_fileName = String("robot.skl");
    for (const char* track : {WalkTrackPath, PunchTrackPath, HurtTrackPath})
        map.m_entries[StringID(track)] = robot;
}

Row row() { return {"the robot and its grunt", files, place, script, 1800}; }

} // namespace robot
} // namespace demofriends
} // namespace ZOK
