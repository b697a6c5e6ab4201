// Threads on host pthreads.
//
// A created thread starts suspended; the host thread is spawned by the
// OSResumeThread that brings its suspend count to 0. Priorities are recorded,
// not enforced; the caller's stack block is recorded but the host thread runs
// on a stack of its own, of the size the caller gave (OSHostThreadStackSize). Cancelling is cooperative: it raises a
// flag that OSTestThreadCancel reads and wakes the thread if it sleeps on the clock.
//
// The OSThread record belongs to the caller and may be freed as soon as the
// thread is seen terminated, so the exiting thread publishes its end as the
// last thing it does with the record, under a lock that is static. Before
// that it calls the thread-end hook (OSHostSetThreadEndHook): the host's
// thread-local destructors run after the publication, when whoever waited
// for the end may already be tearing down what they would hand back to.
#include <pthread.h>
#include <sched.h>
#include <stdint.h>
#include <stdlib.h>
#include <unistd.h>

#include "sdk/os/OS.h"
#include "sdk/os/OSHostInternal.h"

namespace {

// Start data of a created thread; owned by the OSThread (impl) until the
// host thread is spawned, then by the host thread, which frees it at once.
struct HostStart {
    OSThreadStartFunction func;
    void* param;
    OSThread* thread;
    int32_t suspendCount;
};

// Guards thread states, attributes and priorities; the condition announces
// every thread end.
pthread_mutex_t g_lifeLock = PTHREAD_MUTEX_INITIALIZER;
pthread_cond_t g_lifeEnded = PTHREAD_COND_INITIALIZER;

// Running threads that suspended themselves, each until OSResumeThread;
// guarded by g_lifeLock.
constexpr int MaxSuspended = 16;
OSThread* g_suspended[MaxSuspended];
pthread_cond_t g_resumed = PTHREAD_COND_INITIALIZER;

int suspendedIndex(const OSThread* t) {
    for (int i = 0; i < MaxSuspended; ++i)
        if (g_suspended[i] == t)
            return i;
    return -1;
}

thread_local OSThread* t_current = nullptr;
// Record of a host thread that was not created through OSCreateThread (the
// process main thread, test threads): made on first use, stable for the
// thread's life.
thread_local OSThread t_hostRecord;

OSHostThreadEndHook g_threadEndHook = nullptr; // atomic access only

struct LifeLock {
    LifeLock() { pthread_mutex_lock(&g_lifeLock); }
    ~LifeLock() { pthread_mutex_unlock(&g_lifeLock); }
    LifeLock(const LifeLock&) = delete;
    LifeLock& operator=(const LifeLock&) = delete;
};

bool hasEnded(const OSThread* t) { return t->state == OS_THREAD_STATE_MORIBUND || t->state == 0; }

void* hostEntry(void* arg) {
    HostStart* start = static_cast<HostStart*>(arg);
    OSThread* thread = start->thread;
    OSThreadStartFunction func = start->func;
    void* param = start->param;
    free(start);

    t_current = thread;
    void* result = func(param);
    if (OSHostThreadEndHook hook = __atomic_load_n(&g_threadEndHook, __ATOMIC_ACQUIRE))
        hook();
    t_current = nullptr;

    // From here on the record may be freed by whoever sees the end.
    pthread_mutex_lock(&g_lifeLock);
    thread->result = result;
    thread->state = OS_THREAD_STATE_MORIBUND;
    pthread_cond_broadcast(&g_lifeEnded);
    pthread_mutex_unlock(&g_lifeLock);
    return nullptr;
}

constexpr uint32_t StackFactor = OS_HOST_STACK_FACTOR;

void markEnded(OSThread* thread) {
    thread->state = OS_THREAD_STATE_MORIBUND;
    pthread_cond_broadcast(&g_lifeEnded);
}

} // namespace

namespace oshost {

OSThread* currentThreadOrNull() { return t_current; }

} // namespace oshost

