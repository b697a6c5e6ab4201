#pragma once
// The bestiary's Murkel section: murkel_trap_01 lurks in the ground under
// the hero's way, its hole spawned beside it and opened while he is near.
// It strikes as he walks over it; a quick punch on its guard is punched back
// at him, and a charged punch (level 2) kills it at once. Further on, a box
// he walks through has the child launcher on the ledge above throw murkel_01
// down to its place in front of him: it flies, lands, attacks him and falls
// to his punches.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace murkels {

constexpr const char* TrapTemplatePath = "world/demo/actors/bestiary_murkel_trap.act";
constexpr const char* HoleTemplatePath = "world/demo/actors/bestiary_murkel_hole.act";
constexpr const char* TrapName = "murkel_trap_01";
constexpr const char* MurkelTemplatePath = "world/demo/actors/bestiary_murkel.act";
constexpr const char* LauncherTemplatePath = "world/demo/actors/bestiary_murkel_launcher.act";
constexpr const char* LaunchBoxTemplatePath = "world/demo/actors/bestiary_murkel_launch_box.act";
constexpr const char* MurkelName = "murkel_01";
constexpr const char* LauncherName = "murkel_launcher";
constexpr const char* LaunchBoxName = "murkel_launch_box";
// The behaviour names the frame line shows.
constexpr const char* TrapBehaviorName = "trap";
// From the section's start.
constexpr f32 Width = 17.f;
constexpr f32 TrapX = 5.f;
// The launch: the box the hero walks through, the launcher on its ledge
// above the road, the Murkel's place on the ground, where it lands.
constexpr f32 LaunchBoxX = 8.5f;
constexpr f32 LauncherX = 10.f;
constexpr f32 LauncherHeight = 4.f;
constexpr f32 MurkelX = 11.5f;
// The trap's shapes: near within DetectHalfWidth, struck within
// AttackHalfWidth (half widths along the ground).
constexpr f32 DetectHalfWidth = 3.f;
constexpr f32 AttackHalfWidth = 1.2f;
// Hits below this level are sent back while its strike's window is open.
constexpr u32 ReturnHitMaxLevel = 2;
// Seconds between the end of a strike and the next: a strike every 4.5 s
// while the hero stands in reach.
constexpr f32 AttackCooldown = 4.f;

Section section();

} // namespace murkels
} // namespace demobestiary
} // namespace ZOK
