#pragma once
// Writes the demo's hazards road (demo_data --launchers, game/demo/
// DemoLaunchers.h): the templates of the spiky shell row and its
// creature, the bullet launcher, its bullet and its two switches, the
// Brizzle spawner, its target and its Brizzle, and their actors on the
// first level's start.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demolaunchers {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The actor templates, for the start-up bundle.
std::vector<File> files();
// The actors, and their templates among the level's dependencies.
void placeActors(Scene& level);

} // namespace demolaunchers
} // namespace ZOK
