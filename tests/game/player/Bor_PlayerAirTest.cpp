// The hero's air movement: steering with its blocks, brake and wall rule;
// the air-punch physics; the crush slam; the whirlwing glide, its fall
// control and its winds; the whirlwing stance's values.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/actors/ActorBind.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysWorld.h"
#include "tests/game/player/HeroGroundTestSupport.h"

namespace {

using namespace herotest;

// The tests put a loaded hero in the air with nothing under him, write input, timers or state
// straight into his fields, call his physics or stance methods by hand and read back what they
// left on the mover: force, speed and multipliers. No frame of the world runs in between, so a
// force that is read was added by the calls since the last reset. airborne builds that start and
// closeHero ends it, which lets the table tests begin each row with a fresh hero. The wind tests
// build on the same start and also register wind zones with the physics world, which have to be
// taken out again before the fixture closes. The plain numbers in the tables rest on the fixture's
// template values, so changing those there means recomputing them here.
constexpr f32 AirTestStep = 1.f / 60.f;

class HeroAirTest : public HeroGroundFixture {
protected:
    // In the air at (0, 5) under gravity 40 along (0, -1), falling.
    Hero& airborne(const Vec2d& speed) {
        // No polyline is passed, so he starts without ground. The returned reference lasts until
        // closeHero deletes the actor.
        Hero& h = hero(Vec2d(0.f, 5.f));
        h.m_currentGravityDir = Vec2d(0.f, -1.f);
        h.m_currentGravity = Vec2d(0.f, -40.f);
        // The hero and the mover each hold a gravity direction; both are set so that "down" and
        // "sideways" mean the same to the two of them.
        m_mover->setCurrentGravityDir(h.m_currentGravityDir);
        m_mover->setSurfing(0);
        h.changeState(&h.m_stateFalling);
        // Speed and forces come last, after the state change, so that whatever entering the
        // falling state does to them cannot leak into the values under test.
        m_mover->setSpeed(speed);
        m_mover->resetForces();
        return h;
    }
    // Stands in for the pad: direction and stick vector are written as if already read from the
    // input. The two must agree in sign, as they do in every call here.
    void push(Hero& h, u32 dir, const Vec2d& stick) {
        h.m_moveDir = Hero::EMoveDir(dir);
        h.m_moveData.m_appliedVector = stick;
    }
    // Deletes the actor and with it the hero, so earlier Hero references and m_mover must not be
    // used until airborne has run again. Clearing the pointer keeps the actor from being deleted a
    // second time through it.
    void closeHero() {
        delete m_moverActor;
        m_moverActor = nullptr;
    }
};

TEST_F(HeroAirTest, SteeringAsATable) {
    struct Case {
        const char* name;
        // Runs after airborne, on the live hero. The lambdas capture the fixture and not the
        // mover, because the table is built before any hero exists and m_mover changes with each
        // row.
        std::function<void(Hero&)> arrange;
        Vec2d speed;
        f32 force;    // along x
        u32 uTurning; // after the frame
        bool facesRight;
    };
    // The free force is 40. Along the motion it fades with speed: 2.5 leaves 20, which fits a
    // linear fade, 40 * (1 - 2.5 / 5), and at 6 nothing is left. Against the motion there is no
    // fade, so -6 still gets the full 40.
    const Case cases[] = {
        {"free steering from rest", [this](Hero& h) { push(h, Hero::MoveDir_Right, Vec2d(1.f, 0.f)); }, Vec2d(0.f, 0.f),
         40.f, 0, true},
        {"along the motion below the cap", [this](Hero& h) { push(h, Hero::MoveDir_Right, Vec2d(1.f, 0.f)); },
         Vec2d(2.5f, 0.f), 20.f, 0, true},
        {"along the motion at the cap", [this](Hero& h) { push(h, Hero::MoveDir_Right, Vec2d(1.f, 0.f)); },
         Vec2d(6.f, 0.f), 0.f, 0, true},
        {"against the motion: the full force", [this](Hero& h) { push(h, Hero::MoveDir_Right, Vec2d(1.f, 0.f)); },
         Vec2d(-6.f, 0.f), 40.f, 0, true},
        {"the reduced force",
         [this](Hero& h) {
             push(h, Hero::MoveDir_Right, Vec2d(1.f, 0.f));
             h.m_reducedAirForce = 1;
         },
         Vec2d(0.f, 0.f), 5.f, 0, true},
        {"a total block: no force, but the turn",
         [this](Hero& h) {
             push(h, Hero::MoveDir_Left, Vec2d(-1.f, 0.f));
             // Timer and time are equal, a block that has only just begun. Mode 0 takes away the
             // whole force, yet the turn still starts: blocking the steering does not block the
             // facing.
             h.m_airControlTimer = h.m_airControlTime = 0.3f;
             h.m_airControlMode = 0;
         },
         Vec2d(0.f, 0.f), 0.f, 2, true},
        {"a partial block half run out",
         [this](Hero& h) {
             push(h, Hero::MoveDir_Right, Vec2d(1.f, 0.f));
             // Half the block is left, 0.25 of 0.5 s. Mode 1 blends from the given share up to
             // full control: 0.2 + 0.8 * 0.5 = 0.6 of the force, so 40 * 0.6 = 24.
             h.m_airControlTime = 0.5f;
             h.m_airControlTimer = 0.25f;
             h.m_airControlMode = 1;
             h.m_airControlBlend = 0.2f;
         },
         Vec2d(0.f, 0.f), 40.f * (0.2f + 0.8f * 0.5f), 0, true},
        {"the brake of the last side speed",
         [](Hero& h) {
             // The brake needs both an idle stick and m_groundSlow: a side speed of 2 is then
             // answered by -4. The next row keeps the speed but clears the flag, and no force is
             // left.
             h.m_moveDir = Hero::MoveDir_None;
             h.m_groundSlow = 1;
         },
         Vec2d(2.f, 0.f), -4.f, 0, true},
        {"no brake at speed", [](Hero& h) { h.m_groundSlow = 0; }, Vec2d(2.f, 0.f), 0.f, 0, true},
        {"a touched wall ahead",
         [this](Hero& h) {
             push(h, Hero::MoveDir_Right, Vec2d(1.f, 0.f));
             SCollidableContact c;
             // The side of the contact relative to the hero is what counts: 0.3 to the right while
             // steering right is a wall ahead and removes the force. The next row mirrors the
             // point to -0.3 and keeps the full 40.
             c.m_contactPoint = pos() + Vec2d(0.3f, 0.f);
             c.m_edgeIndex = 0;
             StickToPolylineMoverAccess::contacts(*m_mover).push_back(c);
         },
         Vec2d(0.f, -1.f), 0.f, 0, true},
        {"a wall behind does not stop it",
         [this](Hero& h) {
             push(h, Hero::MoveDir_Right, Vec2d(1.f, 0.f));
             SCollidableContact c;
             c.m_contactPoint = pos() + Vec2d(-0.3f, 0.f);
             c.m_edgeIndex = 0;
             StickToPolylineMoverAccess::contacts(*m_mover).push_back(c);
         },
         Vec2d(0.f, 0.f), 40.f, 0, true},
        {"steering against the facing turns in the air",
         [this](Hero& h) { push(h, Hero::MoveDir_Left, Vec2d(-1.f, 0.f)); }, Vec2d(0.f, 0.f), -40.f, 2, true},
        {"righted in the air: no turn",
         [this](Hero& h) {
             push(h, Hero::MoveDir_Left, Vec2d(-1.f, 0.f));
             // Only the turn is suppressed; the steering force of -40 stays as in the row before.
             h.m_rightedInAir = 1;
         },
         Vec2d(0.f, 0.f), -40.f, 0, true},
        {"a supporting hero simply turns",
         [this](Hero& h) {
             push(h, Hero::MoveDir_Left, Vec2d(-1.f, 0.f));
             // Flag and link are set together to make him a supporting hero. He flips within the
             // call: the facing is already left and m_uTurning stays 0, whereas the other
             // left-steering rows start a turn (2) or none and still face right.
             h.m_moveFlags = Hero::MoveFlag_Supporting;
             h.m_supportLink = ObjectRef(5);
         },
         Vec2d(0.f, 0.f), -40.f, 0, false},
    };
    for (const Case& k : cases) {
        Hero& h = airborne(k.speed);
        k.arrange(h);
        // A step of 0 leaves the block timers as arranged, so the expected force follows from the
        // row's own numbers.
        h.UpdatePhysicAir(0);
        EXPECT_NEAR(m_mover->getForce().x, k.force, 1e-3f) << k.name;
        EXPECT_EQ(m_mover->getForce().y, 0.f) << k.name;
        EXPECT_EQ(h.m_uTurning, k.uTurning) << k.name;
        EXPECT_EQ(h.isLookingRight(), k.facesRight) << k.name;
        closeHero();
    }
    // Without a side speed limit there is no force along the motion.
    m_heroTpl.m_airMaxSideSpeed = 0.f;
    // With a cap of 0 a fade of the form speed / cap would divide by zero; the rule is no force
    // along the motion instead.
    Hero& h = airborne(Vec2d(1.f, 0.f));
    push(h, Hero::MoveDir_Right, Vec2d(1.f, 0.f));
    h.UpdatePhysicAir(0);
    EXPECT_EQ(m_mover->getForce().x, 0.f);
    push(h, Hero::MoveDir_Left, Vec2d(-1.f, 0.f));
    // Forces add up on the mover, so the second call needs a clean start to be read alone.
    m_mover->resetForces();
    h.UpdatePhysicAir(0);
    EXPECT_NEAR(m_mover->getForce().x, -40.f, 1e-4f) << "against the motion the full force still";
}

// Follows the permission flag through its cycle: preparing uses it up, cancelling ends the effect
// without giving it back, and only a reset, direct or by entering the jump state, allows the next
// air punch.
TEST_F(HeroAirTest, TheAirPunchPhysicsPreparesCancelsAndResets) {
    Hero& h = airborne(Vec2d(0.f, 0.f));
    h.preparePhysicAirHit();
    EXPECT_FLOAT_EQ(h.m_airHitTimer, m_heroTpl.m_airHitTime);
    EXPECT_EQ(h.m_gravityMode, 1u);
    EXPECT_FLOAT_EQ(h.m_gravityModeMultiplier, m_heroTpl.m_airHitGravityMultiplier);
    EXPECT_EQ(m_mover->getSpeedMultiplier(), m_heroTpl.m_airHitSpeedMultiplier);
    EXPECT_EQ(h.m_airHitActive, 1u);
    EXPECT_EQ(h.m_airHitAllowed, 0u);
    // Once per landing.
    h.cancelPhysicAirHit();
    EXPECT_EQ(h.m_airHitActive, 0u);
    EXPECT_EQ(h.m_gravityMode, 0u);
    EXPECT_EQ(m_mover->getSpeedMultiplier(), Vec2d(1.f, 1.f));
    // Zeroed by hand so that a refused prepare can be told from one that ran: the timer would
    // otherwise still hold a value from the first.
    h.m_airHitTimer = 0.f;
    h.preparePhysicAirHit();
    EXPECT_EQ(h.m_airHitActive, 0u) << "not allowed again before the reset";
    EXPECT_EQ(h.m_airHitTimer, 0.f);
    h.resetPhysicAirHit();
    EXPECT_EQ(h.m_airHitAllowed, 1u);
    // A size-reduced hero gets the reduced multiplier.
    m_heroTpl.m_airHitSpeedMultiplierReduced = Vec2d(0.1f, 0.2f);
    m_moverActor->setWorldInitialScale(Vec2d(1.f, 1.f));
    // Half the initial world scale of 1 makes him size-reduced. The template value changed after
    // loading is still picked up, so the multiplier is read from the template when the punch is
    // prepared.
    m_moverActor->setScale(Vec2d(0.5f, 0.5f));
    ASSERT_TRUE(h.isSizeReduced());
    h.preparePhysicAirHit();
    EXPECT_EQ(m_mover->getSpeedMultiplier(), Vec2d(0.1f, 0.2f));
    // Entering the jump state resets it.
    h.changeState(&h.m_stateJump);
    EXPECT_EQ(h.m_airHitActive, 0u);
    EXPECT_EQ(h.m_airHitAllowed, 1u);
}

TEST_F(HeroAirTest, TheCrushSlamWaitsForTheFallOrItsTimer) {
    // Rising: it waits for its timer.
    Hero& h = airborne(Vec2d(3.f, 4.f));
    // Three steps of 1/60 s make up 0.05 s. The first only counts down; by the third the timer is
    // clamped to exactly 0 and the slam fires.
    h.m_crushHitTimer = 0.05f;
    h.UpdatePhysicCrushHit(AirTestStep);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(3.f, 4.f));
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f));
    h.UpdatePhysicCrushHit(AirTestStep);
    h.UpdatePhysicCrushHit(AirTestStep);
    EXPECT_EQ(h.m_crushHitTimer, 0.f);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(3.f, 0.f)) << "the vertical speed cancelled in one step";
    // The sideways speed of 3 is kept and the downward force is there once, so the waiting steps
    // added none.
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, -m_heroTpl.m_crushHitSpeed));
    // Done: nothing more.
    m_mover->resetForces();
    // A timer at 0 means the slam has been spent, so a further step adds no second push.
    h.UpdatePhysicCrushHit(AirTestStep);
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f));
    closeHero();
    // Already falling: at once.
    Hero& falling = airborne(Vec2d(-1.f, -2.f));
    // A full second is left, but a downward speed ends the wait in the first step. The fall of 2
    // is cancelled too, so the slam starts from the same vertical speed whether he rose or fell.
    falling.m_crushHitTimer = 1.f;
    falling.UpdatePhysicCrushHit(AirTestStep);
    EXPECT_EQ(falling.m_crushHitTimer, 0.f);
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(-1.f, 0.f));
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, -m_heroTpl.m_crushHitSpeed));
}

