#include "tools/demo_data/sections/bestiary/DemoBestiaryMurkeled.h"

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/enemies/Bor_AIGroundMurkeledBehavior.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIFallAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerActions.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"

namespace ZOK {
namespace demobestiary {
namespace murkeled {

namespace {

using demowalker::pause;

// The Murkeled roam: a short idle once awake, a walk of 1.5 a second, a
// turn at each end of its ledge (the ledge's end is a hole it does not drop
// into), and its front from its feet's level down to below the ledge, so
// that it sweeps what stands under it.
Bor_AIGroundMurkeledBehavior_Template* murkeledRoam() {
    Bor_AIGroundMurkeledBehavior_Template* t = Bor_AIGroundMurkeledBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(MurkeledBehaviorName));
    t->m_idle = pause(0.3f);
    AIWalkInDirAction_Template* walk = demowalker::steadyWalk(1.5f);
    t->m_move = walk;
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    t->m_uturn = turn;
    AIFallAction_Template* fall = AIFallAction_Template::CreateNewObjectStatic();
    fall->m_animName = StringID(demowalker::WalkName);
    t->m_fall = fall;
    t->m_blockedPause = pause(0.2f);
    t->m_defaultPause = pause(0.2f);
    t->m_holeDetectDistance = 0.5f;
    t->m_maxDropDepth = 0.1f;
    t->m_slopeCheckDistance = 0.2f;
    // It idles from the level's start until the hero has walked under it
    // and stands past it: his road reaches this section some 14.6 s after
    // the level's start (the checkpoint's walk and the roamer's section).
    t->m_startIdleDelay = StartIdleDelay;
    t->m_hitMinSpeed = 0.5f;
    t->m_hitPointA = Vec2d(0.5f, -2.2f);
    t->m_hitPointB = Vec2d(0.5f, 0.3f);
    t->m_hitLevel = 0;
    t->m_punchType = 0;
    return t;
}

std::vector<u8> murkeledTemplateBytes() {
    Bor_GroundAIComponent_Template* mind = Bor_GroundAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 1;
    mind->m_health = 1;
    mind->m_startMurkelified = 1;
    mind->m_murkelifiedBehavior = murkeledRoam();
    mind->m_deathBehavior = demoground::death();
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.4f;
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(0.4f));
    body->m_collisionFilter = 4;
    return demorecords::templateBytes({legs, demowalker::animTemplate(), body, mind});
}

std::vector<File> sectionFiles() { return {{MurkeledTemplatePath, murkeledTemplateBytes()}}; }

std::vector<const char*> sectionDependencies() { return {MurkeledTemplatePath}; }

void place(Scene& level, f32 x) {
    const f32 top = GroundY + LedgeY;
    Frise* f = Frise::CreateNewObjectStatic();
    f->setUserFriendly(String8("bestiary_murkeled_ledge"));
    f->setFriseConfig(Path(demo::GroundFriezeConfigPath));
    f->setLocalInitialPos(Vec3d(0.f, 0.f, 0.001f));
    f->getPointsList().addPoint(Vec2d(x + LedgeStartX, top));
    f->getPointsList().addPoint(Vec2d(x + LedgeEndX, top));
    level.registerPickable(f);
    demoplace::actor(level, MurkeledName, MurkeledTemplatePath, Vec2d(x + MurkeledX, top + 0.5f),
                     {AnimLightComponent::CreateNewObjectStatic()});
}

// The hero walks under the ledge past the sleeper (which wakes), stands
// still past it while its front sweeps him, takes the hit and walks on.
const char Script[] = "0 0 stick 1 0\n"
                      "1050 0 stick 0 0\n"
                      "4200 0 stick 1 0\n";

} // namespace

Section section() { return {"murkeled", Width, &place, &sectionFiles, &sectionDependencies, Script, 5600, true}; }

} // namespace murkeled
} // namespace demobestiary
} // namespace ZOK
