#pragma once
// The hero's power-up displays on the demo road: the heart that follows the
// hero at full health (a drawn heart whose AI fades it out and ends it when
// asked for its disappearance), the super-punch gauge's effect (a manual
// trail of up to 10 particles) with the projectile it launches (a spark
// that fades out where it leaves), the box before the plank that gives the
// first super-punch power-up, and the swarm repeller (a pulsing light with
// its swarm component) with the box at the level's start that gives it
// (demo_data --repeller).
#include <vector>

#include "core/types.h"

namespace ZOK {

class Bor_PlayerControllerComponent_Template;
class FxDescriptor_Template;
class FXControl;
class Scene;

namespace demodisplays {

constexpr u32 TrailParticles = 10;
constexpr const char* HeartTexturePath = "world/demo/textures/display_heart.tga";
constexpr const char* SparkTexturePath = "world/demo/textures/gauge_spark.tga";

struct File {
    const char* path;
    std::vector<u8> bytes;
    bool texture;
};

// The four displays' records of the hero's template: the heart, the two
// gauges (the two super-punch power-ups) and the repeller (the power-up
// that survives a hit).
void setHeroDisplays(Bor_PlayerControllerComponent_Template& hero);
// The gauge's trail for the hero's effect bank, and the control that plays it.
FxDescriptor_Template* trailDescriptor(f32 depthOffset);
FXControl gaugeControl();
// The actors' templates and their textures, for the start-up bundle.
std::vector<File> files();
// The box before the plank.
void placeActors(Scene& level);
// The repeller's box at the start (demo_data --repeller).
void placeRepellerGift(Scene& level);

} // namespace demodisplays
} // namespace ZOK
