#pragma once
// The console's own screens on the demo disc: the two logo pictures of the
// start-up logo screen and the home-button menu's folder, for every console
// language, the save banner's pictures ("nand/nand.tpl"), and the
// controllers' script of the demo run.
#include <string>

namespace ZOK {
namespace tools {

// The script's file name in the disc folder (the program takes it with
// --pads; it is not a disc file the game reads).
constexpr const char* DemoPadScriptName = "demo_pads.txt";

// The folder's own folders these files go in ("logos", "HomeButton2",
// "nand", "movies"), besides the script.
constexpr const char* DemoSystemFolders[] = {"logos", "HomeButton2", "nand", "movies"};

struct DemoCrowd;

// False, with a message on stderr, when a file cannot be written. The
// crowd's pit changes the hurt section's part of the controllers' script.
bool writeDemoSystemFiles(const std::string& outDir);
bool writeDemoSystemFiles(const std::string& outDir, const DemoCrowd& crowd);
// The save banner's pictures alone ("nand/nand.tpl", which
// writeDemoSystemFiles writes too): a disc without the console's screens
// still has them, or its saves have no banner.
bool writeDemoSaveBannerPicture(const std::string& outDir);

} // namespace tools
} // namespace ZOK
