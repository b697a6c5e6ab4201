#pragma once
// The abyss's dark zone: a "swarm_region" container 24 x 8 over the hero's
// way (its bottom edge on the ground), a dark swarm in it (300 + 200 black
// particles of the demo's particle texture) fed by two spawners at its far
// end, one periodic repeller in its middle whose open circle spans the
// region's height, and the swarm-repeller power-up's box before it. The
// swarm sees the hero only once he is at its edge (a detection margin of
// 1): until then its particles drift about the spawners. The hero walks to
// the box and waits there, walks into the region as the repeller opens,
// crosses under its open circle (which the particles coming at him cannot
// cross: they fade inside it and respawn at the spawners), takes one hit
// in the stream beyond it, then walks out under the protection the hit
// gave him (a repeller of his own for one 3-second cycle).
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

namespace ZOK {
namespace demoabyss {
namespace dark {

constexpr const char* SwarmTemplatePath = "world/demo/actors/abyss_swarm.act";
constexpr const char* SpawnerTemplatePath = "world/demo/actors/abyss_swarm_spawner.act";
constexpr const char* RepellerTemplatePath = "world/demo/actors/abyss_gong.act";
constexpr const char* ProtectionTemplatePath = "world/demo/actors/abyss_protection.act";
constexpr const char* RegionFriezeConfigPath = "world/demo/friezes/abyss_swarm_region.fcg";
constexpr const char* SwarmName = "abyss_swarm";
constexpr const char* RepellerName = "abyss_gong";
constexpr const char* RegionName = "abyss_swarm_region";

// From the row's start.
constexpr f32 Width = 36.f;
constexpr f32 GiftX = 2.f;
constexpr f32 RegionFromX = 6.f;
constexpr f32 RegionToX = 30.f;
constexpr f32 RegionHeight = 8.f; // from the ground's top
constexpr f32 SwarmX = 18.f;
constexpr f32 SwarmY = 3.f;
constexpr f32 SpawnerX = 28.f;
constexpr f32 SpawnerYs[2] = {0.f, 4.f};
constexpr f32 RepellerX = 18.f;
constexpr f32 RepellerY = 2.5f;
// The repeller: at rest 1, open 5.5 (the region's height and more), a
// 12-second cycle: 3 s at rest, 1 s growing, 7 s open, 1 s shrinking.
constexpr f32 RepellerRestRadius = 1.f;
constexpr f32 RepellerOpenRadius = 5.5f;
constexpr f32 RepellerPeriod = 12.f;

Row row();
// The swarm's particles (300 and 200 on its two generators) at that
// multiple, for the rows' files written next; 1 unless a benchmark asks
// for a denser swarm.
void setDensity(u32 factor);

} // namespace dark
} // namespace demoabyss
} // namespace ZOK
