// Per-thread text reserves: slots taken by texts on a thread's stack and
// given back on the owner thread or, through the to-be-freed list, from
// other threads.
#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>

#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/string/TextReserve.h"
#include "core/thread/Thread.h"
#include "core/thread/ThreadInfo.h"
#include "core/thread/ThreadSettings.h"

using ZOK::String;
using ZOK::String8;
using ZOK::ThreadSettings;

namespace {

const u32 Main = ZOK::eThread_Main;              // 16 slots of each kind
const u32 Worker = ZOK::eThread_ResourceManager; // 4 slots of each kind

class StringReserveTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(ZOK::ThreadInfo::getEngineIndex(), i32(Main));
        String::createThreadsData();
        String8::createThreadsData();
        ASSERT_NE(String::m_staticThreadData, nullptr);
        ASSERT_NE(String8::m_staticThreadData, nullptr);
    }
    void TearDown() override {
        String::deleteThreadsData();
        String8::deleteThreadsData();
    }

    // Runs fn on a new engine thread of the given row and waits for its end.
    static void runOnRow(u32 row, std::function<void()> fn) {
        struct Call {
            std::function<void()> fn;
        } call{std::move(fn)};
        ZOK::Thread thread;
        ASSERT_TRUE(thread.create(
            [](void* arg) -> u32 {
                static_cast<Call*>(arg)->fn();
                return 0;
            },
            &call, ThreadSettings::m_settings[row]));
        OSHostWaitThreadEnd(thread.getOSThread());
    }
};

// One-shot hand-over between two threads.
class Baton {
public:
    void post() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_posted = true;
        m_cond.notify_all();
    }
    void wait() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_cond.wait(lock, [this] { return m_posted; });
        m_posted = false;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_cond;
    bool m_posted = false;
};

} // namespace

TEST_F(StringReserveTest, ReservesFollowTheThreadTable) {
    EXPECT_EQ(String::getFreeSlotCount(Main), 16u);
    EXPECT_EQ(String8::getFreeSlotCount(Main), 16u);
    EXPECT_EQ(String::getFreeSlotCount(ZOK::eThread_AsyncScene), 8u);
    EXPECT_EQ(String::getFreeSlotCount(3), 0u); // network receive thread
    EXPECT_EQ(String::getFreeSlotCount(Worker), 4u);
    EXPECT_EQ(String::getFreeSlotCount(ZOK::eThread_LoadingSequence), 16u);
    EXPECT_EQ(String::getFreeSlotCount(ThreadSettings::NoRow), 0u);
    // Creating twice keeps the first reserves.
    ZOK::TextReserveSet* first = String::m_staticThreadData;
    String::createThreadsData();
    EXPECT_EQ(String::m_staticThreadData, first);
}

TEST_F(StringReserveTest, LocalTextsTakeSlotsUpTo127Units) {
    String shortText(std::u16string(127, u'a').c_str());
    EXPECT_TRUE(shortText.isInSlot());
    EXPECT_EQ(shortText.getCapacity(), 127u);
    EXPECT_EQ(shortText.getSlotOwner(), Main);
    EXPECT_EQ(shortText.getSlotIndex(), 15u); // the last free index first

    String longText(std::u16string(128, u'b').c_str());
    EXPECT_FALSE(longText.isInSlot());
    EXPECT_EQ(longText.getCapacity(), 128u);
    EXPECT_EQ(String::getFreeSlotCount(Main), 15u);

    // Growing past 127 units moves the text to the heap with its content,
    // and gives the slot back at once (owner thread).
    shortText += u'z';
    EXPECT_FALSE(shortText.isInSlot());
    EXPECT_EQ(shortText.getLen(), 128u);
    EXPECT_EQ(shortText.cStr()[0], u'a');
    EXPECT_EQ(shortText.cStr()[127], u'z');
    EXPECT_EQ(String::getFreeSlotCount(Main), 16u);

    // A heap text never moves back to a slot.
    shortText.setText(u"short");
    EXPECT_FALSE(shortText.isInSlot());

    String8 short8(std::string(255, 'a').c_str());
    EXPECT_TRUE(short8.isInSlot());
    EXPECT_EQ(short8.getCapacity(), 255u);
    String8 long8(std::string(256, 'a').c_str());
    EXPECT_FALSE(long8.isInSlot());
    short8 += 'b';
    EXPECT_FALSE(short8.isInSlot());
    EXPECT_EQ(short8.getLen(), 256u);
    EXPECT_EQ(String8::getFreeSlotCount(Main), 16u);
}

