#pragma once
// The friends' row of the ground friends (game/demo/DemoFriendsOrders.h):
// friendly_03, which the order box past the pedestal sends to the order
// marker, where it waits for the hero and exits; and red_wizard_01, which
// roams by the road, greets it, and follows the hero with it, both
// avoidance members. The hero walks into the box, stands while the friend
// walks to the marker, then walks up to it.
#include "tools/demo_data/sections/friends/DemoFriends.h"

namespace ZOK {
namespace demofriends {
namespace ground {

Row row();

} // namespace ground
} // namespace demofriends
} // namespace ZOK
