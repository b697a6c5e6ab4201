#pragma once
// Writes the demo's switches (demo_data --switches, game/demo/
// DemoSwitches.h): the templates of the pressure plate, the spawner and
// its creature, the force field, the conditional trigger and the gate,
// and their actors at the first level's start, linked: the plate to the
// spawner, the field to the spawner ("Lock"), the spawner to the
// conditional trigger ("Dead"), the trigger to the gate.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demoswitches {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The actor templates, for the start-up bundle.
std::vector<File> files();
// The actors, and their templates among the level's dependencies.
void placeActors(Scene& level);

} // namespace demoswitches
} // namespace ZOK
