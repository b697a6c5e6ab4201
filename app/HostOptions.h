#pragma once
// The host's command line. Host options (`--name`) fill the host
// configuration of the SDK stand-in; every other argument is an engine
// option, and they are joined with ";" into the command-argument text that
// start-up parses ("key=value", or a bare value: the map).
//
// One table (HostOptions.cpp) holds every host option with its value, its
// default and its line of help: the parser reads it and `zok --help` prints
// it, so the two cannot drift apart. A second table lists the engine options
// that the application framework reads at start-up (ApplicationFramework::
// init), for the help and for the warning about an option nobody reads.
#include <cstdio>
#include <string>
#include <vector>

namespace ZOK {

struct HostOptions {
    std::string data = "build/demo-data";
    std::string nand;
    std::string pads;
    unsigned frames = 10;
    unsigned frameLimit = 0; // 0: none
    unsigned dvdErrorAt = 0; // 0: none
    int language = -1;       // -1: the host's default
    bool paced = true;
    bool virtualClock = false;
    bool raster = false;        // draw every frame, written or not
    unsigned rasterFrom = 0;    // --raster-from: every frame drawn from this display copy on; 0: none
    unsigned rasterUntil = 0;   // --raster-until: after this display copy only the written frames drawn; 0: none
    unsigned rasterThreads = 0; // --raster-threads: the rasteriser's threads; 0: not given
    std::string frameFolder;
    unsigned frameEvery = 0;           // 0: not given
    unsigned framesOutFrom = 0;        // --frames-out-from: no frame file before this display copy; 0: none
    unsigned drawEvery = 0;            // --draw-every: frames drawn as --frame-every picks them, none written
    std::string audioFile;             // --audio-out: the mix as a WAV file
    std::string frameLine = "changes"; // --frame-line: "changes" or "every" (app/FrameLine.h)
    bool help = false;                 // --help or -h: print the options and exit 0
    bool cheats = false;               // --cheats: the engine option "cheats=1" added
    bool window = false;               // --window: a window, the sound device and live remotes
    std::string commandLine;           // the engine options joined with ";"
};

// False, with the reason in `error`, on a malformed host option or a
// combination that means nothing (--frame-every without --frames-out).
bool parseHostOptions(int argc, const char* const* argv, HostOptions& out, std::string& error);

// `zok --help`: the usage line, every host option with its default, and the
// engine options the framework reads, one line each.
void printHostHelp(std::FILE* to);

// The entries of the command-argument text whose key the framework never
// reads ("foo=bar"), as given. A bare value is the map, which it reads.
std::vector<std::string> unreadEngineOptions(const std::string& commandLine);
// False, with the key, the value and what the key takes in `error`, when
// an engine option the framework reads has a value it cannot use (a word
// for a number, a language past the table, a loop rate of 1e30): refused
// before start-up as a malformed host option is. Only the first entry of a
// key counts, the one the framework reads.
bool checkEngineOptions(const std::string& commandLine, std::string& error);
// The highest loop rate the option "fps" takes, frames a second.
constexpr float MaxEngineLoopRate = 1000.f;
// The keys the framework reads, joined with ", ".
std::string frameworkEngineOptionKeys();

// The folder of --frames-out: made with its parents, and emptied of the
// frame_*.png files of an earlier run (nothing else is touched). False,
// with the folder and the host's message in `error`, when it cannot be made
// or a file cannot be removed.
bool prepareFrameFolder(const std::string& folder, unsigned& removed, std::string& error);

// The file of --audio-out: its folder made with its parents; a file of an
// earlier run is replaced when the mix is written. False, with the file and
// the host's message in `error`, when the folder cannot be made or the path
// names a folder.
bool prepareAudioFile(const std::string& file, std::string& error);

// The controllers' script of --pads, checked before start-up: false, with
// "cannot open (<host message>)", "is a FIFO, not a controllers' script"
// (a folder, a device, ...), "cannot read (<host message>)" or "line N:
// <cause>" in `error`.
bool checkPadScript(const std::string& path, std::string& error);

} // namespace ZOK
