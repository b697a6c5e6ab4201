#pragma once
// The game's door sequences on the frame line and in the closing report:
// the page door's run with its state, the doors it went between, how many
// players it carried and the doors the progress record lists as used; the
// hidden area's run with its state, its doors and the players who entered;
// the scale doors' first run with its state and player 0's hero's scale,
// and the doors passed with the scale each gives.
#include <string>

namespace ZOK {
namespace demodoorsreport {

// " HiddenArea FadeOut", " ScaleDoor Entering scale 0.74" and " ChangePage
// FadeOut" while those sequences are listed, for the frame line's seq field; empty otherwise. Also keeps
// the figures of reportText.
std::string sequenceFields();
// "doors: page door_page_a -> door_page_b, travellers 1, used doors 1;
// hidden area cave_entry -> cave_exit, entered 1; scale doors scale_door_a
// 0.50, scale_door_b 1.00" (the last page door's
// run: its doors by name, the most players it carried, and the used doors
// of the saved progress; the last hidden area's doors and the players who
// walked in; the scale doors in the order passed with their scales), each
// part only when its run was seen, or "doors: none".
std::string reportText();
void clear();

} // namespace demodoorsreport
} // namespace ZOK
