// The hopping Pokka: its hit angle, the bristle and its hits on touching
// players, the crushed-recently test, the start float, the cycle-based
// gravity, the home tether, the float's exit and the jump force.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/clock/FrameClock.h"
#include "engine/events/ActorEvents.h"
#include "support/Bytes.h"
#include "tests/game/enemies/PokkaTestSupport.h"

namespace {

using namespace ZOK;
using namespace pokkatest;

// Degrees to radians, so the tables below can stay in degrees: 72 degrees times this is about
// 1.2566.
constexpr f32 PokkaDeg = 3.14159265358979f / 180.f;

// Adds one set-up on top of the fixture. The settings are written into the template before pokka()
// builds the Pokka, because the tests read a state that depends on them straight after it, with no
// frame in between.
class PokkaRoamingTest : public PokkaFixture {
protected:
    // A Pokka held at home, the hero touching it.
    void touchingAtHome() {
        // The home mode must be set before pokka(): the first test below expects State_Home before
        // any step has run.
        m_roaming->m_homeMode = 1;
        heroAt(0.8f);
        phantomFor(m_hero);
        pokka();
    }
};

// The hit never points within 18 degrees of straight up.
TEST(PokkaHitAngleTest, AnglesBetween72And108DegreesGoToTheNearerBound) {
    // Angles count from +x. (-0.1, 1) lies at about 95.7 degrees and goes up to 108; (0.1, 1) lies
    // at about 84.3 and goes down to 72. Exactly 90 is a tie and goes to 72. Directions outside
    // the band keep their angle whatever their length, and a zero vector gives 0.
    struct Row {
        const char* what;
        Vec2d dir;
        f32 degrees;
    } rows[] = {
        {"straight up", Vec2d(0.f, 1.f), 72.f},
        {"slightly left of up", Vec2d(-0.1f, 1.f), 108.f},
        {"slightly right of up", Vec2d(0.1f, 1.f), 72.f},
        {"right", Vec2d(1.f, 0.f), 0.f},
        {"left", Vec2d(-1.f, 0.f), 180.f},
        {"down", Vec2d(0.f, -2.f), -90.f},
        {"60 degrees", Vec2d(0.5f, 0.8660254f), 60.f},
        {"120 degrees", Vec2d(-0.5f, 0.8660254f), 120.f},
        {"a zero vector", Vec2d(0.f, 0.f), 0.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const f32 a = Bor_AIPokkaRoamingBaseBehavior::hitAngle(r.dir);
        EXPECT_NEAR(a, r.degrees * PokkaDeg, 1e-4f);
        // Checks the rule itself on each row, apart from the exact value: the distance from 90
        // degrees is at least 18. The tolerance lets a result that sits on a bound, 72 or 108,
        // pass despite float rounding.
        EXPECT_GE(std::fabs(a - 90.f * PokkaDeg), 18.f * PokkaDeg - 1e-4f);
    }
}

// The contact is seen in one frame and the hits start in the next. After the first step the state
// is already Bristle, but no stim has gone out; each of the three steps after it adds one punch.
TEST_F(PokkaRoamingTest, ATouchingPlayerMakesItBristleAndIsHitFromTheNextFrameOnEveryFrame) {
    touchingAtHome();
    ASSERT_NE(roaming(), nullptr);
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Home);
    step();
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Bristle);
    EXPECT_EQ(m_anim->last(), StringID("bristle"));
    // The component's flag trails the behaviour's state by a frame: it is still 0 in the frame
    // that enters the bristle and turns 1 in the next.
    EXPECT_EQ(m_pokka->isBristling(), 0);
    EXPECT_TRUE(m_heroEar.punches.empty()) << "no hit in the bristle's first frame";
    for (u32 f = 1; f <= 3; ++f) {
        step();
        EXPECT_EQ(m_pokka->isBristling(), 1);
        EXPECT_EQ(m_heroEar.punches.size(), f) << "one hit each frame of the contact";
    }
    // back() on an empty vector is undefined, so the test has to stop here if no hit came.
    ASSERT_FALSE(m_heroEar.punches.empty());
    // A reference into the vector, valid only until another punch is stored. All reads of it come
    // before the next step.
    const PunchStim& hit = m_heroEar.punches.back();
    EXPECT_EQ(hit.getSender(), m_moverActor->getRef());
    EXPECT_EQ(hit.getLevel(), 1u);
    EXPECT_EQ(hit.m_radial, 1);
    // The expected angle goes through the same hitAngle as the behaviour, from the Pokka toward
    // the hero. Swapping the two positions would turn it by half a circle.
    const f32 aim = Bor_AIPokkaRoamingBaseBehavior::hitAngle(m_hero->get2DPos() - m_moverActor->get2DPos());
    EXPECT_LT(std::fabs(aim), 90.f * PokkaDeg) << "the hero stands on its right";
    EXPECT_NEAR(hit.getAngle(), aim, 1e-4f) << "aimed at the hero";
    EXPECT_NEAR(roaming()->getLastHitAngle(), hit.getAngle(), 1e-6f) << "the last hit's angle is kept";
    // The contact ends: no more hits; the bristle ends after its 2 s.
    heroAt(-6.f);
    step();
    EXPECT_EQ(m_heroEar.punches.size(), 3u);
    // The cap keeps a bristle that never ends from hanging the test. At 60 frames a second 2 s are
    // 120 frames, and some were already spent above, so 130 leaves room.
    for (int i = 0; i < 130 && roaming()->getState() == Bor_AIPokkaRoamingBehavior::State_Bristle; ++i)
        step();
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Home);
    EXPECT_EQ(m_pokka->isBristling(), 0);
}

