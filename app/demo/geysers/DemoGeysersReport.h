#pragma once
// Geyser columns and fluid falls on the frame line and in the closing
// report: "geyser <open|closed> length L users N" for each geyser (its
// drawn length, and the actors standing on its platform polyline), "fall S"
// for each fluid fall (its first stream's state, 0 without one). The
// closing line, only when the run had one of them, counts the geysers seen
// open and the falls whose stream was seen complete:
// "geysers opened 1, falls completed 1".
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demogeysersreport {

// The fields, each after two spaces; empty without any. Also keeps the
// figures of reportText.
std::string frameText(const World* world);
// Empty when no geyser or fall was seen.
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demogeysersreport
} // namespace ZOK
