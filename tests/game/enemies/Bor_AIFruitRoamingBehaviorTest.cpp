// The fruit's roam: the jump speed and bounce force made at load, quick
// second bounces, the sideways start of a flat bounce, bounces off players'
// heads, the wall pause timed without an animated component, the roam on
// another mind, and its template's record.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/boot/Singletons.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "support/Bytes.h"
#include "tests/game/enemies/FruitTestSupport.h"

namespace {

using namespace ZOK;
using namespace fruittest;

// Each test changes the template first and then builds the fruit with fruit(), because the roam
// takes its values from the template when it is loaded. A row ends with clearAll() so that the
// next row starts from a new fruit.
class FruitRoamTest : public FruitFixture {
protected:
    // The cast is unchecked: it relies on the fixture's m_roamBehavior being a fruit roam
    // template.
    Bor_AIFruitRoamingBehavior_Template* roamTpl() {
        return static_cast<Bor_AIFruitRoamingBehavior_Template*>(m_tpl.m_roamBehavior);
    }
    // Null while no fruit is built or when its roam is of another class, so until() and the tests
    // that dereference it need fruit() first.
    Bor_AIFruitRoamingBehavior* roam() const {
        return m_fruit ? DynamicCast<Bor_AIFruitRoamingBehavior>(m_fruit->getRoamBehavior()) : nullptr;
    }
    // Frames of the mind until the roam is in that state (at most n).
    int until(i32 state, int n = 120) {
        // The frame runs before the state is compared, so the result is at least 1 and a state
        // that is current at the call is not reported by itself. Running out of frames gives -1,
        // which fails the callers' comparisons.
        for (int i = 1; i <= n; ++i) {
            think(Frame);
            if (roam()->getState() == state)
                return i;
        }
        return -1;
    }
};

// The expected speed comes from v * v = 2 * g * h. In the first row g is 9.8 and the height 1.1,
// so the jump speed is sqrt(21.56), about 4.64.
TEST_F(FruitRoamTest, TheJumpSpeedAndBounceForceComeFromTheGravityAndTheFixedFrame) {
    const f32 frame = Singletons::m_this.getFrameTime();
    // The frame time divides the jump speed below, so a zero here has to stop the test.
    ASSERT_GT(frame, 0.f);
    struct Row {
        f32 gravity, multiplier, height;
    } rows[] = {{-9.8f, 1.f, 1.1f}, {-20.f, 0.5f, 2.f}, {-9.8f, 2.f, 0.5f}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.gravity * r.multiplier * r.height);
        // Gravity, multiplier and height must all be in place before fruit(), since the roam works
        // out its two values at load and not at the bounce.
        m_world.setDefaultGravity(Vec2d(0.f, r.gravity));
        roamTpl()->m_gravityMultiplier = r.multiplier;
        roamTpl()->m_bounceHeight = r.height;
        fruit();
        // World gravity points down and is negative; the sign is turned so that the square root
        // gets a positive number. The second row gives 20 * 0.5 = 10, and with height 2 a speed of
        // sqrt(40).
        const f32 g = -r.gravity * r.multiplier;
        const f32 jump = std::sqrt(2.f * g * r.height);
        EXPECT_FLOAT_EQ(roam()->getJumpSpeed(), jump);
        // The force acts for one fixed frame: g cancels the gravity of that frame and jump / frame
        // brings the fruit from rest to the jump speed. With a frame of 1/60 s the first row would
        // give about 9.8 + 278.6 = 288.4.
        EXPECT_FLOAT_EQ(roam()->getBounceForceValue(), g + jump / frame);
        EXPECT_EQ(m_mover->getGravityMultiplier(), r.multiplier) << "given to the mover while roaming";
        clearAll();
    }
}