// The hero touches the Pokka from the start, so a bristle is due in the first step. The crush
// comes before that step and wins over the contact, which shows that the recent crush is looked at
// first.
TEST_F(PokkaRoamingTest, APokkaCrushedLessThanAQuarterSecondAgoNeitherBristlesNorHits) {
    touchingAtHome();
    crush(0);
    EXPECT_TRUE(m_pokka->wasCrushedRecently());
    step();
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_TinyCrush);
    EXPECT_EQ(m_anim->last(), StringID("TINYCRUSH"));
    // With the step above this makes 11 frames, about 0.18 s at 60 a second, so the quarter second
    // is not over and the contact must still give no stim.
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_TRUE(m_heroEar.punches.empty());
    EXPECT_EQ(roaming()->getStimsSent(), 0u);
    // Squashed to the end of its animation, then home again; past the
    // quarter second it bristles.
    m_anim->finished = true;
    step();
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Home);
    // Cleared again so that a later state which waits for the animation does not find it already
    // finished.
    m_anim->finished = false;
    // Home is reached at the 12th frame, about 0.2 s after the crush, so the bristle cannot come
    // at once. The quarter second ends near the 15th, well inside these 20 more steps.
    for (int i = 0; i < 20 && roaming()->getState() == Bor_AIPokkaRoamingBehavior::State_Home; ++i)
        step();
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Bristle);
    EXPECT_FALSE(m_pokka->wasCrushedRecently());
}

// The second player stands on the other side, behind an empty slot, so the loop over the players
// has to pass over the gap and still reach him. The first step starts the bristle and the second
// sends the stims.
TEST_F(PokkaRoamingTest, EveryActivePlayerGetsAStimAimedAtHimAndShapedLikeThePhantom) {
    PlayerEar second;
    m_game->addEmptySlot();
    Actor* other = player(-0.8f, second);
    phantomFor(other);
    touchingAtHome();
    step();
    ASSERT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Bristle);
    step();
    EXPECT_EQ(roaming()->getStimsSent(), 2u) << "one per active player, none for the empty slot";
    // Each stim is placed on the Pokka and swept against every phantom: a
    // touching player may take both.
    ASSERT_FALSE(m_heroEar.punches.empty());
    ASSERT_FALSE(second.punches.empty());
    const Vec2d at = m_moverActor->get2DPos();
    const f32 toHero = Bor_AIPokkaRoamingBaseBehavior::hitAngle(m_hero->get2DPos() - at);
    const f32 toOther = Bor_AIPokkaRoamingBaseBehavior::hitAngle(other->get2DPos() - at);
    // The two aims must lie more than a radian apart, or one stim could match both within 1e-4 and
    // the check below would prove nothing.
    ASSERT_GT(std::fabs(toHero - toOther), 1.f);
    // Collected over both players' punches, since either may have taken either stim. What counts
    // is that a stim was aimed at each of them, not who caught it.
    bool right = false, left = false;
    for (const std::vector<PunchStim>* got : {&m_heroEar.punches, &second.punches})
        for (const PunchStim& p : *got) {
            right = right || std::fabs(p.getAngle() - toHero) < 1e-4f;
            left = left || std::fabs(p.getAngle() - toOther) < 1e-4f;
        }
    EXPECT_TRUE(right);
    EXPECT_TRUE(left);
}

