#include "tools/demo_data/sections/objects/DemoStringWaves.h"

#include <cstring>
#include <initializer_list>

#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/math/MathConstants.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/animation/BlendTreeNodes.h"
#include "engine/animation/SubAnim.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/TextureGraphicComponent.h"
#include "engine/frieze/Frise.h"
#include "engine/scene/Scene.h"
#include "game/demo/DemoLevel.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "game/hazards/Bor_StringWaveFaderComponent.h"
#include "game/hazards/Bor_StringWaveGeneratorComponent.h"
#include "gameplay/anim/RenderSimpleAnimComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "tools/demo_data/DemoPlacing.h"
#include "tools/demo_data/DemoRecordBytes.h"
#include "tools/demo_data/DemoStillProp.h"
#include "tools/demo_data/DemoTriggers.h"
#include "tools/demo_data/DemoWalkerAnimation.h"
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demostringwave {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

constexpr f32 GroundY = -1.f;
constexpr f32 StepAhead = 0.001f;
constexpr f32 StandOn = 0.5f; // the hero's circle on the ground: its centre
// The string lies a hair above the ground, so that the hero crossing it
// stands on the string's surface and rides its waves.
constexpr f32 StringY = GroundY + 0.02f;
constexpr f32 FaderY = GroundY + 0.04f;
constexpr f32 FaderScaleY = 0.2f;
constexpr u32 FaderBones = 4;
const Vec2d FaderBoxMin(-0.5f, -2.5f);
const Vec2d FaderBoxMax(0.5f, 0.5f);
const Color FaderTint(0.6f, 0.9f, 1.f, 1.f);

// The fader's bones, named as the walker's bank draws them: a root, the
// bar's two halves lying left and right (the legs) and a short stem down
// (the body); the handle polyline along the bar from one tip to the other,
// named by the id the fader knows its handle by. The actor's scale
// stretches them.
std::vector<u8> faderSkeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 stem = b.bone("body", root);
    const i32 left = b.bone("leg_l", root);
    const i32 right = b.bone("leg_r", root);
    b.rest(root).m_length = 0.001f;
    b.rest(stem).m_angleLocal = -MTH_PIBY2;
    b.rest(stem).m_length = 1.f;
    b.rest(left).m_angleLocal = MTH_PI;
    b.rest(left).m_length = 0.5f;
    b.rest(right).m_angleLocal = 0.f;
    b.rest(right).m_length = 0.5f;
    const u32 handle = b.polyline(StringID(Bor_StringWaveFaderComponent::HandleAnimRef));
    b.point(handle, left, Vec2d(1.f, 0.f));
    b.point(handle, right, Vec2d(1.f, 0.f));
    return b.write();
}

// A pose: the bones still, the bar's two halves lowered by `drop` (in the
// actor's units, before its vertical scale; a track's y runs down), the
// handle on its only frame.
std::vector<u8> faderPoseBytes(f32 drop) {
    AnimTrackBonePAS still;
    still.m_angle = 0;
    still.m_scaleX = 16384; // 1 in 1/16384
    still.m_scaleY = 16384;
    AnimTrackBonePAS lowered = still;
    lowered.m_posY = i16(drop / FaderScaleY / 2.f * 32768.f); // range 2
    tools::TrackBuilder b;
    b.ranges(3.14159f, 2.f, 2.f);
    b.bone({still});   // root
    b.bone({still});   // body
    b.bone({lowered}); // leg_l
    b.bone({lowered}); // leg_r
    b.skeleton(FaderSkeletonPath);
    b.bank("walker", demo::WalkerTexturePath);
    b.patchFrame(0.f, {{StringID("walker"), StringID("walker")}});
    b.polylineFrame(0.f, {StringID(Bor_StringWaveFaderComponent::HandleAnimRef)});
    b.track().m_lastFrame = 29.f;
    b.track().m_flags = 2; // authored facing right
    b.track().m_boxMin = FaderBoxMin;
    b.track().m_boxMax = FaderBoxMax;
    return b.write();
}

