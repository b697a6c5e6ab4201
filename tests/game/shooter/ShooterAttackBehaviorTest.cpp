// The shooter enemies' burst and close attacks on a recording AI component:
// recording actions stand for the idle, shoot and final actions (the test
// ends each shot as its animation would), a plain actor is the victim, and
// the clock's timing comes from the owner's record or from an event.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "game/ai/Bor_AIPerformHitPunchAction.h"
#include "game/shooter/Bor_AIShooterAttackBehavior.h"
#include "game/shooter/Bor_AIShooterCloseAttackBehavior.h"
#include "gameplay/ai/AIPerformHitAction.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace shooterattacktest {

using namespace ZOK;
using Attack = Bor_AIShooterAttackBehavior;
using AttackTpl = Bor_AIShooterAttackBehavior_Template;

constexpr f32 Deg = MTH_PI / 180.f;

// The unit vector at an angle in degrees, counted anticlockwise from the positive x axis. The
// expected directions are all built with it, so they can be compared part by part.
Vec2d dirOf(f32 degrees) { return Vec2d(std::cos(degrees * Deg), std::sin(degrees * Deg)); }

// Actors that resolve by reference and hear the events they register for.
class ActorWorld : public ::testing::Test {
protected:
    // The events factory is filled before a test loads or registers anything on its actors.
    void SetUp() override { GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory()); }

    // Members of a base class are built before those of a derived one and destroyed after them, so
    // the id servers and the manager outlive the actors that the fixtures below declare.
    IdServer m_ids;
    ObjectIdServer m_objectIds;
    ActorsManager m_actors;
};

// Counts the behaviour ends it is told of.
class CountingAI final : public aitest::RecAIComponent {
public:
    // Counts first and then passes the call on, so the component still does its own work at the
    // end of a behaviour.
    void onBehaviorFinished() override {
        ++finished;
        aitest::RecAIComponent::onBehaviorFinished();
    }
    int finished = 0;
};

class ShooterAttackFixture : public ActorWorld {
protected:
    // The attack on m_actor, loaded and current; the owner's record, victim
    // and base angle are given before it starts, as owners do.
    Attack& attack(const TimedSpawnerData* timing = nullptr) {
        // Three separate recording actions, so a test can tell by pointer which of them is
        // current.
        m_tpl.m_idleAction = new aitest::RecAction_Template();
        m_tpl.m_shootAction = new aitest::RecAction_Template();
        m_tpl.m_finalAction = new aitest::RecAction_Template();
        m_aiTpl.m_behavior = &m_tpl;
        m_ai = new CountingAI();
        m_ai->setTemplate(&m_aiTpl);
        m_actor.addComponent(m_ai);
        // The component starts its behaviour at load: stop it to set it up
        // as an owner does, then start it again.
        m_ai->onActorLoaded(Pickable::HotReloadType(0));
        Attack* a = DynamicCast<Attack>(m_ai->getCurrentBehavior());
        // An EXPECT and not an ASSERT, because an ASSERT returns without a value and this function
        // must return a reference.
        EXPECT_NE(a, nullptr);
        // The stop has to come before the victim is given, since deactivation forgets the victim.
        // Stopping this way does not count as a finished behaviour, so m_ai->finished is still 0
        // when a test begins.
        m_ai->setNullBehavior();
        a->setVictim(m_victim.getRef());
        a->setTimingData(timing);
        // The second start is the one the tests look at: it runs with the victim and the timing in
        // place. With no record given, the fire clock stays stopped.
        m_ai->setBehavior(a, 1);
        return *a;
    }
    void TearDown() override {
        m_aiTpl.m_behavior = nullptr; // the fixture owns the attack's template
    }
    // Frames of dt; each shot that starts is noted (its shot direction) and
    // ended at once, as its animation would end it.
    std::vector<Vec2d> run(Attack& a, int frames, f32 dt) {
        std::vector<Vec2d> shots;
        for (int i = 0; i < frames; ++i) {
            // The behaviour is updated directly, and the action is looked at once after each
            // update, so a frame yields at most one shot.
            a.update(dt);
            if (a.getCurrentAction() == a.getShootAction()) {
                shots.push_back(a.getShotDirection());
                // Recording actions do not end by themselves. Without this call the attack would
                // stay in its shoot action and the next frame would note the same shot again.
                a.onActionFinished();
            }
        }
        return shots;
    }

    AttackTpl m_tpl;
    aitest::RecAIComponent_Template m_aiTpl;
    Actor m_actor;
    Actor m_victim;
    CountingAI* m_ai = nullptr;
};

