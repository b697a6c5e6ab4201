#pragma once
// The friends' stone row (game/demo/DemoFriendsStone.h): an activation
// sequence of two stones at the hero's start, one under him, one the freed
// held_friend_01 is offered and activates with him (its tree's stone node,
// Bor_BTActionActivateStone). The row adds no move to the script: the hero
// holds his stone from the start, and the friend takes its own once the
// punch of the row before has freed it.
#include "tools/demo_data/sections/friends/DemoFriends.h"

namespace ZOK {
namespace demofriends {
namespace stone {

Row row();

} // namespace stone
} // namespace demofriends
} // namespace ZOK