// The fader's look: its value's input (1 at the bottom) blends the top
// pose into the pressed one, so the bar and the handle on it sink as
// the fader goes down.
AnimatedComponent_Template* faderLook() {
    AnimatedComponent_Template* t = AnimatedComponent_Template::CreateNewObjectStatic();
    t->m_animPath = Path(demowalker::AnimFolder);
    t->m_useBase = 0;
    t->m_backZOffset = demowalker::DrawAhead;
    t->m_frontZOffset = demowalker::DrawAhead;
    t->m_defaultColor = FaderTint;
    const StringID input(Bor_StringWaveFaderComponent::ValueInput);
    t->m_inputs.push_back(InputDesc(input, InputType_F32));
    typedef BlendTreeNodeBlendBranches_Template<AnimTreeResult> Blend;
    Blend* blend = Blend::CreateNewObjectStatic();
    blend->m_name = StringID("fader");
    blend->m_input = input;
    const struct {
        const char* sub;
        const char* path;
        f32 at;
    } poses[] = {{"fader_up", FaderUpTrackPath, 0.f}, {"fader_down", FaderDownTrackPath, 1.f}};
    for (const auto& pose : poses) {
        SubAnim_Template sub;
        sub.m_name = StringID(pose.sub);
        sub.m_trackPath = Path(std::strrchr(pose.path, '/') + 1);
        sub.m_loop = 1;
        t->m_subAnimSet.m_subAnims.push_back(sub);
        AnimTreeNodePlayAnim_Template* play = AnimTreeNodePlayAnim_Template::CreateNewObjectStatic();
        play->m_animationName = StringID(pose.sub);
        blend->m_children.push_back(play);
        Blend::BlendLeaf leaf;
        leaf.m_position = pose.at;
        blend->m_leaves.push_back(leaf);
    }
    t->m_tree.m_nodes.push_back(blend);
    return t;
}

// The fader's handle: solid, so that a character standing on it sticks to
// it and the fader hears of it; a special punch on it knocks it down.
PolylineComponent_Template* faderPolylines() {
    PolylineComponent_Template* t = PolylineComponent_Template::CreateNewObjectStatic();
    PolylineParameters top;
    top.m_hasCollision = 1;
    top.m_isMoving = 1;
    top.m_polylineNames.push_back(StringID(Bor_StringWaveFaderComponent::HandleAnimRef));
    t->m_polylineParams.push_back(top);
    // Follows the pose every frame, so that what stands on the bar sinks
    // with it.
    t->m_keepAnimUpdate = 1;
    return t;
}

TextureGraphicComponent_Template* lamp(const Color& color) {
    TextureGraphicComponent_Template* t = TextureGraphicComponent_Template::CreateNewObjectStatic();
    t->m_texture = Path(demo::LampTexturePath);
    t->m_color = color;
    return t;
}

Bor_StringWaveGeneratorComponent_Template* generator() {
    Bor_StringWaveGeneratorComponent_Template* t = Bor_StringWaveGeneratorComponent_Template::CreateNewObjectStatic();
    t->m_spawnOnEvent = 1;
    t->m_waveHeight = WaveHeight;
    t->m_stopWhenInactive = 0;
    return t;
}

// A softer push than the default and a quicker rise: a second's weight
// takes the fader about half way down, short of its off threshold, and it
// turns back up soon after the hero leaves it.
Bor_StringWaveFaderComponent_Template* fader() {
    Bor_StringWaveFaderComponent_Template* t = Bor_StringWaveFaderComponent_Template::CreateNewObjectStatic();
    t->m_pushAcceleration = 0.5f;
    t->m_riseAcceleration = 1.5f;
    t->m_maxUpSpeed = 0.5f;
    return t;
}

// The trigger's event to its generator: a bump wave running left.
TriggerComponent_Template* spawnTrigger() {
    TriggerComponent_Template* t = TriggerComponent_Template::CreateNewObjectStatic();
    t->m_sendToSelf = 0;
    t->m_sendToChildren = 1;
    Bor_EventSpawnWave* spawn = Bor_EventSpawnWave::CreateNewObjectStatic();
    spawn->m_waveType = Bor_StringWaveGeneratorComponent::Wave_Bump;
    spawn->m_float0 = WaveSpeed;
    spawn->m_float1 = 0.f;
    spawn->m_value = 0;
    t->setOnEnterEvent(spawn);
    return t;
}

} // namespace

