#pragma once
// The friends' section (demo_data --friends), shared by its data writer
// (tools/demo_data/sections/friends/) and its report (app/demo/friends/):
// the friends it places along the hero's road, one row each. The first is
// held_friend_01, a friendly behaviour-tree character held by a Murkel right
// in front of the hero's start: his punch spawns the Murkel at the friend,
// hands it the same hit, and frees the friend.

namespace ZOK {
namespace demo {

constexpr const char* HeldFriendName = "held_friend_01";
constexpr const char* HeldFriendTemplatePath = "world/demo/actors/held_friend.act";
constexpr const char* HeldMurkelTemplatePath = "world/demo/actors/held_friend_murkel.act";
// In front of the hero's start (x -6), within his punch's reach.
constexpr float HeldFriendX = -5.1f;
constexpr float HeldFriendY = -0.5f;
// Its Murkelified run while held (seconds): one short burst away from the
// hero (about half a unit) and a pause longer than the time to his punch,
// so that it is still within his reach then.
constexpr float HeldFriendRunTimeMin = 0.4f;
constexpr float HeldFriendRunTimeMax = 0.5f;
constexpr float HeldFriendPauseTimeMin = 3.f;
constexpr float HeldFriendPauseTimeMax = 4.f;

// The second row: friend_02, a pedestal on the ground farther right; the
// hero jumps onto its top and rides it, then jumps off beyond it.
constexpr const char* PedestalFriendName = "friend_02";
constexpr const char* PedestalFriendTemplatePath = "world/demo/actors/pedestal_friend.act";
constexpr float PedestalFriendX = -2.f;
constexpr float PedestalFriendY = -0.5f;

// The robot's row: robot_01, the robot companion, stands past the pedestal
// with a grunt of the creatures' faction beyond it; from the level's start
// it walks to the grunt and punches it until it dies (two punches), and the
// hero, coming after it, punches it from behind.
constexpr const char* RobotName = "robot_01";
constexpr const char* RobotTemplatePath = "world/demo/actors/robot.act";
constexpr const char* RobotGruntName = "robot_grunt";
constexpr const char* RobotGruntTemplatePath = "world/demo/actors/robot_grunt.act";
constexpr float RobotX = 0.5f;
constexpr float RobotGruntX = 3.f;
constexpr float RobotY = -0.5f;
} // namespace demo
} // namespace ZOK
