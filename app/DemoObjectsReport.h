#pragma once
// The bounce triggers, the geyser and the teleport doors of the demo's
// roads on the frame line and in the closing report.
#include <string>

namespace ZOK {

class World;

namespace demoobjectsreport {

// "bounce bouncer_near layer" on a frame where a bounce trigger threw an
// actor (its kind: stim, punch or layer), "geyser Erupting launched 1 hint
// 1" while the level has a geyser (its state, its launched children and
// whether its hint actor is there), "teleport teleport_exit" on a frame
// where a teleport door sent a character; each only where it applies.
std::string frameText(const World* world);
// "bounces 2, geyser launched 3, teleports 1": the bounces and teleports
// seen, the most children the geyser had launched; empty when the level
// had none of them.
std::string reportText();
void clear();

} // namespace demoobjectsreport
} // namespace ZOK
