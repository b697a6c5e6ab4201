#pragma once
// The abyss's fish school: a school of 40 sprite fish (the lamp's atlas, 2
// looks of 2 frames) on two layers, a rectangle of water 10 x 4 whose
// bottom edge lies on the ground, over the hero's way. The hero walks
// through its lower rows at full speed: the fish near him scatter (their
// rows left by more than half a unit) and drift back to their rows once he
// is past, while he walks on into the next row.
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

namespace ZOK {
namespace demoabyss {
namespace fish {

constexpr const char* SchoolTemplatePath = "world/demo/actors/abyss_fish_school.act";
constexpr const char* SchoolName = "abyss_fish";

// From the row's start.
constexpr f32 Width = 18.f;
constexpr f32 SchoolX = 7.f;
constexpr f32 AreaWidth = 10.f;
constexpr f32 AreaHeight = 4.f;

Row row();

} // namespace fish
} // namespace demoabyss
} // namespace ZOK
