#pragma once
// Writes the demo level (game/demo/DemoLevel.h) into a folder that then
// stands for the disc: the actor templates made of the demo components, a
// cooked scene of 22 actors and 3 friezes, the friezes' configurations, the
// textures of the sprites, the screen effects and the friezes, the title's
// font and its page texture, the bundles that hold them, the global file
// table, the game configuration and the alias file that names it. Every
// cooked file is written by the write pass of its own class.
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
// data; what each kind does is its line in demoDamageNames.
enum class DemoDamage {
    None,
    SceneUnknownClass,
    TextureCut,
    LevelBundleCut,
    LevelBundleFlipped,
    LevelBundleMissing,
    LevelBundleFolder,
    StartupBundleCut,
    StartupBundleEmpty,
    StartupBundleFolder,
    FileTableDamaged,
    FileTableMissing,
    // The start-up files.
    AliasDamaged,
    AliasMissing,
    GameConfigDamaged,
    GameConfigMissing,
    LocalisationDamaged,
    LocalisationMissing,
    TemplateZero,
    // Files the disc holds but cannot hand out.
    LevelBundleCutAfterScene,
    LevelBundleCutInScene,
    TextureTooLarge,
    LevelBundleFifo,
    // One reader's file each (tools/demo_data/DemoReaderDamage.h): the kinds
    // from here on.
    ReaderKindsFirst
};

// The damage kinds by their names on the tool's command line, each with its
// line of help.
struct DemoDamageName {
    const char* name; // "scene-unknown-class", "texture-cut", ...
    DemoDamage damage;
    const char* help;
};
const DemoDamageName* demoDamageNames(unsigned& count);

// The damage named on the tool's command line; false for an unknown name.
bool demoDamageFromName(const std::string& name, DemoDamage& damage);

// Needs the id servers of the caller (the tool's main makes them). False, with a message on stderr, when a file cannot
// be written.
bool writeDemoData(const std::string& outDir, DemoDataSummary& summary, DemoDamage damage = DemoDamage::None);

} // namespace tools
} // namespace ZOK
