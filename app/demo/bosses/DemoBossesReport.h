#pragma once
// The boss level (demo_data --boss NAME) as the road reports it: the frame
// line's field of each boss fighting, "boss <name> <state> step <i>/<n>
// parts <live>" (each boss's row gives what follows its name), and the
// closing line "bosses: <name> <tallies>[ medal]; ..." of the bosses seen,
// "medal" for a boss whose map end (map_end_<name>) showed the boss medal.
//
// Main thread only.
#include <string>

namespace ZOK {

class World;

namespace demosections {
struct Output;
}

namespace demobossesreport {

// "  boss moray ..." for each boss of the map; empty without one.
std::string frameText(const World* map);
// "bosses: moray steps 3 hits 3 died medal; ..."; "bosses: none" when no
// boss and no boss medal was seen.
std::string reportText();
void clear();
// The section's field on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing line, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demobossesreport
} // namespace ZOK
