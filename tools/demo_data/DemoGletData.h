#pragma once
// Writes the demo's Glets (game/demo/DemoGlets.h): the Glet (also the
// configuration's reward Glet), the trigger Glet, the score Glet and the
// Glet music actor, and places them in the level.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demoglets {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The four templates, for the start-up bundle.
std::vector<File> files();
constexpr u32 TemplateCount = 4;
// The row, the ledge's three, the trigger Glet and the pad's two, the
// score Glet and the music actor.
void placeActors(Scene& level);
// Placed Glets (the trigger Glet among them), and the other actors placed.
constexpr u32 PlacedGlets = 10 + 3 + 1 + 2;
constexpr u32 PlacedActors = PlacedGlets + 2;

} // namespace demoglets
} // namespace ZOK
