#pragma once
// The skull coin of demo_data --doors on the frame line and in the closing
// report: its state, and while carried how far its band is stretched; the
// player who took it, how long he carried it, the band's length when it
// broke and the Glets it paid out.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demoskullcoinreport {

// "coin Idle", "coin Carried 0.84" (the band's length), "coin Won", "coin
// Taken" for the level's coin; empty where the level has none.
std::string frameText(const World* world);
// "skull coin: skull_coin taken by p0, carried 0.40 s, won at band 1.52,
// glets 5" once a coin was seen ("won" missing while it was not); empty
// when no coin was seen.
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demoskullcoinreport
} // namespace ZOK