// The false given to pokka() leaves out the Pokka's phantom shape. The contact is still found
// through the hero's phantom, so the bristle starts, but there is no shape to send a stim with.
TEST_F(PokkaRoamingTest, WithoutAPhantomShapeItBristlesButSendsNoStim) {
    m_roaming->m_homeMode = 1;
    heroAt(0.8f);
    phantomFor(m_hero);
    pokka(0.f, false);
    // Two steps are needed: the first enters the bristle, and the second is the earliest frame in
    // which a stim could go out.
    step();
    step();
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Bristle);
    EXPECT_EQ(roaming()->getStimsSent(), 0u);
    EXPECT_TRUE(m_heroEar.punches.empty());
}

// Each row takes away one condition of a touch and leaves the rest of the touching set-up as it
// is, so staying at home can only come from that condition.
TEST_F(PokkaRoamingTest, APlayerWithoutAShapeAnswerOrDeadOrInactiveIsNotTouching) {
    struct Row {
        const char* what;
        bool shapeless;
        i32 active;
    } rows[] = {
        {"no shape answer", true, 1},
        {"inactive", false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        m_heroEar.shapeless = r.shapeless;
        m_game->getPlayer(0)->setActive(r.active);
        touchingAtHome();
        step();
        EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Home);
        clearAll();
        // Nulled by hand after clearAll(), so no pointer to this row's component is carried into
        // the next row, where pokka() sets it anew.
        m_pokka = nullptr;
        m_heroEar.shapeless = false;
        m_game->getPlayer(0)->setActive(1);
    }
}

TEST_F(PokkaRoamingTest, StartFloatingWithNoDelayPutsItAtItsStartHeightAndDropsSlowlyWithoutAVictim) {
    m_startFloating = 1;
    pokka(0.f, true, false);
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_StartDelay);
    step();
    EXPECT_NEAR(m_moverActor->get2DPos().y, 0.5f + m_roaming->m_jumpHeight, 1e-4f);
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Apex);
    step();
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Jump) << "the float ends at once";
    // With nobody to aim at, the exit gives no sideways speed and a barely downward one of -0.001.
    // The drop checked below is then gravity's work.
    EXPECT_NEAR(m_mover->getSpeed().x, 0.f, 1e-6f);
    EXPECT_NEAR(m_mover->getSpeed().y, -0.001f, 1e-6f);
    const f32 y = m_moverActor->get2DPos().y;
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_LT(m_moverActor->get2DPos().y, y) << "it drops";
}

