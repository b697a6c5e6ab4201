#pragma once
// The demo's brambles and the checkpoint's sub-anchors on the frame line
// and in the closing report.
#include <string>

namespace ZOK {

class World;

namespace demobramblereport {

// "stims N": the punch stims the level's stim components sent this frame.
// Also keeps, per bramble of the world's root scene, what it sent, the
// frames it spent off screen and what it sent then, and whom its stims
// reached; and the checkpoint's resolved anchors.
std::string frameText(const World* world);
// "brambles: bramble_walkers sent N, off screen F frames sending N, hits
// walker_00 N walker_01 N; bramble_exit ...", or "brambles: none".
std::string reportText();
// "sub-anchors: checkpoint spawn (x, y, z) hint (x, y, z)", or
// "sub-anchors: checkpoint none".
std::string anchorsText();
void clear();

} // namespace demobramblereport
} // namespace ZOK
