#pragma once
// The demo's sounds, played through the sound manager: every walker plays
// "step" when its mover lands on an edge, and the first lamp plays the
// looping "hum" once. The sounds are resources of the sound files named in
// DemoLevel.h; a sound plays only once it is loaded. Instances that no
// longer play are given back each frame.
//
// Main thread only; run once a frame by the program's demo road.
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class World;

class DemoSounds {
public:
    // One frame of the world's walkers and lamp (nothing without a sound
    // manager or a world).
    static void update(const World* world);
    // Gives every instance and both sounds back (before the sound manager
    // goes); the counts start again.
    static void clear();

    // Instances the sound manager lists, and voices of the console's pool.
    static u32 getSoundsPlaying();
    static u32 getVoicesPlaying();
    // "hum 1, step 8": each sound with the times it started, by name.
    static String8 getPlayedText();
};

} // namespace ZOK