// A landing starts a pre-bounce that holds the fruit on the ground; within
// 5 frames of the last bounce the next one starts none and no layer weight.
TEST_F(FruitRoamTest, ABounceWithinFiveFramesOfTheLastLeavesTheGroundAtOnce) {
    // The rows stand on both sides of the limit: 4 frames still count as a quick second bounce, 5
    // no longer do.
    struct Row {
        int framesAfter; // between the first bounce and the second landing
        bool atOnce;
    } rows[] = {{1, true}, {4, true}, {5, false}, {8, false}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.framesAfter);
        fruit();
        think(Frame);
        // A fall at 6 equals the template's default m_bounceAnimFullSpeed, which is why the layer
        // weight below is expected at its full 0.5. The following frame lets the roam see this
        // speed before the landing.
        m_mover->setSpeed(Vec2d(0.f, -6.f));
        think(Frame); // the speed before landing
        // The landing hook is called by hand with a flat edge, so no ground or collision is needed
        // and the frame of the landing is exact.
        roam()->bounceUtility_UpdateJumpOrFall_onIsOnGround(Vec2d(1.f, 0.f), 0);
        ASSERT_EQ(roam()->getState(), Bor_AIFruitRoamingBehavior::State_Landing);
        EXPECT_EQ(roam()->getPreBounce().m_active, 1);
        EXPECT_FLOAT_EQ(roam()->getPreBounce().m_duration, 0.1f) << "the shortest bounce animation";
        EXPECT_FLOAT_EQ(roam()->getLayer(Bor_AIFruitRoamingBehavior::Layer_Upward).m_weight, 0.5f);
        EXPECT_EQ(m_mover->getSpeedMultiplier().x, 0.8f);
        // Read after the first landing has been counted, so the second landing must add exactly
        // one.
        const u32 bounces = roam()->getBounceCount();
        const int held = until(Bor_AIFruitRoamingBehavior::State_Airborne);
        // 0.1 s is 6 frames at 60 frames per second. A timeout in until() returns -1 and fails
        // here too.
        EXPECT_GE(held, 6) << "held through the pre-bounce";
        EXPECT_GT(m_mover->getForce().y, 0.f) << "the bounce force";
        // Together with the frame after setSpeed this makes framesAfter frames: for the row of 4,
        // three here and one below. The fall speed is set again because the bounce has changed it.
        think(Frame, r.framesAfter - 1);
        m_mover->setSpeed(Vec2d(0.f, -6.f));
        think(Frame);
        roam()->bounceUtility_UpdateJumpOrFall_onIsOnGround(Vec2d(1.f, 0.f), 0);
        EXPECT_EQ(roam()->getBounceCount(), bounces + 1);
        // Both sides are booleans: a quick bounce must have no active pre-bounce, a later one must
        // have one.
        EXPECT_EQ(roam()->getPreBounce().m_active == 0, r.atOnce);
        if (r.atOnce) {
            EXPECT_EQ(roam()->getLayer(Bor_AIFruitRoamingBehavior::Layer_Upward).m_weight, 0.f);
            // Even without a pre-bounce the state is checked after one more frame of the mind, not
            // straight after the landing hook.
            think(Frame);
            EXPECT_EQ(roam()->getState(), Bor_AIFruitRoamingBehavior::State_Airborne) << "left the ground";
        }
        clearAll();
    }
}

