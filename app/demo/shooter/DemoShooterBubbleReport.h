#pragma once
// The shooter section's hits and bubbles on the frame line and in its
// closing line (demo_data --shooter): per flyer in a bubble its state, per
// flyer still immune after a hit or a revive its immunity left, and the
// bullets in flight (spat actors flying as projectiles, the bullet actions'
// shots); the closing line counts per player the bubbles he became and the
// revives that ended them, and the hits the flyers took.
#include <string>

namespace ZOK {

class Bor_ShooterControllerComponent;
class World;

namespace demoshooterbubblereport {

// The flyer of player `slot` this frame (called once per flyer, in order).
void noteFlyer(unsigned slot, const Bor_ShooterControllerComponent& flyer);
// "  bubble p1 STATE_BUBBLE", "  immune p0 0.83" per flyer noted this
// frame, then "  bullets N" for the map.
std::string frameText(const World* map);
// "; p1 bubble 1 revived 1" per player that was a bubble, then
// "; hits taken N".
std::string reportText();
void clear();

} // namespace demoshooterbubblereport
} // namespace ZOK
