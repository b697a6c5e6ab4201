#include "tools/demo_data/sections/bestiary/DemoBestiaryRoamer.h"

#include <initializer_list>
#include <utility>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIGroundRoamBehavior.h"
#include "game/ai/Bor_GroundEnemyAIComponent.h"
#include "game/demo/DemoGround.h"
#include "game/demo/DemoLevel.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIFallAction.h"
#include "gameplay/ai/WaypointComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"

namespace ZOK {
namespace demobestiary {
namespace roamer {

namespace {

using demowalker::pause;

AIJumpInDirAction_Template* jump(Vec2d force) {
    AIJumpInDirAction_Template* t = AIJumpInDirAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(demowalker::WalkName);
    t->m_force = force;
    t->m_flipWithActor = 1;
    return t;
}

// The roam: a short idle, a walk of 1.5 a second, the jump up the low step,
// a hop forward down into the hole (looked for just ahead, so that it
// leaves from the hole's edge), the pinned pause against a high wall, the
// pause at the waypoint and the turns after them, and the fall when the
// ground goes.
Bor_AIGroundRoamBehavior_Template* groundRoam() {
    Bor_AIGroundRoamBehavior_Template* roam = Bor_AIGroundRoamBehavior_Template::CreateNewObjectStatic();
    roam->setName(StringID(demo::GroundRoamName));
    roam->m_idle = pause(0.3f);
    AIWalkInDirAction_Template* walk = demowalker::steadyWalk(1.5f);
    roam->m_move = walk;
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    roam->m_uturn = turn;
    roam->m_jumpUp = jump(Vec2d(600.f, 850.f));
    roam->m_jumpDown = jump(Vec2d(250.f, 150.f));
    AIFallAction_Template* fall = AIFallAction_Template::CreateNewObjectStatic();
    fall->m_animName = StringID(demowalker::WalkName);
    roam->m_fall = fall;
    roam->m_hitWall = pause(0.5f);
    roam->m_walkEndPause = pause(0.3f);
    roam->m_defaultPause = pause(0.2f);
    roam->m_maxClimbHeight = 2.f;
    roam->m_maxDropDepth = 3.f;
    roam->m_holeDetectDistance = 0.5f;
    // The slope ahead looked at no farther than the walker's radius: the
    // step and the walls are met as walls it touches, not as slopes.
    roam->m_slopeCheckDistance = 0.2f;
    roam->m_waypointId = StringID(WaypointId);
    roam->m_startIdleDelay = 0.5f;
    return roam;
}

std::vector<u8> roamerTemplateBytes() {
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
    return demorecords::templateBytes({legs, demowalker::animTemplate(), body, mind});
}

std::vector<u8> waypointTemplateBytes() {
    WaypointComponent_Template* t = WaypointComponent_Template::CreateNewObjectStatic();
    t->m_waypointId = StringID(WaypointId);
    return demorecords::templateBytes({t});
}

std::vector<File> sectionFiles() {
    std::vector<File> out;
    out.push_back({RoamerTemplatePath, roamerTemplateBytes()});
    out.push_back({WaypointTemplatePath, waypointTemplateBytes()});
    return out;
}

std::vector<const char*> sectionDependencies() { return {RoamerTemplatePath, WaypointTemplatePath}; }

// The ledge in straight pieces joined end to end, each its own collision
// line, so that the step and the walls are walls to a walker touching
// them; the level links the pieces into one chain at load.
void place(Scene& level, f32 x) {
    const f32 low = LedgeY;
    const f32 high = low + StepHeight;
    const f32 floor = high - HoleDepth;
    const std::pair<const char*, std::pair<Vec2d, Vec2d>> pieces[] = {
        {"bestiary_roamer_wall", {Vec2d(x + WallX, low + WallHeight), Vec2d(x + WallX, low)}},
        {"bestiary_roamer_low", {Vec2d(x + WallX, low), Vec2d(x + StepX, low)}},
        {"bestiary_roamer_step", {Vec2d(x + StepX, low), Vec2d(x + StepX + StepLean, high)}},
        {"bestiary_roamer_high", {Vec2d(x + StepX + StepLean, high), Vec2d(x + SlopeDownX, high)}},
        {"bestiary_roamer_slope_down", {Vec2d(x + SlopeDownX, high), Vec2d(x + SlopeBottomX, high - SlopeDrop)}},
        {"bestiary_roamer_slope_up", {Vec2d(x + SlopeBottomX, high - SlopeDrop), Vec2d(x + HoleX, high)}},
        {"bestiary_roamer_hole_side", {Vec2d(x + HoleX, high), Vec2d(x + HoleX, floor)}},
        {"bestiary_roamer_hole_floor", {Vec2d(x + HoleX, floor), Vec2d(x + TallWallX, floor)}},
        {"bestiary_roamer_tall_wall", {Vec2d(x + TallWallX, floor), Vec2d(x + TallWallX, floor + TallWallHeight)}}};
    for (const auto& [name, ends] : pieces) {
        Frise* f = Frise::CreateNewObjectStatic();
        f->setUserFriendly(String8(name));
        f->setFriseConfig(Path(demo::GroundFriezeConfigPath));
        f->setLocalInitialPos(Vec3d(0.f, 0.f, 0.001f));
        f->getPointsList().addPoint(ends.first);
        f->getPointsList().addPoint(ends.second);
        level.registerPickable(f);
    }
    demoplace::actor(level, RoamerName, RoamerTemplatePath, Vec2d(x + RoamerX, low + 0.6f),
                     {AnimLightComponent::CreateNewObjectStatic()});
    // Pointing back (left) along the hole's floor.
    Actor* waypoint = demoplace::actor(level, WaypointName, WaypointTemplatePath, Vec2d(x + WaypointX, floor + 0.5f));
    waypoint->setLocalInitialRot(MTH_PI);
}

// The hero walks under the ledge to its middle, stands there while the
// roamer goes round its ledge, and walks on.
const char Script[] = "0 0 stick 1 0\n"
                      "1500 0 stick 0 0\n"
                      "9000 0 stick 1 0\n";

} // namespace

Section section() { return {"roamer", Width, &place, &sectionFiles, &sectionDependencies, Script, 10600, false}; }

} // namespace roamer
} // namespace demobestiary
} // namespace ZOK
