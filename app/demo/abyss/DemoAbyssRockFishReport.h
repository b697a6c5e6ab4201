#pragma once
// The abyss's rock fish row on the frame line and in the closing report:
// "  rockfish STATE region R" (Idle, Detected, Open, Close; 1 while its body
// is an AI region) while the rock fish is in the level, "  jelly hit H speed S at X Y" (the seeking jellyfish has no
// states: whether the boss hit it, its speed and its place) while the
// jellyfish is, and "  fog S" (the fog strength of the background plate)
// while the plate is; the note bird of the row after it, "  notebird STATE
// line N" (its score line, -1 before it has one), while it is in the level;
// the closing line "abyss: rockfish opened N kills N; jelly hunts N" (the
// jellyfish that took aim at a player) with "; notebird sinks N" (the lines
// it sank) once the bird was seen. The frame text also gives the marks the
// note bird row's pad script waits on ("notebird landed", "notebird
// sinking").
#include <string>

namespace ZOK {

class World;

namespace demoabyssrockfishreport {

std::string frameText(const World* world);
std::string reportText();
void clear();

} // namespace demoabyssrockfishreport
} // namespace ZOK
