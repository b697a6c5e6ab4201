#pragma once
// The sections of the demo (demo_data --doors, --fire, ...): one row each in
// the table of DemoSections.cpp, which gives the tool its option (its name,
// its help, the crowd's flag it sets and the roads it refuses) and the
// writer its calls, at the places of the level's writing where the
// section's parts go. A section keeps its writer, its road test and its
// section.cmake (its sources and its road test for tools/CMakeLists.txt) in
// tools/demo_data/sections/<section>/, its report in app/demo/<section>/.
#include <memory>
#include <string>
#include <vector>

#include "core/types.h"

namespace ZOK {
class Scene;
namespace tools {

struct DemoCrowd;
struct DemoDataSummary;

namespace demowriter {
struct Item;
}

// Where in the level's writing a section's part goes.
enum class SectionPlace {
    None,                       // ends a row's list of parts
    FirstLevelActors,           // the first level's actors right of the start, after the soft bridge
    FirstLevelAfterFrog,        // after the frog beside the hero's road
    FirstLevelSpots,            // after the crowd's rows: player 1's spots
    FirstLevelBeforeDisplays,   // after the brambles and the objects' actors, before the displays' boxes
    FirstLevelLast,             // after the displays' boxes, the scene's last actors
    FirstLevelDependencies,     // the first level's dependencies after the crowd's creatures'
    FirstLevelDependenciesLate, // after the bramble's and the presentation's
    TemplatesAfterFrog,         // the templates after the frog's
    TemplatesEarly,             // after the perch jump's
    TemplatesAfterTutorials,    // after the tutorial zones'
    TemplatesAfterWall,         // after the wall-slide section's
    TemplatesLate,              // after the second level's suction pipe
};

// What a part writes into: the first level's scene, or the data's files;
// a sub-scene a part makes is kept in keep until the level is written.
struct SectionWriting {
    Scene* level;
    std::vector<demowriter::Item>* items;
    DemoDataSummary* summary;
    std::unique_ptr<Scene>* keep = nullptr;
};

struct SectionPart {
    SectionPlace place = SectionPlace::None;
    void (*write)(const SectionWriting& out) = nullptr;
};

struct DemoSection {
    static constexpr unsigned MaxParts = 3;
    const char* option;      // "--doors"
    const char* defaultText; // what the level is without it, for --help
    const char* help;
    // The crowd's flag the option sets; null for a section whose flag is its
    // option's name in DemoCrowd::sections (one that only its own rows read).
    bool DemoCrowd::*flag = nullptr;
    bool DemoCrowd::*alsoSets = nullptr; // a flag the option sets too (the road it plays on), or null
    // Its place in the series of roads added one after another, each of
    // which refuses the roads shared by the others and every road of the
    // series before it; 0 for a section outside the series.
    u32 series = 0;
    // Player 1 plays on its road: the game configuration has at least two
    // player identities.
    bool partner = false;
    // The player identities its road needs, when more than partner's two
    // (0: as partner says).
    u32 players = 0;
    SectionPart parts[MaxParts] = {}; // its writes, in the order written
    // The controllers' script of its road, in place of the hero's road after
    // the pause (null: the script is the level's own, or made elsewhere).
    std::string (*padRoad)() = nullptr;
    // An option with a value ("--boss NAME"): the value's name for --help,
    // and what takes it into the crowd (false, with the refusal in error,
    // for a value it does not know); null for a switch.
    const char* value = nullptr;
    bool (*takeValue)(DemoCrowd& crowd, const char* value, std::string& error) = nullptr;
};

// The table's rows, in the order of the tool's help.
const DemoSection* demoSections(unsigned& count);

// Whether the crowd has the section on.
bool sectionOn(const DemoSection& section, const DemoCrowd& crowd);
// Sets it on (and its alsoSets flag).
void setSectionOn(const DemoSection& section, DemoCrowd& crowd);

// Whether a section on has player 1 play on its road.
bool partnerOn(const DemoCrowd& crowd);
// The most player identities a section on asks for (0 for none).
u32 sectionPlayers(const DemoCrowd& crowd);

// The parts of that place of the sections the crowd has on, in table order.
void writeSections(SectionPlace place, const DemoCrowd& crowd, const SectionWriting& out);

} // namespace tools
} // namespace ZOK
