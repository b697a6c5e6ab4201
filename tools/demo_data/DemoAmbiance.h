#pragma once
// Writes the level's two sounds that go through the music manager: the
// pool's waterfall, a streamed ambiance that loops while the pool's actor
// is active, and the ledge checkpoint's chime, which starts on the next
// beat of slot 0's music.
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demoamb {

struct File {
    const char* path;
    std::vector<u8> bytes;
    bool compress;
};

// The two templates and the two sound files, all for the start-up bundle.
std::vector<File> files();
// The templates among the files.
constexpr u32 TemplateCount = 2;
// The waterfall above the pool and the chime at the ledge's checkpoint.
void placeActors(Scene& level);

} // namespace demoamb
} // namespace ZOK
