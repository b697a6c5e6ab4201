#pragma once
// The bestiary (demo_data --bestiary): a level of its own, demo_bestiary,
// which a new game opens in place of the demo level. The hero starts at its
// checkpoint and walks right past one section per enemy family, in the
// order of the section table (DemoBestiary.cpp), to the exit past the last.
// The table decides the level: each section's width along the hero's
// ground, what it places there and the part of the controllers' script the
// hero plays while he crosses it; the ground, the exit and the whole script
// follow from it.
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {

class Scene;

namespace demobestiary {

// The level's scene, in a bundle of its own named for it.
constexpr const char* ScenePath = "world/demo/demo_bestiary.isc";
constexpr const char* BundleName = "demo_bestiary";
// The hero's checkpoint at the level's start, on the ground (its top at
// y -1, as on the demo level).
constexpr f32 CheckpointX = -4.f;
constexpr f32 GroundY = -1.f;
constexpr f32 FirstSectionX = 0.f;
// Past the last section: flat ground to the exit, and a little beyond.
constexpr f32 ExitRun = 4.f;
constexpr f32 GroundPastExit = 6.f;
// The heart at a section's start: the heart power-up as he walks through
// it, which takes the section's hit in place of a hit point.
constexpr f32 HeartOffsetX = 0.5f;
// The hero walks (stick right) about this many units a second on flat
// ground; the script gives each section its own length in time.
constexpr f32 HeroWalkSpeed = 4.5f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// A section of the level: its name (the actors it places carry it as a
// prefix where they can), its width in units along the ground, the writer
// that places its actors and friezes from the section's start x, its
// templates (and other files) for the start-up bundle, their paths among
// the level's dependencies, and the hero's part of the controllers' script
// there: lines "MS PAD ..." whose MS counts from the moment the hero's
// segment starts (he stands at the section's start, facing right, the
// stick held right by the segment before), lasting durationMs; the segment
// leaves the stick right so that the hero walks on into the next one.
struct Section {
    const char* name;
    f32 width;
    void (*place)(Scene& level, f32 startX);
    std::vector<File> (*files)();
    std::vector<const char*> (*dependencies)();
    const char* script;
    u32 durationMs;
    bool heart; // a heart at its start (HeartOffsetX past it)
};

// The sections, in the level's order.
const std::vector<Section>& sections();
// A section's start x along the ground, and the exit's x past them all.
f32 sectionStartX(size_t index);
f32 exitX();

// Every section's files, for the start-up bundle.
std::vector<File> files();
// The template paths the level depends on (the hearts' among them).
std::vector<const char*> dependencyPaths();
// The ground from left of the checkpoint to past the exit, then every
// section's actors and friezes, with the hearts.
void placeSections(Scene& level);
// A health reward of the section's, on the hero's way at x (a section
// whose enemies hit him pays for the hits with these).
void placeHealthReward(Scene& level, const char* name, f32 x);
// The hero's road through the level from startMs on the controllers'
// script's clock: the stick right, every section's segment in turn, the
// walk to the exit and the stick let go once he is past it.
std::string padScript(u32 startMs);

} // namespace demobestiary
} // namespace ZOK
