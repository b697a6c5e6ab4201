#pragma once
// The fire patches on the frame line and in the closing report: "fire
// <state> front F" for each fire of the world, with its sub-patches in
// their loop; the report's tally of how far the front ran, the most
// sub-patches seen looping, and whether the fire went out after burning.
// Beside them, the music staves: "staff <state> ratio R" (how much of the
// curve is unrolled) with the snapped children opened so far, and the
// report's tally of how far it unrolled, the order its children opened in,
// how many closed again and whether it rolled up. Then the lightning
// bolts: "lightning <state> length L from X Y to X Y" (Off, Charging, Open,
// Closing; the bolt's two ends) with their generator's aim "cursor C", and
// the report's count of charges, opens and closes, the longest bolt and the
// punches it sent.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demofirereport {

// "fire fire_patch Burning front 4.00 loop 7 of 7" for each fire patch of
// the world (its name, state, front and looping sub-patches); empty
// without any. Also keeps the figures of reportText.
std::string frameText(const World* world);
// "fire: fire_patch lit, front to 4.00, 7 of 7 sub-patches looped, out"
// (or "still burning") for each fire seen; empty when none was.
std::string reportText();
// "staff: music_staff unrolled to 1.00, children opened staff_note_a then
// staff_note_b, 2 of 2 closed, rolled up"; empty when no staff was seen.
std::string staffReportText();
// "lightning: 5 charges, 5 opens, 5 closes, length to 1.98, 300 punches":
// the lightning bolts' charges, the times they opened and closed, the
// longest they grew and the punches they sent; empty when none was seen.
std::string lightningReportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demofirereport
} // namespace ZOK