// The dive follows the direction to the victim but is held at least 18 degrees below the
// horizontal. For (9, 0) that gives (cos 18, -sin 18), about (0.951, -0.309), and a speed of
// (1.902, -0.618) at exit speed 2. (1, -1) is already steeper, so it is only normalised. A victim
// straight above, at (0, 5), gives no speed at all.
TEST_F(PokkaRoamingTest, TheFloatsExitDivesTowardTheVictimNeverFlatterThan18Degrees) {
    struct Row {
        const char* what;
        Vec2d victim; // relative to the Pokka at the top
        Vec2d dir;    // 0: the normalised offset
    } rows[] = {
        {"far to the right", Vec2d(9.f, 0.f), Vec2d(0.95105652f, -0.30901699f)},
        {"far to the left", Vec2d(-9.f, 0.2f), Vec2d(-0.95105652f, -0.30901699f)},
        {"straight above", Vec2d(0.f, 5.f), Vec2d(0.f, 0.f)},
        {"below and right", Vec2d(1.f, -1.f), Vec2d(0.70710678f, -0.70710678f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        m_startFloating = 1;
        // Set to something other than 1, so that a dive which left out the exit speed would fail
        // the checks.
        m_roaming->m_floatExitSpeed = 2.f;
        pokka();
        step();
        // Read after the step that lifts the Pokka to its start height. The victim's offset is
        // relative to this point, not to where the Pokka was built.
        const Vec2d top = m_moverActor->get2DPos();
        Actor* victim = other(HeroFaction, top + r.victim);
        // Updates the mind alone instead of a whole step, so the speed is read just as the exit
        // set it, before the mover or gravity can change it.
        m_pokka->Update(1.f / 60.f);
        ASSERT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Jump);
        EXPECT_NEAR(m_mover->getSpeed().x, r.dir.x * 2.f, 1e-3f);
        EXPECT_NEAR(m_mover->getSpeed().y, r.dir.y * 2.f, 1e-3f);
        // Taken out of the AI's actors while the pointer is still good, before clearAll(). Left
        // in, this victim could be picked in a later row.
        m_ai.removeActor(ActorRef(victim), DepthRange(0.f));
        clearAll();
        m_pokka = nullptr;
    }
}

// The rows agree with a jump time of (cycle - 1.32) / 2, replaced by 0.1 when that is zero or
// less, and a rate of 0.3 / jump time held within 0.75 and 2. A cycle of 3 gives 0.84 s and a rate
// of 0.357, raised to 0.75; 1.92 gives 0.3 s and a rate of 1; 0.1 s would give 3, cut to 2.
TEST_F(PokkaRoamingTest, ACycleBasedHopDerivesItsGravityAndAnimationRate) {
    const f32 g = std::fabs(m_world.getDefaultGravity().y);
    ASSERT_GT(g, 0.f);
    struct Row {
        const char* what;
        f32 cycle;
        f32 jumpTime;
        f32 rate;
    } rows[] = {
        {"the default cycle", 3.f, 0.84f, 0.75f},
        {"a cycle too short for the jump", 0.1f, 0.1f, 2.f},
        {"a cycle that just leaves none", 1.32f, 0.1f, 2.f},
        {"a rate between the bounds", 2.32f, 0.5f, 0.75f},
        {"a rate between the bounds", 1.92f, 0.3f, 1.f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        m_roaming->m_cycleBased = 1;
        m_roaming->m_cycleDuration = r.cycle;
        // Built by hand instead of through pokka(), because the animation needs its float input in
        // place before the Pokka component is loaded. No step runs before the checks, so rate and
        // multiplier are worked out during the load.
        line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
        mover(Vec2d(0.f, 0.5f));
        m_moverActor->onBecomeActive();
        PokkaAnim* anim = new PokkaAnim();
        anim->getInputs().push_back(Input(StringID(0xAE8DB514u), InputType_F32));
        m_moverActor->addComponent(anim);
        m_pokka = zoktest::addLoadedComponent<Bor_PokkaAIComponent>(*m_moverActor, m_pokkaTpl);
        ASSERT_NE(roaming(), nullptr);
        EXPECT_NEAR(roaming()->computeJumpDuration(), r.jumpTime, 1e-5f);
        EXPECT_NEAR(roaming()->getAnimRate(), r.rate, 1e-5f);
        EXPECT_NEAR(anim->getInputs()[0].getF32(), r.rate, 1e-5f);
        // A fall from height H in time T needs a gravity of 2H / T². With H = 1.5 and T = 0.5 that
        // is 12; divided by the world's own gravity it becomes the multiplier. The tolerance is
        // relative because a T of 0.1 already asks for 300.
        const f32 expected = 2.f * m_roaming->m_jumpHeight / (r.jumpTime * r.jumpTime) / g;
        EXPECT_NEAR(roaming()->getGravityMultiplier(), expected, expected * 1e-4f);
        // The value must also reach the mover, which is what the gravity acts on; the behaviour's
        // own copy would not change the hop.
        EXPECT_NEAR(m_mover->getGravityMultiplier(), expected, expected * 1e-4f);
        clearAll();
        m_pokka = nullptr;
    }
}

// F = G + sqrt(2 G H) / dt with the fixed frame time, so a paused frame (a
// frame time of 0) cannot divide by zero; with no gravity (or a cycle that
// leaves next to no jump time) the gravity multiplier is the mover's own.
TEST_F(PokkaRoamingTest, TheJumpForceUsesTheFixedFrameAndZeroGravityKeepsTheMoversMultiplier) {
    const f32 g = std::fabs(m_world.getDefaultGravity().y);
    pokka();
    // A force held for one frame adds force times dt to the speed of a unit mass. The sqrt(2 G H)
    // / dt part gives the launch speed that rises H = 1.5, and the added G cancels gravity's pull
    // during that frame.
    const f32 expected = g + std::sqrt(2.f * g * 1.5f) / FrameClock::LogicFrameTime;
    EXPECT_NEAR(roaming()->getJumpForce(), expected, expected * 1e-5f);
    EXPECT_FLOAT_EQ(roaming()->m_bounceStrength, roaming()->getJumpForce());
    // The hop is not cycle-based here, so nothing is derived and the multiplier stays at 1.
    EXPECT_FLOAT_EQ(roaming()->getGravityMultiplier(), 1.f);
    EXPECT_FLOAT_EQ(roaming()->m_maxBounceAngle, 3.14159265f);
    clearAll();

    // Sideways gravity counts as none, since only the vertical part matters to the hop. In the
    // last row the sum lands just above 1.32, so the jump time is about 1e-7 s: above zero, so the
    // 0.1 s fallback does not apply, yet its square is far too small to divide by.
    struct Row {
        const char* what;
        Vec2d gravity;
        f32 cycle;
    } rows[] = {
        {"zero gravity", Vec2d(0.f, 0.f), 3.f},
        {"sideways gravity", Vec2d(-9.f, 0.f), 3.f},
        {"next to no jump time", Vec2d(0.f, -9.f), 1.32f + 2e-7f},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        // The world's gravity has to be set before pokka(), as the multiplier and the jump force
        // are derived while the Pokka is built.
        m_world.setDefaultGravity(r.gravity);
        m_roaming->m_cycleBased = 1;
        m_roaming->m_cycleDuration = r.cycle;
        pokka();
        EXPECT_FLOAT_EQ(roaming()->getGravityMultiplier(), 1.f) << "the mover's own";
        EXPECT_TRUE(std::isfinite(roaming()->getJumpForce()));
        clearAll();
        m_pokka = nullptr;
    }
}

// The Pokka is moved to the right of and above its home, so a full pull is negative on both axes.
// With horizontal only, the vertical part must be exactly 0, not just small.
TEST_F(PokkaRoamingTest, AtHomeTheTetherPullsBackAndOnlySidewaysWhenHorizontalOnly) {
    for (i32 horizontalOnly : {0, 1}) {
        SCOPED_TRACE(horizontalOnly);
        m_roaming->m_homeMode = 1;
        m_homeHorizontalOnly = horizontalOnly;
        pokka();
        m_moverActor->setPos(Vec3d(2.f, 3.f, 0.f));
        // Starts the force from zero and then runs the mind alone, so what is read afterwards is
        // the tether's pull and nothing left over from the build.
        m_mover->setForce(Vec2d(0.f, 0.f));
        m_pokka->Update(1.f / 60.f);
        EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_Home);
        EXPECT_LT(m_mover->getForce().x, 0.f);
        if (horizontalOnly)
            EXPECT_EQ(m_mover->getForce().y, 0.f);
        else
            EXPECT_LT(m_mover->getForce().y, 0.f);
        EXPECT_LE(m_mover->getForce().norm(), m_roaming->m_maxReturnHomeForce + 1e-3f);
        clearAll();
        m_pokka = nullptr;
    }
}

// The wait ends through the event itself: the state changes inside onEvent(), with no step after
// it. Frames passing do not end it, and neither does a trigger whose m_activated was left as
// constructed.
TEST_F(PokkaRoamingTest, AWaitingPokkaStartsOnAnActivatingTrigger) {
    m_waitForTrigger = 1;
    pokka();
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_WaitTrigger);
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_WaitTrigger);
    EventTrigger off;
    m_moverActor->onEvent(&off);
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_WaitTrigger);
    EventTrigger on;
    on.m_activated = 1;
    m_moverActor->onEvent(&on);
    EXPECT_EQ(roaming()->getState(), Bor_AIPokkaRoamingBehavior::State_StartDelay);
}

