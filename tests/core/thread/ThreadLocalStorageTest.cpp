/*
 * Checks that a ThreadLocalStorage object claims a slot number and that the value behind it
 * belongs to the calling thread. The main thread keeps its words in the manager, an engine Thread
 * in its own object, and a plain host thread has none. Slots come from one table of TLS_SLOT_COUNT
 * flags, so the tests count from what other code already holds.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "core/thread/Thread.h"
#include "core/thread/ThreadLocalStorage.h"
#include "core/thread/ThreadSettings.h"
#include "sdk/os/OS.h"

namespace {

using namespace ZOK;

int usedSlots() {
    Thread_LocalStorageManager* m = Thread_LocalStorageManager::instance();
    int used = 0;
    for (int i = 0; i < TLS_SLOT_COUNT; ++i)
        used += m->m_slotUsed[i] ? 1 : 0;
    return used;
}

TEST(ThreadLocalStorage, MainThreadUsesTheManagersWords) {
    ThreadLocalStorage slot;
    ASSERT_NE(Thread_LocalStorageManager::instance(), nullptr);
    EXPECT_EQ(Thread_LocalStorageManager::currentStorage(), Thread_LocalStorageManager::instance()->m_mainStorage);
    EXPECT_EQ(OSGetThreadSpecific(0), Thread_LocalStorageManager::instance()->m_mainStorage);
    ASSERT_GE(slot.slot(), 0);
    EXPECT_EQ(slot.getValue(), 0u);
    slot.setValue(42);
    EXPECT_EQ(slot.getValue(), 42u);
    EXPECT_EQ(Thread_LocalStorageManager::instance()->m_mainStorage[slot.slot()], 42u);
}

TEST(ThreadLocalStorage, ClaimsTheFirstFreeSlotUntilAllTwentyAreTaken) {
    const int before = usedSlots();
    std::vector<std::unique_ptr<ThreadLocalStorage>> claims;
    // Takes what is left after slots claimed elsewhere in the process, so the table is full
    // whatever `before` was.
    for (int i = 0; i < TLS_SLOT_COUNT - before; ++i) {
        claims.emplace_back(new ThreadLocalStorage());
        ASSERT_GE(claims.back()->slot(), 0);
    }
    EXPECT_EQ(usedSlots(), TLS_SLOT_COUNT);

    ThreadLocalStorage none;
    EXPECT_EQ(none.slot(), -1);
    none.setValue(5); // ignored
    EXPECT_EQ(none.getValue(), 0u);

    // A released slot is the next one claimed, and its main word starts at 0.
    ASSERT_FALSE(claims.empty());
    const i32 freed = claims.front()->slot();
    claims.front()->setValue(99);
    claims.front().reset();
    // The table has one gap at this point, and 99 was the last value set there: reading 0 shows
    // that it does not reach the new owner.
    ThreadLocalStorage again;
    EXPECT_EQ(again.slot(), freed);
    EXPECT_EQ(again.getValue(), 0u);

    claims.clear();
    EXPECT_EQ(usedSlots(), before + 1); // `again` still holds one
}

struct EngineSide {
    ThreadLocalStorage* slot;
    // Starts at 1 so that the 0 expected from a new thread must have been read.
    uPtr seen = 1;
    uPtr afterSet = 0;
};

u32 readAndWrite(void* arg) {
    EngineSide* s = static_cast<EngineSide*>(arg);
    s->seen = s->slot->getValue();
    s->slot->setValue(9);
    s->afterSet = s->slot->getValue();
    return 0;
}

TEST(ThreadLocalStorage, ValuesArePerThread) {
    ThreadLocalStorage slot;
    ASSERT_GE(slot.slot(), 0);
    slot.setValue(7);

    EngineSide side;
    side.slot = &slot;
    {
        Thread thread;
        ASSERT_TRUE(thread.create(readAndWrite, &side, ThreadSettings::m_settings[12]));
        ASSERT_TRUE(OSHostWaitThreadEnd(thread.getOSThread()));
        // The words belong to the Thread object, so they can be read after the OS thread has ended
        // but not past this block.
        EXPECT_EQ(thread.getLocalStorage()[slot.slot()], 9u);
    }
    EXPECT_EQ(side.seen, 0u);
    EXPECT_EQ(side.afterSet, 9u);
    EXPECT_EQ(slot.getValue(), 7u);

    // A host thread has no words: reads give 0 and writes go nowhere.
    bool noStorage = false;
    uPtr hostValue = 1;
    std::thread host([&] {
        noStorage = Thread_LocalStorageManager::currentStorage() == nullptr;
        slot.setValue(3);
        hostValue = slot.getValue();
    });
    host.join();
    EXPECT_TRUE(noStorage);
    EXPECT_EQ(hostValue, 0u);
    EXPECT_EQ(slot.getValue(), 7u);
}

} // namespace
