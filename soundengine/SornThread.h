#pragma once
// The sound engine's threads on the engine's: a thread object runs on an OS
// thread that the engine's thread manager creates with the "MusicThread"
// row of the thread table, and sleeps read the OS clock (the virtual clock
// in tests, which then decide when a sleep ends).
#include "core/types.h"

namespace sorn {

class ThreadBase;

class Thread {
public:
    // Asks the thread manager for a thread that runs the object's
    // internalRun. False when none was created (no thread manager: asserted).
    static bool beginThread(ThreadBase* thread);
    // What the new thread runs.
    static void theThread(ThreadBase* thread);
    static void sleep(u32 ms);
};

// The OS thread's entry; the argument is the ThreadBase. Answers 0.
u32 SornThread_Function(void* thread);

} // namespace sorn
