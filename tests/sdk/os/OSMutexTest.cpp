/*
 * Exercises mutexes and condition variables across real threads. The mutex tests follow owner and
 * count through nested locking, then use plain counters as proof of exclusion: an update lost to
 * overlap leaves the total short. The condition tests pass flags under the mutex, and each wait
 * sits in a loop that checks its own flag, because one condition carries signals in both
 * directions. Results are read after the threads are joined.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "sdk/os/OS.h"

namespace {

// Runs the try on a fresh thread, because the owner's own try would succeed by re-entering. A
// successful try is undone on that same thread, since an unlock from any other thread is ignored.
// The join makes got readable here.
bool tryFromAnotherThread(OSMutex* mutex) {
    bool got = false;
    std::thread other([&] {
        got = OSTryLockMutex(mutex) != 0;
        if (got)
            OSUnlockMutex(mutex);
    });
    other.join();
    return got;
}

TEST(OSMutex, ReentersForItsOwnerOnly) {
    OSMutex mutex;
    OSInitMutex(&mutex);
    OSLockMutex(&mutex);
    OSLockMutex(&mutex);
    EXPECT_TRUE(OSTryLockMutex(&mutex));
    // A successful try adds a level like a lock does: two locks and one try make 3, so three
    // unlocks are needed. After two of them another thread is still refused.
    EXPECT_EQ(mutex.count, 3);
    EXPECT_EQ(mutex.owner, OSGetCurrentThread());
    EXPECT_FALSE(tryFromAnotherThread(&mutex));
    OSUnlockMutex(&mutex);
    OSUnlockMutex(&mutex);
    EXPECT_FALSE(tryFromAnotherThread(&mutex));
    OSUnlockMutex(&mutex);
    EXPECT_EQ(mutex.owner, nullptr);
    EXPECT_TRUE(tryFromAnotherThread(&mutex));
    OSDestroyMutex(&mutex);
}

TEST(OSMutex, UnlockByAnotherThreadChangesNothing) {
    OSMutex mutex{}; // a zeroed mutex is a free one
    OSLockMutex(&mutex);
    std::thread other([&] { OSUnlockMutex(&mutex); });
    other.join();
    EXPECT_EQ(mutex.count, 1);
    EXPECT_EQ(mutex.owner, OSGetCurrentThread());
    // The count goes from 1 to 0 here, so the next unlock finds no owner and must not take it to
    // -1.
    OSUnlockMutex(&mutex);
    OSUnlockMutex(&mutex); // one too many: ignored
    EXPECT_EQ(mutex.count, 0);
    EXPECT_TRUE(tryFromAnotherThread(&mutex));
}

TEST(OSMutex, SerialisesConcurrentNestedSections) {
    OSMutex mutex;
    OSInitMutex(&mutex);
    long counter = 0;
    enum { Threads = 4, Rounds = 5000 };
    std::thread workers[Threads];
    for (std::thread& w : workers) {
        w = std::thread([&] {
            for (int i = 0; i < Rounds; ++i) {
                OSLockMutex(&mutex);
                OSLockMutex(&mutex);
                ++counter;
                OSUnlockMutex(&mutex);
                OSUnlockMutex(&mutex);
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(counter, long(Threads) * Rounds);
}

// Sections long enough that the others park: every release must wake a
// parked thread, or the run stops with a thread asleep for good. The release
// is a plain store, ordered against the parking side by the barrier that side
// makes; a lost wake-up shows as the run never ending.
TEST(OSMutex, ReleaseWakesParkedThreads) {
    OSMutex mutex{};
    long counter = 0;
    enum { Threads = 4, Rounds = 3000 };
    // The workers run behind a future so that the test can report a stall after 60 seconds. A
    // future from std::async waits for its task when destroyed, and it is declared after mutex and
    // counter, so both outlive the workers even when the assertion leaves early.
    auto run = std::async(std::launch::async, [&] {
        std::thread workers[Threads];
        for (std::thread& w : workers) {
            w = std::thread([&] {
                for (int i = 0; i < Rounds; ++i) {
                    OSLockMutex(&mutex);
                    ++counter;
                    // volatile keeps the compiler from removing the delay loop, which holds the
                    // mutex long enough for others to park.
                    volatile int spin = 0;
                    while (spin < 200)
                        spin = spin + 1;
                    OSUnlockMutex(&mutex);
                }
            });
        }
        for (std::thread& w : workers)
            w.join();
    });
    ASSERT_EQ(run.wait_for(std::chrono::seconds(60)), std::future_status::ready)
        << "a thread parked on the mutex was never woken";
    EXPECT_EQ(counter, long(Threads) * Rounds);
    EXPECT_EQ(mutex.owner, nullptr);
    EXPECT_EQ(mutex.impl, nullptr); // nobody parked any more
}

// Shared by the test and its waiter. ready and go change only under the mutex; the two AfterWait
// results are written by the waiter and read once it is joined.
struct CondScene {
    OSMutex mutex;
    OSCond cond;
    bool ready = false;
    bool go = false;
    int32_t depthAfterWait = 0;
    void* ownerAfterWait = nullptr;
    OSThread* waiter = nullptr;
};

void* waitAtDepthThree(void* arg) {
    CondScene* s = static_cast<CondScene*>(arg);
    s->waiter = OSGetCurrentThread();
    OSLockMutex(&s->mutex);
    OSLockMutex(&s->mutex);
    OSLockMutex(&s->mutex);
    s->ready = true;
    OSSignalCond(&s->cond);
    while (!s->go)
        OSWaitCond(&s->cond, &s->mutex);
    s->depthAfterWait = s->mutex.count;
    s->ownerAfterWait = s->mutex.owner;
    OSUnlockMutex(&s->mutex);
    OSUnlockMutex(&s->mutex);
    OSUnlockMutex(&s->mutex);
    return nullptr;
}

TEST(OSCond, WaitReleasesTheWholeDepthAndRestoresIt) {
    CondScene s;
    OSInitMutex(&s.mutex);
    OSInitCond(&s.cond);

    // Held before the thread starts, so the waiter blocks on its first lock until the wait below
    // lets the mutex go.
    OSLockMutex(&s.mutex);
    OSThread thread;
    ASSERT_TRUE(OSCreateThread(&thread, waitAtDepthThree, &s, nullptr, 0, 16, 0));
    OSResumeThread(&thread);
    while (!s.ready)
        OSWaitCond(&s.cond, &s.mutex);
    // We hold the mutex again, so the waiter let go of all three levels.
    EXPECT_EQ(s.mutex.owner, OSGetCurrentThread());
    EXPECT_EQ(s.mutex.count, 1);
    s.go = true;
    // The signal comes while the mutex is held, so the waiter can finish its wait only after the
    // unlock that follows.
    OSSignalCond(&s.cond);
    OSUnlockMutex(&s.mutex);

    ASSERT_TRUE(OSJoinThread(&thread, nullptr));
    EXPECT_EQ(s.depthAfterWait, 3);
    EXPECT_EQ(s.ownerAfterWait, &thread);
    EXPECT_EQ(s.mutex.owner, nullptr);
    OSDestroyCond(&s.cond);
    OSDestroyMutex(&s.mutex);
}

TEST(OSCond, SignalWakesEveryWaiter) {
    OSMutex mutex;
    OSCond cond;
    OSInitMutex(&mutex);
    OSInitCond(&cond);
    int waiting = 0;
    bool go = false;
    int woken = 0;
    enum { Waiters = 3 };
    std::thread waiters[Waiters];
    for (std::thread& w : waiters) {
        w = std::thread([&] {
            OSLockMutex(&mutex);
            ++waiting;
            // This may also wake waiters that arrived earlier; they find go still false and wait
            // again.
            OSSignalCond(&cond);
            while (!go)
                OSWaitCond(&cond, &mutex);
            ++woken;
            OSUnlockMutex(&mutex);
        });
    }
    OSLockMutex(&mutex);
    while (waiting < Waiters)
        OSWaitCond(&cond, &mutex);
    go = true;
    // One signal has to release all three waiters: nobody signals after this, so a waiter left
    // asleep would block the joins.
    OSSignalCond(&cond);
    OSUnlockMutex(&mutex);
    for (std::thread& w : waiters)
        w.join();
    EXPECT_EQ(woken, int(Waiters));
}

} // namespace