TEST_F(ShooterAttackFixture, FixedAimTurnsTheBaseAngleWithTheActorAndFlipsABackwardActor) {
    const struct {
        const char* name;
        f32 actorDegrees;
        i32 flipped;
        f32 aimDegrees;
    } rows[] = {
        {"facing left", 180.f, 1, -30.f},
        {"facing right", 0.f, 0, 30.f},
    };
    m_tpl.m_fixedAim = 1;
    m_tpl.m_faceForward = 1;
    m_tpl.m_baseAimAngle = Angle(true, 30.f);
    m_tpl.m_aimWithAnimation = 1; // the actor keeps its angle
    Attack& a = attack();
    // The victim is left where it was made, because a fixed aim comes from the base angle and the
    // actor's angle. The 30 degrees give an aim of 30 for an actor at 0, and of -30 for one at 180
    // that gets flipped.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_actor.setAngle(row.actorDegrees * Deg);
        a.aim();
        EXPECT_EQ(m_actor.isFlipped(), row.flipped);
        EXPECT_NEAR(a.getShotDirection().x, dirOf(row.aimDegrees).x, 1e-5f);
        EXPECT_NEAR(a.getShotDirection().y, dirOf(row.aimDegrees).y, 1e-5f);
    }
}

TEST_F(ShooterAttackFixture, AimingWithTheActorTurnsItTowardsTheVictimAndFlipsItWhenTheVictimIsBehind) {
    Attack& a = attack();
    // The flip compares the aim with the actor's facing of the moment.
    m_actor.setAngle(0.f);
    // The actor is at the origin, so this victim is at atan2(3, 3) = 45 degrees, ahead of an actor
    // facing 0.
    m_victim.setPos(Vec3d(3.f, 3.f, 0.f));
    a.aim();
    EXPECT_EQ(m_actor.isFlipped(), 0);
    EXPECT_NEAR(m_actor.getAngle(), 45.f * Deg, 1e-4f);
    // The aim before has turned the actor to 45 degrees. It is set back so that the flip is judged
    // from a facing of 0 again.
    m_actor.setAngle(0.f);
    m_victim.setPos(Vec3d(-3.f, 0.f, 0.f));
    a.aim();
    EXPECT_EQ(m_actor.isFlipped(), 1);
    // A flipped actor is turned by half a turn more than its aim: pi + pi is a full turn, which is
    // canonized to 0. The shot direction keeps pointing at the victim on the left.
    EXPECT_NEAR(canonizeAngle(m_actor.getAngle()), 0.f, 1e-4f) << "pi plus the aim's pi";
    EXPECT_NEAR(a.getShotDirection().x, -1.f, 1e-5f);
}

TEST(ShooterAttackShotTest, ABarrelWithin25Point8DegreesOfTheAimFiresAtTheVictimAndOneFurtherOffAlongItself) {
    const Vec2d aim = dirOf(0.f);
    const struct {
        f32 barrelDegrees;
        // The choice depends on the angle between barrel and aim, on either side. For unit vectors
        // the dot product is 0.906 at 25 degrees and 0.899 at 26, so these rows lie close on both
        // sides of the limit.
        bool alongBarrel;
    } rows[] = {{0.f, false}, {25.f, false}, {-25.f, false}, {26.f, true}, {-40.f, true}, {180.f, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.barrelDegrees);
        const Vec2d barrel = dirOf(row.barrelDegrees);
        // The barrel is passed by pointer because an actor may have none: null means that there
        // are no barrel bones.
        const Vec2d shot = Attack::shotDirection(aim, &barrel);
        const Vec2d expected = row.alongBarrel ? barrel : aim;
        EXPECT_NEAR(shot.x, expected.x, 1e-6f);
        EXPECT_NEAR(shot.y, expected.y, 1e-6f);
    }
    EXPECT_EQ(Attack::shotDirection(aim, nullptr), aim) << "no barrel bones: the aim";
    // A vector of no length has no direction to compare or to fire along, so it is treated like a
    // missing barrel.
    const Vec2d none(0.f, 0.f);
    EXPECT_EQ(Attack::shotDirection(aim, &none), aim) << "a barrel of no length: the aim";
}