TEST_F(HeroAirTest, TheWhirlwingStanceSetsTheMoverAndBack) {
    Hero& h = airborne(Vec2d(0.f, 0.f));
    h.setStance(Hero::Stance_Whirlwing);
    EXPECT_EQ(m_mover->getAirFrictionMultiplier(), m_heroTpl.m_whirlwingAirDrag);
    EXPECT_EQ(m_mover->getUnstickForceMultiplier(), m_heroTpl.m_whirlwingUnstickThreshold);
    // The stance switches the mover's gravity off; the glide step then sets its own multiplier, as
    // the table in the next test shows. Going back to standing must restore all three multipliers,
    // or the glide's values would stay on the mover.
    EXPECT_EQ(m_mover->getGravityMultiplier(), 0.f);
    EXPECT_FLOAT_EQ(h.m_whirlwingLiftTimer, m_heroTpl.m_whirlwingLiftTime);
    EXPECT_EQ(h.m_previousStance, Hero::Stance_Stand);
    h.setStance(Hero::Stance_Stand);
    EXPECT_EQ(m_mover->getAirFrictionMultiplier(), 0.f);
    EXPECT_EQ(m_mover->getUnstickForceMultiplier(), 1.f);
    EXPECT_EQ(m_mover->getGravityMultiplier(), 1.f);
    EXPECT_EQ(h.m_previousStance, Hero::Stance_Whirlwing);
}