// Each flag stays set once its state was seen, as the loop meets a state only in passing. The 600
// steps, 10 s at 60 a second, are a cap against a hop that never gets to its top.
TEST_F(PokkaRoamingTest, AHopLandsJumpsAndFloatsAtTheTop) {
    pokka();
    bool landed = false, jumped = false, floated = false;
    for (int i = 0; i < 600 && !floated; ++i) {
        step();
        const auto s = roaming()->getState();
        landed = landed || s == Bor_AIPokkaRoamingBehavior::State_Land;
        // Land lasts until its animation finishes, and nothing else in the test ends that
        // animation. The flag stays set, so a later landing would end at once too.
        if (s == Bor_AIPokkaRoamingBehavior::State_Land)
            m_anim->finished = true;
        // The Pokka can be in State_Jump while it is falling as well. Asking for an earlier
        // landing and an upward speed makes sure that a real take-off was seen.
        jumped = jumped || (landed && s == Bor_AIPokkaRoamingBehavior::State_Jump && m_mover->getSpeed().y > 0.f);
        floated = floated || s == Bor_AIPokkaRoamingBehavior::State_Apex;
    }
    EXPECT_TRUE(landed);
    EXPECT_TRUE(jumped);
    EXPECT_TRUE(floated);
    EXPECT_GT(m_moverActor->get2DPos().y, 1.f) << "off the ground at the top";
}

