#pragma once
// The grunts on the frame line and in the closing report: the enemy nearest
// player 0's hero on screen with its behaviour and action, the roaming
// grunt's step in its roam and its place, and what each grunt did over the
// run.
#include <string>

namespace ZOK {

class World;

namespace demogruntsreport {

// "  enemy grunt_roam roam AIWalkInDirAction  grunt_roam roam move at 84.10
// 4.40" (the enemy field names the grunt nearest the hero within half a
// screen, "enemy none" when none is; then the roamer's behaviour and its
// step, one of idle, move, jump_up, hit_wall, uturn, blocked, slope, pause,
// fall, other or none, and its place); empty when the
// world has no grunts. Counts the roamer's climbs, walls and u-turns.
std::string frameText(const World* world);
// "enemies: grunt_roam climbs 1 walls 2 u-turns 2" once a frame line saw a
// grunt; empty otherwise.
std::string reportText();
void clear();

} // namespace demogruntsreport
} // namespace ZOK
