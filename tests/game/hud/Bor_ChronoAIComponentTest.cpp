// The time attack's chrono: the bubble's text with and without the level's
// targets, its orientation value; a punch by a non-player, during a page
// change and by a player; the flight's three points, its end exactly at the
// flight's duration on the timer, with the start sequence; no timer or a
// flight of no time; a target on the chrono's own point; the start marker
// turning the time attack on.
#include "game/hud/Bor_ChronoAIComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "core/math/MathConstants.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "game/events/Bor_GameplayStims.h"
#include "tests/game/hud/TimeAttackTestSupport.h"

namespace timeattacktest {
namespace {

// Tests of the chrono the player punches to begin a time attack. The pure text and angle helpers
// are checked on their own. The fixture's tests then drive the component by hand: a punch event
// raises a flag, the next Update turns it into a flight towards the timer registered with the game
// manager, further updates advance that flight, and an animation marker finally switches the time
// attack on. Chrono and timer find each other through references held by the game manager, so a
// timer must exist before the update that starts the flight.
typedef Bor_ChronoAIComponent Chrono;
typedef Bor_ChronoAIComponent_Template ChronoTemplate;

TEST(Bor_ChronoAIComponentTest, TheBubbleShowsBothTargetsAfterTheirMedalIcons) {
    struct Row {
        i32 target0, target1;
        const char* text;
    };
    // Minutes are not padded but seconds take two digits: 605 s is 10 minutes and 5 seconds, so
    // 10:05. A target of 0 is still written, as 0:00.
    const Row rows[] = {
        {90, 60, "[actor:world/icons/medal_a.act] 1:30 \n [actor:world/icons/medal_b.act] 1:00"},
        {20, 8, "[actor:world/icons/medal_a.act] 0:20 \n [actor:world/icons/medal_b.act] 0:08"},
        {605, 0, "[actor:world/icons/medal_a.act] 10:05 \n [actor:world/icons/medal_b.act] 0:00"},
    };
    for (const Row& row : rows)
        EXPECT_EQ(utf8(Chrono::makeBubbleText(Path("world/icons/medal_a.act"), row.target0,
                                              Path("world/icons/medal_b.act"), row.target1)),
                  row.text);
}

TEST(Bor_ChronoAIComponentTest, TheBubblesOrientationIsTheBonesAngleOverPi) {
    struct Row {
        Vec2d direction;
        f32 value;
    };
    // Up and down both give 0.5, since the sign of the angle is dropped. The row with y = -0.f
    // matters because atan2 answers -pi there, yet the value must still be 1. The last row shows
    // that the direction need not have unit length.
    const Row rows[] = {{Vec2d(1.f, 0.f), 0.f},  {Vec2d(0.f, 1.f), 0.5f},  {Vec2d(0.f, -1.f), 0.5f},
                        {Vec2d(-1.f, 0.f), 1.f}, {Vec2d(-1.f, -0.f), 1.f}, {Vec2d(2.f, 0.f), 0.f}};
    for (const Row& row : rows)
        EXPECT_NEAR(Chrono::bubbleOrientation(row.direction), row.value, 1e-6f)
            << row.direction.x << " " << row.direction.y;
}

TEST(Bor_ChronoAIComponentTest, TheTemplateKeepsItsDefaults) {
    const ChronoTemplate d;
    EXPECT_FALSE(d.m_boneName.isValid());
    EXPECT_TRUE(d.m_bubblePath.isEmpty());
    EXPECT_EQ(d.m_textColor, Color(1.f, 1.f, 1.f, 1.f));
    EXPECT_EQ(d.m_textSize, 1.f);
    EXPECT_EQ(d.m_flightDuration, 0.5f);
    EXPECT_EQ(d.m_arcHeight, 100.f);
}

// Makes the chrono and the timer only when a test first asks for them, so a test can alter the
// templates or leave the timer out beforehand.
class ChronoTest : public TimeAttackFixture {
public:
    void SetUp() override {
        TimeAttackFixture::SetUp();
        m_timerTpl.m_textActorPath = Path();
        // With a flight of 1 s the times on the spline read directly as fractions of the flight:
        // 0, 0.5 and 1.
        m_tpl.m_flightDuration = 1.f;
        m_tpl.m_arcHeight = 50.f;
    }
    // The component is cached, so changes to m_tpl meant for its loading have to come before the
    // first call.
    Chrono* chrono() {
        if (!m_chrono)
            m_chrono = put<Chrono>("chrono", m_tpl, Vec3d(2.f, 1.f, 0.f));
        return m_chrono;
    }
    Bor_TimeAttackHUDTimerComponent* timer() {
        if (!m_timer) {
            m_timer = put<Bor_TimeAttackHUDTimerComponent>("timer", m_timerTpl);
            // No test updates the timer, so its position is computed once here, before a flight
            // takes it as its end.
            m_timer->updatePosition();
        }
        return m_timer;
    }
    // Without a target the punch goes to the cached chrono, which is created if need be. The
    // sender is what the chrono judges the punch by.
    void punchBy(Actor* sender, Chrono* target = nullptr) {
        PunchStim punch;
        punch.setSender(sender->getRef());
        (target ? target : chrono())->onEvent(&punch);
    }
    // Answers 1 or 0 for running or not, and does not count starts. A negative index means that
    // the sequence is not playing.
    i32 startSequences() const { return m_gm->isPlayingSeq(&m_gm->m_seqStartTimeAttack) >= 0 ? 1 : 0; }

