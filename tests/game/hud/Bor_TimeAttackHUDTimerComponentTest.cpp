// The time attack's timer: the "%i:%02i" texts, the targets of a level with
// and without thresholds and their flags at and after the target second,
// the corner placement on two screens with two offsets, the chrono's point
// without a bone, the warning window with its one sound, the pulse inside a
// blink period and a period of 0 in data.
#include "game/hud/Bor_TimeAttackHUDTimerComponent.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/game/hud/TimeAttackTestSupport.h"

namespace timeattacktest {
namespace {

// Checks the timer first through its static helpers for text and pulse, then as a component on the
// game manager. There a test sets the manager's clock with runFor and calls Update with no time,
// so the text, target flags, warning and sound follow from the clock alone. The level name has to
// be set before onBecomeActive, which fills in the targets. The timer reads its template while it
// lives, so several tests edit m_tpl between rows and keep the same timer.
typedef Bor_TimeAttackHUDTimerComponent Timer;
typedef Bor_TimeAttackHUDTimerComponent_Template TimerTemplate;

std::string text(const TextInfo& info) { return utf8(info.m_text); }

TEST(Bor_TimeAttackHUDTimerComponentTest, TimesAreWrittenAsMinutesAndTwoDigitSeconds) {
    struct Row {
        i32 seconds;
        const char* text;
    };
    // Minutes are the seconds divided by 60 and are not padded; the remainder gets two digits: 65
    // gives 1 and 5, so "1:05". A negative time is written as zero.
    const Row rows[] = {{0, "0:00"}, {59, "0:59"}, {60, "1:00"}, {65, "1:05"}, {600, "10:00"}, {-3, "0:00"}};
    for (const Row& row : rows) {
        char out[Timer::TimeTextBytes];
        Timer::formatTime(out, row.seconds);
        EXPECT_STREQ(out, row.text) << row.seconds;
    }
}

TEST(Bor_TimeAttackHUDTimerComponentTest, APulseBlendsOverOddPeriodsAndAPeriodOfNothingHoldsTheWarning) {
    struct Row {
        const char* name;
        f32 since;
        f32 period;
        f32 blend;
    };
    // The time since the window opened is divided by the period: even periods hold 0, odd ones
    // rise to 1 at their middle and fall back. For 0.625 s that is 1.25 periods, a quarter into
    // the odd one, so 0.5. At 0.7475 s a straight line would give 0.99, but close to the middle it
    // snaps to 1. A period of 0 or less cannot be divided by and gives the full warning.
    const Row rows[] = {
        {"the window opens: even period", 0.f, 0.5f, 0.f},
        {"inside the first, even period", 0.3f, 0.5f, 0.f},
        {"an odd period's start", 0.5f, 0.5f, 0.f},
        {"a quarter into it", 0.625f, 0.5f, 0.5f},
        {"its middle: the warning", 0.75f, 0.5f, 1.f},
        {"close to the middle snaps", 0.7475f, 0.5f, 1.f},
        {"three quarters", 0.875f, 0.5f, 0.5f},
        {"the next even period", 1.1f, 0.5f, 0.f},
        {"a period of 0", 2.f, 0.f, 1.f},
        {"a negative period", 2.f, -1.f, 1.f},
    };
    // The tolerance is far below the 0.01 between 0.99 and 1, so a missing snap fails the test.
    for (const Row& row : rows)
        EXPECT_NEAR(Timer::warningBlend(row.since, row.period), row.blend, 1e-5f) << row.name;
}

TEST(Bor_TimeAttackHUDTimerComponentTest, TheTemplateKeepsItsDefaultsAndFieldsThroughItsRecord) {
    // Other tests here rely on these defaults: the scale in the placement table, the five seconds
    // in the warning windows, the red in the pulse.
    const TimerTemplate d;
    EXPECT_EQ(d.m_scale, 15.f);
    EXPECT_EQ(d.m_rightOffset, 300.f);
    EXPECT_EQ(d.m_textActorPath, Path("World/Common/Friendly/Timer/TimerTextBox.act"));
    EXPECT_EQ(d.m_warningColor, Color(1.f, 0.f, 0.f, 1.f));
    EXPECT_EQ(d.m_warningSeconds, 5);
    EXPECT_EQ(d.m_blinkPeriod, 0.5f);
}

class TimerTest : public TimeAttackFixture {
public:
    void SetUp() override {
        TimeAttackFixture::SetUp();
        // Replaces the default text actor path; the test that needs text actors hands over its own
        // through adoptTextActors.
        m_tpl.m_textActorPath = Path();
        m_tpl.m_criticSoundId = StringID("timer_critic");
    }
    // Created on the first call and reused after it, so later edits of m_tpl reach a timer that
    // already exists. A test that needs a fresh timer for a row calls put itself.
    Timer* timer() {
        if (!m_timer)
            m_timer = put<Timer>("timer", m_tpl);
        return m_timer;
    }
    TimerTemplate m_tpl;
    Timer* m_timer = nullptr;
};

TEST_F(TimerTest, ItRegistersItselfAndShowsTheLevelsTargetsOrTheDefaults) {
    struct Row {
        const char* level;
        const char* target0;
        const char* target1;
    };
    // The first level has thresholds of 20 and 8 seconds; the second has none and falls back to 90
    // and 60.
    const Row rows[] = {{"world/ta/level_ta.isc", "0:20", "0:08"}, {"world/x/level_none.isc", "1:30", "1:00"}};
    for (const Row& row : rows) {
        m_gm->setCurrentLevelName(Path(row.level));
        // A new timer for each row: the last one placed takes over the manager's reference.
        Timer* t = put<Timer>("timer", m_tpl);
        EXPECT_EQ(m_gm->getTimeAttackHudTimerActor(), t->getActor()->getRef());
        t->onBecomeActive();
        EXPECT_EQ(text(t->getTimeText()), "0:00") << row.level;
        EXPECT_EQ(text(t->getTarget0Text()), row.target0) << row.level;
        EXPECT_EQ(text(t->getTarget1Text()), row.target1) << row.level;
        EXPECT_EQ(t->getTargetOk0(), 1);
        EXPECT_EQ(t->getTargetOk1(), 1);
    }
}

TEST_F(TimerTest, TheRunningTimeTruncatesAndATargetIsMissedOneSecondAfterIt) {
    Timer* t = timer();
    t->onBecomeActive();
    struct Row {
        f32 elapsed;
        const char* text;
        i32 ok0, ok1;
    };
    // Targets are compared in whole seconds: 8.99 s is cut to 8, which still meets the 8 s target,
    // while 9.0 s misses it. A time of 59.9 s reads "0:59", never rounded up to a minute.
    const Row rows[] = {
        {7.9f, "0:07", 1, 1}, {8.f, "0:08", 1, 1},  {8.99f, "0:08", 1, 1}, {9.f, "0:09", 1, 0},
        {20.f, "0:20", 1, 0}, {21.f, "0:21", 0, 0}, {59.9f, "0:59", 0, 0}, {60.f, "1:00", 0, 0},
    };
    for (const Row& row : rows) {
        // The row's value is the clock's total, not a step added to the row before.
        runFor(row.elapsed);
        t->Update(0.f);
        EXPECT_EQ(text(t->getTimeText()), row.text) << row.elapsed;
        EXPECT_EQ(t->getTargetOk0(), row.ok0) << row.elapsed;
        EXPECT_EQ(t->getTargetOk1(), row.ok1) << row.elapsed;
    }
}

TEST_F(TimerTest, ItSitsInTheTopRightCornerScaledForTheScreen) {
    struct Row {
        u32 w, h;
        f32 right, top;
        Vec2d pos, scale;
    };
    // Offsets and scale are meant for 1280 x 720 and shrink separately on each axis. On 640 x 480
    // the factors are 1/2 and 2/3: the right offset of 300 becomes 150, so x is 640 - 150 = 490;
    // the top offset of 36 becomes 24; the scale of 15 becomes 7.5 by 10. The actor is therefore
    // stretched where the screen's shape differs.
    const Row rows[] = {
        {1280, 720, 300.f, 0.f, Vec2d(980.f, 0.f), Vec2d(15.f, 15.f)},
        {1280, 720, 100.f, 36.f, Vec2d(1180.f, 36.f), Vec2d(15.f, 15.f)},
        {640, 480, 300.f, 0.f, Vec2d(490.f, 0.f), Vec2d(7.5f, 10.f)},
        {640, 480, 100.f, 36.f, Vec2d(590.f, 24.f), Vec2d(7.5f, 10.f)},
    };
    for (const Row& row : rows) {
        GFXAdapter::instance()->setResolution(row.w, row.h);
        m_tpl.m_rightOffset = row.right;
        m_tpl.m_topOffset = row.top;
        // The same timer in all rows; updatePosition has to read the offsets and the resolution
        // afresh.
        Timer* t = timer();
        t->updatePosition();
        EXPECT_EQ(t->getActor()->get2DPos(), row.pos) << row.w << " right " << row.right;
        EXPECT_EQ(t->getActor()->getScale(), row.scale) << row.w;
        EXPECT_EQ(t->getTimerBonePos(), row.pos) << "without a timer bone: the actor's point";
    }
}

TEST_F(TimerTest, TheWarningOpensFiveSecondsBeforeATargetAndSoundsOnce) {
    Timer* t = timer();
    t->onBecomeActive();
    struct Row {
        f32 elapsed;
        bool warning;
        u32 starts;
    };
    // Target 1 is 8 s (window 3 to 8), target 0 is 20 s (window 15 to 20).
    const Row rows[] = {
        {2.5f, false, 0}, {3.f, true, 1},  {5.f, true, 1},   {8.9f, true, 1},  {9.f, false, 1},
        {14.f, false, 1}, {15.f, true, 2}, {20.5f, true, 2}, {21.f, false, 2},
    };
    // The start count is a running total: 3 s starts the sound, 5 s finds it playing and adds
    // nothing, 9 s stops it and 15 s starts it again, giving 2. The window closes a whole second
    // after its target, so 8.9 s and 20.5 s still warn.
    for (const Row& row : rows) {
        runFor(row.elapsed);
        t->Update(0.f);
        EXPECT_EQ(t->isWarning(), row.warning) << row.elapsed;
        // The sound handle is held exactly as long as the warning, so a closed window leaves no
        // sound running.
        EXPECT_EQ(t->getCriticSound() != Timer::NoSound, row.warning) << row.elapsed;
        EXPECT_EQ(t->getCriticSoundStarts(), row.starts) << row.elapsed;
    }
    // A finished run warns no more.
    runFor(16.f);
    t->Update(0.f);
    // Makes sure the warning is on at 16 s, inside the window of the 20 s target, so that only the
    // finished flag can turn it off below.
    ASSERT_TRUE(t->isWarning());
    m_gm->m_timeAttackFinished = 1;
    t->Update(0.f);
    EXPECT_FALSE(t->isWarning());
    EXPECT_EQ(t->getCriticSound(), Timer::NoSound);
}

TEST_F(TimerTest, TheRunningTimePulsesAndABlinkPeriodOfNothingHoldsTheWarningColour) {
    struct Row {
        const char* name;
        f32 period;
        f32 elapsed;
        u32 color;
        f32 size;
    };
    // The window of the 8 s target opens at 3 s. At 3.25 s the timer is in the first period, which
    // stays white at size 80; at 3.75 s it is 0.75 s in, the middle of the second, where the blend
    // is 1: full red at size 100. With a period of 0 the same 3.25 s is red at once.
    const Row rows[] = {
        {"outside the window", 0.5f, 2.f, 0xFFFFFFFFu, 80.f},
        {"the window's first period", 0.5f, 3.25f, 0xFFFFFFFFu, 80.f},
        {"the peak of the second", 0.5f, 3.75f, 0xFF0000FFu, 100.f},
        {"period 0", 0.f, 3.25f, 0xFF0000FFu, 100.f},
    };
    for (const Row& row : rows) {
        // Edits the template under the living timer, which picks up the new period on its next
        // Update.
        m_tpl.m_blinkPeriod = row.period;
        Timer* t = timer();
        t->onBecomeActive();
        runFor(row.elapsed);
        t->Update(0.f);
        EXPECT_EQ(t->getTimeText().m_color, row.color) << row.name;
        EXPECT_EQ(t->getTimeText().m_size, row.size) << row.name;
        EXPECT_EQ(t->getTarget0Text().m_color, 0xFFFFFFFFu) << row.name << ": the targets keep the normal colour";
    }
}

TEST_F(TimerTest, ItsTextActorsShowWhileItIsActive) {
    Timer* t = timer();
    LoggingActor* texts[] = {placed("time", Vec3d(0.f, 0.f, 0.f)), placed("target0", Vec3d(0.f, 0.f, 0.f)),
                             placed("target1", Vec3d(0.f, 0.f, 0.f))};
    // Hidden first, so that the checks below see the timer's doing and not the actors' own
    // starting state.
    for (LoggingActor* text : texts)
        text->disable();
    // The order matters: running time, first target, second target.
    t->adoptTextActors(texts[0], texts[1], texts[2]);
    t->onBecomeActive();
    for (LoggingActor* text : texts)
        EXPECT_TRUE(text->isEnabled()) << "shown with the timer";
    t->onBecomeInactive();
    for (LoggingActor* text : texts)
        EXPECT_FALSE(text->isEnabled()) << "hidden with it";
    // Going inactive hides the actors but does not give them up, so they come back without being
    // adopted again.
    t->onBecomeActive();
    EXPECT_TRUE(texts[0]->isEnabled()) << "and shown again";
}

TEST_F(TimerTest, GoingInactiveStopsTheSoundAndUnloadingClearsTheManagersReference) {
    Timer* t = timer();
    t->onBecomeActive();
    // 4 s lies in the window from 3 to 8 s, so the sound is playing when the timer goes inactive.
    runFor(4.f);
    t->Update(0.f);
    ASSERT_NE(t->getCriticSound(), Timer::NoSound);
    t->onBecomeInactive();
    EXPECT_EQ(t->getCriticSound(), Timer::NoSound);
    const ObjectRef mine = t->getActor()->getRef();
    // Emptied by hand, so the reference found below must have been set by the other timer itself.
    m_gm->setTimeAttackHudTimerActor(ObjectRef());
    Timer* other = put<Timer>("other", m_tpl);
    // The reference now names the other timer, so this unloading must leave it; only the owner's
    // unloading clears it.
    t->onActorClearComponents();
    EXPECT_EQ(m_gm->getTimeAttackHudTimerActor(), other->getActor()->getRef()) << "another timer's reference stays";
    other->onActorClearComponents();
    EXPECT_FALSE(m_gm->getTimeAttackHudTimerActor().isValid());
    EXPECT_NE(mine, other->getActor()->getRef());
}

} // namespace
} // namespace timeattacktest
