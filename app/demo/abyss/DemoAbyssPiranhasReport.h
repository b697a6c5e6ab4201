#pragma once
// The abyss's piranha pool on the frame line and in the closing report:
// "  piranhas STATE fish N attacking N" (the school's brain state, its
// fish, those in the air or diving) while its actor is in the level, and
// "  hands STATE slots N" (the water hands: alive, dying or dead, and their
// hands) while theirs is; the closing line "abyss: piranha bites N grants
// N; hero knew piranhas N; oranges pushed N; hands strikes N, dead|alive,
// saved|unsaved" (the punches the school dealt, the fight manager's grants
// it took in an attack state, the frames player 0's hero was in water his
// controller said held piranhas, the oranges that moved, the strikes the
// hands began, whether they were struck dead and whether their checkpoint
// record holds their death).
#include <string>

namespace ZOK {

class World;

namespace demoabysspiranhasreport {

std::string frameText(const World* world);
std::string reportText();
void clear();

} // namespace demoabysspiranhasreport
} // namespace ZOK
