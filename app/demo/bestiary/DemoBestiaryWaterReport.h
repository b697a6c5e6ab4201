#pragma once
// The bestiary's water section on the frame line and in the closing
// report: the blow fish's action and radius, the sword fish's state and how
// far short of its target it is, the spider's instruction, the bird's look
// and the corn's state, and what came of them over the run.
#include <string>

namespace ZOK {

class World;

namespace demobestiarywaterreport {

// "  blowfish inflated radius 1.00 hits 1 swordfish arrival short 1.50
// spider 2 angler light on at 107.30 -0.40 fish at 107.50 -0.20 bird 1.23
// flipped corn float": blowfish_01's action (idle,
// detect, inflate, inflated, deflate or other), its body's radius and its
// hits so far; swordfish_01's state (idle, windup, attack, arrival or other)
// and its distance to its target; the spider's instruction; the angler
// fish's light (on where it sits, off at the fish) and the fish's place; the
// bird's look
// (radians) and facing; the corn's state (rest, launch, target, return,
// float); the released fish's state and place; the floater's place
// (" floater at 115.00 2.50"); each part left out without its actor, all
// empty without any.
std::string frameText(const World* world);
// "bestiary: blowfish_01 inflated N hits N; swordfish_01 dashes N; spider
// loops N; angler light on (off at the end, or missing); bird flips N; corn
// floats" (or "corn rests"); fish released (or held); floater from 1.20 to
// 2.50" (its height when first and last seen, or "missing") once a frame saw
// blowfish_01; empty otherwise.
std::string reportText();
void clear();

} // namespace demobestiarywaterreport
} // namespace ZOK
