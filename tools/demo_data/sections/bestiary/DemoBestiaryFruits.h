#pragma once
// The bestiary's fruit section: fruit_trap_01 hangs from a branch over the
// road, its spread legs a platform; the hero jumps onto it and stands there
// for its carry time, and it springs (its platform tips him off). At the
// section's end stoneman_01 holds a boulder near the top of a ramp and,
// while the hero is in its box, throws boulders down the slope at him.
//
// The section draws nothing from the shared seeder before the hero comes
// (no frieze, whose making draws one, and no random action length): every
// creature of the sections before it keeps its draws, and so its moves.
#include "tools/demo_data/sections/bestiary/DemoBestiary.h"

namespace ZOK {
namespace demobestiary {
namespace fruits {

constexpr const char* BranchTemplatePath = "world/demo/actors/bestiary_fruit_branch.act";
constexpr const char* RampTemplatePath = "world/demo/actors/bestiary_stone_ramp.act";
constexpr const char* RampTrackPath = "world/demo/anim/stone_ramp.anm";
constexpr const char* RampTrackFile = "stone_ramp.anm";
constexpr const char* StumpTemplatePath = "world/demo/actors/bestiary_fruit_stump.act";
constexpr const char* StumpTrackPath = "world/demo/anim/fruit_stump.anm";
constexpr const char* StumpTrackFile = "fruit_stump.anm";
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
constexpr const char* BoulderRollBehaviorName = "boulder_roll";
constexpr const char* BoulderFlightBehaviorName = "boulder_flight";
// A boulder's roll down the slope (units a second).
constexpr f32 BoulderSpeed = 3.f;
// From the section's start.
constexpr f32 Width = 22.f;
constexpr f32 TrapX = 6.f;
// The stump the hero walks into before the trap: its left face StumpX
// along, StumpHeight high.
constexpr f32 StumpX = 4.8f;
constexpr f32 StumpHeight = 0.7f;
// The trap's platform (its legs spread level), above the ground's top.
constexpr f32 TrapPlatformHeight = 0.8f;
// The actor's scale: its legs 0.5 long and its stalk 0.8 on the walker's
// skeleton, grown to a platform 2 wide.
constexpr f32 TrapScale = 2.f;
constexpr f32 TrapCarryTime = 0.8f;
constexpr f32 TrapCarryWeight = 0.1f;
// The slope the stone man stands on: a ramp up from SlopeFromX, SlopeRise
// high at its top end, SlopeAngle steep; the stone man near its top.
constexpr f32 SlopeFromX = 17.f;
constexpr f32 SlopeRise = 1.5f;
constexpr f32 SlopeAngle = 0.3f;
constexpr f32 StoneManAlong = 0.8f; // of the ramp's length, from its foot
// The stone man's feet on the ramp: it stands there without gravity, the
// ramp's slope being there only once its animation has run (after the
// stone man comes into play).
constexpr f32 StoneManRadius = 0.4f;

Section section();

} // namespace fruits
} // namespace demobestiary
} // namespace ZOK
