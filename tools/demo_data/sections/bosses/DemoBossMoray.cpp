// The moray's arena (demo_data --boss moray): right of the start, the
// trigger zone the hero walks into at the end of the fight, which sends its
// trigger to map_end_moray, whose first link is the closing sequence.
#include <string>

#include "tools/demo_data/sections/bosses/DemoBossArenas.h"

namespace ZOK {
namespace demobosses {

// The arena's own names, apart from the other arenas' (one unity batch).
namespace moray {

constexpr const char* MapEndName = "map_end_moray";
constexpr const char* ClosingName = "seq_moray_end";
constexpr const char* EndTriggerName = "moray_end_trigger";
constexpr f32 EndTriggerX = 2.f;
constexpr f32 MapEndX = 8.f;

std::vector<File> files() { return {}; }

std::vector<const char*> dependencies() { return {}; }

void place(Scene& level) {
    placeMapEnd(level, MapEndName, ClosingName, MapEndX);
    placeTriggerZone(level, EndTriggerName, MapEndName, EndTriggerX, GroundY + 2.f);
}

std::string padScript() {
    struct Line {
        u32 ms;
        const char* what;
    };
    static const Line Lines[] = {
        {0, "# The moray: the hero walks right into the fight's end."},
        {0, "0 stick 1 0"},
        {1800, "0 stick 0 0"},
        {6000, "0 stick 0 0"},
    };
    std::string out;
    for (const Line& l : Lines)
        out += l.what[0] == '#' ? std::string(l.what) + "\n" : std::to_string(RoadStartMs + l.ms) + " " + l.what + "\n";
    return out;
}

} // namespace moray

const Arena& morayArena() {
    static const Arena arena = {"moray", &moray::files, &moray::dependencies, &moray::place, 20.f, &moray::padScript};
    return arena;
}

} // namespace demobosses
} // namespace ZOK
