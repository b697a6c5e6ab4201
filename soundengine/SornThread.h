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
    // The OS clock, in its ticks.
    static i64 now();
    static i64 millisecondsToTicks(u32 ms);
    // Sleeps until the OS clock reaches the deadline, measured against the
    // deadline itself: a clock that moves between the caller's reading and
    // the sleep does not push the wake later. A cancel ends it too.
    static void sleepUntil(i64 deadline);
};

// The OS thread's entry; the argument is the ThreadBase. Answers 0.
u32 SornThread_Function(void* thread);

} // namespace sorn
