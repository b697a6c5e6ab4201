#pragma once
// Writes the demo's hazards road (demo_data --launchers, game/demo/
// DemoLaunchers.h): the spiky shell row's template and its creature's
// template, and their actors left of the first level's start.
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
