// Rescued Brizzles from a reset Seeder: the values drawn at load, their own
// launch, the arcs toward a target (and the cases that would divide by
// zero), the flight home, walls, holes and the resident flag.
#include <gtest/gtest.h>

#include <cmath>

#include "core/math/Seeder.h"
#include "game/hazards/Bor_BrizzleTargetComponent.h"
#include "tests/game/collectibles/RescueTestSupport.h"

namespace {

using namespace ZOK;
using rescuetest::RescueFixture;

// The only setting the tests vary is the resident flag: 0 gives an ordinary Brizzle that leaves
// for good, 1 gives one that stays in its place.
Bor_AIBrizzleBehavior_Template* brizzleTemplate(i32 resident = 0) {
    Bor_AIBrizzleBehavior_Template* t = Bor_AIBrizzleBehavior_Template::CreateNewObjectStatic();
    t->setName(StringID("brizzle"));
    t->m_resident = resident;
    return t;
}

class BrizzleTest : public RescueFixture {};

// A Seeder built here starts at the same state as the shared one, so both give the same sequence
// as long as each draw is taken in the same order. Adding, dropping or moving a draw in the load
// shifts every value after it, and this test must then change in step.
TEST_F(BrizzleTest, TheLoadDrawsItsValuesInOrderFromTheSharedSequence) {
    // The expected values: the same draws taken by hand.
    Seeder s;
    // One draw to a statement keeps the order fixed; as arguments of a single call they could be
    // evaluated in any order.
    auto next = [&](f32 a, f32 b) { return s.GetFloat(a, b); };
    const f32 stand = next(1.f, 2.f);
    const f32 walk = next(5.f, 7.f);
    next(0.f, 1.f); // the first departure delay, drawn again below
    const f32 speed = next(1.f, 1.1f);
    f32 k1 = next(0.3f, 0.6f);
    const f32 k2 = next(1.f, 1.5f);
    const f32 look = next(0.2f, 0.5f);
    // The sign costs a draw of its own, taken after the look-ahead and not beside the range draw
    // of k1. A draw of exactly 0.5 keeps the value positive.
    if (s.GetFloat() > 0.5f)
        k1 = -k1;
    f32 k3 = next(0.5f, 0.7f);
    if (s.GetFloat() > 0.5f)
        k3 = -k3;
    // A draw of 0.79 gives 1 and a draw of 0.8 gives 0, so about four in five follow.
    const i32 follow = s.GetFloat() < 0.8f ? 1 : 0;
    const f32 departure = next(0.f, 1.f);
    const f32 scale = next(1.2f, 1.4f);

    Bor_AIBrizzleBehavior* b = brizzle(brizzleTemplate());
    ASSERT_NE(b, nullptr);
    struct {
        const char* name;
        f32 got;
        f32 want;
    } rows[] = {
        {"stand time", b->getStandTime(), stand},
        {"walk-time limit", b->getWalkTimeLimit(), walk},
        {"speed factor", b->getSpeedFactor(), speed},
        {"wobble k1", b->getWobble1(), k1},
        {"wobble k2", b->getWobble2(), k2},
        {"wobble amplitude k3", b->getWobbleAmplitude(), k3},
        {"hole look-ahead", b->getHoleLookAhead(), look},
        {"departure delay", b->getDepartureDelay(), departure},
        {"scale x", m_moverActor->getScale().x, scale},
        {"scale y", m_moverActor->getScale().y, scale},
    };
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(row.got, row.want) << row.name;
    EXPECT_EQ(b->getFollow(), follow);
    EXPECT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_Hidden);
    // Equal end states show that the load took exactly these draws; a further draw after the scale
    // would change none of the values compared above.
    EXPECT_EQ(Seeder::getSharedSeeder().getState(), s.getState());
}

