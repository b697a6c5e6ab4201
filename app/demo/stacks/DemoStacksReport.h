#pragma once
// The frame-line fields of the demo's breakable stacks and end credits, and
// the closing report line that sums them up.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demostacksreport {

// "  stack blocks N falling M" then each block's slot, state and cell, per
// stack; "  credits line N" per credits actor; empty without either. Also
// keeps the figures of reportText.
std::string frameText(const World* world);
// "stack blocks destroyed D, landed L, credits lines N"; empty when no
// stack or credits was seen.
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demostacksreport
} // namespace ZOK
