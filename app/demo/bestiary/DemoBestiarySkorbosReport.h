#pragma once
// The bestiary's Skorbo section on the frame line and in the closing
// report: what the patrolling Skorbo, the robot, the hanging Skorbo and the
// waiter are doing, and what they did over the run.
#include <string>

namespace ZOK {

class World;

namespace demobestiaryskorbosreport {

// "  skorbo move robot move static idle waiter Patrol": the patrol's and
// the robot's step (idle, move, pause, uturn, fall, attack, other or
// none), the hanging Skorbo's (idle, attack, uturn, other or none) and the
// waiter's state; empty without any of them. Counts the fires, the robot's
// corners and the waiter's catches.
std::string frameText(const World* world);
// "bestiary: skorbo_01 fire N; robot_01 corners N; skorbo_static_01 fire
// N; waiter_01 catches N" once a frame saw them; empty otherwise.
std::string reportText();
void clear();

} // namespace demobestiaryskorbosreport
} // namespace ZOK
