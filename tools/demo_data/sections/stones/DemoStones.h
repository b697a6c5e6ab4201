#pragma once
// Writes the demo's stones (demo_data --stones, game/demo/DemoStones.h):
// on demo_level_2, the dance stone in the dance spot's place, the dance
// door on the road past it with its eye bound to it and its countdown
// linked, its second stone past it (linked to the door and to its own eye)
// with the friend who dances there; before the exit, two activation stones linked to their visuals,
// the visuals bound to the activation trigger, the trigger linked to the
// gate it opens, and the spot player 1 joins at.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demostones {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The templates, for the start-up bundle.
std::vector<File> files();
// The actors, and their templates among the level's dependencies.
void placeActors(Scene& level);

} // namespace demostones
} // namespace ZOK
