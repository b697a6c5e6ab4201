#include "tools/demo_data/sections/bestiary/DemoBestiaryCoward.h"

#include <utility>

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/demo/DemoGround.h"
#include "game/demo/DemoLevel.h"
#include "game/enemies/Bor_AIGroundAttackBehavior.h"
#include "game/enemies/Bor_AIGroundRunAwayBehavior.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIFallAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"

namespace ZOK {
namespace demobestiary {
namespace coward {

namespace {

AIIdleAction_Template* pause(f32 seconds) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(demowalker::WalkName);
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

// Without the walk's random spread: the spread is drawn from the shared
// seeder at load, so the run's speed (and with it where the jump meets the
// step) would change with whatever the level loads before the coward.
AIWalkInDirAction_Template* walk(f32 speed) {
    AIWalkInDirAction_Template* w = AIWalkInDirAction_Template::CreateNewObjectStatic();
    w->m_animName = StringID(demowalker::WalkName);
    w->m_walkForce = 6400.f;
    w->m_maxSpeed = speed;
    w->m_walkForceRandom = 0.f;
    w->m_maxSpeedRandom = 0.f;
    w->m_flipActor = 1;
    return w;
}

AIUTurnAction_Template* turn() {
    AIUTurnAction_Template* t = AIUTurnAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID();
    return t;
}

// The flight: a run of 3 a second, the jump up the low step, and the stop
// at the high wall (the idling of a u-turn delay longer than the level, an
// idle as long, so that it stands there).
//
// The jump is steep: from where the wall test sees the step (0.8 ahead) it
// rises past the step's top (0.8 up, and the runner's radius) before it
// reaches the step's face, with the walk's top speed anywhere from 2.4 to
// 3.6. A flatter jump meets the face below the top, loses its forward speed
// there, rises straight up beside the step and lands at its foot, jumping
// again and again.
Bor_AIGroundRunAwayBehavior_Template* flight() {
    Bor_AIGroundRunAwayBehavior_Template* t = Bor_AIGroundRunAwayBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(RunAwayName));
    t->m_idle = pause(60.f);
    t->m_move = walk(3.f);
    t->m_uturn = turn();
    AIJumpInDirAction_Template* jump = AIJumpInDirAction_Template::CreateNewObjectStatic();
    jump->m_animName = StringID(demowalker::WalkName);
    jump->m_force = Vec2d(150.f, 900.f);
    jump->m_flipWithActor = 1;
    t->m_jump = jump;
    AIFallAction_Template* fall = AIFallAction_Template::CreateNewObjectStatic();
    fall->m_animName = StringID(demowalker::WalkName);
    t->m_fall = fall;
    t->m_wallDetectDistance = 0.8f;
    t->m_maxClimbHeight = 1.5f;
    // At the high wall it stops: its u-turn delay outlasts the run.
    t->m_uturnDelay = 60.f;
    t->m_enemyDetectDistance = 0.f; // nothing ahead to jump but the wall
    return t;
}

// Standing: a roam whose first walk waits longer than the level lasts.
Bor_AIGroundRoamBehavior_Template* stand() {
    Bor_AIGroundRoamBehavior_Template* t = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(demo::GroundRoamName));
    t->m_idle = pause(0.3f);
    t->m_move = walk(1.f);
    t->m_uturn = turn();
    t->m_startIdleDelay = 1000.f;
    return t;
}

std::vector<u8> cowardTemplateBytes() {
    Bor_GroundAIComponent_Template* mind = Bor_GroundAIComponent_Template::CreateNewObjectStatic();
    // The hero's foe, as the grubs are.
    mind->m_faction = 0;
    mind->m_health = 1;
    mind->m_roamBehavior = stand();
    mind->m_runAwayBehavior = flight();
    mind->m_runAwayEnemyCount = 0;
    mind->m_runAwayDuration = 100.f;
    // The attack slot only lets its box send it running.
    mind->m_attackBehavior = Bor_AIGroundAttackBehavior_Template::CreateNewObjectStatic();
    mind->m_attackBehavior->setName(StringID("attack"));
    mind->m_detectionBox = AABB(Vec2d(-3.f, -3.f), Vec2d(3.f, 1.f));
    mind->m_attackDelayMax = 0.f;
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_deathBehavior = demoground::death();
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.4f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({legs, demowalker::animTemplate(), body, mind});
}

std::vector<File> sectionFiles() { return {{CowardTemplatePath, cowardTemplateBytes()}}; }

std::vector<const char*> sectionDependencies() { return {CowardTemplatePath}; }

// The ledge in straight pieces joined end to end, each its own collision
// line, so that the step and the walls are walls to a runner touching them
// (the level links the pieces into one chain at load). The low floor is in
// two pieces, the first a stub behind the coward's start, and so is the
// high floor: every frieze draws once from the shared seeder as it is
// made, which moves every later draw in the level, the spreads of the
// walks of the sections before this one among them; with seven pieces
// here their walkers play the road their checks expect.
void place(Scene& level, f32 x) {
    const f32 low = GroundY + LedgeY;
    const f32 high = low + StepHeight;
    const std::pair<const char*, std::pair<Vec2d, Vec2d>> pieces[] = {
        {"bestiary_coward_wall_left", {Vec2d(x + LedgeStartX, low + WallHeight), Vec2d(x + LedgeStartX, low)}},
        {"bestiary_coward_stub", {Vec2d(x + LedgeStartX, low), Vec2d(x + StubEndX, low)}},
        {"bestiary_coward_low", {Vec2d(x + StubEndX, low), Vec2d(x + StepX, low)}},
        {"bestiary_coward_step", {Vec2d(x + StepX, low), Vec2d(x + StepX, high)}},
        {"bestiary_coward_high", {Vec2d(x + StepX, high), Vec2d(x + HighSplitX, high)}},
        {"bestiary_coward_high_b", {Vec2d(x + HighSplitX, high), Vec2d(x + LedgeEndX, high)}},
        {"bestiary_coward_wall_right", {Vec2d(x + LedgeEndX, high), Vec2d(x + LedgeEndX, high + WallHeight)}}};
    for (const auto& [name, ends] : pieces) {
        Frise* f = Frise::CreateNewObjectStatic();
        f->setUserFriendly(String8(name));
        f->setFriseConfig(Path(demo::GroundFriezeConfigPath));
        f->setLocalInitialPos(Vec3d(0.f, 0.f, 0.001f));
        f->getPointsList().addPoint(ends.first);
        f->getPointsList().addPoint(ends.second);
        level.registerPickable(f);
    }
    demoplace::actor(level, CowardName, CowardTemplatePath, Vec2d(x + CowardX, low + 0.5f),
                     {AnimLightComponent::CreateNewObjectStatic()});
}

// The hero walks under the ledge, stands under the coward's flight a
// moment and walks on.
const char Script[] = "0 0 stick 1 0\n"
                      "900 0 stick 0 0\n"
                      "3400 0 stick 1 0\n";

} // namespace

Section section() { return {"coward", Width, &place, &sectionFiles, &sectionDependencies, Script, 5170, false}; }

} // namespace coward
} // namespace demobestiary
} // namespace ZOK
