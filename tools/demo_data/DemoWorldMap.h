#pragma once
// The demo's world map in the game configuration: the first world
// ("world_01") as a world spot, the demo level in it, a second level,
// "demo_level_2", which opens once the first is completed, the mid spot
// between them and the world map's own entry ("worldmap").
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
// The first world's loading map, shown between the world map and a level
// (and back): a line of text, "Loading", among the texts under this id.
constexpr const char* DemoLoadingMapPath = "world/demo/loading.isc";
constexpr u32 DemoLoadingTextId = 5;

// The world map's scene: the world's spot ("world_01"), the first level's
// spot, a node, a mid spot reached by a jump, another node and the second
// level's spot, joined in that order (right along the ground, a jump up,
// then right); the spots lamps, the nodes small quads, a ground frieze
// under them and the camera; the players' characters on it.
constexpr const char* DemoWMSpotTemplatePath = "world/demo/actors/wm_level_spot.act";
constexpr const char* DemoWMWorldSpotTemplatePath = "world/demo/actors/wm_world_spot.act";
constexpr const char* DemoWMMidSpotTemplatePath = "world/demo/actors/wm_mid_spot.act";
constexpr const char* DemoWMNodeTemplatePath = "world/demo/actors/wm_node.act";
constexpr const char* DemoWMCharacterTemplatePath = "world/demo/actors/wm_character.act";
// The world map's music: a camera detector whose trigger plays slot 0's
// "main", as the levels' music starts, placed past the last spot, where the
// view takes it in a few units into the leader's walk from the first spot.
constexpr const char* DemoWMMusicTemplatePath = "world/demo/actors/wm_music.act";
constexpr f32 DemoWMMusicX = 13.6f;
constexpr const char* DemoWMWorldSpotName = "world_01";
constexpr const char* DemoWMFirstSpotName = "spot_demo_level";
constexpr const char* DemoWMMidSpotName = "mid_spot";
constexpr const char* DemoWMSecondSpotName = "spot_demo_level_2";
constexpr u32 DemoWMPlaceCount = 6;
// The first level's spot among the places: the leader's default spot.
constexpr u32 DemoWMFirstSpotPlace = 1;
// The link from this place to the next is a jump.
constexpr u32 DemoWMJumpPlace = 2;
// World spot, spot, node, mid spot, node, spot: the leader's road from the
// first level's spot to the second's.
constexpr f32 DemoWMPlaceX[DemoWMPlaceCount] = {-3.f, 0.f, 3.f, 5.5f, 7.25f, 9.f};
constexpr f32 DemoWMPlaceY[DemoWMPlaceCount] = {0.f, 0.f, 0.f, 1.5f, 1.5f, 1.5f};
// The characters' feet lie this far below the place they stand on (the
// hero's look is centred on its actor), and the ground frieze's drawn top
// this far above its line.
constexpr f32 DemoWMFeetBelow = 0.95f;
constexpr f32 DemoWMGroundTopAbove = 0.5f;
// The characters stand this much in front of the spots and nodes they pass:
// primitives of one depth draw in the order of their addresses.
constexpr f32 DemoWMCharacterDepth = 0.05f;
// The followers' places about the leader when it stands on a spot.
constexpr f32 DemoWMFormationStep = 0.8f;
// The leader's walking speed along the path, in units a second.
constexpr f32 DemoWMWalkSpeed = 3.f;