    ChronoTemplate m_tpl;
    Bor_TimeAttackHUDTimerComponent_Template m_timerTpl;
    Chrono* m_chrono = nullptr;
    Bor_TimeAttackHUDTimerComponent* m_timer = nullptr;
};

TEST_F(ChronoTest, ItRegistersItselfAndOnlyAPlayersPunchOutsideAPageChangeSendsItFlying) {
    Chrono* c = chrono();
    EXPECT_EQ(m_gm->getChronoActor(), c->getActor()->getRef());
    timer();
    LoggingActor* stranger = placed("stranger", Vec3d());
    punchBy(stranger);
    EXPECT_EQ(c->isPunched(), 0) << "not a player's actor";
    // The sender is now a valid player, so the page change is the sole reason left for refusing
    // this punch.
    m_gm->setSequence(&m_gm->m_seqChangePage);
    ASSERT_TRUE(m_gm->isPlayingChangePageSequence());
    punchBy(m_heroes[1]);
    EXPECT_EQ(c->isPunched(), 0) << "during a page change";
    m_gm->stopAllSequences();
    // The punch only sets the flag. The update below consumes it, enters the flying state and
    // starts the sequence.
    punchBy(m_heroes[1]);
    EXPECT_EQ(c->isPunched(), 1);
    EXPECT_EQ(c->getState(), Chrono::State_Waiting) << "the flight starts on the next update";
    c->Update(0.1f);
    EXPECT_EQ(c->isPunched(), 0);
    EXPECT_EQ(c->getState(), Chrono::State_Flying);
    EXPECT_EQ(startSequences(), 1);
    EXPECT_EQ(m_gm->m_seqStartTimeAttack.m_flightDuration, 1.f) << "the start sequence takes the flight's time";
}

TEST_F(ChronoTest, TheFlightArcsSidewaysAndEndsOnTheTimerExactlyAtItsDuration) {
    Chrono* c = chrono();
    timer();
    punchBy(m_heroes[0]);
    // A step of no time builds the flight without advancing it, so the four quarter steps below
    // add up to exactly 1 s.
    c->Update(0.f);
    const Spline& flight = c->getFlight();
    ASSERT_EQ(flight.GetNumPoints(), 3u);
    Vec3d start;
    GFXAdapter::instance()->compute3DTo2D(c->getActor()->getPos(), start);
    const Vec3d target(980.f, 0.f, 0.f);
    EXPECT_EQ(flight.GetNthPoint(0), start);
    EXPECT_EQ(flight.GetNthPoint(2), target) << "the timer's point (no timer bone) at its depth";
    EXPECT_EQ(flight.GetTimeAt(0), 0.f);
    EXPECT_EQ(flight.GetTimeAt(1), 0.5f);
    EXPECT_EQ(flight.GetTimeAt(2), 1.f);
    const Vec3d way = target - start;
    const f32 length = std::sqrt(way.x * way.x + way.y * way.y + way.z * way.z);
    // The middle point is the midpoint pushed 50 units, the arc height, at right angles to the way
    // in the screen plane. For a way along +x, d is (1, 0, 0) and the push is (0, 50, 0).
    const Vec3d d(way.x / length, way.y / length, way.z / length);
    const Vec3d middle = (start + target) * 0.5f + Vec3d(-d.y, d.x, d.z) * 50.f;
    EXPECT_NEAR(flight.GetNthPoint(1).x, middle.x, 1e-3f);
    EXPECT_NEAR(flight.GetNthPoint(1).y, middle.y, 1e-3f);
    EXPECT_NEAR(flight.GetNthPoint(1).z, middle.z, 1e-3f);
    // After three steps the time is 0.75, still short of the end. Quarters are exact in binary, so
    // the fourth step lands on 1 without rounding and the exact comparison holds.
    for (int i = 0; i < 3; ++i) {
        c->Update(0.25f);
        EXPECT_EQ(c->getState(), Chrono::State_Flying) << i;
    }
    c->Update(0.25f);
    EXPECT_EQ(c->getFlightTime(), 1.f);
    EXPECT_EQ(c->getState(), Chrono::State_Arrived) << "in the frame the flight's time is reached";
    Vec3d end;
    // The flight runs in screen space, so the actor's final place is the target's screen point
    // converted back to the world at depth 0.
    GFXAdapter::instance()->compute2DTo3D(Vec2d(target.x, target.y), 0.f, end);
    EXPECT_NEAR(c->getActor()->getPos().x, end.x, 1e-3f);
    EXPECT_NEAR(c->getActor()->getPos().y, end.y, 1e-3f);
    c->Update(0.25f);
    EXPECT_EQ(c->getFlightTime(), 1.f) << "never past the flight";
}

TEST_F(ChronoTest, WithoutATimerOrWithAFlightOfNoTimeItStaysFlyingAndNoSequenceStarts) {
    struct Row {
        const char* name;
        bool withTimer;
        f32 duration;
    };
    // The row without a timer has to come first. It clears the manager's reference, and timer()
    // would afterwards only return its cached component without registering it again.
    const Row rows[] = {{"no timer", false, 1.f}, {"no time", true, 0.f}, {"negative time", true, -1.f}};
    for (const Row& row : rows) {
        m_tpl.m_flightDuration = row.duration;
        if (row.withTimer)
            timer();
        else
            m_gm->setTimeAttackHudTimerActor(ObjectRef());
        // A new chrono for each row: chrono() would hand back the one from the first row, already
        // flying.
        Chrono* c = put<Chrono>("chrono", m_tpl);
        punchBy(m_heroes[0], c);
        // Four steps make 2 s, twice the longest duration in the rows, so a flight that had really
        // begun would have arrived by now.
        for (int i = 0; i < 4; ++i)
            c->Update(0.5f);
        EXPECT_EQ(c->getState(), Chrono::State_Flying) << row.name;
        EXPECT_EQ(c->getFlight().GetNumPoints(), 0u) << row.name;
        EXPECT_EQ(startSequences(), 0) << row.name;
    }
}

TEST_F(ChronoTest, ATargetOnTheChronosOwnPointGivesAFlightWithoutBulge) {
    Chrono* c = chrono();
    timer();
    Vec3d start;
    GFXAdapter::instance()->compute3DTo2D(c->getActor()->getPos(), start);
    // The timer stands where the chrono is seen.
    m_timer->getActor()->setPos(start);
    punchBy(m_heroes[0]);
    c->Update(0.f);
    ASSERT_EQ(c->getFlight().GetNumPoints(), 3u);
    // The way has no length here, so normalising it would divide by zero and fill the middle point
    // with NaN. The bulge is dropped instead and the middle falls on the end point.
    const Vec3d middle = c->getFlight().GetNthPoint(1);
    EXPECT_FALSE(std::isnan(middle.x) || std::isnan(middle.y) || std::isnan(middle.z));
    EXPECT_EQ(middle, c->getFlight().GetNthPoint(2));
    // A flight that covers no distance still lasts its full duration, 1 s.
    c->Update(1.f);
    EXPECT_EQ(c->getState(), Chrono::State_Arrived);
}

TEST_F(ChronoTest, TheStartMarkerShowsTheFlagAndTheTimerTurnsTheTimeAttackOnAndHidesTheChrono) {
    Chrono* c = chrono();
    // Timer and flag start disabled, so that finding them enabled later proves the marker's work.
    timer()->getActor()->disable();
    LoggingActor* flag = placed("flag", Vec3d());
    flag->disable();
    m_gm->setTimeAttackFlagActor(flag->getRef());
    // Any value but 0 will do: it makes the reset of the clock visible.
    m_gm->m_timeAttackTime = 7.f;
    AnimGameplayEvent other;
    other.m_name = StringID(0x12345678u);
    c->onEvent(&other);
    EXPECT_FALSE(flag->isEnabled()) << "another marker";
    AnimGameplayEvent start;
    start.m_name = StringID(Chrono::StartMarkerId);
    c->onEvent(&start);
    EXPECT_TRUE(flag->isEnabled());
    EXPECT_TRUE(m_timer->getActor()->isEnabled());
    EXPECT_EQ(m_gm->m_timeAttackActive, 1);
    EXPECT_EQ(m_gm->m_timeAttackTime, 0.f) << "the clock starts from nothing";
    EXPECT_FALSE(c->getActor()->isEnabled());
}

TEST_F(ChronoTest, UnloadingClearsOnlyItsOwnReference) {
    Chrono* c = chrono();
    c->onActorClearComponents();
    EXPECT_FALSE(m_gm->getChronoActor().isValid());
    Chrono* other = put<Chrono>("other", m_tpl);
    // The slot now belongs to the other chrono. Clearing the first again must compare references
    // before it empties the slot, or the second would be lost.
    c->onActorClearComponents();
    EXPECT_EQ(m_gm->getChronoActor(), other->getActor()->getRef());
}

} // namespace
} // namespace timeattacktest
