#pragma once
// The bestiary's loose fruits: the hero walks into a stump and jumps it;
// fruit_01, asleep on the road until he comes near, wakes and bounces in
// place, and he punches it into the sticky wall beyond, where it sticks.
// He jumps the wall; fruit_02, asleep until he comes near, wakes and
// bounces in place, and he jumps onto it and rides it as it bounces, then
// walks on off it.
//
// The section draws nothing from the shared seeder (no frieze, no random
// action length): the creatures of the sections before it keep their
// draws, and so their moves.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace loosefruits {

constexpr const char* FruitTemplatePath = "world/demo/actors/bestiary_loose_fruit.act";
constexpr const char* FruitTrackPath = "world/demo/anim/loose_fruit.anm";
constexpr const char* FruitTrackFile = "loose_fruit.anm";
constexpr const char* WallTemplatePath = "world/demo/actors/bestiary_sticky_wall.act";
constexpr const char* StumpTemplatePath = "world/demo/actors/bestiary_loose_fruit_stump.act";
constexpr const char* WallTrackPath = "world/demo/anim/sticky_wall.anm";
constexpr const char* WallTrackFile = "sticky_wall.anm";
constexpr const char* StickyMaterialPath = "world/demo/materials/fruit_sticky.gmt";
constexpr const char* StuckFruitName = "fruit_01";
constexpr const char* RiddenFruitName = "fruit_02";
constexpr const char* WallName = "bestiary_sticky_wall";
// The behaviour names the frame line shows.
constexpr const char* RoamBehaviorName = "fruit_roam";
constexpr const char* StuckBehaviorName = "fruit_stuck";
constexpr const char* SleepBehaviorName = "fruit_sleep";
constexpr const char* HitBehaviorName = "fruit_hit";
// From the section's start.
constexpr f32 Width = 18.f;
// The stump the hero walks into first, wherever the section before left
// him: its left face StumpX along, StumpHeight high.
constexpr f32 StumpX = 1.5f;
constexpr f32 StumpHeight = 0.6f;
constexpr f32 StuckFruitX = 5.f;
// The sticky wall's left face, WallHeight high.
constexpr f32 WallX = 8.f;
constexpr f32 WallHeight = 0.7f;
constexpr f32 RiddenFruitX = 12.5f;
// A fruit wakes once the hero is within its box (half widths).
constexpr f32 WakeReachX = 2.5f;
constexpr f32 FruitRadius = 0.3f;
constexpr f32 FruitScale = 1.2f;
constexpr f32 BounceHeight = 0.6f;

Section section();

} // namespace loosefruits
} // namespace demobestiary
} // namespace ZOK
