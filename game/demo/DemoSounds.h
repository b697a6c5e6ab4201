#pragma once
// The demo's sounds, played by the actors' sound components: every walker
// plays "step" through its own component when its mover lands on an edge,
// and each lamp's component starts its looping "hum" by itself (its default
// sound) once the lamp's resources are ready. The hero's own effects play
// its "step", "jump" and "land" through its component. This counts what
// played.
//
// Main thread only; run once a frame by the program's demo road.
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

class Actor;
class World;

class DemoSounds {
public:
    // One frame of the world's walkers and lamps (nothing without a world),
    // and of the hero's sound component when a hero is given: each sound it
    // started since the last frame is counted by name.
    static void update(const World* world, const Actor* hero = nullptr);
    // The counts start again.
    static void clear();

    // Instances the sound manager lists, and voices of the console's pool.
    static u32 getSoundsPlaying();
    static u32 getVoicesPlaying();
    // "hum 2, step 8; hero jump 1, land 2, step 9": each sound with the
    // times it started, by name, the hero's after the walkers' and lamps'
    // ("hero none" while it played nothing).
    static String8 getPlayedText();
    // The times the hero started a sound of that name.
    static u32 getHeroPlayed(const char* name);
};

} // namespace ZOK
