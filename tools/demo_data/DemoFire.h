#pragma once
// The fire's own road (demo_data --fire), at the first level's start: a
// fire patch along a short straight curve over the road, a trigger box
// that the hero walks through a step right of his start, which lights it
// ("Open" to its linked fire), and a second box further right that puts it
// out ("Close"). The hero waits under the fire while its front runs along
// the curve and its sub-patches reach their loop, then walks through the
// second box and the tail passes.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demofire {

constexpr const char* FireName = "fire_patch";
constexpr const char* LightName = "fire_light";
constexpr const char* OutName = "fire_out";
constexpr const char* FireTemplatePath = "world/demo/actors/fire_patch.act";
constexpr const char* LightTemplatePath = "world/demo/actors/fire_light.act";
constexpr const char* OutTemplatePath = "world/demo/actors/fire_out.act";
// Above the ground (y -1), over the hero's head: the curve runs right from
// FireX for FireLength.
constexpr f32 FireX = -4.f;
constexpr f32 FireY = 1.1f;
constexpr f32 FireLength = 4.f;
constexpr f32 LightX = -4.8f;
constexpr f32 OutX = 1.5f;
constexpr f32 BoxY = -0.5f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};
// The fire's and its two boxes' templates.
std::vector<File> files();
// The fire with its curve and the two boxes linked to it; the templates'
// paths among the level's dependencies.
void placeRoad(Scene& level);

} // namespace demofire
} // namespace ZOK
