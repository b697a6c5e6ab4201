#pragma once
// Writes the demo's platforms (demo_data --platforms, game/demo/
// DemoPlatforms.h): the templates of the seesaw, the crate, the state
// platform and its switch, and the chain's platforms, and their actors at
// the first level's start.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demoplatforms {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The actor templates, for the start-up bundle.
std::vector<File> files();
// The seesaw, the crate, the switch, the state platform and the chain,
// and their templates among the level's dependencies.
void placeActors(Scene& level);

} // namespace demoplatforms
} // namespace ZOK
