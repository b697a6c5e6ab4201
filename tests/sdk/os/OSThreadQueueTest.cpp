// Thread queues, the catchable program stop and the system font.
#include <gtest/gtest.h>

#include <sdk/host/HostConfig.h>
#include <sdk/os/OS.h>

#include <atomic>
#include <string>
#include <thread>

namespace {

OSThreadQueue g_sleepQueue;
std::atomic<int> g_woken{0};
std::atomic<int> g_ready{0};

// Announces itself and goes to sleep within one interrupts-off section. If the section began after
// the announcement, a wakeup could slip in between and the thread would sleep on with nobody left
// to wake it.
void* queueSleeper(void*) {
    const BOOL level = OSDisableInterrupts();
    g_ready.fetch_add(1);
    OSSleepThread(&g_sleepQueue);
    // Interrupts are off again after the wake.
    const BOOL inner = OSDisableInterrupts();
    // A disable that returns 0 shows that interrupts were already off, which counts as 1.
    // Otherwise 100 is added, so a single bad wake among three gives 102 instead of 3.
    g_woken.fetch_add(inner == 0 ? 1 : 100);
    // Restoring the outermost level undoes both disables at once, so inner needs no restore of its
    // own.
    OSRestoreInterrupts(level);
    return nullptr;
}

TEST(OSThreadQueue, WakeupWakesEverySleeperAndCancelWakesOne) {
    OSInitThreadQueue(&g_sleepQueue);
    g_woken = 0;
    g_ready = 0;
    OSThread threads[3];
    for (OSThread& t : threads) {
        ASSERT_TRUE(OSCreateThread(&t, &queueSleeper, nullptr, nullptr, 16384, 16, 0));
        OSResumeThread(&t);
    }
    // A sleeper that announced itself is asleep once it has let the
    // interrupts-off lock go: taking interrupts here waits for that.
    while (g_ready.load() < 3)
        OSYieldThread();
    {
        const BOOL level = OSDisableInterrupts();
        // Checked in the same section as the wakeup, so no sleeper can have run on before the
        // call.
        EXPECT_EQ(g_woken.load(), 0);
        OSWakeupThread(&g_sleepQueue);
        OSRestoreInterrupts(level);
    }
    for (OSThread& t : threads)
        EXPECT_TRUE(OSJoinThread(&t, nullptr));
    EXPECT_EQ(g_woken.load(), 3);

    // Only g_ready starts over. g_woken keeps its 3, so the cancelled sleeper brings it to 4.
    g_ready = 0;
    OSThread cancelled;
    ASSERT_TRUE(OSCreateThread(&cancelled, &queueSleeper, nullptr, nullptr, 16384, 16, 0));
    OSResumeThread(&cancelled);
    while (g_ready.load() < 1)
        OSYieldThread();
    // No wakeup is sent this time: the cancel alone has to end the sleep, after which the thread
    // runs to its normal return.
    OSCancelThread(&cancelled);
    EXPECT_TRUE(OSJoinThread(&cancelled, nullptr));
    EXPECT_EQ(g_woken.load(), 4);
}

std::string g_panic;
void recordPanic(const char* file, int line, const char* message) {
    g_panic = std::string(file) + ":" + std::to_string(line) + ":" + message;
}

TEST(OSPanic, AHandlerSeesTheStopAndTheCallerGoesOn) {
    // The previous handler is kept and put back at the end, because the handler is shared by the
    // whole process and the death test below needs none installed.
    const OSHostPanicHandler previous = OSHostSetPanicHandler(&recordPanic);
    OSPanic("Here", 12, "bad %s %d", "thing", 3);
    EXPECT_EQ(g_panic, "Here:12:bad thing 3");
    EXPECT_EQ(OSHostSetPanicHandler(previous), &recordPanic);
}

TEST(OSPanicDeathTest, WithoutAHandlerTheProgramStops) {
    // The threadsafe style starts the test program afresh for the dying child instead of only
    // forking, which matters when other threads may be running.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_DEATH(OSPanic("GFXAdapter_WII", 278, "queue overflow"), "GFXAdapter_WII:278: queue overflow");
}

TEST(OSFont, OurBitmapFontInBothEncodings) {
    HostConfig* c = HostGetConfig();
    // The configuration is shared by the whole process, so the encoding is put back at the end.
    const uint32_t saved = c->fontEncode;
    static uint8_t buffer[OS_FONT_SIZE_ANSI];
    OSFontHeader* font = reinterpret_cast<OSFontHeader*>(buffer);
    // Static storage starts zeroed, and this lookup must come before the first OSInitFont fills
    // the buffer.
    EXPECT_EQ(OSGetFontGlyph(font, 'A'), nullptr); // not initialised
    for (uint32_t encode : {OS_FONT_ENCODE_ANSI, OS_FONT_ENCODE_SJIS}) {
        c->fontEncode = encode;
        EXPECT_EQ(OSGetFontEncode(), encode);
        ASSERT_TRUE(OSInitFont(font));
        EXPECT_EQ(font->fontType, encode);
        EXPECT_EQ(font->firstChar, 0x20);
        EXPECT_EQ(font->lastChar, 0x7E);
        EXPECT_EQ(OSGetFontWidth(font, 'W'), 8u);
        const uint8_t* space = OSGetFontGlyph(font, ' ');
        const uint8_t* a = OSGetFontGlyph(font, 'A');
        ASSERT_NE(a, nullptr);
        int spaceInk = 0, aInk = 0;
        // A glyph is eight bytes, one per row, with a bit for each pixel and 0x80 at the left.
        // Counting the set bits tells a blank glyph from a drawn one.
        for (int row = 0; row < 8; ++row) {
            spaceInk += __builtin_popcount(space[row]);
            aInk += __builtin_popcount(a[row]);
            EXPECT_EQ(a[row] & 0x80, 0); // the left column spaces the characters
        }
        EXPECT_EQ(spaceInk, 0);
        EXPECT_GT(aInk, 10);
        EXPECT_EQ(a[7], 0);
        // 0x7F lies just past lastChar and 0x3042 far beyond it. Both must give the very pointer
        // that '?' gives, not merely a similar picture.
        EXPECT_EQ(OSGetFontGlyph(font, 0x7F), OSGetFontGlyph(font, '?'));
        EXPECT_EQ(OSGetFontGlyph(font, 0x3042), OSGetFontGlyph(font, '?'));
    }
    EXPECT_EQ(OSInitFont(nullptr), 0);
    c->fontEncode = saved;
}

} // namespace
