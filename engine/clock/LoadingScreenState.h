#pragma once
// Whether the loading screen is up: its two flags, shown (show / hide) and
// ready (set once the boot has loaded its first splash screen). While both
// are set the main loop updates and draws the loading screen instead of the
// world, and the world manager, the worlds and the camera director skip
// work. The loading screen (engine/boot) derives from this class and keeps
// these flags; code below the start-up code asks LoadingScreenState::isUp()
// and so needs nothing of the loading screen's world. Main thread only.
#include "core/types.h"

namespace ZOK {

class LoadingScreenState {
public:
    u32 isShown() const { return m_shown; }
    u32 isReady() const { return m_ready; }
    // Shown and ready.
    bool isVisible() const { return m_shown && m_ready; }

    // The run's loading screen: its instance (defined beside it, in
    // engine/boot/LoadingScreen.cpp); null when there is none.
    static const LoadingScreenState* current();
    // Whether the loading screen exists and is visible.
    static bool isUp() {
        const LoadingScreenState* state = current();
        return state && state->isVisible();
    }

protected:
    LoadingScreenState() {}
    ~LoadingScreenState() {}
    LoadingScreenState(const LoadingScreenState&) = delete;
    LoadingScreenState& operator=(const LoadingScreenState&) = delete;

    u32 m_shown = 0;
    u32 m_ready = 0;
};

} // namespace ZOK
