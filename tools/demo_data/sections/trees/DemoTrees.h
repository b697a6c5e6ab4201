#pragma once
// Writes the trees of demo_level_2 (demo_data --trees), past the water
// section's dance, on the flat ground under the perch: a trigger the hero
// walks through a step on opens a platform tree standing on the ground,
// which grows its three planks out along their curves to their places, a
// stair up to the perch; the hero jumps up them onto the perch, through a
// second trigger that opens a Bezier vine (one branch of four nodes, an
// extruded double-sided polyline, drawn with an end cap) closed at the
// level's start, reaching on from the perch's far end, and walks across it
// until a third trigger near its end closes the vine under him: he falls.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demotrees {

constexpr const char* TreeName = "platform_tree";
constexpr const char* TreeTriggerName = "tree_trigger";
constexpr const char* VineName = "vine";
constexpr const char* VineTriggerName = "vine_trigger";
constexpr const char* VineCloseTriggerName = "vine_close_trigger";
constexpr const char* PlankNames[3] = {"tree_plank_a", "tree_plank_b", "tree_plank_c"};
constexpr const char* TreeTemplatePath = "world/demo/actors/tree_platform_tree.act";
constexpr const char* PlankTemplatePath = "world/demo/actors/tree_plank.act";
constexpr const char* TriggerTemplatePath = "world/demo/actors/tree_trigger.act";
constexpr const char* VineTemplatePath = "world/demo/actors/tree_vine.act";

// The hero stops past the dance at x -5. The tree on the ground (its top
// y -1) under the planks; its trigger a step right of where he stops.
constexpr f32 TreeX = 0.f;
constexpr f32 TreeY = -1.f;
constexpr f32 TreeTriggerX = -4.f;
// The planks, each 2 long, side by side from x -4 to 2, rising in steps
// of 0.8 from 0.75 over the ground, up to the perch (x 2 to 7, its top y
// 2): a stair the hero jumps up.
constexpr f32 PlankHalfLength = 1.f;
constexpr f32 PlankX[3] = {-3.f, -1.f, 1.f};
constexpr f32 PlankY[3] = {-0.25f, 0.55f, 1.35f};
// The vine's root at the perch's far end, reaching on at its height to x
// 10.4, its polyline 0.4 thick, the top side level with the perch's; its
// trigger over the perch's near end.
constexpr f32 PerchTopY = 2.f;
constexpr f32 VineRootX = 7.f;
constexpr f32 VineLength = 3.4f;
constexpr f32 VineWidth = 0.4f;
constexpr f32 VineY = PerchTopY - 0.5f * VineWidth;
constexpr f32 VineTriggerX = 3.f;
constexpr f32 VineTriggerY = 2.5f;
// Over the vine's last half unit, a trigger that closes it under the hero,
// who falls to the ground short of the pipe.
constexpr f32 VineCloseTriggerX = 9.8f;
constexpr f32 VineCloseTriggerY = 2.5f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The templates, for the start-up bundle.
std::vector<File> files();
// The tree, its planks and trigger, the vine and its two triggers, and their
// templates among the level's dependencies.
void placeRoad(Scene& level);

} // namespace demotrees
} // namespace ZOK
