#pragma once
// The grunts on the frame line and in the closing report: the enemy nearest
// player 0's hero on screen with its behaviour and action, the roaming
// grunt's step in its roam and its place, and what each grunt did over the
// run.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demogruntsreport {

// "  enemy grunt_roam roam AIWalkInDirAction  grunt_roam roam move at 84.10
// 4.40" (the enemy field names the grunt nearest the hero within half a
// screen, "enemy none" when none is; then the roamer's behaviour and its
// step, one of idle, move, jump_up, hit_wall, uturn, blocked, slope, pause,
// fall, other or none, and its place); empty when the
// world has no grunts. Counts the roamer's climbs, walls and u-turns.
// Then "  grunt_fighter attack strike health 60": the fighter's behaviour,
// its step (in its roam as the roamer's; in its attack one of detect, idle,
// move, uturn, give_up, strike or other) and its health; it counts the
// grants it took, its strikes that took a hit point off the hero and its
// defeat.
std::string frameText(const World* world);
// "enemies: grunt_roam climbs 1 walls 2 u-turns 2; grunt_fighter granted 1
// hits 1, defeated" (the fighter's part once a frame saw it; "standing"
// when it was not defeated) once a frame line saw a grunt; empty otherwise.
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demogruntsreport
} // namespace ZOK
