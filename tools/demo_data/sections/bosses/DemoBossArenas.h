#pragma once
// The arenas of the boss levels (demo_data --boss NAME): one row an arena,
// each written by a file of its own in this folder and listed in the table
// of DemoBosses.cpp. An arena stands right of the level's start
// (DemoBosses.h's CheckpointX) on the ground the level's core lays, and ends
// its fight at a boss map end, whose first link is the closing sequence the
// medal plays before the level ends.
#include <string>
#include <vector>

#include "core/types.h"
#include "tools/demo_data/sections/bosses/DemoBosses.h"

namespace ZOK {

class Scene;

namespace demobosses {

struct Arena {
    const char* name; // the --boss value: "moray"
    // Its templates and tracks, and the template paths the level depends on.
    std::vector<File> (*files)();
    std::vector<const char*> (*dependencyPaths)();
    // Its actors and friezes.
    void (*place)(Scene& level);
    f32 exitX; // the level's exit, past the arena
    // The hero's road from RoadStartMs (its lines "MS WHAT", the ms from it).
    std::string (*padScript)();
};

// The moray's arena (DemoBossMoray.cpp).
const Arena& morayArena();
// The hunter's arena (DemoBossHunter.cpp).
const Arena& hunterArena();
// The bird boss's arena (DemoBossBird.cpp).
const Arena& birdArena();
// The plant boss's arena (DemoBossPlant.cpp).
const Arena& plantArena();
// Big Mama's arena (DemoBossMama.cpp).
const Arena& mamaArena();

// The closing sequence of an arena (a score of that many frames that plays
// nothing but its length) and a boss map end linked to it: their shared
// templates, their paths and their placing.
constexpr const char* MapEndTemplatePath = "world/demo/boss_map_end.act";
constexpr const char* ClosingSequenceTemplatePath = "world/demo/boss_closing_sequence.act";
constexpr u32 ClosingSequenceFrames = 60;
std::vector<File> sharedFiles();
// The map end `name` and its closing sequence `sequenceName`, both at x.
void placeMapEnd(Scene& level, const char* name, const char* sequenceName, f32 x);
// A trigger zone at (x, y), half-size (1, 3), linked to the actor `target`
// (and to `second` when given): it sends them an EventTrigger when a player
// enters.
constexpr const char* TriggerZoneTemplatePath = "world/demo/boss_trigger_zone.act";
void placeTriggerZone(Scene& level, const char* name, const char* target, f32 x, f32 y, const char* second = nullptr);

} // namespace demobosses
} // namespace ZOK
