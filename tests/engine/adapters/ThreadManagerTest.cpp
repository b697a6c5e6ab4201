/*
 * Starts real threads through ZOK_ThreadManager and checks which ones its list still holds.
 * createThread adds an entry, CheckActiveThreads drops a finished one and unregisterThread removes
 * a given one. Whether a thread counts as finished depends on timing, so the tests wait for its
 * end with waitEnd before they sweep the list.
 */
#include <gtest/gtest.h>

#include "core/memory/Memory.h"
#include "core/thread/Synchronize.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/ThreadManager.h"
#include "sdk/os/OS.h"

namespace {

using namespace ZOK;

u32 returnAtOnce(void*) { return 0; }

// Keeps its thread running for as long as the test wants; it ends once the event is set.
u32 waitForEvent(void* arg) {
    Synchronize::waitEvent(static_cast<ZOK_THREAD_EVENT*>(arg));
    return 0;
}

// Writes from the new thread into the caller's i32, which must outlive the thread and be read only
// after its end.
u32 recordCurrentId(void* arg) {
    *static_cast<i32*>(arg) = ThreadSettings::getCurrentThreadId();
    return 0;
}

// ASSERT macros return from this helper only, so the calling test goes on after a failure here.
void waitEnd(Thread* thread) {
    ASSERT_NE(thread, nullptr);
    ASSERT_TRUE(OSHostWaitThreadEnd(thread->getOSThread()));
}

// A reference into the shared table, so setters called on it change the real row.
ThreadSettings& row(i32 index) { return ThreadSettings::m_settings[index]; }

TEST(ThreadManager, IsTheSingleInstanceAndRecordsTheMainThread) {
    // Building a manager overwrites the main thread's row, which outlives the test, so the old
    // value is put back at the end.
    OSThread* const savedMain = row(eThread_Main).getOSThread();
    {
        ZOK_ThreadManager manager;
        EXPECT_EQ(TemplateSingleton<ThreadManager>::_instance, &manager);
        EXPECT_EQ(row(eThread_Main).getOSThread(), OSGetCurrentThread());
        EXPECT_EQ(ThreadSettings::getCurrentThreadId(), 0);
        {
            ZOK_ThreadManager second;
            EXPECT_EQ(ZOK_ThreadManager::instance(), &second);
        }
        // Destroying the second manager leaves no instance, although the first is still alive.
        EXPECT_EQ(ZOK_ThreadManager::instance(), nullptr);
    }
    EXPECT_EQ(ZOK_ThreadManager::instance(), nullptr);
    row(eThread_Main).setOSThread(savedMain);
}

TEST(ThreadManager, DropsOneFinishedThreadPerCall) {
    ZOK_ThreadManager manager;
    Thread* first = manager.createThread(returnAtOnce, nullptr, row(eThread_ResourceManager));
    Thread* second = manager.createThread(returnAtOnce, nullptr, row(eThread_AsyncScene));
    waitEnd(first);
    waitEnd(second);
    ASSERT_EQ(manager.getThreadCount(), 2u);

    // Both threads have ended, yet one call removes one entry, so clearing n finished threads
    // takes n calls.
    manager.CheckActiveThreads();
    ASSERT_EQ(manager.getThreadCount(), 1u);
    EXPECT_EQ(manager.getThreadAt(0), second); // the earlier one went first
    manager.CheckActiveThreads();
    EXPECT_EQ(manager.getThreadCount(), 0u);
    manager.CheckActiveThreads(); // nothing left: no effect
    EXPECT_EQ(manager.getThreadCount(), 0u);
}

TEST(ThreadManager, KeepsARunningThreadAndDropsALaterFinishedOne) {
    ZOK_ThreadManager manager;
    ZOK_THREAD_EVENT release;
    Synchronize::createEvent(&release, "release", 0);
    // Done before the thread starts, so it cannot slip through the wait early.
    Synchronize::resetEvent(&release);

    Thread* blocked = manager.createThread(waitForEvent, &release, row(eThread_ResourceManager));
    Thread* quick = manager.createThread(returnAtOnce, nullptr, row(eThread_AsyncScene));
    waitEnd(quick);
    // The finished thread is second in the list, so the sweep has to step over the running one to
    // find it.
    manager.CheckActiveThreads();
    ASSERT_EQ(manager.getThreadCount(), 1u);
    EXPECT_EQ(manager.getThreadAt(0), blocked);
    EXPECT_TRUE(blocked->isRunning());

    // The order matters: set the event, wait for the thread, sweep, and destroy the event last,
    // when nothing can be waiting on it.
    Synchronize::setEvent(&release);
    waitEnd(blocked);
    manager.CheckActiveThreads();
    EXPECT_EQ(manager.getThreadCount(), 0u);
    Synchronize::destroyEvent(&release);
}

TEST(ThreadManager, UnregisterThread) {
    ZOK_ThreadManager manager;
    Thread* thread = manager.createThread(returnAtOnce, nullptr, row(eThread_ResourceManager));
    ASSERT_NE(thread, nullptr);

    // The address of an int passed as a Thread shows that unknown pointers are only compared with
    // the list and never followed.
    int notAThread = 0;
    manager.unregisterThread(reinterpret_cast<Thread*>(&notAThread));
    manager.unregisterThread(nullptr);
    ASSERT_EQ(manager.getThreadCount(), 1u);
    EXPECT_EQ(manager.getThreadAt(0), thread);

    manager.unregisterThread(thread); // waits for its end, then deletes it
    EXPECT_EQ(manager.getThreadCount(), 0u);
}

TEST(ThreadManager, ThreadRunsOnItsRow) {
    ZOK_ThreadManager manager;
    // Starts at a value that differs from the expected id, so a thread that never wrote its result
    // is noticed.
    i32 seen = -2;
    Thread* thread = manager.createThread(recordCurrentId, &seen, row(eThread_LoadingSequence));
    waitEnd(thread);
    EXPECT_EQ(seen, 15);
    // Id and priority are separate values that both happen to be 15 for this row. The priority is
    // read before the sweep, while the manager still lists the thread.
    EXPECT_EQ(OSGetThreadPriority(thread->getOSThread()), 15);
    manager.CheckActiveThreads();
    EXPECT_EQ(manager.getThreadCount(), 0u);
}

// Makes every allocation through this hook fail, so creating a thread cannot get its memory.
void* failingAlignedMalloc(unsigned long, unsigned long, MemoryId::ZOK_ALLOCATOR_IDS) { return nullptr; }

TEST(ThreadManager, ThreadThatCannotStartIsNotListed) {
    ZOK_ThreadManager manager;
    const Memory::AlignedMallocCategoryFunction saved = Memory::m_alignedMallocCategoryFunction;
    Memory::setAlignedMallocCategoryFunction(failingAlignedMalloc);
    Thread* thread = manager.createThread(returnAtOnce, nullptr, row(eThread_ResourceManager));
    // Put back before the checks, so that nothing after this line runs with the failing allocator.
    Memory::setAlignedMallocCategoryFunction(saved);
    EXPECT_EQ(thread, nullptr);
    EXPECT_EQ(manager.getThreadCount(), 0u);
}

TEST(ThreadManager, NameTables) {
    const char* const priorities[] = {
        "Thread_Priority_Idle",         "Thread_Priority_Lowest",      "Thread_Priority_BelowNormal",
        "Thread_Priority_Normal",       "Thread_Priority_AboveNormal", "Thread_Priority_Highest",
        "Thread_Priority_TimeCritical",
    };
    // Indices 0 to 6 have names; 7 and -1, just outside, give an empty string. The affinity table
    // below works the same way with 0 to 7.
    for (i32 i = 0; i < 7; ++i)
        EXPECT_TRUE(ZOK_ThreadManager::getPriorityName(i) == priorities[i]) << i;
    EXPECT_TRUE(ZOK_ThreadManager::getPriorityName(7).isEmpty());
    EXPECT_TRUE(ZOK_ThreadManager::getPriorityName(-1).isEmpty());

    const char* const affinities[] = {
        "Thread_HardwareThread0", "Thread_HardwareThread1", "Thread_HardwareThread2", "Thread_HardwareThread3",
        "Thread_HardwareThread4", "Thread_HardwareThread5", "Thread_HardwareThread6", "Thread_HardwareThread7",
    };
    for (i32 i = 0; i < 8; ++i)
        EXPECT_TRUE(ZOK_ThreadManager::getAffinityName(i) == affinities[i]) << i;
    EXPECT_TRUE(ZOK_ThreadManager::getAffinityName(8).isEmpty());
    EXPECT_TRUE(ZOK_ThreadManager::getAffinityName(-1).isEmpty());
}

TEST(ThreadManager, DumpWalksTheList) {
    ZOK_ThreadManager manager;
    Thread* thread = manager.createThread(returnAtOnce, nullptr, row(eThread_ResourceManager));
    waitEnd(thread);
    manager.dumpThreadsActivity();
    // The dump only reads: the finished thread is still listed and needs the sweep below to go.
    EXPECT_EQ(manager.getThreadCount(), 1u);
    manager.CheckActiveThreads();
}

} // namespace