TEST_F(ShooterAttackFixture, RelativeAnglesOutsideTheLimitsSnapToTheNearerLimitAndTiesToTheMaximum) {
    m_tpl.m_minAimAngle = Angle(0.f);
    m_tpl.m_maxAimAngle = Angle(true, 90.f);
    Attack& a = attack();
    m_actor.setAngle(0.f);
    // Distances to the limits go the short way round. From -170 it is 170 degrees to 0 and 100 to
    // 90, so 90 is nearer; from -135 both are 135. A flipped actor measures from pi with mirrored
    // limits: 135 is -45 and inside them, while 181 is 1 past the limit at 0.
    const struct {
        f32 aimDegrees;
        int flipped;
        f32 expectedDegrees;
    } rows[] = {
        {45.f, 0, 45.f},   {91.f, 0, 90.f},   {-1.f, 0, 0.f},
        {-170.f, 0, 90.f}, {-135.f, 0, 90.f}, // 135 from each limit: the maximum
        {135.f, 1, -45.f},                    // flipped: the limits are (-90, 0) about pi
        {181.f, 1, 0.f},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.aimDegrees);
        // The call writes all three: the two limits it used and the angle it measured from. The
        // base is the one compared below.
        f32 lo, hi, base;
        const f32 relative = a.getAngleInActorSpace(dirOf(row.aimDegrees), row.flipped, lo, hi, base);
        EXPECT_NEAR(relative, row.expectedDegrees * Deg, 1e-4f);
        EXPECT_NEAR(base, row.flipped ? MTH_PI : 0.f, 1e-6f);
    }
}

TEST_F(ShooterAttackFixture, TheAimCursorRunsFromMinimumToMaximumAndStandsInTheMiddleWhenTheLimitsAreEqual) {
    m_tpl.m_aimWithAnimation = 1;
    m_tpl.m_minAimAngle = Angle(true, -45.f);
    m_tpl.m_maxAimAngle = Angle(true, 45.f);
    Attack& a = attack();
    // The cursor is the place of the aim between the limits, as (aim - minimum) / (maximum -
    // minimum). For -45 it is 0, and for 22.5 it is 67.5 / 90 = 0.75.
    a.aimWithAnimation(dirOf(-45.f), 0);
    EXPECT_NEAR(a.getAimCursor(), 0.f, 1e-5f);
    a.aimWithAnimation(dirOf(22.5f), 0);
    EXPECT_NEAR(a.getAimCursor(), 0.75f, 1e-5f);
    // The aim is 22.5 degrees past pi, the same offset as before, but a flipped actor reads the
    // range from the other end: 1 - 0.75 = 0.25.
    a.aimWithAnimation(dirOf(180.f + 22.5f), 1);
    EXPECT_NEAR(a.getAimCursor(), 0.25f, 1e-5f) << "flipped: mirrored";
    m_tpl.m_invertCursor = 1;
    a.aimWithAnimation(dirOf(22.5f), 0);
    EXPECT_NEAR(a.getAimCursor(), 0.25f, 1e-5f) << "inverted";
    m_tpl.m_invertCursor = 0;
    // With equal limits the range is 0 and the division has no answer, so the cursor takes the
    // middle. The angles tried are one on the limit and two outside it.
    m_tpl.m_minAimAngle = m_tpl.m_maxAimAngle = Angle(true, 30.f);
    for (f32 degrees : {30.f, 0.f, -120.f}) {
        a.aimWithAnimation(dirOf(degrees), 0);
        EXPECT_FLOAT_EQ(a.getAimCursor(), 0.5f) << degrees;
        EXPECT_FALSE(std::isnan(a.getAimCursor()));
    }
    a.aimWithAnimation(dirOf(150.f), 1);
    EXPECT_FLOAT_EQ(a.getAimCursor(), 0.5f) << "flipped, equal limits";
}

// The attack keeps its template's cast from one frame to the next: a
// template given later (an edit, a reload) is the one it aims by.
TEST_F(ShooterAttackFixture, ATemplateGivenLaterIsTheOneTheAimReads) {
    m_tpl.m_aimWithAnimation = 1;
    m_tpl.m_minAimAngle = Angle(true, -45.f);
    m_tpl.m_maxAimAngle = Angle(true, 45.f);
    Attack& a = attack();
    a.aimWithAnimation(dirOf(22.5f), 0);
    EXPECT_NEAR(a.getAimCursor(), 0.75f, 1e-5f);
    // A local of this test, while the attack lives as long as the fixture. The first template is
    // therefore put back before the end, besides showing that the change works both ways.
    AttackTpl inverted;
    inverted.m_aimWithAnimation = 1;
    // The limits are copied so that the inversion is the one difference: the same aim gives 0.75
    // by one template and 1 - 0.75 = 0.25 by the other.
    inverted.m_minAimAngle = m_tpl.m_minAimAngle;
    inverted.m_maxAimAngle = m_tpl.m_maxAimAngle;
    inverted.m_invertCursor = 1;
    a.setTemplate(&inverted);
    a.aimWithAnimation(dirOf(22.5f), 0);
    EXPECT_NEAR(a.getAimCursor(), 0.25f, 1e-5f) << "the later template";
    a.setTemplate(&m_tpl);
    a.aimWithAnimation(dirOf(22.5f), 0);
    EXPECT_NEAR(a.getAimCursor(), 0.75f, 1e-5f) << "the first one again";
}

