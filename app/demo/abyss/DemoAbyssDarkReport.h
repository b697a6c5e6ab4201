#pragma once
// The abyss's dark zone on the frame line and in the closing report:
// "  swarm alive N spread S close C far F" (its particles alive, its
// spread, its two density inputs) and "  repeller STATE r R" (the gong's
// state, -1 to 3, and its published radius), each while its actor is in
// the level; the closing line "abyss: swarm respawns N; repeller cycles N;
// hero hit N" (the particles respawned, the gong's entries into its rest
// state, the zone's hits on player 0's hero).
#include <string>

namespace ZOK {

class World;

namespace demoabyssdarkreport {

std::string frameText(const World* world);
std::string reportText();
void clear();

} // namespace demoabyssdarkreport
} // namespace ZOK
