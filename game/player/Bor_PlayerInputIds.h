#pragma once
// The actions the hero reads, and the names of its animation inputs, in their slot order: the
// controller resolves each to its index in the animated component once the
// animation resources are ready, and writes slot k into input k. Slots 35 to
// 58 are the ones the current state writes (the state slot enums below).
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

// The markers of the punch animations: a hit released at once (and its
// memory forgotten), a hit that stays active, the end of a hit, the point
// from which input may interrupt the punch, the hit previews (once, and
// accumulated until released), the end of a preview, the permanent hit, the
// crush's impact and the combo's window for the next punch. The perform,
// stay-active and stop markers are the same names as gameplay and polyline
// markers.
constexpr const char* MarkerHitPerform = "MRK_Hit_Perform";
constexpr const char* MarkerHitPerformActive = "MRK_Hit_PerformActive";
constexpr const char* MarkerHitStop = "MRK_Hit_Stop";
constexpr const char* MarkerHitInterruptible = "MRK_Hit_CanExit";
constexpr const char* MarkerHitPreview = "MRK_Hit_Preview";
constexpr const char* MarkerHitPreviewHold = "MRK_Hit_PreviewHold";
constexpr const char* MarkerHitEndPreview = "MRK_Hit_EndPreview";
constexpr const char* MarkerHitPermanent = "MRK_Hit_Permanent";
constexpr const char* MarkerCrushImpact = "MRK_Crush_Impact";
constexpr const char* MarkerCombo = "MRK_Combo";
// The markers of the hit reactions: the point where a hero left without hit
// points dies, and the top and the end of the float of a punch up.
constexpr const char* MarkerHitDeathCheck = "MRK_Hit_DeathCheck";
constexpr const char* MarkerPunchUpApex = "MRK_PunchUp_Apex";
constexpr const char* MarkerPunchUpEnd = "MRK_PunchUp_End";
// The markers of the hang and climb animations, by the values the data
// gives them: the point from which a hang or a climb up may be left, the
// climb's push on its rope and its turn; and the drop into a hang's
// permission to jump.
constexpr u32 MarkerHangCanExit = 0xBA493671u;
constexpr u32 MarkerClimbImpulse = 0x9A3163D8u;
constexpr u32 MarkerClimbTurn = 0x2B5986FCu;
constexpr const char* MarkerIdleToHangJumpAllowed = "MRK_IdleToHang_JumpAllowed";
// The level-start appearance: its action, the marker that ends it and the
// one from which any input cuts it short (the same as the drop into a
// hang's jump permission).
constexpr const char* ActionStartLevel = "StartLevel";
constexpr const char* MarkerStartLevelEnd = "MRK_StartLevel_End";
constexpr const char* MarkerStartLevelInterruptible = MarkerIdleToHangJumpAllowed;
// The hang-to-standing animation's action, by its value.
constexpr u32 ActionHangToStanding = 0xCA61508Du;
// The camera shakes of punch levels 0 to 3, and the pad rumble of a crush.
constexpr u32 PunchShakeCount = 4;
constexpr const char* PunchShakes[PunchShakeCount] = {"punchShake0", "punchShake1", "punchShake2", "punchShake3"};
constexpr const char* RumbleCrush = "crushRumble";
// The punch animations' hit polylines: the crush's impact and its two
// sides, and the two edges of a permanent hit.
constexpr const char* PolylineCrushImpact = "PL_CrushImpact";
constexpr const char* PolylineCrushSideA = "PL_CrushSideL";
constexpr const char* PolylineCrushSideB = "PL_CrushSideR";
constexpr const char* PolylinePermanentA = "PL_PermanentA";
constexpr const char* PolylinePermanentB = "PL_PermanentB";
// The bone the hit effects start from.
constexpr const char* BoneHitFx = "arm";
// The material effect of a punch against scenery.
constexpr const char* FxHitWall = "HitWallFx";

// The hero's effects, as the effect data names them. The sprint effect
// takes the sprint-hold action's name.
constexpr const char* FxSlide = "slideFx";
constexpr const char* FxWallSlide = "wallSlideFx";
constexpr const char* FxSprint = ActionSprintHold;
constexpr const char* FxSprintReduced = "sprintReducedFx";
constexpr const char* FxWallRun = "wallRunFx";
constexpr const char* FxWallRunReduced = "wallRunReducedFx";
constexpr const char* FxDeadSoul = "deadSoulFx";
constexpr const char* FxWhirlwing = "helicoFx";
constexpr const char* FxJump = "jumpFx";
constexpr const char* FxWallJump = "wallJumpFx";
constexpr const char* FxLand = "landFx";
constexpr const char* FxWallLand = "wallLandFx";
constexpr const char* FxBounceOnLine = "bounceOnLineFx";
constexpr const char* FxDive = "diveFx";
constexpr const char* FxDiveOut = "diveOutFx";
constexpr const char* FxSnap = "snapFx";
constexpr const char* FxChangePage = "changePageFx";
constexpr const char* FxTimeAttack = "timeAttackFx";
// The page door's effects on the hero: the trail of the travel, and a door
// that refuses him.
constexpr const char* FxPageTravel = "pageTravelFx";
constexpr const char* FxPageRefused = "pageRefusedFx";
// The animations of the return of the teeth: the one who returns them, and
// every other player.
constexpr const char* AnimReturnTeethA = "ReturnTeeth_Give";
constexpr const char* AnimReturnTeethB = "ReturnTeeth_Watch";

// The four sound and effect inputs: the animation slots 0, 1, 2 and 11.
constexpr u32 SoundInputCount = 4;
constexpr u32 SoundInputSlots[SoundInputCount] = {0, 1, 2, 11};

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