// A bounce almost straight up on a flat edge: sideways by the side speed,
// first as the fruit's instance says, then the way it goes.
TEST_F(FruitRoamTest, AFlatBounceLeavesSidewaysFirstAsPlacedThenAsItGoes) {
    // The side speed is 0 by default, so it has to be set for a flat bounce to go sideways at all.
    // The maximum is put above the largest sideways speed expected here, 2.2.
    roamTpl()->m_flatBounceSideSpeed = 2.f;
    roamTpl()->m_maxBounceSpeed = 5.f;
    struct Row {
        const char* name;
        f32 placed; // the instance's initial bounce direction
        Vec2d edge;
        Vec2d speed;  // before the bounce
        // On a flat edge the speed along it is halved, then the side speed is added if the fruit
        // was slow enough along the edge. A speed of 0.4 gives 0.2 + 2 = 2.2; a speed of 2 is over
        // the default threshold of 0.5 and gives just 1.
        f32 sideways; // speed x after, NaN: either sign of 2
    } rows[] = {
        {"placed to the left", -1.f, Vec2d(1.f, 0.f), Vec2d(0.f, -3.f), -2.f},
        {"placed to the right", 1.f, Vec2d(1.f, 0.f), Vec2d(0.f, -3.f), 2.f},
        {"moving right beats the placement", -1.f, Vec2d(1.f, 0.f), Vec2d(0.4f, -3.f), 2.2f},
        {"too fast along the edge: no side speed", -1.f, Vec2d(1.f, 0.f), Vec2d(2.f, -3.f), 1.f},
        {"a slope: no side speed", -1.f, Vec2d(0.70710678f, 0.70710678f), Vec2d(0.f, -3.f), NAN},
        {"no placement: a random side", 0.f, Vec2d(1.f, 0.f), Vec2d(0.f, -3.f), NAN},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        fruit();
        m_fruit->setInitialBounceDirection(r.placed);
        // The roam holds its own copy of the placement and takes it from the fruit on a reset.
        // Without this call the value set on the instance would not reach the bounce.
        m_fruit->resetState();
        ASSERT_EQ(roam()->getInitialBounceDirection(), r.placed);
        m_mover->setSpeed(r.speed);
        roam()->bounceUtility_bounceOnEdge_applyBouncePhysics(m_mover, r.edge);
        const f32 x = m_mover->getSpeed().x;
        // The slope has to be tested before the NaN case, because its row also holds NaN and would
        // otherwise be taken for a random side.
        if (r.edge.y != 0.f) {
            // The speed is split along the edge and across it, scaled by 0.5 and 0.1, and put
            // together again without mirroring the part across. For (0, -3) both parts are about
            // -2.121, so x is -0.75 + 0.15 = -0.6.
            EXPECT_NEAR(x,
                        0.70710678f * (r.speed.dot(r.edge) * 0.5f) -
                            0.70710678f * (r.speed.dot(Vec2d(-r.edge.y, r.edge.x)) * 0.1f),
                        1e-4f);
        } else if (std::isnan(r.sideways)) {
            // The side is random, so just the size can be checked: no speed along the edge, plus
            // or minus 2.
            EXPECT_FLOAT_EQ(std::fabs(x), 2.f);
        } else {
            EXPECT_NEAR(x, r.sideways, 1e-5f);
        }
        // These are the rows that fall straight onto a flat edge, where the placement or chance
        // picks the side.
        if (r.speed.x == 0.f && r.edge.y == 0.f) {
            EXPECT_EQ(roam()->getInitialBounceDirection(), 0.f) << "used once";
            // The next flat bounce goes the way the fruit now goes.
            m_mover->setSpeed(Vec2d(x > 0.f ? 0.2f : -0.2f, -3.f));
            // The placement is spent by now, so the sign of the small speed decides: 0.2 * 0.5 + 2
            // = 2.1, or the same to the left.
            roam()->bounceUtility_bounceOnEdge_applyBouncePhysics(m_mover, r.edge);
            EXPECT_NEAR(m_mover->getSpeed().x, x > 0.f ? 2.1f : -2.1f, 1e-5f);
        }
        clearAll();
    }
}

