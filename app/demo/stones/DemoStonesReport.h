#pragma once
// The stones of demo_data --stones on the frame line and in the closing
// report: the dance door's state and its stone's count, the eye's state,
// the countdown's step, the bar's position and the game metronome's tempo;
// the activation trigger's full slots of its slots, its completion and the
// gate it opens. The closing report gathers the states each went through.
#include <string>

namespace ZOK {

namespace demosections {
struct Output;
}

class World;

namespace demostonesreport {

// "  dance door 2 count 1 eye 1 step 4 bar 0.42 bpm 80" with the world's
// dance door (its state: 0 idle, 1 warm-up, 2 dance, 3 ready for open, 4
// open; its stone's dance count; the eye's state; the countdown's step,
// 0 before it; the game metronome's bar position and tempo), then
// "  dance friend dance_friend_01 node dance bar go stone 2" (the friend on
// the second stone: its running node, its wait for a bar, its stone), then
// "  stones 1/2 stone_a p1 stone_b p0 gate shut" with its activation
// trigger (full slots of its slots, "complete" once it has completed; each
// slot's stone and the player holding it, "-" for none; the gate shut or
// open); empty
// without either. Also keeps the figures of the closing lines.
std::string frameText(const World* world);
// "dance rewards 2" (the collectibles the dance stones asked for), or
// empty when no frame saw a dance stone.
std::string rewardsLine();
// "stones: door 0 1 2 3 4, countdown 1 2 3 4; stone count up to 2; eye 0 3 1
// 4 2 7 8; tempo 120 80 120; activation 0/2 1/2 2/2 complete, gate opened
// 1" (each value as it changed from frame to frame), or empty when no
// frame saw either.
std::string reportText();
// "dance friend: dance_friend_01 danced D frames, W waiting for the bar, G
// in step" (the friend on the door's second stone), or empty without it.
std::string danceFriendLine();
void clear();
// The section's fields on the frame line (demosections::Place::FrameLine).
void frameFields(const demosections::Output& out);
// Its closing lines, then its tallies cleared.
void closingLines(const demosections::Output& out);

} // namespace demostonesreport
} // namespace ZOK
