#pragma once
// Host stand-in for the console operating system: threads, mutexes,
// condition variables, thread-specific data, memory arenas, cache control,
// interrupts and the clock. C-callable; behaviour is what the engine expects
// of each call, built over the host's threads.
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int BOOL;
typedef int64_t OSTime;
typedef uint32_t OSTick;

// ---- Mutexes (re-entrant by the owning thread) and condition variables.
typedef struct OSMutex {
    void* impl;    // number of threads parked for it; waiters park in a shared
                   // table, so a mutex owns no host resource and a zeroed one is free
    void* owner;   // OSThread holding it, null when free
    int32_t count; // re-entry depth
} OSMutex;

typedef struct OSCond {
    void* impl; // wake-up generation (host); a zeroed condition is valid
} OSCond;

void OSInitMutex(OSMutex* mutex);
void OSLockMutex(OSMutex* mutex);
void OSUnlockMutex(OSMutex* mutex);
BOOL OSTryLockMutex(OSMutex* mutex);
// Host-only: returns the mutex to its initial state. A mutex holds no host
// resource, so a mutex that is never destroyed leaks nothing.
void OSDestroyMutex(OSMutex* mutex);

void OSInitCond(OSCond* cond);
// Waits for a signal; the mutex is released while waiting and re-entered at
// its former depth afterwards.
void OSWaitCond(OSCond* cond, OSMutex* mutex);
void OSSignalCond(OSCond* cond);  // wakes every waiter
void OSDestroyCond(OSCond* cond); // host-only

// ---- Threads.
typedef void* (*OSThreadStartFunction)(void* arg);

#define OS_THREAD_ATTR_DETACH 0x0001u
#define OS_THREAD_SPECIFIC_MAX 2

typedef struct OSThread {
    void* impl;       // host thread record
    int32_t priority; // 0 highest .. 31 lowest; recorded only
    uint16_t attr;
    uint16_t state; // see OS_THREAD_STATE_*
    void* stack;    // top of the stack the caller lent
    uint32_t stackSize;
    void* specific[OS_THREAD_SPECIFIC_MAX]; // thread-specific words
    volatile int32_t cancelRequested;       // cooperative cancel
    void* result;
} OSThread;

#define OS_THREAD_STATE_READY 1
#define OS_THREAD_STATE_RUNNING 2
#define OS_THREAD_STATE_WAITING 4
#define OS_THREAD_STATE_MORIBUND 8

BOOL OSCreateThread(OSThread* thread, OSThreadStartFunction func, void* param, void* stack, uint32_t stackSize,
                    int32_t priority, uint16_t attr);
int32_t OSResumeThread(OSThread* thread);
OSThread* OSGetCurrentThread(void);
BOOL OSIsThreadTerminated(OSThread* thread);
// Cooperative: marks the thread; OSTestThreadCancel answers true on it.
void OSCancelThread(OSThread* thread);
BOOL OSTestThreadCancel(void);
BOOL OSJoinThread(OSThread* thread, void** result);
void OSDetachThread(OSThread* thread);
void OSYieldThread(void);
void OSSleepTicks(OSTick ticks);
int32_t OSGetThreadPriority(OSThread* thread);
BOOL OSSetThreadPriority(OSThread* thread, int32_t priority);
// Host-only: the stack a host thread gets for a created thread's stack size.
// The thread runs on a host stack of its own of that size (rounded up to
// whole pages), so that a stack too small for the console shows up on the
// host. 0 leaves the host's default. Never below the host minimum
// (PTHREAD_STACK_MIN). Sanitizer builds multiply the size by
// OS_HOST_SANITIZER_STACK_FACTOR: their instrumented frames are larger.
#define OS_HOST_SANITIZER_STACK_FACTOR 4u
// The factor this build applies: OS_HOST_SANITIZER_STACK_FACTOR under
// AddressSanitizer or ThreadSanitizer, else 1.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define OS_HOST_STACK_FACTOR OS_HOST_SANITIZER_STACK_FACTOR
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define OS_HOST_STACK_FACTOR OS_HOST_SANITIZER_STACK_FACTOR
#else
#define OS_HOST_STACK_FACTOR 1u
#endif
#else
#define OS_HOST_STACK_FACTOR 1u
#endif
uint32_t OSHostThreadStackSize(uint32_t stackSize);

