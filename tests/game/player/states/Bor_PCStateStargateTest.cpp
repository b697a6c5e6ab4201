// The hero through a star gate on the real mover: entry, the suck-in spring
// and its two arrival tests, the facing, the hover's wobble, the travel with
// its roll and its slow-down, the stage reports to the game manager, leaving
// the flight, and paths too short or too quick to divide by.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/math/Seeder.h"
#include "engine/scene/Scene.h"
#include "game/doors/Bor_StargateNodeComponent.h"
#include "game/events/Bor_StargateEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerSequence.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// The expected values in this test work on the basis that one call of frame() advances the hero by
// exactly this step, so the two must change together.
constexpr f32 GateDt = 1.f / 60.f;
constexpr f32 GatePi = 3.14159265f;

// One forwarded event flattened to what the tests compare. The stage comes from m_value0 and the
// flag from m_value1: left is 0 when the stage ran to its end and 1 when the hero was taken out of
// it.
struct StageReport {
    ObjectRef sender;
    i32 stage;
    i32 left;
};

// Listed with the game manager: keeps the stage reports it is forwarded.
class StageRecorder final : public Bor_GameManagerSequenceBase {
public:
    void onEvent(Event* event) override {
        // The cast yields null for an event of another type, so whatever else the manager forwards
        // is skipped and the size of the list counts stage reports alone.
        if (const auto* f = DynamicCast<Bor_EventStargateStageFinished>(event))
            reports.push_back({f->getSender(), f->m_value0, f->m_value1});
    }
    bool isPlayerInSequence(ObjectRef) const override { return false; }
    std::vector<StageReport> reports;
};

class HeroStargateTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        gameManager().setSequence(&m_recorder);
        // No wobble unless a test asks for one: the spots are exact.
        m_heroTpl.m_stargateWobbleAmplitude = 0.f;
    }
    // Reads the state through m_hero, so a hero must have been made first by hero(), place() or
    // hovering().
    StateStargate& state() { return m_hero->m_stateStargate; }
    // The sequence's stage 0: the hero's spot and the gate.
    void takePosition(const Vec3d& spot, const Vec3d& gate) {
        // The event goes straight to the hero and the state is entered within this call, before a
        // frame has run. EntryTurnsTheMoverOffAndReseedsTheWobbleXFirst relies on that.
        Bor_EventStargateUse use;
        use.m_stage = 0;
        use.m_firstPos = spot;
        use.m_secondPos = gate;
        m_hero->onEvent(&use);
    }
    void fly(const Spline& path, bool lastLeg) {
        Bor_EventStargateUse use;
        use.m_stage = 2;
        use.m_path = path;
        // The value marks the last leg, which is what turns the slow-down on. Without it the path
        // is flown at its own times.
        use.m_value = lastLeg ? 1 : 0;
        m_hero->onEvent(&use);
    }
    void leave() {
        Bor_EventStargateUse use;
        use.m_stage = 3;
        m_hero->onEvent(&use);
    }
    // The test's one hero, idle at pos, unturned, at rest, no report kept.
    Hero& place(const Vec2d& pos) {
        // Only the first call makes a hero. Later rows of a table reuse him, so everything a
        // former row may have changed has to be put back below.
        if (!m_hero)
            return hero(pos);
        // Idle comes first because leaving a star gate stage that is still running sends a report.
        // The list is cleared only at the end, so that such a report does not count for the next
        // row.
        m_hero->changeState(&m_hero->m_stateIdle);
        m_moverActor->setPos(Vec3d(pos, 0.f));
        m_moverActor->setAngle(0.f);
        m_moverActor->setFlipped(0);
        // The spring test computes its expected speed without a damping term, which holds only for
        // a hero who starts at rest.
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        m_recorder.reports.clear();
        return *m_hero;
    }
    // The hero hovering where he stands.
    Hero& hovering(const Vec2d& pos) {
        Hero& h = place(pos);
        // The spot is where the hero already stands, so the arrival test passes in the first
        // frame. The gate lies 3 to his right and he faces away from it, so he comes out of here
        // flipped. A test that needs the other side must set it afterwards.
        takePosition(Vec3d(pos, 0.f), Vec3d(pos.x + 3.f, pos.y, 0.f));
        frame();
        EXPECT_EQ(state().m_stage, StateStargate::Stage_Wait);
        // Drops the arrival's own report, so a test that starts from here sees only what it causes
        // itself.
        m_recorder.reports.clear();
        return h;
    }
    static Spline path(const std::vector<std::pair<Vec3d, f32>>& points) {
        Spline s;
        // Each pair is a place and the time in seconds at which it is reached. Linear
        // interpolation makes the expected spots plain fractions of a leg.
        for (const auto& p : points)
            s.AddSplinePoint(p.first, Spline::interp_linear, p.second);
        return s;
    }
    Vec3d pos() const { return m_moverActor->getPos(); }

    StageRecorder m_recorder;
};

