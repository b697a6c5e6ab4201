#include "tools/demo_data/sections/bestiary/DemoBestiaryWater.h"

#include <string>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AICornFloatAction.h"
#include "game/ai/Bor_AIWaterFloatAction.h"
#include "game/ai/Bor_AIWaterFloatingBehavior.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/demo/DemoBubbles.h"
#include "game/demo/DemoGlets.h"
#include "game/demo/DemoLevel.h"
#include "game/doors/Bor_ChildLaunchComponent.h"
#include "game/enemies/Bor_AIBlowFishBehavior.h"
#include "game/enemies/Bor_AIBlowingBirdLookatBehavior.h"
#include "game/enemies/Bor_AICornBehavior.h"
#include "game/enemies/Bor_AIFishBehavior.h"
#include "game/enemies/Bor_AIOceanSpiderBehavior.h"
#include "game/enemies/Bor_AISwordFishBehavior.h"
#include "game/enemies/Bor_AnglerFishAIComponent.h"
#include "game/enemies/Bor_OceanSpiderAIComponent.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/hazards/Bor_SpawnerComponent.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "gameplay/ai/AIActionKinds.h"
#include "gameplay/ai/AIBallisticsFixedGravityAction.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoHeroAnimation.h"
#include "tools/demo_data/DemoHeroPunches.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/water/DemoWaterRoad.h"