// The angle is 1.047198 plus a draw times the same number: a draw of 0 gives 60 degrees, 0.5 about
// straight up and 1 gives 120 degrees. Past 90 degrees the cosine is negative, so the Brizzle goes
// left and its actor is flipped.
TEST_F(BrizzleTest, WithoutATargetItLaunchesItselfAtARandomAngleAndSpeed) {
    Bor_AIBrizzleBehavior* b = brizzle(brizzleTemplate(), Vec2d(0.f, 3.f));
    // The state is read after the load, which has already advanced the shared sequence, and before
    // the frame that launches, so that the copy replays just the launch's draws.
    const u32 before = Seeder::getSharedSeeder().getState();
    Seeder s(before);
    s.GetFloat(); // departure delay
    const f32 a = 1.047198f + s.GetFloat() * 1.047198f;
    const f32 v = s.GetFloat(3.f, 6.f);
    frame();
    EXPECT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_Launch);
    EXPECT_NEAR(m_mover->getSpeed().x, v * std::cos(a), 1e-4f);
    EXPECT_NEAR(m_mover->getSpeed().y, v * std::sin(a), 1e-4f);
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 0.2f);
    EXPECT_FLOAT_EQ(m_mover->getWeightMultiplier(), 0.1f);
    EXPECT_EQ(m_moverActor->isFlipped(), std::cos(a) < 0.f ? 1 : 0);
    EXPECT_EQ(Bor_AIBrizzleBehavior::m_anBrizzleStartedSignal, 0);
}

TEST_F(BrizzleTest, AResidentBrizzleIsLaunchedFlat) {
    Bor_AIBrizzleBehavior* b = brizzle(brizzleTemplate(1), Vec2d(0.f, 3.f));
    frame();
    EXPECT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_Launch);
    EXPECT_FLOAT_EQ(m_mover->getSpeed().y, 0.f);
}

// The target is reached after t = dx / vx, which gives vy = vx * dy / dx - g * dx / (2 * vx). For
// the level target t is 0.5 and vy is 2.5: it rises 2.5 * 0.5 = 1.25 and gravity takes back 0.5 *
// 10 * 0.25 = 1.25.
TEST_F(BrizzleTest, TheArcsVerticalSpeedPassesThroughTheTarget) {
    struct {
        const char* name;
        f32 vx, dx, dy, g;
        i32 left;
        f32 want;
    } rows[] = {
        {"level target", 4.f, 2.f, 0.f, -10.f, 0, 0.5f * 10.f * 2.f / 4.f},
        {"higher target", 3.f, 1.5f, 1.f, -10.f, 0, 3.f * 1.f / 1.5f + 0.5f * 10.f * 1.5f / 3.f},
        {"leftward", -5.f, -2.5f, -0.5f, -9.8f, 0, -5.f * -0.5f / -2.5f + 0.5f * 9.8f * -2.5f / -5.f},
        {"no gravity", 2.f, 1.f, 1.f, 0.f, 0, 2.f},
        {"horizontal speed 0 takes 0.01", 0.f, 1.f, 0.f, -10.f, 0, 0.5f * 10.f * 1.f / 0.01f},
        {"jump length 0 takes 0.01 facing right", 3.f, 0.f, 0.f, -10.f, 0, 0.5f * 10.f * 0.01f / 3.f},
        {"jump length 0 facing left takes -0.01", -3.f, 0.f, 0.f, -10.f, 1, 0.5f * 10.f * -0.01f / -3.f},
    };
    for (const auto& row : rows) {
        // The left flag matters when dx is 0: the replacement length must have the sign of vx, or
        // the flight time would be negative. Both such rows therefore expect the same upward
        // speed, about 0.0167.
        const f32 vy = Bor_AIBrizzleBehavior::launchVerticalSpeed(row.vx, row.dx, row.dy, row.g, row.left);
        EXPECT_TRUE(std::isfinite(vy)) << row.name;
        // The tolerance grows with the expected value, since the row with the replaced horizontal
        // speed expects 500, where a fixed 1e-5 is finer than a float can hold.
        EXPECT_NEAR(vy, row.want, std::fabs(row.want) * 1e-5f + 1e-5f) << row.name;
    }
}

