#pragma once
// The bestiary's fruit section: fruit_trap_01 hangs from a branch over the
// road, its spread legs a platform; the hero jumps onto it and stands there
// for its carry time, and it springs (its platform tips him off). At the
// section's end stoneman_01 holds a boulder on the top of a hill and,
// while the hero is in its box, throws boulders down the slope at him.
#include "tools/demo_data/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace fruits {

constexpr const char* TrapTemplatePath = "world/demo/actors/bestiary_fruit_trap.act";
constexpr const char* StoneManTemplatePath = "world/demo/actors/bestiary_stoneman.act";
constexpr const char* BoulderTemplatePath = "world/demo/actors/bestiary_boulder.act";
constexpr const char* TrapHangTrackPath = "world/demo/anim/fruit_trap_hang.anm";
constexpr const char* TrapHangTrackFile = "fruit_trap_hang.anm";
constexpr const char* TrapSpringTrackPath = "world/demo/anim/fruit_trap_spring.anm";
constexpr const char* TrapSpringTrackFile = "fruit_trap_spring.anm";
constexpr const char* TrapName = "fruit_trap_01";
constexpr const char* StoneManName = "stoneman_01";
// The behaviour names the frame line shows.
constexpr const char* ThrowBehaviorName = "stoneman_throw";
// From the section's start.
constexpr f32 Width = 28.f;
constexpr f32 TrapX = 4.f;
// The trap's platform (its legs spread level), above the ground's top.
constexpr f32 TrapPlatformHeight = 0.8f;
// The actor's scale: its legs 0.5 long and its stalk 0.8 on the walker's
// skeleton, grown to a platform 1.4 wide.
constexpr f32 TrapScale = 1.4f;
constexpr f32 TrapCarryTime = 0.8f;
constexpr f32 TrapCarryWeight = 0.1f;
// The hill the stone man stands on: up from SlopeFromX to SlopeToX,
// HillHeight above the road, flat to HillTopToX and down again by HillEndX.
constexpr f32 SlopeFromX = 16.f;
constexpr f32 SlopeToX = 21.f;
constexpr f32 HillHeight = 1.5f;
constexpr f32 HillTopToX = 24.f;
constexpr f32 HillEndX = 26.f;
constexpr f32 StoneManX = 22.5f;

Section section();

} // namespace fruits
} // namespace demobestiary
} // namespace ZOK
