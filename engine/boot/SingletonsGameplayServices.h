#pragma once
// The managers of the gameplay layer that the Singletons record holds: the
// record makes them at their place in its order and releases them in
// destroy, through the implementation the gameplay layer installs before
// Singletons::init. get() is null when none is installed: the record then
// makes none of them (engine-only programs and tests), and destroy asserts
// when one is set without services to release it.
#include "core/types.h"

namespace ZOK {

class SingletonsGameplayServices {
public:
    virtual ~SingletonsGameplayServices() {}

    // Sets Singletons::m_regionsManager.
    virtual void createRegionsManager() = 0;
    // Deletes it and clears the member.
    virtual void releaseRegionsManager() = 0;
    // Sets Singletons::m_stimsManager.
    virtual void createStimsManager() = 0;
    // Deletes it and clears the member.
    virtual void releaseStimsManager() = 0;
    // Sets Singletons::m_waypointsManager.
    virtual void createWaypointsManager() = 0;
    // Deletes it and clears the member.
    virtual void releaseWaypointsManager() = 0;

    static void install(SingletonsGameplayServices* services) { s_installed = services; } // null removes it
    static SingletonsGameplayServices* get() { return s_installed; }                      // null when none

private:
    static inline SingletonsGameplayServices* s_installed = nullptr;
};

} // namespace ZOK
