#pragma once
// The water and swing section's objects on the frame line and in the
// closing report: the swing's first arm, the sinking and the floating
// platforms in the pool, and the swimmer's announcements to the water.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demowaterreport {

// The actors of the section the frame line and player 1's join look for.
constexpr const char* RopeName = "rope";
constexpr const char* RopeSpotName = "rope_spot";

// "swing arm0 Open latched 0  rope 4 bottom -25.60 1.09 hanging 1  sink
// -0.42  float 0.31 -0.05" (the arm's state and the slot of the player it
// holds, - for none; the rope's bodies, its free end's place and the slots
// of the players hanging from it, - for none; the sinking platform's offset
// below its rest height; the floating platform's depth and tilt), each
// field only when its object is in the level; empty when none is. Also
// keeps the swimmer's count for reportText.
std::string frameText(const World* world);
// "swims announced 1" (the swimmer's announcements to the water, entering
// and leaving), empty when no swimmer was seen.
std::string reportText();
// "rope hung p1 430 frames, free end x -26.47 to -24.67" (the frames each
// player hung from the rope, and its free end's leftmost and rightmost x
// meanwhile), "rope hung by nobody", or empty when no rope was seen.
std::string ropeReportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demowaterreport
} // namespace ZOK
