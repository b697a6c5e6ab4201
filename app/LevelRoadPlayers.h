#pragma once
// The road's one record of the players in this run: who joined (by the
// game's join flow or the road's harness), whose hero came into play and
// whether beside player 0's, and how often the frames of the levels played
// updated the players' heroes. The closing report's join lines and the
// road's final check read it, so they cannot disagree.
//
// Main thread only.
#include <string>

#include "core/types.h"

namespace ZOK {
namespace roadplayers {

// Within this distance of player 0's hero a partner's hero came in beside
// it (metres).
constexpr f32 BesideRadius = 2.f;

// Player `player` (1 to 3) joined the game.
void joined(u32 player);
// Player `player`'s hero (1 to 3) came into play; `beside` when within
// BesideRadius of player 0's.
void heroInPlay(u32 player, bool beside);
// After a frame of a level: the players' heroes that frame updated.
void countHeroUpdates();

// The players who joined.
u32 joinedCount();
// The players' heroes' updates in the levels' frames.
u32 heroUpdates();
// "players joined: p1 p2 p3, heroes in play beside p0: p1 p2 p3" (", and
// elsewhere: p2" for heroes that came in away from player 0's); "none"
// for an empty list.
std::string joinsText();
void clear();

} // namespace roadplayers
} // namespace ZOK
