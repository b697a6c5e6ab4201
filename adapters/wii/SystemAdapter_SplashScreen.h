#pragma once
// The start-up logo screens member of the console's system adapter. So far
// it is never set up (its pictures and timing come with the system screens):
// InitSplashScreen fails, so the screen never starts and draws nothing.
#include "core/types.h"

namespace ZOK {

class SystemAdapter_SplashScreen {
public:
    bool InitSplashScreen() { return m_initialised != 0; }
    void BeginDisplaying() {}
    void update() {}
    void render() {}
    void pause() {}
    void unpause() {}
    bool isInitialised() const { return m_initialised != 0; }
    bool isActive() const { return m_active != 0; }

private:
    u32 m_initialised = 0;
    u32 m_active = 0;
};

} // namespace ZOK
