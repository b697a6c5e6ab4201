#pragma once
// The arenas of the boss levels (demo_data --boss NAME): one row an arena,
// each written by a file of its own in this folder and listed in the table
// of DemoBosses.cpp. An arena stands right of the level's start
// (DemoBosses.h's CheckpointX) on the ground the level's core lays, and ends
// its fight at a boss map end, whose first link is the closing sequence the
// medal plays before the level ends.
#include <cstddef>
#include <initializer_list>
#include <string>
#include <vector>

#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/animation/AnimTrack.h"
#include "tools/demo_data/sections/bosses/DemoBosses.h"

namespace ZOK {

class AnimGameplayEvent;
class AnimationDependenciesMap;
class LinkComponent;
class Scene;

namespace tools {
class TrackBuilder;
}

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
// The guardian moray's arena, fought in the shooter mode (DemoBossGmoray.cpp).
const Arena& gmorayArena();
// The hunter's arena (DemoBossHunter.cpp).
const Arena& hunterArena();
// The bird boss's arena (DemoBossBird.cpp).
const Arena& birdArena();
// The plant boss's arena (DemoBossPlant.cpp).
const Arena& plantArena();
// Big Mama's arena (DemoBossMama.cpp).
const Arena& mamaArena();
// The golem's arena (DemoBossGolem.cpp), its tracks' dependencies and its
// own skeleton: the walker's four bones, then the five face bones on the
// body ("golem_brow_l", "golem_brow_r", "golem_eye_l", "golem_eye_r",
// "golem_nose") and the golem's three weak-point bones on the root.
const Arena& golemArena();
void golemDependencies(AnimationDependenciesMap& map);
std::vector<u8> golemSkeletonBytes();
// The jalapeno king's arena (DemoBossJalapeno.cpp).
const Arena& jalapenoArena();

// The closing sequence of an arena (a score of that many frames that plays
// nothing but its length) and a boss map end linked to it: their shared
// templates, their paths and their placing.
constexpr const char* MapEndTemplatePath = "world/demo/boss_map_end.act";
constexpr const char* ClosingSequenceTemplatePath = "world/demo/boss_closing_sequence.act";
constexpr u32 ClosingSequenceFrames = 60;
std::vector<File> sharedFiles();
// A link component naming each of `children` (placed actors' names).
LinkComponent* linksTo(std::initializer_list<const char*> children);
// The map end `name` and its closing sequence `sequenceName`, both at x.
void placeMapEnd(Scene& level, const char* name, const char* sequenceName, f32 x);

// A looped pool of water (its frieze from fromX to toX, bottomY up to
// surfaceY) and the three nodes of its swimmer's loop, each linked to the
// next, at half scale.
void placePoolAndNodes(Scene& level, const char* poolName, f32 fromX, f32 toX, f32 bottomY, f32 surfaceY,
                       const char* nodeTemplatePath, const char* const (&nodeNames)[3], const Vec2d (&nodePoints)[3]);

// A line of an arena's road: a comment ("# ...") kept as it is, or what the
// pads do at ms from RoadStartMs.
struct PadLine {
    u32 ms;
    const char* what;
};
// The lines as the controllers' script has them ("MS WHAT" from the road's
// start, comments as they are), one a line.
std::string padLines(const PadLine* lines, size_t count);
template <size_t N>
std::string padLines(const PadLine (&lines)[N]) {
    return padLines(lines, N);
}
// A sequence of that many frames whose frame 1 sends the map end `mapEnd`
// an activating EventTrigger (a boss's cinematic, the last sequence of a
// chain); `linked` gives it a link component, for a sequence that links
// the next.
std::vector<u8> mapEndSequenceBytes(const char* mapEnd, i32 frames, bool linked);
// A sequence that plays that many frames under that label and nothing
// more; `linked` gives it a link component (a sequence of a chain, whose
// first link is the next).
std::vector<u8> labelSequenceBytes(const char* label, i32 frames, bool linked = false);
// A trigger zone at (x, y), half-size (1, 3), linked to the actor `target`
// (and to `second` when given): it sends them an EventTrigger when a player
// enters.
constexpr const char* TriggerZoneTemplatePath = "world/demo/boss_trigger_zone.act";
void placeTriggerZone(Scene& level, const char* name, const char* target, f32 x, f32 y, const char* second = nullptr);

// The bosses' fights are tracks on the walker's skeleton: a key of one of
// its bones at that frame (radians, unit scale), a gameplay marker of that
// id (owned by the track it goes to), and a fight's track over frames 0 to
// last: the root still, the body swaying on its keys, the two arms held
// out, the walker's bank and box; the arena adds its markers and writes it.
AnimTrackBonePAS walkerKey(u16 frame, f32 radians);
AnimGameplayEvent* fightMarker(u32 id);
void walkerFightTrack(tools::TrackBuilder& b, u16 last, std::initializer_list<AnimTrackBonePAS> body);
// The weak point the bosses show: one hit in multi-hit mode, punched by the
// players' faction (1), its own faction 0, on a red walker's look, its
// death animation (deathFile, whose marker lets it be shown again) its
// sub-animation "wp_death", a link component for the children it tells of
// its defeat.
std::vector<u8> oneHitWeakPointBytes(const char* deathFile);

} // namespace demobosses
} // namespace ZOK
