#pragma once
// The bestiary's second section of fixed traps on the frame line and in the
// closing report: the hot sauce's state and the actors standing on it, the
// umbrella's state, the dark bird's state and place; how often the sauce
// opened, the umbrella closed and the bird came to its perch.
#include <string>

namespace ZOK {

class World;

namespace demobestiaryfixedtrapsreport {

// "  harissa burning standing 1" (closed, opening, burning or closing) and
// "  umbrella warning" (open, warning, closing, closed or opening), "
// dark_bird perched at X Y" (absent, flying_in, perched, flying_off or
// loose); each empty without its actor.
std::string frameText(const World* world);
// "bestiary: harissa opened N; umbrella closed N; dark_bird_01 perched N";
// empty when none of them was seen.
std::string reportText();
void clear();

} // namespace demobestiaryfixedtrapsreport
} // namespace ZOK
