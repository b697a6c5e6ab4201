#pragma once
// The friends' row of the dancing wizard (game/demo/DemoFriendsOrders.h):
// red_wizard_02, past the ledge and the pad, roams right onto the dance
// stone, which sends it Bor_EventDance; it walks to the stone and dances
// there, in time with the metronome's bars. No move of the hero's.
#include "tools/demo_data/sections/friends/DemoFriends.h"

namespace ZOK {
namespace demofriends {
namespace dance {

Row row();

} // namespace dance
} // namespace demofriends
} // namespace ZOK