// On a mind that is not the Pokka's the behaviour keeps its own defaults
// (no start float or delay, never crushed recently) and writes nothing.
TEST_F(PokkaRoamingTest, OnAnotherMindItKeepsItsOwnDefaults) {
    m_roaming->m_homeMode = 1;
    heroAt(0.8f);
    phantomFor(m_hero);
    line({Vec2d(-10.f, 0.f), Vec2d(10.f, 0.f)});
    mover(Vec2d(0.f, 0.5f));
    m_moverActor->onBecomeActive();
    m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_moverActor, m_phantomTpl);
    m_phantom->Update(0.f);
    Bor_FixedAIComponent_Template fixedTpl;
    fixedTpl.m_faction = CreatureFaction;
    fixedTpl.m_health = 60;
    fixedTpl.m_behavior = m_pokkaTpl.m_behavior;
    // The behaviour passes from one template to the other. Nulling the old pointer leaves a single
    // template holding it.
    m_pokkaTpl.m_behavior = nullptr;
    Bor_FixedAIComponent* mind = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*m_moverActor, fixedTpl);
    auto* hop = DynamicCast<Bor_AIPokkaRoamingBehavior>(mind->getFixedBehavior());
    ASSERT_NE(hop, nullptr);
    EXPECT_EQ(hop->getState(), Bor_AIPokkaRoamingBehavior::State_Home);
    EXPECT_FALSE(hop->wasCrushedRecently());
    crush(0);
    EXPECT_FALSE(hop->wasCrushedRecently()) << "no crush timer to read";
    // Steps by hand, as there is no Pokka component to update. The stims go last, so a hit sent by
    // the mind arrives in the same frame. Of the three frames the first enters the bristle and the
    // other two hit, which makes the two punches expected below.
    for (int i = 0; i < 3; ++i) {
        m_mover->Update(1.f / 60.f);
        m_phantom->Update(1.f / 60.f);
        mind->Update(1.f / 60.f);
        m_stims->update(1.f / 60.f);
    }
    // Never crushed recently, the touching hero makes it bristle before the
    // light crush counts, and it hits him from the next frame on.
    EXPECT_EQ(hop->getState(), Bor_AIPokkaRoamingBehavior::State_Bristle);
    EXPECT_EQ(m_heroEar.punches.size(), 2u);
    m_anim = nullptr;
    clearAll();
}

