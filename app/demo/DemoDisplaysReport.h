#pragma once
// The hero's power-up displays on the frame line and in the closing report.
#include <string>

namespace ZOK {

class Bor_PlayerControllerComponent;

namespace demodisplaysreport {

// "displays heart d 0.93 gauge 3 repeller d 0.25 dz -0.001 shots 0
// vanished 0": what shows of player 0's hero's displays (the heart and its
// distance to the hero, the gauges' particles, the repeller with its
// distance and depth from the hero), the projectiles launched and the
// hearts seen playing their disappearance; "displays none ..." when
// nothing shows. Also keeps the figures of reportText.
std::string frameText(const Bor_PlayerControllerComponent* hero);
// "displays: heart shown A frames, gauge projectiles B, repeller C frames".
std::string reportText();
void clear();

} // namespace demodisplaysreport
} // namespace ZOK
