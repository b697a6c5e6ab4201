#pragma once
// The bestiary's section of the fixed creatures and traps on the frame line
// and in the closing report: the Vorrix's action, reach and pupil; the
// utensil trap's state, its place and its mind's health; the Vorrix's
// attacks and hurts and whether the utensil fired.
#include <string>

namespace ZOK {

class World;

namespace demobestiaryfixedreport {

// "  vorrix attack reach 0.00 pupil 0.50 0.30": the Vorrix's action (look,
// spot, charge, attack, recover, none, or hit outside its routine), its
// reach and its pupil's two values; then "  utensil stuck at 1.50 -0.50
// health 0": the trap's state (none, armed, triggered, flying, striking or
// stuck), its place and health. Each empty without its actor.
std::string frameText(const World* world);
// "bestiary: vorrix_01 attacks N hurt N; utensil fired" (armed when it was
// never seen stuck); empty when neither was seen.
std::string reportText();
void clear();

} // namespace demobestiaryfixedreport
} // namespace ZOK
