#pragma once
// The single owner of the threads the engine starts. A caller asks for a
// thread from a function, an argument and a row of the thread table; the
// manager keeps every thread it made and, once per frame, deletes one that
// has finished.
#include <sdk/os/OS.h>

#include "core/TemplateSingleton.h"
#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class Thread;
class ThreadSettings;

class ZOK_ThreadManager : public TemplateSingleton<ZOK_ThreadManager> {
public:
    typedef u32 (*ThreadFunction)(void* argument);

    // Becomes the single instance and records the calling thread as the
    // main thread (row 0 of the thread table).
    ZOK_ThreadManager();
    // Threads still listed are not deleted.
    virtual ~ZOK_ThreadManager();

    // Builds the names of every listed thread; nothing is output.
    virtual void dumpThreadsActivity();
    // Removes and deletes the thread when it is listed; anything else is
    // ignored. Deleting a thread whose function still runs waits for it to
    // return (the thread is asked to cancel first).
    virtual void unregisterThread(Thread* thread);
    // A running thread, or null when it could not be started (no memory for
    // the thread, its stack or the list, or the OS refused it).
    virtual Thread* createThread(ThreadFunction function, void* argument, ThreadSettings& settings);
    // Deletes the first listed thread whose function has returned; at most
    // one per call.
    virtual void CheckActiveThreads();

    // "Thread_Priority_Idle" .. "Thread_Priority_TimeCritical" for classes 0
    // to 6, "Thread_HardwareThread0" .. "Thread_HardwareThread7" for hardware
    // threads 0 to 7; the empty text for any other value.
    static String getPriorityName(i32 priority);
    static String getAffinityName(i32 hardwareThread);

    // Listed threads, in creation order (tests and diagnostics).
    u32 getThreadCount();
    Thread* getThreadAt(u32 index);

private:
    bool reserve(u32 count);
    Thread* takeFirstFinished();
    bool take(Thread* thread);

    Thread** m_threads; // memory category 40
    u32 m_count;
    u32 m_capacity;
    OSMutex m_lock;
};

typedef ZOK_ThreadManager ThreadManager;

} // namespace ZOK