namespace ZOK {
namespace demobestiary {
namespace water {

namespace {

// An action that plays the walker's walk for that long (the creatures'
// states end by their own clocks, not by these).
AIIdleAction_Template* pause(f32 seconds) {
    AIIdleAction_Template* t = AIIdleAction_Template::CreateNewObjectStatic();
    t->m_animName = StringID(demowalker::WalkName);
    t->m_minDuration = seconds;
    t->m_maxDuration = seconds;
    return t;
}

AnimLightComponent_Template* look(const Color& color) {
    AnimLightComponent_Template* t = demowalker::animTemplate();
    t->m_defaultColor = color;
    return t;
}

PhantomComponent_Template* body(f32 radius) {
    PhantomComponent_Template* t = PhantomComponent_Template::CreateNewObjectStatic();
    t->setShape(new PhysShapeCircle(radius));
    t->m_collisionFilter = 4;
    return t;
}

constexpr f32 Forever = 1000.f;
constexpr int WeedCount = 6;

// blowfish_01: it notices the hero within 5, inflates within 2.5 (in 0.6 s,
// to 2.5 times its size), stays inflated a second after he is out of its
// notice and deflates in a second; a touch hurts at most every 4 s, so that
// the hero swimming past is hurt once.
std::vector<u8> blowFishTemplateBytes() {
    Bor_AIBlowFishBehavior_Template* fish = Bor_AIBlowFishBehavior_Template::CreateNewObjectStatic();
    fish->setName(StringID(BlowFishBehaviorName));
    fish->m_idleAction = pause(Forever);
    fish->m_detectAction = pause(Forever);
    fish->m_inflatedIdleAction = pause(Forever);
    fish->m_inflateAction = pause(Forever);
    fish->m_deflateAction = pause(Forever);
    fish->m_detectRange = 5.f;
    fish->m_inflateRange = 2.5f;
    fish->m_inflateDuration = 0.6f;
    fish->m_inflatedScale = BlowFishInflatedScale;
    fish->m_deflateDuration = 1.f;
    fish->m_inflatedStayDuration = 1.f;
    fish->m_rehitDelay = 4.f;
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_behavior = fish;
    return demorecords::templateBytes({look(Color(0.95f, 0.75f, 0.2f, 1.f)), body(BlowFishRadius), mind});
}

// swordfish_01: its detection box reaches down and right into the pool;
// a 0.5 s wind-up, then a dash at 9 units a second.
std::vector<u8> swordFishTemplateBytes() {
    Bor_SubAnchorComponent_Template* anchors = Bor_SubAnchorComponent_Template::CreateNewObjectStatic();
    Bor_SubAnchor_Template target;
    target.m_name = StringID(Bor_AISwordFishBehavior::TargetAnchor);
    target.m_offset = Vec3d(SwordTargetOffsetX, 0.f, 0.f);
    anchors->getAnchors().push_back(target);
    Bor_AISwordFishBehavior_Template* fish = Bor_AISwordFishBehavior_Template::CreateNewObjectStatic();
    fish->setName(StringID(SwordFishBehaviorName));
    fish->m_idleAction = pause(Forever);
    fish->m_anticipationAction = pause(Forever);
    fish->m_attackAction = pause(Forever);
    fish->m_arrivalAction = pause(Forever);
    // Around it: the hero comes into it as he swims into the pool.
    PhysShapeBox* box = new PhysShapeBox(Vec2d(4.f, 3.f));
    fish->m_detectionShape = box;
    fish->m_anticipationDuration = 0.5f;
    fish->m_attackSpeed = 9.f;
    fish->m_stopDistance = SwordStopDistance;
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_behavior = fish;
    return demorecords::templateBytes({anchors, look(Color(0.3f, 0.45f, 0.9f, 1.f)), body(0.4f), mind});
}

// The released fish: held (no action) until the box's EventTrigger; then
// it flies to its anchor, reaching 1.5 units a second in half a second,
// spinning half a turn a second. No struggle action: nothing else releases
// it.
std::vector<u8> fishTemplateBytes() {
    Bor_SubAnchorComponent_Template* anchors = Bor_SubAnchorComponent_Template::CreateNewObjectStatic();
    Bor_SubAnchor_Template release;
    release.m_name = StringID("release");
    release.m_offset = Vec3d(0.f, FishAnchorOffsetY, 0.f);
    anchors->getAnchors().push_back(release);
    Bor_AIFishBehavior_Template* fish = Bor_AIFishBehavior_Template::CreateNewObjectStatic();
    fish->setName(StringID(FishBehaviorName));
    fish->m_releaseAction = pause(Forever);
    fish->m_releaseMaxSpeed = 1.5f;
    fish->m_releaseAcceleration = 3.f;
    fish->m_rotateWhileFlying = 1;
    fish->m_rotationSpeed = Angle(MTH_PI);
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_behavior = fish;
    return demorecords::templateBytes({anchors, look(Color(0.95f, 0.45f, 0.35f, 1.f)), body(FishRadius), mind});
}

// The floater: its mover's own gravity off (the water holds it), a
// floating object whose float action springs it to the surface point above
// it and turns it to the surface's slope.
std::vector<u8> floaterTemplateBytes() {
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = FloaterRadius;
    legs->m_gravityMultiplier = 0.f;
    Bor_AIWaterFloatAction_Template* floating = Bor_AIWaterFloatAction_Template::CreateNewObjectStatic();
    floating->m_animName = StringID(demowalker::WalkName);
    Bor_AIWaterFloatingBehavior_Template* floater = Bor_AIWaterFloatingBehavior_Template::CreateNewObjectStatic();
    floater->setName(StringID(FloaterBehaviorName));
    floater->m_floatAction = floating;
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_behavior = floater;
    return demorecords::templateBytes({legs, look(Color(0.95f, 0.85f, 0.3f, 1.f)), mind});
}

// The box that releases the fish, tall enough that the hero comes into it
// at the surface.
std::vector<u8> fishBoxTemplateBytes() {
    return demorecords::templateBytes({demoPlayerBox(Vec2d(0.3f, FishBoxHalfHeight)), demoChildTrigger(),
                                       LinkComponent_Template::CreateNewObjectStatic()});
}

// The ocean spider's loop: up three times, a rest, down once.
std::vector<u8> spiderTemplateBytes() {
    Bor_AIOceanSpiderBehavior_Template* loop = Bor_AIOceanSpiderBehavior_Template::CreateNewObjectStatic();
    loop->setName(StringID(SpiderBehaviorName));
    const struct {
        const char* name;
        f32 seconds;
    } actions[] = {{"crawl_up", 0.4f}, {"rest", 0.6f}, {"crawl_down", 0.5f}};
    for (const auto& a : actions) {
        Bor_AIOceanSpiderBehavior_Template::ActionTemplate entry;
        entry.m_name = StringID(a.name);
        entry.m_action = pause(a.seconds);
        loop->m_actions.push_back(std::move(entry));
    }
    const struct {
        const char* name;
        u32 repeat;
    } script[] = {{"crawl_up", 3}, {"rest", 1}, {"crawl_down", 1}};
    for (const auto& s : script) {
        Bor_AIOceanSpiderBehavior_Template::InstructionTemplate step;
        step.m_actionName = StringID(s.name);
        step.m_repeatCount = s.repeat;
        loop->m_activeInstructions.push_back(step);
    }
    Bor_OceanSpiderAIComponent_Template* mind = Bor_OceanSpiderAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_defaultBehavior = loop;
    return demorecords::templateBytes({look(Color(0.5f, 0.2f, 0.55f, 1.f)), body(0.4f), mind});
}

// The angler fish wears the hero's skeleton, as the static Grumbel does,
// its jab looping: the lure at the start of its arm swings with it.
constexpr const char* AnglerSwimAnim = "angler_swim";

AnimLightComponent_Template* anglerLook() {
    AnimLightComponent_Template* t = AnimLightComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demohero::AnimFolder);
    SubAnim_Template sub;
    sub.m_name = StringID(AnglerSwimAnim);
    sub.m_trackPath = Path(demohero::BoxerTrackFile);
    sub.m_loop = 1;
    t->m_subAnimSet.m_subAnims.push_back(sub);
    t->m_defaultAnim = StringID(AnglerSwimAnim);
    // Dark, as the deep water it lives in.
    t->m_defaultColor = Color(0.25f, 0.3f, 0.4f, 1.f);
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    return t;
}

// The angler fish: a simple AI whose loop holds the jab, its light spawned
// on the lure.
std::vector<u8> anglerTemplateBytes() {
    Bor_AIOceanSpiderBehavior_Template* loop = Bor_AIOceanSpiderBehavior_Template::CreateNewObjectStatic();
    loop->setName(StringID("angler_swim"));
    Bor_AIOceanSpiderBehavior_Template::ActionTemplate swim;
    swim.m_name = StringID("swim");
    AIIdleAction_Template* jab = AIIdleAction_Template::CreateNewObjectStatic();
    jab->m_animName = StringID(AnglerSwimAnim);
    jab->m_minDuration = Forever;
    jab->m_maxDuration = Forever;
    swim.m_action = jab;
    loop->m_actions.push_back(std::move(swim));
    Bor_AIOceanSpiderBehavior_Template::InstructionTemplate step;
    step.m_actionName = StringID("swim");
    loop->m_activeInstructions.push_back(step);
    Bor_AnglerFishAIComponent_Template* mind = Bor_AnglerFishAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_defaultBehavior = loop;
    mind->m_lightBone = StringID(AnglerLureBone);
    mind->m_lightPath = Path(AnglerLightTemplatePath);
    return demorecords::templateBytes({anglerLook(), body(0.4f), mind});
}

// The angler's light: a circle of the abyss's light, and a small lamp
// patch so that it shows on the frames.
std::vector<u8> anglerLightTemplateBytes() {
    TextureGraphicComponent_Template* patch = TextureGraphicComponent_Template::CreateNewObjectStatic();
    patch->m_texture = Path(demo::LampTexturePath);
    Bor_AbyssLightComponent_Template* light = Bor_AbyssLightComponent_Template::CreateNewObjectStatic();
    light->m_shape = String8("circle");
    light->m_baseRadius = 1.5f;
    light->m_farRadius = 1.5f;
    light->m_useGlow = 0;
    return demorecords::templateBytes({patch, light});
}

// The blowing bird sweeps from 20 to 160 degrees and back, a quarter turn a
// second, with a 0.3 s rest at each end; no u-turn action: it turns at once.
std::vector<u8> birdTemplateBytes() {
    Bor_AIBlowingBirdLookatBehavior_Template* sweep = Bor_AIBlowingBirdLookatBehavior_Template::CreateNewObjectStatic();
    sweep->setName(StringID(BirdBehaviorName));
    sweep->m_attackAction = pause(Forever);
    sweep->m_sweepPause = 0.3f;
    sweep->m_sweepSpeed = Angle(MTH_PI * 0.5f);
    sweep->m_sweepStartAngle = Angle(MTH_PI * 20.f / 180.f);
    sweep->m_sweepEndAngle = Angle(MTH_PI * 160.f / 180.f);
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_behavior = sweep;
    return demorecords::templateBytes({look(Color(0.9f, 0.9f, 0.95f, 1.f)), mind});
}

// The corn: thrown to its anchor above its place in 0.7 s, a 0.4 s stop
// there, back in 0.7 s, then it floats (bobbing over its place).
std::vector<u8> cornTemplateBytes() {
    Bor_SubAnchorComponent_Template* anchors = Bor_SubAnchorComponent_Template::CreateNewObjectStatic();
    Bor_SubAnchor_Template target;
    target.m_name = StringID(Bor_AICornBehavior::TargetAnchor);
    target.m_offset = Vec3d(0.f, CornTargetOffsetY, 0.f);
    anchors->getAnchors().push_back(target);
    Bor_AICornBehavior_Template* corn = Bor_AICornBehavior_Template::CreateNewObjectStatic();
    corn->setName(StringID(CornBehaviorName));
    AIBallisticsFixedGravityAction_Template* out = AIBallisticsFixedGravityAction_Template::CreateNewObjectStatic();
    out->m_gravity = -10.f;
    out->m_animName = StringID(demowalker::WalkName);
    out->m_duration = 0.7f;
    corn->m_launchAction = out;
    corn->m_targetAction = pause(0.4f);
    AIBallisticsFixedGravityAction_Template* back = AIBallisticsFixedGravityAction_Template::CreateNewObjectStatic();
    back->m_gravity = -10.f;
    back->m_animName = StringID(demowalker::WalkName);
    back->m_duration = 0.7f;
    corn->m_returnAction = back;
    Bor_AICornFloatAction_Template* floating = Bor_AICornFloatAction_Template::CreateNewObjectStatic();
    floating->m_animName = StringID(demowalker::WalkName);
    corn->m_floatAction = floating;
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = 0.3f;
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_behavior = corn;
    return demorecords::templateBytes({anchors, legs, look(Color(1.f, 0.9f, 0.3f, 1.f)), body(0.3f), mind});
}

// The launcher: a patch on the bank that throws its linked child from
// where it stands.
std::vector<u8> launcherTemplateBytes() {
    TextureGraphicComponent_Template* patch = TextureGraphicComponent_Template::CreateNewObjectStatic();
    patch->m_texture = Path(demo::LampTexturePath);
    return demorecords::templateBytes({patch, LinkComponent_Template::CreateNewObjectStatic(),
                                       Bor_ChildLaunchComponent_Template::CreateNewObjectStatic()});
}

// The box that has its linked launcher throw what it holds.
std::vector<u8> boxTemplateBytes() {
    TriggerComponent_Template* trigger = TriggerComponent_Template::CreateNewObjectStatic();
    trigger->m_sendToSelf = 0;
    trigger->m_sendToChildren = 1;
    trigger->setOnEnterEvent(Bor_EventChildLaunchAll::CreateNewObjectStatic());
    return demorecords::templateBytes(
        {demoPlayerBox(Vec2d(0.3f, CornBoxHalfHeight)), trigger, LinkComponent_Template::CreateNewObjectStatic()});
}

// A spawner of one creature at its own place, as soon as it is triggered.
// The creatures are made when the hero comes, not with the level: what they
// do from then on starts from his approach, and the level's load draws no
// random number for them that the sections before would miss.
struct Spawnee {
    const char* name;
    const char* path;
};
const Spawnee Spawnees[] = {{"blowfish", BlowFishTemplatePath},
                            {"swordfish", SwordFishTemplatePath},
                            {"spider", SpiderTemplatePath},
                            {"bird", BirdTemplatePath},
                            {"angler", AnglerTemplatePath}};

std::string spawnerPath(const char* name) {
    return std::string("world/demo/actors/bestiary_water_spawn_") + name + ".act";
}

std::vector<u8> spawnerTemplateBytes(const char* spawnee) {
    Bor_SpawnerComponent_Template* t = Bor_SpawnerComponent_Template::CreateNewObjectStatic();
    t->m_spawneePath = Path(spawnee);
    t->m_spawnCount = 1;
    t->m_spawnRate = 100.f;
    t->m_launchForce = 0.f;
    t->m_launchForceVariation = 0.f;
    t->m_launchAngle = Angle(0.f);
    t->m_launchAngleVariation = Angle(0.f);
    return demorecords::templateBytes({t, LinkComponent_Template::CreateNewObjectStatic()});
}

// The spawners' template paths, kept for the dependency list's pointers.
const std::vector<std::string>& spawnerPaths() {
    static const std::vector<std::string> paths = [] {
        std::vector<std::string> out;
        for (const Spawnee& s : Spawnees)
            out.push_back(spawnerPath(s.name));
        return out;
    }();
    return paths;
}

std::vector<u8> gateTemplateBytes() {
    return demorecords::templateBytes(
        {demoPlayerBox(Vec2d(0.3f, 1.f)), demoChildTrigger(), LinkComponent_Template::CreateNewObjectStatic()});
}

std::vector<File> sectionFiles() {
    std::vector<File> out;
    out.push_back({BlowFishTemplatePath, blowFishTemplateBytes()});
    out.push_back({SwordFishTemplatePath, swordFishTemplateBytes()});
    out.push_back({SpiderTemplatePath, spiderTemplateBytes()});
    out.push_back({BirdTemplatePath, birdTemplateBytes()});
    out.push_back({CornTemplatePath, cornTemplateBytes()});
    out.push_back({CornLauncherTemplatePath, launcherTemplateBytes()});
    out.push_back({CornBoxTemplatePath, boxTemplateBytes()});
    out.push_back({GateTemplatePath, gateTemplateBytes()});
    out.push_back({AnglerTemplatePath, anglerTemplateBytes()});
    out.push_back({AnglerLightTemplatePath, anglerLightTemplateBytes()});
    out.push_back({FishTemplatePath, fishTemplateBytes()});
    out.push_back({FishBoxTemplatePath, fishBoxTemplateBytes()});
    out.push_back({FloaterTemplatePath, floaterTemplateBytes()});
    for (const Spawnee& s : Spawnees)
        out.push_back({spawnerPaths()[size_t(&s - Spawnees)].c_str(), spawnerTemplateBytes(s.path)});
    return out;
}

std::vector<const char*> sectionDependencies() {
    std::vector<const char*> out = {BlowFishTemplatePath, SwordFishTemplatePath, SpiderTemplatePath,
                                    BirdTemplatePath,     CornTemplatePath,      CornLauncherTemplatePath,
                                    CornBoxTemplatePath,  GateTemplatePath,      demo::HealthRewardTemplatePath,
                                    FishTemplatePath,     FishBoxTemplatePath,   FloaterTemplatePath};
    for (const std::string& p : spawnerPaths())
        out.push_back(p.c_str());
    return out;
}

using demoplace::frieze;

void place(Scene& level, f32 x) {
    // The pool: a closed outline of the swim region type standing on the
    // ground, behind the creatures in it.
    const f32 floor = GroundY;
    Frise* pool = frieze(level, "bestiary_water_pool", demowater::PoolFriezeConfigPath,
                         {Vec2d(x + PoolFromX, floor), Vec2d(x + PoolToX, floor), Vec2d(x + PoolToX, SurfaceY),
                          Vec2d(x + PoolFromX, SurfaceY)},
                         -0.01f);
    pool->getPointsList().setLoop(1);
    pool->getPointsList().checkLoop();
    // Weeds on the pool's floor, in strips of the water's look. Every frieze
    // draws its animation phase from the shared seeder as the level loads,
    // and what the sections before this one do depends on the numbers they
    // draw after it: their road checks were written against this count of
    // friezes here (the pool and its weeds).
    for (int k = 0; k < WeedCount; ++k)
        frieze(level, "bestiary_water_weed", demowater::PoolWaterFriezeConfigPath,
               {Vec2d(x + PoolFromX + 1.f + 2.f * f32(k), GroundY),
                Vec2d(x + PoolFromX + 1.f + 2.f * f32(k), GroundY + 0.6f)},
               0.005f);
    // Health rewards on his way in: the blow fish costs him a hit point.
    for (int i = 0; i < 2; ++i) {
        placeHealthReward(level, i ? "water_health_2" : "water_health_1", x + 0.3f + 0.7f * f32(i));
    }
    // The creatures' spawners at their places, and the gate that has them
    // spawn at the section's start.
    const Vec2d places[] = {Vec2d(x + BlowFishX, BlowFishY), Vec2d(x + SwordFishX, SwordFishY),
                            Vec2d(x + SpiderX, SpiderY), Vec2d(x + BirdX, BirdY), Vec2d(x + AnglerX, AnglerY)};
    const char* names[] = {"water_spawn_blowfish", "water_spawn_swordfish", "water_spawn_spider", "water_spawn_bird",
                           "water_spawn_angler"};
    LinkComponent* toSpawners = LinkComponent::CreateNewObjectStatic();
    for (size_t i = 0; i < spawnerPaths().size(); ++i) {
        demoplace::actor(level, names[i], spawnerPaths()[i].c_str(), places[i]);
        toSpawners->getChildren().push_back(ChildEntry(ObjectPath(names[i])));
    }
    demoplace::actor(level, GateName, GateTemplatePath, Vec2d(x + 0.2f, GroundY + 1.f), {toSpawners});
    // The corn on the bank (kept by its launcher until thrown), the
    // launcher before it, the box before them.
    demoplace::actor(level, CornName, CornTemplatePath, Vec2d(x + CornX, GroundY + 0.3f),
                     {AnimLightComponent::CreateNewObjectStatic()});
    LinkComponent* toCorn = LinkComponent::CreateNewObjectStatic();
    toCorn->getChildren().push_back(ChildEntry(ObjectPath(CornName)));
    demoplace::actor(level, CornLauncherName, CornLauncherTemplatePath, Vec2d(x + CornLauncherX, GroundY + 0.3f),
                     {toCorn});
    LinkComponent* toLauncher = LinkComponent::CreateNewObjectStatic();
    toLauncher->getChildren().push_back(ChildEntry(ObjectPath(CornLauncherName)));
    demoplace::actor(level, CornBoxName, CornBoxTemplatePath, Vec2d(x + CornBoxX, GroundY + CornBoxHalfHeight),
                     {toLauncher});
    // The released fish, held in the pool, and the box that releases it.
    demoplace::actor(level, FishName, FishTemplatePath, Vec2d(x + FishX, FishY));
    LinkComponent* toFish = LinkComponent::CreateNewObjectStatic();
    toFish->getChildren().push_back(ChildEntry(ObjectPath(FishName)));
    demoplace::actor(level, FishBoxName, FishBoxTemplatePath, Vec2d(x + FishBoxX, GroundY + FishBoxHalfHeight),
                     {toFish});
    // The floater under the surface; it finds the pool by its region.
    demoplace::actor(level, FloaterName, FloaterTemplatePath, Vec2d(x + FloaterX, FloaterY));
}

// The hero walks into the pool and swims right through it at its surface,
// past the blow fish and the sword fish's dash, leaps out of the water (A,
// twice in case the first comes before his second in it) over the pool's
// far edge onto the ground past it, and walks on past the bird and the
// corn.
const char Script[] = "0 0 stick 1 0\n"
                      "4300 0 buttons 0x0800\n"
                      "4700 0 buttons 0\n"
                      "5300 0 buttons 0x0800\n"
                      "5700 0 buttons 0\n";

} // namespace

Section section() { return {"water", Width, &place, &sectionFiles, &sectionDependencies, Script, 8380, false}; }

} // namespace water
} // namespace demobestiary
} // namespace ZOK
