#pragma once
// Private to the host OS stand-in: what its source files share.
#include <pthread.h>

#include "sdk/os/OS.h"

namespace oshost {

// The calling thread's OSThread record without creating one (null on a host
// thread that never asked for it).
OSThread* currentThreadOrNull();

// Wakes every thread blocked in OSSleepTicks / OSHostWaitUntil so that it
// looks at the clock and its cancel flag again.
void wakeSleepers();

// Moves the virtual clock (HostAdvanceTime) and lets sleepers look at it.
void advanceVirtualClock(int64_t ticks);
// The clock mode changed: sleepers look at the clock again.
void clockChanged();

// Under the virtual clock, on the thread that drives it (HostSetClockDriver):
// nobody else moves the clock, so a wait of that thread must move it itself.
bool isVirtualClockDriver();
// One idle step of the driver's wait: the clock moves 1 ms and the driver's
// after-move call runs (the due retraces, whose callbacks may end the wait).
void clockDriverIdleStep();

// The clock moved or changed mode: the alarm thread looks at its list again.
void alarmClockChanged();

// The interrupts-off lock (thread queues sleep on it).
pthread_mutex_t* interruptLock();

// Wakes every thread sleeping on a thread queue so that it looks at its
// cancel flag (OSCancelThread).
void wakeQueueSleepers();

} // namespace oshost
