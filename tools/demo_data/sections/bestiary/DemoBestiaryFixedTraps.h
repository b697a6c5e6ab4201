#pragma once
// The bestiary's second section of traps fixed in the level: a hot-sauce
// patch (the harissa toggle) set in the ground, which opens under the
// hero's weight and burns while he stands on it, then closes behind him;
// and a weight-driven umbrella, a platform raised over the road: the hero
// jumps onto it, it warns, closes under him (he drops to the ground below)
// and opens again once he is off it; and a dark bird on a music score of
// its own above the road: the hero walks through the score's first box and
// it opens (unrolls), the bird flies in to its perch on it and stays there;
// his walk through its second box rolls it up, and the bird flies off.
#include "core/math/Vec2d.h"
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace fixedtraps {

constexpr const char* HarissaTemplatePath = "world/demo/actors/bestiary_harissa.act";
constexpr const char* HarissaName = "bestiary_harissa";
constexpr const char* UmbrellaTemplatePath = "world/demo/actors/bestiary_umbrella.act";
constexpr const char* UmbrellaName = "bestiary_umbrella";
constexpr const char* StaffTemplatePath = "world/demo/actors/bestiary_staff.act";
constexpr const char* StaffBoxTemplatePath = "world/demo/actors/bestiary_staff_box.act";
constexpr const char* StaffName = "bestiary_staff";
constexpr const char* StaffOpenName = "bestiary_staff_open";
constexpr const char* StaffCloseName = "bestiary_staff_close";
constexpr const char* BirdTemplatePath = "world/demo/actors/bestiary_dark_bird.act";
constexpr const char* BirdName = "dark_bird_01";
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
// The staff: from StaffX for StaffLength, StaffHeight above the ground,
// unrolling at StaffSpeed; its boxes at StaffOpenX and StaffCloseX. The
// bird perches BirdPerch along it, BirdHeight above it, and flies in from
// (and off to) BirdFlyOffset from there in FlightTime seconds.
constexpr f32 StaffX = 15.f;
constexpr f32 StaffLength = 4.f;
constexpr f32 StaffHeight = 3.f;
constexpr f32 StaffSpeed = 2.f;
constexpr f32 StaffOpenX = 14.f;
constexpr f32 StaffCloseX = 18.f;
constexpr f32 BirdPerch = 2.f;
constexpr f32 BirdHeight = 0.35f;
constexpr Vec2d BirdFlyOffset(3.f, 3.f);
constexpr f32 FlightTime = 0.8f;

Section section();

} // namespace fixedtraps
} // namespace demobestiary
} // namespace ZOK
