#pragma once
// The rescue (demo_data --cage; game/demo/DemoCage.h): the cage's skeleton
// with its two lock polylines and its three tracks (standing with the
// locks' end-of-hit markers each second, the smash with "MRK_Smash_opens",
// broken), the medal's four tracks with their markers, and the templates of
// the cage, the released and the standing Brizzle, the Brizzles' target,
// the medal and the Brizzle and teeth counters (game/demo/DemoScoreDisplay.h);
// and their places on the road past the creature target.
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimationDependenciesMap;
struct MissionConfig;
class Scene;

namespace democage {

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The templates, the skeleton and the tracks, for the start-up bundle.
std::vector<File> files();
// The Brizzle and teeth counters' template (written with the world map's
// templates, for the world map and the rescue's road).
std::vector<u8> scoreDisplayBytes();
// The cage's and the medal's tracks in the animation dependencies (with
// the walker's squash, which the Brizzles' farewells play).
void addDependencies(AnimationDependenciesMap& map);
// The template paths the level depends on.
std::vector<const char*> dependencyPaths();
// The cage (index 0 unless given, linked to the targets and the rescue
// place), the three targets, the rescue place, the medal and the counters.
void placeActors(Scene& level, i32 cageIndex = 0);
// The mission's six medal slots: the six cages of indexes 0 to 5.
void addMedalSlots(MissionConfig& mission);

} // namespace democage
} // namespace ZOK
