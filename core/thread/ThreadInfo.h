#pragma once
// The engine thread index of the calling thread, kept in a thread-local slot
// so that per-thread tables (handles, text reserves, bundle lists) are found
// without locks.
#include "core/thread/ThreadLocalStorage.h"

namespace ZOK {

class ThreadInfo {
public:
    // The slot holding the engine index; the main thread's word is 0.
    static ThreadLocalStorage m_threadEngineIndex;

    // The calling thread's engine index (its row of ThreadSettings), or
    // ThreadSettings::NoRow on a thread without engine storage (a host thread
    // the engine did not start) or without a row. Never another row's index,
    // so a caller may index its per-thread tables with it after checking for
    // NoRow.
    static i32 getEngineIndex();
    // Sets the calling thread's index (the application framework sets the
    // main thread's to 0). No effect on a thread without engine storage.
    static void setEngineIndex(i32 index);
};

} // namespace ZOK
