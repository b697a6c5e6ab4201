#pragma once
// The cinematic manager: plays the game's in-engine cinematics (the camera's
// rotation among them). Made by the game's hook object with the managers
// every game needs; so far it only exists, for the code that asks for it.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"

namespace ZOK {

class CinematicManager : public TemplateSingleton<CinematicManager> {
public:
    // Publishes the instance.
    CinematicManager() { setInstance(this); }
    ~CinematicManager() { clearInstance(this); }

    CinematicManager(const CinematicManager&) = delete;
    CinematicManager& operator=(const CinematicManager&) = delete;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
