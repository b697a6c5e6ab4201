// Mutexes (re-entrant by their owner) and condition variables.
//
// Neither owns a host resource: the lock state lives in the OSMutex itself
// (owner and depth) and threads that must wait park in a fixed table of host
// mutex/condition pairs picked by the object's address. A mutex or condition
// that the engine never destroys therefore leaks nothing, and a zeroed one is
// a valid free mutex / idle condition.
#include <linux/membarrier.h>
#include <pthread.h>
#include <stdint.h>
#include <sys/syscall.h>
#include <unistd.h>

#include "sdk/os/OS.h"
#include "sdk/os/OSHostInternal.h"

namespace {

struct ParkingBucket {
    pthread_mutex_t lock = PTHREAD_MUTEX_INITIALIZER;
    pthread_cond_t wake = PTHREAD_COND_INITIALIZER;
    int32_t waiters = 0;
};

enum { BucketCount = 64 };
ParkingBucket g_buckets[BucketCount];

ParkingBucket& bucketOf(const void* object) {
    uint64_t a = reinterpret_cast<uintptr_t>(object);
    a = (a >> 4) * 0x9E3779B97F4A7C15ull;
    return g_buckets[a >> 58];
}

struct BucketLock {
    explicit BucketLock(ParkingBucket& b) : bucket(b) { pthread_mutex_lock(&bucket.lock); }
    ~BucketLock() { pthread_mutex_unlock(&bucket.lock); }
    BucketLock(const BucketLock&) = delete;
    BucketLock& operator=(const BucketLock&) = delete;
    ParkingBucket& bucket;
};

// The owner word is taken with one compare-and-swap and given back with a
// plain release store, so an uncontended lock and unlock cost one locked
// instruction. The mutex's impl word counts the threads parked for it; a
// releasing thread wakes the bucket only when it is not 0. A parking thread
// announces itself before testing the owner, a releasing thread clears the
// owner before testing the count: one of them must see the other. Instead of
// a full fence on every release, the parking side (contention only) makes
// every running thread of the process pass a full barrier (membarrier), which
// orders the releaser's store before its load just as a fence would. Where
// the kernel does not offer it, the release carries the fence itself.
bool g_heavyBarrier = false;

__attribute__((constructor)) void registerHeavyBarrier() {
    g_heavyBarrier = syscall(__NR_membarrier, MEMBARRIER_CMD_REGISTER_PRIVATE_EXPEDITED, 0, 0) == 0;
}

// Full barrier on every running thread of the process (parking side).
void heavyBarrier() {
    if (!g_heavyBarrier || syscall(__NR_membarrier, MEMBARRIER_CMD_PRIVATE_EXPEDITED, 0, 0) != 0)
        __atomic_thread_fence(__ATOMIC_SEQ_CST);
}

// What keeps a release's store before its load of the count (releasing side).
inline void lightBarrier() {
    if (g_heavyBarrier)
        __atomic_signal_fence(__ATOMIC_SEQ_CST);
    else
        __atomic_thread_fence(__ATOMIC_SEQ_CST);
}

OSThread* loadOwner(OSMutex* mutex) {
    // Only the owner itself can have stored itself as owner, so a relaxed
    // load answers "do I own it" exactly.
    return static_cast<OSThread*>(__atomic_load_n(&mutex->owner, __ATOMIC_RELAXED));
}

bool tryTake(OSMutex* mutex, OSThread* self) {
    void* expected = nullptr;
    return __atomic_compare_exchange_n(&mutex->owner, &expected, static_cast<void*>(self), false, __ATOMIC_SEQ_CST,
                                       __ATOMIC_RELAXED);
}

uintptr_t* waiterCount(OSMutex* mutex) { return reinterpret_cast<uintptr_t*>(&mutex->impl); }

// Takes the mutex for `self` at the given depth (the caller does not own it).
void acquire(OSMutex* mutex, OSThread* self, int32_t depth) {
    if (!tryTake(mutex, self)) {
        ParkingBucket& b = bucketOf(mutex);
        BucketLock hold(b);
        __atomic_add_fetch(waiterCount(mutex), 1, __ATOMIC_SEQ_CST);
        heavyBarrier();
        while (!tryTake(mutex, self)) {
            ++b.waiters;
            pthread_cond_wait(&b.wake, &b.lock);
            --b.waiters;
        }
        __atomic_sub_fetch(waiterCount(mutex), 1, __ATOMIC_SEQ_CST);
    }
    mutex->count = depth;
}

// Clears the owner and wakes a parked thread, if any.
void release(OSMutex* mutex) {
    mutex->count = 0;
    __atomic_store_n(&mutex->owner, static_cast<void*>(nullptr), __ATOMIC_RELEASE);
    lightBarrier();
    if (__atomic_load_n(waiterCount(mutex), __ATOMIC_RELAXED) != 0) {
        ParkingBucket& b = bucketOf(mutex);
        BucketLock hold(b);
        if (b.waiters > 0)
            pthread_cond_broadcast(&b.wake);
    }
}

// Releases the whole depth held by `self`; answers that depth (0 when `self`
// did not own the mutex).
int32_t releaseAll(OSMutex* mutex, OSThread* self) {
    if (loadOwner(mutex) != self)
        return 0;
    const int32_t depth = mutex->count;
    release(mutex);
    return depth;
}

} // namespace

