/*
 * Checks the curve parameter base class and its logistic shape: class identity, defaults, the way
 * getValue turns an input into an output, and the stored record. getValue scales and windows the
 * input, hands it to the virtual computeValue, then scales, optionally inverts and clamps the
 * result. An identity shape makes those steps visible by themselves, and the logistic shape is
 * then checked for its own numbers. The record tests write an object to bytes, read it into a
 * fresh one and cut the data short.
 */
#include "engine/curves/BaseCurveParams.h"

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "support/Bytes.h"

namespace {

using namespace ZOK;
using namespace testsupport;

// A shape that hands the windowed input through, so that getValue's
// window, wrapping and output steps show directly.
class IdentityCurve : public BaseCurveParams {
public:
    f32 computeValue(f32 x) const override { return x; }
};

TEST(BaseCurveParams, ClassIdentity) {
    EXPECT_EQ(BaseCurveParams::GetClassCRCStatic(), 0x9e41c323u);
    EXPECT_EQ(LogisticParams::GetClassCRCStatic(), 0xf35691f8u);
    LogisticParams logistic;
    const BaseCurveParams& base = logistic;
    EXPECT_TRUE(base.IsClassCRC(0x9e41c323u));
    EXPECT_TRUE(base.IsClassCRC(0xf35691f8u));
    EXPECT_EQ(base.GetObjectClassCRC(), 0xf35691f8u);
    // Called through a base reference, this still makes an object of the derived class. The caller
    // owns it and deletes it through the interface pointer.
    IRTTIObject* made = base.CreateNewObject();
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetObjectClassCRC(), 0xf35691f8u);
    delete made;
    BaseCurveParams plain;
    // Identity goes from derived to base and not back: a plain base object does not answer to the
    // logistic class.
    EXPECT_FALSE(plain.IsClassCRC(0xf35691f8u));
}

TEST(BaseCurveParams, Defaults) {
    LogisticParams p;
    EXPECT_EQ(p.m_inputOffset, 0.f);
    EXPECT_EQ(p.m_outputOffset, 0.f);
    EXPECT_EQ(p.m_inputScale, 1.f);
    EXPECT_EQ(p.m_outputScale, 1.f);
    EXPECT_EQ(p.m_inputMin, 0.f);
    EXPECT_EQ(p.m_inputMax, 1.f);
    EXPECT_EQ(p.m_outputMin, 0.f);
    EXPECT_EQ(p.m_outputMax, 1.f);
    EXPECT_EQ(p.m_loop, 0);
    EXPECT_EQ(p.m_invert, 0);
    EXPECT_EQ(p.m_amplitude, 1.f);
    EXPECT_EQ(p.getDrawPeriod(), 2.f);
    p.m_inputMin = -1.f;
    p.m_inputMax = 3.f;
    // The period is twice the width of the input window: 2 * (3 - -1) = 8, as 2 * (1 - 0) = 2
    // above.
    EXPECT_EQ(p.getDrawPeriod(), 8.f);
    // The base class has no shape.
    BaseCurveParams base;
    EXPECT_EQ(base.getValue(0.5f), 0.f);
    base.m_invert = 1;
    // Inversion subtracts from the output maximum: 1 - 0 = 1.
    EXPECT_EQ(base.getValue(0.5f), 1.f);
}

// One row of the table below. The fields are filled by position, so their order has to match the
// rows.
struct WindowCase {
    const char* name;
    f32 inputScale, inputOffset, inputMin, inputMax;
    f32 outputScale, outputOffset, outputMin, outputMax;
    i32 loop, invert;
    f32 x, expected;
};

