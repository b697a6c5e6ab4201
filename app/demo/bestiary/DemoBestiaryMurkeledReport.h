#pragma once
// The bestiary's Murkeled section on the frame line and in the closing
// report: murkeled_01's step in its Murkeled roam and its place, and the
// hits its sweeps landed and the turns it made over the run.
#include <string>

namespace ZOK {

class World;

namespace demobestiarymurkeledreport {

// "  murkeled murkeled move at 2.10 1.10": its behaviour's name (murkeled
// once awake), its step (idle, move, uturn, blocked, pause, fall, other or
// none) and its place; empty without it. Counts its u-turns.
std::string frameText(const World* world);
// "bestiary: murkeled_01 hits 1 u-turns N" once a frame saw it; empty
// otherwise.
std::string reportText();
void clear();

} // namespace demobestiarymurkeledreport
} // namespace ZOK
