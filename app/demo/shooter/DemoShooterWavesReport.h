#pragma once
// The shooter section's waves on the frame line and in its closing line
// (demo_data --shooter): per shooter spawner of the map, its spawnees
// alive of those it spawned and whether the wave is won, lost or still
// running; the closing line gives each wave's outcome and the rewards it
// scattered when it was won.
#include <string>

namespace ZOK {

class World;

namespace demoshooterwavesreport {

// "  wave wave_01 alive 2/3 running" per spawner; empty without one.
std::string frameText(const World* map);
// "; wave_01 won, rewards 3" per wave seen; empty without one.
std::string reportText();
void clear();

} // namespace demoshooterwavesreport
} // namespace ZOK
