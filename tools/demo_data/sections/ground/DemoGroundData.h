#pragma once
// The ground creatures of demo_data --ground: the grubs', the critter's and
// the creatures' ends' templates (the bubbler, the watcher, the bounce
// roamer), the trigger that wakes grub_01, the scene settings that make the
// grubs crushable, and their places on the first level's end ground, which
// runs on past them to the moved exit.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;
class TemplateAIBehavior;

namespace demoground {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The section's templates, for the start-up bundle.
std::vector<File> files();
// The level end's ground with the creek's basin, the creek, the watcher's
// perch and the roamer's steps, in place of the plain level end's ground.
void placeLevelEnd(Scene& level);
// The creatures, the trigger and the scene settings on it.
void placeActors(Scene& level);
// The ground creatures' hit reaction (a shove on the walk, half a second)
// and death (the fade, the actor disabled at its end), for other walkers
// of the demo.
TemplateAIBehavior* receiveHit();
TemplateAIBehavior* death();

} // namespace demoground
} // namespace ZOK
