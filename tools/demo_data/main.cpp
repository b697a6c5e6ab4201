// demo_data: writes the demo level into a folder that the program then uses
// as its disc.
//   demo_data OUT-DIR
#include <cstdio>
#include <string>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/scene/Pickable.h"
#include "engine/scene/SceneLinks.h"
#include "tools/demo_data/DemoDataWriter.h"

using namespace ZOK;

int main(int argc, char** argv) {
    if (argc != 2 || argv[1][0] == '\0' || argv[1][0] == '-') {
        std::fprintf(stderr, "usage: demo_data OUT-DIR\n");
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
        if (tools::writeDemoData(argv[1], summary)) {
            std::printf("demo_data: %u actors and %u friezes in the scene, %u templates, %u textures\n",
                        summary.actors, summary.friezes, summary.templates, summary.textures);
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
