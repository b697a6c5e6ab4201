#pragma once
// Writes the world map's section (demo_data --worldmap): the bonus-level
// spot demo_bonus on a branch below the first level's spot (a level of its
// own on the second level's map that asks for 5 Brizzles, so it stays
// locked), its gate linked "Blocker", its camera modifier linked with
// "camera" true (a 16:9 zone round the spot, which the camera frames while
// the leader stands there), its bubble (the
// talking hat's) with two locked lines and one open line, its requirement
// sign (the world map's sign); and the world
// recap: a background panel at the bottom of the screen with an anchor
// bone and the level-recap element it spawns eight of.
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {

class Bor_GameManagerConfig_Template;
class Bor_WM_BonusLevelSpotComponent_Template;
class LinkComponent;
class Localisation_Template;
class Scene;

namespace demoworldmap {

constexpr const char* BonusTag = "demo_bonus";
// The bonus level's world: one of its own, so that the first world lists
// its two levels.
constexpr const char* BonusWorldTag = "world_bonus";
constexpr const char* BonusName = "demo_bonus";
constexpr const char* BranchNodeName = "wm_node_bonus";
constexpr const char* GateName = "demo_bonus_gate";
constexpr const char* CameraName = "demo_bonus_camera";
constexpr const char* RecapName = "wm_recap";
constexpr const char* BonusTemplatePath = "world/demo/actors/wm_bonus_spot.act";
constexpr const char* GateTemplatePath = "world/demo/actors/wm_bonus_gate.act";
constexpr const char* CameraTemplatePath = "world/demo/actors/wm_bonus_camera.act";
constexpr const char* RecapTemplatePath = "world/demo/actors/wm_recap.act";
constexpr const char* ElementTemplatePath = "world/demo/actors/wm_recap_level.act";
constexpr u32 MinBrizzles = 5;
// The branch: a node below the first level's spot, the bonus spot below it.
constexpr f32 BranchNodeX = 0.f;
constexpr f32 BranchNodeY = -1.5f;
constexpr f32 BonusX = 0.f;
constexpr f32 BonusY = -3.f;
// The gate right of the spot; the bubble above the gate.
constexpr f32 GateOffsetX = 1.2f;
// The camera modifier's zone round the bonus spot (16:9): the camera frames
// it from about 11 units away while the leader stands on the spot.
constexpr f32 CameraZoneWidth = 16.f;
constexpr f32 CameraZoneHeight = 9.f;
constexpr f32 BubbleOffsetY = 1.2f;
// The lines (English): the open group first, then the locked one.
constexpr u32 OpenLineIds[1] = {7321};
constexpr u32 LockedLineIds[2] = {7322, 7323};
// The recap's anchor bone (the walker's body).
constexpr const char* AnchorBone = "body";

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The gate's, the camera modifier's, the recap's and its element's
// templates, for the start-up bundle.
std::vector<File> files();
// The bonus spot's component template (the spot's template is the world
// map's spot with it).
Bor_WM_BonusLevelSpotComponent_Template* bonusSpotTemplate();
// The first level's spot's link to the branch's node.
void linkBranch(LinkComponent& firstSpotLink);
// The branch's node, the bonus spot, its gate and camera modifier, and the
// world recap; their templates among the map's dependencies.
void placeActors(Scene& map, const char* nodeTemplatePath);
// The bonus level's record, in a world of its own; the mid spot leaves the
// world (a junction, no level): the first world lists its two levels. The
// first world starts entered (Started), as the world the new game plays in;
// the second level asks for a Brizzle, so it is locked once its path opens.
void addMaps(Bor_GameManagerConfig_Template& config, const char* mapPath);
// The bonus spot's lines in English.
void addTexts(Localisation_Template& texts);
// The controllers' script on the world map, in place of the default road's
// from its line "# the world map": once the paths have opened, the leader
// walks onto the world's spot and waits for the recap to show, back to the
// first level's spot and waits for it to hide, then down the branch onto
// the bonus spot and back up, twice; 15 s at most past the paths' opening.
std::string padScript();

} // namespace demoworldmap
} // namespace ZOK
