#pragma once
// The bestiary's section of the fixed creatures and traps on the frame line
// and in the closing report: the utensil trap's state, its place and its
// mind's health, and whether it fired.
#include <string>

namespace ZOK {

class World;

namespace demobestiaryfixedreport {

// "  utensil stuck at 1.50 -0.50 health 0": the trap's state (none, armed,
// triggered, flying, striking or stuck), its place and health; empty
// without the utensil.
std::string frameText(const World* world);
// "bestiary: utensil fired" once it was seen stuck, "bestiary: utensil
// armed" when seen but never fired; empty when never seen.
std::string reportText();
void clear();

} // namespace demobestiaryfixedreport
} // namespace ZOK
