#pragma once
// Writes the demo's platforms (demo_data --platforms, game/demo/
// DemoPlatforms.h): the seesaw's and the crate's templates and the two
// actors at the first level's start.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demoplatforms {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The two actor templates, for the start-up bundle.
std::vector<File> files();
// The seesaw and the crate, and their templates among the level's
// dependencies.
void placeActors(Scene& level);

} // namespace demoplatforms
} // namespace ZOK
