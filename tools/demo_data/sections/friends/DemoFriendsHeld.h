#pragma once
// The friends' first row: held_friend_01, the demo's friend held by a
// Murkel, right in front of the hero's start (game/demo/DemoFriendsSection.h),
// running Murkelified while held (one short burst, then a long pause).
// The hero punches it from where he stands: the punch spawns the Murkel at
// the friend and hands it the same hit (it takes it and fights on), and the
// friend is free.
#include "tools/demo_data/sections/friends/DemoFriends.h"

namespace ZOK {
namespace demofriends {
namespace held {

Row row();

} // namespace held
} // namespace demofriends
} // namespace ZOK
