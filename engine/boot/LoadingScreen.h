#pragma once
// The loading screen shown in place of the game's world while levels load.
// Only its two flags are kept so far: shown (show / hide) and ready (set
// once the boot has loaded its first splash screen, never cleared). The
// screen is up when both are set; the world manager and the worlds skip
// work while it is.
#include "core/TemplateSingleton.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class LoadingScreen : public TemplateSingleton<LoadingScreen> {
public:
    // Publishes the instance.
    LoadingScreen() : m_shown(0), m_ready(0) { setInstance(this); }
    ~LoadingScreen() { clearInstance(this); }

    LoadingScreen(const LoadingScreen&) = delete;
    LoadingScreen& operator=(const LoadingScreen&) = delete;

    void show() { m_shown = 1; }
    void hide() { m_shown = 0; }
    void setReady() { m_ready = 1; }

    u32 isShown() const { return m_shown; }
    u32 isReady() const { return m_ready; }
    // Shown and ready.
    bool isVisible() const { return m_shown && m_ready; }
    // Whether the instance exists and is visible.
    static bool isUp() { return _instance && _instance->isVisible(); }

    ZOK_ENGINE_ALLOCATION()

private:
    u32 m_shown;
    u32 m_ready;
};

} // namespace ZOK
