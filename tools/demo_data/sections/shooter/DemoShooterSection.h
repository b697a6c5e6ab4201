#pragma once
// The shooter section (demo_data --shooter): a level of its own,
// demo_shooter, which a new game opens in place of the demo level. Left to
// right: the platform start (x -4) on a short stretch of ground;
// shooter_cp_01 (x 4), the first shooter checkpoint, whose parameters give
// every player identity the shooter hero (tools/demo_data/DemoShooterData.h)
// to fly; the shooter camera's actor; open sky with two vacuumable enemies
// floating where the flyer passes; wave_01 past the water band
// (DemoShooterWaves.h); gunner_01 and biter_01 past the wave
// (DemoShooterEnemies.h), turret_01 past them (DemoShooterArmour.h);
// shooter_cp_exit (x 94), the exit checkpoint that
// asks the flyers to land on the ground past it, out to the level's exit
// (x 98). The hero walks into his parked flyer at shooter_cp_01 and flies
// on with the scrolling view; players 1 to 3 join at the start and walk
// into their own. The flyer's base shot is a whole-actor projectile
// (Bor_ShooterStimComponent around its bullet), whose hits reach the foes
// as the spat actors' do.
//
// The shooter mode parks its flyers in the base world, so with --shooter
// the game configuration names a base map of its own (an empty scene).
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimatedComponent_Template;
class AnimationDependenciesMap;
class Bor_ShooterActorParameterComponent_Template;
class Bor_ShooterControllerComponent_Template;
class Scene;

namespace demoshootersection {

// The level's scene, in a bundle of its own named for it.
constexpr const char* ScenePath = "world/demo/demo_shooter.isc";
constexpr const char* BundleName = "demo_shooter";
// The base map the game keeps loaded under the gameplay screens.
constexpr const char* BaseMapPath = "world/demo/demo_shooter_base.isc";

constexpr const char* EntryTemplatePath = "world/demo/shooter_checkpoint.act";
constexpr const char* ExitTemplatePath = "world/demo/shooter_checkpoint_exit.act";
constexpr const char* CameraTemplatePath = "world/demo/shooter_camera.act";
constexpr const char* FloaterTemplatePath = "world/demo/shooter_floater.act";
constexpr const char* FloaterPodTemplatePath = "world/demo/shooter_floater_pod.act";
// The flyer the players fly here: the shooter hero's template
// (tools/demo_data/DemoShooterData.h) with a look that plays each state's
// animation, the one-shot ones ending on the end marker.
constexpr const char* FlyerTemplatePath = "world/demo/shooter_flyer.act";
// The flyer's base shot: a whole-actor projectile of the players' faction
// (its bullet flies straight ahead from the mouth for BaseShotLifeTime
// seconds and hits the first foe it touches), pooled by the flyer.
constexpr const char* BaseShotTemplatePath = "world/demo/shooter_base_shot.act";
constexpr u32 PlayersFaction = 1;
constexpr f32 BaseShotSpeed = 9.f;
constexpr f32 BaseShotLifeTime = 1.f;

// The door in the sky and the trigger that opens it as the view passes.
constexpr const char* DoorTemplatePath = "world/demo/shooter_door.act";
constexpr const char* DoorTriggerTemplatePath = "world/demo/shooter_door_trigger.act";
constexpr const char* DoorName = "shooter_door_01";
constexpr const char* DoorTriggerName = "shooter_door_trigger_01";
constexpr f32 DoorTriggerX = 28.f;
constexpr f32 DoorX = 36.f;
constexpr f32 DoorY = 2.f;

constexpr const char* EntryName = "shooter_cp_01";
constexpr const char* ExitName = "shooter_cp_exit";
constexpr const char* CameraName = "shooter_camera";
constexpr const char* EnemyNames[2] = {"shooter_enemy_01", "shooter_enemy_02"};

constexpr f32 CheckpointX = -4.f;
constexpr f32 GroundY = -1.f;
constexpr f32 GroundEndX = 8.f;
constexpr f32 EntryX = 4.f;
// The flyers' height: parked at the entry, they float this far above the
// ground, within the hero's reach as he walks in.
constexpr f32 FlightY = 0.25f;
// The enemies float low: with the stick let go the flyer sinks to the
// view's lower margin (some 4 below the flight's start) and flies on there.
constexpr f32 EnemyX[2] = {14.5f, 25.f};
constexpr f32 EnemyY = -4.f;
// The water band at the bottom of the sky, from the pod's spits to the
// exit (a "swim" region, its surface above the view's lower margin, where
// the flyer flies with the stick let go): he flies into it from its side,
// up out of it, sinks back in and flies out of its far side.
constexpr f32 WaterFromX = 30.f;
constexpr f32 WaterToX = 43.f;
constexpr f32 WaterSurfaceY = -3.f;
constexpr f32 WaterBottomY = -9.f;
// A strip of liquid past the band, under the flyer's low flight: a fluid
// frieze on a liquid (not solid) game material, whose surface edges hold
// the flyer that rests on them while it flies along.
constexpr const char* FluidFriezeConfigPath = "world/demo/friezes/shooter_fluid.fcg";
constexpr const char* LiquidMaterialPath = "world/demo/materials/shooter_liquid.gmt";
constexpr const char* FluidName = "shooter_fluid";
constexpr f32 FluidFromX = 46.f;
constexpr f32 FluidToX = 53.f;
constexpr f32 FluidY = -4.5f;
constexpr f32 ExitX = 94.f;
// The level's own exit, a short walk past the shooter exit.
constexpr f32 LevelExitX = 98.f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The flyer's look: each state's animation, the one-shots ending on the
// end marker, the vacuum's outline on every frame (the vacuuming enemy
// wears it too).
AnimatedComponent_Template* flyerLook();
// The flyer's controller as this section tunes it (its phantom, the vacuum
// let go on release, its margins and wind).
void tuneFlyer(Bor_ShooterControllerComponent_Template& controller);
// A vacuumable actor's parameters: one unit of the stack, taken after a short
// pull; with `spawnPath`, spat as two shots of that template.
Bor_ShooterActorParameterComponent_Template* vacuumable(const char* spawnPath);
// The section's templates (the checkpoints, the camera, the two enemies, the
// flyer) and the flyer's one-shot tracks.
std::vector<File> files();
// The flyer's tracks (the shooter hero's flight and the one-shots) in the
// animation folder's dependency map: the shooter hero's skeleton, the
// walker's texture and patch bank.
void addDependencies(AnimationDependenciesMap& map);
// The empty base map's scene.
std::vector<u8> baseMapBytes();
// The template paths the level depends on.
std::vector<const char*> dependencyPaths();
// The ground, the checkpoints, the camera and the enemies.
void place(Scene& level);
// The hero's road on the controllers' script's clock, from where the demo
// level's road would start once the pause has closed (RoadStartMs).
constexpr u32 RoadStartMs = 11300;
std::string padScript();

} // namespace demoshootersection
} // namespace ZOK
