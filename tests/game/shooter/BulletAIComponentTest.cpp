// Bullets that are whole actors, on the creature world: a physics body of
// the engine (PhysComponent over its template), idle behaviours for the
// launch, the flight and the two deaths, a target actor, and a camera
// whose screen box the off-screen rule reads.
#include "game/shooter/Bor_BulletAIComponent.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "core/math/AABB.h"
#include "core/math/MathConstants.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/PhysComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_LevelObjectEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace bulletaitest {

using namespace ZOK;
using Bullet = Bor_BulletAIComponent;
// One frame at 60 a second. The loops below count frames, so n updates stand for n / 60 seconds of
// bullet time.
constexpr f32 Dt = 1.f / 60.f;

// Fills the same four slots of either bullet template, plain or seeking, so one helper serves
// both. Each slot gets its own object, which lets the tests tell by pointer which behaviour is
// current.
template <class T>
void idleBehaviours(T& tpl) {
    tpl.m_launchBehavior = new creaturetest::IdleBehavior_Template();
    tpl.m_flightBehavior = new creaturetest::IdleBehavior_Template();
    tpl.m_impactDeathBehavior = new creaturetest::IdleBehavior_Template();
    tpl.m_hitDeathBehavior = new creaturetest::IdleBehavior_Template();
}

class BulletAITest : public creaturetest::CreatureFixture {
protected:
    // The templates are filled here, before a bullet is loaded from them. A test changes further
    // fields of m_tpl first and calls bullet() afterwards.
    void SetUp() override {
        CreatureFixture::SetUp();
        idleBehaviours(m_tpl);
        idleBehaviours(m_seekTpl);
        m_tpl.m_health = 1;
        m_tpl.m_lifeTime = 0.5f;
        m_seekTpl.m_speed = 4.f;
        m_seekTpl.m_turnRate = Angle(true, 90.f);
        // A manager is made just when none exists yet. If one is already there, m_cameras stays
        // null and the reset in TearDown leaves that manager alone.
        if (!CameraControllerManager::instance())
            m_cameras.reset(new CameraControllerManager());
        // The screen is a box of 10 by 10 about the origin: the default spawn point (0, 2) lies
        // inside it, and the points at x 20 and -20 lie well outside.
        CameraControllerManager::instance()->setScreenAABB(AABB(Vec2d(-5.f, -5.f), Vec2d(5.f, 5.f)));
    }
    void TearDown() override {
        m_cameras.reset();
        CreatureFixture::TearDown();
    }
    template <class C = Bullet, class T = Bor_BulletAIComponent_Template>
    C& bullet(const T& tpl, Vec2d at = Vec2d(0.f, 2.f)) {
        // Builds one bullet actor and points m_actor, m_body and m_bullet at it. The body is added
        // before the bullet component, so it is already on the actor when the bullet loads. A
        // second call makes another actor and moves the three pointers to it.
        m_actor = other(CreatureFaction, at);
        m_actor->setSerializable(0); // spawned at run time
        m_body = zoktest::addLoadedComponent<PhysComponent>(*m_actor, m_bodyTpl);
        C* b = zoktest::addLoadedComponent<C>(*m_actor, tpl);
        m_bullet = b;
        return *b;
    }
    // An actor box about its position, as the frame's box update gives it.
    void boxAt(Vec2d at) {
        // The tests call the component's Update directly, so no frame refreshes the box; position
        // and box are set together here. At x 20 the box spans 19.75 to 20.25, wholly past the
        // screen edge at 5.
        m_actor->setPos(Vec3d(at.x, at.y, 0.f));
        m_actor->setAABB(AABB(at - Vec2d(0.25f, 0.25f), at + Vec2d(0.25f, 0.25f)));
    }

    Bor_BulletAIComponent_Template m_tpl;
    Bor_SeekingBulletAIComponent_Template m_seekTpl;
    PhysComponent_Template m_bodyTpl;
    std::unique_ptr<CameraControllerManager> m_cameras;
    Actor* m_actor = nullptr;
    PhysComponent* m_body = nullptr;
    Bullet* m_bullet = nullptr;
};