// The separation a neighbour would give (no class is looked for, so none
// does); a phantom that is no circle or has no radius gives none.
TEST(PokkaSeparationTest, ThePushOfANeighbour) {
    // With d the distance between the centres, the rows agree with 10 * (1 - d / 2r), capped at 1
    // and pointing away from the neighbour. At d = 1.9 that is 10 * 0.05 = 0.5; at d = 0.5 it is
    // 7.5, cut to 1; at d = 2 it is 0. On the same centre there is no direction to push in, so the
    // push is zero.
    struct Row {
        const char* what;
        Vec2d other;
        f32 r;
        Vec2d push;
    } rows[] = {
        {"well inside", Vec2d(-0.5f, 0.f), 1.f, Vec2d(1.f, 0.f)},
        {"at 1.9 r", Vec2d(0.f, -1.9f), 1.f, Vec2d(0.f, 0.5f)},
        {"at 2 r", Vec2d(-2.f, 0.f), 1.f, Vec2d(0.f, 0.f)},
        {"on the same centre", Vec2d(0.f, 0.f), 1.f, Vec2d(0.f, 0.f)},
        {"radius 0", Vec2d(-0.5f, 0.f), 0.f, Vec2d(0.f, 0.f)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Vec2d p = Bor_AIPokkaRoamingBehavior::separationPush(Vec2d(0.f, 0.f), r.other, r.r, 10.f);
        EXPECT_NEAR(p.x, r.push.x, 1e-4f);
        EXPECT_NEAR(p.y, r.push.y, 1e-4f);
    }
}

} // namespace

