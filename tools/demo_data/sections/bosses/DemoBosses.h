#pragma once
// The boss levels (demo_data --boss NAME): demo_bosses, a level of its own
// that a new game opens in place of the demo level, at the arena of the boss
// named. Its core (DemoBosses.cpp) writes what every arena shares: the
// platform start, the boss medal (the rescue's, tools/demo_data/sections/
// cage/DemoCageData.h) and the end-of-level map the medal switches to once
// its closing sequence has played. Each arena is a row of the table of
// arenas (DemoBossArenas.h), written by a file of its own
// (DemoBossMoray.cpp, ...), keyed by its --boss name.
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {

class AnimationDependenciesMap;
struct MissionConfig;
class Scene;

namespace demobosses {

// The level's scene, in a bundle of its own named for it.
constexpr const char* ScenePath = "world/demo/demo_bosses.isc";
constexpr const char* BundleName = "demo_bosses";
// The end-of-level map the boss medal switches to: an empty scene.
constexpr const char* EndMapPath = "world/demo/demo_bosses_end.isc";

constexpr f32 CheckpointX = -4.f;
constexpr f32 GroundY = -1.f;
// The medal, above the start (it places itself on the screen when shown).
constexpr f32 MedalX = 0.f;
constexpr f32 MedalY = 4.f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The names of the arenas, in the table's order, "moray, gmoray, ..." for
// the help and the refusal of a name that is none of them.
std::string arenaNames();
// Selects the arena the level holds; false for a name of no arena.
bool selectArena(const std::string& name);
// The arena selected (empty before).
const std::string& selectedArena();
// Whether the selected arena is fought in the shooter mode (gmoray): the
// level then needs the shooter section's flyer, its input map and a base
// map for the parked flyers, as --shooter does.
bool selectedArenaFlies();

// The arena's templates and tracks.
std::vector<File> files();
// The template paths the level depends on.
std::vector<const char*> dependencyPaths();
// The animation dependencies of the arenas' tracks on skeletons of their
// own, once an arena is selected (every arena's: the map holds them
// whichever arena is written); nothing without one.
void addDependencies(AnimationDependenciesMap& map);
// The medal and the arena's actors.
void place(Scene& level);
// The level's exit, past the arena.
f32 exitX();
// The mission's medal slot of the boss beaten (the medal's kind 3).
void addMedalSlot(MissionConfig& mission);
// The empty end-of-level map's scene.
std::vector<u8> endMapBytes();
// The arena's road on the controllers' script's clock, from where the demo
// level's road would start once the pause has closed (RoadStartMs).
constexpr u32 RoadStartMs = 11300;
std::string padScript();

} // namespace demobosses
} // namespace ZOK
