/*
 * Checks how a metronome turns a time signature into beat and bar lengths, how it moves, what it
 * answers for positions in a bar, and how it reacts to a tempo event. It can move by elapsed
 * seconds, where it finds bar lines itself, or by a bar, bar counter and fraction handed to it.
 * Both ways need a started metronome that is not paused. Metronomes are event listeners that
 * unregister when destroyed, so the event manager is created before them and outlives them in
 * these tests.
 */
#include "engine/sound/Metronome.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/events/EventManager.h"
#include "engine/sound/SoundEvents.h"
#include "support/StartupManagers.h"

using namespace ZOK;

namespace {

TEST(MetronomeTest, TimeSignatures) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    Metronome m;
    EXPECT_EQ(m.getTempo(), 0u);
    EXPECT_FALSE(m.isRunning());
    m.setTimeSignature(120, 4, 4);
    EXPECT_FLOAT_EQ(m.getBeatDuration(), 0.5f);
    EXPECT_FLOAT_EQ(m.getBarDuration(), 2.f);
    EXPECT_EQ(m.getBarsPerCycle(), 4u);
    EXPECT_FLOAT_EQ(m.getBeatUnitInverse(), 0.25f);
    m.setTimeSignature(120, 6, 8);
    // The tempo counts quarter notes while a beat is the signature's own unit. An eighth at 120
    // bpm lasts 60 / 120 * 4 / 8 = 0.25 s, and six of them make a bar of 1.5 s.
    EXPECT_FLOAT_EQ(m.getBeatDuration(), 0.25f);
    EXPECT_FLOAT_EQ(m.getBarDuration(), 1.5f);
    m.setTimeSignature(0, 4, 0); // no division by zero
    EXPECT_EQ(m.getBarDuration(), 0.f);
}

// Updates by time, each row from a fresh metronome at 120 bpm in 4/4 (a bar
// of 2 s, four bars per cycle).
TEST(MetronomeTest, AdvancingByTime) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    struct Row {
        const char* name;
        f32 step;
        u32 steps;
        u32 bar, counter;
        f32 time, fraction;
    };
    // The wrap keeps the remainder of the time. After 21 steps of 0.5 s, 10.5 s have passed, which
    // is five bars and 0.5 s: the counter is 5, the bar is 5 mod 4 = 1 and the fraction is 0.5 / 2
    // = 0.25. A single update of 5 s leaves 5 mod 2 = 1 s but adds only one to the counter.
    const Row rows[] = {
        {"3 s in steps of 0.5 s", 0.5f, 6, 1, 1, 1.f, 0.5f},
        {"the cycle of 4 wraps the bar, not the counter", 0.5f, 21, 1, 5, 0.5f, 0.25f},
        {"one update of 5 s counts one bar", 5.f, 1, 1, 1, 1.f, 0.5f},
        {"exactly one bar is not past it yet", 2.f, 1, 0, 0, 2.f, 1.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Metronome m;
        m.setTimeSignature(120, 4, 4);
        m.start();
        for (u32 i = 0; i < r.steps; ++i)
            m.update(r.step);
        EXPECT_EQ(m.getBar(), r.bar);
        EXPECT_EQ(m.getBarCounter(), r.counter);
        EXPECT_NEAR(m.getTime(), r.time, 1e-5f);
        EXPECT_NEAR(m.getFraction(), r.fraction, 1e-5f);
    }
    // The bar index runs 0, 1, 2, 3, 0 while the counter grows.
    Metronome m;
    m.setTimeSignature(120, 4, 4);
    m.start();
    // Starting half a bar in keeps the 2 s updates off the exact bar line, which does not wrap.
    // Each one goes from 1 s to 3 s and back to 1 s, one bar further.
    m.update(1.f);
    u32 seen[6];
    for (u32& b : seen) {
        b = m.getBar();
        m.update(2.f);
    }
    EXPECT_EQ(seen[0], 0u);
    EXPECT_EQ(seen[3], 3u);
    EXPECT_EQ(seen[4], 0u);
    EXPECT_EQ(seen[5], 1u);
    EXPECT_EQ(m.getBarCounter(), 6u);
}

TEST(MetronomeTest, NothingMovesWithoutABarDurationOrWhileNotRunning) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    Metronome m;
    m.start();
    m.update(1.f); // no signature: the division would give NaN for good
    EXPECT_EQ(m.getTime(), 0.f);
    EXPECT_EQ(m.getFraction(), 0.f);
    m.setParameters(0, 4, 8.f); // no bars: no bar duration
    EXPECT_EQ(m.getBarDuration(), 0.f);
    m.update(1.f);
    EXPECT_FALSE(std::isnan(m.getFraction()));
    EXPECT_EQ(m.getTime(), 0.f);

    m.setTimeSignature(120, 4, 4);
    // The bar now has a duration and the metronome was started above, so the pause alone has to
    // hold back both forms of update.
    m.pause();
    EXPECT_TRUE(m.isPaused());
    m.update(1.f);
    m.update(3, 7, 0.5f);
    EXPECT_EQ(m.getTime(), 0.f);
    EXPECT_EQ(m.getBarCounter(), 0u);
    m.resume();
    // No second start is needed after the pause: 1 s of a 2 s bar gives 0.5.
    m.update(1.f);
    EXPECT_FLOAT_EQ(m.getFraction(), 0.5f);
}

