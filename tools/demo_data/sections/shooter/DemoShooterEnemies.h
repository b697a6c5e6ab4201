#pragma once
// The shooter section's shooter enemies past the wave (demo_data --shooter),
// both on the shooter enemies' mind (Bor_ShooterAIComponent).
//
// gunner_01, held back (disabled) until a player comes within its
// trigger's box, then firing at the players: its attack behaviour aims
// straight ahead of it (to the left, where the players come from) and its
// clock, handed over by the same trigger, fires bursts of GunnerShots
// bullet actors (Bor_BulletAIComponent), and after each burst its idle
// action sends one seeking bullet (Bor_SeekingBulletAIComponent), which
// searches for the nearest player and turns toward him. A bullet whose nose
// touches a player's flyer hurts it (one hit point, then the flyer's
// immunity lets the burst's other bullets end on it harmlessly). A shot that lands
// plays its hit behaviour; the same shot again within 0.25 s is refused.
//
// biter_01, a close attacker, held back until a player comes near: its
// close attack lunges it at the players. It is vacuumable (one stack
// unit): the hero swallows it.
#include <vector>

#include "core/types.h"
#include "tools/demo_data/sections/shooter/DemoShooterSection.h"

namespace ZOK {

class AnimationDependenciesMap;
class Scene;

namespace demoshootersection {

constexpr const char* GunnerName = "gunner_01";
constexpr const char* GunnerTriggerNames[2] = {"gunner_trigger_01", "gunner_clock_01"};
constexpr const char* GunnerTemplatePath = "world/demo/shooter_gunner.act";
constexpr const char* GunnerTriggerTemplatePaths[2] = {"world/demo/shooter_gunner_trigger.act",
                                                       "world/demo/shooter_gunner_clock.act"};
constexpr const char* GunnerBulletTemplatePath = "world/demo/shooter_gunner_bullet.act";
constexpr const char* GunnerSeekerTemplatePath = "world/demo/shooter_gunner_seeker.act";
// The bullets' look: the walker's bones laid along the flight, still, with
// the nose polyline the bullets test ("L_Col_Trigger") across the tip.
constexpr const char* BulletSkeletonFile = "shooter_bullet.skl";
constexpr const char* BulletSkeletonPath = "world/demo/anim/shooter_bullet.skl";
constexpr const char* BulletTrackFile = "shooter_bullet_fly.anm";
constexpr const char* BulletTrackPath = "world/demo/anim/shooter_bullet_fly.anm";
constexpr const char* BulletNosePolyline = "L_Col_Trigger";
constexpr f32 GunnerX = 74.f;
constexpr f32 GunnerY = -4.f;
constexpr f32 GunnerTriggerX = 71.f;
// Shots per burst, between two shots of a burst and between two bursts
// (seconds).
constexpr i32 GunnerShots = 2;
constexpr f32 GunnerShotInterval = 0.2f;
constexpr f32 GunnerBurstDelay = 0.9f;

constexpr const char* BiterName = "biter_01";
constexpr const char* BiterTriggerName = "biter_trigger_01";
constexpr const char* BiterTemplatePath = "world/demo/shooter_biter.act";
constexpr const char* BiterTriggerTemplatePath = "world/demo/shooter_biter_trigger.act";
constexpr f32 BiterX = 80.f;
constexpr f32 BiterY = -4.f;

void addEnemyFiles(std::vector<File>& out);
void addEnemyDependencies(std::vector<const char*>& out);
void addEnemyAnimDependencies(AnimationDependenciesMap& map);
void placeEnemies(Scene& level);

} // namespace demoshootersection
} // namespace ZOK
