#pragma once
// Writes the demo level (gameplay/demo/DemoLevel.h) into a folder that then
// stands for the disc: three actor templates made of the demo components, a
// cooked scene of 20 actors and 2 friezes, two textures, the bundles that
// hold them, the global file table, the game configuration and the alias
// file that names it. Every cooked file is written by the write pass of its
// own class.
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

// Damage done to the written level, for the tests of the program on broken
// data.
enum class DemoDamage {
    None,
    SceneUnknownClass,   // the first frieze of the scene names a class nobody makes
    TextureCut,          // the walker texture loses its second half
    LevelBundleCut,      // the level's bundle keeps only its first 40 bytes
    LevelBundleFlipped,  // every bit of the level bundle's first 64 bytes inverted
    LevelBundleMissing,  // no level bundle
    LevelBundleFolder,   // a folder where the level bundle should be
    StartupBundleCut,    // the start-up bundle keeps only its first 40 bytes
    StartupBundleEmpty,  // the start-up bundle is 0 bytes
    StartupBundleFolder, // a folder where the start-up bundle should be
    FileTableDamaged,    // the global file table keeps only its first 6 bytes
    FileTableMissing,    // no global file table
    LevelBundleCutAfterScene, // the level's bundle ends where the scene's copy ends
    LevelBundleCutInScene,    // the level's bundle ends in the middle of the scene's copy
    TextureTooLarge,          // the walker texture is 4096 x 4096
    LevelBundleFifo           // a FIFO where the level bundle should be
};

// The damage named on the tool's command line ("scene-unknown-class",
// "texture-cut", "level-bundle-cut", ...); false for an unknown name.
bool demoDamageFromName(const std::string& name, DemoDamage& damage);

// Needs the id servers and the scene links of the caller (the tool's main
// makes them). False, with a message on stderr, when a file cannot be
// written.
bool writeDemoData(const std::string& outDir, DemoDataSummary& summary, DemoDamage damage = DemoDamage::None);

} // namespace tools
} // namespace ZOK
