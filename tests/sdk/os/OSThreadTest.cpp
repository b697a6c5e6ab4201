#include <gtest/gtest.h>

#include <limits.h>
#include <pthread.h>

#include <atomic>
#include <thread>

#include "sdk/os/OS.h"

namespace {

struct Probe {
    OSThread* self = nullptr;
    int32_t priority = -1;
    void* specific0 = nullptr;
    void* specific1 = reinterpret_cast<void*>(1);
    void* specificAfterSet = nullptr;
    int value = 0;
};

void* recordSelf(void* arg) {
    Probe* p = static_cast<Probe*>(arg);
    p->self = OSGetCurrentThread();
    p->priority = OSGetThreadPriority(p->self);
    p->specific0 = OSGetThreadSpecific(0);
    p->specific1 = OSGetThreadSpecific(1);
    OSSetThreadSpecific(1, &p->value);
    p->specificAfterSet = OSGetThreadSpecific(1);
    return &p->value;
}

alignas(32) unsigned char g_stack[0x1000];

TEST(OSThread, CreateResumeJoin) {
    OSThread thread;
    Probe probe;
    ASSERT_TRUE(OSCreateThread(&thread, recordSelf, &probe, g_stack + sizeof(g_stack), sizeof(g_stack), 12, 0));
    EXPECT_EQ(thread.state, OS_THREAD_STATE_READY);
    EXPECT_FALSE(OSIsThreadTerminated(&thread));
    EXPECT_EQ(thread.stackSize, sizeof(g_stack));
    EXPECT_EQ(thread.stack, g_stack + sizeof(g_stack));

    // The creator may give the new thread its first specific word before it runs.
    int preset = 0;
    thread.specific[0] = &preset;

    EXPECT_EQ(OSResumeThread(&thread), 1);
    void* result = nullptr;
    ASSERT_TRUE(OSJoinThread(&thread, &result));
    EXPECT_TRUE(OSIsThreadTerminated(&thread));
    EXPECT_EQ(result, &probe.value);
    EXPECT_EQ(probe.self, &thread);
    EXPECT_EQ(probe.priority, 12);
    EXPECT_EQ(probe.specific0, &preset);
    EXPECT_EQ(probe.specific1, nullptr);
    EXPECT_EQ(probe.specificAfterSet, &probe.value);
    // A resume after the start changes nothing.
    EXPECT_EQ(OSResumeThread(&thread), 0);
}

TEST(OSThread, RefusesBadArguments) {
    OSThread thread;
    EXPECT_FALSE(OSCreateThread(nullptr, recordSelf, nullptr, g_stack, 0, 16, 0));
    EXPECT_FALSE(OSCreateThread(&thread, nullptr, nullptr, g_stack, 0, 16, 0));
    EXPECT_FALSE(OSCreateThread(&thread, recordSelf, nullptr, g_stack, 0, 32, 0));
    EXPECT_FALSE(OSCreateThread(&thread, recordSelf, nullptr, g_stack, 0, -1, 0));
    EXPECT_FALSE(OSSetThreadPriority(OSGetCurrentThread(), 32));
}

TEST(OSThread, DetachedThreadCannotBeJoinedButItsEndCanBeAwaited) {
    OSThread thread;
    Probe probe;
    ASSERT_TRUE(OSCreateThread(&thread, recordSelf, &probe, g_stack, 0, 16, OS_THREAD_ATTR_DETACH));
    OSResumeThread(&thread);
    EXPECT_FALSE(OSJoinThread(&thread, nullptr));
    EXPECT_TRUE(OSHostWaitThreadEnd(&thread));
    EXPECT_TRUE(OSIsThreadTerminated(&thread));
    EXPECT_EQ(probe.self, &thread);
}

TEST(OSThread, NeverResumedThreadIsRetiredByTheWait) {
    OSThread thread;
    Probe probe;
    ASSERT_TRUE(OSCreateThread(&thread, recordSelf, &probe, g_stack, 0, 16, 0));
    EXPECT_FALSE(OSJoinThread(&thread, nullptr));
    EXPECT_TRUE(OSHostWaitThreadEnd(&thread));
    EXPECT_TRUE(OSIsThreadTerminated(&thread));
    EXPECT_EQ(probe.self, nullptr);
    EXPECT_EQ(OSResumeThread(&thread), 0);
    EXPECT_EQ(probe.self, nullptr);
}

TEST(OSThread, HostThreadsGetAStableRecordWithSpecificWords) {
    OSThread* mainRecord = OSGetCurrentThread();
    ASSERT_NE(mainRecord, nullptr);
    EXPECT_EQ(OSGetCurrentThread(), mainRecord);
    EXPECT_FALSE(OSHostWaitThreadEnd(mainRecord)); // never waits on itself

    void* const saved = OSGetThreadSpecific(1);
    int word = 0;
    OSSetThreadSpecific(1, &word);
    EXPECT_EQ(OSGetThreadSpecific(1), &word);
    OSSetThreadSpecific(OS_THREAD_SPECIFIC_MAX, &word); // out of range: ignored
    EXPECT_EQ(OSGetThreadSpecific(OS_THREAD_SPECIFIC_MAX), nullptr);
    EXPECT_EQ(OSGetThreadSpecific(-1), nullptr);

    OSThread* other = nullptr;
    OSThread* otherAgain = nullptr;
    void* otherFirst = reinterpret_cast<void*>(1);
    void* otherAfter = nullptr;
    std::thread host([&] {
        otherFirst = OSGetThreadSpecific(1);
        other = OSGetCurrentThread();
        OSSetThreadSpecific(1, &other);
        otherAgain = OSGetCurrentThread();
        otherAfter = OSGetThreadSpecific(1);
    });
    host.join();
    EXPECT_EQ(otherFirst, nullptr);
    EXPECT_NE(other, nullptr);
    EXPECT_NE(other, mainRecord);
    EXPECT_EQ(otherAgain, other);
    EXPECT_EQ(otherAfter, &other);
    EXPECT_EQ(OSGetThreadSpecific(1), &word); // untouched by the other thread
    OSSetThreadSpecific(1, saved);
}

void* sleepAnHour(void* arg) {
    OSSleepTicks(OSTick(OSSecondsToTicks(3600)));
    *static_cast<int*>(arg) = OSTestThreadCancel() ? 1 : 2;
    return nullptr;
}

TEST(OSThread, CancelIsCooperativeAndWakesASleeper) {
    OSThread thread;
    int seen = 0;
    ASSERT_TRUE(OSCreateThread(&thread, sleepAnHour, &seen, g_stack, 0, 16, 0));
    OSResumeThread(&thread);
    EXPECT_FALSE(OSTestThreadCancel());
    OSCancelThread(&thread);
    ASSERT_TRUE(OSJoinThread(&thread, nullptr));
    EXPECT_EQ(seen, 1);
    EXPECT_FALSE(OSTestThreadCancel());
}

void* countTo(void* arg) {
    static_cast<std::atomic<int>*>(arg)->fetch_add(1);
    return nullptr;
}

TEST(OSThread, ManyThreadsAllRunOnce) {
    enum { Count = 16 };
    OSThread threads[Count];
    std::atomic<int> runs{0};
    for (OSThread& t : threads) {
        ASSERT_TRUE(OSCreateThread(&t, countTo, &runs, g_stack, 0, 16, 0));
        OSResumeThread(&t);
    }
    for (OSThread& t : threads)
        ASSERT_TRUE(OSJoinThread(&t, nullptr));
    EXPECT_EQ(runs.load(), int(Count));
}

// A created thread runs on a host stack of the size it was given: the
// table's 32 and 64 KiB rows exactly (times the sanitizer factor in such
// builds), a tiny one at the host minimum.
void* readOwnStackSize(void* arg) {
    pthread_attr_t attr;
    size_t size = 0;
    if (pthread_getattr_np(pthread_self(), &attr) == 0) {
        pthread_attr_getstacksize(&attr, &size);
        pthread_attr_destroy(&attr);
    }
    *static_cast<size_t*>(arg) = size;
    return nullptr;
}

TEST(OSThread, HostStackHasTheGivenSize) {
    const uint32_t factor = OS_HOST_STACK_FACTOR;
    const uint32_t least = static_cast<uint32_t>(PTHREAD_STACK_MIN);
    EXPECT_EQ(OSHostThreadStackSize(0x10000), 0x10000u * factor);
    EXPECT_EQ(OSHostThreadStackSize(0x8000), 0x8000u * factor);
    EXPECT_EQ(OSHostThreadStackSize(64), least);
    EXPECT_EQ(OSHostThreadStackSize(0x8001) % 4096, 0u);
    EXPECT_EQ(OSHostThreadStackSize(0), 0u);

#if defined(__SANITIZE_THREAD__)
    // ThreadSanitizer's runtime answers a thread's stack attributes with
    // figures of its own, so the size a thread reads back says nothing here.
    GTEST_SKIP() << "stack size read back under ThreadSanitizer";
#endif
    // The host library may hand a finished thread's cached stack (of any
    // earlier test in this process) to a later thread that asks for up to 4
    // times less: a thread gets at least its size, never more than 4 times.
    for (uint32_t requested : {64u, 0x8000u, 0x10000u}) {
        OSThread thread;
        size_t got = 0;
        ASSERT_TRUE(OSCreateThread(&thread, readOwnStackSize, &got, g_stack + sizeof(g_stack), requested, 16, 0));
        OSResumeThread(&thread);
        ASSERT_TRUE(OSJoinThread(&thread, nullptr));
        EXPECT_GE(got, OSHostThreadStackSize(requested)) << requested;
        EXPECT_LE(got, 4u * OSHostThreadStackSize(requested)) << requested;
    }
}

// The thread-end hook runs on the ending thread, with its record still
// current, before its end is published: whoever joins or waits sees what
// the hook did, for joinable and detached threads alike.
std::atomic<int> g_hookCalls{0};
OSThread* g_hookThread = nullptr;
void countEnd() {
    g_hookThread = OSGetCurrentThread();
    g_hookCalls.fetch_add(1);
}
void* doNothing(void*) { return nullptr; }

TEST(OSThread, TheEndHookRunsOnTheThreadBeforeItsEndIsSeen) {
    const OSHostThreadEndHook before = OSHostSetThreadEndHook(&countEnd);
    g_hookCalls = 0;
    for (uint16_t attr : {uint16_t(0), uint16_t(OS_THREAD_ATTR_DETACH)}) {
        OSThread thread;
        g_hookThread = nullptr;
        const int calls = g_hookCalls.load();
        ASSERT_TRUE(OSCreateThread(&thread, doNothing, nullptr, g_stack + sizeof(g_stack), sizeof(g_stack), 16, attr));
        OSResumeThread(&thread);
        if (attr & OS_THREAD_ATTR_DETACH)
            EXPECT_TRUE(OSHostWaitThreadEnd(&thread));
        else
            EXPECT_TRUE(OSJoinThread(&thread, nullptr));
        EXPECT_EQ(g_hookCalls.load(), calls + 1) << attr;
        EXPECT_EQ(g_hookThread, &thread) << attr;
    }
    // A thread that was never resumed never runs, nor ends through the hook.
    OSThread idle;
    ASSERT_TRUE(OSCreateThread(&idle, doNothing, nullptr, g_stack + sizeof(g_stack), sizeof(g_stack), 16, 0));
    EXPECT_TRUE(OSHostWaitThreadEnd(&idle));
    EXPECT_EQ(g_hookCalls.load(), 2);
    EXPECT_EQ(OSHostSetThreadEndHook(before), &countEnd);
}

} // namespace
