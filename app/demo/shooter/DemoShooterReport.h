#pragma once
// The frame-line fields of the shooter section (demo_data --shooter) and its
// closing line: each player's mode, his flyer's state and stack, and the
// shooter mode's active checkpoint; the closing line tallies the frame the
// mode began, the swallows, spits, base shots and punches, the water
// crossings and the landings asked.
#include <string>

namespace ZOK {

class World;

namespace demosections {
struct Output;
}

namespace demoshooterreport {

// "  shooter p0 mode 1 STATE_NORMAL stack 1/5 at 8.20 0.25 ...  shooter
// enemy shooter_enemy_01 gauge 0.40 at 14.50 -4.00 ...  shootercp
// shooter_cp_01" (the vacuumable actors those of map); empty while no
// player has a flyer.
std::string frameText(const World* map);
// "shooter: mode 1 at frame N; swallowed N, spat N, base shots N, punches N;
// water in N out N; landing asked N"; "shooter: none" when no flyer was
// seen.
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing line, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demoshooterreport
} // namespace ZOK
