#pragma once
// The demo's tree creature on the frame line and in the closing report.
#include <string>

namespace ZOK {

class World;

namespace demobuddyreport {

// "buddy stay idle none player none at 20.00", "buddy walk to target walk
// player hero at 20.10": the running leaf of its tree, the walk's state, the
// player fact and its x; "buddy absent" without it. Also keeps the figures of reportText.
std::string frameText(const World* world);
// "trees: buddy ticks N, decides N, walked N m": its tree's ticks, the
// times its running leaf changed, and the distance its controller walked.
std::string reportText();
void clear();

} // namespace demobuddyreport
} // namespace ZOK