// Each spot's footpath: strips of the walker's texture grown at this many
// units a second, its shows and hides and settle delay this long.
constexpr f32 DemoWMPathOpenSpeed = 2.f;
constexpr f32 DemoWMPathFadeTime = 0.5f;
// The strips lie this much behind the spots and nodes, in front of the
// ground.
constexpr f32 DemoWMPathDepth = -0.02f;
// Each spot's linked decorations (small lamp quads): its look ("Visual",
// above it), its fog ("fog", over it) and its effect ("Fx", shown while the
// leader stands on it), named after the spot with these suffixes.
constexpr const char* DemoWMVisualTemplatePath = "world/demo/actors/wm_visual.act";
constexpr const char* DemoWMFogTemplatePath = "world/demo/actors/wm_fog.act";
constexpr const char* DemoWMFxTemplatePath = "world/demo/actors/wm_fx.act";
constexpr const char* DemoWMVisualSuffix = "_visual";
constexpr const char* DemoWMFogSuffix = "_fog";
constexpr const char* DemoWMFxSuffix = "_fx";
// The requirement sign beside the second level's spot: its panel tells the
// Brizzles demo_level_2 needs (one with --cage, none by default) with the
// effect's quad as inline icon; its text field's actor is a small text box.
constexpr const char* DemoWMSignTemplatePath = "world/demo/actors/wm_sign.act";
// The crystal king beside the first level's spot (its level, demo_level),
// up and to its left, with its figure, its target and its seal linked: a
// lamp tinted cyan, two small lamps and the seal's slot of an activation
// sequence (a beam of the lamp's texture). Once demo_level is completed
// the king shines its two beams, one up and to the left along a fixed
// vector, one toward its target up and to the right.
constexpr const char* DemoWMKingTemplatePath = "world/demo/actors/wm_crystal_king.act";
constexpr const char* DemoWMKingSealTemplatePath = "world/demo/actors/wm_crystal_king_seal.act";
constexpr const char* DemoWMKingName = "crystal_king";
constexpr f32 DemoWMKingX = -1.6f;
constexpr f32 DemoWMKingY = 2.f;
constexpr const char* DemoWMSignTextTemplatePath = "world/demo/actors/wm_sign_text.act";
constexpr const char* DemoWMSignName = "sign_demo_level_2";
constexpr const char* DemoWMSignLine = "count";
constexpr f32 DemoWMSignOffsetX = 1.2f;
constexpr f32 DemoWMSignOffsetY = 0.9f;
// The statistics board at the top left of the map: the save's broken cages
// and taken teeth in spawned text boxes (the middle field empty), in screen
// units from the board actor.
constexpr const char* DemoWMStatsTemplatePath = "world/demo/actors/wm_stats.act";
constexpr const char* DemoWMStatsTextTemplatePath = "world/demo/actors/wm_stats_text.act";
constexpr const char* DemoWMStatsName = "wm_stats";
constexpr f32 DemoWMStatsScreenX = 24.f;
constexpr f32 DemoWMStatsScreenY = 16.f;
constexpr f32 DemoWMStatsFieldStep = 48.f;
// The new-content marker (bottom left of the safe frame) and the actor the
// room change shows and hides.
constexpr const char* DemoWMMarkerTemplatePath = "world/demo/actors/wm_new_marker.act";
constexpr const char* DemoWMMarkerName = "new_marker";
constexpr const char* DemoWMShowTemplatePath = "world/demo/actors/wm_show.act";
constexpr const char* DemoWMShowName = "room_shown";
// The loading map's sequence driver and the short sequence it runs: a
// 30-frame "LoadingScreen" loop in a 45-frame score, played on to its end
// once the level has preloaded.
constexpr const char* DemoLoadingDriverTemplatePath = "world/demo/actors/loading_driver.act";
constexpr const char* DemoLoadingDriverName = "loading_driver";
constexpr const char* DemoLoadingSequenceTemplatePath = "world/demo/actors/loading_sequence.act";
constexpr const char* DemoLoadingSequenceName = "loading_sequence";
constexpr i32 DemoLoadingLoopFrames = 30;
constexpr i32 DemoLoadingScoreFrames = 45;

// One of the world map's cooked templates.
struct DemoWMFile {
    const char* path;
    std::vector<u8> bytes;
};
// The spots', the node's and the players' character's templates.
std::vector<DemoWMFile> demoWorldMapTemplateFiles();

// Appends the world's record and the second level's to the configuration;
// firstLevel is the demo level's tag, already in it.
void addDemoWorldMap(Bor_GameManagerConfig_Template& config, const StringID& firstLevel);

} // namespace tools
} // namespace ZOK
