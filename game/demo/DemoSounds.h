#pragma once
// The demo's sounds, played by the actors' sound components: every walker
// plays "step" through its own component when its mover lands on an edge,
// and each lamp's component starts its looping "hum" by itself (its default
// sound) once the lamp's resources are ready. This counts what played.
//
// Main thread only; run once a frame by the program's demo road.
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class World;

class DemoSounds {
public:
    // One frame of the world's walkers and lamps (nothing without a world).
    static void update(const World* world);
    // The counts start again.
    static void clear();

    // Instances the sound manager lists, and voices of the console's pool.
    static u32 getSoundsPlaying();
    static u32 getVoicesPlaying();
    // "hum 2, step 8": each sound with the times it started, by name.
    static String8 getPlayedText();
};

} // namespace ZOK
