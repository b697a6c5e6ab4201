#pragma once
// The abyss's Slumbrel, hung over the basin's entry: a sleeper on a liana
// 3.4 long whose top stands 4.8 above the ground at x 3 of the row (its
// foot 1.4 up, over the hero's head), on the walker's look in lilac, its
// bubble (not auto-advancing, not going back to the first sentence on each
// appear) above it with the talk's 3D text box. The hero jumps at it as he
// walks in, grabs it once (the liana's hold tells its actor he hangs) and
// reads the first line of the hero's dialog; a jump with the stick right
// takes him off it and on into the basin.
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

namespace ZOK {

class Localisation_Template;

namespace demoabyss {
namespace slumbrel {

constexpr const char* TemplatePath = "world/demo/actors/abyss_slumbrel.act";
constexpr const char* BubbleTemplatePath = "world/demo/actors/abyss_slumbrel_bubble.act";
constexpr const char* MaterialPath = "world/demo/materials/abyss_slumbrel.gmt";
constexpr const char* Name = "slumbrel";
// The hero's character name, and his two lines (English).
constexpr const char* HeroName = "hero";
constexpr u32 LineIds[2] = {7311, 7312};

// From the row's start.
constexpr f32 Width = 8.f;
constexpr f32 LianaX = 3.f;
constexpr f32 LianaTop = 4.8f; // above the ground's top
constexpr f32 LianaLength = 3.4f;

Row row();
// The Slumbrel's lines in English.
void addTexts(Localisation_Template& texts);

} // namespace slumbrel
} // namespace demoabyss
} // namespace ZOK