TEST(BaseCurveParams, WindowsLoopsInversionAndClamps) {
    // The input becomes x * scale + offset, as in 2 * 0.2 + 0.1 = 0.5. Looping from above counts
    // from the window's start: 9.5 in [2, 4] is 7.5 past 2, which leaves 1.5 and gives 3.5. From
    // below it counts back from the end, so -0.25 gives 0.75 and exactly -1 gives 1, not 0. The
    // output becomes 0.5 * 4 + 1 = 3, and inversion uses the maximum alone: 5 - 0.25 = 4.75 in the
    // range [-5, 5].
    const WindowCase cases[] = {
        {"inside", 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 0.4f, 0.4f},
        {"below, clamped", 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, -3.f, 0.f},
        {"above, clamped", 1, 0, 0, 1, 1, 0, 0, 1, 0, 0, 7.f, 1.f},
        {"input scaled and offset", 2, 0.1f, 0, 1, 1, 0, 0, 1, 0, 0, 0.2f, 0.5f},
        {"loop above", 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 1.25f, 0.25f},
        {"loop below", 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, -0.25f, 0.75f},
        {"loop a whole window above", 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 2.f, 0.f},
        {"loop a whole window below", 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, -1.f, 1.f},
        {"loop several windows", 1, 0, 2, 4, 1, 0, 0, 10, 1, 0, 9.5f, 3.5f},
        {"output scaled, offset", 1, 0, 0, 1, 4, 1, 0, 10, 0, 0, 0.5f, 3.f},
        {"output clamped low", 1, 0, 0, 1, 1, -2, 0, 1, 0, 0, 0.5f, 0.f},
        {"output clamped high", 1, 0, 0, 1, 3, 0, 0, 1, 0, 0, 0.5f, 1.f},
        {"inverted", 1, 0, 0, 1, 1, 0, 0, 1, 0, 1, 0.25f, 0.75f},
        {"inverted against a wider range", 1, 0, 0, 1, 1, 0, -5, 5, 0, 1, 0.25f, 4.75f},
        // An empty window has nothing to wrap into: the input is its start.
        {"loop, empty window, above", 1, 0, 0.5f, 0.5f, 1, 0, 0, 1, 1, 0, 3.f, 0.5f},
        {"loop, empty window, below", 1, 0, 0.5f, 0.5f, 1, 0, 0, 1, 1, 0, -3.f, 0.5f},
        {"loop, reversed window", 1, 0, 0.8f, 0.2f, 1, 0, 0, 1, 1, 0, 3.f, 0.8f},
        // Far beyond the window the whole count is not an integer: no
        // conversion overflows.
        {"loop, far above", 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 3e30f, 0.f},
        {"loop, infinitely below", 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, -std::numeric_limits<f32>::infinity(), 1.f},
    };
    for (const WindowCase& c : cases) {
        // A fresh curve for each row, with all ten window fields set, so nothing carries over from
        // the row before.
        IdentityCurve p;
        p.m_inputScale = c.inputScale;
        p.m_inputOffset = c.inputOffset;
        p.m_inputMin = c.inputMin;
        p.m_inputMax = c.inputMax;
        p.m_outputScale = c.outputScale;
        p.m_outputOffset = c.outputOffset;
        p.m_outputMin = c.outputMin;
        p.m_outputMax = c.outputMax;
        p.m_loop = c.loop;
        p.m_invert = c.invert;
        const f32 y = p.getValue(c.x);
        EXPECT_FALSE(std::isnan(y)) << c.name;
        EXPECT_NEAR(y, c.expected, 1e-5f) << c.name;
    }
}

TEST(LogisticParams, ValuesAtTheEndsAndMiddle) {
    LogisticParams p;
    // The curve is a logistic stretched and shifted to run almost exactly from 0 to 1; the small
    // excess of 0.0000123 remains at both ends.
    EXPECT_NEAR(p.computeValue(0.f), 0.0000123f, 2e-7f);
    EXPECT_NEAR(p.computeValue(1.f), 1.0000123f, 2e-6f);
    EXPECT_NEAR(p.getValue(0.f), 0.0000123f, 2e-7f);
    EXPECT_NEAR(p.getValue(0.5f), 0.5000123f, 2e-6f);
    EXPECT_EQ(p.getValue(1.f), 1.f); // 1.0000123 clamped
    // S-shaped: rises everywhere, steepest in the middle.
    EXPECT_LT(p.getValue(0.1f) - p.getValue(0.f), p.getValue(0.55f) - p.getValue(0.45f));
    p.m_amplitude = 0.5f;
    // At the middle the logistic is half the amplitude, here 0.25. The amplitude applies before
    // the stretch and leaves the shift alone, so the result is about 0.24877 and not half of
    // 0.5000123.
    EXPECT_NEAR(p.computeValue(0.5f), 1.0049697f * 0.25f - 0.0024726f, 1e-5f);
}

TEST(BaseCurveParams, ByteLayoutOfAWrittenRecord) {
    LogisticParams p;
    // The values differ from one another and from the defaults, so swapped or skipped fields would
    // show.
    p.m_inputOffset = 1.f;
    p.m_outputOffset = 2.f;
    p.m_inputScale = -1.f;
    p.m_outputScale = 0.5f;
    p.m_inputMin = 0.25f;
    p.m_inputMax = 4.f;
    p.m_outputMin = -2.f;
    p.m_outputMax = 8.f;
    p.m_loop = 1;
    p.m_invert = 1;      // not stored
    p.m_amplitude = 3.f; // not stored
    const Bytes bytes = writeRecord(p);
    // Nine big-endian words of four bytes, in the order the fields are set above, with the loop
    // flag last.
    const u32 expected[] = {0x3F800000, 0x40000000, 0xBF800000, 0x3F000000, 0x3E800000,
                            0x40800000, 0xC0000000, 0x41000000, 0x00000001};
    ASSERT_EQ(bytes.size(), sizeof(expected));
    for (u32 i = 0; i < 9; ++i)
        EXPECT_EQ(be32At(bytes, i * 4), expected[i]) << i;

    LogisticParams back;
    const ReadResult r = readRecord(back, bytes.data(), bytes.size());
    EXPECT_FALSE(r.failed);
    EXPECT_EQ(r.left, 0u);
    EXPECT_EQ(back.m_inputScale, -1.f);
    EXPECT_EQ(back.m_outputMax, 8.f);
    EXPECT_EQ(back.m_loop, 1);
    // The reader starts from a new object, so the two fields that are not stored keep their
    // defaults.
    EXPECT_EQ(back.m_invert, 0);
    EXPECT_EQ(back.m_amplitude, 1.f);
}

TEST(BaseCurveParams, ShortDataFailsTheRead) {
    BaseCurveParams p;
    p.m_loop = 1;
    const Bytes bytes = writeRecord(p);
    // The record is 36 bytes long: no data, the first field alone, and one byte short of the end.
    for (size_t cut : {size_t(0), size_t(4), size_t(35)}) {
        BaseCurveParams back;
        EXPECT_TRUE(readRecord(back, bytes.data(), cut).failed) << cut;
    }
}

} // namespace