TEST_F(HeroAirTest, TheGlideSteersBrakesAndControlsTheFall) {
    struct Case {
        const char* name;
        Vec2d speed;
        Vec2d stick;
        f32 lift; // seconds of lift left
        // Along the motion the side force fades to the cap: at 1.5 of 3, 100 * (1 - 1.5 / 3) = 50.
        // Beyond it the brake works on the excess, 20 * (4 - 3) = 20 against the motion, and adds
        // to a force steered the same way: -120.
        f32 sideForce;
        f32 upForce;
        // While not rising, gravity fades with the fall speed: 0.5 * (1 - 2 / 4) = 0.25 at 2 and 0
        // at the cap of 4. A vertical speed of 0 counts as not rising and gives 0.5; rising gives
        // 1.
        f32 gravity;
    };
    // Side force 100, cap 3, brake 20; fall cap 4, multiplier 0.5; lift 0.5.
    const Case cases[] = {
        {"steering from rest, falling at 2", Vec2d(0.f, -2.f), Vec2d(1.f, 0.f), 0.f, 100.f, 0.f, 0.25f},
        {"along the motion below the cap", Vec2d(1.5f, 0.f), Vec2d(1.f, 0.f), 0.f, 50.f, 0.f, 0.5f},
        {"over the cap: only the brake", Vec2d(4.f, 0.f), Vec2d(1.f, 0.f), 0.f, -20.f, 0.f, 0.5f},
        {"against the motion over the cap", Vec2d(4.f, 0.f), Vec2d(-1.f, 0.f), 0.f, -100.f - 20.f, 0.f, 0.5f},
        {"the lift removes half the fall", Vec2d(0.f, -2.f), Vec2d(0.f, 0.f), 0.3f, 0.f, 1.f / AirTestStep, 0.25f},
        {"at the fall cap: no gravity", Vec2d(0.f, -4.f), Vec2d(0.f, 0.f), 0.f, 0.f, 0.f, 0.f},
        {"over it: a small push up", Vec2d(0.f, -6.f), Vec2d(0.f, 0.f), 0.f, 0.f, 0.1f * 2.f / AirTestStep, 0.f},
        {"rising: full gravity", Vec2d(0.f, 2.f), Vec2d(0.f, 0.f), 0.f, 0.f, 0.f, 1.f},
    };
    for (const Case& k : cases) {
        Hero& h = airborne(k.speed);
        h.m_moveData.m_appliedVector = k.stick;
        h.m_moveDir =
            k.stick.x > 0.f ? Hero::MoveDir_Right : (k.stick.x < 0.f ? Hero::MoveDir_Left : Hero::MoveDir_None);
        h.m_whirlwingLiftTimer = k.lift;
        h.UpdatePhysicWhirlwing(AirTestStep);
        EXPECT_NEAR(m_mover->getForce().x, k.sideForce, 1e-3f) << k.name;
        // Upward forces are speed changes divided by the step. The lift takes 0.5 * 2 = 1 off the
        // fall, so 1 / (1/60) = 60; above the cap a tenth of the excess, 0.1 * (6 - 4) = 0.2,
        // gives 12.
        EXPECT_NEAR(m_mover->getForce().y, k.upForce, 1e-2f) << k.name;
        EXPECT_NEAR(m_mover->getGravityMultiplier(), k.gravity, 1e-5f) << k.name;
        EXPECT_FALSE(std::isnan(m_mover->getSpeed().x)) << k.name;
        closeHero();
    }
    // The lift counts down; a total block takes the stick away.
    Hero& h = airborne(Vec2d(0.f, -1.f));
    // Shorter than one step of about 0.0167 s, so the timer has to stop at 0 and not go negative.
    h.m_whirlwingLiftTimer = 0.01f;
    h.m_airControlTimer = 0.2f;
    h.m_airControlMode = 0;
    h.m_moveData.m_appliedVector = Vec2d(1.f, 0.f);
    h.UpdatePhysicWhirlwing(AirTestStep);
    EXPECT_EQ(h.m_whirlwingLiftTimer, 0.f);
    EXPECT_EQ(m_mover->getForce().x, 0.f);
    closeHero();
    // Without a side cap: no force along the motion, only the brake.
    m_heroTpl.m_whirlwingMaxSideSpeed = 0.f;
    Hero& still = airborne(Vec2d(0.f, -1.f));
    still.m_moveData.m_appliedVector = Vec2d(1.f, 0.f);
    still.UpdatePhysicWhirlwing(AirTestStep);
    EXPECT_EQ(m_mover->getForce().x, 0.f);
    closeHero();
    Hero& moving = airborne(Vec2d(2.f, -1.f));
    moving.m_moveData.m_appliedVector = Vec2d(1.f, 0.f);
    moving.UpdatePhysicWhirlwing(AirTestStep);
    // With a cap of 0 the whole speed of 2 is excess, so the brake takes its full share. The check
    // for NaN below guards the vertical force in this case without a side cap.
    EXPECT_NEAR(m_mover->getForce().x, -m_heroTpl.m_whirlwingOverSpeedBrake * 2.f, 1e-3f);
    EXPECT_FALSE(std::isnan(m_mover->getForce().y));
}