extern "C" {

void OSInitMutex(OSMutex* mutex) {
    if (!mutex)
        return;
    mutex->impl = nullptr;
    mutex->owner = nullptr;
    mutex->count = 0;
}

void OSLockMutex(OSMutex* mutex) {
    if (!mutex)
        return;
    OSThread* self = OSGetCurrentThread();
    if (loadOwner(mutex) == self) {
        ++mutex->count;
        return;
    }
    acquire(mutex, self, 1);
}

void OSUnlockMutex(OSMutex* mutex) {
    if (!mutex)
        return;
    // Unlocking a mutex the caller does not hold changes nothing.
    if (loadOwner(mutex) != OSGetCurrentThread() || mutex->count <= 0)
        return;
    if (--mutex->count == 0)
        release(mutex);
}

BOOL OSTryLockMutex(OSMutex* mutex) {
    if (!mutex)
        return 0;
    OSThread* self = OSGetCurrentThread();
    if (loadOwner(mutex) == self) {
        ++mutex->count;
        return 1;
    }
    if (!tryTake(mutex, self))
        return 0;
    mutex->count = 1;
    return 1;
}

void OSDestroyMutex(OSMutex* mutex) {
    if (!mutex)
        return;
    release(mutex);
}

void OSInitCond(OSCond* cond) {
    if (cond)
        cond->impl = nullptr;
}

void OSWaitCond(OSCond* cond, OSMutex* mutex) {
    if (!cond || !mutex)
        return;
    OSThread* self = OSGetCurrentThread();
    ParkingBucket& b = bucketOf(cond);

    // Note the generation before letting the mutex go: a signal given by
    // anyone who takes the mutex after us moves it on, so it cannot be lost.
    void* generation;
    {
        BucketLock hold(b);
        generation = cond->impl;
    }
    const int32_t depth = releaseAll(mutex, self);
    {
        BucketLock hold(b);
        while (cond->impl == generation) {
            ++b.waiters;
            pthread_cond_wait(&b.wake, &b.lock);
            --b.waiters;
        }
    }
    // Re-enter at the former depth. A caller that did not hold the mutex
    // (a misuse) is left not holding it.
    if (depth > 0)
        acquire(mutex, self, depth);
}

void OSSignalCond(OSCond* cond) {
    if (!cond)
        return;
    ParkingBucket& b = bucketOf(cond);
    BucketLock hold(b);
    cond->impl = reinterpret_cast<void*>(reinterpret_cast<uintptr_t>(cond->impl) + 1);
    if (b.waiters > 0)
        pthread_cond_broadcast(&b.wake);
}

void OSDestroyCond(OSCond* cond) {
    // Nothing is held for a condition; waking any waiter keeps it from
    // sleeping on a condition that is going away.
    OSSignalCond(cond);
}

} // extern "C"
