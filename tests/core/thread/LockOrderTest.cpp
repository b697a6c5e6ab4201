/*
 * Checks the per-thread record of held lock ranks: a thread may take a lock of higher rank than
 * those it holds, or the same one again, while a lower rank counts as a violation and asserts. The
 * fixture swaps the assert hook for a counter, so a violation can be observed without ending the
 * process, and compares the violation count with its value at the start. The death test stands
 * outside the fixture because it needs the default hook.
 */
#include "core/thread/LockOrder.h"

#include <gtest/gtest.h>

#include <thread>

namespace ZOK {
namespace {

#if ZOK_ENABLE_ASSERTS

u32 g_asserts = 0;
void countingHook(const char*, int, const char*, const char*) { ++g_asserts; }

class LockOrderTest : public ::testing::Test {
protected:
    void SetUp() override {
        g_asserts = 0;
        m_previous = setAssertHook(countingHook);
        // The violation count is not reset between tests, so newViolations() reports the
        // difference from here.
        m_violationsBefore = LockOrder::getViolations();
    }
    void TearDown() override {
        setAssertHook(m_previous);
        // A rank left in the record would upset later tests on this thread, so acquire and release
        // calls must balance.
        EXPECT_EQ(LockOrder::getHeldCount(), 0u);
    }
    u32 newViolations() const { return LockOrder::getViolations() - m_violationsBefore; }

    AssertHook m_previous = nullptr;
    u32 m_violationsBefore = 0;
};

TEST_F(LockOrderTest, RisingRanksAndRecursionAreAllowed) {
    {
        LockOrder::Scope loader(LockRank_SceneLoader, "loader");
        LockOrder::Scope manager(LockRank_SceneManager, "manager");
        LockOrder::Scope again(LockRank_SceneManager, "manager");
        LockOrder::Scope table(LockRank_ResourceTable, "table");
        EXPECT_EQ(LockOrder::getHeldCount(), 4u);
    }
    EXPECT_EQ(newViolations(), 0u);
    EXPECT_EQ(g_asserts, 0u);
}

TEST_F(LockOrderTest, ReversedOrderAssertsAndIsCounted) {
    {
        LockOrder::Scope query(LockRank_ResourceQuery, "query");
        LockOrder::Scope table(LockRank_ResourceTable, "table");
    }
    EXPECT_EQ(newViolations(), 1u);
    EXPECT_EQ(g_asserts, 1u);

    // A lower lock released out of order leaves the higher one held, which
    // still forbids the lower rank.
    LockOrder::acquire(LockRank_SceneLoader, "loader");
    LockOrder::acquire(LockRank_SceneManager, "manager");
    LockOrder::release(LockRank_SceneLoader);
    LockOrder::acquire(LockRank_SceneLoader, "loader");
    EXPECT_EQ(newViolations(), 2u);
    // The violating take was recorded too and needs its own release.
    LockOrder::release(LockRank_SceneLoader);
    LockOrder::release(LockRank_SceneManager);
}

TEST_F(LockOrderTest, UncheckedTakeIsRecordedButNotChecked) {
    LockOrder::Scope query(LockRank_ResourceQuery, "query");
    LockOrder::acquireUnchecked(LockRank_ResourceTable);
    EXPECT_EQ(LockOrder::getHeldCount(), 2u);
    LockOrder::release(LockRank_ResourceTable);
    EXPECT_EQ(newViolations(), 0u);
}

TEST_F(LockOrderTest, HeldLocksArePerThread) {
    LockOrder::Scope query(LockRank_ResourceQuery, "query");
    std::thread other([] {
        // Below the rank held by the main thread: a shared record would count a violation here and
        // report 2 held locks.
        LockOrder::Scope loader(LockRank_SceneLoader, "loader");
        EXPECT_EQ(LockOrder::getHeldCount(), 1u);
    });
    other.join();
    EXPECT_EQ(newViolations(), 0u);
}

TEST_F(LockOrderTest, ReleasingALockNotHeldAsserts) {
    LockOrder::release(LockRank_SceneManager);
    EXPECT_EQ(g_asserts, 1u);
}

TEST(LockOrderDeathTest, ReversedOrderAbortsWithTheDefaultHook) {
    // Starts the death test in a fresh run of the test program, because forking alone is
    // unreliable once threads exist.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(
        {
            LockOrder::Scope manager(LockRank_SceneManager, "SceneManager");
            LockOrder::Scope loader(LockRank_SceneLoader, "AsyncSceneLoader");
        },
        "lock AsyncSceneLoader \\(rank 100\\) taken while holding rank 200");
}

#endif

} // namespace
} // namespace ZOK
