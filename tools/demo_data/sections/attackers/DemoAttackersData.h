#pragma once
// The creatures that strike (demo_data --attackers; game/demo/DemoAttackers.h):
// their templates (the boxer, the spitter and its seed, the puffball and its
// debris) and their places on the road past the creature target.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demoattackers {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The five templates, for the start-up bundle.
std::vector<File> files();
// The boxer, the puffball and the spitter.
void placeActors(Scene& level);

} // namespace demoattackers
} // namespace ZOK
