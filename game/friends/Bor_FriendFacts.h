#pragma once
// The blackboard keys, animation inputs and fact values that the friendly
// behaviour-tree characters and their tree nodes share. Cooked trees name
// facts by these values, so they are the values themselves, not hashes of
// the names below (the names are ours; hashing them gives other ids).
//
// Writers, readers and value types, as the friend (Bor_FriendlyBTAIComponent)
// and the route node (Bor_BTActionWaypointPathFind) use them:
//   heldByMurkel         bool       a Murkel holds the friend (set at load when the template names one)
//   awaitingRescue       bool       the friend waits for Bor_EventRescueFriendly
//   justRescued          bool       set on the rescue event; the tree plays the freed reaction
//   disappearAfterRescue bool       set on release from a Murkel when the template asks
//   murkelTriggered      bool       an EventTrigger reached the held friend
//   hitFaction           u32        the faction of the friend's punches (1)
//   deathTriggered       bool       instant kill or squash; the tree plays the death
//   punchingPlayer       ObjectRef  the player who punched the friend, for punchMemoryTime
//   hitThisFrame         bool       a punch arrived during this update (removed at its end)
//   hitPending           bool       a punch waits for the receive-hit node
//   hitAttacker          ObjectRef  the punch's sender
//   hitLevel             u32        the punch level
//   hitPosition          Vec3d      the impact point
//   hitType              u32        the punch type
//   hitDirection         Vec2d      the push direction
//   hitAction            StringID   the reaction (PunchStim::getActionFromHit)
//   danceStone           ObjectRef  the sender of Bor_EventDance
//   stoneToActivate      ObjectRef  the stone of Bor_EventActivateStone
//   activationSequence   ObjectRef  the sender of Bor_EventActivateStone
//   currentOrder         int        the order in force (BTOrder)
//   orderSender          ObjectRef  the zone of that order
//   targetWaypoint       ObjectRef  the waypoint an order (or a checkpoint) names
//   waypointChanged      bool       presence: plan the route again (the tree removes it)
//   currentWaypoint      ObjectRef  the waypoint last entered
//   destinationReached   any        presence, written by the tree: the route's end
//   objectivePos         Vec2d      the route node: the next waypoint's position
//   objectiveWaypoint    ObjectRef  the route node: the next waypoint
//   objectiveLinkType    int        the route node: the link kind to take (WaypointLinkType)
//   teleportTrigger      EventPtr   a copy of a door or page-exit trigger to follow
//   usingTeleport        int        written by the teleport node while a traversal runs
//   pedestalSupporter    ObjectRef  the pedestal node: the actor whose top the friend rides
//   danceDoor            ObjectRef  the dance node: the door at which to wait for a free stone
//   danceTargetPos       Vec3d      the dance nodes: the stone, or the door's waiting place, to go to
//   hitInProgress        bool       written by the hit node while it runs (the range decider reads it)
// Main thread only (constants).
#include "core/types.h"

