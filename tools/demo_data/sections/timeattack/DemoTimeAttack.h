#pragma once
// The demo level's time attack (demo_data --timeattack plays it; its actors
// are in every road's demo level, disabled until the level has been
// completed once): the chrono beside checkpoint_00, the finish flag 12
// units further right, and, placed in screen pixels, the HUD timer in the
// top-right corner and the results in the middle of the screen.
//
// The chrono is the walker's look in gold with the hat's talking bubble
// showing the two targets after their medal icons; its tree plays the walk
// while it waits and flies, and its start track once it has arrived, whose
// start marker turns the time attack on. The flag is a player box whose
// entry triggers it. The timer's and the results' tracks draw nothing: they
// only place the bones their text boxes follow (the walker's body and legs),
// and the results' three tracks carry the reveal markers of its steps.
//
// With demo_data --timeattack the mission offers the time attack's Brizzle
// and names the level's medal, which the game spawns in its medal world
// each time the level loads: a screen actor hidden until the results reveal
// a beaten target, whose show event wins the Brizzle; the medal then opens
// in the middle of the screen, the walker in deep gold.
#include <string>
#include <vector>

#include "core/math/Color.h"
#include "core/types.h"

namespace ZOK {

class Scene;
struct AnimationDependencies;
class AnimationDependenciesMap;
struct MissionConfig;

namespace demotimeattack {

constexpr const char* ChronoName = "ta_chrono";
constexpr const char* FlagName = "ta_flag";
constexpr const char* TimerName = "ta_timer";
constexpr const char* ResultsName = "ta_results";
constexpr const char* ChronoTemplatePath = "world/demo/actors/ta_chrono.act";
constexpr const char* FlagTemplatePath = "world/demo/actors/ta_flag.act";
constexpr const char* TimerTemplatePath = "world/demo/actors/ta_timer.act";
constexpr const char* ResultsTemplatePath = "world/demo/actors/ta_results.act";
constexpr const char* TextTemplatePath = "world/demo/actors/ta_text.act";
constexpr const char* MedalIconPaths[2] = {"world/demo/actors/ta_medal_0.act", "world/demo/actors/ta_medal_1.act"};
constexpr const char* MedalName = "ta_medal";
constexpr const char* MedalTemplatePath = "world/demo/actors/ta_level_medal.act";
// The medal's idle, opening (and next) and closing tracks.
constexpr const char* MedalTrackPaths[3] = {"world/demo/anim/ta_medal_idle.anm", "world/demo/anim/ta_medal_open.anm",
                                            "world/demo/anim/ta_medal_close.anm"};
// The medal's tint (no blue: the results' texts are pale yellow), its
// bones' scale, and its bones' offset from its root at the screen's centre
// (in units of the root's scale, y up): below the results' first target.
constexpr Color MedalColor = Color(1.f, 0.7f, 0.f, 1.f);
constexpr f32 MedalBoneScale = 0.3f;
constexpr f32 MedalOffsetX = -0.7f;
constexpr f32 MedalOffsetY = -1.1f;
constexpr const char* ChronoStartTrackPath = "world/demo/anim/ta_chrono_start.anm";
constexpr const char* TimerTrackPath = "world/demo/anim/ta_timer.anm";
constexpr const char* RevealTrackPaths[3] = {"world/demo/anim/ta_reveal_0.anm", "world/demo/anim/ta_reveal_1.anm",
                                             "world/demo/anim/ta_reveal_2.anm"};

// The level's two targets, in seconds.
constexpr i32 Target0 = 20;
constexpr i32 Target1 = 8;
// The chrono stands 1.2 units right of checkpoint_00 (the hero's start),
// the flag 12 units right of it.
constexpr f32 ChronoOffsetX = 1.2f;
constexpr f32 FlagOffsetX = 12.f;
// The chrono's flight to the timer, in seconds, and its start marker's
// frame in its start track (60 frames a second).
constexpr f32 FlightDuration = 1.f;
constexpr f32 StartMarkerFrame = 12.f;
// The frame of each results track's reveal marker.
constexpr f32 RevealMarkerFrame = 25.f;

struct File {
    const char* path;
    std::vector<u8> bytes;
};

// The templates and tracks, for the start-up bundle.
std::vector<File> files();
// The tracks' dependencies: the walker's.
void addDependencies(AnimationDependenciesMap& map, const AnimationDependencies& walker);
// The four actors, and their templates among the level's dependencies.
void placeActors(Scene& level);
// The mission's Brizzle of the time attack and, when spawned, the medal the
// game spawns in its medal world with each load of the level.
void addMedal(MissionConfig& mission, bool spawned);
// The controllers' script from the world map after the first level on: the
// leader stays on the first level's spot and confirms; the hero punches the
// chrono, watches it fly and the timer run, runs right to the flag and, once
// the results listen, A confirms.
std::string padScript();

} // namespace demotimeattack
} // namespace ZOK