TEST_F(HeroStargateTest, EntryTurnsTheMoverOffAndReseedsTheWobbleXFirst) {
    Hero& h = hero(Vec2d(0.f, 0.f));
    // Reset after the hero is made and right before the entry, so that the entry's draws are the
    // first ones after the reset. The two seeds expected below are the generator's first and
    // second steps worked out by hand. Swapping the order in which the two noises are seeded would
    // swap the values and fail here.
    Seeder::resetShared(1234u);
    const u32 first = 1234u * Seeder::Multiplier + Seeder::Increment;
    const u32 second = first * Seeder::Multiplier + Seeder::Increment;
    takePosition(Vec3d(0.f, 4.f, 0.f), Vec3d(0.f, 0.f, 0.f));
    ASSERT_EQ(h.getCurrentState(), &state());
    EXPECT_EQ(state().m_noiseX.getSeed(), first);
    EXPECT_EQ(state().m_noiseY.getSeed(), second);
    EXPECT_EQ(state().m_noiseX.getFrequency(), 0.2f);
    EXPECT_EQ(state().m_noiseX.getOctaveCount(), 1u);
    EXPECT_EQ(state().m_noiseY.getPersistence(), 0.5f);
    // No frame has run yet: the stage, the disabled mover and the suck point are all set by the
    // entry itself.
    EXPECT_EQ(state().m_stage, StateStargate::Stage_SuckedIn);
    EXPECT_TRUE(m_mover->isDisabled());
    EXPECT_EQ(state().m_suckPoint, Vec3d(0.f, 4.f, 0.f));
}

TEST_F(HeroStargateTest, TheSpringPullsTheHeroInAndReportsOnArrivalOrOvershoot) {
    struct Row {
        const char* name;
        f32 stiffness;
        f32 damping;
        Vec2d start;
        bool arrives; // in the first frame
    };
    // The far row has 5 to go on x: the speed becomes 5 * 30 / 60 = 2.5 and the step 2.5 / 60,
    // about 0.04, so he stays far off. The third row is close on x but 0.2 off on y, which shows
    // that each axis must be within the limit. In the stiff row the speed is 5 * 10000 / 60, about
    // 833, and the step about 13.9, well past the spot.
    const Row rows[] = {
        {"far: one spring step", 30.f, 10.f, Vec2d(-5.f, 1.f), false},
        {"within 0.1 on every axis", 30.f, 10.f, Vec2d(0.05f, 3.95f), true},
        {"0.1 off on one axis but more on another", 30.f, 10.f, Vec2d(0.05f, 3.8f), false},
        {"a stiff spring overshoots", 10000.f, 0.f, Vec2d(-5.f, 1.f), true},
    };
    const Vec3d spot(0.f, 4.f, 0.f);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_heroTpl.m_stargateSuckInStiffness = r.stiffness;
        m_heroTpl.m_stargateSuckInDamping = r.damping;
        place(r.start);
        takePosition(spot, Vec3d(3.f, 4.f, 0.f));
        frame();
        const Vec3d toPoint = spot - Vec3d(r.start, 0.f);
        // The speed after one frame from rest: the pull times the step. Damping acts on the speed
        // already there, which is zero, so it drops out whatever the row gives.
        const Vec3d v = toPoint * r.stiffness * GateDt;
        // The arriving rows are held to the same formula, so an overshooting hero is not snapped
        // back to the spot in the frame that reports him.
        EXPECT_NEAR(pos().x, r.start.x + v.x * GateDt, 1e-4f);
        EXPECT_NEAR(pos().y, r.start.y + v.y * GateDt, 1e-4f);
        EXPECT_NEAR(m_mover->getSpeed().x, v.x, 1e-3f);
        if (r.arrives) {
            ASSERT_EQ(m_recorder.reports.size(), 1u);
            EXPECT_EQ(m_recorder.reports[0].stage, 0);
            EXPECT_EQ(m_recorder.reports[0].left, 0);
            EXPECT_EQ(m_recorder.reports[0].sender, m_moverActor->getRef());
            EXPECT_EQ(state().m_stage, StateStargate::Stage_Wait);
        } else {
            EXPECT_TRUE(m_recorder.reports.empty());
            EXPECT_EQ(state().m_stage, StateStargate::Stage_SuckedIn);
        }
    }
}

