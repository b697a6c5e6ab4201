#pragma once
// The demo's world map in the game configuration: the first world
// ("world_01") as a world spot, the demo level in it, a second level,
// "demo_level_2", which opens once the first is completed, and the world
// map's own entry ("worldmap").
#include "core/id/StringID.h"

namespace ZOK {

class Bor_GameManagerConfig_Template;

namespace tools {

// The second level's tag and map (its scene comes with the level flow).
constexpr const char* DemoSecondLevelTag = "demo_level_2";
constexpr const char* DemoSecondLevelPath = "world/demo/demo_level_2.isc";
// The world map's scene (it comes with the world-map screen).
constexpr const char* DemoWorldMapPath = "world/demo/worldmap.isc";

// Appends the world's record and the second level's to the configuration;
// firstLevel is the demo level's tag, already in it.
void addDemoWorldMap(Bor_GameManagerConfig_Template& config, const StringID& firstLevel);

} // namespace tools
} // namespace ZOK
