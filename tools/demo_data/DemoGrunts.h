#pragma once
// The grunts of demo_data --ground: grunt_roam, a ground enemy wandering by
// the ground roam on a ledge over the hero's way, between a step one unit
// high (which it jumps up) and a wall three high (which it hits and turns
// at), a second wall closing the ledge's low end.
#include <vector>

#include "tools/demo_data/DemoGroundData.h"

namespace ZOK {

class Scene;

namespace demogrunts {

constexpr const char* GruntRoamTemplatePath = "world/demo/actors/grunt_roam.act";
constexpr const char* GruntRoamName = "grunt_roam";
// The ledge's top, its ends and the step between them.
constexpr float LedgeY = 4.f;
constexpr float LedgeFromX = 83.f;
constexpr float StepX = 85.f;
constexpr float StepLean = 0.3f; // its top past its foot
constexpr float LedgeToX = 89.f;
constexpr float StepHeight = 1.f;
constexpr float WallHeight = 3.f;
constexpr float GruntRoamX = 84.f;

// The grunts' templates, for the start-up bundle.
std::vector<demoground::File> files();
// Their template paths, for the level's dependencies.
std::vector<const char*> dependencyPaths();
// The grunt's ledge, its step and its walls.
void placeGround(Scene& level);
void placeActors(Scene& level);

} // namespace demogrunts
} // namespace ZOK
