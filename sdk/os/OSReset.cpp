// Power and reset buttons and the console's exits on the host.
#include <stdio.h>
#include <stdlib.h>

#include "sdk/os/OS.h"

namespace {

// Null means nothing is installed: a button press then answers 0, and an exit call ends the
// process.
OSPowerCallback g_powerCallback = nullptr; // under interrupts-off
OSResetCallback g_resetCallback = nullptr;
OSHostExitHook g_exitHook = nullptr;

// The callback runs with interrupts still off, so another thread cannot replace it between the
// null test and the call.
BOOL pressButton(bool power) {
    OSInterruptsOff off;
    if (power) {
        if (!g_powerCallback)
            return 0;
        g_powerCallback();
    } else {
        if (!g_resetCallback)
            return 0;
        g_resetCallback();
    }
    return 1;
}

void leave(int32_t code) {
    OSHostExitHook hook;
    {
        // Only the copy is made under this lock, so the hook can block without this function
        // keeping interrupts off.
        OSInterruptsOff off;
        hook = g_exitHook;
    }
    if (!hook) {
        // _Exit runs no atexit handlers or static destructors, so pending output is flushed by
        // hand first.
        fflush(stdout);
        fflush(stderr);
        _Exit(code);
    }
    hook(code);
    // Parked: a private queue nobody wakes; a cancel ends the sleep.
    OSThreadQueue parked;
    OSInitThreadQueue(&parked);
    const BOOL level = OSDisableInterrupts();
    // OSSleepThread gives the lock up while it waits. Once the thread is cancelled, the exit call
    // returns to its caller.
    while (!OSTestThreadCancel())
        OSSleepThread(&parked);
    OSRestoreInterrupts(level);
}

} // namespace

extern "C" {

OSPowerCallback OSSetPowerCallback(OSPowerCallback callback) {
    OSInterruptsOff off;
    OSPowerCallback previous = g_powerCallback;
    g_powerCallback = callback;
    return previous;
}

OSResetCallback OSSetResetCallback(OSResetCallback callback) {
    OSInterruptsOff off;
    OSResetCallback previous = g_resetCallback;
    g_resetCallback = callback;
    return previous;
}

BOOL OSHostPressPowerButton(void) { return pressButton(true); }
BOOL OSHostPressResetButton(void) { return pressButton(false); }

void OSShutdownSystem(void) { leave(OS_HOST_EXIT_SHUTDOWN); }
void OSRestart(uint32_t) { leave(OS_HOST_EXIT_RESTART); }
void OSReturnToMenu(void) { leave(OS_HOST_EXIT_MENU); }
void OSReturnToDataManager(void) { leave(OS_HOST_EXIT_DATA_MANAGER); }

// Passing null brings back the plain process exit.
OSHostExitHook OSHostSetExitHook(OSHostExitHook hook) {
    OSInterruptsOff off;
    OSHostExitHook previous = g_exitHook;
    g_exitHook = hook;
    return previous;
}

} // extern "C"
