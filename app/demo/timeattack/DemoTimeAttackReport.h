#pragma once
// The demo level's time attack (demo_data --timeattack) on the frame line
// and in the closing report: the chrono's state, the clock, which targets
// can still be reached and the results' step while the attack can be
// played; the closing lines give the frame the clock started, the time the
// flag stopped it, the best time stored, the medals the results showed and
// where confirm took the game, then the start sequence's count. It gives
// the controllers' script its marks "ta chrono ready", "ta started" and
// "ta results listening".
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

namespace demotimeattackreport {

// "  ta chrono 2 clock 3.25 targets 1/1 results step -1" (the step -1
// while the results are not shown); empty while the level has no time
// attack to play.
std::string frameText();
// "time attack: started at frame 4100, finished at 10.52 s, best 10 s
// stored, medals 1, confirm -> WorldMap", then "time attack: start
// sequence 1, landed 1"; nothing when no frame saw the attack start.
void closingTexts(std::string& report, std::string& sequence);
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demotimeattackreport
} // namespace ZOK
