#pragma once
// The bestiary's loose fruits on the frame line and in the closing report:
// each fruit's behaviour, place and riders, and what came of them over the
// run.
#include <string>

namespace ZOK {

class World;

namespace demobestiaryloosefruitsreport {

// "  fruit_01 fruit stuck at 208.70 -0.70 riders 0 fruit_02 fruit roam at
// 213.50 -0.40 riders 1": each loose fruit's behaviour (sleep, roam, hit,
// stuck, dead or other), its place and the characters riding it; a fruit
// left out without its actor, empty without either.
std::string frameText(const World* world);
// "bestiary: fruits stuck N pushed N ridden N" (the fruits seen stuck, the
// punches that knocked or pushed one, the rides on one) once a frame saw a
// loose fruit; empty otherwise.
std::string reportText();
void clear();

} // namespace demobestiaryloosefruitsreport
} // namespace ZOK
