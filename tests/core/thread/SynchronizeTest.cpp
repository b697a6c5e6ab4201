/*
 * Checks events in manual-reset and auto-reset form, re-entrant critical sections and the thread
 * id against real threads. The Event tests run twice, with 0 for manual and 1 for auto reset, on
 * an event that starts signalled, so tests that need a closed event reset it first. Results
 * written in a helper thread are read after join().
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "core/thread/Synchronize.h"

namespace {

using namespace ZOK;

class Event : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override { Synchronize::createEvent(&event, "test", GetParam()); }
    void TearDown() override { Synchronize::destroyEvent(&event); }
    ZOK_THREAD_EVENT event;
};

TEST_P(Event, IsCreatedSignalled) {
    Synchronize::waitEvent(&event); // returns at once
    // Auto-reset consumes the signal; manual reset keeps it.
    EXPECT_EQ(event.m_signaled, GetParam() ? 0 : 1);
}

TEST_P(Event, WaitAfterResetBlocksUntilSet) {
    Synchronize::resetEvent(&event);
    std::atomic<bool> passed{false};
    std::thread waiter([&] {
        Synchronize::waitEvent(&event);
        passed = true;
    });
    // This may run before the waiter reaches waitEvent; the signal is kept until then, so the
    // waiter passes in either order.
    Synchronize::setEvent(&event);
    waiter.join();
    EXPECT_TRUE(passed);
}

TEST_P(Event, SetReleasesOneWaiterWithAutoResetAndAllWithout) {
    const bool autoReset = GetParam() != 0;
    Synchronize::resetEvent(&event);
    // Tells the main thread that a waiter got through. It is auto-reset, so one wait answers to
    // one passage.
    ZOK_THREAD_EVENT oneThrough;
    Synchronize::createEvent(&oneThrough, "oneThrough", 1);
    Synchronize::resetEvent(&oneThrough);

    enum { Waiters = 3 };
    std::atomic<int> through{0};
    std::thread waiters[Waiters];
    for (std::thread& w : waiters) {
        w = std::thread([&] {
            Synchronize::waitEvent(&event);
            through.fetch_add(1);
            Synchronize::setEvent(&oneThrough);
        });
    }
    Synchronize::setEvent(&event);
    if (autoReset) {
        // Each set lets exactly one waiter through.
        for (int i = 1; i <= Waiters; ++i) {
            Synchronize::waitEvent(&oneThrough);
            EXPECT_LE(through.load(), i);
            // The first set plus one for i = 1 and one for i = 2 make three sets for three
            // waiters. Waiting for the reply first keeps two sets from merging into one signal,
            // which would leave a waiter blocked; a set at i = 3 would leave the event signalled
            // at the end.
            if (i < Waiters)
                Synchronize::setEvent(&event);
        }
    }
    for (std::thread& w : waiters)
        w.join();
    EXPECT_EQ(through.load(), int(Waiters));
    EXPECT_EQ(event.m_signaled, autoReset ? 0 : 1);
    Synchronize::destroyEvent(&oneThrough);
}

INSTANTIATE_TEST_SUITE_P(ManualAndAuto, Event, ::testing::Values(0, 1), [](const ::testing::TestParamInfo<int>& info) {
    return info.param ? "AutoReset" : "ManualReset";
});

// Tries the mutex from a new thread, because the holder itself would get it again. A successful
// try is undone before the thread ends.
bool enterFromAnotherThread(OSMutex* cs) {
    bool got = false;
    std::thread other([&] {
        got = OSTryLockMutex(cs) != 0;
        if (got)
            Synchronize::leaveCriticalSection(cs);
    });
    other.join();
    return got;
}

TEST(CriticalSection, ReentersForItsHolder) {
    OSMutex cs;
    Synchronize::createCriticalSection(&cs);
    Synchronize::enterCriticalSection(&cs);
    {
        csAutoLock nested(&cs);
        EXPECT_FALSE(enterFromAnotherThread(&cs));
    }
    // The nested guard has gone, which lowers the depth from 2 to 1: still held.
    EXPECT_FALSE(enterFromAnotherThread(&cs));
    Synchronize::leaveCriticalSection(&cs);
    EXPECT_TRUE(enterFromAnotherThread(&cs));
    Synchronize::destroyCriticalSection(&cs);

    csAutoLock none(nullptr); // takes nothing
    Synchronize::enterCriticalSection(nullptr);
    Synchronize::leaveCriticalSection(nullptr);
}

TEST(CriticalSection, SerialisesNestedSections) {
    OSMutex cs;
    Synchronize::createCriticalSection(&cs);
    long counter = 0;
    enum { Threads = 4, Rounds = 5000 };
    std::thread workers[Threads];
    for (std::thread& w : workers) {
        w = std::thread([&] {
            for (int i = 0; i < Rounds; ++i) {
                csAutoLock outer(&cs);
                csAutoLock inner(&cs);
                ++counter;
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    // 4 * 5000 = 20000. The counter is a plain long, so an inner guard that released the mutex
    // early could lose increments.
    EXPECT_EQ(counter, long(Threads) * Rounds);
}

TEST(Synchronize, CurrentThreadIdIsTheOSThread) {
    EXPECT_EQ(Synchronize::getCurrentThreadId(), OSGetCurrentThread());
    OSThread* other = nullptr;
    std::thread t([&] { other = Synchronize::getCurrentThreadId(); });
    t.join();
    EXPECT_NE(other, OSGetCurrentThread());
}

} // namespace
