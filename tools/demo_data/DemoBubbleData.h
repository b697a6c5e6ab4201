#pragma once
// Writes the demo's prize bubbles and health reward (game/demo/
// DemoBubbles.h): the bubble platform past the pad with its two linked
// bubbles, and the heart in the hurt section.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demobubbles {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The platform's, the two bubbles' and the heart's templates, for the
// start-up bundle.
std::vector<File> files();
// The platform, its link to the bubbles, the bubbles at their places and
// the heart.
void placeActors(Scene& level);

} // namespace demobubbles
} // namespace ZOK
