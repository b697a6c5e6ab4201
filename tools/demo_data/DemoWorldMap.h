#pragma once
// The demo's world map in the game configuration: the first world
// ("world_01") as a world spot, the demo level in it, a second level,
// "demo_level_2", which opens once the first is completed, and the world
// map's own entry ("worldmap").
#include "core/id/StringID.h"
#include <vector>

#include "core/types.h"

namespace ZOK {

class Bor_GameManagerConfig_Template;

namespace tools {

// The second level's tag and map (its scene comes with the level flow).
constexpr const char* DemoSecondLevelTag = "demo_level_2";
constexpr const char* DemoSecondLevelPath = "world/demo/demo_level_2.isc";
// The credits level of the end of the game (demo_data --ending); its tag,
// the base name, is "credits".
constexpr const char* DemoCreditsLevelPath = "world/demo/credits.isc";
// The world map's scene (it comes with the world-map screen).
constexpr const char* DemoWorldMapPath = "world/demo/worldmap.isc";

// The world map's scene: the first level's spot and the second level's
// at the ends of a path of two nodes (right along the ground, then up and
// right), each spot a lamp, each node a small quad, a ground frieze under
// them and the camera; the players' characters on it.
constexpr const char* DemoWMSpotTemplatePath = "world/demo/actors/wm_level_spot.act";
constexpr const char* DemoWMNodeTemplatePath = "world/demo/actors/wm_node.act";
constexpr const char* DemoWMCharacterTemplatePath = "world/demo/actors/wm_character.act";
constexpr const char* DemoWMFirstSpotName = "spot_demo_level";
constexpr const char* DemoWMSecondSpotName = "spot_demo_level_2";
constexpr u32 DemoWMPlaceCount = 4;
// Spot, node, node, spot: the leader's road from the first to the second.
constexpr f32 DemoWMPlaceX[DemoWMPlaceCount] = {0.f, 3.f, 5.5f, 9.f};
constexpr f32 DemoWMPlaceY[DemoWMPlaceCount] = {0.f, 0.f, 1.5f, 1.5f};
// The leader's walking speed along the path, in units a second.
constexpr f32 DemoWMWalkSpeed = 3.f;

// One of the world map's cooked templates.
struct DemoWMFile {
    const char* path;
    std::vector<u8> bytes;
};
// The level spot's, the node's and the players' character's templates.
std::vector<DemoWMFile> demoWorldMapTemplateFiles();

// Appends the world's record and the second level's to the configuration;
// firstLevel is the demo level's tag, already in it.
void addDemoWorldMap(Bor_GameManagerConfig_Template& config, const StringID& firstLevel);

} // namespace tools
} // namespace ZOK
