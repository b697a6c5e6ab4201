#pragma once
// The bestiary's Pokka section: pokka_01 waits on the road until the hero
// comes near, then hops; he walks into it and it bristles and hits him; he
// steps back, jumps and comes down on it with his crush, which squashes it. A
// pair of hands bound to the section's gate passes its two markers to the
// gate as the hero walks up, and the gate opens on the first. In the air
// beyond, a platform enemy rides its tween to and fro, and a tweened Pokka
// rides its own beside it.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace pokkas {

constexpr const char* PokkaTemplatePath = "world/demo/actors/bestiary_pokka.act";
constexpr const char* TweenedPokkaTemplatePath = "world/demo/actors/bestiary_pokka_tweened.act";
constexpr const char* PlatformEnemyTemplatePath = "world/demo/actors/bestiary_platform_enemy.act";
constexpr const char* HandsTemplatePath = "world/demo/actors/bestiary_hands.act";
constexpr const char* GateTemplatePath = "world/demo/actors/bestiary_gate.act";
constexpr const char* SettingsTemplatePath = "world/demo/actors/bestiary_pokka_settings.act";
constexpr const char* PokkaName = "pokka_01";
constexpr const char* TweenedPokkaName = "pokka_tweened_01";
constexpr const char* PlatformEnemyName = "platform_enemy_01";
constexpr const char* HandsName = "hands_01";
constexpr const char* GateName = "pokka_gate";
// The behaviour names the frame line shows.
constexpr const char* PokkaBehaviorName = "pokka";
constexpr const char* TweenedBehaviorName = "pokka_tweened";
constexpr const char* CrushBehaviorName = "crush";
constexpr const char* PlatformBehaviorName = "platform";
// The gate's tween set that opens it.
constexpr const char* GateOpenSet = "open";
// From the section's start.
constexpr f32 Width = 24.f;
constexpr f32 PokkaX = 6.f;
// The Pokka starts hopping when the hero is this close (its box's half
// width).
constexpr f32 PokkaWakeReach = 4.f;
constexpr f32 PokkaRadius = 0.3f;
constexpr f32 PokkaBodyRadius = 1.f;
constexpr f32 GateX = 15.f;
constexpr f32 GateRise = 2.5f;
// The hands before the gate, on its near side.
constexpr f32 HandsOffsetX = -0.9f;
constexpr f32 HandsReach = 2.f;
// The tweened riders: in the air over the road from RideFromX, to and fro
// RideLength each way.
constexpr f32 RideFromX = 17.6f;
constexpr f32 RideY = 2.9f;
constexpr f32 RideLength = 3.f;
constexpr f32 RideTime = 2.f;

Section section();

} // namespace pokkas
} // namespace demobestiary
} // namespace ZOK