// Falling onto a player: back to the last position and a landing on an
// edge tilted away from the player's side.
TEST_F(FruitRoamTest, AFruitFallingOnAPlayersHeadBouncesLeaningAwayFromIt) {
    // The default tilt is about 0.1745 radians, or 10 degrees, so the tilted edges are about
    // (0.985, -0.174) and (0.985, 0.174). The first falls to the right, and its upward normal
    // leans right, away from a player on the left.
    const f32 t = roamTpl()->m_playerBounceTilt.ToRadians();
    // The hero's ear keeps a pointer to this local shape. It must outlive every row, and the
    // pointer is cleared at the end before the shape goes out of scope.
    PhysShapeCircle head(0.5f);
    struct Row {
        const char* name;
        f32 playerX; // the player's centre, below the fruit
        f32 speedY;  // the fruit's vertical speed
        bool bounces;
        Vec2d edge;
    } rows[] = {
        {"a player on the left: leaning right", -0.6f, -3.f, true, Vec2d(std::cos(t), -std::sin(t))},
        {"a player on the right: leaning left", 0.6f, -3.f, true, Vec2d(std::cos(t), std::sin(t))},
        {"straight below: flat", 0.f, -3.f, true, Vec2d(1.f, 0.f)},
        {"rising through it: no bounce", -0.6f, 3.f, false, Vec2d(0.f, 0.f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_heroEar.shape = &head;
        m_heroEar.shapePos = Vec2d(r.playerX, 2.2f);
        fruit(m_tpl, Vec2d(0.f, 3.4f), true);
        // A frame at height 3.4 gives the roam the last position to which the bounce puts the
        // fruit back.
        think(Frame);
        m_mover->setSpeed(Vec2d(0.f, r.speedY));
        // The fruit is moved by hand down to 2.9, close above the player's centre at 2.2, instead
        // of waiting for it to fall there.
        m_moverActor->set2DPos(Vec2d(0.f, 2.9f));
        if (m_phantom)
            m_phantom->Update(0.f);
        think(Frame);
        EXPECT_EQ(roam()->getState() == Bor_AIFruitRoamingBehavior::State_Landing, r.bounces);
        // The rising row expects no landing, so its zero edge is a filler and is not compared.
        if (r.bounces) {
            EXPECT_NEAR(m_moverActor->get2DPos().y, 3.4f, 1e-5f) << "back where it was";
            EXPECT_NEAR(roam()->getLandingEdgeDir().x, r.edge.x, 1e-5f);
            EXPECT_NEAR(roam()->getLandingEdgeDir().y, r.edge.y, 1e-5f);
        }
        clearAll();
        // The phantom belonged to the cleared row; the null keeps the next row from updating it if
        // it gets none of its own.
        m_phantom = nullptr;
    }
    m_heroEar.shape = nullptr;
}

// Without an animated component the pre-bounce still holds the wall pause,
// and the jump and fall play the idle animation.
TEST_F(FruitRoamTest, TheWallPauseIsTimedWithoutAnAnimatedComponent) {
    fruit();
    think(Frame);
    // The speed towards the wall is held for one frame, so that the roam has seen it before the
    // hook reports the bounce.
    m_mover->setSpeed(Vec2d(3.f, 0.f));
    think(Frame);
    // As the mix-in bounces it: the mirrored speed, then the hook.
    m_mover->setSpeed(Vec2d(-3.f, 0.f));
    roam()->bounceUtility_UpdateBounceOnWall_onBouncingOnWall(Vec2d(1.f, 0.f), Vec2d(-3.f, 0.f));
    ASSERT_EQ(roam()->getState(), Bor_AIFruitRoamingBehavior::State_WallPause);
    EXPECT_EQ(roam()->isAnimLocked(), 1);
    EXPECT_EQ(m_mover->getSpeedMultiplier().x, 0.f) << "frozen";
    EXPECT_EQ(m_mover->getSpeed().x, 0.f);
    const f32 duration = roam()->getPreBounce().m_duration;
    EXPECT_GT(duration, 0.f);
    const int frames = until(Bor_AIFruitRoamingBehavior::State_Airborne);
    // The small subtraction absorbs float error: 0.1 s at 60 frames per second may divide to
    // slightly more than 6, which ceil would turn into 7.
    EXPECT_EQ(frames, int(std::ceil(duration / Frame - 1e-3f)));
    EXPECT_EQ(m_mover->getSpeed().x, -3.f) << "the bounced speed back";
    // A downward speed makes the next frame a fall, for which the idle animation is expected.
    m_mover->setSpeed(Vec2d(0.f, -1.f));
    think(Frame);
    EXPECT_EQ(roam()->getCurrentAnim(), roamTpl()->m_idleAnim);
    EXPECT_EQ(m_fruit->getAnimatedComponent(), nullptr);
}

// The roam needs a fruit as its mind. On a plain creature mind getFruit() is null and each update
// must leave the mover alone, with one message for three updates.
TEST_F(FruitRoamTest, OnAnotherMindTheRoamDoesNothingAndSaysSoOnce) {
    Bor_SimpleAIComponent_Template simple;
    simple.m_defaultBehavior = new Bor_AIFruitRoamingBehavior_Template();
    mover(Vec2d(0.f, 3.f));
    m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
    Bor_SimpleAIComponent* mind = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_moverActor, simple);
    auto* r = DynamicCast<Bor_AIFruitRoamingBehavior>(mind->getCurrentBehavior());
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->getFruit(), nullptr);
    m_mover->setSpeed(Vec2d(1.f, 0.f));
    // The capture starts before the first update, since the message may come on any of the three.
    testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i)
        mind->Update(Frame);
    const std::string said = testing::internal::GetCapturedStderr();
    EXPECT_EQ(m_mover->getSpeed().x, 1.f) << "no initial speed given";
    // No fruit was built here, so the fixture's helper finds nothing and the test has to use r.
    EXPECT_EQ(roam(), nullptr);
    size_t lines = 0;
    // Each search starts one character after the last match, so every occurrence is counted, even
    // two on one line.
    for (size_t at = said.find("Fruit roam"); at != std::string::npos; at = said.find("Fruit roam", at + 1))
        ++lines;
    EXPECT_EQ(lines, 1u);
    // Cleared here, while the local template simple still exists for the component that uses it.
    clearAll();
}

} // namespace