TEST_F(BulletAITest, ALaunchedBulletNeverDirectedStaysPutInItsLaunchBehaviourAndDiesOfAge) {
    Bullet& b = bullet(m_tpl);
    // Only the launch is sent and no direction follows, so the bullet has no reason to leave its
    // launch behaviour except its age.
    Bor_EventBulletLaunch launch;
    m_actor->onEvent(&launch);
    ASSERT_EQ(b.getCurrentBehavior(), b.getLaunchBehavior());
    // 29 frames are 0.483 s, just short of the 0.5 s life. The three frames after them bring the
    // age to 0.533 s, which leaves room for rounding in the summed time.
    for (int i = 0; i < 29; ++i) {
        b.Update(Dt);
        EXPECT_EQ(m_body->getForce(), Vec2d(0.f, 0.f)) << "no motion while launching";
    }
    EXPECT_EQ(b.getCurrentBehavior(), b.getLaunchBehavior());
    for (int i = 0; i < 3; ++i)
        b.Update(Dt);
    EXPECT_EQ(b.getCurrentBehavior(), b.getImpactDeathBehavior()) << "0.5 s of life, launched or not";
    EXPECT_EQ(b.getHealth(), 0);
}

TEST_F(BulletAITest, ADirectedBulletFliesAtItsSpeedAgainstGravityAndAFrameOfNoTimeAddsNoForce) {
    m_tpl.m_speed = 3.f;
    Bullet& b = bullet(m_tpl);
    // The sender of the direction event is what the bullet records as its launcher, so a second
    // actor is needed to tell the two apart.
    Actor* launcher = other(CreatureFaction, Vec2d(-1.f, 2.f));
    EventSetDirection go;
    go.setSender(launcher->getRef());
    go.setDirection(Vec2d(-1.f, 0.f));
    m_actor->onEvent(&go);
    EXPECT_EQ(b.getCurrentBehavior(), b.getFlightBehavior());
    EXPECT_EQ(b.getLauncher(), launcher->getRef());
    EXPECT_EQ(m_body->getSpeed(), Vec2d(-3.f, 0.f));
    EXPECT_EQ(m_actor->isFlipped(), 1) << "flying left";
    // Clears what has gathered on the body so far, so that the force read next can come from the
    // update of no time alone.
    m_body->resetForces();
    b.Update(0.f);
    EXPECT_EQ(m_body->getForce(), Vec2d(0.f, 0.f)) << "dt 0";
    // The body is made 1 unit a second too slow: -2 where -3 is wanted. The force must close that
    // gap in one frame, so x is -1 * 60 = -60, and the gravity is subtracted to cancel its pull.
    m_body->setSpeed(Vec2d(-2.f, 0.f));
    b.Update(Dt);
    const Vec2d expected = Vec2d(-1.f, 0.f) * (1.f / Dt) - b.getCurrentGravity();
    EXPECT_NEAR(m_body->getForce().x, expected.x, 1e-2f);
    EXPECT_NEAR(m_body->getForce().y, expected.y, 1e-2f);
}

TEST_F(BulletAITest, ABulletSpawnedOffScreenHasEightSecondsToBeSeenThenGoesAtOnceWhenItLeaves) {
    m_tpl.m_destroyOffScreen = 1;
    // A long life keeps old age from ending the bullet before the off-screen rule does.
    m_tpl.m_lifeTime = 100.f;
    Bullet& b = bullet(m_tpl, Vec2d(20.f, 0.f));
    boxAt(Vec2d(20.f, 0.f));
    // 420 frames use up 7 of the 8 seconds of grace and leave 1. The tolerance below covers the
    // rounding of that many small steps.
    for (int i = 0; i < 7 * 60; ++i)
        b.Update(Dt);
    EXPECT_FALSE(m_actor->isDestructionRequested()) << "7 s unseen";
    EXPECT_NEAR(b.getOffScreenGrace(), 1.f, 1e-2f);
    // A single update on screen is enough to mark the bullet as seen. From then on the second of
    // grace still left no longer protects it.
    boxAt(Vec2d(0.f, 0.f));
    b.Update(Dt);
    EXPECT_TRUE(b.hasBeenOnScreen());
    boxAt(Vec2d(-20.f, 0.f));
    b.Update(Dt);
    EXPECT_TRUE(m_actor->isDestructionRequested()) << "seen, then off screen: at once";
}

TEST_F(BulletAITest, AnUnseenBulletGoesWhenItsGraceRunsOut) {
    m_tpl.m_destroyOffScreen = 1;
    m_tpl.m_lifeTime = 100.f;
    Bullet& b = bullet(m_tpl, Vec2d(20.f, 0.f));
    boxAt(Vec2d(20.f, 0.f));
    // 482 frames are 8.03 s; the two extra frames make sure that rounding cannot leave a trace of
    // the grace.
    for (int i = 0; i < 8 * 60 + 2; ++i)
        b.Update(Dt);
    EXPECT_TRUE(m_actor->isDestructionRequested());
}

