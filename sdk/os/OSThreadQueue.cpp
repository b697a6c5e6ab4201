// Thread queues over the interrupts-off lock: a sleeper waits on one host
// condition with that lock as its mutex, so taking interrupts off is what
// makes "test, then sleep" atomic against a wake. A queue holds a wake-up
// generation; a sleeper returns when it has moved on or its thread is
// cancelled. One condition serves every queue: wakes are rare (a few per
// frame) and each sleeper looks at its own queue's generation.
#include <pthread.h>
#include <stdint.h>
#include <time.h>

#include "sdk/os/OS.h"
#include "sdk/os/OSHostInternal.h"

namespace {

pthread_cond_t g_queueWake = PTHREAD_COND_INITIALIZER;

uintptr_t generationOf(const OSThreadQueue* queue) { return reinterpret_cast<uintptr_t>(queue->head); }

} // namespace

namespace oshost {

void wakeQueueSleepers() {
    const BOOL level = OSDisableInterrupts();
    pthread_cond_broadcast(&g_queueWake);
    OSRestoreInterrupts(level);
}

} // namespace oshost

extern "C" {

void OSInitThreadQueue(OSThreadQueue* queue) {
    if (!queue)
        return;
    const BOOL level = OSDisableInterrupts();
    queue->head = nullptr;
    queue->tail = nullptr;
    OSRestoreInterrupts(level);
}

void OSSleepThread(OSThreadQueue* queue) {
    if (!queue)
        return;
    const BOOL level = OSDisableInterrupts();
    const uintptr_t generation = generationOf(queue);
    // The wait gives the lock up and takes it again; the calling thread's
    // interrupts-off flag stays set throughout, as nothing else runs on it.
    if (oshost::isVirtualClockDriver()) {
        // The wake may come from a retrace, and only this thread moves the
        // virtual clock: each millisecond of real time without a wake moves
        // it by a millisecond (as the graphics stand-in's waits do).
        while (generationOf(queue) == generation && !OSTestThreadCancel()) {
            timespec until;
            clock_gettime(CLOCK_REALTIME, &until);
            until.tv_nsec += 1000000L;
            if (until.tv_nsec >= 1000000000L) {
                until.tv_nsec -= 1000000000L;
                ++until.tv_sec;
            }
            if (pthread_cond_timedwait(&g_queueWake, oshost::interruptLock(), &until) != 0 &&
                generationOf(queue) == generation)
                oshost::clockDriverIdleStep();
        }
        OSRestoreInterrupts(level);
        return;
    }
    while (generationOf(queue) == generation && !OSTestThreadCancel())
        pthread_cond_wait(&g_queueWake, oshost::interruptLock());
    OSRestoreInterrupts(level);
}

void OSWakeupThread(OSThreadQueue* queue) {
    if (!queue)
        return;
    const BOOL level = OSDisableInterrupts();
    queue->head = reinterpret_cast<void*>(generationOf(queue) + 1);
    pthread_cond_broadcast(&g_queueWake);
    OSRestoreInterrupts(level);
}

} // extern "C"
