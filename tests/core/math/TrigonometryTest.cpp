/*
 * Checks the fast trigonometry helpers against exact bit patterns, known angles and the standard
 * library. Sine and cosine rest on reducing the angle to one turn first, so that reduction is
 * tested by itself as well as through their results. The later tests cover angle wrapping, signed
 * differences and clamping to an arc, including input that is out of range or not finite.
 */
#include "core/math/Trigonometry.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>

#include "core/math/Angle.h"
#include "core/math/MathConstants.h"
#include "core/math/Vec2d.h"

using namespace ZOK;

namespace {

constexpr f32 Deg = 3.14159265358979f / 180.f;

TEST(Trigonometry, ConstantsHaveTheirExactBits) {
    EXPECT_EQ(std::bit_cast<u32>(MTH_INV2PI), 0x3E22F983u);
    EXPECT_EQ(std::bit_cast<u32>(MTH_2PI), 0x40C90FDBu);
    EXPECT_EQ(std::bit_cast<u32>(MTH_PI), 0x40490FDBu);
    EXPECT_EQ(std::bit_cast<u32>(MTH_PIBY2), 0x3FC90FDBu);
    EXPECT_EQ(std::bit_cast<u32>(MTH_3PIBY2), 0x4096CBE4u);
    EXPECT_EQ(std::bit_cast<u32>(MTH_HUGE), 0x7F7FFFFFu);
    // Two float steps below the largest finite value, so it is a distinct constant and not a
    // rounded spelling of MTH_HUGE.
    EXPECT_EQ(std::bit_cast<u32>(MTH_HUGE_7DIGITS), 0x7F7FFFFDu);
    EXPECT_EQ(MTH_HUGE_7DIGITS, 3.402823e38f);
}

TEST(Trigonometry, ExactValuesAtZeroAndWholeTurns) {
    EXPECT_EQ(f32_Sin(0.f), 0.f);
    EXPECT_EQ(f32_Cos(0.f), 1.f);
    // -2 pi reduces to r = 2 pi, the fourth quadrant with u = 0.
    EXPECT_FLOAT_EQ(reduceAngle_0_2pi(-MTH_2PI), MTH_2PI);
    EXPECT_EQ(f32_Cos(-MTH_2PI), 1.f);
    EXPECT_NEAR(f32_Sin(MTH_PIBY2), 1.f, 1e-6f);
    EXPECT_NEAR(f32_Cos(MTH_PI), -1.f, 1e-6f);
}

TEST(Trigonometry, RangeReductionLandsInOneTurn) {
    for (f32 x = -100.f; x <= 100.f; x += 0.37f) {
        const f32 r = reduceAngle_0_2pi(x);
        EXPECT_GE(r, 0.f) << x;
        // The upper end is included because an angle such as -2 pi reduces to 2 pi and not to 0.
        EXPECT_LE(r, MTH_2PI) << x;
    }
}

TEST(Trigonometry, AccurateAndFastAgreeWithTheLibrary) {
    for (f32 x = -20.f; x <= 20.f; x += 0.013f) {
        const f32 s = std::sin(x);
        const f32 c = std::cos(x);
        // The reduction itself loses about one ulp of x.
        EXPECT_NEAR(f32_Sin(x), s, 1e-5f) << x;
        EXPECT_NEAR(f32_Cos(x), c, 1e-5f) << x;

        f32 ca, sa, cf, sf;
        CosSin_0_2pi_a(x, &ca, &sa);
        EXPECT_NEAR(ca, c, 1e-5f) << x;
        EXPECT_NEAR(sa, s, 1e-5f) << x;
        // The fast form gets a tolerance 120 times wider than the accurate one, so the two cannot
        // be swapped where precision matters.
        CosSin_0_2pi_f(x, &cf, &sf);
        EXPECT_NEAR(cf, c, 1.2e-3f) << x;
        EXPECT_NEAR(sf, s, 1.2e-3f) << x;
    }
}

TEST(Trigonometry, PairedFormsMatchTheSingleOnes) {
    // The list holds the quadrant borders, where the choice of branch could go wrong, plus a
    // negative angle and one of several turns: 33 is five turns and about 1.584, just past pi / 2.
    const f32 angles[] = {0.f, 0.3f, MTH_PIBY2, 2.f, MTH_PI, 4.f, MTH_3PIBY2, 5.5f, -1.f, 33.f};
    for (f32 a : angles) {
        f32 c, s;
        CosSin_0_2pi_a(a, &c, &s);
        EXPECT_NEAR(c, f32_Cos(a), 1e-6f) << a;
        EXPECT_NEAR(s, f32_Sin(a), 1e-6f) << a;
    }
}

TEST(Trigonometry, VectorFormsPutTheValuesInTheirOrder) {
    // At 0.7 the sine is about 0.644 and the cosine about 0.765, so swapped components would miss
    // even the widest tolerance here.
    const f32 a = 0.7f;
    Vec2d sc, cs, opt;
    Vec2d::SinCos(&sc, a);
    Vec2d::CosSin(&cs, a);
    Vec2d::CosSinOpt(&opt, a);
    EXPECT_NEAR(sc.x, std::sin(a), 1e-6f);
    EXPECT_NEAR(sc.y, std::cos(a), 1e-6f);
    EXPECT_NEAR(cs.x, std::cos(a), 1e-6f);
    EXPECT_NEAR(cs.y, std::sin(a), 1e-6f);
    EXPECT_NEAR(opt.x, std::cos(a), 1.2e-3f);
    EXPECT_NEAR(opt.y, std::sin(a), 1.2e-3f);
}

TEST(Trigonometry, ArcCosine) {
    EXPECT_EQ(acosOpt(1.f), 0.f);
    EXPECT_FLOAT_EQ(acosOpt(-1.f), MTH_PI);
    // The approximation gives 1.5707288 where pi / 2 is 1.5707963. The gap of about 0.00007 is
    // inside the 1e-4 allowed below.
    EXPECT_NEAR(acosOpt(0.f), 1.5707288f, 1e-6f);
    for (f32 x = -1.f; x <= 1.f; x += 0.001f)
        EXPECT_NEAR(acosOpt(x), std::acos(x), 1e-4f) << x;
    // Beyond the range the result stays at the ends instead of NaN.
    EXPECT_EQ(acosOpt(1.5f), 0.f);
    EXPECT_FLOAT_EQ(acosOpt(-1.5f), MTH_PI);
}

TEST(Trigonometry, CanonizeAngle) {
    struct Case {
        f32 in;
        f32 out;
    };
    // Results lie above -pi and up to pi inclusive, so -pi itself becomes pi. For 100, the nearest
    // whole number of turns is 16, which leaves about -0.531.
    const Case cases[] = {
        {0.5f, 0.5f},
        {-3.f, -3.f},
        {MTH_PI, MTH_PI},
        {-MTH_PI, MTH_PI},
        {MTH_3PIBY2, -MTH_PIBY2},
        {-7.f, -7.f + MTH_2PI},
        {-9.f, -9.f + MTH_2PI},
        {MTH_2PI, 0.f},
        {2.f * MTH_2PI + 0.25f, 0.25f},
        {100.f, 100.f - 16.f * MTH_2PI},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(canonizeAngle(c.in), c.out, 2e-5f) << c.in;
    EXPECT_EQ(canonizeAngle(MTH_PI), MTH_PI);
    EXPECT_EQ(canonizeAngle(-MTH_PI), MTH_PI);
    EXPECT_NEAR(canonizeAngle(-9.f), -2.717f, 1e-3f);
    // No number of turns brings infinity into range; the result is NaN, so callers must keep such
    // angles out.
    EXPECT_TRUE(std::isnan(canonizeAngle(INFINITY)));
}

TEST(Trigonometry, ShortestAngleDelta) {
    // The result is the signed turn from the first angle to the second. Going from 3 to -3
    // directly is -6, but crossing pi takes only about +0.283.
    EXPECT_NEAR(getShortestAngleDelta(3.f, -3.f), 2.f * MTH_PI - 6.f, 1e-5f);
    EXPECT_NEAR(getShortestAngleDelta(0.1f, MTH_2PI - 0.1f), -0.2f, 1e-5f);
    EXPECT_NEAR(getShortestAngleDelta(1.f, 2.f), 1.f, 1e-6f);
    EXPECT_NEAR(getShortestAngleDelta(2.f, 1.f), -1.f, 1e-6f);
}

TEST(Trigonometry, ClampAngleKeepsTheCounterClockwiseArc) {
    // The minimum is numerically larger than the maximum: the allowed arc runs from 350 degrees up
    // through 0 to 10.
    const Angle min(350.f * Deg);
    const Angle max(10.f * Deg);
    struct Case {
        f32 in;
        f32 out;
    };
    // An angle outside the arc goes to the nearer bound, measured around the circle: 90 is 80
    // degrees from 10 and 100 from 350, while 200 is 150 from 350 and 170 from 10.
    const Case cases[] = {
        {5.f * Deg, 5.f * Deg},     // inside, across 0
        {-5.f * Deg, -5.f * Deg},   // inside, given negative
        {365.f * Deg, 365.f * Deg}, // inside, returned unwrapped
        {90.f * Deg, 10.f * Deg},   // nearer the max bound
        {200.f * Deg, 350.f * Deg}, // nearer the min bound
        {10.f * Deg + 0.01f, 10.f * Deg},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ClampAngle(Angle(c.in), min, max).ToRadians(), c.out, 1e-5f) << c.in;

    // Bounds given outside one turn are wrapped before use.
    EXPECT_NEAR(ClampAngle(Angle(0.5f), Angle(-MTH_2PI), Angle(1.f + 3.f * MTH_2PI)).ToRadians(), 0.5f, 1e-6f);
    // Wrapping serves the comparison only. The clamped result is the bound as the caller gave it,
    // about 19.85, and not its wrapped value 1.
    EXPECT_NEAR(ClampAngle(Angle(2.f), Angle(-MTH_2PI), Angle(1.f + 3.f * MTH_2PI)).ToRadians(), 1.f + 3.f * MTH_2PI,
                1e-5f);
    // Equal bounds are a full turn: everything passes.
    EXPECT_EQ(ClampAngle(Angle(2.5f), Angle(1.f), Angle(1.f)).ToRadians(), 2.5f);
}

TEST(Trigonometry, ClampAngleEndsOnAbsurdInput) {
    // Huge and non-finite values must not loop for ever.
    (void)ClampAngle(Angle(1e30f), Angle(-1e30f), Angle(3e29f));
    (void)ClampAngle(Angle(NAN), Angle(0.f), Angle(1.f));
    (void)ClampAngle(Angle(0.5f), Angle(INFINITY), Angle(-INFINITY));
    // Reaching this line is the whole check; the clamped values are discarded because nothing is
    // promised about them.
    SUCCEED();
}

} // namespace
