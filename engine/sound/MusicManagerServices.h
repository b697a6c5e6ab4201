#pragma once
// What the music manager needs of the sound engine, above it: the instance
// container (the music instances, their voices and data providers) and the
// streaming thread that feeds them. The sound engine's layer installs it at
// start-up (MusicInstanceServices, soundengine/); tests may install their
// own. get() is null when none is installed: the manager then makes no
// container and no thread, and its plays do nothing.
#include "engine/sound/MusicManager.h"

namespace ZOK {

class MusicManagerServices {
public:
    virtual ~MusicManagerServices() {}

    // A new container, owned by the caller.
    virtual MusicManager::InstanceContainer* createInstanceContainer() = 0;
    // A new streaming thread (not started) that serves the container's
    // streams, owned by the caller.
    virtual MusicManager::StreamingThread* createStreamingThread(MusicManager::InstanceContainer* container) = 0;

    static void install(MusicManagerServices* services) { s_installed = services; } // null removes it
    static MusicManagerServices* get() { return s_installed; }                      // null when none

private:
    static inline MusicManagerServices* s_installed = nullptr;
};

} // namespace ZOK