TEST_F(StringReserveTest, TextsOnTheHeapOrExcludedNeverTakeASlot) {
    std::unique_ptr<String> member(new String(u"abc"));
    EXPECT_FALSE(member->isInSlot());
    std::unique_ptr<String8> member8(new String8("abc"));
    EXPECT_FALSE(member8->isInSlot());

    String excluded;
    excluded.setReserveExclusion(true);
    excluded.setText(u"abc");
    EXPECT_FALSE(excluded.isInSlot());
    EXPECT_EQ(String::getFreeSlotCount(Main), 16u);
}

TEST_F(StringReserveTest, SeventeenthLocalTextUsesTheHeap) {
    String texts[17];
    for (u32 i = 0; i < 17; ++i)
        texts[i].setText(u"x");
    for (u32 i = 0; i < 16; ++i)
        EXPECT_TRUE(texts[i].isInSlot()) << i;
    EXPECT_FALSE(texts[16].isInSlot());
    EXPECT_EQ(String::getFreeSlotCount(Main), 0u);
    // The slot block is shared: every slot is a distinct 256-byte run.
    for (u32 i = 1; i < 16; ++i)
        EXPECT_EQ(reinterpret_cast<const u8*>(texts[i - 1].cStr()) - reinterpret_cast<const u8*>(texts[i].cStr()), 256);
    for (String& t : texts)
        t.clear();
    EXPECT_EQ(String::getFreeSlotCount(Main), 16u);
}

TEST_F(StringReserveTest, SlotFreedOnTheOwnerIsReusedFirst) {
    String a(u"a"), b(u"b"), c(u"c");
    const u32 freed = b.getSlotIndex();
    b.clear();
    String d(u"d");
    EXPECT_EQ(d.getSlotIndex(), freed);
    EXPECT_EQ(d.cStr(),
              reinterpret_cast<const u16*>(String::m_staticThreadData->reserveOf(Main)->m_base) + 128 * freed);
}

TEST_F(StringReserveTest, SlotFreedOnAnotherThreadComesBackAtTheOwnersFrameStart) {
    String text(u"owned by main");
    String8 text8("owned by main");
    ASSERT_TRUE(text.isInSlot());
    ASSERT_TRUE(text8.isInSlot());
    const u32 slot = text.getSlotIndex();

    runOnRow(Worker, [&] {
        EXPECT_EQ(ZOK::ThreadInfo::getEngineIndex(), i32(Worker));
        text.clear(); // released by a thread that does not own it
        text8.release();
    });
    EXPECT_FALSE(text.isInSlot());
    EXPECT_EQ(String::getFreeSlotCount(Main), 15u);
    EXPECT_EQ(String::getPendingSlotCount(Main), 1u);
    EXPECT_EQ(String8::getPendingSlotCount(Main), 1u);
    {
        String other(u"x"); // the released slot is not handed out yet
        EXPECT_NE(other.getSlotIndex(), slot);
    }

    // The worker's own frame start does not touch main's reserve.
    runOnRow(Worker, [] {
        String::updateThreadsData();
        String8::updateThreadsData();
    });
    EXPECT_EQ(String::getPendingSlotCount(Main), 1u);

    String::updateThreadsData();
    String8::updateThreadsData();
    EXPECT_EQ(String::getPendingSlotCount(Main), 0u);
    EXPECT_EQ(String::getFreeSlotCount(Main), 16u);
    EXPECT_EQ(String8::getFreeSlotCount(Main), 16u);
    String again(u"again");
    EXPECT_EQ(again.getSlotIndex(), slot);
}

