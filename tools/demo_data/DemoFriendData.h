#pragma once
// The demo's freed friend (game/demo/DemoFriend.h): the templates of the
// friend, its waypoints, its order zone and its rescue box, and their
// places in the level.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace tools {

// "friend": the walker's mover, look (with a looping "idle"), phantom and
// ground controller, and the friendly behaviour-tree component.
std::vector<u8> friendTemplateBytes();
// The same friend held by a Murkel of that template, with an animation
// tree for its look (its tree runs Murkelified while heldByMurkel holds,
// then works a stone slot it is offered, before the rest of friend_01's).
std::vector<u8> heldFriendTemplateBytes(const char* murkelPath);
// A waypoint of the network: its box and a link component for its links.
std::vector<u8> friendWaypointTemplateBytes();
// The order zone: a phantom detector and the order (4) with its link.
std::vector<u8> friendZoneTemplateBytes();
// The rescue box: a player detector whose trigger sends its linked children
// Bor_EventRescueFriendly once.
std::vector<u8> friendRescueTemplateBytes();
// The friend, its rescue box, its zone and the three waypoints.
void placeFriend(Scene& level);

} // namespace tools
} // namespace ZOK
