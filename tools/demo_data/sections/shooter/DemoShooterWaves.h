#pragma once
// The shooter section's wave (demo_data --shooter): past the water band, a
// trigger the view takes in starts wave_01, a shooter spawner that sends
// three flyers, one after the other (1.5 s apart), to float where the
// hero's flyer passes. Shooter enemies (Bor_ShooterAIComponent), they hover
// by the fly-idle action; each is vacuumable, its ejected behaviour flies
// it as a projectile once spat, and a hit takes its one point of health.
// The hero hangs back before the wave: he swallows the first, spits it into
// the second and shoots the third (the wave is won: every spawnee
// swallowed or dead), whose rewards scatter where the last one fell.
//
// Before it, sucker_01, an enemy that vacuums like the flyer (the flyer's
// look, the vacuum behaviour), floats above the flight line beside a
// floating mine: a first trigger the view takes in asks it to vacuum (state
// 1), and it swallows the mine; a second asks it to spit (state 2), and the
// mine flies down and back toward the players.
#include <vector>

#include "core/types.h"
#include "tools/demo_data/sections/shooter/DemoShooterSection.h"

namespace ZOK {

class Scene;

namespace demoshootersection {

constexpr const char* WaveName = "wave_01";
constexpr const char* WaveTriggerName = "wave_trigger_01";
constexpr const char* WaveTemplatePath = "world/demo/shooter_wave.act";
constexpr const char* WaveTriggerTemplatePath = "world/demo/shooter_wave_trigger.act";
constexpr const char* WaveFlyerTemplatePath = "world/demo/shooter_wave_flyer.act";
constexpr const char* WaveRewardTemplatePath = "world/demo/shooter_wave_reward.act";
constexpr u32 WaveSpawnees = 3;
constexpr f32 WaveTriggerX = 50.f;
constexpr f32 WaveX = 57.5f;

constexpr const char* SuckerName = "sucker_01";
constexpr const char* MineName = "shooter_mine_01";
constexpr const char* SuckerTriggerNames[2] = {"sucker_trigger_01", "sucker_trigger_02"};
constexpr const char* SuckerTemplatePath = "world/demo/shooter_sucker.act";
constexpr const char* SuckerTriggerTemplatePaths[2] = {"world/demo/shooter_sucker_suck.act",
                                                       "world/demo/shooter_sucker_spit.act"};
constexpr f32 SuckerX = 47.f;
constexpr f32 SuckerY = -0.5f;
constexpr f32 MineX = 49.f;
constexpr f32 SuckerTriggerX[2] = {40.f, 54.4f};
constexpr f32 WaveY = -4.f;

// The wave's templates.
void addWaveFiles(std::vector<File>& out);
void addWaveDependencies(std::vector<const char*>& out);
// The spawner and its trigger.
void placeWaves(Scene& level);

} // namespace demoshootersection
} // namespace ZOK
