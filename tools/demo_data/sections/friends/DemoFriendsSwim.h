#pragma once
// The friends' row of the swimming wizard (game/demo/DemoFriendsOrders.h):
// red_wizard_03 in the friends' pool left of the hero's start swims toward
// him and jumps out of the water. No move of the hero's.
#include "tools/demo_data/sections/friends/DemoFriends.h"

namespace ZOK {
namespace demofriends {
namespace swim {

Row row();

} // namespace swim
} // namespace demofriends
} // namespace ZOK
