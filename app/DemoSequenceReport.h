#pragma once
// The demo's cut scenes on the frame line and in the closing report.
#include <string>

namespace ZOK {

class World;

namespace demoseqreport {

// "seq seq_intro 42 playing" for each cut scene of the world that plays or
// is paused (its frame, its state), several joined by two spaces; empty
// when none plays. Also notes the cut scenes that have played past their
// seen frame.
std::string frameText(const World* world);
// "sequences seen: seq_intro" (the names in the order they were seen), or
// "sequences seen: none".
std::string reportText();
void clear();

} // namespace demoseqreport
} // namespace ZOK
