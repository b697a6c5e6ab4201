#pragma once
// The abyss (demo_data --abyss): a dark water level of its own,
// demo_abyss, which a new game opens in place of the demo level. The hero
// starts at its checkpoint and goes right through one row of the table
// (DemoAbyss.cpp) after another to the exit past the last: the dark zone
// first, the Slumbrel hung over the basin's entry, then the rows later
// issues add (the water creatures' pool, the dark basin with its krill and
// its ledge, the fish school and the chase corridor, the rock fish on the
// basin floor and the note bird's score).
// The table decides the level: each row's width along the hero's way, the
// floor under it (the level's flat ground, or one the row lays itself: a
// basin dug below the ground, a pool, a ledge), what it places there and
// the part of the controllers' script the hero plays while he crosses it;
// the ground, the exit and the whole script follow from it.
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {

class Frise;
class Scene;

namespace demoabyss {

// The level's scene, in a bundle of its own named for it.
constexpr const char* ScenePath = "world/demo/demo_abyss.isc";
constexpr const char* BundleName = "demo_abyss";
// The hero's checkpoint at the level's start, on the ground (its top at
// y -1, as on the demo level).
constexpr f32 CheckpointX = -4.f;
constexpr f32 GroundY = -1.f;
constexpr f32 FirstRowX = 0.f;
// Past the last row: flat ground to the exit, and a little beyond.
constexpr f32 ExitRun = 4.f;
constexpr f32 GroundPastExit = 6.f;
// The hero walks (stick right) about this many units a second on flat
// ground; the script gives each row its own length in time.
constexpr f32 HeroWalkSpeed = 4.5f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The floor under a row: the level's ground, laid straight under it at
// GroundY; or the row's own (a basin, a pool, a ledge), which the row places
// itself and which meets the ground at GroundY at the row's two ends.
enum class Floor { Ground, Own };

// A row of the level: its name (the actors it places carry it as a prefix
// where they can), its width in units along the way, its floor, the writer
// that places its actors and friezes from the row's start x, its templates
// (and other files) for the start-up bundle, their paths among the level's
// dependencies, and the hero's part of the controllers' script there: lines
// "MS PAD ..." whose MS counts from the moment the hero's segment starts (he
// is at the row's start, facing right, the stick held right by the segment
// before), lasting durationMs; the segment leaves the stick right so that
// the hero goes on into the next row.
struct Row {
    const char* name;
    f32 width;
    Floor floor;
    void (*place)(Scene& level, f32 startX);
    std::vector<File> (*files)();
    std::vector<const char*> (*dependencies)();
    const char* script;
    u32 durationMs;
};

// The rows, in the level's order.
const std::vector<Row>& rows();
// A row's start x along the way, and the exit's x past them all.
f32 rowStartX(size_t index);
f32 exitX();

// Every row's files, for the start-up bundle.
std::vector<File> files();
// The template paths the level depends on.
std::vector<const char*> dependencyPaths();
// The ground under every row of the level's floor (and from left of the
// checkpoint, and past the exit), then every row's actors and friezes.
void placeRows(Scene& level);
// A row's own floor with a basin of water in it: the ground from x to
// x + fromX, down the basin's side to depth under the ground, along its
// bottom to x + toX, up and on to x + width; and the water filling the
// basin (itself on the left of its outline, a step behind the ground).
// The water frieze.
Frise* placeBasin(Scene& level, f32 x, f32 width, f32 fromX, f32 toX, f32 depth, const char* floorName,
                  const char* waterName);
// The hero's road through the level from startMs on the controllers'
// script's clock: the stick right, every row's segment in turn, the walk to
// the exit and the stick let go once he is past it.
std::string padScript(u32 startMs);

} // namespace demoabyss
} // namespace ZOK
