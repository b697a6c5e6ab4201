// Host program. Brings the engine up in start-up order, loads the demo
// level from a demo data folder (written by tools/demo_data) synchronously
// and then asynchronously, runs frames on it with one report line per
// frame, shuts everything down and exits 0.
//
//   zok [--data DIR] [--frames N] [--unpaced] [--raster] [--frames-out DIR] [--frame-every N]
//     --data DIR        the folder that stands for the disc (default
//                       build/demo-data)
//     --frames N        frames run after each load (default 10)
//     --unpaced         frames run back to back instead of every 1/60 s
//     --raster          the graphics stand-in draws every frame (report
//                       lines end with the last frame's number and hash)
//     --frames-out DIR  with the rasteriser, every N-th frame is written to
//                       DIR as frame_NNNNNN.png, on the virtual clock (one
//                       retrace per frame, so frame contents never depend
//                       on timing)
//     --frame-every N   N for --frames-out (default 1)
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include <sys/stat.h>

#include <sdk/dvd/dvd.h>
#include <sdk/host/HostConfig.h>

#include "app/EngineStartup.h"
#include "app/LevelRoad.h"

using namespace ZOK;

namespace {

int usage() {
    std::fprintf(stderr, "usage: zok [--data DIR] [--frames N] [--unpaced] [--raster] [--frames-out DIR] "
                         "[--frame-every N]\n");
    return 2;
}

bool isFolder(const char* path) {
    struct stat st;
    return stat(path, &st) == 0 && S_ISDIR(st.st_mode);
}

} // namespace

int main(int argc, char** argv) {
    const char* data = "build/demo-data";
    LevelRoadOptions options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data" && i + 1 < argc) {
            data = argv[++i];
        } else if (arg == "--frames" && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long n = std::strtoul(argv[++i], &end, 10);
            if (!end || *end || n == 0 || n > 100000)
                return usage();
            options.syncFrames = options.asyncFrames = u32(n);
        } else if (arg == "--unpaced") {
            options.paced = false;
        } else if (arg == "--raster") {
            HostGetConfig()->rasterise = 1;
        } else if (arg == "--frames-out" && i + 1 < argc) {
            HostGetConfig()->rasterise = 1;
            HostGetConfig()->frameFolder = argv[++i];
            if (!HostGetConfig()->frameEvery)
                HostGetConfig()->frameEvery = 1;
        } else if (arg == "--frame-every" && i + 1 < argc) {
            char* end = nullptr;
            const unsigned long n = std::strtoul(argv[++i], &end, 10);
            if (!end || *end || n == 0 || n > 100000)
                return usage();
            HostGetConfig()->frameEvery = u32(n);
        } else {
            return usage();
        }
    }
    if (!isFolder(data)) {
        std::fprintf(stderr, "zok: no demo data folder \"%s\" (write one with: demo_data %s)\n", data, data);
        return 1;
    }
    // The disc is the demo data folder, taken as an absolute path so that
    // nothing depends on the working folder afterwards.
    static char disc[PATH_MAX];
    if (!realpath(data, disc)) {
        std::fprintf(stderr, "zok: cannot resolve \"%s\"\n", data);
        return 1;
    }
    HostGetConfig()->discRoot = disc;
    if (const char* folder = HostGetConfig()->frameFolder) {
        if (!isFolder(folder) && mkdir(folder, 0777) != 0) {
            std::fprintf(stderr, "zok: cannot make the frame folder \"%s\"\n", folder);
            return 1;
        }
        HostSetVirtualClock(1);
        std::printf("zok: frames to %s, every %u\n", folder, HostGetConfig()->frameEvery);
    }
    DVDInit();
    std::printf("zok: disc root %s\n", disc);

    int result = 1;
    {
        EngineStartup engine;
        if (engine.start())
            result = runLevelRoad(options);
        engine.stop();
    }
    std::printf("zok: exit %d\n", result);
    return result;
}
