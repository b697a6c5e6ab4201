#pragma once
// The game's door sequences on the frame line and in the closing report:
// the page door's run with its state, the doors it went between, how many
// players it carried and the doors the progress record lists as used; the
// hidden area's run with its state, its doors and the players who entered;
// the scale doors' first run with its state and player 0's hero's scale,
// and the doors passed with the scale each gives; the scale tunnels player
// 0's hero walks through, with how far along he is and his scale.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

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
// 0.50, scale_door_b 1.00; tunnels scale_tunnel_narrow 1.00 -> 0.50" (...
// the tunnels walked through, each with the hero's scale as he entered it
// and as he stood once out of it), each part only when its run was seen,
// or "doors: none".
std::string reportText();
// "tunnel scale_tunnel_narrow 0.42 scale 0.79" while player 0's hero is in
// a scale tunnel of the level (how far along it he stands and his scale),
// "tunnel none scale 0.50" out of them; empty where the level has none.
std::string tunnelText(const World* world);
// "funnel scale_funnel swallowing scale 1.00" (idle before it took player
// 0's hero, swallowing while he is in transit, out after, and his scale) for
// the level's first scale funnel; empty where the level has none.
std::string funnelText(const World* world);
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demodoorsreport
} // namespace ZOK
