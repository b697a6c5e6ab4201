#pragma once
// The bestiary's second section of fixed traps on the frame line and in the
// closing report: the hot sauce's state and the actors standing on it, the
// umbrella's state; how often the sauce opened and the umbrella closed.
#include <string>

namespace ZOK {

class World;

namespace demobestiaryfixedtrapsreport {

// "  harissa burning standing 1" (closed, opening, burning or closing) and
// "  umbrella warning" (open, warning, closing, closed or opening); each
// empty without its actor.
std::string frameText(const World* world);
// "bestiary: harissa opened N; umbrella closed N"; empty when neither was
// seen.
std::string reportText();
void clear();

} // namespace demobestiaryfixedtrapsreport
} // namespace ZOK
