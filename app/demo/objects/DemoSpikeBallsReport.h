#pragma once
// The spiky balls, the wave balls and the drum skins of the demo's roads on
// the frame line and in the closing report.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demospikeballsreport {

// "spiky circle 1 radius 0.60" for each spiky ball (the circle it is on or
// leaves, its radius before the actor's scale), "waveball 2" for each wave
// ball (0 rest, 1 growing, 2 dangerous, 3 shrinking) and "drum 0.35" for
// each frieze drawn by the drum plugin (its membrane's offset, 0 to 1);
// each only where it applies.
std::string frameText(const World* world);
// "spiked: spiky largest radius 0.60, waveball states 0 1 2 3, dangerous 41
// frames, drum highest 1.00": the largest radius a spiky ball reached, the
// wave ball states seen and its frames in state 2, the highest membrane
// offset; empty when the level had none of them.
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demospikeballsreport
} // namespace ZOK
