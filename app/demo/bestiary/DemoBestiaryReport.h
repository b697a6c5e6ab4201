#pragma once
// The bestiary's level (demo_data --bestiary) on the frame line and in the
// closing report: the enemy nearest player 0's hero on screen, with its
// behaviour and action, then each section's own fields; and each section's
// closing line. Each section's report is a row of the table in
// DemoBestiaryReport.cpp (its own file beside it, as
// DemoBestiaryRoamerReport.h is).
#include <string>
#include <vector>

namespace ZOK {

namespace demosections {
struct Output;
}

class AIAction;
class AIBehavior;
class World;

namespace demobestiaryreport {

// "  enemy bestiary_roamer roam AIWalkInDirAction" (the enemy within half a
// screen of the hero, "enemy none" when none is; a waiter's state in place
// of its action: "enemy waiter_01 waiter Patrol") and the sections' fields;
// empty when the world is not the bestiary's level.
std::string frameText(const World* world);
// The sections' closing lines, each without its "zok: " (none when no frame
// saw the level).
std::vector<std::string> reportLines();
void clear();

// The nearest-enemy field's words, for the sections' own fields: the
// behaviour's name (roam, attack, receive_hit, death, trap, launch,
// static, waiter, murkeled, run_away, sleep, other, unnamed or none) and
// the action's class.
const char* behaviorName(const AIBehavior* behavior);
const char* actionClass(const AIAction* action);
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demobestiaryreport
} // namespace ZOK
