#pragma once
// The fixed table of named engine threads. The row number is the engine
// thread index, kept in thread-local storage so that per-thread tables
// (handles, text reserves, bundle lists) are found without locks.
#include "core/types.h"

struct OSThread;

namespace ZOK {

class ThreadSettings {
public:
    enum { RowCount = 16, NoRow = 16 };

    char const* m_name;
    i32 m_priorityClass;  // 0..6, see osPriority()
    u32 m_initialIdCount; // entries of the thread's id server table
    u32 m_textSlots;      // short String slots of the thread's reserve
    u32 m_text8Slots;     // short String8 slots of the thread's reserve
    u32 m_stackSize;      // bytes
    i32 m_engineIndex;    // the row number
    OSThread* m_osThread; // thread running this row; NoThread() until one starts
    i32 m_setIndex;       // store the engine index in thread-local storage

    static OSThread* NoThread() { return reinterpret_cast<OSThread*>(~uPtr(0)); }

    // The row's OS thread, read and written atomically: a starting thread
    // writes its row while any thread may be looking the table up.
    OSThread* getOSThread() const;
    void setOSThread(OSThread* thread);
    // Back to NoThread() when the row still names `thread` (a thread object
    // going away must not leave its address behind for a later one to match).
    bool clearOSThreadIf(OSThread* thread);

    // OS priority (0 highest, 31 lowest) of a priority class.
    static i32 osPriority(i32 priorityClass);

    // Engine index of the calling thread, by its OS thread; NoRow when no row
    // matches.
    static i32 getCurrentThreadId();
    // The calling thread is the main thread, or no main thread is recorded
    // yet (tests and tools that never start the thread manager). For the
    // asserts of main-thread-only calls.
    static bool isMainThread();

    // Per-frame housekeeping of the calling thread: deferred handle releases
    // and text slots released by other threads.
    static void threadStartFrame();

    static ThreadSettings m_settings[RowCount];
};

// Row numbers the engine starts threads on.
enum EngineThread : i32 {
    eThread_Main = 0,
    eThread_Music = 1,
    eThread_ResourceManager = 5,
    eThread_AsyncScene = 6,
    eThread_TRCManager = 14,
    eThread_LoadingSequence = 15
};

} // namespace ZOK
