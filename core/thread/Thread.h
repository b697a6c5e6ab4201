#pragma once
// One engine thread: an OS thread started from a row of the thread table,
// with the thread's twenty words of thread-local storage as its first member.
#include <sdk/os/OS.h>

#include "core/thread/ThreadLocalStorage.h"
#include "core/types.h"

namespace ZOK {

class ThreadSettings;
class Thread;

class Thread {
public:
    typedef u32 (*Function)(void* argument);

    // What the thread entry needs, passed as the OS thread's parameter.
    struct CallRecord {
        Function m_function;
        void* m_argument;
        Thread* m_thread;
        i32 m_engineIndex; // the row's index, or -1 to run without a row
    };

    Thread();
    // When the OS thread has not ended it is cancelled; cancelling is
    // cooperative on the host, so this waits for the thread function to
    // return before the record and the stack go away. Never delete a running
    // thread whose function does not end, nor a thread from its own function.
    ~Thread();
    Thread(const Thread&) = delete;
    Thread& operator=(const Thread&) = delete;

    // Starts fn(arg) on a new OS thread with the row's priority class and
    // stack size. False, with nothing started and the running flag 0, when
    // the stack cannot be allocated or the OS refuses the thread (or when
    // this object was started before).
    bool create(Function fn, void* arg, ThreadSettings& row);

    // The thread entry (OS start function); record is the CallRecord.
    static void* funcCaller(void* record);

    // 1 from create until the function returns.
    bool isRunning() const { return __atomic_load_n(&m_running, __ATOMIC_ACQUIRE) != 0; }

    OSThread* getOSThread() { return &m_osThread; }
    ThreadSettings* getSettings() const { return m_settings; }
    void* getStack() const { return m_stack; }
    i32 getPriorityClass() const;
    // The console has a single core: every thread runs on hardware thread 0.
    i32 getHardwareThread() const { return 0; }
    uPtr* getLocalStorage() { return m_localStorage; }

private:
    uPtr m_localStorage[TLS_SLOT_COUNT];
    void* m_stack;
    OSThread m_osThread;
    CallRecord m_call;
    i32 m_running;
    ThreadSettings* m_settings;
};

} // namespace ZOK
