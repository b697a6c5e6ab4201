// The engine's portable generator: the C standard's sequence, its range and
// its reset.
#include "core/math/PortableRand.h"

#include <gtest/gtest.h>

namespace {

using namespace ZOK;

TEST(PortableRandTest, GivesTheStandardSequenceFromSeedOneWithinItsRange) {
    PortableRand::seed(1);
    const u32 expected[] = {16838, 5758, 10113, 17515, 31051, 5627, 23010, 7419, 16212, 4086};
    for (u32 v : expected)
        EXPECT_EQ(PortableRand::next(), v);
    // The loop goes on from the state left by the ten draws above, and keeping only the maximum
    // lets one check cover all 100000 values.
    u32 highest = 0;
    for (int i = 0; i < 100000; ++i) {
        const u32 v = PortableRand::next();
        highest = v > highest ? v : highest;
    }
    EXPECT_LE(highest, PortableRand::Max);
    EXPECT_EQ(PortableRand::Max, 32767u);

    PortableRand::reset();
    EXPECT_EQ(PortableRand::next(), 16838u) << "the reset restarts the sequence of a fresh start";
    PortableRand::seed(12345);
    const u32 a = PortableRand::next();
    PortableRand::seed(12345);
    EXPECT_EQ(PortableRand::next(), a);
    // The generator is used through static calls that share one state, so the test puts it back to
    // a fresh start for whatever runs next.
    PortableRand::reset();
}

TEST(PortableRandTest, DrawsBelowACountNeverReachIt) {
    PortableRand::reset();
    bool seen[3] = {};
    for (int i = 0; i < 1000; ++i) {
        const u32 d = PortableRand::drawBelow(3);
        ASSERT_LT(d, 3u);
        seen[d] = true;
    }
    EXPECT_TRUE(seen[0] && seen[1] && seen[2]);
    // No value lies below a count of 0, so the draw gives 0 here and the result is not a valid
    // index.
    EXPECT_EQ(PortableRand::drawBelow(0), 0u);
    for (int i = 0; i < 1000; ++i)
        ASSERT_LT(PortableRand::drawBelow(0xFFFFFFFFu), 0xFFFFFFFFu);
    PortableRand::reset();
}

} // namespace
