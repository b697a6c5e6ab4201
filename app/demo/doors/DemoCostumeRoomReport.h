#pragma once
// The costume room of demo_data --doors (on the world map's room) on the
// frame line and in the closing report: each costume's identity and state,
// the price sign's text and the identity player 0 wears; the costume a
// player took last and the player who took it.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace democostumeroomreport {

// "costumes hero:3 wm_follower_2:2 wm_follower_3:1 sign 50 p0 hero" (each
// costume's identity: its state, 0 locked to 3 in use; the sign's price,
// or "none" while it is hidden; player 0's identity); empty where the
// map has no costume.
std::string frameText(const World* map);
// "costume room: costume wm_follower_2 taken by player 0" once a costume
// was taken; empty before.
std::string reportText();
void clear();
// The section's field on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing line, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace democostumeroomreport
} // namespace ZOK
