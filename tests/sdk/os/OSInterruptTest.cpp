/*
 * Checks that the level returned by a disable call decides what the matching restore does, and
 * that host threads take turns in sections run with interrupts off.
 */
#include <gtest/gtest.h>

#include <thread>

#include "sdk/os/OS.h"

namespace {

TEST(OSInterrupts, LevelsNest) {
    const BOOL outer = OSDisableInterrupts();
    EXPECT_TRUE(outer);
    const BOOL inner = OSDisableInterrupts();
    EXPECT_FALSE(inner);
    // inner is FALSE because interrupts were already off, so restoring it leaves them off; only
    // restoring outer, which is TRUE, turns them on.
    EXPECT_FALSE(OSRestoreInterrupts(inner)); // still disabled afterwards
    EXPECT_FALSE(OSDisableInterrupts());
    EXPECT_FALSE(OSRestoreInterrupts(outer)); // answers the state before: disabled
    EXPECT_TRUE(OSDisableInterrupts());       // enabled again
    EXPECT_FALSE(OSEnableInterrupts());
    EXPECT_TRUE(OSEnableInterrupts());
}

TEST(OSInterrupts, DisabledSectionsExcludeEachOther) {
    long counter = 0;
    enum { Threads = 4, Rounds = 5000 };
    std::thread workers[Threads];
    for (std::thread& w : workers) {
        w = std::thread([&] {
            for (int i = 0; i < Rounds; ++i) {
                const BOOL level = OSDisableInterrupts();
                // Restoring nested must not end the section early, or another thread could update
                // the plain counter at the same time.
                const BOOL nested = OSDisableInterrupts();
                ++counter;
                OSRestoreInterrupts(nested);
                OSRestoreInterrupts(level);
            }
        });
    }
    for (std::thread& w : workers)
        w.join();
    EXPECT_EQ(counter, long(Threads) * Rounds);
}

} // namespace