namespace {

using namespace ZOK;

TEST(FruitRoamTemplateTest, TheDefaultsAndAFilledRecordReadBack) {
    Bor_AIFruitRoamingBehavior_Template d;
    EXPECT_EQ(d.m_bounceHeight, 1.1f);
    EXPECT_EQ(d.m_gravityMultiplier, 1.f);
    EXPECT_EQ(d.m_unused5, 100.f);
    EXPECT_EQ(d.m_nearTopSpeed, 2.f);
    // The three angles are 80, 20 and 10 degrees, compared in radians.
    EXPECT_NEAR(d.m_playerBounceMaxAngle.ToRadians(), 1.396263f, 1e-6f);
    EXPECT_NEAR(d.m_playerBounceSideAngle.ToRadians(), 0.3490658f, 1e-6f);
    EXPECT_NEAR(d.m_playerBounceTilt.ToRadians(), 0.1745329f, 1e-6f);
    EXPECT_EQ(d.m_bounceSpeedFactorA, 0.5f);
    EXPECT_EQ(d.m_bounceSpeedFactorB, 0.1f);
    EXPECT_EQ(d.m_bounceAnimFullSpeed, 6.f);
    EXPECT_EQ(d.m_bounceAnimMaxWeight, 0.5f);
    EXPECT_EQ(d.m_unused16, 50.f);
    EXPECT_EQ(d.m_maxBounceSpeed, 1.f);
    EXPECT_EQ(d.m_canAttachToCharacters, 1);
    EXPECT_EQ(d.m_flatBounceSideSpeed, 0.f);
    EXPECT_EQ(d.m_bounceOnPlayersEnabled, 1);
    EXPECT_EQ(d.m_bounceAnimMinDuration, 0.1f);
    EXPECT_EQ(d.m_flatBounceSpeedThreshold, 0.5f);
    EXPECT_EQ(d.m_bounceAnimMaxDuration, 0.2f);
    EXPECT_EQ(d.m_fruitReactionSpeedFactor, 1.2f);
    EXPECT_EQ(d.m_fruitReactionUpBoost, 2.f);
    EXPECT_EQ(d.m_scaleSmoothing, 0.9f);
    EXPECT_EQ(d.m_stretchFactor, 1.1f);
    EXPECT_EQ(d.m_stretchFullSpeed, 6.f);
    EXPECT_EQ(d.m_idleAnim, StringID("Idle"));
    EXPECT_FALSE(d.m_bounceFx.isValid());
    // The record after the behaviour name: 37 words and one Vec2d.
    TemplateAIBehavior bare;
    // A bare behaviour's record gives the length of the part shared by all behaviours, so the
    // offsets below start at the roam's own first field.
    const testsupport::Bytes base = testsupport::writeRecord(bare, ESerializeFlag_DataWrite);
    const testsupport::Bytes bytes = testsupport::writeRecord(d, ESerializeFlag_DataWrite);
    // 37 * 4 + 8 = 156 bytes. A field added to the record or dropped from it shows here first.
    ASSERT_EQ(bytes.size(), base.size() + 156u);
    const size_t at = base.size();
    EXPECT_EQ(testsupport::be32At(bytes, at), 0x3F8CCCCDu) << "bounce height 1.1";
    EXPECT_EQ(testsupport::be32At(bytes, at + 4 * 4), 0x42C80000u) << "the fifth field, 100";
    EXPECT_EQ(testsupport::be32At(bytes, at + 4 * 17), 1u) << "can attach to characters";
    // 4 * 21 counts the Vec2d as one word; the extra 4 is its second component. The field is thus
    // 88 bytes into the roam's part.
    EXPECT_EQ(testsupport::be32At(bytes, at + 4 * 21 + 4), 1u) << "bounce on players, after the Vec2d";

    Bor_AIFruitRoamingBehavior_Template filled;
    filled.m_bounceHeight = 2.f;
    filled.m_unused4 = 7.f;
    filled.m_playerBounceTilt = Angle(0.5f);
    filled.m_initialSpeed = Vec2d(1.5f, -2.f);
    filled.m_verticalFruitReaction = 1;
    filled.m_idleAnim = StringID("Roll");
    filled.m_rotationSpeed = Angle(3.f);
    filled.m_afterFirstBounceFx = StringID("sparkles");
    const testsupport::Bytes full = testsupport::writeRecord(filled, ESerializeFlag_DataWrite);
    Bor_AIFruitRoamingBehavior_Template back;
    const testsupport::ReadResult result = testsupport::readRecord(back, full, ESerializeFlag_DataRead);
    ASSERT_FALSE(result.failed);
    // Nothing may be left over: a reader that skips a field could still return without failing.
    EXPECT_EQ(result.left, 0u);
    EXPECT_EQ(back.m_bounceHeight, 2.f);
    EXPECT_EQ(back.m_unused4, 7.f) << "kept without effect";
    EXPECT_EQ(back.m_playerBounceTilt.ToRadians(), 0.5f);
    EXPECT_EQ(back.m_initialSpeed.x, 1.5f);
    EXPECT_EQ(back.m_initialSpeed.y, -2.f);
    EXPECT_EQ(back.m_verticalFruitReaction, 1);
    EXPECT_EQ(back.m_idleAnim, StringID("Roll"));
    EXPECT_EQ(back.m_rotationSpeed.ToRadians(), 3.f);
    EXPECT_EQ(back.m_afterFirstBounceFx, StringID("sparkles"));
    Bor_AIFruitRoamingBehavior_Template cut;
    // Three bytes less leave the last word with a single byte, so the read must fail and not fill
    // the field from a partial word.
    EXPECT_TRUE(testsupport::readRecord(cut, full.data(), full.size() - 3, ESerializeFlag_DataRead).failed);
}

} // namespace
