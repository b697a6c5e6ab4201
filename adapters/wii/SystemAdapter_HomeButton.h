#pragma once
// The home-button menu member of the console's system adapter. So far it
// keeps the menu's forbid count and is never set up: the menu layer, its
// files and the prohibited icon come with the system screens, and until
// then every forbid and allow is refused (counted by the system adapter).
#include <sdk/os/OS.h>

#include "core/types.h"

namespace ZOK {

class SystemAdapter_HomeButton {
public:
    SystemAdapter_HomeButton() { OSInitMutex(&m_lock); }
    ~SystemAdapter_HomeButton() { OSDestroyMutex(&m_lock); }
    SystemAdapter_HomeButton(const SystemAdapter_HomeButton&) = delete;
    SystemAdapter_HomeButton& operator=(const SystemAdapter_HomeButton&) = delete;

    // Sets the menu up; false until its files can be read (not yet built).
    bool InitHomeMenu() { return false; }
    bool isInitialised() const { return m_initialised != 0; }
    bool isInMenu() const { return m_inMenu != 0; }

    // Nesting forbid count; the menu is forbidden while it is not 0.
    void SetProhibited(u32 on) {
        OSLockMutex(&m_lock);
        if (on)
            ++m_prohibitedCount;
        OSUnlockMutex(&m_lock);
    }
    void SetAllowed() {
        OSLockMutex(&m_lock);
        if (m_prohibitedCount > 0)
            --m_prohibitedCount;
        OSUnlockMutex(&m_lock);
    }
    bool bIsProhibited() const { return m_prohibitedCount != 0; }
    u32 getProhibitedCount() const { return m_prohibitedCount; }

    // A Home press since the last check; the controllers' part comes with
    // the menu.
    bool bIsAnyHomeJustPressed() { return false; }
    void ActiveProhibitedIcon() {}
    void HandleProhibited() {}
    void ShowProhibited() {}
    void ProcessHomeMenu() {}

    OSMutex& getLock() { return m_lock; }

private:
    u32 m_inMenu = 0;
    u32 m_initialised = 0;
    u32 m_prohibitedCount = 0;
    OSMutex m_lock;
};

} // namespace ZOK
