// demo_data: writes the demo level into a folder that the program then uses
// as its disc.
//   demo_data [--damage KIND] [--no-logos] OUT-DIR
// (--damage writes the level broken in that way, for the tests of the
// program on broken data; --no-logos leaves out the console's screens: the
// logo pictures, the home-button menu's folder and the controllers' script,
// so the program goes to the level at once.)
#include <cstdio>
#include <string>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/object/Pickable.h"
#include "engine/scene/SceneLinks.h"
#include "tools/demo_data/DemoDataWriter.h"
#include "tools/demo_data/DemoSystemFiles.h"

using namespace ZOK;

int main(int argc, char** argv) {
    tools::DemoDamage damage = tools::DemoDamage::None;
    bool systemFiles = true;
    const char* outDir = nullptr;
    bool bad = false;
    for (int i = 1; i < argc && !bad; ++i) {
        const std::string arg = argv[i];
        if (arg == "--damage" && i + 1 < argc)
            bad = !tools::demoDamageFromName(argv[++i], damage);
        else if (arg == "--no-logos")
            systemFiles = false;
        else if (!arg.empty() && arg[0] != '-' && !outDir)
            outDir = argv[i];
        else
            bad = true;
    }
    if (bad || !outDir) {
        std::fprintf(stderr, "usage: demo_data [--damage KIND] [--no-logos] OUT-DIR\n"
                             "  KIND: scene-unknown-class texture-cut level-bundle-cut level-bundle-flipped\n"
                             "        level-bundle-missing level-bundle-folder startup-bundle-cut\n"
                             "        startup-bundle-empty startup-bundle-folder file-table-damaged\n"
                             "        file-table-missing level-bundle-cut-after-scene level-bundle-cut-in-scene\n"
                             "        texture-too-large level-bundle-fifo\n");
        return 2;
    }
    // Actors and friezes take handles and object ids; the scene reaches its
    // pickables through the scene links.
    int result = 1;
    {
        IdServer ids;
        ObjectIdServer objectIds;
        SceneLinks::install();
        tools::DemoDataSummary summary;
        if (tools::writeDemoData(outDir, summary, damage) && (!systemFiles || tools::writeDemoSystemFiles(outDir))) {
            std::printf("demo_data: %u actors and %u friezes in the scene, %u templates, %u textures\n", summary.actors,
                        summary.friezes, summary.templates, summary.textures);
            for (const std::string& line : summary.placed)
                std::printf("demo_data:   %s\n", line.c_str());
            if (systemFiles)
                std::printf("demo_data:   the logo pictures, the home-button menu's folder and %s\n",
                            tools::DemoPadScriptName);
            std::printf("demo_data: wrote %s\n", outDir);
            result = 0;
        }
        Pickable::registerAllModifiedInWorldCells();
        SceneLinks::uninstall();
    }
    return result;
}
