#include "tools/demo_data/sections/bestiary/DemoBestiaryGrumbels.h"

#include <utility>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIPerformHitPolylinePunchAction.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/collectibles/Bor_SceneSettingsComponent.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/enemies/Bor_AIGrumbelDrowningBehavior.h"
#include "game/enemies/Bor_AIGrumbelRoamBehavior.h"
#include "game/enemies/Bor_AIGrumbelStaticBehavior.h"
#include "game/enemies/Bor_GrumbelAIComponent2.h"
#include "game/enemies/Bor_GrumbelHatAIComponent.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIFallAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/demo_data/DemoHeroPunches.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/ground/DemoGroundData.h"
#include "tools/demo_data/sections/water/DemoWaterRoad.h"

namespace ZOK {
namespace demobestiary {
namespace grumbels {

namespace {

constexpr const char* GuardAnim = "grumbel_guard";
constexpr const char* StrikeAnim = "boxer_punch";

AIIdleAction_Template* pause(const char* anim, f32 seconds) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(anim);
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

AnimLightComponent_Template* walkerLook(const Color& color) {
    AnimLightComponent_Template* t = demowalker::animTemplate();
    t->m_defaultColor = color;
    return t;
}

// The walk back and forth: walks of walkTime seconds at speed, a pause and
// a turn after each, the fall when the ground goes. No attack: an enemy in
// its detection box only stops it.
Bor_AIGrumbelRoamBehavior_Template* roam(const char* name, f32 speed, f32 walkTime) {
    Bor_AIGrumbelRoamBehavior_Template* t = Bor_AIGrumbelRoamBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID(name));
    t->m_idle = pause(demowalker::WalkName, 0.3f);
    AIWalkInDirAction_Template* walk = AIWalkInDirAction_Template::CreateNewObjectStatic();
    walk->m_animName = StringID(demowalker::WalkName);
    walk->m_walkForce = 6400.f;
    walk->m_maxSpeed = speed;
    walk->m_flipActor = 1;
    walk->m_minWalkTime = walkTime;
    walk->m_maxWalkTime = walkTime;
    walk->m_walkForceRandom = 0.f;
    walk->m_maxSpeedRandom = 0.f;
    t->m_move = walk;
    AIUTurnAction_Template* turn = AIUTurnAction_Template::CreateNewObjectStatic();
    turn->m_animName = StringID();
    t->m_uturn = turn;
    AIFallAction_Template* fall = AIFallAction_Template::CreateNewObjectStatic();
    fall->m_animName = StringID(demowalker::WalkName);
    t->m_fall = fall;
    t->m_pause = pause(demowalker::WalkName, 0.4f);
    t->m_maxClimbHeight = 0.5f;
    t->m_maxDropDepth = 2.f;
    t->m_holeDetectDistance = 0.5f;
    t->m_wallDetectDistance = 0.5f;
    // Nothing to detect: the box far above it.
    t->m_detectionBox = AABB(Vec2d(0.f, 50.f), Vec2d(0.1f, 50.1f));
    return t;
}

StickToPolylinePhysComponent_Template* legs(f32 radius) {
    StickToPolylinePhysComponent_Template* t = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    t->m_radius = radius;
    return t;
}

PhantomComponent_Template* body(f32 radius) {
    PhantomComponent_Template* t = PhantomComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(radius));
    t->m_collisionFilter = 4;
    return t;
}

// grumbel_01: a ground enemy of the demo's enemies' faction whose top is
// protected; a level-2 punch takes its whole health.
std::vector<u8> roamerTemplateBytes() {
    Bor_GrumbelAIComponent2_Template* mind = Bor_GrumbelAIComponent2_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_health = 30;
    mind->m_roamBehavior = roam(RoamBehaviorName, 0.8f, 1.5f);
    mind->m_receiveHitBehavior = demoground::receiveHit();
    mind->m_deathBehavior = demoground::death();
    mind->m_hitShape = new PhysShapeCircle(0.5f);
    mind->m_bounceAttackersFromAbove = 1;
    mind->m_bounceHeightMargin = BounceHeightMargin;
    return demorecords::templateBytes({legs(0.4f), walkerLook(Color(0.55f, 0.4f, 0.25f, 1.f)), body(0.45f), mind});
}

// The static Grumbel wears the hero's skeleton, as the Murkel does: its
// guard for idle and aggro, the boxer's jab for its strike (a hit between
// frames 4 and 16 of 30).
AnimLightComponent_Template* staticLook() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demohero::AnimFolder);
    struct Anim {
        const char* name;
        const char* file;
        i32 loop;
    };
    const Anim anims[] = {{GuardAnim, demohero::GuardTrackFile, 1}, {StrikeAnim, demohero::BoxerTrackFile, 0}};
    for (const Anim& anim : anims) {
        SubAnim_Template sub;
        sub.m_name = StringID(anim.name);
        sub.m_trackPath = Path(anim.file);
        sub.m_loop = anim.loop;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    t->m_defaultAnim = StringID(GuardAnim);
    // Earthy brown, apart from the hero it is shaped like.
    t->m_defaultColor = Color(0.6f, 0.45f, 0.25f, 1.f);
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

std::vector<u8> staticTemplateBytes() {
    Bor_AIGrumbelStaticBehavior_Template* stand = Bor_AIGrumbelStaticBehavior_Template::CreateNewObjectStatic();
    stand->setName(StringID(StaticBehaviorName));
    stand->m_idle = pause(GuardAnim, 0.5f);
    stand->m_aggro = pause(GuardAnim, 0.5f);
    // A slow turn: a hero walking on past it is out of reach by its end.
    stand->m_uturn = pause(GuardAnim, 1.f);
    Bor_AIPerformHitPolylinePunchAction_Template* jab =
        Bor_AIPerformHitPolylinePunchAction_Template::CreateNewObjectStatic();
    jab->m_animName = StringID(StrikeAnim);
    jab->m_loop = 0;
    jab->m_dirAngle = Angle(-MTH_PI * 0.5f);
    stand->m_attack = jab;
    stand->m_aggroRange = 4.f;
    stand->m_aggroDelay = 0.5f;
    // Ahead of it (mirrored when it faces left), from its feet to above
    // its head.
    stand->m_attackRange = AABB(Vec2d(0.f, -1.f), Vec2d(1.3f, 1.5f));
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_behavior = stand;
    return demorecords::templateBytes({legs(0.4f), staticLook(), body(0.45f), mind});
}

// The hat: it roams, and floats in water (a drowning with nothing to play:
// it stays in the water as it is).
std::vector<u8> hatTemplateBytes() {
    Bor_AIGrumbelDrowningBehavior_Template* floating = Bor_AIGrumbelDrowningBehavior_Template::CreateNewObjectStatic();
    floating->setName(StringID(HatFloatBehaviorName));
    Bor_GrumbelHatAIComponent_Template* mind = Bor_GrumbelHatAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_roamBehavior = roam(HatRoamBehaviorName, 1.f, 100.f);
    mind->m_swimBehavior = floating;
    return demorecords::templateBytes({legs(0.3f), walkerLook(Color(0.8f, 0.2f, 0.2f, 1.f)), body(0.3f), mind});
}

// The scene's settings at their defaults: enemies crushable, so the Grumbel
// hears a landing hero; players not crushable.
std::vector<u8> settingsTemplateBytes() {
    Bor_SceneSettingsComponent_Template* settings = Bor_SceneSettingsComponent_Template::CreateNewObjectStatic();
    return demorecords::templateBytes({settings});
}

std::vector<File> sectionFiles() {
    std::vector<File> out;
    out.push_back({RoamerTemplatePath, roamerTemplateBytes()});
    out.push_back({StaticTemplatePath, staticTemplateBytes()});
    out.push_back({HatTemplatePath, hatTemplateBytes()});
    out.push_back({SettingsTemplatePath, settingsTemplateBytes()});
    return out;
}

std::vector<const char*> sectionDependencies() {
    return {RoamerTemplatePath, StaticTemplatePath, HatTemplatePath, SettingsTemplatePath,
            demo::HealthRewardTemplatePath};
}

using demoplace::frieze;

void place(Scene& level, f32 x) {
    // The ledge in straight pieces joined end to end: its top, the basin's
    // near side, floor and far side, the rest of its top.
    const f32 top = LedgeY;
    const f32 floor = top - PoolDepth;
    const std::pair<const char*, std::pair<Vec2d, Vec2d>> pieces[] = {
        {"bestiary_grumbel_ledge", {Vec2d(x + LedgeFromX, top), Vec2d(x + PoolFromX, top)}},
        {"bestiary_grumbel_pool_near", {Vec2d(x + PoolFromX, top), Vec2d(x + PoolFromX, floor)}},
        {"bestiary_grumbel_pool_floor", {Vec2d(x + PoolFromX, floor), Vec2d(x + PoolToX, floor)}},
        {"bestiary_grumbel_pool_far", {Vec2d(x + PoolToX, floor), Vec2d(x + PoolToX, top)}},
        {"bestiary_grumbel_ledge_far", {Vec2d(x + PoolToX, top), Vec2d(x + LedgeToX, top)}}};
    for (const auto& [name, ends] : pieces)
        frieze(level, name, demo::GroundFriezeConfigPath, {ends.first, ends.second}, 0.001f);
    // The pool: a closed outline of the swim region type filling the
    // basin, and its water's look along the basin's middle (see
    // DemoWaterRoad.cpp for the depths), in front of the ledge and behind the
    // hat that floats in it.
    Frise* pool = frieze(
        level, "bestiary_grumbel_pool", demowater::PoolFriezeConfigPath,
        {Vec2d(x + PoolFromX, floor), Vec2d(x + PoolToX, floor), Vec2d(x + PoolToX, top), Vec2d(x + PoolFromX, top)},
        -0.01f);
    pool->getPointsList().setLoop(1);
    pool->getPointsList().checkLoop();
    frieze(level, "bestiary_grumbel_pool_water", demowater::PoolWaterFriezeConfigPath,
           {Vec2d(x + PoolFromX, top - PoolDepth * 0.5f), Vec2d(x + PoolToX, top - PoolDepth * 0.5f)}, 0.005f);
    demoplace::actor(level, "bestiary_grumbel_settings", SettingsTemplatePath, Vec2d(x, GroundY + 2.f));
    // A health reward on his way in: the Grumbels' counter-punch and strike
    // each cost him a hit point.
    placeHealthReward(level, "grumbel_health", x + 0.3f);
    // At the left end of its walk, facing right: back and forth on its
    // stretch it meets the hero's jump at the far end.
    demoplace::actor(level, RoamerName, RoamerTemplatePath, Vec2d(x + RoamerX - RoamerStretch, GroundY + 0.5f),
                     {AnimLightComponent::CreateNewObjectStatic()});
    demoplace::actor(level, StaticName, StaticTemplatePath, Vec2d(x + StaticX, GroundY + 0.5f),
                     {AnimLightComponent::CreateNewObjectStatic()})
        ->setStartFlipped(1);
    // Facing right, toward its pool.
    demoplace::actor(level, HatName, HatTemplatePath, Vec2d(x + HatX, top + 0.4f),
                     {AnimLightComponent::CreateNewObjectStatic()});
}

// The hero walks toward grumbel_01 and jumps onto it (thrown up by its
// counter-punch), lands beside it, turns to it, charges a punch (B held)
// and lets it go: it dies. He walks on into grumbel_static_01's reach,
// takes its strike, and walks on past it.
const char Script[] = "0 0 stick 1 0\n"
                      "100 0 buttons 0x0800\n"
                      "250 0 stick 0 0\n"
                      "900 0 buttons 0\n"
                      "1920 0 buttons 0x0400\n"
                      "3220 0 buttons 0\n"
                      "4500 0 stick 1 0\n";

} // namespace

Section section() { return {"grumbels", Width, &place, &sectionFiles, &sectionDependencies, Script, 7800, false}; }

} // namespace grumbels
} // namespace demobestiary
} // namespace ZOK