TEST_F(HeroStargateTest, TheHeroFacesAwayFromTheGate) {
    struct Row {
        f32 spotX;
        i32 flipped;
    };
    // The gate is at x 0. Left of it he is flipped and right of it he is not. The last row is a
    // millionth to the left, which counts as level with the gate, so he keeps the unflipped side
    // that place() gave him.
    for (const Row& r : {Row{-2.f, 1}, Row{2.f, 0}, Row{0.f, 0}, Row{-0.000001f, 0}}) {
        SCOPED_TRACE(r.spotX);
        place(Vec2d(r.spotX, 4.f));
        takePosition(Vec3d(r.spotX, 4.f, 0.f), Vec3d(0.f, 0.f, 0.f));
        frame();
        EXPECT_EQ(m_moverActor->isFlipped(), r.flipped);
    }
}

TEST_F(HeroStargateTest, TheWobbleStaysWithinItsAmplitude) {
    m_heroTpl.m_stargateWobbleAmplitude = 0.5f;
    hero(Vec2d(0.f, 4.f));
    takePosition(Vec3d(0.f, 4.f, 0.f), Vec3d(3.f, 4.f, 0.f));
    // The bound keeps a hero who never arrives from hanging the test. The assertion after the loop
    // then reports it.
    for (int i = 0; i < 60 && state().m_stage != StateStargate::Stage_Wait; ++i)
        frame();
    ASSERT_EQ(state().m_stage, StateStargate::Stage_Wait);
    EXPECT_EQ(state().m_hoverCentre, Vec2d(0.f, 4.f));
    // A hero who did not move at all would pass both limits below, so the test also asks for a
    // visible wobble at least once in the ten seconds.
    bool moved = false;
    for (int i = 0; i < 600; ++i) {
        frame();
        EXPECT_LE(std::fabs(pos().x), 0.5f);
        EXPECT_LE(std::fabs(pos().y - 4.f), 0.5f);
        moved = moved || std::fabs(pos().x) > 0.01f;
    }
    EXPECT_TRUE(moved);
    EXPECT_EQ(m_recorder.reports.size(), 1u); // the arrival only
}

