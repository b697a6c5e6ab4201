#pragma once
// The demo road's level flow as the program shows it: the frame line's
// fields of the running level's state, the control scheme each of the first
// two players was given and the sound mix by the number of players; a line
// when the level is completed; and the closing report's lines of the end of
// the level (completed, saved, the screen asked for) and of the world's
// spot states as the save holds them.
//
// Main thread only.
#include <string>

namespace ZOK {
namespace DemoLevelEnd {

// The world map's spots read and set the states of their levels' records
// in the universe but make none (a level without a record stays closed),
// so the road gives each level of the demo's worlds and each junction of
// no world its record (closed) once the new game is made, so that
// completing a level opens the next.
void makeWorldLevelRecords();
// "level <tag> state <n>  input p0 <scheme> p1 <scheme>  mix <solo|duo|
// group|none>".
std::string frameText();
// After each frame: a line at the frame a level became completed by its
// end reached in this run (a level a loaded save holds completed is not).
void afterFrame();
// "level <tag> completed, saved to slot 0, screen <name> requested" (or
// what did not happen: "not saved" unless a slot write begun with the
// level's end reached the storage whole), then "world <tag>: <level>
// <state>, ...".
std::string reportText();

} // namespace DemoLevelEnd
} // namespace ZOK
