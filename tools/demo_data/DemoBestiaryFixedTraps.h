#pragma once
// The bestiary's second section of traps fixed in the level: a hot-sauce
// patch (the harissa toggle) set in the ground, which opens under the
// hero's weight and burns while he stands on it, then closes behind him;
// and a weight-driven umbrella, a platform raised over the road: the hero
// jumps onto it, it warns, closes under him (he drops to the ground below)
// and opens again once he is off it.
#include "tools/demo_data/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace fixedtraps {

constexpr const char* HarissaTemplatePath = "world/demo/actors/bestiary_harissa.act";
constexpr const char* HarissaName = "bestiary_harissa";
constexpr const char* UmbrellaTemplatePath = "world/demo/actors/bestiary_umbrella.act";
constexpr const char* UmbrellaName = "bestiary_umbrella";
constexpr f32 Width = 20.f;
// From the section's start: the patch's middle at HarissaX, its top at the
// ground's; the umbrella's middle at UmbrellaX, its top UmbrellaHeight
// above the ground; each HalfWidth either side of its middle.
constexpr f32 HarissaX = 4.f;
constexpr f32 UmbrellaX = 12.f;
constexpr f32 UmbrellaHeight = 0.7f;
constexpr f32 HalfWidth = 1.f;
// The umbrella's warning and its time closed (seconds).
constexpr f32 WarningTime = 1.f;
constexpr f32 ClosedTime = 1.5f;

Section section();

} // namespace fixedtraps
} // namespace demobestiary
} // namespace ZOK
