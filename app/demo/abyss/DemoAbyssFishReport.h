#pragma once
// The abyss's fish school on the frame line and in the closing report:
// "  fish N scattered S" (its fish, and those whose steered point is off
// its row by more than ScatterDistance) while its actor is in the level;
// the closing line "abyss: fish scattered N" (the most scattered on one
// frame), unless the chase corridor's line carries that figure.
#include <string>

#include "core/types.h"

namespace ZOK {

class World;

namespace demoabyssfishreport {

constexpr f32 ScatterDistance = 0.5f;

std::string frameText(const World* world);
std::string reportText();
void clear();
// The most fish scattered on one frame so far.
unsigned mostScattered();

} // namespace demoabyssfishreport
} // namespace ZOK
