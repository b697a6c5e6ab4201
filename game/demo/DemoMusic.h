#pragma once
// The demo level's music through the music manager: its configuration
// (three parts, intro, loop A and loop B, stereo at 120 beats per minute in
// 4/4, each prebuffered, and the tree that plays the intro, then loop A, or
// loop B once the input "intensity" is 1) is installed as slot 0's music
// when the level has loaded; its parts load on the resource manager's
// thread. The level's triggers play it and set its input.
//
// Main thread only; the program's demo road calls it.
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class MusicPart;

class DemoMusic {
public:
    // The configuration installed in slot 0; false when the configuration
    // does not read (named in the failure record) or there is no manager.
    static bool load();
    // Whether every part is loaded.
    static bool isLoaded();
    // "music parts 3 loaded, prebuffer 110208 bytes (intro 64008 samples,
    // loop_a 256004 samples, loop_b 256004 samples)"; "music parts 0
    // loaded ..." before.
    static String8 getReportText();
    // The frame line's fields: "music slot0 loop_a vol 1.00 bar 2/7",
    // "music slot0 none" while it does not play; then " amb waterfall"
    // while that ambiance plays.
    static String8 getFrameText();
    // "music: slot 0 parts intro 1, loop_a N, loop_b N; ambiances
    // waterfall; synced sounds N".
    static String8 getClosingText();
    // The sounds started on a division of slot 0's music (the ledge
    // checkpoint's chime, on the beat): "music sync: 1 started on a
    // division, the last on loop_a tick 48 at sample 32004 (16002 samples a
    // beat), its audio frame at sample 32040".
    static String8 getSyncText();
    // Every music stopped at once (the level ends): "music at the level's
    // end: stopAll, slot 0 none" once slot 0 no longer plays.
    static String8 stopAtLevelEnd();
    // The parts, in the configuration's order (null past the last).
    static const MusicPart* getPart(u32 index);
    static u32 getPartCount();
    // Nothing is held here: the manager keeps the music to the end.
    static void release();
};

} // namespace ZOK
