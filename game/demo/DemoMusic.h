#pragma once
// The demo level's music parts: an intro of one bar and a loop of four
// (stereo, 120 beats per minute in 4/4, each prebuffered), described by the
// level's music configuration. When the level has loaded, the parts of the
// configuration become music parts of a resource group with a physical
// user, as a music loads its parts, and they load on the resource manager's
// thread.
//
// WAITS: the game's music manager, which installs the level's music
// configuration and plays its parts (the road stands in for its load).
//
// Main thread only; the program's demo road calls it.
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class MusicPart;

class DemoMusic {
public:
    // The configuration's parts in a group that gets a physical user; false
    // when the configuration does not read (named in the failure record).
    static bool load();
    // Whether every part is loaded.
    static bool isLoaded();
    // "music parts 2 loaded, prebuffer 110208 bytes (intro 64000 samples,
    // loop 256004 samples)"; "music parts 0 loaded ..." before.
    static String8 getReportText();
    // The parts, in the configuration's order (null past the last).
    static const MusicPart* getPart(u32 index);
    static u32 getPartCount();
    // The group's users and the configuration go back.
    static void release();
};

} // namespace ZOK
