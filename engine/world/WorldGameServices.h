#pragma once
// What the world asks of the game above it: whether the game is in pause,
// where the first checkpoint of a world is and whether the loading screen
// shows. The engine owns this interface; the gameplay layer installs its
// implementation at start-up (WorldGameServices::install). Until one is
// installed, get() answers with these defaults, which skip the call: no
// pause, no checkpoint, no loading screen.
#include "core/id/ObjectRef.h"
#include "core/types.h"

namespace ZOK {

class Actor;

class WorldGameServices {
public:
    virtual ~WorldGameServices() = default;

    // The game's paused flag: a world whose update flag is cleared still
    // fills its update groups while the game is in pause.
    virtual bool isInPause() const { return false; }

    // The checkpoint actor of that index in the world, or null. The world's
    // prefetch asks for index 0, forward, when it has no prefetch target.
    virtual Actor* getCheckpointFromIndex(ObjectRef world, u32 index, int forward) { return nullptr; }

    // The game shows its loading screen (actors wait before starting
    // movies); no loading screen without the game.
    virtual bool isLoadingVisible() const { return false; }

    // Installs the implementation (null puts the defaults back).
    static void install(WorldGameServices* services) { s_installed = services; }
    // The installed implementation, or the defaults; never null.
    static WorldGameServices& get() { return s_installed ? *s_installed : s_defaults; }

private:
    static inline WorldGameServices* s_installed = nullptr;
    static WorldGameServices s_defaults;
};

inline WorldGameServices WorldGameServices::s_defaults;

} // namespace ZOK
