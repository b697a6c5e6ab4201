#pragma once
// The bestiary's Murkel section on the frame line and in the closing
// report: the trap Murkel's state, its hole, the hits it sent back and its
// health, and what came of it over the run.
#include <string>

namespace ZOK {

class World;

namespace demobestiarymurkelsreport {

// "  murkel_trap attack hole open returned 1 health 30": the trap's state
// (idle, attack, hit, dead or other), its hole's open flag, the hits sent
// back so far and its health; empty without the trap.
std::string frameText(const World* world);
// "bestiary: murkel_trap_01 punched back N, killed" (or "alive") once a
// frame saw the trap; empty otherwise.
std::string reportText();
void clear();

} // namespace demobestiarymurkelsreport
} // namespace ZOK
