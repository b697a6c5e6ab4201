#pragma once
// The demo's cut scenes on the frame line and in the closing report.
#include <string>

namespace ZOK {

class World;

namespace demoseqreport {

// "seq seq_intro 42 playing" for each cut scene of the world that plays or
// is paused (its frame, its state), several joined by two spaces; empty
// when none plays. After the state: "wait" while a wait event holds it,
// "skip" on the frame a skip jumped, "banner N" while its banner shows line
// N, and "cam X Y" (the main camera's position). Also notes
// the cut scenes that have played past their seen frame, and the sounds
// their events started.
std::string frameText(const World* world);
// "sequences seen: seq_intro" (the names in the order they were seen), or
// "sequences seen: none".
std::string reportText();
// "; seq_intro jingle 1": the sounds the cut scenes' events started, by
// name and times; empty when none did (the closing report's sounds line).
std::string soundsText();
void clear();

} // namespace demoseqreport
} // namespace ZOK
