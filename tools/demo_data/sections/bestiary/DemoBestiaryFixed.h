#pragma once
// The bestiary's section of the creatures and traps fixed in the level:
// vorrix_01, the one-eyed Vorrix, set in the hero's way facing back along
// it, which watches him come (its pupil following him), spots him once he
// is within DetectRange, charges and strikes him (its reach as its
// animation allows), and recovers: he punches it then, and it reels and
// plays its hurt before it watches again. A health reward on his way in
// pays for its strike. A utensil (the one-shot utensil trap) on the
// section's far side faces back along the hero's way, its sticking point 6
// before it: the hero walks into its line; it fires, flies back along the
// line and sticks just short of its point, beside him, for good.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace fixed {

constexpr const char* UtensilTemplatePath = "world/demo/actors/bestiary_utensil.act";
constexpr const char* UtensilName = "bestiary_utensil";
constexpr const char* VorrixTemplatePath = "world/demo/actors/bestiary_vorrix.act";
constexpr const char* VorrixName = "vorrix_01";
// The Vorrix VorrixHeight above the ground at VorrixX (the hero's height),
// facing left; it spots him within DetectRange.
constexpr f32 VorrixX = 3.f;
constexpr f32 VorrixHeight = 0.5f;
constexpr f32 DetectRange = 3.f;
constexpr f32 SpotDelay = 0.5f;
// From the section's start: the utensil at UtensilX at the hero's height,
// facing left, its sticking point StickReach before it.
constexpr f32 Width = 10.f;
constexpr f32 UtensilX = 8.f;
constexpr f32 StickReach = 6.f;
constexpr f32 StickMargin = 0.5f;
constexpr f32 FlightSpeed = 12.f;

Section section();

} // namespace fixed
} // namespace demobestiary
} // namespace ZOK
