#pragma once
// The abyss's basin: the lantern of the dark on the ground at the row's
// start, an abyss light (radius 2.5) whose glow (the demo's lamp texture)
// breathes over a period of 1.5 to 2.5 s; then a basin of dark water dug
// below the ground, a firefly krill spawner at its entry, and an abyssal
// hand rooted on its floor half-way, at the foot of a ledge. The hero walks
// through the lantern's light (on the frames he is inside its circle the
// registry's segment test at his position answers that he is lit), into
// the water and past the spawner, which hands him its waiting flock: it
// follows him, its particles ringing around him, and lights his way. The
// hand reaches for him through the dark as he swims near; once the flock's
// light blocks its way it strikes him from where it is, and when the light
// touches it it flees to its root. He climbs out on the far bank.
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

namespace ZOK {
namespace demoabyss {
namespace basin {

constexpr const char* LanternTemplatePath = "world/demo/actors/abyss_lantern.act";
constexpr const char* LanternName = "abyss_lantern";
constexpr const char* HandTemplatePath = "world/demo/actors/abyss_hand.act";
constexpr const char* HandName = "abyss_hand";
constexpr const char* SpawnerTemplatePath = "world/demo/actors/abyss_krill_spawner.act";
constexpr const char* SpawnerName = "abyss_krill_spawner";
constexpr const char* KrillTemplatePath = "world/demo/actors/abyss_krill.act";
constexpr const char* WaterName = "abyss_basin_water";
constexpr const char* FloorName = "abyss_basin_floor";
constexpr const char* LedgeName = "abyss_basin_ledge";

// From the row's start.
constexpr f32 Width = 22.f;
constexpr f32 LanternX = 2.f;
constexpr f32 LanternY = 1.f; // above the ground's top
constexpr f32 LanternRadius = 2.5f;
constexpr f32 WaterFromX = 5.f;
constexpr f32 WaterToX = 18.f;
constexpr f32 WaterDepth = 4.f; // below the ground's top
constexpr f32 SpawnerX = 6.5f;
constexpr f32 SpawnerY = -1.f; // from the ground's top (the water's surface)
constexpr f32 SpawnerRange = 2.5f;
constexpr f32 FlockRadius = 2.5f;
constexpr f32 HandX = 11.5f;
constexpr f32 HandY = 1.1f; // above the basin's floor
constexpr f32 LedgeFromX = 12.f;
constexpr f32 LedgeToX = 15.f;
constexpr f32 LedgeY = 1.8f; // above the basin's floor

Row row();

} // namespace basin
} // namespace demoabyss
} // namespace ZOK
