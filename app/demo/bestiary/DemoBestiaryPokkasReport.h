#pragma once
// The bestiary's Pokka section on the frame line and in the closing report:
// pokka_01's state, place, stims and the angle of its last hit; the hands'
// markers passed to their gate and how far the gate has opened; the two
// riders over the pool; the Pokka's bristles, hits and squash and the
// hands' markers at the end.
#include <string>

namespace ZOK {

class World;

namespace demobestiarypokkasreport {

// "  pokka Bristle at 98.50 -0.70 stims 12 angle 160": the Pokka's state
// (its hopping behaviour's, or crush, death, hit when another behaviour is
// current), its place, the stims it has sent and the last one's angle in
// degrees; "  hands markers 1 gate open 0.40" (shut before it rises); "
// riders platform at X Y tweened STATE at X Y". Each empty without its
// actor.
std::string frameText(const World* world);
// "bestiary: pokka_01 bristles N hits N, squashed; hands markers 2" (not
// squashed when its squash was never seen); empty when the section was
// never seen.
std::string reportText();
void clear();

} // namespace demobestiarypokkasreport
} // namespace ZOK
