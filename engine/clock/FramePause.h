#pragma once
// The developer pause of the game's frame: the pause, the single-frame step
// that lets one frame through it, and the time scale that the main loop
// applies to the game's frame time. The cheat manager (engine/boot) derives
// from this class and keeps these fields; code below the start-up code asks
// FramePause::isGameHeld() and so needs nothing of the cheat manager. Main
// thread only.
#include "core/types.h"

namespace ZOK {

class FramePause {
public:
    // The pause holds the game: paused and no single frame let through.
    bool isHoldingGamePaused() const { return m_paused != 0 && m_stepOneFrame == 0; }

    // The run's pause: the cheat manager's instance (defined beside it, in
    // engine/boot/CheatManager.cpp); null when there is no cheat manager.
    static const FramePause* current();
    // The pause state of the run: false when there is no cheat manager.
    static bool isGameHeld() {
        const FramePause* pause = current();
        return pause && pause->isHoldingGamePaused();
    }

    f32 m_timeScale = 1.f;  // multiplies the game's frame time; 1.0
    u32 m_paused = 0;       // the game update runs with dt 0; 0
    u32 m_stepOneFrame = 0; // lets one frame run while paused; cleared after every frame; 0

protected:
    FramePause() {}
    ~FramePause() {}
    FramePause(const FramePause&) = delete;
    FramePause& operator=(const FramePause&) = delete;
};

} // namespace ZOK
