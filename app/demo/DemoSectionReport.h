#pragma once
// The demo's sections (demo_data --doors, --fire, ...) as the road reports
// them. Each section keeps its report in its own folder, app/demo/<section>/
// (its data writer and its road test in tools/demo_data/sections/<section>/),
// and gives the road its frame-line fields and its closing lines through
// rows of one table (DemoSectionReports.cpp). The road (app/LevelRoad.cpp)
// walks the table's rows of a place where it prints that place, so a new
// section adds its folders and its rows and touches nothing else.
//
// Main thread only.
#include <string>
#include <vector>

namespace ZOK {

class World;

namespace demosections {

// Where in the road's output a row reports, in the road's order.
enum class Place {
    FrameLine,       // fields near the frame line's end, before the world map's field
    ClosingCounts,   // closing lines after the AI registry's line
    ClosingSections, // closing lines after the world map's and the star gate's
};

// What a row reports into.
struct Output {
    std::string* line; // FrameLine: the line's fields so far; a row adds its own, each after its separator
    std::vector<std::string>* lines; // the closing places: the lines to print, each without its "zok: "
    const World* level;              // the world the frame line reports
    const World* map;                // the world of the game manager's current map
};

// One report of a section at one place. A row's report clears its tallies
// once it has given its closing lines.
struct Row {
    const char* option; // the demo_data option of the section ("--doors"); "" for the default road's own
    Place place;
    void (*report)(const Output& out);
};

// The rows of that place, in the table's order (the road's output order).
void report(Place place, const Output& out);

} // namespace demosections
} // namespace ZOK