TEST_F(StringReserveTest, WorkerSlotReleasedByMainReturnsAtTheWorkersUpdate) {
    Baton toMain, toWorker;
    String* workerText = nullptr;
    u32 slotSeen = 0;
    u32 freeBefore = 0, freeAfterRelease = 0, freeAfterUpdate = 0, slotAgain = 0;
    bool workerInSlot = false;

    Baton done;
    std::thread runner([&] {
        runOnRow(Worker, [&] {
            String local(u"worker text");
            workerInSlot = local.isInSlot() && local.getSlotOwner() == Worker;
            slotSeen = local.getSlotIndex();
            freeBefore = String::getFreeSlotCount(Worker);
            workerText = &local;
            toMain.post();
            toWorker.wait(); // main releases the slot meanwhile
            freeAfterRelease = String::getFreeSlotCount(Worker);
            String::updateThreadsData();
            freeAfterUpdate = String::getFreeSlotCount(Worker);
            String next(u"next");
            slotAgain = next.getSlotIndex();
        });
        done.post();
    });
    toMain.wait();
    workerText->clear();
    EXPECT_EQ(String::getPendingSlotCount(Worker), 1u);
    toWorker.post();
    done.wait();
    runner.join();

    EXPECT_TRUE(workerInSlot);
    EXPECT_EQ(freeBefore, 3u);
    EXPECT_EQ(freeAfterRelease, 3u);
    EXPECT_EQ(freeAfterUpdate, 4u);
    EXPECT_EQ(slotAgain, slotSeen);
}

TEST_F(StringReserveTest, HostThreadWithoutARowUsesTheHeap) {
    bool inSlot = true;
    bool inSlot8 = true;
    u32 owner = 0;
    std::thread host([&] {
        EXPECT_EQ(ZOK::ThreadInfo::getEngineIndex(), i32(ThreadSettings::NoRow));
        String s(u"host");
        String8 s8("host");
        inSlot = s.isInSlot();
        inSlot8 = s8.isInSlot();
        owner = s.getSlotOwner();
        String::updateThreadsData(); // nothing to flush, no row
    });
    host.join();
    EXPECT_FALSE(inSlot);
    EXPECT_FALSE(inSlot8);
    EXPECT_EQ(owner, 0u);
    EXPECT_EQ(String::getFreeSlotCount(Main), 16u);
}

TEST_F(StringReserveTest, RowWithoutSlotsUsesTheHeap) {
    bool inSlot = true;
    runOnRow(3, [&] {
        String s(u"network");
        inSlot = s.isInSlot();
    });
    EXPECT_FALSE(inSlot);
}

TEST_F(StringReserveTest, TextsOutliveTheirReserves) {
    String text(u"slot");
    ASSERT_TRUE(text.isInSlot());
    String8 text8("slot");
    // Without reserves, releasing does nothing and texts use the heap.
    text.clear();
    text8.release();
    String::deleteThreadsData();
    String8::deleteThreadsData();
    EXPECT_EQ(String::m_staticThreadData, nullptr);
    String heap(u"heap");
    EXPECT_FALSE(heap.isInSlot());
    String::updateThreadsData();
    String8::updateThreadsData();
}

TEST_F(StringReserveTest, OneThreadOfARowOwnsItsReserveAtATime) {
    // Two threads on one row at once: the first to use a text owns the
    // reserve, the other uses the heap (the free list has no lock).
    Baton firstHolds, secondDone;
    bool firstInSlot = false, secondInSlot = true, laterInSlot = false;
    std::thread first([&] {
        runOnRow(Worker, [&] {
            String a(u"first");
            firstInSlot = a.isInSlot();
            firstHolds.post();
            secondDone.wait();
        });
    });
    firstHolds.wait();
    runOnRow(Worker, [&] {
        String b(u"second");
        secondInSlot = b.isInSlot();
    });
    secondDone.post();
    first.join();
    EXPECT_TRUE(firstInSlot);
    EXPECT_FALSE(secondInSlot);

    // The owner has ended: a thread started later on the row owns it. The
    // owner gives its claim up as its thread is torn down, which may come
    // just after the engine saw it end: a thread started in between uses
    // the heap, so the later threads are tried for a while.
    for (int attempt = 0; attempt < 200 && !laterInSlot; ++attempt) {
        if (attempt)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        runOnRow(Worker, [&] {
            String c(u"later");
            laterInSlot = c.isInSlot();
        });
    }
    EXPECT_TRUE(laterInSlot);
    EXPECT_EQ(String::getFreeSlotCount(Worker), 4u);
}
