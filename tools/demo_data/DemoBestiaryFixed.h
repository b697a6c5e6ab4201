#pragma once
// The bestiary's section of the creatures and traps fixed in the level, as
// far as it goes: a utensil (the one-shot utensil trap) on the section's far
// side facing back along the hero's way, its sticking point 6 before it.
// The hero walks into its line; it fires, flies back along the line and
// sticks just short of its point, beside him, for good.
#include "tools/demo_data/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace fixed {

constexpr const char* UtensilTemplatePath = "world/demo/actors/bestiary_utensil.act";
constexpr const char* UtensilName = "bestiary_utensil";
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