TEST_F(BulletAITest, ASecondLethalHitDuringDeathChangesNothing) {
    Bullet& b = bullet(m_tpl);
    PunchStim first = punch(m_hero, 3);
    // The hit is handed to the bullet directly, not through the actor's events. The first one
    // already ends its one point of health, so the second meets a bullet in its death behaviour,
    // with health staying at 0.
    b.processHit(&first);
    EXPECT_EQ(b.getCurrentBehavior(), b.getHitDeathBehavior());
    EXPECT_EQ(m_body->isDisabled(), 1) << "the body stops";
    PunchStim second = punch(m_hero, 3);
    b.processHit(&second);
    EXPECT_EQ(b.getCurrentBehavior(), b.getHitDeathBehavior());
    EXPECT_EQ(b.getHealth(), 0);
}

TEST_F(BulletAITest, ASeekerTurnsTowardItsTargetAtItsRateAndKeepsItsDirectionWhenTheTargetDies) {
    auto& b = bullet<Bor_SeekingBulletAIComponent>(m_seekTpl, Vec2d(0.f, 0.f));
    // The target is straight above and the flight starts to the right, so the full turn is 90
    // degrees and one step of 0.1 s covers a tenth of it.
    Actor* target = other(HeroFaction, Vec2d(0.f, 10.f));
    EventSetDirection go;
    go.setDirection(Vec2d(1.f, 0.f));
    m_actor->onEvent(&go);
    EventSetTarget aim;
    aim.setTarget(target->getRef());
    m_actor->onEvent(&aim);
    b.Update(0.1f);
    // 90 degrees a second: 9 degrees in 0.1 s toward the target above.
    EXPECT_NEAR(b.getDirection().y, std::sin(9.f * MTH_PI / 180.f), 1e-3f);
    const Vec2d before = b.getDirection();
    ASSERT_GT(before.y, 0.f);
    // The physics world is not stepped in this test, so the body is given by hand the velocity
    // that fits the new direction at the template's speed of 4.
    m_body->setSpeed(before * 4.f);
    // The row is cleared before the delete, so that m_owners keeps no pointer to the dead actor.
    // The seeker was given a reference, which has to stop resolving without harm.
    for (auto& row : m_owners)
        if (row == target)
            row = nullptr;
    delete target; // the target is gone
    b.Update(0.1f);
    EXPECT_NEAR(b.getDirection().x, before.x, 1e-5f);
    EXPECT_NEAR(b.getDirection().y, before.y, 1e-5f);
}

TEST_F(BulletAITest, ABulletThatBecomesActiveInAWallDiesAtOnceUnlessItIsBeingLaunched) {
    // The wall is the line x = 0 and the bullet's centre is at x 0.2, so a radius of 0.5 overlaps
    // it from the start.
    m_bodyTpl.m_radius = 0.5f;
    line({Vec2d(0.f, -5.f), Vec2d(0.f, 5.f)});
    m_world.update(Dt);
    for (bool launching : {false, true}) {
        SCOPED_TRACE(launching ? "launching" : "free");
        Bullet& b = bullet(m_tpl, Vec2d(0.2f, 0.f));
        if (launching) {
            Bor_EventBulletLaunch launch;
            m_actor->onEvent(&launch);
        }
        // No Update follows, so what is checked is the work of the activation alone. The launch
        // event has to come before it for the second pass to differ.
        b.onBecomeActive();
        if (launching) {
            EXPECT_EQ(b.getCurrentBehavior(), b.getLaunchBehavior()) << "polylines are ignored until the flight";
            EXPECT_FALSE(b.isEnvironmentDeath());
        } else {
            EXPECT_EQ(b.getCurrentBehavior(), b.getImpactDeathBehavior()) << "nose delay 0: the activation's test";
            EXPECT_TRUE(b.isEnvironmentDeath());
            EXPECT_EQ(m_body->isDisabled(), 1);
        }
    }
}

TEST_F(BulletAITest, TheNoseDelayHoldsTheWallTestOff) {
    m_bodyTpl.m_radius = 0.5f;
    // The overlap with the wall is the same as in the test above; the delay is the one thing that
    // keeps the activation from killing the bullet.
    m_tpl.m_noseDelay = 0.2f;
    line({Vec2d(0.f, -5.f), Vec2d(0.f, 5.f)});
    m_world.update(Dt);
    Bullet& b = bullet(m_tpl, Vec2d(0.2f, 0.f));
    b.onBecomeActive();
    EXPECT_NE(b.getCurrentBehavior(), b.getImpactDeathBehavior());
}

} // namespace bulletaitest