// The slots the states write (from FirstStateSlot, below AnimInputCount),
// one enum per state: a state's own meaning of a slot it shares with the
// others. A new state adds its enum here, named for the state.
constexpr u32 FirstStateSlot = 35;

enum IdleSlot : u32 {
    IdleSlot_CornerPose = FirstStateSlot,
    IdleSlot_Rolling,
    IdleSlot_Supporting,
    IdleSlot_LayingDown,
    IdleSlot_LowRoof,
    IdleSlot_End, // one past the last
};

enum JumpSlot : u32 {
    JumpSlot_Acrobatic = FirstStateSlot,
    JumpSlot_Aim,
    JumpSlot_WallRun,
    JumpSlot_Carrying,
    JumpSlot_End, // one past the last
};

// The falling state leaves the first state slot alone.
enum FallSlot : u32 {
    FallSlot_Mode = FirstStateSlot + 1,
    FallSlot_Upright,
    FallSlot_End, // one past the last
};

// The charge: its progress toward the next level, and a u-turn kick pending.
enum HitPrepareSlot : u32 {
    HitPrepareSlot_Charge = FirstStateSlot,
    HitPrepareSlot_UTurnKick,
    HitPrepareSlot_End, // one past the last
};

// The release (and the combo, which adds its variant).
enum HitReleaseSlot : u32 {
    HitReleaseSlot_CrushTime = FirstStateSlot,
    HitReleaseSlot_CrushFinished,
    HitReleaseSlot_HitResult,
    HitReleaseSlot_HitRatio,
    HitReleaseSlot_ComboVariant,
    HitReleaseSlot_End, // one past the last
};

// The hit reaction: the landing speed of a punch up.
enum HitReceiveSlot : u32 {
    HitReceiveSlot_LandingSpeed = FirstStateSlot,
    HitReceiveSlot_End, // one past the last
};

// The climb: at the end of the polyline's last edge (the idle state's
// corner-pose slot).
enum ClimbSlot : u32 {
    ClimbSlot_AtEnd = FirstStateSlot,
    ClimbSlot_End, // one past the last
};

// The blend out of a hang into the jump, 0 to 1.
enum HangToJumpSlot : u32 {
    HangToJumpSlot_Blend = FirstStateSlot + 3,
    HangToJumpSlot_End, // one past the last
};

static_assert(ClimbSlot_End <= AnimInputCount && HangToJumpSlot_End <= AnimInputCount,
              "every state slot is one of the hero's animation inputs");

// The revive flight: its progress, reaching 1 at half the flight.
enum ReviveSlot : u32 {
    ReviveSlot_Flight = FirstStateSlot,
    ReviveSlot_End, // one past the last
};

// The revive flight's animation action.
constexpr const char* AnimRevive = "Revive";

// Water: the region type of a swim area, the swim state's action and the
// marker that ends its turn animation (the side flip is over).
constexpr const char* SwimRegionType = "Swim";
constexpr const char* AnimSwim = "Swim";
constexpr const char* MarkerSwimTurnEnd = "MRK_Swim_UTurn_End";
// The swing's action; the dance plays the idle state's.
constexpr const char* AnimSwing = "Swing";
constexpr const char* AnimSnapDance = "Idle";

// In water: the dive power-up on, the plunge pressing down, the body's
// bend (0.5 straight) and the side flipped by the body's rotation.
enum SwimSlot : u32 {
    SwimSlot_DivePowerUp = FirstStateSlot,
    SwimSlot_PlungeDiving,
    SwimSlot_Curve,
    SwimSlot_SideFlipped,
    SwimSlot_End, // one past the last
};

// On the swing: the phase of the pendulum, 0 to 3.
enum SwingSlot : u32 {
    SwingSlot_Quadrant = FirstStateSlot,
    SwingSlot_End, // one past the last
};

// In the dance: the stick up, the stick down.
enum SnapDanceSlot : u32 {
    SnapDanceSlot_Up = FirstStateSlot,
    SnapDanceSlot_Down,
    SnapDanceSlot_End, // one past the last
};

static_assert(SwimSlot_End <= AnimInputCount && SwingSlot_End <= AnimInputCount && SnapDanceSlot_End <= AnimInputCount,
              "every state slot is one of the hero's animation inputs");

// Through a star gate: the stage the hero is in (0 sucked in, 1 hovering,
// 2 travelling, 3 falling out).
enum StargateSlot : u32 {
    StargateSlot_Stage = FirstStateSlot,
    StargateSlot_End, // one past the last
};

static_assert(StargateSlot_End <= AnimInputCount, "every state slot is one of the hero's animation inputs");

// The head bone a partner stands on when the hero supports him, and the
// actions the hero plays on a pedestal: hopping on, then standing.
constexpr const char* BonePedestalHead = "B_Head";
constexpr const char* ActionPedestalHop = "FALL";
constexpr const char* ActionPedestalStand = "Idle";

static_assert(ReviveSlot_End <= AnimInputCount && HitReceiveSlot_End <= AnimInputCount &&
                  IdleSlot_End <= AnimInputCount && JumpSlot_End <= AnimInputCount && FallSlot_End <= AnimInputCount &&
                  HitPrepareSlot_End <= AnimInputCount && HitReleaseSlot_End <= AnimInputCount,
              "every state slot is one of the hero's animation inputs");

// The region type inside which the heroes do not push each other apart, and
// the tag of the level whose heroes get the special level flag on activation.
constexpr const char* NoSoftCollisionRegionType = "NoSoftCollisionRegion";
constexpr const char* SpecialLevelTag = "special_fall_level";

} // namespace Bor_PlayerInputIds

} // namespace ZOK
