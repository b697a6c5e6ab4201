#pragma once
// The bestiary's water section: a pool standing on the hero's ground (a
// closed frieze of the swim region type), which he crosses swimming.
// blowfish_01 floats in his way: it notices him, inflates as he swims near,
// hurts him once and deflates once he has gone. swordfish_01 waits in the
// pool's upper corner, its sword pointed across it, and dashes at its
// target when he enters its detection box, stopping short of it. An angler
// fish carries its light on its lure in the pool's dark corner. An ocean
// spider plays its scripted loop at the pool's far end. He leaps out of the
// water over its far edge. On the bank past
// the pool a blowing bird sweeps its arc, flipping as its look passes the
// vertical, and a box has a launcher throw the corn, which flies to its
// anchor, comes back and floats. A released fish waits, held, low in the
// pool's left half until the hero has swum past it: a box there releases
// it, and it flies up to its anchor near the surface, spinning. A floater
// starts under the surface in the pool's right half, rises to it and
// floats there, turned to the surface's slope.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace water {

constexpr const char* BlowFishTemplatePath = "world/demo/actors/bestiary_blowfish.act";
constexpr const char* SwordFishTemplatePath = "world/demo/actors/bestiary_swordfish.act";
constexpr const char* SpiderTemplatePath = "world/demo/actors/bestiary_ocean_spider.act";
constexpr const char* BirdTemplatePath = "world/demo/actors/bestiary_blowing_bird.act";
constexpr const char* CornTemplatePath = "world/demo/actors/bestiary_corn.act";
constexpr const char* CornLauncherTemplatePath = "world/demo/actors/bestiary_corn_launcher.act";
constexpr const char* CornBoxTemplatePath = "world/demo/actors/bestiary_corn_box.act";
constexpr const char* AnglerTemplatePath = "world/demo/actors/bestiary_angler_fish.act";
constexpr const char* FishTemplatePath = "world/demo/actors/bestiary_fish.act";
constexpr const char* FishBoxTemplatePath = "world/demo/actors/bestiary_fish_box.act";
constexpr const char* AnglerLightTemplatePath = "world/demo/actors/bestiary_angler_light.act";
constexpr const char* FloaterTemplatePath = "world/demo/actors/bestiary_floater.act";
// The bone of the hero's skeleton (which the angler wears) that holds its
// lure.
constexpr const char* AnglerLureBone = "arm";
// The creatures come into the level as the hero does: a box at the
// section's start has a spawner at each one's place make it.
constexpr const char* GateTemplatePath = "world/demo/actors/bestiary_water_gate.act";
constexpr const char* GateName = "water_gate_01";
constexpr const char* BlowFishName = "blowfish_01";
constexpr const char* SwordFishName = "swordfish_01";
constexpr const char* SpiderName = "ocean_spider_01";
constexpr const char* BirdName = "blowing_bird_01";
constexpr const char* CornName = "corn_01";
constexpr const char* CornLauncherName = "corn_launcher_01";
constexpr const char* CornBoxName = "corn_box_01";
constexpr const char* FishName = "fish_01";
constexpr const char* FishBoxName = "fish_box_01";
constexpr const char* FloaterName = "floater_01";
// The behaviour names.
constexpr const char* BlowFishBehaviorName = "blowfish";
constexpr const char* SwordFishBehaviorName = "swordfish";
constexpr const char* SpiderBehaviorName = "ocean_spider";
constexpr const char* BirdBehaviorName = "blowing_bird";
constexpr const char* CornBehaviorName = "corn";
constexpr const char* FishBehaviorName = "fish";
constexpr const char* FloaterBehaviorName = "floater";
// From the section's start: the pool, from the ground's top to its surface.
constexpr f32 Width = 30.f;
constexpr f32 PoolFromX = 3.f;
constexpr f32 PoolToX = 17.f;
constexpr f32 SurfaceY = 2.5f;
// The blow fish, in the hero's way through the water: its body's radius,
// flat and inflated.
constexpr f32 BlowFishX = 8.5f;
constexpr f32 BlowFishY = 1.5f;
constexpr f32 BlowFishRadius = 0.4f;
constexpr f32 BlowFishInflatedScale = 2.5f;
// The sword fish in the pool's upper left corner, its target across the
// pool; it stops this far short of it.
constexpr f32 SwordFishX = 4.f;
constexpr f32 SwordFishY = 2.f;
constexpr f32 SwordTargetOffsetX = 11.f;
constexpr f32 SwordStopDistance = 1.5f;
// The angler fish in the pool's dark lower corner, far under the hero's
// way at the surface.
constexpr f32 AnglerX = 14.5f;
constexpr f32 AnglerY = -0.2f;
// The spider at the pool's far end, the bird over the bank past the pool,
// the corn there with its launcher and the box before them.
constexpr f32 SpiderX = 16.6f;
constexpr f32 SpiderY = 0.2f;
constexpr f32 BirdX = 22.f;
constexpr f32 BirdY = 2.f;
// The box is tall: the hero comes into it whether he walks in or lands from
// his leap out of the pool.
constexpr f32 CornBoxX = 27.f;
constexpr f32 CornBoxHalfHeight = 6.f;
constexpr f32 CornLauncherX = 28.2f;
constexpr f32 CornX = 29.5f;
constexpr f32 CornTargetOffsetY = 2.5f;
// The released fish, held low in the pool behind the sword fish's place;
// its "release" anchor straight above it, under the surface. The box that
// releases it stands where the hero is past the fish, so that the fish
// rises behind him.
constexpr f32 FishX = 5.f;
constexpr f32 FishY = -0.4f;
constexpr f32 FishRadius = 0.3f;
constexpr f32 FishAnchorOffsetY = 2.4f;
constexpr f32 FishBoxX = 10.5f;
constexpr f32 FishBoxHalfHeight = 4.f;
// The floater, under the surface between the blow fish and the angler; it
// rises to the surface above it.
constexpr f32 FloaterX = 12.f;
constexpr f32 FloaterY = 1.2f;
constexpr f32 FloaterRadius = 0.3f;

Section section();

} // namespace water
} // namespace demobestiary
} // namespace ZOK