TEST(MetronomeTest, AMusicSetsItsPartAndItsPosition) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    Metronome m;
    m.setParameters(4, 3, 6.f); // 4 bars of 3 beats in 6 s
    EXPECT_EQ(m.getBarsPerCycle(), 4u);
    EXPECT_EQ(m.getBeatsPerBar(), 3u);
    EXPECT_FLOAT_EQ(m.getBarDuration(), 1.5f);
    m.update(2, 9, 0.25f);
    EXPECT_EQ(m.getBarCounter(), 0u) << "not running";
    m.start();
    m.update(2, 9, 0.25f);
    EXPECT_EQ(m.getBar(), 2u);
    EXPECT_EQ(m.getBarCounter(), 9u);
    EXPECT_FLOAT_EQ(m.getFraction(), 0.25f);
    // The signature set by a music answers without a tempo.
    EXPECT_NEAR(m.getBarPercentage(0.f, 1.f, 0), 0.25f, 1e-6f);

    m.reset();
    EXPECT_FALSE(m.isRunning());
    EXPECT_EQ(m.getBarCounter(), 0u);
    EXPECT_EQ(m.getBeatsPerBar(), 0u);
    EXPECT_EQ(m.getBarsPerCycle(), 0u);
    EXPECT_EQ(m.getBarDuration(), 0.f);
    EXPECT_EQ(m.getFraction(), 0.f);
}

TEST(MetronomeTest, BarPercentages) {
    const testsupport::StartupManagers managers(testsupport::StartupManagers::Events);
    Metronome m;
    m.setTimeSignature(120, 4, 4);
    m.start();
    m.update(1, 2, 0.5f); // bar 1 in the cycle, bar counter 2, fraction 0.5
    struct Row {
        const char* name;
        f32 offset, speed;
        int inBeats;
        f32 expected;
    };
    // With speed 1 the result is the fractional part of 2.5 + offset, so an offset of 0.25 gives
    // 2.75 and then 0.75. With offset 0 it is that of 2.5 * speed: speed 0.3 gives 0.75, where the
    // bar in the cycle would give 1.5 * 0.3 = 0.45.
    const Row rows[] = {
        {"an offset of a quarter bar", 0.25f, 1.f, 0, 0.75f},
        {"an offset of one beat of four", 1.f, 1.f, 1, 0.75f},
        {"twice per bar: on a whole number", 0.f, 2.f, 0, 0.f},
        {"every two bars", 0.f, 0.5f, 0, 0.25f},
        {"the bar counter, not the bar in the cycle: speed 0.3", 0.f, 0.3f, 0, 0.75f},
        {"a negative offset", -0.75f, 1.f, 0, 0.75f},
        {"on a bar line", 0.5f, 1.f, 0, 0.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_NEAR(m.getBarPercentage(r.offset, r.speed, r.inBeats), r.expected, 1e-5f);
    }
    // Hours of bars: the fraction keeps its precision.
    m.update(1, 1000001, 0.125f);
    EXPECT_NEAR(m.getBarPercentage(0.f, 1.f, 0), 0.125f, 1e-6f);
    EXPECT_NEAR(m.getBarPercentage(0.f, 0.25f, 0), 0.28125f, 1e-6f); // 250000.28125
    // Not a number in is 0 out.
    EXPECT_EQ(m.getBarPercentage(std::numeric_limits<f32>::quiet_NaN(), 1.f, 0), 0.f);
    m.setTimeSignature(120, 0, 4);
    EXPECT_EQ(m.getBarPercentage(0.1f, 1.f, 0), 0.f) << "no beats per bar";
}

TEST(MetronomeTest, SetBpmEventRetimesEveryMetronome) {
    // The manager is made by hand and the metronomes live in an inner scope, so the listener count
    // can be read after their destruction and before the manager's.
    EventManager::create();
    {
        Metronome a, b;
        // One metronome starts in 3/8 and the other has no signature. Both must end in 4/4, since
        // the event replaces the signature along with the tempo.
        a.setTimeSignature(120, 3, 8);
        EventMetronomeSetBPM e;
        e.m_bpm = 90;
        EventManager::instance()->broadcastEvent(&e);
        for (Metronome* m : {&a, &b}) {
            EXPECT_EQ(m->getTempo(), 90u);
            EXPECT_EQ(m->getBeatsPerBar(), 4u);
            EXPECT_EQ(m->getBeatUnit(), 4u);
            EXPECT_FLOAT_EQ(m->getBeatDuration(), 60.f / 90.f);
        }
    }
    // Both unregistered with their destruction.
    EXPECT_EQ(EventManager::instance()->getListenerCount(EventMetronomeSetBPM::GetClassCRCStatic()), 0u);
    EventManager::destroy();
}

} // namespace