TEST_F(ShooterAttackFixture, ABurstOfThreeFiresOnTheOwnersClockAndLockedAimKeepsTheFirstShotsDirection) {
    m_tpl.m_lockAimDuringBurst = 1;
    // Three shots 0.25 s apart take about half a second, well inside the 60 frames allowed. The
    // second burst then waits for its delay of 1 s.
    TimedSpawnerData timing;
    timing.m_delay = 0.f;
    timing.m_interval = 0.25f;
    timing.m_perBurst = 3;
    timing.m_bursts = 2;
    timing.m_burstDelay = 1.f;
    Attack& a = attack(&timing);
    EXPECT_EQ(a.getCurrentAction(), a.getIdleAction());
    m_victim.setPos(Vec3d(5.f, 0.f, 0.f));
    std::vector<Vec2d> shots;
    for (int i = 0; i < 60; ++i) {
        // The victim climbs between shots.
        m_victim.setPos(Vec3d(5.f, f32(i) * 0.1f, 0.f));
        // One frame at a time, so that the victim can be moved before each update.
        for (const Vec2d& shot : run(a, 1, 1.f / 60.f))
            shots.push_back(shot);
        // Stops in the very frame of the third shot, so the lock is checked before a second burst
        // could start. The victim also stays at the height it has reached.
        if (shots.size() == 3)
            break;
    }
    ASSERT_EQ(shots.size(), 3u);
    // The directions are compared exactly, because a locked aim reuses the first one. In the 15
    // frames between shots the victim climbs 1.5 units, so a fresh aim would differ clearly.
    EXPECT_EQ(shots[1], shots[0]);
    EXPECT_EQ(shots[2], shots[0]);
    EXPECT_FALSE(a.isAimLocked()) << "the burst is over: the lock drops as the last shot ends";
    EXPECT_EQ(a.getCurrentAction(), a.getIdleAction());
    // The next burst aims anew.
    std::vector<Vec2d> next = run(a, 90, 1.f / 60.f);
    ASSERT_FALSE(next.empty());
    EXPECT_GT(next[0].y, shots[0].y + 0.05f);
}

TEST_F(ShooterAttackFixture, WithoutLockEachShotFollowsTheVictim) {
    TimedSpawnerData timing;
    timing.m_interval = 0.25f;
    timing.m_perBurst = 3;
    timing.m_bursts = 1;
    Attack& a = attack(&timing);
    // The lock is left at its default here. The victim climbs 0.1 a frame at a fixed distance of
    // 5, so the y part of the unit direction grows from shot to shot.
    std::vector<Vec2d> shots;
    for (int i = 0; i < 60 && shots.size() < 3; ++i) {
        m_victim.setPos(Vec3d(5.f, f32(i) * 0.1f, 0.f));
        for (const Vec2d& shot : run(a, 1, 1.f / 60.f))
            shots.push_back(shot);
    }
    ASSERT_EQ(shots.size(), 3u);
    EXPECT_LT(shots[0].y, shots[1].y);
    EXPECT_LT(shots[1].y, shots[2].y);
}

TEST_F(ShooterAttackFixture, WithoutATimingRecordTheClockNeverTicksAndNoFireClockNeverFires) {
    Attack& a = attack();
    // Two seconds of updates; the behaviour keeps running, but without a record nothing starts its
    // clock.
    EXPECT_TRUE(run(a, 120, 1.f / 60.f).empty());
    EXPECT_FALSE(a.getFireClock().isActive());
}

TEST_F(ShooterAttackFixture, ATimingSetWhileTheClockRunsReplacesItWithoutRestartingIt) {
    TimedSpawnerData timing;
    // An interval of 10 s is far longer than the half second run below, so the clock is still
    // counting when the event arrives.
    timing.m_interval = 10.f;
    timing.m_perBurst = -1;
    Attack& a = attack(&timing);
    run(a, 30, 1.f / 60.f);
    ASSERT_TRUE(a.getFireClock().isActive());
    const f32 elapsed = a.getFireClock().getElapsed();
    EXPECT_GT(elapsed, 0.4f);
    EventTimedSpawnerDataSet set;
    // Five different values, so that two fields swapped on the way would show.
    set.setDelay(2.f);
    set.setInterval(0.5f);
    set.setPerBurst(4);
    set.setBursts(3);
    set.setBurstDelay(1.5f);
    m_actor.onEvent(&set); // the component hears it for its behaviour
    // The clock now reads the behaviour's own record, filled from the event, so it depends neither
    // on the event nor on the owner's record from here on.
    ASSERT_EQ(a.getFireClock().getData(), &a.getOwnData());
    EXPECT_FLOAT_EQ(a.getOwnData().m_delay, 2.f);
    EXPECT_FLOAT_EQ(a.getOwnData().m_interval, 0.5f);
    EXPECT_EQ(a.getOwnData().m_perBurst, 4);
    EXPECT_EQ(a.getOwnData().m_bursts, 3);
    EXPECT_FLOAT_EQ(a.getOwnData().m_burstDelay, 1.5f);
    EXPECT_FLOAT_EQ(a.getFireClock().getElapsed(), elapsed) << "not restarted";
}

