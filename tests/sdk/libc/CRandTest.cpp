// The console's rand(): 15 bits, the C standard's sequence from seed 1, and
// a seed that starts it again.
#include "sdk/libc/CRand.h"

#include <gtest/gtest.h>

namespace {

TEST(CRandTest, FifteenBitsOfTheStandardSequenceAndItsSeed) {
    EXPECT_EQ(SDK_RAND_MAX, 32767);
    SDKSrand(1);
    // next = next * 1103515245 + 12345; (next >> 16) & 0x7FFF.
    EXPECT_EQ(SDKRand(), 16838);
    EXPECT_EQ(SDKRand(), 5758);
    EXPECT_EQ(SDKRand(), 10113);
    int below = 0;
    for (int i = 0; i < 1000; ++i) {
        const int r = SDKRand();
        ASSERT_GE(r, 0);
        ASSERT_LE(r, SDK_RAND_MAX);
        below += r < 16384 ? 1 : 0;
    }
    EXPECT_GT(below, 0) << "both halves come out";
    EXPECT_LT(below, 1000);
    SDKSrand(1);
    EXPECT_EQ(SDKRand(), 16838) << "seeded again";
}

} // namespace
