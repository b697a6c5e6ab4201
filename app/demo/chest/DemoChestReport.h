#pragma once
// The fleeing chest of demo_data --chest on the frame line and in the
// closing report: its state and the node it runs from or thinks at, the
// level's relic mask, and the bonus skull's state and size.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demochestreport {

// "chest 2 node 1  relics 0x0000000000000000  skull 1 148" (the chest's
// state, the number of its node, -1 for none; the level's relic mask; the
// bonus skull's state and size in pixels), empty in a level without the
// chest. Also keeps the figures of reportText.
std::string frameText(const World* world);
// "chest: states 1 2 13 2 12 14 15; relics taken 1 (mask
// 0x0000000000000010), teeth taken 1; skull shown 1, 224 pixels at most",
// empty when no chest was seen.
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demochestreport
} // namespace ZOK