extern "C" {

BOOL OSCreateThread(OSThread* thread, OSThreadStartFunction func, void* param, void* stack, uint32_t stackSize,
                    int32_t priority, uint16_t attr) {
    if (!thread || !func || priority < 0 || priority > 31)
        return 0;
    HostStart* start = static_cast<HostStart*>(malloc(sizeof(HostStart)));
    if (!start)
        return 0;
    start->func = func;
    start->param = param;
    start->thread = thread;
    start->suspendCount = 1;

    thread->impl = start;
    thread->priority = priority;
    thread->attr = attr;
    thread->state = OS_THREAD_STATE_READY;
    thread->stack = stack;
    thread->stackSize = stackSize;
    for (int i = 0; i < OS_THREAD_SPECIFIC_MAX; ++i)
        thread->specific[i] = nullptr;
    thread->cancelRequested = 0;
    thread->result = nullptr;
    return 1;
}

int32_t OSSuspendThread(OSThread* thread) {
    if (!thread)
        return 0;
    pthread_mutex_lock(&g_lifeLock);
    if (HostStart* start = static_cast<HostStart*>(thread->impl)) {
        const int32_t previous = start->suspendCount++;
        pthread_mutex_unlock(&g_lifeLock);
        return previous;
    }
    const int slot = suspendedIndex(nullptr);
    if (thread != OSGetCurrentThread() || slot < 0) {
        // A running host thread cannot be stopped from outside.
        pthread_mutex_unlock(&g_lifeLock);
        return -1;
    }
    g_suspended[slot] = thread;
    const uint16_t state = thread->state;
    thread->state = OS_THREAD_STATE_WAITING;
    while (suspendedIndex(thread) >= 0)
        pthread_cond_wait(&g_resumed, &g_lifeLock);
    thread->state = state;
    pthread_mutex_unlock(&g_lifeLock);
    return 0;
}

BOOL OSHostIsThreadSuspended(OSThread* thread) {
    LifeLock hold;
    return thread && suspendedIndex(thread) >= 0 ? 1 : 0;
}

int32_t OSResumeThread(OSThread* thread) {
    if (!thread)
        return 0;
    HostStart* start;
    int32_t previous;
    {
        LifeLock hold;
        start = static_cast<HostStart*>(thread->impl);
        if (!start) {
            // A running thread that suspended itself goes on.
            const int i = suspendedIndex(thread);
            if (i < 0)
                return 0;
            g_suspended[i] = nullptr;
            pthread_cond_broadcast(&g_resumed);
            return 1;
        }
        previous = start->suspendCount;
        if (previous > 0)
            --start->suspendCount;
        if (start->suspendCount > 0)
            return previous;
        thread->impl = nullptr;
        thread->state = OS_THREAD_STATE_RUNNING;
    }

    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setdetachstate(&attr, PTHREAD_CREATE_DETACHED);
    if (const uint32_t stackSize = OSHostThreadStackSize(thread->stackSize))
        pthread_attr_setstacksize(&attr, stackSize);
    pthread_t handle;
    const int rc = pthread_create(&handle, &attr, hostEntry, start);
    pthread_attr_destroy(&attr);
    if (rc != 0) {
        free(start);
        LifeLock hold;
        markEnded(thread);
    }
    return previous;
}

uint32_t OSHostThreadStackSize(uint32_t stackSize) {
    if (stackSize == 0)
        return 0;
    const uint64_t page = static_cast<uint64_t>(sysconf(_SC_PAGESIZE) > 0 ? sysconf(_SC_PAGESIZE) : 4096);
    uint64_t size = static_cast<uint64_t>(stackSize) * StackFactor;
    const uint64_t least = static_cast<uint64_t>(PTHREAD_STACK_MIN);
    if (size < least)
        size = least;
    size = (size + page - 1) / page * page;
    return size > 0x7FFFF000u ? 0x7FFFF000u : static_cast<uint32_t>(size);
}

OSThread* OSGetCurrentThread(void) {
    if (t_current)
        return t_current;
    OSThread* record = &t_hostRecord;
    record->priority = 16;
    record->attr = OS_THREAD_ATTR_DETACH;
    record->state = OS_THREAD_STATE_RUNNING;
    t_current = record;
    return record;
}

BOOL OSIsThreadTerminated(OSThread* thread) {
    if (!thread)
        return 1;
    LifeLock hold;
    return hasEnded(thread) ? 1 : 0;
}

void OSCancelThread(OSThread* thread) {
    if (!thread)
        return;
    __atomic_store_n(&thread->cancelRequested, 1, __ATOMIC_RELEASE);
    oshost::wakeSleepers();
    oshost::wakeQueueSleepers();
}

BOOL OSTestThreadCancel(void) {
    OSThread* self = t_current;
    return self && __atomic_load_n(&self->cancelRequested, __ATOMIC_ACQUIRE) != 0;
}

BOOL OSJoinThread(OSThread* thread, void** result) {
    if (!thread || thread == t_current)
        return 0;
    LifeLock hold;
    // A detached thread cannot be joined; one that never started never ends.
    if ((thread->attr & OS_THREAD_ATTR_DETACH) || thread->impl)
        return 0;
    while (!hasEnded(thread))
        pthread_cond_wait(&g_lifeEnded, &g_lifeLock);
    if (result)
        *result = thread->result;
    return 1;
}

OSHostThreadEndHook OSHostSetThreadEndHook(OSHostThreadEndHook hook) {
    return __atomic_exchange_n(&g_threadEndHook, hook, __ATOMIC_ACQ_REL);
}

BOOL OSHostWaitThreadEnd(OSThread* thread) {
    if (!thread || thread == t_current)
        return 0;
    LifeLock hold;
    if (HostStart* start = static_cast<HostStart*>(thread->impl)) {
        // Created, never resumed: it will never run.
        thread->impl = nullptr;
        free(start);
        markEnded(thread);
        return 1;
    }
    while (!hasEnded(thread))
        pthread_cond_wait(&g_lifeEnded, &g_lifeLock);
    return 1;
}

void OSDetachThread(OSThread* thread) {
    if (!thread)
        return;
    LifeLock hold;
    thread->attr |= OS_THREAD_ATTR_DETACH;
}

void OSYieldThread(void) { sched_yield(); }

int32_t OSGetThreadPriority(OSThread* thread) {
    if (!thread)
        return -1;
    LifeLock hold;
    return thread->priority;
}

BOOL OSSetThreadPriority(OSThread* thread, int32_t priority) {
    if (!thread || priority < 0 || priority > 31)
        return 0;
    LifeLock hold;
    thread->priority = priority;
    return 1;
}

void OSSetThreadSpecific(int32_t index, void* ptr) {
    if (index < 0 || index >= OS_THREAD_SPECIFIC_MAX)
        return;
    OSGetCurrentThread()->specific[index] = ptr;
}

void* OSGetThreadSpecific(int32_t index) {
    if (index < 0 || index >= OS_THREAD_SPECIFIC_MAX)
        return nullptr;
    OSThread* self = t_current;
    return self ? self->specific[index] : nullptr;
}

} // extern "C"
