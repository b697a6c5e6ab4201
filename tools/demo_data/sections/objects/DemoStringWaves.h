#pragma once
// Writes the string frieze of demo_data --objects, past the bramble and
// before the exit: a short String frieze with three fluid layers laid on
// the ground, a wave generator at its right end that spawns a bump wave
// (running left, against the hero) when the hero walks through its
// trigger, and a weighted fader before it, linked to the string, that the
// hero stands on: his weight pushes it down and the generator's bump scale
// with it; it rises again by itself once he walks on.
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimationDependenciesMap;
class Scene;

namespace demostringwave {

constexpr const char* StringFriezeConfigPath = "world/demo/friezes/string.fcg";
constexpr const char* GeneratorTemplatePath = "world/demo/actors/wave_generator.act";
constexpr const char* TriggerTemplatePath = "world/demo/actors/wave_trigger.act";
constexpr const char* FaderTemplatePath = "world/demo/actors/wave_fader.act";
constexpr const char* FaderSkeletonPath = "world/demo/anim/wave_fader.skl";
constexpr const char* FaderSkeletonFile = "wave_fader.skl";
// The fader's two poses, blended by its value: at the top and pressed down.
constexpr const char* FaderUpTrackPath = "world/demo/anim/wave_fader_up.anm";
constexpr const char* FaderDownTrackPath = "world/demo/anim/wave_fader_down.anm";
constexpr const char* StringName = "wave_string";
constexpr const char* GeneratorName = "wave_generator";
constexpr const char* FaderName = "wave_fader";
// Along the ground at y -1, between the bramble at x 76 and the exit
// level box that the hero enters at x 79. The fader and the string span a
// gap in the ground, a low floor below them: the fader's bar sinks into it.
constexpr f32 FaderX = 77.65f;
constexpr f32 FaderHalfLength = 0.35f;
// How far the fader's bar sinks at the bottom of its travel.
constexpr f32 FaderTravel = 0.3f;
constexpr f32 TriggerX = 78.3f;
constexpr f32 StringLeftX = 78.15f;
constexpr f32 StringRightX = 78.95f;
constexpr f32 GeneratorX = 78.9f;
constexpr f32 GapLeftX = 76.9f;
constexpr f32 GapFloorDepth = 2.f; // below the ground's line
// The spawned wave: a bump running left at 3 units a second.
constexpr f32 WaveSpeed = -3.f;
constexpr f32 WaveHeight = 0.4f;
constexpr f32 WaveRadius = 0.25f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};
// The generator's, the trigger's and the fader's templates, the fader's
// skeleton and its two pose tracks.
std::vector<File> files();
void addDependencies(AnimationDependenciesMap& map);
// The string, the generator, its trigger and the fader.
void placeActors(Scene& level);
// The level's end ground (x 70 to 85) with the fader's and the string's
// gap cut in it and the gap's low floor, in the ground's configuration.
void placeGround(Scene& level, const char* groundConfigPath);
std::vector<const char*> dependencyPaths();

} // namespace demostringwave
} // namespace ZOK
