#pragma once
// Breakables, dispensers and cages on the frame line and in the closing
// report: "breakable <name> stage N/M" (stages played of the stage count)
// for each breakable, "dispenser <name> state S left N" for each dispenser
// (left -1 when unlimited), "stone <name> shown N [x X]..." for each cage
// stone (its row's actors enabled and their places), "cage <name> state S"
// for each breakable cage;
// the closing line counts the breakables seen destroyed, the dispenses and
// the cages seen broken.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demobreakablesreport {

// The fields, each after two spaces; empty without any. Also keeps the
// figures of reportText.
std::string frameText(const World* world);
// "breakables destroyed 1, dispensed 3, cages broken 1".
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demobreakablesreport
} // namespace ZOK
