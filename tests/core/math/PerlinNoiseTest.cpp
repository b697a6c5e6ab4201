/*
 * Checks one-dimensional Perlin noise: how the input offset follows from seed and frequency, what
 * the permutation table guarantees, and the noise values themselves. Expected numbers are
 * recomputed here, by repeating the generator step, by writing out the octave sum, or by running a
 * second Seeder from the same state.
 */
#include "core/math/PerlinNoise.h"
#include "core/math/Seeder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

using namespace ZOK;

namespace {

TEST(PerlinNoise, Defaults) {
    const PerlinNoise n;
    EXPECT_EQ(n.getFrequency(), 1.f);
    EXPECT_EQ(n.getPersistence(), 0.4f);
    EXPECT_EQ(n.getOctaveCount(), 4u);
    EXPECT_EQ(n.getSeed(), 0u);
    // Seed 0: state 1013904223, mantissa 0x1E3779.
    EXPECT_FLOAT_EQ(n.getOffset(), 1000.f * (f32(0x1E3779) / f32(1 << 23)));
    EXPECT_NEAR(n.getOffset(), 236.06789f, 1e-3f);
}

TEST(PerlinNoise, OffsetFollowsSeedAndFrequency) {
    PerlinNoise a, b;
    a.setSeed(1234);
    b.setSeed(1234);
    EXPECT_EQ(a.getOffset(), b.getOffset()); // the seed alone draws nothing
    a.setFrequency(2.f);
    b.setFrequency(2.f);
    EXPECT_EQ(a.getOffset(), b.getOffset());
    const f32 first = a.getOffset();
    a.setFrequency(2.f);
    EXPECT_EQ(a.getOffset(), first); // the seed is not advanced
    const u32 state = 1234u * 1664525u + 1013904223u;
    // One generator step, its top 23 bits taken as a fraction, then scaled by 1000 times the
    // frequency. Seed 1234 gives state 3067928073 and a fraction of about 0.7143, so the offset is
    // about 1428.6.
    EXPECT_FLOAT_EQ(first, 2000.f * (f32(state >> 9) / f32(1 << 23)));
}

TEST(PerlinNoise, PermutationTable) {
    EXPECT_EQ(PerlinNoise::permut[0], 151);
    EXPECT_EQ(PerlinNoise::permut[1], 160);
    EXPECT_EQ(PerlinNoise::permut[2], 137);
    EXPECT_EQ(PerlinNoise::permut[3], 91);
    EXPECT_EQ(PerlinNoise::permut[255], 180);
    std::set<i32> values;
    for (int i = 0; i < 256; ++i) {
        values.insert(PerlinNoise::permut[i]);
        // The second half repeats the first so that a lookup at i + 1 needs no wrap when i is 255.
        EXPECT_EQ(PerlinNoise::permut[i + 256], PerlinNoise::permut[i]) << i;
    }
    EXPECT_EQ(values.size(), 256u);
    EXPECT_EQ(*values.begin(), 0);
    EXPECT_EQ(*values.rbegin(), 255);
}

TEST(PerlinNoise, OneOctaveVanishesOnWholeNumbers) {
    PerlinNoise n;
    n.setOctaveCount(1);
    n.setFrequency(1.f);
    for (int k = -5; k <= 5; ++k) {
        // Cancels the fraction of the offset: with 236.068 and k = 0, x is about -0.068 and the
        // sum is 236. There the distance to the lattice point is 0, and so is the noise.
        const f32 x = std::floor(n.getOffset()) + f32(k) - n.getOffset();
        // (x + offset) lands on a whole number up to the float rounding.
        EXPECT_NEAR(n.Get(x), 0.f, 1e-3f) << k;
    }
}

TEST(PerlinNoise, MatchesTheOctaveSum) {
    PerlinNoise n;
    const f32 x = 3.3f;
    // Reference: the same sum written out.
    auto grad = [](i32 h, f32 w) {
        h &= 15;
        f32 a = h < 8 ? w : 0.f;
        f32 b = h < 4 ? 0.f : ((h == 12 || h == 14) ? w : 0.f);
        return ((h & 1) ? -a : a) + ((h & 2) ? -b : b);
    };
    f32 sum = 0.f, amp = 1.f, f = 1.f;
    for (int o = 0; o < 4; ++o) {
        const f32 v = (x + n.getOffset()) * f;
        // The mask also wraps negative cells into the table: -1 becomes 255.
        const i32 i = i32(std::floor(v)) & 255;
        const f32 w = v - std::floor(v);
        // Rises from 0 at w = 0 to 1 at w = 1, passing 0.5 halfway, with zero slope at both ends,
        // so neighbouring cells join smoothly.
        const f32 fade = w * w * w * (w * (6.f * w - 15.f) + 10.f);
        const f32 g0 = grad(PerlinNoise::permut[i], w);
        const f32 g1 = grad(PerlinNoise::permut[i + 1], w - 1.f);
        sum += amp * (g0 + fade * (g1 - g0));
        f *= 2.f;
        amp *= 0.4f;
    }
    EXPECT_FLOAT_EQ(n.Get(x), sum);
}

// The default octave weights 1, 0.4, 0.16 and 0.064 add up to 1.624, under the limit of 2. The
// calls with huge, NaN and infinite input only have to return; their results are not checked.
TEST(PerlinNoise, SmoothBoundedAndSafeOnAbsurdInput) {
    PerlinNoise n;
    f32 prev = n.Get(0.f);
    for (f32 x = 0.01f; x < 20.f; x += 0.01f) {
        const f32 v = n.Get(x);
        EXPECT_LT(std::fabs(v), 2.f) << x;
        EXPECT_LT(std::fabs(v - prev), 0.2f) << x;
        prev = v;
    }
    (void)n.Get(1e30f);
    (void)n.Get(-1e30f);
    (void)n.Get(NAN);
    (void)n.Get(INFINITY);
}

TEST(PerlinNoise, TheOwnSequenceDrawsThreeOffsetsAndReseedsFromAnother) {
    PerlinNoise n;
    n.setFrequency(2.f);
    const f32 seeded = n.getOffset();
    for (u32 i = 0; i < PerlinNoise::OffsetCount; ++i)
        EXPECT_FLOAT_EQ(n.getDrawnOffset(i), 0.f) << "nothing drawn until asked";
    n.setSeederState(7u);
    EXPECT_FLOAT_EQ(n.getOffset(), seeded) << "the state alone changes nothing";
    n.drawOffsets();
    // Runs in step with the noise's own seeder. The state comparison after the loop holds only if
    // drawOffsets made exactly OffsetCount draws.
    Seeder same(7u);
    for (u32 i = 0; i < PerlinNoise::OffsetCount; ++i)
        EXPECT_FLOAT_EQ(n.getDrawnOffset(i), 1000.f * 2.f * same.GetFloat()) << i;
    EXPECT_FLOAT_EQ(n.getOffset(), n.getDrawnOffset(0)) << "the first shifts the input";
    EXPECT_EQ(n.getSeederState(), same.getState());
    // An index past the last offset yields 0.
    EXPECT_FLOAT_EQ(n.getDrawnOffset(PerlinNoise::OffsetCount), 0.f);

    Seeder shared(100u);
    Seeder copy(100u);
    // The drawn number becomes the new state itself, and the shared seeder moves on by one step,
    // so several noises reseeded from it in turn get different states.
    n.reseedFrom(shared);
    EXPECT_EQ(n.getSeederState(), copy.GetU32()) << "one draw of the other seeder";
    EXPECT_EQ(shared.getState(), copy.getState());
}

} // namespace
