#pragma once
// The abyss's basin on the frame line and in the closing report:
// "  glow r R alpha A lit L" (the lantern's radius, its glow's breathing
// alpha, and 1 when the registry of abyss lights answers that player 0's
// hero stands in a light, else 0) while the lantern is in the level, and
// "  hand STATE ext E" (the abyssal hand's state and its distance from its
// root) while the hand is; the closing line "abyss: lantern lit the hero on
// N frames; hand strikes N flees N".
#include <string>

namespace ZOK {

class World;

namespace demoabyssbasinreport {

std::string frameText(const World* world);
std::string reportText();
void clear();

} // namespace demoabyssbasinreport
} // namespace ZOK
