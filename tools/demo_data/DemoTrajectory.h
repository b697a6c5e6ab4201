#pragma once
// Writes the demo's trajectory content (game/demo/DemoTrajectory.h): the
// node, worm and detector templates, the worm's skeleton, patch bank, pose
// track and texture, and the actors placed past the pad.
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimationDependenciesMap;
class Scene;

namespace demotraj {

struct File {
    const char* path;
    std::vector<u8> bytes;
    bool compress;
    bool texture;
};

// The files, all for the start-up bundle.
std::vector<File> files();
// The worm's track in the animation folder's dependency file.
void addDependencies(AnimationDependenciesMap& map);
// The nodes with their links, the worm and its detector.
void placeActors(Scene& level);
// The dark cloud's templates and actors (demo_data --objects).
std::vector<File> cloudFiles();
void placeCloud(Scene& level);

} // namespace demotraj
} // namespace ZOK
