#include "tools/demo_data/sections/abyss/DemoAbyssPiranhas.h"

#include "core/math/Color.h"
#include "core/math/MathConstants.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimationDependenciesMap.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysShapes.h"
#include "engine/scene/Scene.h"
#include "game/ai/Bor_AIOrangeFloatingBehavior.h"
#include "game/ai/Bor_AIWaterFloatAction.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/demo/DemoLevel.h"
#include "game/demo/DemoPlank.h"
#include "game/friends/Bor_BabyPiranhaComponent.h"
#include "game/friends/Bor_WaterHandsAIComponent.h"
#include "game/swarms/Bor_BabyPiranhaAIComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/sequence/PatchCurveComponent.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoStillProp.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/demo_data/sections/water/DemoWaterRoad.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demoabyss {
namespace piranhas {

namespace {

// A generator of fish driven by hand: one phase that keeps its size.
void fishLook(ZOK_ParticleGenerator_Template& g, f32 size) {
    ParticleGeneratorParameters& p = g.m_params;
    p.m_maxParticles = FishCount;
    p.setNumberPhase(1);
    p.m_phases[0].m_phaseTime = 1.f;
    p.m_phases[0].m_sizeMin = Vec2d(size, size);
    p.m_phases[0].m_sizeMax = Vec2d(size, size);
    p.m_phases[0].m_blendToNext = 0;
    // The school's range around its head: 3 each way.
    p.m_spawnBox = AABB(Vec2d(-3.f, -0.5f), Vec2d(3.f, 0.5f));
}

std::vector<u8> schoolBytes() {
    Bor_BabyPiranhaComponent_Template* school = Bor_BabyPiranhaComponent_Template::CreateNewObjectStatic();
    school->m_texturePath = Path(demo::LampTexturePath);
    fishLook(school->m_standParticles, 0.25f);
    fishLook(school->m_attackParticles, 0.35f);
    school->m_bobAmplitudeMin = 0.1f;
    school->m_bobAmplitudeMax = 0.3f;
    school->m_speedMin = 1.f;
    school->m_speedMax = 2.f;
    // Short, low leaps: out of the water and back within a second or so.
    school->m_upAttackHeightMin = 1.f;
    school->m_upAttackHeightMax = 1.5f;
    school->m_downAttackHeightMin = -0.5f;
    school->m_downAttackHeightMax = -1.f;
    school->m_attackDurationMin = 0.8f;
    school->m_attackDurationMax = 1.2f;
    school->m_fishRadius = 0.3f;
    school->m_fishYOffset = -0.2f;
    Bor_BabyPiranhaAIComponent_Template* brain = Bor_BabyPiranhaAIComponent_Template::CreateNewObjectStatic();
    brain->m_faction = 0; // the hero's foes
    // A little slower than the hero swims: once he has passed over it the
    // school stays within reach behind him while it cools down (12 s, longer
    // than the rest of his crossing, the floating things he pushes on
    // included), so it bites once.
    brain->m_followSpeed = 2.2f;
    brain->m_detectRange = 6.f;
    brain->m_attackRange = 2.5f;
    // Shorter than the fight manager's spacing of grants: one grant an attack.
    brain->m_attackStateDuration = 0.4f;
    brain->m_cooldownDuration = 12.f;
    brain->m_upAttackRatio = 0.5f;
    brain->m_downAttackRatio = 0.5f;
    return demorecords::templateBytes({school, brain});
}

// A floating thing: its mover held by the water (no gravity of its own),
// a box of the demo's planks the hero lands on and bumps into, a float
// action that springs it to the surface; the behaviour given.
std::vector<u8> floaterBytes(Bor_AIWaterFloatingBehavior_Template* behavior, f32 half, const Color& color) {
    StickToPolylinePhysComponent_Template* legs = StickToPolylinePhysComponent_Template::CreateNewObjectStatic();
    legs->m_radius = half;
    legs->m_gravityMultiplier = 0.f;
    TextureGraphicComponent_Template* look = TextureGraphicComponent_Template::CreateNewObjectStatic();
    look->m_texture = Path(demo::LampTexturePath);
    look->m_color = color;
    DemoPlankComponent_Template* box = DemoPlankComponent_Template::CreateNewObjectStatic();
    box->m_halfWidth = half;
    box->m_halfHeight = half;
    box->m_box = 1;
    behavior->setName(StringID("float"));
    behavior->m_floatAction = Bor_AIWaterFloatAction_Template::CreateNewObjectStatic();
    Bor_FixedAIComponent_Template* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0;
    mind->m_behavior = behavior;
    return demorecords::templateBytes({legs, look, box, mind});
}

// An orange that drifts slowly and brakes over its last two units: home
// without swinging past it.
Bor_AIOrangeFloatingBehavior_Template* orange() {
    Bor_AIOrangeFloatingBehavior_Template* t = Bor_AIOrangeFloatingBehavior_Template::CreateNewObjectStatic();
    t->m_slowSpeed = 1.5f;
    t->m_fastSpeed = 3.f;
    t->m_fastPushThreshold = 3.f;
    t->m_arrivalDistance = 2.f;
    return t;
}

// --- the water hands -----------------------------------------------------------

// The hand: the walker's bones (its bank draws them: a palm standing up,
// two fingers) and the snap bone at its root, which the creature knows by
// key alone; drawn blue-grey.
constexpr u32 HandBones = 5;
const Vec2d HandBoxMin(-0.5f, -0.3f);
const Vec2d HandBoxMax(0.5f, 0.6f);
const Color HandTint(0.45f, 0.55f, 0.7f, 1.f);

std::vector<u8> handSkeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 palm = b.bone("body", root);
    const i32 left = b.bone("leg_l", root);
    const i32 right = b.bone("leg_r", root);
    b.bone(StringID(Bor_WaterHandsAIComponent::SnapBoneId), root);
    b.rest(root).m_length = 0.001f;
    b.rest(palm).m_angleLocal = MTH_PIBY2;
    b.rest(palm).m_length = 0.5f;
    b.rest(left).m_angleLocal = MTH_PIBY2 + 0.4f;
    b.rest(left).m_length = 0.3f;
    b.rest(right).m_angleLocal = MTH_PIBY2 - 0.4f;
    b.rest(right).m_length = 0.3f;
    return b.write();
}

// The strike: the still pose, its "MRK_Catch" 8 frames in (as the strike's
// 9 frames end), played once.
std::vector<u8> handCatchTrackBytes() {
    AnimTrackBonePAS still;
    still.m_scaleX = 16384;
    still.m_scaleY = 16384;
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    for (u32 i = 0; i < HandBones; ++i)
        b.bone({still});
    b.skeleton(HandSkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    AnimGameplayEvent* marker = new AnimGameplayEvent();
    marker->m_name = StringID("MRK_Catch");
    b.event(8.f, marker);
    b.track().m_lastFrame = 20.f;
    b.track().m_flags = 2;
    b.track().m_boxMin = HandBoxMin;
    b.track().m_boxMax = HandBoxMax;
    return b.write();
}

// The hand's looks: standing and winding up on the still track, the strike
// on its own.
AnimLightComponent_Template* handLook() {
    AnimLightComponent_Template* t = demostillprop::look(HandStandTrackFile, HandTint);
    t->m_subAnimSet.m_subAnims.clear();
    const std::pair<const char*, const char*> anims[] = {
        {"Stand01", HandStandTrackFile}, {"Anticip01", HandStandTrackFile}, {"Catch01", HandCatchTrackFile}};
    for (const auto& [name, file] : anims) {
        SubAnim_Template sub;
        sub.m_name = StringID(name);
        sub.m_trackPath = Path(file);
        sub.m_loop = std::string(name) == "Catch01" ? 0 : 1;
        t->m_subAnimSet.m_subAnims.push_back(sub);
    }
    t->m_defaultAnim = StringID("Stand01");
    return t;
}

// The creature: its root wears the still pose too (the Hit and the Death
// it plays are not in its set), its body a circle the hero's punch
// reaches, its arms lamp-textured strips; one hand at a time, spawned on
// demand, quick to follow (8 a second) and to wind up.
std::vector<u8> handsBytes() {
    PhantomComponent_Template* body = PhantomComponent_Template::CreateNewObjectStatic();
    body->setShape(new PhysShapeCircle(HandsRadius));
    body->m_collisionFilter = 4;
    PatchCurveComponent_Template* arms = PatchCurveComponent_Template::CreateNewObjectStatic();
    arms->m_texture = Path(demo::LampTexturePath);
    arms->m_width = 0.25f;
    Bor_WaterHandsAIComponent_Template* mind = Bor_WaterHandsAIComponent_Template::CreateNewObjectStatic();
    mind->m_faction = 0; // the hero's foes
    mind->m_health = 1;
    mind->m_handPath = Path(WaterHandTemplatePath);
    mind->m_trackSpeed = 8.f;
    mind->m_moveSpeed = 4.f;
    mind->m_anticipTime = 0.4f;
    mind->m_holdTime = 0.3f;
    mind->m_waitTime = 1.f;
    mind->m_useAnimVariants = 0;
    return demorecords::templateBytes(
        {demostillprop::look(HandStandTrackFile, Color(0.3f, 0.35f, 0.5f, 1.f)), body, arms, mind});
}

std::vector<File> rowFiles() {
    return {{SchoolTemplatePath, schoolBytes()},
            {CrateTemplatePath, floaterBytes(Bor_AIWaterFloatingBehavior_Template::CreateNewObjectStatic(),
                                             CrateHalfSize, Color(0.6f, 0.4f, 0.2f, 1.f))},
            {OrangeTemplatePath, floaterBytes(orange(), OrangeHalfSize, Color(1.f, 0.55f, 0.1f, 1.f))},
            {HandsTemplatePath, handsBytes()},
            {WaterHandTemplatePath, demorecords::templateBytes({handLook()})},
            {HandSkeletonPath, handSkeletonBytes()},
            {HandStandTrackPath, demostillprop::trackBytes(HandBones, HandSkeletonPath, {}, HandBoxMin, HandBoxMax)},
            {HandCatchTrackPath, handCatchTrackBytes()}};
}

std::vector<const char*> rowDependencies() {
    return {SchoolTemplatePath, CrateTemplatePath, OrangeTemplatePath, HandsTemplatePath, WaterHandTemplatePath};
}

void place(Scene& level, f32 x) {
    const f32 top = GroundY;
    // The floor with its basin, and the water in it.
    placeBasin(level, x, Width, PoolFromX, PoolToX, PoolDepth, FloorName, PoolName);
    demoplace::actor(level, SchoolName, SchoolTemplatePath, Vec2d(x + SchoolX, top - 0.5f));
    // The floating things at the surface; each finds the pool by its region.
    demoplace::actor(level, CrateName, CrateTemplatePath, Vec2d(x + CrateX, top - 0.1f));
    for (u32 i = 0; i < 2; ++i)
        demoplace::actor(level, OrangeNames[i], OrangeTemplatePath, Vec2d(x + OrangeXs[i], top - 0.1f));
    // The hands under the surface at the far end, their range the placed
    // one's.
    Bor_WaterHandsAIComponent* hands = Bor_WaterHandsAIComponent::CreateNewObjectStatic();
    hands->setDetectRange(HandsRange);
    demoplace::actor(level, HandsName, HandsTemplatePath, Vec2d(x + HandsX, top - HandsDepth),
                     {AnimLightComponent::CreateNewObjectStatic(), hands});
}

// The hero walks into the pool and swims across at the surface, the stick
// held right all the way; at the far bank, once the water hands' hand has
// struck him, he punches the creature (B three times, from 9.2 s in), then
// jumps every 0.7 s, which takes him out of the water onto the bank.
const char Script[] = "0 0 stick 1 0\n"
                      "9200 0 buttons 0x0400\n"
                      "9300 0 buttons 0\n"
                      "9700 0 buttons 0x0400\n"
                      "9800 0 buttons 0\n"
                      "10200 0 buttons 0x0400\n"
                      "10300 0 buttons 0\n"
                      "10700 0 buttons 0x0800\n"
                      "10850 0 buttons 0\n"
                      "11400 0 buttons 0x0800\n"
                      "11550 0 buttons 0\n"
                      "12100 0 buttons 0x0800\n"
                      "12250 0 buttons 0\n"
                      "12800 0 buttons 0x0800\n"
                      "12950 0 buttons 0\n"
                      "13500 0 buttons 0x0800\n"
                      "13650 0 buttons 0\n";

} // namespace

void addDependencies(AnimationDependenciesMap& map) {
    for (const char* track : {HandStandTrackPath, HandCatchTrackPath})
        demostillprop::addDependencies(map, track, HandSkeletonFile, HandBoxMin, HandBoxMax);
}

Row row() { return {"piranhas", Width, Floor::Own, &place, &rowFiles, &rowDependencies, Script, 14300}; }

} // namespace piranhas
} // namespace demoabyss
} // namespace ZOK
