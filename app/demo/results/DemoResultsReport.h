#pragma once
// The results stage of demo_data --results on the frame line and in the
// closing report: the gauge's state, count, fill, medals and trophy, and
// each count display's player and Glets left; the closing line gathers the
// total against the top threshold, the awards in their order, the displays
// finished and where confirm took the game. When the four displays have
// finished it gives the controllers' script its mark "results finished".
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demoresultsreport {

// "  gauge recap count 12/15 fill 0.80 medals 2 trophy 0 jar 24" with the
// world's gauge (its state: waiting, arrived or recap; the Glets counted of
// the top threshold; the fill; the medals awarded; 1 once the trophy is;
// the jar's Glets its last draw queued in the glass), then
// "  display 0 player 0 left 3" per count display by rank (player -1 for
// nobody); empty without the gauge.
std::string frameText(const World* world);
// "results: total 18 of 15, medals 0 1, trophy won, displays finished 4,
// confirm -> WorldMap", or empty when no frame saw the gauge.
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing line, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demoresultsreport
} // namespace ZOK