TEST_F(HeroStargateTest, TheTravelFollowsThePathRollsAndHoversAtItsEnd) {
    struct Row {
        const char* name;
        Vec3d second; // from the origin, at time 1
        bool flipped;
        f32 roll;
    };
    // The roll follows the direction of the first leg with its sign turned, so 45 degrees up gives
    // -pi/4 and straight left gives -pi. For a flipped hero the sign is the other way, as the last
    // row shows.
    const Row rows[] = {
        {"to the right", Vec3d(2.f, 0.f, 0.f), false, 0.f},
        {"up and right", Vec3d(2.f, 2.f, 0.f), false, -GatePi / 4.f},
        {"up", Vec3d(0.f, 2.f, 0.f), false, -GatePi / 2.f},
        {"to the left", Vec3d(-2.f, 0.f, 0.f), false, -GatePi},
        {"up and right, flipped", Vec3d(2.f, 2.f, 0.f), true, GatePi / 4.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hovering(Vec2d(0.f, 0.f));
        // Must come after hovering(), which turned him away from the gate, and before the flight,
        // whose roll depends on the side he faces.
        m_moverActor->setFlipped(r.flipped ? 1 : 0);
        const Vec3d last = r.second + Vec3d(0.f, 3.f, 0.f);
        // The second and third points share one place, so he stands still from time 1 to time 2.
        // That gives a stretch in which the full roll can be checked. The last leg goes straight
        // up, yet he rolls back to 0 on it instead of turning toward it.
        fly(path({{Vec3d(0.f, 0.f, 0.f), 0.f}, {r.second, 1.f}, {r.second, 2.f}, {last, 3.f}}), false);
        frames(30); // half the first leg
        EXPECT_NEAR(pos().x, r.second.x * 0.5f, 1e-3f);
        EXPECT_NEAR(pos().y, r.second.y * 0.5f, 1e-3f);
        EXPECT_NEAR(m_moverActor->getAngle(), r.roll * 0.5f, 1e-3f);
        // 70 frames in all, about 1.17 s: the first leg is over and the roll is complete and held.
        frames(40);
        EXPECT_NEAR(m_moverActor->getAngle(), r.roll, 1e-4f);
        EXPECT_TRUE(m_recorder.reports.empty());
        frames(100); // the roll back began at time 2, a second long
        // 170 frames are 2.83 s, so 0.83 of the roll back is done and a sixth is left. The widest
        // roll, pi, changes by about 0.052 a frame, so the tolerance of 0.06 allows for one frame
        // of rounding.
        EXPECT_NEAR(m_moverActor->getAngle(), r.roll / 6.f, 0.06f);
        // 190 frames are 3.17 s, past the last point's time of 3, so the travel has ended and
        // reported once.
        frames(20);
        ASSERT_EQ(m_recorder.reports.size(), 1u);
        EXPECT_EQ(m_recorder.reports[0].stage, 2);
        EXPECT_EQ(m_recorder.reports[0].left, 0);
        EXPECT_EQ(state().m_stage, StateStargate::Stage_Wait);
        EXPECT_NEAR(pos().x, last.x, 1e-3f);
        EXPECT_NEAR(pos().y, last.y, 1e-3f);
        EXPECT_NEAR(m_moverActor->getAngle(), 0.f, 0.06f);
        EXPECT_NEAR(state().m_hoverCentre.y, last.y, 1e-3f);
        frames(30); // hovering until told
        EXPECT_EQ(state().m_stage, StateStargate::Stage_Wait);
        EXPECT_EQ(m_recorder.reports.size(), 1u);
    }
}

TEST_F(HeroStargateTest, TheHoverAfterATravelGoesOnFromWhereThePathEnded) {
    m_heroTpl.m_stargateWobbleAmplitude = 1.f;
    // A fixed seed gives the same noise on each run, so the wobble at time 0 that the test needs
    // does not depend on chance.
    Seeder::resetShared(77u);
    hero(Vec2d(0.f, 0.f));
    takePosition(Vec3d(0.f, 0.f, 0.f), Vec3d(3.f, 0.f, 0.f));
    for (int i = 0; i < 300 && state().m_stage != StateStargate::Stage_Wait; ++i)
        frame();
    ASSERT_EQ(state().m_stage, StateStargate::Stage_Wait);
    const Vec2d wobble(state().m_noiseX.Get(0.f), state().m_noiseY.Get(0.f));
    // A sum above 0.05 puts at least one axis above 0.025, more than the 0.02 allowed at the end.
    // With the amplitude of 1, a hover that added its wobble to the path's end at once would
    // therefore fail the last checks.
    ASSERT_GT(std::fabs(wobble.x) + std::fabs(wobble.y), 0.05f) << "a wobble to start from";
    fly(path({{Vec3d(0.f, 0.f, 0.f), 0.f}, {Vec3d(4.f, 0.f, 0.f), 0.5f}}), false);
    // The stage alone would stop the loop at the end of the travel. The test on the time carries
    // it on while the new stage still stands at 0, so that the hover has moved the hero once
    // before he is checked.
    while (state().m_stage == StateStargate::Stage_Travel || state().m_stageTime == 0.f)
        frame();
    // The first hover frame: at the path's end, no jump by the wobble.
    EXPECT_NEAR(pos().x, 4.f, 0.02f);
    EXPECT_NEAR(pos().y, 0.f, 0.02f);
}

TEST_F(HeroStargateTest, TheLastLegSlowsDownOverItsEnd) {
    // A path shorter than the slow-down time slows down over its whole length.
    hovering(Vec2d(0.f, 0.f));
    fly(path({{Vec3d(0.f, 0.f, 0.f), 0.f}, {Vec3d(0.f, 5.f, 0.f), 0.5f}}), true);
    frame();
    // The first frame passes in full: all of the slow-down is still ahead, the ratio is 1 and the
    // factor is 0.2 + 0.8 = 1.
    EXPECT_NEAR(state().m_stageTime, GateDt, 1e-6f);
    EXPECT_NEAR(state().m_slowTotal, 0.5f, 1e-6f);
    frame();
    const f32 r = (0.5f - GateDt) / 0.5f;
    // With 29/30 of the time left, the factor is 0.2 + 0.8 * 0.934, about 0.95. The constant part
    // of 0.2 keeps the time moving near the end, where the squared part goes to zero. Without it
    // he would creep toward the last point and not reach it.
    const f32 scaled = GateDt * (0.2f + 0.8f * r * r);
    EXPECT_NEAR(state().m_stageTime, GateDt + scaled, 1e-6f);
    // Two frames were already run above.
    int slowFrames = 2;
    while (state().m_stage == StateStargate::Stage_Travel && slowFrames < 600) {
        frame();
        ++slowFrames;
    }
    // Not the last leg: no slow-down, 30 frames.
    hovering(Vec2d(0.f, 0.f));
    fly(path({{Vec3d(0.f, 0.f, 0.f), 0.f}, {Vec3d(0.f, 5.f, 0.f), 0.5f}}), false);
    int plain = 0;
    // Asking for at least one frame lets the loop start even if the stage changes only in the
    // first frame after the event.
    while (state().m_stage == StateStargate::Stage_Travel || plain == 0) {
        frame();
        ++plain;
        ASSERT_LT(plain, 600);
    }
    // Half a second is 30 frames. One more or less is allowed because the summed steps may land
    // just beside 0.5.
    EXPECT_NEAR(plain, 30, 1);
    // By the formula above the slowed flight takes about 83 frames, so the margin of 10 leaves
    // room for tuning the curve while still catching a slow-down that does nothing.
    EXPECT_GT(slowFrames, plain + 10);
}

TEST_F(HeroStargateTest, PathsTooShortOrTooQuickEndTheTravelWithoutNaN) {
    struct Row {
        const char* name;
        std::vector<std::pair<Vec3d, f32>> points;
        bool lastLeg;
        Vec2d end;
        f32 angle;
    };
    // A path with fewer than two points has no leg, so the hero stays where he hovered. The single
    // point at (4, 4) is not jumped to. In the last row the whole path takes no time: he is at its
    // end in one frame with the full roll, and no time remains to roll back, so the angle stays.
    const Row rows[] = {
        {"no point", {}, false, Vec2d(0.f, 0.f), 0.f},
        {"one point", {{Vec3d(4.f, 4.f, 0.f), 0.f}}, true, Vec2d(0.f, 0.f), 0.f},
        {"every point at time 0: the roll at once",
         {{Vec3d(0.f, 0.f, 0.f), 0.f}, {Vec3d(0.f, 2.f, 0.f), 0.f}},
         true,
         Vec2d(0.f, 2.f),
         GatePi / 2.f}, // up, flipped: the hovering hero faces away from the gate on his right
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        hovering(Vec2d(0.f, 0.f));
        fly(path(r.points), r.lastLeg);
        frame();
        ASSERT_EQ(m_recorder.reports.size(), 1u);
        EXPECT_EQ(m_recorder.reports[0].stage, 2);
        EXPECT_EQ(state().m_stage, StateStargate::Stage_Wait);
        // Dividing by a leg or path time of 0 would give NaN or infinity here, and the actor would
        // carry it into the frames that follow.
        EXPECT_TRUE(std::isfinite(m_moverActor->getAngle()));
        EXPECT_TRUE(std::isfinite(pos().x) && std::isfinite(pos().y));
        // One hover frame more, to show that the hover holds the place and the angle in which the
        // travel ended.
        frame();
        EXPECT_NEAR(pos().x, r.end.x, 1e-4f);
        EXPECT_NEAR(pos().y, r.end.y, 1e-4f);
        EXPECT_NEAR(m_moverActor->getAngle(), r.angle, 1e-4f);
    }
    // Two first points at one place: no direction, no roll.
    hovering(Vec2d(0.f, 0.f));
    // The first leg has no length, so there is no direction to take an angle from. The path itself
    // lasts a second, so he must still be travelling after one frame.
    fly(path({{Vec3d(0.f, 0.f, 0.f), 0.f}, {Vec3d(0.f, 0.f, 0.f), 0.f}, {Vec3d(0.f, 2.f, 0.f), 1.f}}), false);
    frame();
    EXPECT_EQ(m_moverActor->getAngle(), 0.f);
    EXPECT_EQ(state().m_stage, StateStargate::Stage_Travel);
}

TEST_F(HeroStargateTest, LeavingReportsUnlessHoveringAndStageThreeFallsOut) {
    // Taken out while being sucked in: reported with the left flag.
    Hero& h = hero(Vec2d(-5.f, 0.f));
    takePosition(Vec3d(0.f, 4.f, 0.f), Vec3d(3.f, 4.f, 0.f));
    frame();
    // Forces the change from outside, as another event could. The report and the mover's return
    // both come from the state's exit, so any way out of the state gives them.
    h.changeState(&h.m_stateFalling);
    ASSERT_EQ(m_recorder.reports.size(), 1u);
    EXPECT_EQ(m_recorder.reports[0].stage, 0);
    EXPECT_EQ(m_recorder.reports[0].left, 1);
    EXPECT_FALSE(m_mover->isDisabled());
    // Taken out while hovering: nothing to report.
    Hero& hover = hovering(Vec2d(0.f, 0.f));
    // A hover has nothing under way that the sequence waits for, so its exit is silent.
    hover.changeState(&hover.m_stateFalling);
    EXPECT_TRUE(m_recorder.reports.empty());
    // Told to leave: the next frames fall out.
    Hero& out = hovering(Vec2d(0.f, 0.f));
    leave();
    frames(2);
    EXPECT_EQ(out.getCurrentState(), &out.m_stateFalling);
    // Leaving on request is reported as stage 3 with the left flag, and only once, although two
    // frames were run.
    ASSERT_EQ(m_recorder.reports.size(), 1u);
    EXPECT_EQ(m_recorder.reports[0].stage, 3);
    EXPECT_EQ(m_recorder.reports[0].left, 1);
    EXPECT_FALSE(m_mover->isDisabled());
}

// --- through the real sequence ---------------------------------------------------

// Two heroes of players 0 and 1 on the real game manager: a gate with two
// nodes and an end point, the gate's trigger given to the first hero.
class HeroStargateFlightTest : public HeroGroundFixture {
protected:
    void SetUp() override {
        HeroGroundFixture::SetUp();
        m_heroTpl.m_stargateWobbleAmplitude = 0.f;
        gameManager().initPlayers();
        for (u32 i = 0; i < 2; ++i) {
            // Each call overwrites the fixture's pointers to its hero, mover and actor, so they
            // are saved by player index before the next call.
            hero(Vec2d(2.f * f32(i), 0.f));
            m_actorsOf[i] = m_moverActor;
            m_moversOf[i] = m_mover;
            m_heroesOf[i] = m_hero;
            // Gives the hero his player index before his actor is registered with that player
            // below.
            EventPlayerIndexChange change(i);
            m_moverActor->onEvent(&change);
            m_hero->m_currentGravityDir = Vec2d(0.f, -1.f);
            Bor_Player& p = *gameManager().getBorPlayer(i);
            p.setActive(1);
            p.m_hitPoints = 5;
            p.registerActor(m_moverActor->getRef(), 0, 1, 1);
            p.setCurrentActor(m_moverActor->getRef());
        }
        // The route is a chain of names: gate, n1, n2, exit. Only the two in between carry the
        // node component.
        m_gate = place("gate", Vec3d(10.f, 0.f, 0.f), {"n1"}, false);
        place("n1", Vec3d(20.f, 6.f, 0.f), {"n2"}, true);
        place("n2", Vec3d(30.f, 6.f, 0.f), {"exit"}, true);
        m_exit = place("exit", Vec3d(40.f, 0.f, 0.f), {}, false);
    }
    void TearDown() override {
        gameManager().stopAllSequences();
        for (u32 i = 0; i < 2; ++i) {
            // The players outlive the heroes, so they must let go of the actors before these are
            // deleted.
            Bor_Player& p = *gameManager().getBorPlayer(i);
            p.setCurrentActor(ObjectRef());
            p.unregisterActor(m_actorsOf[i]->getRef());
        }
        for (Actor* a : m_placed)
            m_scene.unregisterPickable(a, 0);
        // Applies the queued removals while the actors still exist. Deleting first would leave the
        // scene with dangling pointers.
        m_scene.flushPending(0);
        for (Actor* a : m_placed)
            delete a;
        delete m_actorsOf[0]; // the fixture deletes the last hero's actor
        HeroGroundFixture::TearDown();
    }
    Actor* place(const char* name, const Vec3d& at, std::initializer_list<const char*> children, bool node) {
        Actor* a = new Actor();
        a->setUserFriendly(String8(name));
        m_scene.registerPickable(a);
        m_scene.flushPending(0);
        a->setPos(at);
        if (node)
            zoktest::addLoadedComponent<Bor_StargateNodeComponent>(*a, m_nodeTpl);
        LinkComponent* links = LinkComponent::CreateNewObjectStatic();
        for (const char* child : children)
            links->getChildren().push_back(ChildEntry(ObjectPath(child)));
        a->addComponent(links);
        m_placed.push_back(a);
        return a;
    }
    void frame(f32 dt = 1.f / 60.f) {
        // Each hero's state runs before his mover, and the sequence comes after both heroes, so it
        // sees what they did in this frame. What it tells them in return is acted on in the next
        // one.
        for (u32 i = 0; i < 2; ++i) {
            m_heroesOf[i]->Update(dt);
            m_moversOf[i]->Update(dt);
        }
        Bor_GameManagerSequenceStargate& seq = gameManager().m_seqStargate;
        // The test drives the sequence by hand, so it has to stop by itself once the sequence is
        // no longer listed or has finished.
        if (gameManager().isPlayingSeq(&seq) >= 0 && !seq.isFinished())
            seq.update(dt);
    }

    Actor* m_actorsOf[2] = {};
    StickToPolylinePhysComponent* m_moversOf[2] = {};
    Hero* m_heroesOf[2] = {};
    Bor_StargateNodeComponent_Template m_nodeTpl;
    std::vector<Actor*> m_placed;
    Actor* m_gate = nullptr;
    Actor* m_exit = nullptr;
};

TEST_F(HeroStargateFlightTest, TwoHeroesGatherTakeOffFlyTheNodesLandAndFallOut) {
    // The gate's trigger to the first hero lists the sequence with it.
    Bor_EventTriggerStargate use(m_gate->getRef(), Vec3d(10.f, 3.f, 0.f), 12.f);
    m_actorsOf[0]->onEvent(&use);
    m_heroesOf[0]->Update(1.f / 60.f);
    Bor_GameManagerSequenceStargate& seq = gameManager().m_seqStargate;
    ASSERT_GE(gameManager().isPlayingSeq(&seq), 0);
    EXPECT_EQ(seq.m_gate, ActorRef(m_gate));
    EXPECT_EQ(seq.m_speed, 12.f);
    // Run again at the heroes' own depth: their actors have no template, so
    // nothing can change their depth.
    gameManager().stopAllSequences();
    for (u32 i = 0; i < 2; ++i) {
        // Takes the first hero out of whatever the trigger began, and gives both a known state and
        // place before the second start.
        m_heroesOf[i]->changeState(&m_heroesOf[i]->m_stateFalling);
        m_actorsOf[i]->setPos(Vec3d(2.f * f32(i), 0.f, 0.f));
    }
    seq.start(ActorRef(m_gate), Vec3d(10.f, 3.f, 0.f), 12.f, 0.5f, 4.f, 0.3f, 0.f, 3.f, Vec3d(0.f, 0.f, 10.f));
    gameManager().setSequence(&seq);
    std::vector<u32> stages[2];
    std::vector<i32> seqStates;
    bool bothFell = false;
    // At most 30 seconds of play, so that a flight that gets stuck fails the assertion below
    // instead of hanging.
    for (int f = 0; f < 60 * 30 && !bothFell; ++f) {
        frame();
        bothFell = true;
        for (u32 i = 0; i < 2; ++i) {
            const Hero& h = *m_heroesOf[i];
            if (h.getCurrentState() == &h.m_stateStargate) {
                // Only changes are kept, as seen after each frame. Equal stages in a row show as
                // one, so a route flown in several travels without a hover between them would
                // still read as a single 2.
                if (stages[i].empty() || stages[i].back() != h.m_stateStargate.m_stage)
                    stages[i].push_back(h.m_stateStargate.m_stage);
            }
            // The heroes start out falling, so the state alone would end the loop in the first
            // frame. A recorded stage proves that he has been in the flight before.
            bothFell = bothFell && h.getCurrentState() == &h.m_stateFalling && !stages[i].empty();
        }
        if (gameManager().isPlayingSeq(&seq) >= 0 && (seqStates.empty() || seqStates.back() != seq.getState()))
            seqStates.push_back(seq.getState());
    }
    ASSERT_TRUE(bothFell) << "both heroes fall out of the flight";
    for (u32 i = 0; i < 2; ++i) {
        // Sucked in, hovering at the gate, travelling, hovering at the end, leaving.
        EXPECT_EQ(stages[i], (std::vector<u32>{0, 1, 2, 1, 3})) << "hero " << i;
        // Fallen out beside the end point: the ring's offset above it.
        const Vec3d at = m_actorsOf[i]->getPos();
        EXPECT_NEAR(at.x, 40.f, 4.f) << "hero " << i;
        EXPECT_NEAR(at.y, 0.f, 4.5f) << "hero " << i;
        EXPECT_EQ(at.z, 0.f) << "the end point's scene depth";
        EXPECT_FALSE(m_moversOf[i]->isDisabled());
    }
    EXPECT_EQ(seqStates,
              (std::vector<i32>{Bor_GameManagerSequenceStargate::TakeOff, Bor_GameManagerSequenceStargate::Travel}));
    EXPECT_TRUE(seq.isFinished());
    EXPECT_EQ(seq.m_landedCount, 1u);
    EXPECT_EQ(seq.m_lastLandedPlayers, 2u);
}

} // namespace
