#pragma once
// Writes the demo's platforms (demo_data --platforms, game/demo/
// DemoPlatforms.h): the templates of the seesaw, the crate, the state
// platform (with its skeleton and its idle and transition tracks) and its
// switch, the chain's platforms and the spiky platform (with its skeleton
// and track), and their actors at
// the first level's start.
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimationDependenciesMap;
class Scene;

namespace demoplatforms {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The actor templates, for the start-up bundle, and the spiky platform's
// skeleton and track.
std::vector<File> files();
// The state platform's and the spiky platform's tracks among the animation
// dependencies.
void addDependencies(AnimationDependenciesMap& map);
// The seesaw, the crate, the switch, the state platform, the chain and the
// spiky platform, and their templates among the level's dependencies.
void placeActors(Scene& level);

} // namespace demoplatforms
} // namespace ZOK