// Wind zones of the physics world around the hero: a box of 8 x 8 at the
// origin per wind.
class HeroWindTest : public HeroAirTest {
protected:
    void SetUp() override {
        HeroAirTest::SetUp();
        m_box.m_shapeType = PhysForceModifier::ShapeType_Box;
        m_box.m_boxData.m_width = 8.f;
        m_box.m_boxData.m_height = 8.f;
    }
    void TearDown() override {
        // The world was given the addresses of m_instances, so the winds go out before the fixture
        // is taken down and its members die. The owners are kept as refs because the blowers are
        // locals of the test, gone by now.
        for (size_t i = 0; i < m_count; ++i)
            PhysWorld::instance()->removeWindForce(m_owners[i], &m_instances[i]);
        HeroAirTest::TearDown();
    }
    void wind(const ObjectRef& owner, const Vec2d& force, const Vec2d& speedFactor) {
        // Each wind takes the next slot of fixed arrays, so the addresses handed over stay valid
        // as more are added. There is room for four winds in a test and no check beyond that.
        PhysForceModifier& m = m_modifiers[m_count];
        m = m_box;
        m.m_force = force;
        m.m_speedMultiplier = speedFactor;
        PhysForceModifier_Instance& i = m_instances[m_count];
        i.setModifier(&m);
        i.setFalloff(m.m_falloff);
        m_owners[m_count] = owner;
        PhysWorld::instance()->addWindForce(owner, &i, 0.f);
        ++m_count;
    }
    // Gliding at the origin with that speed: the glide's wind step alone.
    void blow(Hero& h, const Vec2d& speed) {
        // airborne leaves him at (0, 5); the zones lie at the origin, so he is moved there before
        // the winds are gathered.
        m_moverActor->setPos(Vec3d(0.f, 0.f, 0.f));
        m_mover->setSpeed(speed);
        m_mover->resetForces();
        h.helicoProcessWind();
    }
    PhysForceModifier m_box;
    PhysForceModifier m_modifiers[4];
    PhysForceModifier_Instance m_instances[4];
    ObjectRef m_owners[4];
    size_t m_count = 0;
};

