#pragma once
// The trees on the frame line and in the closing report: each platform
// tree's state and its children at their open end, each Bezier tree's
// state, its first branch's grow ratio, whether that branch's polyline is
// in the physics world and whether player 0's hero stands on it; the
// states each went through, its children's arrival at their places and
// the hero's frames on the vine.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demotreesreport {

// "  tree OpeningLoop open 1/3" for each platform tree of the world, then
// "  vine Open ratio 1.00 polyline on hero on" for each Bezier tree (its
// first branch; "polyline off" when not in the world, "hero on" only while
// player 0's hero stands on it); empty without any. Also keeps the figures
// of reportText.
std::string frameText(const World* world);
// "platform and Bezier trees: tree platform_tree Closed > OpeningLoop > OpeningWait > Open, open
// 3/3, at their places 3/3; vine vine Closed > OpeningLoop > Open, ratio
// 0.00 to 1.00, hero on it 90 frames" (each tree seen, in name order), or
// "platform and Bezier trees: none".
std::string reportText();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demotreesreport
} // namespace ZOK
