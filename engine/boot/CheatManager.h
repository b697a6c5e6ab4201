#pragma once
// The engine's developer switches that the frame code reads: the global
// pause with single-frame stepping and the time scale of the game's frame
// time. The game may derive its own manager; whichever is built publishes
// itself as the instance (TemplateSingleton<CheatManager>) and withdraws
// when destroyed. Main thread only.
#include "core/TemplateSingleton.h"
#include "core/types.h"

namespace ZOK {

class CheatManager : public TemplateSingleton<CheatManager> {
public:
    CheatManager();
    virtual ~CheatManager();

    CheatManager(const CheatManager&) = delete;
    CheatManager& operator=(const CheatManager&) = delete;

    // The pause holds the game: paused and no single frame let through.
    bool isHoldingGamePaused() const { return m_paused != 0 && m_stepOneFrame == 0; }

    f32 m_timeScale;    // multiplies the game's frame time; 1.0
    u32 m_paused;       // the game update runs with dt 0; 0
    u32 m_stepOneFrame; // lets one frame run while paused; cleared after every frame; 0
};

// The pause state of the instance: false when there is no cheat manager.
inline bool isGamePausedByCheatManager() {
    const CheatManager* cheats = CheatManager::instance();
    return cheats && cheats->isHoldingGamePaused();
}

} // namespace ZOK
