#pragma once
// The demo's freed friend "friend_01", shared by the demo data tool and the
// program's report: a friendly behaviour-tree character on the ground a
// little past the hero's start, waiting for its rescue. The hero walks
// through the rescue box before it, which sends the friend
// Bor_EventRescueFriendly. Around the friend an order zone gives order 4
// (walk to a target waypoint) naming the last of three waypoints along the
// road; the link between the second and the third is tagged "jump".
//
// Its tree, under a root decider: awaitingRescue (asked again every frame)
// -> stay idle; waypointChanged (removed when the branch ends) -> the route
// step (Bor_BTActionWaypointPathFind); a player within FriendStopRadius
// (asked again every frame) -> stay idle, its stopping distance; a player
// within FriendFollowRadius (the nearest, player 0's hero in the demo,
// written into FriendFollowedFact) -> the follow walk
// (Bor_BTActionFollowTarget) after it over the waypoints; walk to
// objectivePos (the zone's order); stay idle.

namespace ZOK {
namespace demo {

constexpr const char* FriendName = "friend_01";
constexpr const char* FriendTemplatePath = "world/demo/actors/friend.act";
constexpr const char* FriendWaypointTemplatePath = "world/demo/actors/friend_waypoint.act";
constexpr const char* FriendZoneTemplatePath = "world/demo/actors/friend_zone.act";
constexpr const char* FriendRescueTemplatePath = "world/demo/actors/friend_rescue.act";
constexpr const char* FriendIdleAnim = "idle";
constexpr const char* FriendZoneName = "friend_zone";
constexpr const char* FriendRescueName = "friend_rescue";
constexpr unsigned FriendWaypointCount = 3;
constexpr const char* FriendWaypointNames[FriendWaypointCount] = {"friend_wp_1", "friend_wp_2", "friend_wp_3"};
constexpr float FriendWaypointX[FriendWaypointCount] = {0.f, 3.f, 6.f};
// The link from the second waypoint to the third carries this kind.
constexpr const char* FriendJumpTag = "jump";
constexpr float FriendX = -3.f;
constexpr float FriendY = -0.5f;
constexpr float FriendRescueX = -4.5f;
// The follow walk's facts: the followed player and the walk's target.
constexpr const char* FriendFollowedFact = "followedPlayer";
constexpr const char* FriendFollowTargetFact = "followTarget";
constexpr float FriendFollowRadius = 200.f;
// The follow walk's stopping distance: a hero nearer than this and the
// friend stands still.
constexpr float FriendStopRadius = 2.5f;
// The order the zone gives: BTOrder_SetTargetWaypoint.
constexpr int FriendZoneOrder = 4;

} // namespace demo
} // namespace ZOK
