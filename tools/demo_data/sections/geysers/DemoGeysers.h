#pragma once
// The geysers' road (demo_data --geysers): right of the hero's start a
// geyser column in force mode with a platform polyline at its top, closed
// until the hero walks into the box at its base; he jumps onto the platform
// as it rises and rides it up past the level's platform above the start
// (the ledge, y 3), which he steps off onto at the top. On the ledge a
// waterfall runs down a curve of three nodes (no stims): the box before it
// opens it as he comes, the box after it closes it behind him.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demogeysers {

constexpr const char* GeyserName = "column_geyser";
constexpr const char* FallName = "fluid_fall";
constexpr const char* GeyserTemplatePath = "world/demo/actors/column_geyser.act";
constexpr const char* GeyserTriggerTemplatePath = "world/demo/actors/column_geyser_box.act";
constexpr const char* FallTemplatePath = "world/demo/actors/fluid_fall.act";
constexpr const char* FallTriggerTemplatePath = "world/demo/actors/fluid_fall_box.act";
constexpr f32 GroundY = -1.f;
constexpr f32 GeyserX = -2.5f;
constexpr f32 ColumnLength = 4.5f; // the platform's height above the ground, full
constexpr f32 PlatformWidth = 1.6f;
constexpr f32 LedgeTopY = 3.f; // the level's platform above the start
constexpr f32 FallX = 3.f;
constexpr f32 FallTopY = 7.f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The geyser's, the waterfall's and their boxes' templates.
std::vector<File> files();
// The road's actors, in the first level.
void placeRoad(Scene& level);

} // namespace demogeysers
} // namespace ZOK
