#pragma once
// The friends' second row: friend_02, a friend standing as a pedestal past
// the held friend (game/demo/DemoFriendsSection.h). The hero walks up,
// jumps, comes down onto its top (its "body" bone) and rides it, then jumps
// off beyond it.
#include "tools/demo_data/sections/friends/DemoFriends.h"

namespace ZOK {
namespace demofriends {
namespace pedestal {

Row row();

} // namespace pedestal
} // namespace demofriends
} // namespace ZOK
