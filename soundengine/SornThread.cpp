/*
 * Starts sound-engine threads through the thread manager and wraps the OS clock and sleeps. A new
 * thread enters SornThread_Function, which passes its argument to theThread and so to internalRun.
 */
#include "soundengine/SornThread.h"

#include <sdk/os/OS.h>

#include "core/Assert.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/ThreadManager.h"
#include "soundengine/ThreadBase.h"

namespace sorn {

bool Thread::beginThread(ThreadBase* thread) {
    ZOK::ZOK_ThreadManager* manager = ZOK::ZOK_ThreadManager::instance();
    ZOK_ASSERT_MSG(manager, "the sound engine starts a thread before the thread manager exists");
    if (!manager || !thread)
        return false;
    // The thread receives the bare pointer, so the object must outlive the thread's run.
    return manager->createThread(&SornThread_Function, thread, ZOK::ThreadSettings::m_settings[ZOK::eThread_Music]) !=
           nullptr;
}

i64 Thread::now() { return i64(OSGetTime()); }

i64 Thread::millisecondsToTicks(u32 ms) { return i64(OSMillisecondsToTicks(OSTime(ms))); }

void Thread::sleepUntil(i64 deadline) {
    // Other threads' wakes end the host's wait early: it is taken again.
    while (OSGetTime() < OSTime(deadline) && !OSHostWaitUntil(OSTime(deadline)))
        if (OSTestThreadCancel())
            return;
}

void Thread::theThread(ThreadBase* thread) { thread->internalRun(); }

// This wait is relative to the moment of the call, so repeated sleeps drift; sleepUntil holds to a
// fixed deadline.
void Thread::sleep(u32 ms) { OSSleepTicks(OSTick(OSMillisecondsToTicks(ms))); }

u32 SornThread_Function(void* thread) {
    Thread::theThread(static_cast<ThreadBase*>(thread));
    return 0;
}

} // namespace sorn