// Host-only: blocks until the thread's function has returned, detached or
// not (a thread that was created but never resumed is retired at once).
// Answers FALSE, without waiting, when called on the calling thread itself.
BOOL OSHostWaitThreadEnd(OSThread* thread);

void OSSetThreadSpecific(int32_t index, void* ptr);
void* OSGetThreadSpecific(int32_t index);

// ---- Interrupts: one recursive global lock.
BOOL OSDisableInterrupts(void);
BOOL OSRestoreInterrupts(BOOL level);
BOOL OSEnableInterrupts(void);

// ---- Clock. Real by default; tests may switch to a virtual clock.
#define OS_TIMER_CLOCK 60750000ll // ticks per second of the bus timer

OSTime OSGetTime(void);
OSTick OSGetTick(void);
#define OSSecondsToTicks(s) ((OSTime)(s)*OS_TIMER_CLOCK)
#define OSMillisecondsToTicks(ms) ((OSTime)(ms) * (OS_TIMER_CLOCK / 1000))
#define OSMicrosecondsToTicks(us) (((OSTime)(us) * (OS_TIMER_CLOCK / 125000)) / 8)
#define OSTicksToMilliseconds(t) ((t) / (OS_TIMER_CLOCK / 1000))
#define OSTicksToMicroseconds(t) (((t)*8) / (OS_TIMER_CLOCK / 125000))

typedef struct OSCalendarTime {
    int32_t sec, min, hour, mday, mon, year, wday, yday, msec, usec;
} OSCalendarTime;
// Ticks count from 2000-01-01 00:00:00; mon is 0-based, wday 0 is Sunday.
void OSTicksToCalendarTime(OSTime ticks, OSCalendarTime* td);
// Host-only: blocks until OSGetTime() reaches the deadline (under the virtual
// clock only HostAdvanceTime moves it), until OSHostWakeSleepers is called or
// until the calling thread is cancelled. TRUE when the deadline was reached.
BOOL OSHostWaitUntil(OSTime deadline);
// Host-only: wakes every thread in OSHostWaitUntil early (for instance an
// alarm thread that must look at a new deadline).
void OSHostWakeSleepers(void);

// ---- Memory arenas. Each arena is a fixed host block; allocation from the
// low end moves the low bound up.
void* OSGetMEM1ArenaHi(void);
void* OSGetMEM1ArenaLo(void);
void* OSGetMEM2ArenaHi(void);
void* OSGetMEM2ArenaLo(void);
void OSSetMEM1ArenaLo(void* lo);
void OSSetMEM2ArenaLo(void* lo);
void* OSAllocFromMEM1ArenaLo(uint32_t size, uint32_t align);
void* OSAllocFromMEM2ArenaLo(uint32_t size, uint32_t align);
// Host-only (tests): gives both arenas back; the next arena call reserves
// them again, fresh and zeroed, with the sizes then in HostGetConfig().
void OSHostResetArenas(void);

// ---- Caches: no host counterpart; these do nothing.
void DCFlushRange(void* addr, uint32_t nBytes);
void DCStoreRange(void* addr, uint32_t nBytes);
void DCInvalidateRange(void* addr, uint32_t nBytes);
void DCZeroRange(void* addr, uint32_t nBytes);
void ICInvalidateRange(void* addr, uint32_t nBytes);

// ---- Reporting.
void OSReport(const char* fmt, ...);

#ifdef __cplusplus
}
#endif

#ifdef __cplusplus
// Interrupts off for the lifetime of a C++ scope (the stand-in's own sources).
struct OSInterruptsOff {
    OSInterruptsOff() : level(OSDisableInterrupts()) {}
    ~OSInterruptsOff() { OSRestoreInterrupts(level); }
    OSInterruptsOff(const OSInterruptsOff&) = delete;
    OSInterruptsOff& operator=(const OSInterruptsOff&) = delete;
    BOOL level;
};
#endif
