#pragma once
// The demo's world map on the frame line and in the closing report: the
// loading screen's phase, the world map's leader (its spot, place and walk)
// and its followers, and the level entered from it.
#include <string>

namespace ZOK {
namespace demowmreport {

// "wm level" while the first level plays; "wm loading phase 2 countdown
// 30" on the loading screen; "wm map stand spot demo_level Completed
// leader 0.00 0.00 standing followers 3" on the world map (the spot the
// leader stands on with its state, "spot none" on the way); "wm next demo_level_2" in the
// level entered from it. Also keeps the figures of reportText.
std::string frameText();
// "world map: loading screens 2, map frames N, leader demo_level -> demo_level_2
// x 0.00 to 9.00, walked N frames, followers 3, entered demo_level_2".
std::string reportText();
void clear();

} // namespace demowmreport
} // namespace ZOK
