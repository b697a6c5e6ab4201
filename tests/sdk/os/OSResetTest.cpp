// Power and reset buttons, the exits with a test hook, and the mixer's
// shutdown stand-in.
#include <gtest/gtest.h>

#include <vector>

#include "sdk/ax/ax.h"
#include "sdk/os/OS.h"

namespace {

std::vector<int>& osResetLog() {
    static std::vector<int> log;
    return log;
}
void osResetPower() { osResetLog().push_back(1); }
void osResetReset() { osResetLog().push_back(2); }
// Runs on the exiting thread while the test polls the log, hence the interrupts-off section around
// the push. Adding 100 keeps exit codes apart from the other entries: code 80 would be logged as
// 180.
void osResetHook(int32_t code) {
    const BOOL level = OSDisableInterrupts();
    osResetLog().push_back(100 + code);
    OSRestoreInterrupts(level);
}

void* osResetExitThread(void*) {
    OSReturnToDataManager(); // parked until cancelled, then back here
    osResetLog().push_back(-1);
    return nullptr;
}

TEST(OSResetTest, ButtonsReachTheirCallbacksOnly) {
    osResetLog().clear();
    // Clearing both first gives a known start: a press without a callback answers FALSE, and the
    // setters below return nullptr as the previous callback.
    OSSetPowerCallback(nullptr);
    OSSetResetCallback(nullptr);
    EXPECT_FALSE(OSHostPressPowerButton());
    EXPECT_FALSE(OSHostPressResetButton());
    EXPECT_EQ(OSSetPowerCallback(&osResetPower), nullptr);
    EXPECT_EQ(OSSetResetCallback(&osResetReset), nullptr);
    EXPECT_TRUE(OSHostPressResetButton());
    EXPECT_TRUE(OSHostPressPowerButton());
    // The log holds the order of the presses, reset (2) before power (1), and a single entry for
    // each.
    EXPECT_EQ(osResetLog(), (std::vector<int>{2, 1}));
    EXPECT_EQ(OSSetPowerCallback(nullptr), &osResetPower);
    EXPECT_EQ(OSSetResetCallback(nullptr), &osResetReset);
}

TEST(OSResetTest, AnExitWithTheHookIsRecordedAndParksItsThread) {
    osResetLog().clear();
    EXPECT_EQ(OSHostSetExitHook(&osResetHook), nullptr);
    OSThread thread;
    static char stack[64 * 1024];
    // The stack argument is the high end of the array, not its start.
    ASSERT_TRUE(OSCreateThread(&thread, &osResetExitThread, nullptr, stack + sizeof(stack), sizeof(stack), 16, 0));
    OSResumeThread(&thread);
    while (true) { // until the hook has run (the thread then parks)
        const BOOL level = OSDisableInterrupts();
        const bool recorded = !osResetLog().empty();
        OSRestoreInterrupts(level);
        if (recorded)
            break;
        OSYieldThread();
    }
    // The thread stays parked inside the exit call until this cancel, so the join has to come
    // after it. The -1 logged behind the hook's entry shows that the call returned.
    OSCancelThread(&thread);
    EXPECT_TRUE(OSJoinThread(&thread, nullptr));
    EXPECT_EQ(osResetLog(), (std::vector<int>{100 + OS_HOST_EXIT_DATA_MANAGER, -1}));
    // Taking the hook out again keeps later exits in this process from reaching it.
    EXPECT_EQ(OSHostSetExitHook(nullptr), &osResetHook);
    EXPECT_EQ(OS_HOST_EXIT_SHUTDOWN, 0);
    EXPECT_EQ(OS_HOST_EXIT_RESTART, 80);
}

void axFrameCallback() {}
void axAuxCallback(void*, void*) {}

TEST(AXQuitTest, QuitAndCallbackRemovalsAreRecorded) {
    // Starts the quit count from zero, so that the count of 1 below belongs to this test's single
    // AXQuit.
    AXHostQuitReset();
    AXRegisterCallback(&axFrameCallback);
    // Aux B answers to index 1; indexes 0 and 3 must stay empty.
    AXRegisterAuxBCallback(&axAuxCallback, nullptr);
    EXPECT_TRUE(AXHostHasFrameCallback());
    EXPECT_TRUE(AXHostHasAuxCallback(1));
    EXPECT_FALSE(AXHostHasAuxCallback(0));
    EXPECT_FALSE(AXHostHasAuxCallback(3));
    AXQuit();
    AXRegisterCallback(nullptr);
    AXRegisterAuxBCallback(nullptr, nullptr);
    EXPECT_EQ(AXHostQuitCount(), 1u);
    EXPECT_FALSE(AXHostHasFrameCallback());
    EXPECT_FALSE(AXHostHasAuxCallback(1));
}

} // namespace
