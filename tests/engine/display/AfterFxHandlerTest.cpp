/*
 * Drives an AfterFxHandler through init, startFade, update and draw, and checks the record it
 * fills and the draws it sends out. The fixture hands the handler class a sink through a static
 * call, and the sink counts what draw passes to it. The faded colour is read from the record's
 * first colour parameter. The end of a fade is read from isFinished and hasCurrentEffect, which do
 * not change at the same update.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/display/AFTERFX.h"
#include "engine/display/AfterFxHandler.h"

namespace {

using namespace ZOK;

class RecordingAfterFxSink : public AfterFxHandler::DrawSink {
public:
    void addPrimitive2d(AFTERFX* record, const Vec2d& min, const Vec2d& max) override {
        ++twoD;
        lastMin = min;
        lastMax = max;
    }
    void addPrimitiveInZList(AFTERFX* record, f32 depth) override { depths.push_back(depth); }
    int twoD = 0;
    Vec2d lastMin, lastMax;
    std::vector<f32> depths;
};

class AfterFxHandlerTest : public ::testing::Test {
protected:
    void SetUp() override { AfterFxHandler::setDrawSink(&m_sink); }
    // The sink dies with the fixture, so the static pointer to it has to be cleared first.
    void TearDown() override { AfterFxHandler::setDrawSink(nullptr); }
    RecordingAfterFxSink m_sink;
};

const Color BlackColour(0.f, 0.f, 0.f, 1.f);
const Color ClearColour(0.f, 0.f, 0.f, 0.f);

TEST_F(AfterFxHandlerTest, TheRecordStartsAtRest) {
    AfterFxHandler fx;
    EXPECT_EQ(fx.getAfterFx(), nullptr);
    EXPECT_TRUE(fx.isFinished());
    fx.init();
    ASSERT_NE(fx.getAfterFx(), nullptr);
    for (f32 f : fx.getAfterFx()->m_floatParams)
        EXPECT_EQ(f, 1.f);
    EXPECT_EQ(fx.getAfterFx()->m_type, 0);
    EXPECT_EQ(fx.getFade().m_from, Color(1.f, 1.f, 1.f, 1.f));
    fx.draw();
    EXPECT_EQ(m_sink.twoD, 0) << "nothing runs: nothing drawn";
    fx.end();
    EXPECT_EQ(fx.getAfterFx(), nullptr);
}

// A 1 s fade: the start colour for the first 0.02 s, the end colour from
// 0.98 s on, the blend between; it ends when the time reaches the duration.
TEST_F(AfterFxHandlerTest, AFadeShowsItsColoursThenEnds) {
    AfterFxHandler fx;
    fx.init();
    fx.startFade(BlackColour, ClearColour, 1.f, 1);
    EXPECT_EQ(fx.getAfterFx()->m_type, 9);
    EXPECT_EQ(fx.getAfterFx()->m_is2D, 1);
    struct Step {
        // The colour shown is one step behind the clock: update blends at the time reached so far,
        // then adds dt. The third step shows 0.5, the blend at 0.50 s, though it moves the time on
        // to 0.98 s.
        f32 dt;
        f32 alphaShown;
    } steps[] = {{0.01f, 1.f}, {0.49f, 1.f}, {0.48f, 0.5f}, {0.02f, 0.f}};
    for (const Step& s : steps) {
        fx.update(s.dt);
        EXPECT_NEAR(fx.getAfterFx()->m_colorParams[0].getAlpha(), s.alphaShown, 1e-5f);
    }
    // The steps add up to 1 s, so the fade is finished, yet it stays current and is still drawn
    // until the next update clears it.
    EXPECT_TRUE(fx.isFinished());
    fx.draw();
    EXPECT_EQ(m_sink.twoD, 1);
    EXPECT_EQ(m_sink.lastMax, Vec2d(1.f, 1.f));
    fx.update(0.01f);
    EXPECT_FALSE(fx.hasCurrentEffect());
    EXPECT_EQ(fx.getAfterFx()->m_type, 0);
    fx.draw();
    EXPECT_EQ(m_sink.twoD, 1);
}

TEST_F(AfterFxHandlerTest, AFadeNotEndingWhenDoneKeepsItsTarget) {
    AfterFxHandler fx;
    fx.init();
    fx.startFade(BlackColour, ClearColour, 0.1f, 0);
    // Twenty steps of 0.05 s make 1 s, ten times the duration; the fade holds its end colour and
    // does not count as finished.
    for (int i = 0; i < 20; ++i)
        fx.update(0.05f);
    EXPECT_FALSE(fx.isFinished());
    EXPECT_EQ(fx.getAfterFx()->m_colorParams[0], ClearColour);
    // A new fade restarts from time 0 with its colours.
    fx.startFade(ClearColour, BlackColour, 1.f, 1);
    EXPECT_EQ(fx.getFade().m_time, 0.f);
    fx.update(0.f);
    EXPECT_EQ(fx.getAfterFx()->m_colorParams[0], ClearColour);
}

// No time to fade over: the target colour at once (never a division by
// zero), finished at once when it ends when done.
TEST_F(AfterFxHandlerTest, AZeroOrNegativeFadeShowsItsTargetAtOnce) {
    for (f32 duration : {0.f, -1.f}) {
        for (i32 endWhenDone : {0, 1}) {
            SCOPED_TRACE(testing::Message() << duration << " " << endWhenDone);
            AfterFxHandler fx;
            fx.init();
            fx.startFade(BlackColour, ClearColour, duration, endWhenDone);
            // Read before the first update, so startFade itself has to write the target.
            EXPECT_EQ(fx.getAfterFx()->m_colorParams[0], ClearColour);
            EXPECT_EQ(fx.isFinished(), endWhenDone != 0);
            fx.update(0.016f);
            EXPECT_EQ(fx.hasCurrentEffect(), endWhenDone == 0);
            // Clearing the effect leaves the last colour in the record.
            EXPECT_EQ(fx.getAfterFx()->m_colorParams[0], ClearColour);
        }
    }
}

} // namespace
