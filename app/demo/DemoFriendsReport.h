#pragma once
// The demo's freed friend (game/demo/DemoFriend.h) on the frame line and in
// the closing report.
#include <string>

namespace ZOK {

class World;

namespace demofriendsreport {

// Once a frame: the tallies of reportText (the rescue's frame, the friend's
// waypoint entries, its route steps).
void afterFrame(const World* world);
// "friend friend_01 rescued 1 wp friend_wp_2 order 4 next friend_wp_3 type 1
// hero wp friend_wp_3": rescued (1 once the friend is freed and the game
// manager lists it), the waypoint it entered last, the order in force (4
// while a target waypoint is set and no other order holds), the route's
// next waypoint and the kind of the link to it, and the waypoint the
// network holds for player 0's hero; "friend none" without the friend.
std::string frameText(const World* world);
// "friends: friend_01 rescued at frame N, waypoints entered K, route steps
// S"; "friends: none" when the friend was never seen.
std::string reportText();
void clear();

} // namespace demofriendsreport
} // namespace ZOK
