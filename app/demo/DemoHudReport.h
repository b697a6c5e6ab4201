#pragma once
// The players' HUD row on the frame line and in the closing report: each
// entry in its slot's order with its count (or "join" for the join
// prompt), opacity and pulse state; the tallies of player 0's count in the
// first level the row showed in, the pulses it played there and the players
// whose prompt gave way to their count.
#include <string>

namespace ZOK {
namespace demohudreport {

// "hud 0:13/1.00/0 1:join/0.60/0 2:join/0.00/0 3:join/0.00/0" (player
// index: count/opacity/pulse state, left to right); "hud none" without an
// entry; then "  " and offscreenText's field when it has one. Also keeps
// the figures of reportText.
std::string frameText();
// "offscreen 0 hidden 1 shown" for the players whose bubble actor is in
// play (shown while it is on screen, fading in or out), "" without one;
// also counts the bubbles and the dead souls that came on.
std::string offscreenText();
// "hud: player 0 count 13, pulses 12, joins 3; offscreen bubbles 0; dead
// souls 0".
std::string reportText();
// "offscreen bubbles first shown: p3 at 24,203" (each player's first
// bubble, where it stood in screen pixels as it came on), "" without one.
std::string bubblesText();
void clear();

} // namespace demohudreport
} // namespace ZOK
