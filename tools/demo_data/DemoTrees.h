#pragma once
// Writes the trees of demo_level_2 (demo_data --trees), past the water
// section's dance, on the flat ground under the perch: a trigger the hero
// walks through a step on opens a platform tree standing on the ground,
// which grows its three planks out along their curves to their places end
// to end 0.75 over the ground; the hero jumps onto the first, walks along
// them through a second trigger that opens a Bezier vine (one branch of
// four nodes, an extruded double-sided polyline, drawn with an end cap)
// closed at the level's start, reaching on from the last plank's end, and
// walks across it and off its end down to the ground, where a third
// trigger closes the vine behind him.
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
// The planks' tops 0.75 over the ground; each 2 long, end to end from x
// -3.6 to 2.4, under the perch (its underside at y 2).
constexpr f32 PlankY = -0.25f;
constexpr f32 PlankHalfLength = 1.f;
constexpr f32 PlankX[3] = {-2.6f, -0.6f, 1.4f};
// The vine's root at the last plank's end, reaching on at the planks'
// height; its polyline 0.4 thick, the top side level with the planks.
constexpr f32 VineRootX = 2.4f;
constexpr f32 VineLength = 3.5f;
constexpr f32 VineWidth = 0.4f;
constexpr f32 VineY = PlankY - 0.5f * VineWidth;
constexpr f32 VineTriggerX = -0.6f;
// On the ground past the vine's end, a trigger that closes it behind him.
constexpr f32 VineCloseTriggerX = 8.f;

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