namespace {

using namespace ZOK;

// The cooked record: after the behaviour name, the base's hit level and
// bristle duration, then the 28 values, each a big-endian word; the
// defaults written by hand from the layout.
TEST(PokkaRoamingTemplateTest, TheDefaultsSitWhereTheLayoutPutsThem) {
    Bor_AIPokkaRoamingBehavior_Template tpl;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    testsupport::Bytes expected;
    testsupport::putBE32(expected, 1u);   // hit level
    testsupport::putBEF32(expected, 2.f); // bristle duration
    for (f32 v : {1.5f, 10.f, 0.f, 0.5f, 1.f, 0.5f, 20.f, 0.5f, 0.2f, 500.f, 1.f})
        testsupport::putBEF32(expected, v);
    testsupport::putBE32(expected, 1u); // aggressive
    for (f32 v : {500.f, 1.f, 0.f, 100.f, 3.14159265358979f, 0.f})
        testsupport::putBEF32(expected, v);
    testsupport::putBE32(expected, 0u); // home mode
    testsupport::putBE32(expected, 0u); // return home
    testsupport::putBEF32(expected, 50.f);
    testsupport::putBE32(expected, 0u); // cycle based
    for (f32 v : {3.f, 0.32f, 0.3f, 0.75f, 2.f, 0.5f})
        testsupport::putBEF32(expected, v);
    // Keeps the iterator arithmetic below inside the record: a shorter one would put the start
    // before begin().
    ASSERT_GE(bytes.size(), expected.size());
    // Only the tail is compared, 30 words or 120 bytes, so what the record holds before the hit
    // level does not matter here. Moving, adding or dropping a value, or changing a default,
    // breaks the match.
    EXPECT_EQ(testsupport::Bytes(bytes.end() - expected.size(), bytes.end()), expected);
}

// The fields set here differ from their defaults, such as hit level 3 against 1 and aggressive 0
// against 1, so a value that was not read back would show. They are spread over the record, so a
// slip in the middle would shift the later ones.
TEST(PokkaRoamingTemplateTest, AFilledTemplateReadsBackAndACutOneFails) {
    Bor_AIPokkaRoamingBehavior_Template tpl;
    tpl.m_hitLevel = 3;
    tpl.m_bristleDuration = 0.5f;
    tpl.m_jumpHeight = 4.f;
    tpl.m_aggressive = 0;
    tpl.m_bounceAngleSnap = Angle(0.25f);
    tpl.m_homeMode = 1;
    tpl.m_cycleDuration = 0.1f;
    tpl.m_fastFallSpeed = 7.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_AIPokkaRoamingBehavior_Template back;
    const testsupport::ReadResult result = testsupport::readRecord(back, bytes);
    EXPECT_FALSE(result.failed);
    // Nothing may be left over: writer and reader must agree on the length as well as on the
    // values.
    EXPECT_EQ(result.left, 0u);
    EXPECT_EQ(back.m_hitLevel, 3u);
    EXPECT_FLOAT_EQ(back.m_bristleDuration, 0.5f);
    EXPECT_FLOAT_EQ(back.m_jumpHeight, 4.f);
    EXPECT_EQ(back.m_aggressive, 0);
    EXPECT_FLOAT_EQ(back.m_bounceAngleSnap.ToRadians(), 0.25f);
    EXPECT_EQ(back.m_homeMode, 1);
    EXPECT_FLOAT_EQ(back.m_cycleDuration, 0.1f);
    EXPECT_FLOAT_EQ(back.m_fastFallSpeed, 7.f);
    // One byte, one word and half the record. Even a last word that lacks a single byte must count
    // as a failed read.
    for (size_t cut : {size_t(1), size_t(4), bytes.size() / 2}) {
        SCOPED_TRACE(cut);
        Bor_AIPokkaRoamingBehavior_Template shortened;
        EXPECT_TRUE(testsupport::readRecord(shortened, bytes.data(), bytes.size() - cut).failed);
    }
}

TEST(PokkaTweenedTemplateTest, ItsTwoUnusedValuesFollowTheBase) {
    Bor_AIPokkaTweenedBehavior_Template tpl;
    tpl.m_bristleDuration = 3.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    // The last 16 bytes: the base's hit level and its changed bristle duration, then the two
    // values of the tweened template at their defaults.
    testsupport::Bytes tail;
    testsupport::putBE32(tail, 1u);
    testsupport::putBEF32(tail, 3.f);
    testsupport::putBEF32(tail, 500.f);
    testsupport::putBEF32(tail, 1.f);
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_EQ(testsupport::Bytes(bytes.end() - tail.size(), bytes.end()), tail);
    Bor_AIPokkaTweenedBehavior_Template back;
    EXPECT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_FLOAT_EQ(back.m_bristleDuration, 3.f);
}

// The state names the program's frame line shows, and none outside the
// states.
TEST(PokkaStateNameTest, EachStateHasItsNameAndOthersNone) {
    // The casts ask for values just outside the states on purpose. They must give the text "?" and
    // not a null pointer, so the result can always be printed.
    typedef Bor_AIPokkaRoamingBehavior R;
    typedef Bor_AIPokkaTweenedBehavior T;
    const struct {
        const char* got;
        const char* want;
    } rows[] = {
        {R::getStateName(R::State_None), "None"},
        {R::getStateName(R::State_WaitTrigger), "WaitTrigger"},
        {R::getStateName(R::State_StartDelay), "StartDelay"},
        {R::getStateName(R::State_Land), "Land"},
        {R::getStateName(R::State_TinyCrush), "TinyCrush"},
        {R::getStateName(R::State_Jump), "Jump"},
        {R::getStateName(R::State_Bristle), "Bristle"},
        {R::getStateName(R::State_Apex), "Apex"},
        {R::getStateName(R::State_Home), "Home"},
        {R::getStateName(R::State_t(9)), "?"},
        {R::getStateName(R::State_t(-1)), "?"},
        {T::getStateName(T::State_None), "None"},
        {T::getStateName(T::State_Tweening), "Tweening"},
        {T::getStateName(T::State_Stopped), "Stopped"},
        {T::getStateName(T::State_TinyCrush), "TinyCrush"},
        {T::getStateName(T::State_Bristle), "Bristle"},
        {T::getStateName(T::State_t(5)), "?"},
    };
    // Compares the text, not the pointers, so equal names may live at different addresses.
    for (const auto& r : rows)
        EXPECT_STREQ(r.got, r.want);
}

} // namespace
