#pragma once
// Writes the demo level (gameplay/demo/DemoLevel.h) into a folder that then
// stands for the disc: three actor templates made of the demo components, a
// cooked scene of 20 actors and 2 friezes, two textures, the bundles that
// hold them and the global file table. Every cooked file is written by the
// write pass of its own class.
#include <string>
#include <vector>

namespace ZOK {
namespace tools {

struct DemoDataSummary {
    unsigned actors = 0;
    unsigned friezes = 0;
    unsigned templates = 0;
    unsigned textures = 0;
    // "<bundle file>: <cooked name>" for every file placed.
    std::vector<std::string> placed;
};

// Needs the id servers and the scene links of the caller (the tool's main
// makes them). False, with a message on stderr, when a file cannot be
// written.
bool writeDemoData(const std::string& outDir, DemoDataSummary& summary);

} // namespace tools
} // namespace ZOK
