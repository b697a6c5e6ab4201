/*
 * Checks the life of an engine Thread: create() allocates a stack, starts the function on a
 * settings row and records the OSThread there, and the destructor cancels a running thread, waits
 * for it and frees the row. The thread function writes what it sees into a struct or variable of
 * the creator, which reads it after OSHostWaitThreadEnd or after the delete. Other cases cover
 * host threads, a row without an index, a failed stack allocation and the choice of heap for the
 * stack.
 */
#include <gtest/gtest.h>

#include <thread>

#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadLocalStorage.h"
#include "core/thread/ThreadSettings.h"
#include "sdk/os/OS.h"

namespace {

using namespace ZOK;

struct ThreadProbe {
    Thread* thread = nullptr;
    // -2 is neither a row number, nor the -1 of a row without index, nor the 16 for no row, so if
    // it is still there the thread function did not run.
    i32 currentId = -2;
    i32 engineIndex = -2;
    i32 osPriority = -2;
    u32 stackSize = 0;
    bool storageIsThreads = false;
    bool runningInside = false;
};

u32 probeThread(void* arg) {
    ThreadProbe* p = static_cast<ThreadProbe*>(arg);
    OSThread* self = OSGetCurrentThread();
    p->currentId = ThreadSettings::getCurrentThreadId();
    p->engineIndex = ThreadInfo::getEngineIndex();
    p->osPriority = OSGetThreadPriority(self);
    p->stackSize = self->stackSize;
    p->storageIsThreads = Thread_LocalStorageManager::currentStorage() == p->thread->getLocalStorage();
    p->runningInside = p->thread->isRunning();
    return 0;
}

TEST(Thread, RunsOnTheLoadingSequenceRow) {
    ThreadSettings& row = ThreadSettings::m_settings[eThread_LoadingSequence];
    ASSERT_STREQ(row.m_name, "LoadingSequence");
    ThreadProbe probe;
    {
        Thread thread;
        probe.thread = &thread;
        ASSERT_TRUE(thread.create(probeThread, &probe, row));
        ASSERT_TRUE(OSHostWaitThreadEnd(thread.getOSThread()));
        EXPECT_FALSE(thread.isRunning());
        // The end of the function does not clear the row; the destructor of Thread does, as
        // checked after the block.
        EXPECT_EQ(row.getOSThread(), thread.getOSThread());
        ASSERT_NE(thread.getStack(), nullptr);
        EXPECT_EQ(reinterpret_cast<uPtr>(thread.getStack()) % 32, 0u);
        EXPECT_EQ(thread.getSettings(), &row);
        EXPECT_EQ(thread.getPriorityClass(), 4);
        EXPECT_FALSE(thread.create(probeThread, &probe, row)); // one start per object
    }
    EXPECT_EQ(probe.currentId, 15);
    EXPECT_EQ(probe.engineIndex, 15);
    EXPECT_EQ(probe.osPriority, 15);
    EXPECT_EQ(probe.stackSize, 0x10000u);
    EXPECT_TRUE(probe.storageIsThreads);
    EXPECT_TRUE(probe.runningInside);
    // The object is gone: its address no longer stands for the row.
    EXPECT_EQ(row.getOSThread(), ThreadSettings::NoThread());
}

TEST(Thread, HostThreadHasNoRowAndNoEngineStorage) {
    i32 currentId = -2, engineIndex = -2;
    bool noStorage = false;
    std::thread host([&] {
        currentId = ThreadSettings::getCurrentThreadId();
        engineIndex = ThreadInfo::getEngineIndex();
        noStorage = Thread_LocalStorageManager::currentStorage() == nullptr;
    });
    host.join();
    EXPECT_EQ(currentId, 16);
    EXPECT_EQ(engineIndex, 16);
    EXPECT_TRUE(noStorage);
}

TEST(Thread, MainThreadReadsEngineIndexZero) { EXPECT_EQ(ThreadInfo::getEngineIndex(), 0); }

TEST(Thread, RowWithoutIndexRunsWithoutARow) {
    // A copy, so that the changes stay out of the shared table.
    ThreadSettings row = ThreadSettings::m_settings[eThread_ResourceManager];
    row.m_engineIndex = -1;
    row.m_osThread = ThreadSettings::NoThread();
    ThreadProbe probe;
    Thread thread;
    probe.thread = &thread;
    ASSERT_TRUE(thread.create(probeThread, &probe, row));
    ASSERT_TRUE(OSHostWaitThreadEnd(thread.getOSThread()));
    EXPECT_EQ(probe.currentId, 16);
    EXPECT_EQ(probe.engineIndex, 16); // never the main thread's 0
    EXPECT_TRUE(probe.storageIsThreads);
    EXPECT_EQ(row.getOSThread(), ThreadSettings::NoThread());
}

void* failingAlignedMalloc(unsigned long, unsigned long, MemoryId::ZOK_ALLOCATOR_IDS) { return nullptr; }

TEST(Thread, FailsCleanlyWithoutAStack) {
    const Memory::AlignedMallocCategoryFunction saved = Memory::m_alignedMallocCategoryFunction;
    Memory::setAlignedMallocCategoryFunction(failingAlignedMalloc);
    ThreadProbe probe;
    Thread thread;
    probe.thread = &thread;
    const bool started = thread.create(probeThread, &probe, ThreadSettings::m_settings[eThread_LoadingSequence]);
    // Put back before the first check, with no early return in between, so that nothing else in
    // the process runs into the failing allocator.
    Memory::setAlignedMallocCategoryFunction(saved);
    EXPECT_FALSE(started);
    EXPECT_FALSE(thread.isRunning());
    EXPECT_EQ(thread.getStack(), nullptr);
    EXPECT_TRUE(OSIsThreadTerminated(thread.getOSThread()));
    EXPECT_EQ(probe.currentId, -2);
}

u32 readForcedFlags(void* arg) {
    *static_cast<u32*>(arg) = MEM_Manager::GetThreadFlags();
    return 0;
}

// Runs a memory manager for one test and leaves the process as it found it:
// the arenas give their memory back so that a later manager gets it again.
struct ScopedMemoryManager {
    // The arena marks are read in the initialiser list, before s_Create() in the body can move
    // them. A manager that already runs is left alone at both ends.
    ScopedMemoryManager()
        : created(MEM_Manager::ms_pInstance == nullptr), mem1Lo(OSGetMEM1ArenaLo()), mem2Lo(OSGetMEM2ArenaLo()) {
        if (created)
            MEM_Manager::s_Create();
    }
    ~ScopedMemoryManager() {
        if (!created)
            return;
        // The manager must go before the marks are set back, since its memory counts as free after
        // that.
        MEM_Manager::s_Destroy();
        OSSetMEM1ArenaLo(mem1Lo);
        OSSetMEM2ArenaLo(mem2Lo);
    }
    bool created;
    void* mem1Lo;
    void* mem2Lo;
};

TEST(Thread, StackComesFromMEM1WhenTheMemoryManagerRuns) {
    // Declared before the thread, so the stack is released while the manager still exists.
    ScopedMemoryManager manager;
    ASSERT_NE(MEM_Manager::ms_pInstance, nullptr);
    // Every bit is set, so that the expected 0 must come from the thread.
    u32 flagsInside = 0xFFFFFFFFu;
    {
        Thread thread;
        // Category 26 alone would go to MEM2: the stack is forced to MEM1.
        ASSERT_TRUE(thread.create(readForcedFlags, &flagsInside, ThreadSettings::m_settings[eThread_Music]));
        ASSERT_TRUE(OSHostWaitThreadEnd(thread.getOSThread()));
        EXPECT_EQ(MEM_Manager::uGetHeapFromAddress(thread.getStack()), 0);
        EXPECT_EQ(MEM_Manager::GetThreadFlags(), 0u); // the push was popped
    }
    EXPECT_EQ(flagsInside, 0u); // the new thread starts with no forced flags
}

u32 sleepUntilCancelled(void* arg) {
    // An hour of sleep: the test finishes quickly because the cancel wakes the sleeper, not
    // because the sleep ends.
    OSSleepTicks(OSTick(OSSecondsToTicks(3600)));
    *static_cast<bool*>(arg) = OSTestThreadCancel() != 0;
    return 0;
}

TEST(Thread, DeletingARunningThreadCancelsItAndWaits) {
    bool sawCancel = false;
    Thread* thread = new Thread();
    ASSERT_TRUE(thread->create(sleepUntilCancelled, &sawCancel, ThreadSettings::m_settings[eThread_AsyncScene]));
    // Returns after the thread function has ended, so sawCancel has its final value and is no
    // longer written to.
    delete thread;
    EXPECT_TRUE(sawCancel);
}

} // namespace