TEST_F(HeroWindTest, AnUpWindLiftsASideWindSlowsAndTheHerosOwnIsIgnored) {
    // The helpers use the world's instance directly, so the test stops here if there is none.
    ASSERT_NE(PhysWorld::instance(), nullptr);
    Actor upBlower, sideBlower;
    Hero& h = airborne(Vec2d(0.f, 0.f));
    wind(upBlower.getRef(), Vec2d(0.f, 30.f), Vec2d(1.f, 1.f));
    blow(h, Vec2d(2.f, -1.f));
    EXPECT_NEAR(m_mover->getForce().y, 30.f * m_heroTpl.m_whirlwingUpWindFactor, 1e-4f) << "the up wind's share";
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(2.f, -1.f)) << "an up wind is no side wind";
    // Rising fast, the up wind adds nothing, and the upward speed is capped.
    blow(h, Vec2d(0.f, 12.f));
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f));
    // One call takes a tenth off the upward speed, 12 to 10.8, rather than cutting it to a fixed
    // limit at once.
    EXPECT_NEAR(m_mover->getSpeed().y, 12.f * 0.9f, 1e-4f);
    // A side wind scales the speed per axis.
    wind(sideBlower.getRef(), Vec2d(10.f, 0.f), Vec2d(0.5f, 1.f));
    blow(h, Vec2d(2.f, -1.f));
    EXPECT_NEAR(m_mover->getSpeed().x, 2.f * 0.5f * 1.f, 1e-5f);
    // The wind's own vertical factor is 1, so the 0.85 is the glide's own slowing in a side wind:
    // -1 becomes -0.85, while x goes from 2 to 1 by the wind's 0.5.
    EXPECT_NEAR(m_mover->getSpeed().y, -1.f * 0.85f, 1e-5f);
    // Both winds carried by the hero's own children do not blow him.
    m_moverActor->getBinding()->bindChild(upBlower.getRef());
    m_moverActor->getBinding()->bindChild(sideBlower.getRef());
    blow(h, Vec2d(2.f, -1.f));
    EXPECT_EQ(m_mover->getForce(), Vec2d(0.f, 0.f));
    EXPECT_EQ(m_mover->getSpeed(), Vec2d(2.f, -1.f));
    // The blowers die at the end of this body, before the hero's actor does, so the links are
    // undone while both sides still exist.
    m_moverActor->getBinding()->unbindAllChildren();
}

} // namespace
