// The mixer's output kept for the host: every audio frame adds its 96
// stereo samples, the host takes them oldest first, and past a million
// frames (about 33 seconds nobody took) the oldest are dropped.
#include <gtest/gtest.h>

#include <vector>

#include <sdk/ax/ax.h>

namespace {

constexpr uint32_t KeptFrames = 1u << 20;

class AXOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        AXHostReset();
        AXInitSpecifyMem(AX_MAX_VOICES, nullptr);
    }
    void TearDown() override { AXHostReset(); }
    static void ticks(uint32_t n) {
        for (uint32_t i = 0; i < n; ++i)
            AXHostTick();
    }
};

TEST_F(AXOutputTest, FramesAreKeptTakenInPartsAndTheOldestDroppedPastTheLimit) {
    ticks(3);
    EXPECT_EQ(AXHostOutputAvailable(), 3u * AX_FRAME_SAMPLES);
    std::vector<int16_t> out(2 * 100);
    EXPECT_EQ(AXHostTakeOutput(out.data(), 100), 100u);
    EXPECT_EQ(AXHostOutputAvailable(), 3u * AX_FRAME_SAMPLES - 100u);
    // Past the limit the count stays at it, taking and adding go on round
    // the storage.
    const uint32_t past = KeptFrames / AX_FRAME_SAMPLES + 5;
    ticks(past);
    EXPECT_EQ(AXHostOutputAvailable(), KeptFrames);
    std::vector<int16_t> all(2 * size_t(KeptFrames));
    EXPECT_EQ(AXHostTakeOutput(all.data(), KeptFrames + 7), KeptFrames);
    EXPECT_EQ(AXHostOutputAvailable(), 0u);
    EXPECT_EQ(AXHostTakeOutput(out.data(), 100), 0u);
    ticks(2);
    EXPECT_EQ(AXHostOutputAvailable(), 2u * AX_FRAME_SAMPLES);
    // A reset forgets what was kept.
    AXHostReset();
    EXPECT_EQ(AXHostOutputAvailable(), 0u);
}

} // namespace
