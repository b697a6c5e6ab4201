#pragma once
// The rides on the frame line and in the closing report: "ride <name>
// <state>" while player 0's hero is carried by a suction pipe (its phase)
// or stands on a Drowzo (its state); each Drowzo's and bubble's field; the
// pipes' tally of actors taken and blown out, the Drowzos' squashes,
// bounces and bubbles, and the bubbles' growth and rise.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demoridesreport {

// " ride aspi_pipe pipe" while player 0's hero travels in a pipe of the
// world (" ride ride_drowzo squashed" while he stands on a Drowzo), then
// "  drowzo ride_drowzo squashed standers 1 bounces 1 bubbles 1" for each
// Drowzo and "  bubble 0.40 held y -0.20" (its scale, held by its maker or
// free, its height) for each bubble; empty without any. Also keeps the
// figures of reportText.
std::string frameText(const World* world);
// "rides: pipe aspi_pipe took 1, blew out 1" (each pipe seen, with its
// counts at the last frame it was seen; then "; drowzo ride_drowzo
// squashed 1, bounced 1, bubbles 1" for each Drowzo and "; bubble grew to
// 1.00, rose 2.50" once a bubble was seen), or "rides: none".
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demoridesreport
} // namespace ZOK
