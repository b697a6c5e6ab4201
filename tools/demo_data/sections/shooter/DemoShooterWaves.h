#pragma once
// The shooter section's wave (demo_data --shooter): past the water band, a
// trigger the view takes in starts wave_01, a shooter spawner that sends
// three flyers, one after the other, to float where the hero's flyer
// passes. They hover by the fly-idle action; each is vacuumable, and its
// ejected behaviour flies it as a projectile once spat. The hero swallows
// the three (the wave is won: every spawnee swallowed), whose rewards
// scatter where the last one was taken, and spits one of them out ahead.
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
constexpr f32 WaveY = -4.f;

// The wave's templates.
void addWaveFiles(std::vector<File>& out);
void addWaveDependencies(std::vector<const char*>& out);
// The spawner and its trigger.
void placeWaves(Scene& level);

} // namespace demoshootersection
} // namespace ZOK
