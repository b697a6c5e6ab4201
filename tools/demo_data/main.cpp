// demo_data: writes the demo level into a folder that the program then uses
// as its disc.
//   demo_data [--damage KIND] OUT-DIR
// (--damage writes the level broken in that way, for the tests of the
// program on broken data.)
#include <cstdio>
#include <string>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/object/Pickable.h"
#include "engine/scene/SceneLinks.h"
#include "tools/demo_data/DemoDataWriter.h"

using namespace ZOK;

int main(int argc, char** argv) {
    tools::DemoDamage damage = tools::DemoDamage::None;
    if (argc == 4 && std::string(argv[1]) == "--damage") {
        const bool known = tools::demoDamageFromName(argv[2], damage);
        argv += 2;
        argc = known ? 2 : 0;
    }
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: demo_data [--damage KIND] OUT-DIR\n"
                             "  KIND: scene-unknown-class texture-cut level-bundle-cut level-bundle-flipped\n"
                             "        level-bundle-missing level-bundle-folder startup-bundle-cut\n"
                             "        startup-bundle-empty startup-bundle-folder file-table-damaged\n"
                             "        file-table-missing\n");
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
        if (tools::writeDemoData(argv[1], summary, damage)) {
            std::printf("demo_data: %u actors and %u friezes in the scene, %u templates, %u textures\n", summary.actors,
                        summary.friezes, summary.templates, summary.textures);
            for (const std::string& line : summary.placed)
                std::printf("demo_data:   %s\n", line.c_str());
            std::printf("demo_data: wrote %s\n", argv[1]);
            result = 0;
        }
        Pickable::registerAllModifiedInWorldCells();
        SceneLinks::uninstall();
    }
    return result;
}
