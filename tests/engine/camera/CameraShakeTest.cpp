/*
 * Builds camera shakes in memory, runs setup on them, and checks which are accepted, what wave a
 * curve gives over time and how a library is written and read back. The tests start from testShake
 * or from bytes put together by hand. Setup has to run before a curve is sampled, because it hands
 * the shake's duration, fades and intensity down to its curves. No state is shared between the
 * tests.
 */
#include "engine/camera/CameraShake.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/math/MathConstants.h"
#include "support/Bytes.h"

namespace {

using namespace ZOK;
using testsupport::Bytes;

// The result has not been set up; the caller still has to run setup. A null name leaves m_name as
// constructed, which gives the nameless case.
CameraShake testShake(const char* name, f32 duration, f32 fadeIn, f32 fadeOut, f32 intensity = 1.f) {
    CameraShake shake;
    if (name)
        shake.m_name = StringID(name);
    shake.m_duration = duration;
    shake.m_fadeInTime = fadeIn;
    shake.m_fadeOutTime = fadeOut;
    shake.m_intensity = intensity;
    return shake;
}

TEST(CameraShakeTest, SetupRefusesBadTimesAndLeavesTheCurvesAlone) {
    const struct {
        const char* name;
        CameraShake shake;
        bool valid;
    } cases[] = {
        {"fades fill the duration", testShake("a", 2.f, 1.f, 1.f), true},
        {"no fades", testShake("a", 2.f, 0.f, 0.f), true},
        {"fades longer than the duration", testShake("a", 2.f, 1.5f, 1.f), false},
        {"negative duration", testShake("a", -1.f, 0.f, 0.f), false},
        {"negative fade-in", testShake("a", 2.f, -0.5f, 0.f), false},
        {"negative fade-out", testShake("a", 2.f, 0.f, -0.5f), false},
        {"negative intensity", testShake("a", 2.f, 0.f, 0.f, -1.f), false},
        {"no name", testShake(nullptr, 2.f, 0.f, 0.f), false},
    };
    // The table is const, so setup works on a copy. Fades that add up to exactly the duration pass
    // (1 + 1 in 2), while 1.5 + 1 is refused.
    for (const auto& c : cases) {
        CameraShake shake = c.shake;
        shake.setup();
        EXPECT_EQ(shake.isValid(), c.valid) << c.name;
        // A refused shake keeps the curve's own window.
        EXPECT_EQ(shake.m_shakeY.m_inputMax, c.valid ? shake.m_duration : 1.f) << c.name;
        // The -1 shows that setup opened the curve's output to both signs; a refused shake still
        // has 0 here.
        EXPECT_EQ(shake.m_shakeZ.m_outputMin, c.valid ? -1.f : 0.f) << c.name;
    }
}

TEST(CameraShakeTest, ComputeValueFollowsTheEnvelope) {
    CameraShake shake = testShake("quake", 2.f, 0.5f, 0.5f, 0.5f);
    shake.m_shakeX.m_frequency = 1.f;
    shake.m_shakeX.m_amplitude = 0.8f;
    shake.m_shakeX.m_phase = 0.25f * MTH_PI;
    shake.setup();
    ASSERT_TRUE(shake.isValid());
    const CameraShakeCurveParams& x = shake.m_shakeX;
    // The peak is 0.8 * 0.5 = 0.4. At t 0.25 the sine is sin(0.75 pi) = 0.707, so the wave is
    // 0.283 and the half-done fade-in leaves 0.141.
    auto wave = [&](f32 t) { return std::sin(MTH_2PI * t + 0.25f * MTH_PI) * 0.8f * 0.5f; };
    const struct {
        const char* name;
        f32 t;
        f32 expected;
    } cases[] = {
        {"start of a fade-in", 0.f, 0.f},
        {"middle of the fade-in", 0.25f, 0.5f * wave(0.25f)},
        {"between the fades", 1.f, wave(1.f)},
        {"middle of the fade-out", 1.75f, 0.5f * wave(1.75f)},
        {"end", 2.f, 0.f},
        {"before the window", -0.1f, 0.f},
        {"after the window", 2.1f, 0.f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(x.computeValue(c.t), c.expected, 1e-5f) << c.name;
    EXPECT_FLOAT_EQ(x.getDrawPeriod(), 2.f);
}

TEST(CameraShakeTest, AFadeOfNoLengthHasNoRamp) {
    // Without a fade-in the wave starts at full amplitude (the sine of the
    // phase), even below a window that starts before 0.
    CameraShake shake = testShake("kick", 1.f, 0.f, 0.f);
    shake.m_shakeY.m_phase = 0.5f * MTH_PI;
    shake.m_shakeY.m_inputMin = -1.f;
    shake.setup();
    ASSERT_TRUE(shake.isValid());
    EXPECT_NEAR(shake.m_shakeY.computeValue(0.f), 1.f, 1e-6f);
    // Half a second before 0 is still inside this window. A ramp divided by a fade length of 0
    // would give an infinity or a NaN here.
    EXPECT_TRUE(std::isfinite(shake.m_shakeY.computeValue(-0.5f)));
    EXPECT_NEAR(shake.m_shakeY.computeValue(-0.5f), std::sin(-MTH_PI + 0.5f * MTH_PI), 1e-5f);
    // At the very end the time left and the fade-out are both 0, the 0 / 0 case; only a finite
    // result is required.
    EXPECT_TRUE(std::isfinite(shake.m_shakeY.computeValue(1.f)));
}

TEST(CameraShakeTest, TheOutputStaysWithinOneUnit) {
    CameraShake shake = testShake("big", 4.f, 0.f, 0.f, 50.f);
    shake.m_shakeX.m_amplitude = 30.f;
    shake.m_shakeX.m_frequency = 3.f;
    shake.setup();
    f32 low = 0.f, high = 0.f;
    // 401 samples 0.01 apart cover the window from 0 to 4. Without a clamp the peak would be 30 *
    // 50 = 1500, so both limits are reached exactly.
    for (int i = 0; i <= 400; ++i) {
        const f32 v = shake.m_shakeX.getValue(0.01f * f32(i));
        low = std::min(low, v);
        high = std::max(high, v);
    }
    EXPECT_EQ(low, -1.f);
    EXPECT_EQ(high, 1.f);
}

TEST(CameraShakeTest, TheLibraryReadsBackAndFindsTheFirstOfAName) {
    CameraShakeConfig_Template library;
    library.m_shakes.push_back(testShake("hit", 1.f, 0.25f, 0.25f, 0.5f));
    library.m_shakes.push_back(testShake("hit", 3.f, 0.f, 0.f));
    // The fades add up to 2 in a duration of 1, so setup refuses this shake, yet it stays in the
    // library and is still found by its name.
    library.m_shakes.push_back(testShake("bad", 1.f, 1.f, 1.f));
    library.m_shakes[0].m_shakeZ.m_frequency = 7.f;
    // As a read leaves them, so that the image reads back to itself.
    for (CameraShake& shake : library.m_shakes)
        shake.setup();
    const Bytes bytes = testsupport::writeRecord(library);
    // Count, then per shake 5 words and three curves of 12 words.
    ASSERT_EQ(bytes.size(), 4u + 3u * (5u + 3u * 12u) * 4u);
    EXPECT_EQ(testsupport::be32At(bytes, 0), 3u);
    EXPECT_EQ(testsupport::be32At(bytes, 4), StringID("hit").getId());

    CameraShakeConfig_Template back;
    const testsupport::ReadResult r = testsupport::readRecord(back, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    ASSERT_EQ(back.m_shakes.size(), 3u);
    const CameraShake* hit = back.findShake(StringID("hit"));
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit, &back.m_shakes[0]);
    EXPECT_TRUE(hit->isValid()) << "a read runs setup";
    EXPECT_EQ(hit->m_shakeZ.m_frequency, 7.f);
    // The 12 stored words of a curve hold no intensity, so setup copied this value from the shake
    // during the read.
    EXPECT_EQ(hit->m_shakeX.m_intensity, 0.5f);
    EXPECT_FALSE(back.findShake(StringID("bad"))->isValid());
    EXPECT_EQ(back.findShake(StringID("none")), nullptr);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
}

TEST(CameraShakeTest, AHandWrittenShakeReads) {
    Bytes bytes;
    testsupport::putBE32(bytes, 1); // one shake
    testsupport::putBE32(bytes, StringID("thud").getId());
    for (f32 v : {2.f, 1.f, 0.25f, 0.25f}) // intensity, duration, fades
        testsupport::putBEF32(bytes, v);
    for (int axis = 0; axis < 3; ++axis) {
        for (f32 v : {0.f, 0.f, 1.f, 1.f, 0.f, 1.f, 0.f, 1.f}) // the base curve
            testsupport::putBEF32(bytes, v);
        testsupport::putBE32(bytes, 0); // no loop
        for (f32 v : {4.f, 0.5f, 0.f})  // frequency, amplitude, phase
            testsupport::putBEF32(bytes, v);
    }
    CameraShakeConfig_Template library;
    const testsupport::ReadResult r = testsupport::readRecord(library, bytes);
    ASSERT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    ASSERT_EQ(library.m_shakes.size(), 1u);
    const CameraShake& s = library.m_shakes[0];
    EXPECT_TRUE(s.isValid());
    EXPECT_EQ(s.m_intensity, 2.f);
    EXPECT_EQ(s.m_shakeY.m_frequency, 4.f);
    EXPECT_EQ(s.m_shakeY.m_amplitude, 0.5f);
    // No -1 was written above: the output range comes from setup, not from the record.
    EXPECT_EQ(s.m_shakeY.m_outputMin, -1.f);
    EXPECT_EQ(s.m_shakeY.m_fadeIn, 0.25f);
}

} // namespace
