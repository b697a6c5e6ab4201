#pragma once
// Writes the second level's suction pipe: past the perch, a pipe frieze
// from a mouth over the ground up to a ledge, the pipe actor at its mouth
// (a player box that catches the walking hero) and the exit actor at its
// far end, whose look blows him out onto the ground beyond. And the rides'
// own road (demo_data --rides) at the first level's start: the Drowzo, the
// Nautilus shell, the lift with its wheel and monster, and the bubble
// spawner whose bubble the shrunk hero rides.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demorides {

constexpr const char* PipeName = "aspi_pipe";
constexpr const char* PipeFriezeName = "aspi_frieze";
constexpr const char* PipeExitName = "aspi_exit";
constexpr const char* PipeTemplatePath = "world/demo/actors/aspi_pipe.act";
constexpr const char* PipeExitTemplatePath = "world/demo/actors/aspi_exit.act";
// The mouth over the ground, the frieze rising right to the exit.
constexpr f32 MouthX = 11.f;
constexpr f32 MouthY = 3.5f;
constexpr f32 ExitX = 16.5f;
constexpr f32 ExitY = 4.5f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The pipe's and its exit's templates, for the start-up bundle.
std::vector<File> pipeFiles();
// The other rides' templates, as a level would hold them: the lift, its
// wheel and its monster, the Nautilus shell, the bubble Drowzo, the bubble
// spawner and the bubble they make (the readers' seeds).
constexpr const char* LiftTemplatePath = "world/demo/actors/ride_lift.act";
constexpr const char* WheelTemplatePath = "world/demo/actors/ride_wheel.act";
constexpr const char* MonsterTemplatePath = "world/demo/actors/ride_monster.act";
constexpr const char* ShellTemplatePath = "world/demo/actors/ride_shell.act";
constexpr const char* DrowzoTemplatePath = "world/demo/actors/ride_drowzo.act";
constexpr const char* SpawnerTemplatePath = "world/demo/actors/ride_bubble_spawner.act";
constexpr const char* BubbleTemplatePath = "world/demo/actors/ride_bubble.act";
std::vector<File> rideFiles();
// The pipe frieze, the pipe and its exit on the second level; the
// templates' paths among its dependencies.
void placePipe(Scene& level);

// The rides' road (demo_data --rides), at the first level's start: a bubble
// Drowzo whose plank lies 0.8 over the ground (y -1) where the hero's jump
// from his start lands. Standing squashes it: it bounces him to the point
// beside it (on the ground) and makes a bubble that grows at it, is let go
// full-grown and floats away.
constexpr const char* RoadDrowzoName = "ride_drowzo";
constexpr const char* RoadDrowzoTemplatePath = "world/demo/actors/ride_road_drowzo.act";
constexpr const char* RoadBubbleTemplatePath = "world/demo/actors/ride_road_bubble.act";
constexpr f32 RoadDrowzoX = -3.f;
constexpr f32 RoadDrowzoY = -0.2f;
constexpr f32 RoadDrowzoHalfLength = 1.5f;
// Where it bounces its standers, from itself: onto the ground past it.
constexpr f32 RoadBounceX = 4.f;
constexpr f32 RoadBounceY = -0.5f;
// Past where he lands, the Nautilus shell: its plank 3 long, 0.8 over the
// ground, 0.6 over the shell's centre, so that walking across it covers
// the angle round the centre that turns it (within half a radian each way).
constexpr const char* RoadShellName = "ride_shell";
constexpr const char* RoadShellTemplatePath = "world/demo/actors/ride_road_shell.act";
constexpr f32 RoadShellX = 4.5f;
constexpr f32 RoadShellY = -0.8f;
constexpr f32 RoadShellHalfLength = 1.5f;
constexpr f32 RoadShellRise = 0.6f;
// On the ledge past the shell, the lift and its wheel, bound to it at its
// left, just in front of the hero standing there: his punch pushes the
// lift up; it falls back under its constant fall.
constexpr const char* RoadLiftName = "ride_lift";
constexpr const char* RoadWheelName = "ride_wheel";
constexpr const char* RoadLiftTemplatePath = "world/demo/actors/ride_road_lift.act";
constexpr const char* RoadWheelTemplatePath = "world/demo/actors/ride_road_wheel.act";
constexpr f32 RoadLiftX = 8.6f;
constexpr f32 RoadLiftY = 0.3f;
constexpr f32 RoadWheelOffsetX = -1.f;
// The lift's monster, under the ground below it: once the punches lift it
// past its pursuit start it climbs after the lift and hits it when close;
// the third hit breaks the lift.
constexpr const char* RoadMonsterName = "ride_monster";
constexpr const char* RoadMonsterTemplatePath = "world/demo/actors/ride_road_monster.act";
constexpr f32 RoadMonsterY = -3.f;
// Past the lift a scale tunnel on the ledge that leaves the hero at half
// his size, and a player box at the ledge's end that triggers the bubble
// spawner on the ground beyond, where he stops: its bubble grows at his
// feet and is let go; he jumps and lands on it, small enough to ride it.
constexpr const char* RoadTunnelName = "ride_tunnel";
constexpr const char* RoadTunnelTemplatePath = "world/demo/actors/ride_road_tunnel.act";
constexpr f32 RoadTunnelX = 9.2f;
constexpr f32 RoadTunnelY = 0.75f;
constexpr f32 RoadTunnelHalfLength = 0.8f;
constexpr f32 RoadShrunkScale = 0.5f;
constexpr const char* RoadSpawnerName = "ride_spawner";
constexpr const char* RoadSpawnerTemplatePath = "world/demo/actors/ride_road_spawner.act";
constexpr const char* RoadSpawnerBoxName = "ride_spawner_box";
constexpr const char* RoadSpawnerBoxTemplatePath = "world/demo/actors/ride_road_spawner_box.act";
constexpr const char* RoadRideBubbleTemplatePath = "world/demo/actors/ride_road_ride_bubble.act";
constexpr f32 RoadSpawnerBoxX = 8.6f;
constexpr f32 RoadSpawnerX = 8.75f;
constexpr f32 RoadSpawnerY = 0.7f;
// The level's scene settings on that road: four players at most, enemies
// crushable, and the shrink power-up switched on for every player, which
// lets the tunnel resize the hero.
constexpr const char* RoadSettingsName = "ride_settings";
constexpr const char* RoadSettingsTemplatePath = "world/demo/actors/ride_road_settings.act";
// The templates of that road, for the start-up bundle.
std::vector<File> roadFiles();
// The Drowzo, the shell, the lift with its wheel and monster, the tunnel,
// the spawner and its box, and the road's templates among the level's
// dependencies.
void placeRoad(Scene& level);

} // namespace demorides
} // namespace ZOK
