#pragma once
// The abyss's rock fish row, on the ground, crossed at a walk (its events
// follow the hero's place, not the script's clock: he may come in a little
// ahead of his segment): a trigger box freezes the seeking jellyfish
// further on (EventActivate off) before it comes into view, a second box
// releases it as the hero comes near; it homes on him, coming closer, and
// he walks past it and outswims it. Further on the rock
// fish lies on the floor: it notices him, and since it may open only once
// it has noticed him for its detected time, its mouth opens when he is
// already past it (its attack shape still touching him), behind him, and
// closes again; its opening's marker adds its body as an AI region, its
// closing's removes it. A background figure beyond it (the walker's look), 2
// behind the gameplay plane with a fog distance of 4, shows the fog at half
// strength.
#include "tools/demo_data/sections/abyss/DemoAbyss.h"

namespace ZOK {
namespace demoabyss {
namespace rockfish {

constexpr const char* RockFishTemplatePath = "world/demo/actors/abyss_rockfish.act";
constexpr const char* JellyTemplatePath = "world/demo/actors/abyss_jelly.act";
constexpr const char* FreezeTemplatePath = "world/demo/actors/abyss_jelly_freeze.act";
constexpr const char* ReleaseTemplatePath = "world/demo/actors/abyss_jelly_release.act";
constexpr const char* FogTemplatePath = "world/demo/actors/abyss_fog_plate.act";
// The fish's opening and closing, the walker's walk played once with the
// region markers (in the walker's animation folder).
constexpr const char* OpenTrackPath = "world/demo/anim/abyss_rockfish_open.anm";
constexpr const char* OpenTrackFile = "abyss_rockfish_open.anm";
constexpr const char* CloseTrackPath = "world/demo/anim/abyss_rockfish_close.anm";
constexpr const char* CloseTrackFile = "abyss_rockfish_close.anm";
constexpr const char* RockFishName = "abyss_rockfish";
constexpr const char* JellyName = "abyss_jelly";
constexpr const char* FreezeName = "abyss_jelly_freeze";
constexpr const char* ReleaseName = "abyss_jelly_release";
constexpr const char* FogName = "abyss_fog_plate";

// From the row's start. The level's cells bring actors in some 45 ahead of
// the hero: the freezing box lies 40 before the jellyfish, where it has just
// come in (it has moved a little), the releasing box 18 before it.
constexpr f32 Width = 100.f;
constexpr f32 FreezeX = 30.f;
constexpr f32 ReleaseX = 52.f;
constexpr f32 JellyX = 70.f;
constexpr f32 JellyY = 2.f;
constexpr f32 RockFishX = 88.f;
constexpr f32 FogX = 94.f;
constexpr f32 FogY = 3.f;
constexpr f32 FogDistance = 4.f;
constexpr f32 FogZ = -2.f; // half the fog distance behind the gameplay plane

Row row();

} // namespace rockfish
} // namespace demoabyss
} // namespace ZOK