std::vector<File> files() {
    std::vector<File> out;
    out.push_back({GeneratorTemplatePath, templateBytes({generator()})});
    out.push_back({TriggerTemplatePath, templateBytes({demoPlayerBox(Vec2d(0.1f, 1.f)), spawnTrigger(),
                                                       LinkComponent_Template::CreateNewObjectStatic()})});
    out.push_back(
        {FaderTemplatePath,
         templateBytes({faderLook(), RenderSimpleAnimComponent_Template::CreateNewObjectStatic(), faderPolylines(),
                        LinkComponent_Template::CreateNewObjectStatic(), fader(), lamp(FaderTint)})});
    out.push_back({FaderSkeletonPath, faderSkeletonBytes()});
    out.push_back({FaderUpTrackPath, faderPoseBytes(0.f)});
    out.push_back({FaderDownTrackPath, faderPoseBytes(FaderTravel)});
    return out;
}

void addDependencies(AnimationDependenciesMap& map) {
    for (const char* track : {FaderUpTrackPath, FaderDownTrackPath})
        demostillprop::addDependencies(map, track, FaderSkeletonFile, FaderBoxMin, FaderBoxMax);
}

void placeActors(Scene& level) {
    Frise* string = Frise::CreateNewObjectStatic();
    string->setUserFriendly(String8(StringName));
    string->setFriseConfig(Path(StringFriezeConfigPath));
    // Drawn a step ahead of the gap's floor, which its strip overlaps.
    string->setLocalInitialPos(Vec3d(0.f, 0.f, StepAhead));
    string->getPointsList().addPoint(Vec2d(StringLeftX, StringY));
    string->getPointsList().addPoint(Vec2d(StringRightX, StringY));
    level.registerPickable(string);
    // The fader before the string, linked to it.
    LinkComponent* toString = LinkComponent::CreateNewObjectStatic();
    toString->getChildren().push_back(ChildEntry(ObjectPath(StringName)));
    Actor* fader = actor(level, FaderName, FaderTemplatePath, Vec2d(FaderX, FaderY), {toString});
    fader->setLocalInitialScale(Vec2d(2.f * FaderHalfLength, FaderScaleY));
    LinkComponent* toGenerator = LinkComponent::CreateNewObjectStatic();
    toGenerator->getChildren().push_back(ChildEntry(ObjectPath(GeneratorName)));
    actor(level, "wave_trigger", TriggerTemplatePath, Vec2d(TriggerX, GroundY + StandOn), {toGenerator});
    // Its horizontal scale is its bump's radius: a quarter, so that the bump
    // runs along the string as a hump rather than lifting all of it.
    Actor* generator = actor(level, GeneratorName, GeneratorTemplatePath, Vec2d(GeneratorX, StringY));
    generator->setLocalInitialScale(Vec2d(WaveRadius, 1.f));
}

void placeGround(Scene& level, const char* groundConfigPath) {
    auto ground = [&](const char* name, f32 y, f32 z, f32 from, f32 to) {
        Frise* f = Frise::CreateNewObjectStatic();
        f->setUserFriendly(String8(name));
        f->setFriseConfig(Path(groundConfigPath));
        f->setLocalInitialPos(Vec3d(0.f, GroundY, z));
        f->getPointsList().addPoint(Vec2d(from, y));
        f->getPointsList().addPoint(Vec2d(to, y));
        level.registerPickable(f);
    };
    // The gap opens a little before the fader, which sinks into it (far
    // enough that the ground's edge stays clear of the hero standing on the
    // bar's left part), and runs on under the string.
    const f32 gapFrom = GapLeftX;
    ground("ground_level_end", 0.f, 0.f, 70.f, gapFrom);
    ground("ground_level_end_far", 0.f, 0.f, StringRightX, 85.f);
    // A step behind the string, whose strip hangs over it.
    ground("string_gap_floor", -GapFloorDepth, -StepAhead, gapFrom, StringRightX);
}

std::vector<const char*> dependencyPaths() { return {GeneratorTemplatePath, TriggerTemplatePath, FaderTemplatePath}; }

} // namespace demostringwave
} // namespace ZOK
