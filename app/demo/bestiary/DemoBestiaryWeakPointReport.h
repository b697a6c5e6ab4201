#pragma once
// The bestiary's weak point on the frame line and in the closing report:
// weakpoint_01's state and the hits it has left, and what came of it over
// the run (its exposures, the hits it took, its reward child launched, its
// door opened).
#include <string>

namespace ZOK {

class World;

namespace demobestiaryweakpointreport {

// "  weakpoint_01 exposed hits 2": hidden, exposed or dying, and the hits
// its countdown has left, while it is there. Keeps the run's tally.
std::string frameText(const World* world);
// "weakpoint_01 exposed 1 hits 3, child launched, door opened" once a frame
// saw it (", child waiting" and ", door closed" otherwise); empty before.
// The bestiary's report joins it to its "enemies:" line.
std::string reportText();
void clear();

} // namespace demobestiaryweakpointreport
} // namespace ZOK
