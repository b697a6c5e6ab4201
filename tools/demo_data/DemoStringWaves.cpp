#include "tools/demo_data/DemoStringWaves.h"

#include <initializer_list>

#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/math/MathConstants.h"
#include "core/string/String8.h"
#include "engine/actors/Actor.h"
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
#include "tools/writers/AnimationWriter.h"

namespace ZOK {
namespace demostringwave {

namespace {

using demoplace::actor;
using demorecords::templateBytes;

constexpr f32 GroundY = -1.f;
constexpr f32 StandOn = 0.5f; // the hero's circle on the ground: its centre
// The string lies a hair above the ground, so that the hero crossing it
// stands on the string's surface and rides its waves.
constexpr f32 StringY = GroundY + 0.02f;
constexpr f32 FaderY = GroundY + 0.04f;
constexpr u32 FaderBones = 3;
const Vec2d FaderBoxMin(-0.5f, -0.5f);
const Vec2d FaderBoxMax(0.5f, 0.5f);

// The fader's bones: a root and two halves lying left and right, its top
// polyline from one tip to the other; the actor's scale stretches them.
std::vector<u8> faderSkeletonBytes() {
    tools::SkeletonBuilder b;
    const i32 root = b.bone("root");
    const i32 left = b.bone("fader_l", root);
    const i32 right = b.bone("fader_r", root);
    b.rest(root).m_length = 0.001f;
    b.rest(left).m_angleLocal = MTH_PI;
    b.rest(left).m_length = 0.5f;
    b.rest(right).m_angleLocal = 0.f;
    b.rest(right).m_length = 0.5f;
    const u32 top = b.polyline(FaderTopPolyline);
    b.point(top, left, Vec2d(1.f, 0.f));
    b.point(top, right, Vec2d(1.f, 0.f));
    return b.write();
}

// The fader's top: solid, so that a character standing on it sticks to it
// and the fader hears of it.
PolylineComponent_Template* faderPolylines() {
    PolylineComponent_Template* t = PolylineComponent_Template::CreateNewObjectStatic();
    PolylineParameters top;
    top.m_hasCollision = 1;
    top.m_isMoving = 1;
    top.m_polylineNames.push_back(StringID(FaderTopPolyline));
    t->m_polylineParams.push_back(top);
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
    out.push_back({FaderTemplatePath, templateBytes({demostillprop::look(FaderTrackFile, Color(0.6f, 0.9f, 1.f, 1.f)),
                                                     RenderSimpleAnimComponent_Template::CreateNewObjectStatic(),
                                                     faderPolylines(), LinkComponent_Template::CreateNewObjectStatic(),
                                                     fader(), lamp(Color(0.6f, 0.9f, 1.f, 1.f))})});
    out.push_back({FaderSkeletonPath, faderSkeletonBytes()});
    out.push_back({FaderTrackPath, demostillprop::trackBytes(FaderBones, FaderSkeletonPath, {FaderTopPolyline},
                                                             FaderBoxMin, FaderBoxMax)});
    return out;
}

void addDependencies(AnimationDependenciesMap& map) {
    demostillprop::addDependencies(map, FaderTrackPath, FaderSkeletonFile, FaderBoxMin, FaderBoxMax);
}

void placeActors(Scene& level) {
    Frise* string = Frise::CreateNewObjectStatic();
    string->setUserFriendly(String8(StringName));
    string->setFriseConfig(Path(StringFriezeConfigPath));
    string->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
    string->getPointsList().addPoint(Vec2d(StringLeftX, StringY));
    string->getPointsList().addPoint(Vec2d(StringRightX, StringY));
    level.registerPickable(string);
    // The fader before the string, linked to it.
    LinkComponent* toString = LinkComponent::CreateNewObjectStatic();
    toString->getChildren().push_back(ChildEntry(ObjectPath(StringName)));
    Actor* fader = actor(level, FaderName, FaderTemplatePath, Vec2d(FaderX, FaderY), {toString});
    fader->setLocalInitialScale(Vec2d(2.f * FaderHalfLength, 0.2f));
    LinkComponent* toGenerator = LinkComponent::CreateNewObjectStatic();
    toGenerator->getChildren().push_back(ChildEntry(ObjectPath(GeneratorName)));
    actor(level, "wave_trigger", TriggerTemplatePath, Vec2d(TriggerX, GroundY + StandOn), {toGenerator});
    actor(level, GeneratorName, GeneratorTemplatePath, Vec2d(GeneratorX, StringY));
}

std::vector<const char*> dependencyPaths() { return {GeneratorTemplatePath, TriggerTemplatePath, FaderTemplatePath}; }

} // namespace demostringwave
} // namespace ZOK
