#pragma once
// The abyss's chase corridor on the frame line and in the closing report:
// "  chase pools N objects N leader X" once the swarm has started (its
// pools, their objects, the leader's x), followed by " lead E" (the
// camera's lead on the leader along its segment, measured after the
// leader's step) on the frames its leader moved on a segment after the
// warm-up without reaching a node; the closing line "abyss: chase started,
// splits N spawns N merges N, hits N; fish scattered N" (the swarm's
// splits, spawns and merges, its touches, and the fish school's figure).
#include <string>

namespace ZOK {

class World;

namespace demoabysschasereport {

std::string frameText(const World* world);
std::string reportText();
void clear();
// Whether the swarm was on the level since the last clear.
bool wasSeen();

} // namespace demoabysschasereport
} // namespace ZOK