TEST_F(ShooterAttackFixture, ATimingSetOnAStoppedClockStartsIt) {
    // Started without a record, so the clock is stopped and the event has to start it as well as
    // set it.
    Attack& a = attack();
    EventTimedSpawnerDataSet set;
    set.setDelay(0.f);
    set.setInterval(0.1f);
    set.setPerBurst(2);
    set.setBursts(1);
    m_actor.onEvent(&set);
    EXPECT_TRUE(a.getFireClock().isActive());
    // One burst of two shots 0.1 s apart is over early in this second; the rest of it shows that
    // no third shot follows.
    EXPECT_EQ(run(a, 60, 1.f / 60.f).size(), 2u);
}

TEST_F(ShooterAttackFixture, TheFinalActionEndsTheBehaviourAndOtherActionsReturnToIdle) {
    Attack& a = attack();
    // The action ending here is the idle one, so the attack goes back to idle and reports no end.
    a.onActionFinished();
    EXPECT_EQ(m_ai->finished, 0);
    EXPECT_EQ(a.getCurrentAction(), a.getIdleAction());
    // The final action is set by hand, since no clock runs in this test to lead to it. It is the
    // action whose end is passed on to the component.
    a.setAction(a.getFinalAction(), 1);
    a.onActionFinished();
    EXPECT_EQ(m_ai->finished, 1);
}

TEST_F(ShooterAttackFixture, DeactivationForgetsTheVictim) {
    Attack& a = attack();
    EXPECT_EQ(a.getVictim(), m_victim.getRef());
    // This is the same stop that attack() makes during its set-up, and the reason why the victim
    // is given after it there.
    m_ai->setNullBehavior();
    EXPECT_FALSE(a.getVictim().isValid());
}

// The close attack: its action is a hit action that takes the victim.
class CloseAttackFixture : public ActorWorld {
protected:
    // m_tpl is a member of the fixture, so m_aiTpl must let go of it before both are destroyed.
    void TearDown() override { m_aiTpl.m_behavior = nullptr; }
    Bor_AIShooterCloseAttackBehavior_Template m_tpl;
    aitest::RecAIComponent_Template m_aiTpl;
    Actor m_actor;
    Actor m_victim;
};

TEST_F(CloseAttackFixture, TheCloseAttackGivesItsActionTheVictimAndEndsAfterIt) {
    m_tpl.m_attackAction = new Bor_AIPerformHitPunchAction_Template();
    m_aiTpl.m_behavior = &m_tpl;
    auto* ai = new CountingAI();
    ai->setTemplate(&m_aiTpl);
    m_actor.addComponent(ai);
    // Loading starts the behaviour at once, with no victim yet. It is stopped, given its victim
    // and started again, in that order, because a stop clears the victim.
    ai->onActorLoaded(Pickable::HotReloadType(0));
    auto* close = DynamicCast<Bor_AIShooterCloseAttackBehavior>(ai->getCurrentBehavior());
    ASSERT_NE(close, nullptr);
    ai->setNullBehavior();
    close->setVictim(m_victim.getRef());
    ai->setBehavior(close, 1);
    auto* hit = DynamicCast<AIPerformHitAction>(close->getAttackAction());
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(close->getCurrentAction(), hit);
    // The start is what hands the victim on to the action, so a victim set later would not be
    // covered by this check.
    EXPECT_EQ(hit->getTarget(), m_victim.getRef());
    close->onActionFinished();
    // There is no idle action to return to: the end of the one attack leaves no current action and
    // ends the behaviour. The count of 1 also shows that the stop during the set-up was not
    // reported as an end.
    EXPECT_EQ(close->getCurrentAction(), nullptr);
    EXPECT_EQ(ai->finished, 1);
    ai->setNullBehavior();
    EXPECT_FALSE(close->getVictim().isValid());
}

} // namespace shooterattacktest