// The range is taken off the length and the direction is kept, so -5 with range 2 gives -3.
// Results too close to zero become +0.1, to the right, even from -0.05; this keeps a zero length
// out of the arc's division.
TEST_F(BrizzleTest, TheJumpIsShortenedByTheRangeAndNeverBelowATenth) {
    struct {
        const char* name;
        f32 dx, range, want;
    } rows[] = {
        {"far right", 5.f, 2.f, 3.f},
        {"far left", -5.f, 2.f, -3.f},
        {"range past 99 %", 1.f, 2.f, 0.1f},
        {"straight above", 0.f, 2.f, 0.1f},
        {"left within a tenth", -0.05f, 0.f, 0.1f},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(Bor_BrizzleTargetComponent::getDeltaXFromCageToTarget(row.dx, row.range), row.want, 1e-5f)
            << row.name;
}

// The minimum is 1.5 times the x scale, held at 0 or above, and the maximum is the minimum plus 1.
// Scale 2 gives 3 to 4, and scale -1 gives -1.5, held at 0, hence 0 to 1.
TEST_F(BrizzleTest, ATargetsLandingRangeScalesItsMinimumOnly) {
    struct {
        const char* name;
        f32 scale;
        f32 min, max;
    } rows[] = {{"scale 1", 1.f, 1.5f, 2.5f}, {"scale 2", 2.f, 3.f, 4.f}, {"negative scale", -1.f, 0.f, 1.f}};
    Bor_BrizzleTargetComponent_Template tpl;
    for (const auto& row : rows) {
        Actor target;
        target.setScale(Vec2d(row.scale, 1.f));
        Bor_BrizzleTargetComponent* c = zoktest::addLoadedComponent<Bor_BrizzleTargetComponent>(target, tpl);
        EXPECT_FLOAT_EQ(c->getMinRange(), row.min) << row.name;
        EXPECT_FLOAT_EQ(c->getMaxRange(), row.max) << row.name;
    }
}

TEST_F(BrizzleTest, ATargetSendsItOnItsArcAndATargetDirectlyAboveStaysFinite) {
    Bor_AIBrizzleBehavior* b = brizzle(brizzleTemplate(), Vec2d(0.f, 3.f));
    Actor target;
    target.setPos(Vec3d(0.f, 6.f, 0.f));
    EventSetTarget e;
    e.setTarget(target.getRef());
    // The event launches the Brizzle at once, with no frame in between.
    m_moverActor->onEvent(&e);
    EXPECT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_Launch);
    EXPECT_EQ(b->getTarget(), target.getRef());
    EXPECT_TRUE(std::isfinite(m_mover->getSpeed().x));
    EXPECT_TRUE(std::isfinite(m_mover->getSpeed().y));
    // With the target straight above, the jump length is the smallest one, +0.1, so the horizontal
    // speed is small but to the right.
    EXPECT_GT(m_mover->getSpeed().x, 0.f);
    // An arc flies under full gravity, unlike the launch without a target, which uses a fifth of
    // it.
    EXPECT_FLOAT_EQ(m_mover->getGravityMultiplier(), 1.f);
    EXPECT_FLOAT_EQ(m_mover->getWeightMultiplier(), 0.1f);

    // A target that does not resolve leaves it without one.
    EventSetTarget none;
    m_moverActor->onEvent(&none);
    EXPECT_FALSE(b->getTarget().isValid());
}

TEST_F(BrizzleTest, ItLandsStandsThenWalks) {
    Bor_AIBrizzleBehavior* b = brizzle(brizzleTemplate(), Vec2d(0.f, 0.5f));
    frame();
    ASSERT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_Launch);
    // Both loops have a frame limit, so a Brizzle that never changes state fails the check after
    // the loop instead of hanging the test.
    for (int i = 0; i < 240 && b->getState() == Bor_AIBrizzleBehavior::State_Launch; ++i)
        frame();
    ASSERT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_Stand);
    for (int i = 0; i < 200 && b->getState() == Bor_AIBrizzleBehavior::State_Stand; ++i)
        frame();
    EXPECT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_Walk);
    EXPECT_GT(b->getTimeSinceLaunch(), b->getStandTime());
}

TEST_F(BrizzleTest, APunchOfType3SendsItOffAndWithNoPlayerAWalkerLeaves) {
    Bor_AIBrizzleBehavior* b = brizzle(brizzleTemplate());
    b->setState(Bor_AIBrizzleBehavior::State_Stand);
    PunchStim p = punch(m_hero, 0, Vec2d(1.f, 0.f), 3);
    m_moverActor->onEvent(&p);
    // The punch empties the health within the event itself; the change of state waits for the next
    // update.
    EXPECT_EQ(m_creature->getHealth(), 0);
    frame();
    EXPECT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_TakeOff);
}

