#pragma once
// The pad rumble manager: the controllers' rumble requests of gameplay. Made
// by the game's hook object with the managers every game needs; so far it
// only exists and records its initialisation.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"

namespace ZOK {

class PadRumbleManager : public TemplateSingleton<PadRumbleManager> {
public:
    // Publishes the instance.
    PadRumbleManager() { setInstance(this); }
    ~PadRumbleManager() { clearInstance(this); }

    PadRumbleManager(const PadRumbleManager&) = delete;
    PadRumbleManager& operator=(const PadRumbleManager&) = delete;

    void init() { m_initialised = true; }
    bool isInitialised() const { return m_initialised; }

    ZOK_ENGINE_ALLOCATION()

private:
    bool m_initialised = false;
};

} // namespace ZOK
