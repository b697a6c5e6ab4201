#pragma once
// Critical sections (the OS mutexes, which their holder may enter again) and
// events built on a mutex and a condition variable.
#include <sdk/os/OS.h>

#include "core/types.h"

namespace ZOK {

// An event: created signalled, so the first wait returns at once unless it
// is reset first. set() wakes every waiter; with auto-reset only the first
// waiter to take the mutex sees it signalled.
struct ZOK_THREAD_EVENT {
    OSMutex m_mutex;
    OSCond m_cond;
    i32 m_signaled; // under m_mutex
    i32 m_autoReset;

    // The name is not kept.
    void init(char const* name, int autoReset);
    void set();
    void reset();
    void wait();
    // Host-only: wakes any waiter; the event holds no host resource.
    void destroy();
};

class Synchronize {
public:
    // A null section is ignored by every call.
    static void createCriticalSection(OSMutex* cs);
    static void enterCriticalSection(OSMutex* cs);
    static void leaveCriticalSection(OSMutex* cs);
    // Host-only: back to the initial state (nothing to release).
    static void destroyCriticalSection(OSMutex* cs);

    static void createEvent(ZOK_THREAD_EVENT* event, char const* name, int autoReset);
    static void setEvent(ZOK_THREAD_EVENT* event);
    static void resetEvent(ZOK_THREAD_EVENT* event);
    static void waitEvent(ZOK_THREAD_EVENT* event);
    static void destroyEvent(ZOK_THREAD_EVENT* event);

    // The calling thread's OS thread record.
    static OSThread* getCurrentThreadId();
};

// Holds a critical section for its scope; a null section is not taken.
class csAutoLock {
public:
    explicit csAutoLock(OSMutex* cs) : m_cs(cs) {
        if (m_cs)
            OSLockMutex(m_cs);
    }
    ~csAutoLock() {
        if (m_cs)
            OSUnlockMutex(m_cs);
    }
    csAutoLock(const csAutoLock&) = delete;
    csAutoLock& operator=(const csAutoLock&) = delete;

private:
    OSMutex* m_cs;
};

} // namespace ZOK
