#pragma once
// The abyss's basin: the lantern of the dark, an abyss light on the ground
// at x 6 of the row, radius 2.5, its glow (the demo's lamp texture)
// breathing over a period of 1.5 to 2.5 s; and an abyssal hand rooted at
// x 9, 5 above the ground, its zone 10 wide around it. The hero walks
// through the lantern's light (on the frames he is inside its circle the
// registry's segment test at his position answers that he is lit) and on
// under the hand: while he is in the light the hand's way to him crosses it
// and it waits; once he is past it reaches for him through the dark, too
// slow to catch him (3 a second against his 4.5), and stays out when he
// leaves its zone.
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

namespace ZOK {
namespace demoabyss {
namespace basin {

constexpr const char* LanternTemplatePath = "world/demo/actors/abyss_lantern.act";
constexpr const char* LanternName = "abyss_lantern";
constexpr const char* HandTemplatePath = "world/demo/actors/abyss_hand.act";
constexpr const char* HandName = "abyss_hand";

// From the row's start.
constexpr f32 Width = 16.f;
constexpr f32 LanternX = 6.f;
constexpr f32 LanternY = 1.f; // above the ground's top
constexpr f32 LanternRadius = 2.5f;
constexpr f32 HandX = 9.f;
constexpr f32 HandY = 5.f; // above the ground's top

Row row();

} // namespace basin
} // namespace demoabyss
} // namespace ZOK
