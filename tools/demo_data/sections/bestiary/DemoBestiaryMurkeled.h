#pragma once
// The bestiary's Murkeled section: murkeled_01, a ground creature taken
// over by a Murkel from the start (the ground AI component's
// startMurkelified, this section's Murkeled roam in its Murkel-ified slot),
// idling on a ledge over the hero's way (a Murkel-ified creature's faction
// is no one's foe in the demo's table, so no box of its own wakes it: it
// idles for a set time). Once he has walked under it and stands still
// past it, it walks after him: its front, reaching down from the ledge,
// sweeps him with one
// punch (the hit that hurts him in this section; the heart at its start
// gave his hit points back) and it turns at once, back along its ledge,
// between whose ends it stays. The hero then walks on.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace murkeled {

constexpr const char* MurkeledTemplatePath = "world/demo/actors/bestiary_murkeled.act";
constexpr const char* MurkeledName = "murkeled_01";
// The Murkeled roam's name, which the frame line shows.
constexpr const char* MurkeledBehaviorName = "murkeled";
// From the section's start: the ledge's ends and top (above the hero's
// head), the walker's start, and where the hero stands.
constexpr f32 Width = 10.f;
constexpr f32 LedgeStartX = 1.f;
constexpr f32 LedgeEndX = 7.f;
constexpr f32 LedgeY = 1.6f; // above the ground's top
constexpr f32 MurkeledX = 2.f;
constexpr f32 HeroStandX = 4.8f;
// Seconds from the level's start to its first walk.
constexpr f32 StartIdleDelay = 15.f;

Section section();

} // namespace murkeled
} // namespace demobestiary
} // namespace ZOK
