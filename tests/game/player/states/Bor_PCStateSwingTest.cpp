// The swing state on the real mover: the pendulum's formulas, the settle
// into the maximum angle, the overhead entry, the grasp point and the
// swing told of it, the phases, the jump lock, down held at the catch, the
// jump's side, the body's sweep against solid and non-solid edges, the swing
// gone, and latches without a rope refused.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/math/Angle.h"
#include "engine/boot/Singletons.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/platforms/Bor_SwingComponent.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

constexpr f32 SwingDt = 1.f / 60.f;
// With the pivot at (0, 3), as in most tests, this length puts the lowest point of the arc at the
// origin.
constexpr f32 RopeLength = 3.f;
// In radians, about 52 degrees to either side of straight down.
constexpr f32 MaxAngle = 0.9f;
// A magnitude; the hero's gravity vector gets it with a minus sign on y.
constexpr f32 Gravity = 30.f;

// The swing object, keeping where it was last held and by whom.
class RecordingSwing : public Bor_SwingComponent {
public:
    // Only records the call and does not pass it on to the base class, so the tests see exactly
    // what the state reported.
    void setPlayerGraspPoint(const Vec2d& point, ObjectRef player) override {
        ++calls;
        grasp = point;
        holder = player;
    }
    int calls = 0;
    Vec2d grasp = Vec2d(0.f, 0.f);
    ObjectRef holder;
};

class SwingTest : public HeroGroundFixture {
protected:
    // The swing actor is kept until the base tear-down is done, so the swing does not vanish under
    // a hero who may still be latched to it.
    void TearDown() override {
        HeroGroundFixture::TearDown();
        m_swing.reset();
    }
    // The swing actor at pivot with its recording component.
    void swingAt(const Vec2d& pivot) {
        // A second call replaces the earlier actor, and m_record then points at the new recorder
        // with its count back at zero.
        m_swing = std::make_unique<Actor>();
        m_swing->setPos(Vec3d(pivot.x, pivot.y, 0.f));
        m_record = new RecordingSwing();
        m_swing->addComponent(m_record);
    }
    // The hero at pos with speed, latched to the swing (length, maximum
    // angle, gravity factor 1), in the swing state.
    Hero& swinging(const Vec2d& pos, const Vec2d& speed, u32 moveDir = Hero::MoveDir_None) {
        Hero& h = hero(pos);
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.m_currentGravity = Vec2d(0.f, -Gravity);
        // Direction and speed must be in place before the state is entered. Entry turns the speed
        // into an angular speed and notes whether down is already held.
        h.m_moveDir = Hero::EMoveDir(moveDir);
        m_mover->setSpeed(speed);
        Bor_EventSwingLatch latch(m_swing->getRef(), RopeLength, Angle(MaxAngle), 1.f);
        // The latch comes before the switch, because entry needs the pivot and the rope's length
        // to work out the angle.
        h.processSwingLatchEvent(&latch);
        h.changeState(&h.m_stateSwing);
        return h;
    }
    StateSwing& state() { return m_hero->m_stateSwing; }

    std::unique_ptr<Actor> m_swing;
    RecordingSwing* m_record = nullptr;
};

