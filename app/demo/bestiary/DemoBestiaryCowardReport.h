#pragma once
// The bestiary's coward on the frame line and in the closing report:
// coward_01's step in its flight and its place, and whether it fled and
// how often it jumped.
#include <string>

namespace ZOK {

class World;

namespace demobestiarycowardreport {

// "  coward run_away run at 20.10 1.10": its behaviour's name, its step
// (idle, run, jump, uturn, fall, other or none) and its place; empty
// without it.
std::string frameText(const World* world);
// "bestiary: coward_01 fled, jumps N" once it fled; "bestiary: coward_01
// stood" when a frame saw it but it never fled; empty otherwise.
std::string reportText();
void clear();

} // namespace demobestiarycowardreport
} // namespace ZOK