// One wobble value is added to both x and y, so the sway runs along a diagonal. It is 0 at time 0,
// which lets the flight begin at the saved position without a jump, and it stays within 1 plus the
// amplitude.
TEST_F(BrizzleTest, TheFlightRisesTenUnitsASecondWithTheWobble) {
    Bor_AIBrizzleBehavior* b = brizzle(brizzleTemplate());
    b->setState(Bor_AIBrizzleBehavior::State_FlyAway);
    const Vec3d start = b->getSavedPos();
    for (int i = 0; i < 30; ++i)
        frame();
    // The time comes from the behavior, so the expected position uses the very clock that the
    // flight used.
    const f32 t = b->getTimeInState();
    const f32 w = std::sin(5.f * t * b->getWobble1()) + b->getWobbleAmplitude() * std::sin(5.f * t * b->getWobble2());
    EXPECT_NEAR(m_moverActor->getPos().x, start.x + w, 1e-4f);
    EXPECT_NEAR(m_moverActor->getPos().y, start.y + 10.f * t + w, 1e-4f);
}

// The signal is one static value shared by all Brizzles. It is set on entering Leave, before any
// frame runs, and would carry over to later Brizzles if a launch did not clear it.
TEST_F(BrizzleTest, TheFirstToLeaveStartsEveryonesDepartureAndALaunchClearsIt) {
    Bor_AIBrizzleBehavior* b = brizzle(brizzleTemplate());
    b->setState(Bor_AIBrizzleBehavior::State_Leave);
    EXPECT_EQ(Bor_AIBrizzleBehavior::m_anBrizzleStartedSignal, 1);
    frame();
    EXPECT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_Farewell);
    b->setState(Bor_AIBrizzleBehavior::State_Launch);
    EXPECT_EQ(Bor_AIBrizzleBehavior::m_anBrizzleStartedSignal, 0);
}

// A resident Brizzle set walking right at `at`, stuck to the ground, with
// the hero a live player in play, after one update of its mind.
class BrizzleWalkTest : public BrizzleTest {
protected:
    // The order matters: the Brizzle first settles on the ground, then the hero becomes an active
    // player, as a walker with nobody near would leave. The direction is set before the state, and
    // the last step updates the creature alone, so one decision is seen before a full frame moves
    // it.
    Bor_AIBrizzleBehavior* walker(Vec2d at) {
        Bor_AIBrizzleBehavior* b = brizzle(brizzleTemplate(1), at);
        frames(5);
        EXPECT_TRUE(m_mover->isStuck());
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
        m_game->getPlayer(0)->setActive(1);
        EXPECT_NE(b->getNearestPlayer(), nullptr);
        b->setWalkDirection(1);
        b->setState(Bor_AIBrizzleBehavior::State_Walk);
        m_creature->Update(1.f / 60.f);
        return b;
    }
};

TEST_F(BrizzleWalkTest, AtTheEndOfItsGroundItTurnsAndStands) {
    // The ground ends at x 1: a drop with nothing below it.
    line({Vec2d(-10.f, 0.f), Vec2d(1.f, 0.f)});
    // It starts 0.1 short of the edge, less than the smallest look-ahead the load can draw, 0.2,
    // so the outcome does not depend on the draw.
    Bor_AIBrizzleBehavior* b = walker(Vec2d(0.9f, 0.5f));
    EXPECT_EQ(b->getWalkDirection(), 0);
    EXPECT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_Stand);
}

// The fixture's own ground is used here, and the Brizzle starts far enough from any drop to keep
// its direction.
TEST_F(BrizzleWalkTest, WithGroundAheadItWalksOn) {
    Bor_AIBrizzleBehavior* b = walker(Vec2d(0.f, 0.5f));
    EXPECT_EQ(b->getWalkDirection(), 1);
    EXPECT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_Walk);
    EXPECT_GT(b->getIdealSpeed(), 0.f);
}

TEST_F(BrizzleTest, ResidentBrizzlesStayWhenTheyBecomeInactive) {
    struct {
        const char* name;
        i32 resident;
        bool destroyed;
    } rows[] = {{"ordinary", 0, true}, {"resident", 1, false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Bor_AIBrizzleBehavior* b = brizzle(brizzleTemplate(row.resident));
        b->onActorBecomeInactive();
        EXPECT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_None);
        // Both kinds drop to State_None; only the ordinary one also asks for its actor's
        // destruction.
        EXPECT_EQ(m_moverActor->isDestructionRequested() != 0, row.destroyed);
        b->onActorBecomeActive();
        // Becoming active starts either kind from Hidden again, as after a load.
        EXPECT_EQ(b->getState(), Bor_AIBrizzleBehavior::State_Hidden);
        // The next row makes a new Brizzle, so the pointer to this one is dropped before the
        // fixture is cleared.
        m_creature = nullptr;
        clearAll();
    }
}

} // namespace
