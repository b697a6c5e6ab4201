#include "app/HostOptions.h"

#include <cstdlib>
#include <string>

namespace ZOK {

namespace {

bool hostValue(int argc, const char* const* argv, int& i, std::string& out, std::string& error) {
    if (i + 1 >= argc) {
        error = std::string(argv[i]) + " needs a value";
        return false;
    }
    out = argv[++i];
    return true;
}

// A count from 1 to `most`.
bool hostCount(int argc, const char* const* argv, int& i, unsigned most, unsigned& out, std::string& error) {
    const std::string option = argv[i];
    std::string text;
    if (!hostValue(argc, argv, i, text, error))
        return false;
    char* end = nullptr;
    const unsigned long n = std::strtoul(text.c_str(), &end, 10);
    if (text.empty() || text[0] == '-' || text[0] == '+' || text[0] == ' ' || !end || *end || n == 0 || n > most) {
        error = option + " takes a count from 1 to " + std::to_string(most) + ", not \"" + text + "\"";
        return false;
    }
    out = unsigned(n);
    return true;
}

} // namespace

bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--data") {
            if (!hostValue(argc, argv, i, out.data, error))
                return false;
        } else if (arg == "--nand") {
            if (!hostValue(argc, argv, i, out.nand, error))
                return false;
        } else if (arg == "--pads") {
            if (!hostValue(argc, argv, i, out.pads, error))
                return false;
        } else if (arg == "--frames") {
            if (!hostCount(argc, argv, i, 100000, out.frames, error))
                return false;
        } else if (arg == "--language") {
            std::string text;
            if (!hostValue(argc, argv, i, text, error))
                return false;
            if (text.size() != 1 || text[0] < '0' || text[0] > '9') {
                error = "--language takes a console language from 0 to 9, not \"" + text + "\"";
                return false;
            }
            out.language = text[0] - '0';
        } else if (arg == "--frame-limit") {
            if (!hostCount(argc, argv, i, 1000000, out.frameLimit, error))
                return false;
        } else if (arg == "--frame-every") {
            if (!hostCount(argc, argv, i, 100000, out.frameEvery, error))
                return false;
        } else if (arg == "--frames-out") {
            if (!hostValue(argc, argv, i, out.frameFolder, error))
                return false;
            out.raster = true;
        } else if (arg == "--raster") {
            out.raster = true;
        } else if (arg == "--unpaced") {
            out.paced = false;
        } else if (arg == "--virtual-clock") {
            out.virtualClock = true;
        } else if (arg.size() > 2 && arg[0] == '-' && arg[1] == '-') {
            error = "unknown host option " + arg;
            return false;
        } else {
            if (!out.commandLine.empty())
                out.commandLine += ';';
            out.commandLine += arg;
        }
    }
    return true;
}

} // namespace ZOK
