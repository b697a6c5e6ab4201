#pragma once
// The bestiary's Grumbel section: grumbel_01, its top protected, roams a
// stretch of the hero's ground; a jump onto it is answered by its
// counter-punch (the hero thrown up), and a charged punch (level 2) kills
// it at once. grumbel_static_01 stands further on and strikes the hero
// once he is inside its attack box. A Grumbel's hat roams a ledge above
// them and rolls into the ledge's pool, where it floats.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace grumbels {

constexpr const char* RoamerTemplatePath = "world/demo/actors/bestiary_grumbel.act";
constexpr const char* StaticTemplatePath = "world/demo/actors/bestiary_grumbel_static.act";
constexpr const char* HatTemplatePath = "world/demo/actors/bestiary_grumbel_hat.act";
constexpr const char* SettingsTemplatePath = "world/demo/actors/bestiary_grumbel_settings.act";
constexpr const char* RoamerName = "grumbel_01";
constexpr const char* StaticName = "grumbel_static_01";
constexpr const char* HatName = "grumbel_hat_01";
// The behaviour names the frame line shows.
constexpr const char* RoamBehaviorName = "grumbel_roam";
constexpr const char* StaticBehaviorName = "grumbel_static";
constexpr const char* HatRoamBehaviorName = "hat_roam";
constexpr const char* HatFloatBehaviorName = "hat_float";
// From the section's start.
constexpr f32 Width = 16.f;
constexpr f32 RoamerX = 3.5f;
// The length of one of its walks (1.5 s).
constexpr f32 RoamerStretch = 2.4f;
constexpr f32 StaticX = 10.f;
// A stomp from at least this far above the Grumbel's origin is bounced.
constexpr f32 BounceHeightMargin = 0.2f;
// The ledge the hat roams, high over the hero's way, and its pool: a basin
// in the ledge filled with water.
constexpr f32 LedgeY = 3.f;
constexpr f32 LedgeFromX = 5.f;
constexpr f32 PoolFromX = 8.f;
constexpr f32 PoolToX = 10.5f;
constexpr f32 LedgeToX = 12.f;
constexpr f32 PoolDepth = 0.8f;
constexpr f32 HatX = 6.f;

Section section();

} // namespace grumbels
} // namespace demobestiary
} // namespace ZOK
