/*
 * Checks how tween templates, their ballistic instances and the interpreter turn elapsed time into
 * positions and angles. Time passes through TimeSmoother, which maps a fraction of the duration to
 * a fraction of the distance, then through a path (line, sine, circle or ballistic arc) that
 * updates a TweenCoordinates. Templates are filled field by field and then get onTemplateLoaded,
 * which must come last because the end positions, lengths and smoother totals read later are
 * derived from those fields. A ballistic instance also needs init with an owner and onBecomeActive
 * with its start before it is run. The interpreter tests chain several instructions in one set and
 * check wrapping, empty sets and zero durations.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/FriezeEvents.h"
#include "engine/events/IEventListener.h"
#include "gameplay/sequence/TweenActions.h"
#include "gameplay/sequence/TweenBallistic.h"
#include "gameplay/sequence/TweenComponent.h"
#include "gameplay/sequence/TweenInterpreter.h"
#include "gameplay/sequence/TweenTranslations.h"
#include "gameplay/services/GameplayFactoryFiller.h"

namespace tweenpathstest {

using namespace ZOK;

// Tolerance for the angle checks, in radians; positions go through expectNear, which is ten times
// looser by default.
constexpr f32 Eps = 1e-5f;

void expectNear(const Vec3d& a, const Vec3d& b, f32 eps = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, eps);
    EXPECT_NEAR(a.y, b.y, eps);
    EXPECT_NEAR(a.z, b.z, eps);
}

// --- smoother --------------------------------------------------------------------------

TEST(TimeSmootherTest, TheTrapezoidGivesTheDistanceCoveredAtEachTime) {
    // ta and td are phase lengths in the same unit as total, while t is a fraction of total and
    // expected a fraction of distance. First row: t 0.125 of 2 is 0.25, the acceleration is (8/3)
    // / 0.5 = 16/3, so 16/3 * 0.25 * 0.25 / 2 = 0.1667 is covered, and divided by 4 that is
    // 0.041667. The decelerating row mirrors it: 1 - 0.041667.
    struct Row {
        const char* name;
        f32 ta, td, vs, ve, total, distance;
        f32 t, expected;
    } rows[] = {
        {"accelerating", 0.5f, 0.5f, 0.f, 0.f, 2.f, 4.f, 0.125f, 0.041667f},
        {"at the end of the acceleration", 0.5f, 0.5f, 0.f, 0.f, 2.f, 4.f, 0.25f, 0.166667f},
        {"cruising", 0.5f, 0.5f, 0.f, 0.f, 2.f, 4.f, 0.5f, 0.5f},
        {"decelerating", 0.5f, 0.5f, 0.f, 0.f, 2.f, 4.f, 0.875f, 0.958333f},
        {"at the end", 0.5f, 0.5f, 0.f, 0.f, 2.f, 4.f, 1.f, 1.f},
        // vc = (4 - 0.5) / 1.5; a = vc - 1; at x = 0.5: 0.5 + a / 8.
        {"from a start speed", 1.f, 0.f, 1.f, 0.f, 2.f, 4.f, 0.25f, (0.5f + (3.5f / 1.5f - 1.f) * 0.125f) / 4.f},
        {"from a start speed, at the end", 1.f, 0.f, 1.f, 0.f, 2.f, 4.f, 1.f, 1.f},
        {"no profile", 0.f, 0.f, 0.f, 0.f, 2.f, 4.f, 0.3f, 0.3f},
        {"no distance", 0.5f, 0.5f, 0.f, 0.f, 2.f, 0.00001f, 0.3f, 0.3f},
    };
    for (const Row& r : rows) {
        TimeSmoother s;
        s.m_accelTime = r.ta;
        s.m_decelTime = r.td;
        s.m_startSpeed = r.vs;
        s.m_endSpeed = r.ve;
        // The profile fields have to be set before init, which derives the cruise speed from them.
        s.init(r.total, r.distance);
        EXPECT_NEAR(s.getSmoothedT(r.t), r.expected, 1e-5f) << r.name;
    }
    TimeSmoother s;
    s.m_accelTime = s.m_decelTime = 0.5f;
    s.init(2.f, 4.f);
    // Each ramp from or to rest covers half of what cruising would in the same time, so 4 is
    // covered in an effective 2 - 0.25 - 0.25 = 1.5, which gives 4 / 1.5 = 8/3.
    EXPECT_NEAR(s.m_cruiseSpeed, 8.f / 3.f, 1e-5f);
    EXPECT_FALSE(s.isLinear());
}

// A profile is usable only if its phases are not negative and fit in a positive total time.
// Otherwise smoothing must hand back t itself, so that a badly authored tween still moves and no
// NaN or infinity reaches a position.
TEST(TimeSmootherTest, AProfileTheTimesCannotHoldFallsBackToLinearTime) {
    struct Row {
        const char* name;
        f32 ta, td, total;
    } rows[] = {
        {"phases of twice the move (the cruise speed divides by 0)", 1.f, 1.f, 1.f},
        {"phases longer than the move", 0.8f, 0.5f, 1.f},
        {"a negative acceleration time", -0.5f, 0.f, 1.f},
        {"a negative deceleration time", 0.f, -0.5f, 1.f},
        {"no time", 0.f, 0.f, 0.f},
        {"a negative time", 0.f, 0.f, -1.f},
    };
    for (const Row& r : rows) {
        TimeSmoother s;
        s.m_accelTime = r.ta;
        s.m_decelTime = r.td;
        // A start speed that is not 0 shows that the fallback ignores the speeds as well as the
        // phase times.
        s.m_startSpeed = 1.f;
        s.init(r.total, 3.f);
        EXPECT_TRUE(s.isLinear()) << r.name;
        for (f32 t : {0.f, 0.3f, 0.9f, 1.f}) {
            const f32 v = s.getSmoothedT(t);
            EXPECT_TRUE(std::isfinite(v)) << r.name;
            // Exact equality, not a tolerance: linear time returns its input unchanged.
            EXPECT_EQ(v, t) << r.name;
        }
    }
}

// --- translations ------------------------------------------------------------------------

TweenTranslationLine_Template* line(Vec3d move, f32 duration = 1.f, bool chain = false) {
    // Returns a raw pointer to a template that is already loaded. Callers either wrap it in a
    // unique_ptr or push it into a set's m_instructions and do not delete it themselves.
    TweenTranslationLine_Template* t = TweenTranslationLine_Template::CreateNewObjectStatic();
    t->m_move = move;
    t->m_duration = duration;
    t->m_chainPathAngle = chain ? 1 : 0;
    t->onTemplateLoaded();
    return t;
}

// With chaining, the first line leaves its direction in m_pathAngle, and the next move is turned
// by it: (1, 0) turned by pi / 2 becomes (0, 1), so the end is (0, 2) + (0, 1) = (0, 3). Without
// chaining the angle stays 0 and the end is (1, 2).
TEST(TweenTranslationTest, ALineDrawsAlongItsMoveAndChainingTurnsTheNextPath) {
    struct Row {
        const char* name;
        bool chain;
        Vec3d end;
    } rows[] = {
        {"unchained: the second line in the initial frame", false, Vec3d(1.f, 2.f, 0.f)},
        {"chained: the second line along the first", true, Vec3d(0.f, 3.f, 0.f)},
    };
    for (const Row& r : rows) {
        std::unique_ptr<TweenTranslationLine_Template> up(line(Vec3d(0.f, 2.f, 0.f), 1.f, r.chain));
        std::unique_ptr<TweenTranslationLine_Template> right(line(Vec3d(1.f, 0.f, 0.f)));
        TweenCoordinates c;
        up->executeEnd(c);
        EXPECT_NEAR(c.m_pathAngle, r.chain ? MTH_PI / 2.f : 0.f, Eps) << r.name;
        // Copied before the second line runs, because execute and executeEnd both add to the
        // coordinates they are given, which must hold the instruction's start.
        TweenCoordinates half = c;
        right->execute(0.5f, half);
        right->executeEnd(c);
        expectNear(c.m_pos, r.end);
        // Half-way is the midpoint of the second line's start (0, 2) and its end, whichever way
        // that line was turned.
        expectNear(half.m_pos, (c.m_pos + Vec3d(0.f, 2.f, 0.f)) * 0.5f);
    }
    std::unique_ptr<TweenTranslationLine_Template> back(line(Vec3d(-3.f, 0.f, 0.f)));
    EXPECT_NEAR(back->m_alpha, -MTH_PI, Eps) << "along -x: -pi";
    // A zero vector has no direction, yet the result is a fixed -pi / 2 and not 0. Code that needs
    // 0 for an empty path has to handle that case itself, as the ballistic chord angle checked
    // further down does.
    EXPECT_NEAR(tweenDirectionAngle(Vec2d(0.f, 0.f)), -MTH_PI / 2.f, Eps);
    EXPECT_NEAR(tweenDirectionAngle(Vec2d(1.f, 1.f)), MTH_PI / 4.f, Eps);
}

// Without a move the path length is 0, which would leave the smoother nothing to work on, so the
// rotation of 1.5 serves as its distance. Equal acceleration and deceleration make the profile
// symmetric, hence exactly half the rotation at half time.
TEST(TweenTranslationTest, APureRotationIsSmoothedAsADistance) {
    std::unique_ptr<TweenTranslationLine_Template> turn(TweenTranslationLine_Template::CreateNewObjectStatic());
    turn->m_rotation = 1.5f;
    turn->m_smoother.m_accelTime = turn->m_smoother.m_decelTime = 0.25f;
    turn->onTemplateLoaded();
    EXPECT_EQ(turn->m_pathAngleChange, 0.f);
    EXPECT_EQ(turn->m_smoother.m_totalDistance, 1.5f);
    TweenCoordinates early, half, end;
    turn->execute(0.1f, early);
    turn->execute(0.5f, half);
    turn->executeEnd(end);
    EXPECT_LT(early.m_angle, 0.1f * 1.5f) << "slower while accelerating";
    EXPECT_NEAR(half.m_angle, 0.75f, 1e-5f);
    EXPECT_NEAR(end.m_angle, 1.5f, 1e-6f);
    expectNear(end.m_pos, Vec3d(0.f, 0.f, 0.f));
}

// The wave's value at the start is subtracted, so any phase begins at the origin. A quarter of the
// way along a move of 4, x is 1 and y is sin(pi / 2) - 0 = 1 for phase 0, but sin(pi) - 1 = -1 for
// phase 0.25.
TEST(TweenTranslationTest, ASineStartsAndEndsOnItsMoveAndItsPhaseShiftsTheWave) {
    struct Row {
        const char* name;
        f32 phase;
        Vec3d quarter;
        f32 startAngle, endAngle;
    } rows[] = {
        {"phase 0", 0.f, Vec3d(1.f, 1.f, 0.f), 0.f, 0.f},
        // sin(2 pi (0.25 + 0.25)) - sin(pi / 2)
        {"a quarter period", 0.25f, Vec3d(1.f, -1.f, 0.f), 0.f, 0.f},
    };
    for (const Row& r : rows) {
        TweenTranslationSine_Template sine;
        sine.m_move = Vec3d(4.f, 0.f, 0.f);
        sine.m_phase = r.phase;
        sine.onTemplateLoaded();
        expectNear(sine.getPosInternal(0.f), Vec3d(0.f, 0.f, 0.f));
        expectNear(sine.getPosInternal(0.25f), r.quarter);
        expectNear(sine.m_endPos, Vec3d(4.f, 0.f, 0.f));
        EXPECT_NEAR(sine.getAngleInternal(0.f), r.startAngle, Eps) << r.name;
        EXPECT_NEAR(sine.m_endInternalAngle, r.endAngle, Eps) << r.name;
    }
    // Along +y the wave turns with its move.
    TweenTranslationSine_Template up;
    up.m_move = Vec3d(0.f, 4.f, 0.f);
    up.onTemplateLoaded();
    // The unturned point is (1, 1); turned by pi / 2 with the move it becomes (-1, 1).
    expectNear(up.getPosInternal(0.25f), Vec3d(-1.f, 1.f, 0.f));
}

// m_center is relative to the start, so its x and y give the radius. Centre (0, 1) with half a
// turn ends opposite the start at (0, 2), after a path of pi * 1.
TEST(TweenTranslationTest, ACircleTurnsAboutItsCentreAndSwingsItsDepth) {
    TweenTranslationCircle_Template half;
    half.m_center = Vec3d(0.f, 1.f, 0.f);
    half.m_turns = 0.5f;
    half.onTemplateLoaded();
    expectNear(half.m_endPos, Vec3d(0.f, 2.f, 0.f));
    EXPECT_NEAR(half.m_pathLength, MTH_PI, 1e-5f);
    // Counter-clockwise: right of the centre half-way.
    expectNear(half.getPosInternal(0.5f), Vec3d(1.f, 1.f, 0.f));

    TweenTranslationCircle_Template deep;
    deep.m_center = Vec3d(1.f, 0.f, 2.f);
    deep.m_turns = 1.f;
    deep.onTemplateLoaded();
    // Depth follows the turn too: it goes from 0 to twice the centre's z half-way round, here 2 *
    // 2 = 4, and is back at 0 after the full turn.
    expectNear(deep.getPosInternal(0.5f), Vec3d(2.f, 0.f, 4.f));
    expectNear(deep.m_endPos, Vec3d(0.f, 0.f, 0.f));

    TweenTranslationCircle_Template still;
    still.m_center = Vec3d(0.f, 0.f, 0.f);
    still.m_turns = 0.5f;
    still.onTemplateLoaded();
    expectNear(still.getPosInternal(0.3f), Vec3d(0.f, 0.f, 0.f));
    // With a radius of 0 there is no path length, so the smoother takes the angle turned, 0.5 * 2
    // pi, as its distance, like a line that only rotates.
    EXPECT_NEAR(still.m_smoother.m_totalDistance, MTH_PI, 1e-5f);
}

// --- ballistic ----------------------------------------------------------------------------

class Recorder : public IEventListener {
public:
    // Keeps the disable flag of each collision event in order of arrival and ignores other event
    // types, so a test can compare the whole sequence.
    void onEvent(Event* event) override {
        if (const EventDisableCollision* e = DynamicCast<EventDisableCollision>(event))
            flags.push_back(e->getDisable());
    }
    std::vector<int> flags;
};

class TweenBallisticTest : public ::testing::Test {
protected:
    // The event factory is filled and the owner bound to its actor before any instance is made,
    // since the instances act on that actor through m_owner. The recorder is registered under the
    // class CRC of the one event it records.
    void SetUp() override {
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        m_owner.setActor(&m_actor);
        m_actor.registerEvent(EventDisableCollision::GetClassCRCStatic(), &m_recorder);
    }
    // Builds an instance in the order it needs: name and load the template, create, set m_target,
    // then init. init is what resolves m_target, so a target assigned after it would skip that
    // step. Components left at Unset count as not given. The call overwrites the template's name,
    // and the tests declare the template first so that it outlives the instance.
    std::unique_ptr<TweenBallistic> make(TweenBallistic_Template& tpl, const StringID& name = StringID(),
                                         Vec3d target = Vec3d(TweenBallistic::Unset, TweenBallistic::Unset,
                                                              TweenBallistic::Unset)) {
        tpl.m_name = name;
        tpl.onTemplateLoaded();
        std::unique_ptr<TweenBallistic> b(static_cast<TweenBallistic*>(tpl.createTweenInstruction()));
        b->m_target = target;
        b->init(&m_owner, &tpl);
        return b;
    }

    ActorsManager m_actors;
    Actor m_actor;
    TweenComponent m_owner;
    Recorder m_recorder;
};

// The mode decides only p[1]; p[0], p[2] and p[3] are the same in the three rows. The points exist
// only after onBecomeActive, because they depend on the start coordinates, including the exit
// angle in the last row.
TEST_F(TweenBallisticTest, ItsModesPlaceTheSecondControlPoint) {
    struct Row {
        const char* name;
        TweenBallistic_Template::Mode mode;
        TweenCoordinates start;
        Vec3d p1;
    } rows[] = {
        {"halfway up the chord", TweenBallistic_Template::Mode_Halfway, TweenCoordinates(), Vec3d(2.f, 2.f, 0.f)},
        {"the start handle", TweenBallistic_Template::Mode_StartHandle, TweenCoordinates(), Vec3d(0.5f, 3.f, 0.f)},
        {"along the exit of a line up", TweenBallistic_Template::Mode_ExitDirection, TweenCoordinates(),
         Vec3d(0.f, 1.f, 0.f)},
    };
    // Set here because the table builds its start coordinates with default values.
    rows[2].start.m_exitAngle = MTH_PI / 2.f;
    for (const Row& r : rows) {
        TweenBallistic_Template tpl;
        tpl.m_target = Vec3d(4.f, 0.f, 0.f);
        tpl.m_mode = r.mode;
        tpl.m_startHandle = Vec3d(0.5f, 3.f, 0.f);
        std::unique_ptr<TweenBallistic> b = make(tpl);
        b->onBecomeActive(r.start);
        const Vec3d* p = b->getControlPoints();
        expectNear(p[0], Vec3d(0.f, 0.f, 0.f));
        expectNear(p[1], r.p1);
        expectNear(p[2], Vec3d(3.2f, 2.f, 0.f));
        expectNear(p[3], Vec3d(4.f, 0.f, 0.f));
        TweenCoordinates mid = r.start, end = r.start;
        b->execute(0.5f, mid);
        b->executeEnd(end);
        EXPECT_GT(mid.m_pos.y, 0.5f) << r.name << ": the arc rises";
        expectNear(end.m_pos, Vec3d(4.f, 0.f, 0.f));
        if (r.mode == TweenBallistic_Template::Mode_ExitDirection) {
            // The arc leaves straight up, but the expected angle is 0 and not pi / 2: the internal
            // angle is not an absolute heading.
            EXPECT_NEAR(b->getAngleInternal(0.f), 0.f, Eps) << "tangent to the line";
        }
    }
}

TEST_F(TweenBallisticTest, ASpeedGivesTheDurationAndANamedTargetIsAPlaceInTweenCoordinates) {
    TweenBallistic_Template tpl;
    tpl.m_target = Vec3d(4.f, 0.f, 0.f);
    tpl.m_mode = TweenBallistic_Template::Mode_Halfway;
    tpl.m_speed = 2.f;
    tpl.m_duration = 5.f;
    std::unique_ptr<TweenBallistic> b = make(tpl);
    EXPECT_EQ(b->getDuration(), 5.f);
    b->onBecomeActive(TweenCoordinates());
    // Speed replaces the authored duration only on activation, when the start is known: chord 4 /
    // speed 2 = 2. Until then the template's 5 is reported. The chord is what counts, not the
    // longer arc.
    EXPECT_EQ(b->getDuration(), 2.f);

    // Start equal to target: no chord, no time.
    TweenCoordinates at;
    at.m_pos = Vec3d(4.f, 0.f, 0.f);
    TweenBallistic_Template same;
    // An unnamed target is an offset from the start, so (0, 0, 0) means staying at (4, 0, 0). Both
    // the duration and the chord angle must then be a plain 0.
    same.m_target = Vec3d(0.f, 0.f, 0.f);
    same.m_speed = 2.f;
    std::unique_ptr<TweenBallistic> still = make(same);
    still->onBecomeActive(at);
    EXPECT_EQ(still->getDuration(), 0.f);
    EXPECT_EQ(still->getChordAngle(), 0.f);

    // Named, with only x and y saved: z 0, neither added to the start nor
    // turned.
    TweenBallistic_Template named;
    named.m_target = Vec3d(9.f, 9.f, 9.f);
    std::unique_ptr<TweenBallistic> hop = make(named, StringID("hop"), Vec3d(1.f, 2.f, TweenBallistic::Unset));
    expectNear(hop->m_target, Vec3d(1.f, 2.f, 0.f));
    TweenCoordinates from;
    from.m_pos = Vec3d(5.f, 5.f, 0.f);
    // The start (5, 5) and a path angle of 1 would both show in the result if the named target
    // were treated as an offset.
    from.m_pathAngle = 1.f;
    hop->onBecomeActive(from);
    hop->executeEnd(from);
    expectNear(from.m_pos, Vec3d(1.f, 2.f, 0.f));
    // Unset: the template's target.
    std::unique_ptr<TweenBallistic> tplTarget = make(named, StringID("hop"));
    expectNear(tplTarget->m_target, Vec3d(9.f, 9.f, 9.f));
}

// When asked, activation sends 1 and deactivation sends 0, so the two calls have to be paired or
// the actor keeps its collisions off. When not asked, no event is sent at all, rather than a
// redundant 0.
TEST_F(TweenBallisticTest, CollisionsAreOffDuringTheFlightWhenAsked) {
    for (int disable : {1, 0}) {
        m_recorder.flags.clear();
        TweenBallistic_Template tpl;
        tpl.m_target = Vec3d(1.f, 0.f, 0.f);
        tpl.m_disableCollisions = disable;
        std::unique_ptr<TweenBallistic> b = make(tpl);
        b->onBecomeActive(TweenCoordinates());
        b->onBecomeInactive();
        EXPECT_EQ(m_recorder.flags, disable ? std::vector<int>({1, 0}) : std::vector<int>()) << disable;
    }
}

// Rotation uses the raw fraction, 0.25 * 1 = 0.25, while the position uses the smoothed one and so
// lags during acceleration. The second instance has the same target and mode, hence the same
// curve, and differs in position only through the smoother.
TEST_F(TweenBallisticTest, AccelerationLeadsTheAngleBeforeThePosition) {
    TweenBallistic_Template tpl;
    tpl.m_target = Vec3d(4.f, 0.f, 0.f);
    tpl.m_mode = TweenBallistic_Template::Mode_Halfway;
    tpl.m_rotation = 1.f;
    tpl.m_smoother.m_accelTime = 0.5f;
    std::unique_ptr<TweenBallistic> b = make(tpl);
    b->onBecomeActive(TweenCoordinates());
    TweenCoordinates c;
    b->execute(0.25f, c);
    EXPECT_NEAR(c.m_angle, 0.25f, Eps) << "the rotation follows the raw time";
    TweenCoordinates linear;
    TweenBallistic_Template plain;
    plain.m_target = tpl.m_target;
    plain.m_mode = tpl.m_mode;
    std::unique_ptr<TweenBallistic> p = make(plain);
    p->onBecomeActive(TweenCoordinates());
    p->execute(0.25f, linear);
    EXPECT_LT(c.m_pos.x, linear.m_pos.x) << "the position follows the smoothed time";
}

// The template has no arc of its own: execute leaves the position alone, and executeEnd adds the
// target turned by the path angle. (2, 0) turned by pi / 2 is (0, 2), and (1, 1) + (0, 2) = (1,
// 3).
TEST(TweenBallisticTemplateTest, RunAloneItStandsStillThenJumpsToItsTurnedTarget) {
    TweenBallistic_Template tpl;
    tpl.m_target = Vec3d(2.f, 0.f, 0.f);
    tpl.onTemplateLoaded();
    TweenCoordinates c;
    c.m_pos = Vec3d(1.f, 1.f, 0.f);
    c.m_pathAngle = MTH_PI / 2.f;
    tpl.m_chainPathAngle = 1;
    TweenCoordinates mid = c;
    tpl.execute(0.5f, mid);
    expectNear(mid.m_pos, c.m_pos);
    tpl.executeEnd(c);
    expectNear(c.m_pos, Vec3d(1.f, 3.f, 0.f));
}

// --- interpreter --------------------------------------------------------------------------

TEST(TweenInterpreterTest, ASetUpdatedPastItsEndWrapsToItsStart) {
    TweenInstructionSet_Template set;
    set.m_instructions.push_back(line(Vec3d(2.f, 0.f, 0.f)));
    set.m_instructions.push_back(TweenInstructionWait_Template::CreateNewObjectStatic());
    set.onTemplateLoaded();
    EXPECT_EQ(set.m_totalDuration, 2.f);
    EXPECT_FALSE(set.m_returnsToStart);
    TweenInterpreter in;
    in.setSet(&set);
    struct Step {
        f32 dt;
        Vec3d pos;
    } steps[] = {{0.5f, Vec3d(1.f, 0.f, 0.f)},
                 {1.f, Vec3d(2.f, 0.f, 0.f)},
                 {1.f, Vec3d(1.f, 0.f, 0.f)},
                 {1.5f, Vec3d(0.f, 0.f, 0.f)}};
    // The line lasts 1 and the wait 1. The running time goes 0.5, 1.5, 2.5 and, after wrapping to
    // 0.5, 2.0. That is x = 1 on the line, 2 in the wait, 1 again after the wrap, and 0 because
    // the end of the set counts as its start. These steps are exact in binary, so the elapsed time
    // can be compared with 0 directly.
    for (const Step& s : steps) {
        in.update(s.dt);
        expectNear(in.getResult().m_pos, s.pos);
    }
    EXPECT_EQ(in.getElapsed(), 0.f) << "a multiple of the duration gives 0";
    // At exactly the first instruction's duration it runs at fraction 1.
    expectNear(TweenInterpreter::evaluate(set, 1.f).m_pos, Vec3d(2.f, 0.f, 0.f));
    // Hours later the time keeps its resolution.
    for (int i = 0; i < 100000; ++i)
        in.update(1.f / 60.f);
    // The stored time is itself wrapped, so it stays below the set's duration of 2 however many
    // updates are made.
    EXPECT_LT(in.getElapsed(), 2.f);
    TweenInterpreter none;
    TweenInstructionSet_Template empty;
    none.setSet(&empty);
    // A set without instructions has no duration to wrap by; updating it must still leave the
    // result at the origin.
    none.update(1.f);
    expectNear(none.getResult().m_pos, Vec3d(0.f, 0.f, 0.f));
}

// At time 0 the teleport, which takes no time, is already finished and the line after it is at
// fraction 0, so the result is (3, 0, 0). A fraction computed as 0 / 0 would give NaN, which the
// isfinite check would catch.
TEST(TweenInterpreterTest, AZeroDurationInstructionEndsWhereItIsReached) {
    TweenInstructionSet_Template set;
    TweenTeleport_Template* jump = TweenTeleport_Template::CreateNewObjectStatic();
    jump->m_position = Vec3d(3.f, 0.f, 0.f);
    set.m_instructions.push_back(jump);
    set.m_instructions.push_back(line(Vec3d(0.f, 1.f, 0.f)));
    set.onTemplateLoaded();
    const TweenCoordinates c = TweenInterpreter::evaluate(set, 0.f);
    expectNear(c.m_pos, Vec3d(3.f, 0.f, 0.f));
    EXPECT_TRUE(std::isfinite(c.m_pos.x) && std::isfinite(c.m_angle));
}

} // namespace tweenpathstest
