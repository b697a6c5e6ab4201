#pragma once
// The abyss's basin on the frame line and in the closing report:
// "  glow r R alpha A lit L" (the lantern's radius, its glow's breathing
// alpha, and 1 when the registry of abyss lights answers that player 0's
// hero stands in a light, his flock's included, else 0) while the lantern
// is in the level; "  krill STATE alive N light R" (the firefly krill flock
// that follows player 0's hero, else the first listed: its state, its
// living particles and its abyss light's radius) while a flock is; and
// "  hand STATE ext E" (the abyssal hand's state and its distance from its
// root) while the hand is. The closing line: "abyss: krill follows p0 (or
// none); hand strikes N flees N; lantern lit the hero on N frames", and
// without a flock "abyss: lantern lit the hero on N frames; hand strikes N
// flees N".
#include <string>

namespace ZOK {

class World;

namespace demoabyssbasinreport {

std::string frameText(const World* world);
std::string reportText();
void clear();

} // namespace demoabyssbasinreport
} // namespace ZOK
