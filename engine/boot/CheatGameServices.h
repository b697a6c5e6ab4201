#pragma once
// What the cheat manager asks of the game above it: the checkpoint teleports
// and the withdrawal of its input listener. The engine owns this interface;
// the gameplay layer installs its implementation at start-up. get() is null
// when none is installed: the cheat manager then skips those calls (no game,
// nothing to teleport in, no listener to withdraw).
#include "core/types.h"

namespace ZOK {

class IInputListener;

class CheatGameServices {
public:
    virtual ~CheatGameServices() {}

    // Next (forward 1) or previous (forward 0) checkpoint of the current map.
    virtual void teleportToNextCheckpoint(int forward) = 0;
    virtual void teleportToFirstCheckpoint(int arg) = 0;
    virtual void resetToLastCheckpoint() = 0;
    // Removes the listener from the game's input listeners; nothing when the
    // game has none.
    virtual void removeInputListener(IInputListener* listener) = 0;

    static void install(CheatGameServices* services) { s_installed = services; } // null removes it
    static CheatGameServices* get() { return s_installed; }                      // null when none

private:
    static inline CheatGameServices* s_installed = nullptr;
};

} // namespace ZOK