TEST_F(SwingTest, ThePendulumsAccelerationAndExpectedSpeed) {
    swingAt(Vec2d(0.f, 3.f));
    swinging(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    // The acceleration is -g / length * sin(angle): for 30, 3 and 0.5 it is -10 * 0.479, about
    // -4.79. The minus sign pulls the hero back toward the bottom, where the result is zero.
    EXPECT_FLOAT_EQ(state().getAcceleration(Gravity, 0.5f), -Gravity / RopeLength * std::sin(0.5f));
    EXPECT_FLOAT_EQ(state().getAcceleration(Gravity, 0.f), 0.f);
    // The angular speed needed at 0.2 to come to rest at 0.9, from the conservation of energy: the
    // root of 20 * (0.980 - 0.622), about 2.68.
    EXPECT_FLOAT_EQ(state().getExpectedSpeed(Gravity, 0.2f, MaxAngle),
                    std::sqrt(2.f * Gravity / RopeLength * (std::cos(0.2f) - std::cos(MaxAngle))));
    // At 1.2 the difference of the cosines is negative, so a plain square root would give NaN. The
    // result has to be zero instead.
    EXPECT_FLOAT_EQ(state().getExpectedSpeed(Gravity, 1.2f, MaxAngle), 0.f) << "past the target: none";
    EXPECT_FLOAT_EQ(state().getExpectedSpeed(Gravity, MaxAngle, MaxAngle), 0.f);
}

TEST_F(SwingTest, CaughtInsideTheMaximumItSettlesInThreeSecondsAndNeverExceedsIt) {
    swingAt(Vec2d(0.f, 3.f));
    // Caught a little to the right of the bottom, at rest.
    const f32 a = 0.3f;
    // Angles are measured from straight down. For 0.3 the hero is at about (0.89, 0.13), exactly
    // one rope's length from the pivot.
    Hero& h = swinging(Vec2d(RopeLength * std::sin(a), 3.f - RopeLength * std::cos(a)), Vec2d(0.f, 0.f));
    EXPECT_NEAR(state().m_swingAngle, -a, 1e-4f) << "the right side is the negative angle";
    EXPECT_FLOAT_EQ(state().m_snapTime, 0.1f) << "caught at rest: the shortest snap, not 0/0";
    // The mover is switched off during the swing, because the state itself places the hero on the
    // arc.
    EXPECT_EQ(m_mover->isDisabled(), 1);
    f32 peak = 0.f;
    f32 lastSign = 0.f;
    int crossings = 0;
    for (int i = 0; i < 60 * 6; ++i) {
        state().updateSwinging(SwingDt, m_swing->get2DPos(), 0.f);
        const f32 t = f32(i + 1) * SwingDt;
        // Settling takes three seconds, so the peak is measured only after that, with a small
        // margin. A full swing of this size takes about 2.1 s, which leaves time for at least two
        // passes through the bottom in the remaining 2.9 s.
        if (t > 3.1f) {
            peak = std::fmax(peak, std::fabs(state().m_swingAngle));
            const f32 s = state().m_swingAngle > 0.f ? 1.f : -1.f;
            // lastSign is 0 until the first sample is taken, so that sample is not counted as a
            // crossing.
            crossings += lastSign != 0.f && s != lastSign;
            lastSign = s;
        }
    }
    EXPECT_EQ(state().m_settleTimer, 0.f) << "settled";
    // Clamped each frame before its step: out by at most one step.
    EXPECT_LE(peak, MaxAngle + 0.005f);
    EXPECT_GT(peak, MaxAngle - 0.1f) << "swinging out to the maximum";
    EXPECT_GE(crossings, 2) << "still swinging";
    (void)h;
}

TEST_F(SwingTest, CaughtBeyondTheMaximumMovingOutItHasTheSpeedToGoOverTheTop) {
    swingAt(Vec2d(0.f, 3.f));
    const f32 a = 1.3f;
    // To the right, moving further out (up and right along the circle).
    const Vec2d tangent(std::cos(a), std::sin(a));
    // The tangent has length 1, so the hero moves at 0.5, an angular speed of only about 0.17 on
    // this rope. That is far too slow to reach the top by itself.
    Hero& h = swinging(Vec2d(RopeLength * std::sin(a), 3.f - RopeLength * std::cos(a)), tangent * 0.5f);
    const f32 angle = state().m_swingAngle;
    // Both signs are asserted first, since the sum below holds only for a hero on the right who is
    // moving further out.
    ASSERT_LT(angle, -MaxAngle);
    ASSERT_LT(state().m_angularSpeed, 0.f) << "moving outward: the angle's own sign";
    // On the right the acceleration is positive, so the first term adds the speed that one frame
    // of gravity takes away. The second is the speed needed to reach pi, straight above the pivot:
    // the root of 20 * (0.267 + 1), about 5.03. The margin carries him past that point.
    const f32 need = state().getAcceleration(Gravity, angle) * Singletons::m_this.getFrameTime() +
                     state().getExpectedSpeed(Gravity, angle, 3.14159265f) + m_heroTpl.m_swingLoopSpeedMargin;
    EXPECT_NEAR(std::fabs(state().m_angularSpeed), need, 1e-4f);
    EXPECT_GT(std::fabs(state().m_angularSpeed), m_heroTpl.m_swingLoopSpeedMargin);
    (void)h;
}

TEST_F(SwingTest, TheHandIsPinnedToTheGraspPointAndTheSwingIsToldOfIt) {
    swingAt(Vec2d(2.f, 5.f));
    Hero& h = swinging(Vec2d(2.f, 2.f), Vec2d(0.f, 0.f));
    EXPECT_EQ(h.m_stance, Hero::Stance_Swing);
    state().update(SwingDt);
    // Exactly one report after the entry and one update, so the two together must not tell the
    // swing twice.
    EXPECT_EQ(m_record->calls, 1);
    EXPECT_EQ(m_record->holder, m_moverActor->getRef());
    EXPECT_NEAR(m_record->grasp.x, 2.f, 1e-4f);
    EXPECT_NEAR(m_record->grasp.y, 2.f, 1e-4f) << "the rope's length below the pivot";
    // A quarter turn out to the left (still settling, no time passing): the
    // grasp beside the pivot.
    state().m_swingAngle = 1.5707964f;
    state().m_angularSpeed = 0.f;
    // A running settle timer keeps the angle from being clamped to the maximum of 0.9, which would
    // spoil the quarter turn set above.
    state().m_settleTimer = 1.f;
    // The grasp is the pivot plus 3 * (-sin, -cos) of the angle. At a quarter turn that is (-3,
    // 0), level with the pivot.
    const Vec2d grasp = state().updateSwinging(0.f, m_swing->get2DPos(), 0.f);
    EXPECT_NEAR(grasp.x, 2.f - 3.f, 1e-4f);
    EXPECT_NEAR(grasp.y, 5.f, 1e-4f);
}

TEST_F(SwingTest, TheQuadrantsFollowTheAngleAndReverseWhenFlipped) {
    swingAt(Vec2d(0.f, 3.f));
    swinging(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    struct Case {
        f32 angle;
        i32 want, wantFlipped;
    } cases[] = {{-2.f, 0, 3}, {-1.f, 1, 2}, {0.f, 1, 2}, {0.5f, 2, 1}, {2.f, 3, 0}};
    // Zero counts with the negative side and gives 1. Flipping turns the quadrant q into 3 - q and
    // does not mirror the angle: at zero the result goes from 1 to 2, where a negated angle would
    // have left it at 1.
    for (const Case& c : cases) {
        m_moverActor->setFlipped(0);
        state().updateCurrentQuadrant(c.angle);
        EXPECT_EQ(state().m_quadrant, c.want) << c.angle;
        // The quadrant is worked out during the call, so the flip has to be set before it.
        m_moverActor->setFlipped(1);
        state().updateCurrentQuadrant(c.angle);
        EXPECT_EQ(state().m_quadrant, c.wantFlipped) << c.angle;
    }
}

TEST_F(SwingTest, AJumpWithinTheCatchsLockIsDroppedThenItJumps) {
    swingAt(Vec2d(0.f, 3.f));
    Hero& h = swinging(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    state().update(SwingDt); // the first frame
    h.m_jumpBufferTimer = 0.2f;
    EXPECT_FALSE(state().checkStateChange(SwingDt));
    EXPECT_EQ(h.m_jumpBufferTimer, 0.f) << "dropped, not buffered";
    // With the first frame this makes seven updates, about 0.117 s, which outlasts the lock. The
    // refused jump came after a single frame.
    for (int i = 0; i < 6; ++i)
        state().update(SwingDt);
    // The refused check emptied the buffer, so the jump has to be asked for again.
    h.m_jumpBufferTimer = 0.2f;
    EXPECT_TRUE(state().checkStateChange(SwingDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateJump);
    EXPECT_FALSE(h.m_swingLatchActor.isValid()) << "let go";
    // Leaving must switch the mover back on, or the jump state would have nothing to move the
    // hero.
    EXPECT_EQ(m_mover->isDisabled(), 0);
}

TEST_F(SwingTest, DownHeldAtTheCatchMustBeLetGoBeforeDownDrops) {
    swingAt(Vec2d(0.f, 3.f));
    Hero& h = swinging(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f), Hero::MoveDir_Down);
    EXPECT_FALSE(state().m_downReleased);
    state().update(SwingDt);
    EXPECT_FALSE(state().checkStateChange(SwingDt)) << "still held from the catch";
    h.m_moveDir = Hero::MoveDir_None;
    // The release is noticed in the update, so one must run while down is not held. Pressing down
    // again without it would still count as the press from the catch.
    state().update(SwingDt);
    // Letting go only arms the drop and does not cause it.
    EXPECT_FALSE(state().checkStateChange(SwingDt));
    h.m_moveDir = Hero::MoveDir_Down;
    EXPECT_TRUE(state().checkStateChange(SwingDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
}

TEST_F(SwingTest, TheJumpsSideByStickSpeedAndPhase) {
    swingAt(Vec2d(0.f, 3.f));
    Hero& h = swinging(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    struct Case {
        const char* name;
        u32 moveDir;
        f32 angularSpeed, angle, want;
    } cases[] = {
        {"right held", Hero::MoveDir_Right, 5.f, 0.f, 1.f},
        {"left held", Hero::MoveDir_Left, -5.f, 0.f, -1.f},
        {"slow, on the left: back to the middle", Hero::MoveDir_None, 1.f, 0.3f, -1.f},
        {"slow, on the right: back to the middle", Hero::MoveDir_None, -1.f, -0.3f, 1.f},
        {"near the left end, fast", Hero::MoveDir_None, 3.f, 0.8f, -1.f},
        {"near the right end, fast", Hero::MoveDir_None, -3.f, -0.8f, 1.f},
        {"fast through the middle, angle growing: with the swing", Hero::MoveDir_None, 3.f, 0.1f, -1.f},
        {"fast through the middle, angle falling: with the swing", Hero::MoveDir_None, -3.f, 0.1f, 1.f},
    };
    // No new hero is needed, because each row overwrites the direction, the speed and the angle.
    // The angle grows toward the left, so a positive angular speed moves left while a jump sign of
    // -1 also means left: fast through the middle, 3 gives -1. A held direction wins over the
    // motion, as with right held at speed 5.
    for (const Case& c : cases) {
        h.m_moveDir = Hero::EMoveDir(c.moveDir);
        state().m_angularSpeed = c.angularSpeed;
        state().m_swingAngle = c.angle;
        state().setJumpForceDir();
        EXPECT_EQ(h.m_swingJumpSign, c.want) << c.name;
    }
}

TEST_F(SwingTest, ASolidEdgeAcrossTheSweepEndsTheSwingANonSolidOneDoesNot) {
    // Only the solid flag differs from the default material. The wall without this material is the
    // solid case.
    Bor_GameMaterial_Template soft;
    soft.m_solid = 0;
    const StringID softId = material("world/soft.gmt", soft);
    for (bool solid : {true, false}) {
        SCOPED_TRACE(solid ? "solid" : "not solid");
        PolyLine* wall = line({Vec2d(0.5f, -5.f), Vec2d(0.5f, 5.f)});
        if (!solid)
            dress(wall, softId);
        swingAt(Vec2d(0.f, 3.f));
        Hero& h = swinging(Vec2d(-1.f, 0.f), Vec2d(0.f, 0.f));
        // The sweep runs from the previous position to the current one. Setting these to x -1 and
        // x 2 lays it across the wall at 0.5 without playing a swing.
        state().m_previousPos = Vec2d(-1.f, 0.f);
        m_moverActor->setPos(Vec3d(2.f, 0.f, 0.f));
        state().m_justEntered = true;
        EXPECT_EQ(state().checkStateChange(SwingDt), solid);
        EXPECT_EQ(h.getCurrentState() == &h.m_stateFalling, solid);
        clearAll();
    }
}

TEST_F(SwingTest, TheSwingGoneOrWithoutARopeDropsTheHero) {
    swingAt(Vec2d(0.f, 3.f));
    Hero& h = swinging(Vec2d(0.f, 0.f), Vec2d(0.f, 0.f));
    // Destroys the actor while the hero is latched to it. The state must notice the dead reference
    // at its next check, before it uses the pivot.
    m_swing.reset();
    EXPECT_TRUE(state().checkStateChange(SwingDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
    EXPECT_FALSE(h.m_swingLatchActor.isValid());
    EXPECT_EQ(m_mover->isDisabled(), 0);
    // Latches of no rope are refused, and keep no swing.
    swingAt(Vec2d(0.f, 3.f));
    // A zero length would be divided by and a negative one has no meaning, so both are refused
    // before the hero stores the swing.
    for (f32 length : {0.f, -2.f}) {
        Bor_EventSwingLatch latch(m_swing->getRef(), length, Angle(MaxAngle), 1.f);
        h.processSwingLatchEvent(&latch);
        EXPECT_FALSE(h.m_swingLatchActor.isValid()) << length;
    }
    // A swing state entered without a rope leaves at its first check.
    h.m_swingLatchActor = m_swing->getRef();
    h.m_swingLength = 0.f;
    h.changeState(&h.m_stateSwing);
    // The angle and the speed depend on divisions by the rope's length. Entry must keep inf and
    // NaN out of them even with a length of 0, since the first check comes only afterwards.
    EXPECT_TRUE(std::isfinite(state().m_swingAngle) && std::isfinite(state().m_angularSpeed));
    EXPECT_TRUE(state().checkStateChange(SwingDt));
    EXPECT_EQ(h.getCurrentState(), &h.m_stateFalling);
}

} // namespace