namespace ZOK {
namespace friendfacts {

constexpr u32 HeldByMurkel = 0x6CAE04BFu;
constexpr u32 AwaitingRescue = 0xFAC78A43u;
constexpr u32 JustRescued = 0x5EB07559u;
constexpr u32 DisappearAfterRescue = 0xF76D03BDu;
constexpr u32 MurkelTriggered = 0x883926B3u;
constexpr u32 HitFaction = 0x72CA47F9u;
constexpr u32 DeathTriggered = 0x487C27D6u;
constexpr u32 PunchingPlayer = 0x3A922603u;
constexpr u32 HitThisFrame = 0x331BE524u;
constexpr u32 HitPending = 0xB9EB3F95u;
constexpr u32 HitAttacker = 0xD31581B5u;
constexpr u32 HitLevel = 0xE3DDA026u;
constexpr u32 HitPosition = 0xCFEFDCD7u;
constexpr u32 HitType = 0x1D7BC0D5u;
constexpr u32 HitDirection = 0x30B69F63u;
constexpr u32 HitAction = 0x6F3D4C82u;
constexpr u32 DanceStone = 0x125FF5A2u;
constexpr u32 StoneToActivate = 0x2532C4FBu;
constexpr u32 ActivationSequence = 0x372B02E1u;
constexpr u32 CurrentOrder = 0x156BE329u;
constexpr u32 OrderSender = 0xD58D0E71u;
constexpr u32 TargetWaypoint = 0xD7F39F28u;
constexpr u32 WaypointChanged = 0x20E34732u;
constexpr u32 CurrentWaypoint = 0x2EC80961u;
constexpr u32 DestinationReached = 0xAA06701Bu;
constexpr u32 ObjectivePos = 0xB58798DFu;
constexpr u32 ObjectiveWaypoint = 0xDA435017u;
constexpr u32 ObjectiveLinkType = 0x10C0E83Du;
constexpr u32 TeleportTrigger = 0x8642FCFEu;
constexpr u32 UsingTeleport = 0xBE0D8442u;
constexpr u32 PedestalSupporter = 0xC4BF4F0Au;
constexpr u32 DanceDoor = 0x39CAAFFCu;
constexpr u32 DanceTargetPos = 0xC6219414u;
constexpr u32 HitInProgress = 0xBF6C3356u;

// The friend's own faction, given to its punches and asked of askers.
constexpr u32 FriendFaction = 1;

} // namespace friendfacts

namespace friendmarkers {

// The activation animation's marker after which the activate-stone node
// plays its end animation (once the sequence has finished).
constexpr u32 StoneActivationEndMarker = 0xE334EE94u;

// The hit node's markers: "MRK_Perform_Hit", "MRK_Perform_Hit_Start" and
// "MRK_Perform_Hit_Stop" (gameplay or polyline markers), the repeat window
// (gameplay) and the queue's reach check and fill window (polyline).
constexpr u32 PerformHit = 0xD72B73E9u;
constexpr u32 PerformHitStart = 0x5BCF685Au;
constexpr u32 PerformHitStop = 0xF0F4D322u;
constexpr u32 RepeatAllowed = 0x7E6FF100u;
constexpr u32 ReachCheck = 0xF412692Bu;
constexpr u32 QueueFillStart = 0xC095A352u;
constexpr u32 QueueFillStop = 0xD066CB71u;
// The receive-hit node's gravity markers (gameplay).
constexpr u32 GravityOff = 0xA6F0E476u;
constexpr u32 GravityOn = 0xE40EB68Du;

} // namespace friendmarkers

namespace friendinputs {

// Animation inputs the friend sets each animation update (a name the
// animation does not have is ignored), by name.
constexpr const char* Murkelified = "Murkelified";
constexpr const char* MoveX = "MoveX";
constexpr const char* MoveY = "MoveY";
constexpr const char* Move = "move";
constexpr const char* IsSprinting = "IsSprinting";
constexpr const char* Stance = "Stance";
constexpr const char* InAir = "InAir";
// Set by the pedestal node while it carries riders, and by the dance nodes
// until the music reaches the start of a bar (cooked values).
constexpr u32 IsSupporting = 0x3ADBF0F5u;
constexpr u32 WaitForBar = 0xE6C985DDu;

// The combat nodes' inputs, by value.
constexpr u32 HitResult = 0x9C8B20C5u;
constexpr u32 HitReach = 0xF64161BBu;
constexpr u32 ChargePending = 0x871AAD85u;
constexpr u32 PunchUp = 0xA82217CDu;
constexpr u32 PunchType = 0xCBC053B3u;
constexpr u32 RepeatToggle = 0x659298A0u;
constexpr u32 ReceiveHitCrash = 0xBFE7CC2Au;
constexpr u32 ReceiveHitCrashVertical = 0x006DCA22u;
constexpr u32 ReceivedHitLevel = 0xCCC9F456u;
constexpr u32 ReceivedHitType = 0x1D3D5DBDu;

} // namespace friendinputs
} // namespace ZOK
