// Interrupts-off is one global lock. Each thread knows whether it has
// "interrupts disabled" (holds the lock); the usual nesting
//     BOOL level = OSDisableInterrupts(); ... OSRestoreInterrupts(level);
// makes it recursive: an inner disable finds the lock held, answers FALSE,
// and its restore leaves the lock alone. Every simulated interrupt (retrace,
// alarm, pad, audio, storage completion) runs with the lock held.
#include <pthread.h>

#include "sdk/os/OS.h"
#include "sdk/os/OSHostInternal.h"

namespace {

pthread_mutex_t g_interruptLock = PTHREAD_MUTEX_INITIALIZER;
thread_local bool t_disabled = false;

void disable() {
    if (!t_disabled) {
        pthread_mutex_lock(&g_interruptLock);
        t_disabled = true;
    }
}

void enable() {
    if (t_disabled) {
        t_disabled = false;
        pthread_mutex_unlock(&g_interruptLock);
    }
}

} // namespace

namespace oshost {

pthread_mutex_t* interruptLock() { return &g_interruptLock; }

} // namespace oshost

extern "C" {

// Each answers whether interrupts were enabled before the call.
BOOL OSDisableInterrupts(void) {
    const BOOL wasEnabled = t_disabled ? 0 : 1;
    disable();
    return wasEnabled;
}

BOOL OSRestoreInterrupts(BOOL level) {
    const BOOL wasEnabled = t_disabled ? 0 : 1;
    if (level)
        enable();
    else
        disable();
    return wasEnabled;
}

BOOL OSEnableInterrupts(void) {
    const BOOL wasEnabled = t_disabled ? 0 : 1;
    enable();
    return wasEnabled;
}

} // extern "C"
