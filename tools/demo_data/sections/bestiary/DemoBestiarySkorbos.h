#pragma once
// The bestiary's Skorbo section: on the hero's way, skorbo_01 patrols a low,
// short ledge, pausing and turning at its ends, and breathes fire (an
// animation whose two markers start and stop the fire) at the hero as he
// comes; he jumps onto the ledge and punches it three times, the third
// hit killing it. robot_01 walks round and round a closed box beside the
// road, over its top, down its side, along its underside and up its other
// side; skorbo_static_01 hangs from the ceiling of a low passage the hero
// walks through, breathing fire every 2 s (timed mode); waiter_01 carries
// its tray along a ledge of its own, turning with its turning walk at the
// ledge's ends. Past skorbo_01 the hero walks through without stopping.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
class AnimationDependenciesMap;
namespace demobestiary {
namespace skorbos {

constexpr const char* PatrolTemplatePath = "world/demo/actors/bestiary_skorbo_patrol.act";
constexpr const char* RobotTemplatePath = "world/demo/actors/bestiary_robot.act";
constexpr const char* StaticTemplatePath = "world/demo/actors/bestiary_skorbo_static.act";
constexpr const char* WaiterTemplatePath = "world/demo/actors/bestiary_skorbo_waiter.act";
constexpr const char* FlameTrackPath = "world/demo/anim/skorbo_flame.anm";
// The waiter's own skeleton (the walker's, with its tray over its head)
// and its walk and fire on it.
constexpr const char* WaiterSkeletonPath = "world/demo/anim/skorbo_waiter.skl";
constexpr const char* WaiterWalkTrackPath = "world/demo/anim/skorbo_waiter_walk.anm";
constexpr const char* WaiterWalkTrackFile = "skorbo_waiter_walk.anm";
constexpr const char* WaiterFlameTrackPath = "world/demo/anim/skorbo_waiter_flame.anm";
constexpr const char* WaiterFlameTrackFile = "skorbo_waiter_flame.anm";
constexpr const char* TrayPolyline = "tray";
// Dropped onto the waiter's tray from above it, a creature of the hero's
// side: soft, so the tray catches it.
constexpr const char* GuestTemplatePath = "world/demo/actors/bestiary_skorbo_waiter_guest.act";
constexpr const char* GuestName = "waiter_guest_01";
constexpr const char* FlameTrackFile = "skorbo_flame.anm";
constexpr const char* FlameName = "flame";
constexpr const char* PatrolName = "skorbo_01";
constexpr const char* RobotName = "robot_01";
constexpr const char* StaticName = "skorbo_static_01";
constexpr const char* WaiterName = "waiter_01";
// The fire animation: 40 frames, the fire from frame 10 to frame 30.
constexpr unsigned FlameFrames = 40;
constexpr float FlameStartFrame = 10.f;
constexpr float FlameStopFrame = 30.f;
// From the section's start, along the ground (its top at GroundY).
constexpr f32 Width = 26.f;
// The patrol's ledge: low and short, the hero jumps onto it.
constexpr f32 PatrolLedgeFromX = 2.f;
constexpr f32 PatrolLedgeToX = 3.8f;
constexpr f32 PatrolLedgeY = GroundY + 0.6f;
// Three of the hero's quick punches take its health.
constexpr i32 PatrolHealth = 15;
// The robot's box, beside the road above the hero's head.
constexpr f32 RobotFromX = 9.5f;
constexpr f32 RobotToX = 12.5f;
constexpr f32 RobotBottomY = 2.f;
constexpr f32 RobotTopY = 3.5f;
constexpr f32 PassageFromX = 14.f;
constexpr f32 PassageToX = 18.f;
constexpr f32 PassageCeilingY = 1.5f; // above the ground's top
constexpr f32 WaiterLedgeFromX = 20.f;
constexpr f32 WaiterLedgeToX = 25.f;
constexpr f32 WaiterLedgeY = 2.5f;

Section section();
// The waiter's tracks on its own skeleton, for the animations' dependencies
// file.
void addDependencies(AnimationDependenciesMap& map);

} // namespace skorbos
} // namespace demobestiary
} // namespace ZOK
