#pragma once
// The host's command line. Host options fill the host configuration of the
// SDK stand-in; every other argument is an engine option, and they are
// joined with ";" into the command-argument text that start-up parses.
//
//   --data DIR     the folder that stands for the disc (default
//                  build/demo-data)
//   --nand DIR     the folder that stands for the flash storage
//   --pads FILE    the controllers' scripted timeline
//   --frames N     frames the main loop runs before it exits (1 to
//                  1000000; default 60)
//   --unpaced      frames run back to back instead of every 1/60 s
//   anything else  an engine option: "key=value" or a bare value (the map)
#include <string>

namespace ZOK {

struct HostOptions {
    std::string data = "build/demo-data";
    std::string nand;
    std::string pads;
    unsigned frames = 60;
    bool paced = true;
    std::string commandLine; // the engine options joined with ";"
};

// False, with the reason in `error`, on a malformed host option.
bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error);

} // namespace ZOK
