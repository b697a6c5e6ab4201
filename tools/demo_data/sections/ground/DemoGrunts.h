#pragma once
// The grunts of demo_data --ground: grunt_roam, a ground enemy wandering by
// the ground roam on a ledge over the hero's way, between a step one unit
// high (which it jumps up) and a wall three high (which it hits and turns
// at), a second wall closing the ledge's low end. Beside it in the bundle,
// grunt_fighter's template: a ground creature of the enemies' faction that
// roams, detects the hero, strikes from a box in front of it when the fight
// manager lets it and takes two of his punches to be defeated; it stands
// on the ground past grub_01, a health reward before it.
#include <vector>

#include "tools/demo_data/sections/ground/DemoGroundData.h"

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

constexpr const char* GruntFighterTemplatePath = "world/demo/actors/grunt_fighter.act";
constexpr const char* GruntFighterName = "grunt_fighter";
// Its strike: the walk played once, its hit marker two thirds in.
constexpr const char* StrikeTrackPath = "world/demo/anim/grunt_strike.anm";
constexpr const char* StrikeTrackFile = "grunt_strike.anm";
constexpr const char* StrikeName = "strike";
constexpr float StrikeHitFrame = 40.f;
constexpr unsigned GruntFighterHealth = 60;
// The hero's foes' faction in the demo's table (the hero's own is 1).
constexpr unsigned GruntFighterFaction = 0;
// On the ground past grub_01 and before the creek, facing left; a health
// reward (one hit point) before it.
constexpr float GruntFighterX = 95.f;
constexpr const char* FighterHeartName = "health_reward_fighter";
constexpr float FighterHeartX = 91.5f;

// The grunts' templates and the fighter's strike track, for the start-up
// bundle.
std::vector<demoground::File> files();
// Their template paths, for the level's dependencies.
std::vector<const char*> dependencyPaths();
// The grunt's ledge, its step and its walls.
void placeGround(Scene& level);
void placeActors(Scene& level);

} // namespace demogrunts
} // namespace ZOK
