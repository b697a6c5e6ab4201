#pragma once
// The actions the hero reads, and the names of its animation inputs, in their slot order: the
// controller resolves each to its index in the animated component once the
// animation resources are ready, and writes slot k into input k. Slots 35 to
// 58 are the ones the current state writes.
#include "core/types.h"

namespace ZOK {

namespace Bor_PlayerInputIds {

// The actions the hero reads, as the input configuration names them.
constexpr const char* ActionMoveX = "MOVE_X";
constexpr const char* ActionMoveY = "MOVE_Y";
constexpr const char* ActionAttack = "ATTACK";
constexpr const char* ActionAttackHold = "ATTACK_HOLD";
constexpr const char* ActionJump = "JUMP";
constexpr const char* ActionJumpHold = "JUMP_HOLD";
constexpr const char* ActionWhirlwing = "WHIRLWING";
constexpr const char* ActionWhirlwingHold = "WHIRLWING_HOLD";
constexpr const char* ActionSprintHold = "SPRINT_HOLD";
constexpr const char* ActionGiveUp = "GIVE_UP";
constexpr const char* ActionSprint = "SPRINT";

// The markers of the hero's animations: the turn (the body has turned), the
// permission to flip the actor at the turn, and the end of an air righting.
constexpr const char* MarkerUTurn = "MRK_UTurn";
constexpr const char* MarkerFlipAllowed = "MRK_UTurn_FlipAllowed";
constexpr const char* MarkerAirTurn = "MRK_AirTurn_End";

constexpr u32 AnimInputCount = 59;

constexpr const char* AnimInputNames[AnimInputCount] = {
    "Speed",
    "SpeedAlongFacing",
    "SpeedUp",
    "AverageSpeedX",
    "AverageSpeedY",
    "MoveInputLength",
    "MoveInputX",
    "MoveInputY",
    "Stance",
    "PreviousStance",
    "InAir",
    "PunchLevel",
    "ReceivedHitLevel",
    "HangMode",
    "ActionPose",
    "Mood",
    "Angle",
    "UTurn",
    "AchievedSpeedFactor",
    "PunchType",
    "ReceivedHitType",
    "Supporting",
    "CoopHangRole",
    "PartnerStance",
    "PartnerHangMode",
    "Sprinting",
    "IdleTime",
    "GroundAngle",
    "PathBlocked",
    "DeathType",
    "PunchOrientation",
    "MoveCursor",
    "Sliding",
    "Crouching",
    "RightedInAir",
    "StateInput35",
    "StateInput36",
    "StateInput37",
    "StateInput38",
    "StateInput39",
    "StateInput40",
    "StateInput41",
    "StateInput42",
    "StateInput43",
    "StateInput44",
    "StateInput45",
    "StateInput46",
    "StateInput47",
    "StateInput48",
    "StateInput49",
    "StateInput50",
    "StateInput51",
    "StateInput52",
    "StateInput53",
    "StateInput54",
    "StateInput55",
    "StateInput56",
    "StateInput57",
    "StateInput58",
};

} // namespace Bor_PlayerInputIds

} // namespace ZOK
