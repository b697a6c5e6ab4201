#pragma once
// The host's command line. Host options fill the host configuration of the
// SDK stand-in; every other argument is an engine option, and they are
// joined with ";" into the command-argument text that start-up parses.
//
//   --data DIR     the folder that stands for the disc (default
//                  build/demo-data)
//   --nand DIR     the folder that stands for the flash storage
//   --pads FILE    the controllers' scripted timeline
//   --frames N     frames run after each load of the demo road (1 to
//                  100000; default 10)
//   --frame-limit N   the main loop asks to exit after N frames (the
//                  host's power button; 1 to 1000000; default none)
//   --unpaced      frames run back to back instead of every 1/60 s
//   --virtual-clock   time moves 1/60 s per frame (and by the main
//                  thread's sleeps) instead of with the host's clock, so a
//                  scripted run's timing is the same on any machine (the
//                  loading threads still run at the host's pace);
//                  --frames-out sets it too
//   --language N   the console's language setting (0 Japanese, 1 English,
//                  2 German, 3 French, 4 Spanish, 5 Italian, 6 Dutch,
//                  7 and 8 Chinese, 9 Korean)
//   --raster       the graphics stand-in draws every frame (report lines
//                  end with the last frame's number and hash)
//   --frames-out DIR  with the rasteriser, every N-th frame is written to
//                  DIR as frame_NNNNNN.png, on the virtual clock (one
//                  retrace per frame, so frame contents never depend on
//                  timing)
//   --frame-every N   N for --frames-out (1 to 100000; default 1)
//   anything else  an engine option: "key=value" or a bare value (the map)
#include <string>

namespace ZOK {

struct HostOptions {
    std::string data = "build/demo-data";
    std::string nand;
    std::string pads;
    unsigned frames = 10;
    unsigned frameLimit = 0; // 0: none
    int language = -1;       // -1: the host's default
    bool paced = true;
    bool virtualClock = false;
    bool raster = false;
    std::string frameFolder;
    unsigned frameEvery = 0; // 0: not given
    std::string commandLine; // the engine options joined with ";"
};

// False, with the reason in `error`, on a malformed host option.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error);

} // namespace ZOK
