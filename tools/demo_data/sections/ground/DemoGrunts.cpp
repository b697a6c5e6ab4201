#include "tools/demo_data/sections/ground/DemoGrunts.h"

#include <initializer_list>
#include <utility>

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIDeathBehavior.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/ai/Bor_AIGround_ReceiveNormalHitAction.h"
#include "game/ai/Bor_AIPerformHitPunchAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoGround.h"
#include "game/demo/DemoLevel.h"
#include "game/enemies/Bor_AIGroundAttackBehavior.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBehaviorKinds.h"
#include "gameplay/ai/AIFallAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"

namespace ZOK {
namespace demogrunts {

namespace {

using demowalker::pause;

// The ground roam: a short idle, a walk of 1.5 a second, the jump up a low
// step, the pinned pause against a high wall and the turn that follows it.
Bor_AIGroundRoamBehavior_Template* groundRoam() {
    Bor_AIGroundRoamBehavior_Template* roam = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
    roam->setName(StringID(demo::GroundRoamName));
    roam->m_idle = pause(0.3f);
    AIWalkInDirAction_Template* walk = demowalker::walk(1.5f);
    roam->m_move = walk;
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    roam->m_uturn = turn;
    AIJumpInDirAction_Template* jump = AIJumpInDirAction_Template::CreateNewObjectStatic();
    jump->m_animName = StringID(demowalker::WalkName);
    jump->m_force = Vec2d(600.f, 850.f);
    jump->m_flipWithActor = 1;
    roam->m_jumpUp = jump;
    // Placed over the ground, it falls onto it first.
    AIFallAction_Template* fall = AIFallAction_Template::CreateNewObjectStatic();
    fall->m_animName = StringID(demowalker::WalkName);
    roam->m_fall = fall;
    roam->m_hitWall = pause(0.5f);
    roam->m_walkEndPause = pause(0.2f);
    roam->m_defaultPause = pause(0.2f);
    roam->m_maxClimbHeight = 2.f;
    // The slope ahead looked at no farther than the walker's radius: the
    // step and the walls are met as walls it touches, not as slopes.
    roam->m_slopeCheckDistance = 0.2f;
    roam->m_startIdleDelay = 0.5f;
    return roam;
}

std::vector<u8> gruntRoamTemplateBytes() {
    Bor_GroundEnemyAIComponent_Template* mind = Bor_GroundEnemyAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 1;
    mind->m_roamBehavior = groundRoam();
    mind->m_deathBehavior = demoground::death();
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.4f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({legs, demowalker::animTemplate(demowalker::family::Ground), body, mind});
}

// The fighter's attack: it faces the hero, walks to him and, granted by the
// fight manager, strikes once from the box in front of it (a level-0
// punch); beyond 10 units it gives up.
Bor_AIGroundAttackBehavior_Template* groundAttack() {
    Bor_AIGroundAttackBehavior_Template* attack = Bor_AIGroundAttackBehavior_Template::CreateNewObjectStatic();
    attack->setName(StringID("attack"));
    attack->m_idle = pause(0.2f);
    AIWalkInDirAction_Template* walk = demowalker::walk(1.5f);
    attack->m_move = walk;
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    attack->m_uturn = turn;
    attack->m_detect = pause(0.3f);
    attack->m_giveUp = pause(0.3f);
    attack->m_faceTarget = 1;
    Bor_AIGroundAttackBehavior_Template::AttackData front;
    front.m_area = AABB(Vec2d(0.f, -1.f), Vec2d(1.4f, 1.5f));
    front.m_delay = 0.f;
    Bor_AIPerformHitPunchAction_Template* strike = Bor_AIPerformHitPunchAction_Template::CreateNewObjectStatic();
    strike->m_animName = StringID(StrikeName);
    strike->m_hitLevel = 0;
    strike->setHitShape(new PhysShapeCircle(0.6f));
    strike->m_hitOffset = Vec2d(0.8f, 0.3f);
    front.m_action = strike;
    attack->m_attacks.push_back(std::move(front));
    return attack;
}

AnimLightComponent_Template* fighterLook() {
    AnimLightComponent_Template* t = demowalker::animTemplate(demowalker::family::Ground);
    SubAnim_Template strike;
    strike.m_name = StringID(StrikeName);
    strike.m_trackPath = Path(StrikeTrackFile);
    strike.m_loop = 0;
    t->m_subAnimSet.m_subAnims.push_back(strike);
    t->m_defaultColor = Color(0.9f, 0.4f, 0.3f, 1.f);
    return t;
}

std::vector<u8> gruntFighterTemplateBytes() {
    Bor_GroundAIComponent_Template* mind = Bor_GroundAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = GruntFighterFaction;
    mind->m_health = GruntFighterHealth;
    // Each of the hero's punches takes half its health.
    mind->m_damageLevels.clear();
    for (int i = 0; i < 4; ++i)
        mind->m_damageLevels.push_back(GruntFighterHealth / 2);
    // It stands guard at its place until it sees the hero: its roam's first
    // idle outlasts the road.
    Bor_AIGroundRoamBehavior_Template* guard = groundRoam();
    guard->m_startIdleDelay = 100000.f;
    mind->m_roamBehavior = guard;
    mind->m_attackBehavior = groundAttack();
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_deathBehavior = demoground::death();
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.4f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({legs, fighterLook(), body, mind});
}

void frieze(Scene& level, const char* name, std::initializer_list<Vec2d> points) {
    Frise* f = Frise::CreateNewObjectStatic();
    f->setUserFriendly(String8(name));
    f->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    f->setLocalInitialPos(Vec3d(0.f, -1.f, 0.001f));
    for (const Vec2d& p : points)
        f->getPointsList().addPoint(p);
    level.registerPickable(f);
}

} // namespace

std::vector<demoground::File> files() {
    std::vector<demoground::File> out;
    out.push_back({GruntRoamTemplatePath, gruntRoamTemplateBytes()});
    out.push_back({GruntFighterTemplatePath, gruntFighterTemplateBytes()});
    out.push_back({StrikeTrackPath, demowalker::markedWalkTrackBytes("MRK_Perform_Hit", StrikeHitFrame)});
    return out;
}

std::vector<const char*> dependencyPaths() { return {GruntRoamTemplatePath, GruntFighterTemplatePath}; }

void placeGround(Scene& level) {
    // Straight pieces joined end to end (the frieze's own y offset of -1
    // taken back), each collision its own line, so that the step and the
    // walls are walls to a walker touching them: the low end's wall, the
    // low ledge, the step up (leaning a little, so that a walker jumping
    // against it slides up it and over), the high ledge and the wall that
    // ends it.
    const f32 low = LedgeY + 1.f;
    const f32 high = low + StepHeight;
    const std::pair<const char*, std::pair<Vec2d, Vec2d>> pieces[] = {
        {"grunt_wall_low", {Vec2d(LedgeFromX, low + WallHeight), Vec2d(LedgeFromX, low)}},
        {"grunt_ledge_low", {Vec2d(LedgeFromX, low), Vec2d(StepX, low)}},
        {"grunt_step", {Vec2d(StepX, low), Vec2d(StepX + StepLean, high)}},
        {"grunt_ledge_high", {Vec2d(StepX + StepLean, high), Vec2d(LedgeToX, high)}},
        {"grunt_wall_high", {Vec2d(LedgeToX, high), Vec2d(LedgeToX, high + WallHeight)}}};
    for (const auto& [name, ends] : pieces)
        frieze(level, name, {ends.first, ends.second});
}

void placeActors(Scene& level) {
    Actor* actor = Actor::CreateNewObjectStatic();
    actor->setTemplatePath(Path(GruntRoamTemplatePath));
    actor->setUserFriendly(String8(GruntRoamName));
    actor->setLocalInitialPos(Vec3d(GruntRoamX, LedgeY + 0.6f, 0.f));
    actor->addComponent(AnimLightComponent::CreateNewObjectStatic());
    level.registerPickable(actor);
    // Past grub_01, a health reward that gives the hero a hit point back (he
    // has one left), then the fighter facing him as he comes.
    Actor* heart = Actor::CreateNewObjectStatic();
    heart->setTemplatePath(Path(demo::HealthRewardTemplatePath));
    heart->setUserFriendly(String8(FighterHeartName));
    heart->setLocalInitialPos(Vec3d(FighterHeartX, demo::HealthRewardY, demo::GletZ));
    heart->setLocalInitialScale(Vec2d(0.4f, 0.4f));
    level.registerPickable(heart);
    Actor* fighter = Actor::CreateNewObjectStatic();
    fighter->setTemplatePath(Path(GruntFighterTemplatePath));
    fighter->setUserFriendly(String8(GruntFighterName));
    fighter->setLocalInitialPos(Vec3d(GruntFighterX, demo::GroundCreatureY, 0.f));
    fighter->setStartFlipped(1);
    fighter->addComponent(AnimLightComponent::CreateNewObjectStatic());
    level.registerPickable(fighter);
}

} // namespace demogrunts
} // namespace ZOK
