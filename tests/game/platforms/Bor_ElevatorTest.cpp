// The lift, its wheels and its monster: the height and speed after a
// wheel's push over updates, the fall per update, the bottom bounce, the
// rest at the top, a paused frame, the monster's climb once the lift has
// risen and its three hits that break the lift, and the wheel that pushes
// only for the players' faction.
#include <gtest/gtest.h>

#include <memory>

#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "game/platforms/Bor_ElevatorAIComponent.h"
#include "game/platforms/Bor_ElevatorMonsterAIComponent.h"
#include "game/platforms/Bor_ElevatorWheelAIComponent.h"
#include "gameplay/events/GameplayStims.h"
#include "support/ComponentLoading.h"
#include "tests/game/platforms/RideTestSupport.h"

namespace elevatortest {

using namespace ZOK;
// The fall is taken per update and not per second, so the expected speeds depend on the number of
// updates, while heights and timers depend on this step too.
constexpr f32 Dt = 0.02f;

// Holds a lift that is loaded in SetUp; a monster or a wheel is added by the tests that need one.
// Tests change m_liftTpl after the lift is loaded and the lift acts on the change, so it reads the
// template as it runs, and the template must outlive it.
class ElevatorTest : public ridetest::RideFixture {
protected:
    void SetUp() override {
        RideFixture::SetUp();
        m_liftActor = std::make_unique<Actor>();
        m_lift = zoktest::addLoadedComponent<Bor_ElevatorAIComponent>(*m_liftActor, m_liftTpl);
    }
    void TearDown() override {
        // The wheel is bound to the lift's actor and the monster is linked to it, so both go
        // before the lift.
        m_wheelActor.reset();
        m_monsterActor.reset();
        m_liftActor.reset();
        RideFixture::TearDown();
    }
    // Advances the lift alone; a monster or wheel moves only when the test updates it as well.
    void updates(int n, f32 dt = Dt) {
        for (int i = 0; i < n; ++i)
            m_lift->Update(dt);
    }
    Bor_ElevatorAIComponent_Template m_liftTpl;
    std::unique_ptr<Actor> m_liftActor, m_wheelActor, m_monsterActor;
    Bor_ElevatorAIComponent* m_lift = nullptr;
};

// The numbers in the other tests are built on these defaults (highest speed 3, fall 0.06, bounce
// 0.3), so changing a default means working those out again.
TEST_F(ElevatorTest, TheTemplatesDefaults) {
    const Bor_ElevatorAIComponent_Template t;
    EXPECT_EQ(t.m_topRestTime, 3.f);
    EXPECT_EQ(t.m_minSpeed, -8.f);
    EXPECT_EQ(t.m_maxSpeed, 3.f);
    EXPECT_EQ(t.m_bounceFactor, 0.3f);
    EXPECT_EQ(t.m_pursuitStart, 0.05f);
    EXPECT_EQ(t.m_fall, 0.06f);
    EXPECT_EQ(t.m_hitSpeed, 5.f);
    EXPECT_EQ(t.m_topHeight, 43.f);
    // Indexed by the kind given to addForce: kind 0 adds 1, kind 1 adds 2 and kind 2 adds 3.
    EXPECT_EQ(t.m_push[0], 1.f);
    EXPECT_EQ(t.m_push[1], 2.f);
    EXPECT_EQ(t.m_push[2], 3.f);
    const Bor_ElevatorMonsterAIComponent_Template m;
    EXPECT_EQ(m.m_climbFactor, 0.005f);
    EXPECT_EQ(m.m_hitDistance, 4.f);
    EXPECT_EQ(m.m_pauseTime, 2.f);
}

TEST_F(ElevatorTest, AtRestItStaysAtTheBottomAndAPushRisesItSlowingEveryUpdate) {
    updates(10);
    EXPECT_EQ(m_lift->getHeight(), 0.f) << "no fall at the bottom";
    m_lift->addForce(7);
    EXPECT_EQ(m_lift->getSpeed(), 0.f) << "an unknown kind adds nothing";
    m_lift->addForce(2);
    EXPECT_FLOAT_EQ(m_lift->getSpeed(), 3.f);
    updates(1);
    // 3 x 0.02 = 0.06. The fall applies only above the bottom, so this update, which starts at
    // height 0, keeps the full speed.
    EXPECT_FLOAT_EQ(m_lift->getHeight(), 3.f * Dt) << "the first step leaves the bottom before any fall";
    updates(1);
    EXPECT_NEAR(m_lift->getSpeed(), 3.f - 0.06f, 1e-5f);
    updates(10);
    // Twelve updates since the push, eleven of them with a fall: 3 - 0.66 = 2.34.
    EXPECT_NEAR(m_lift->getSpeed(), 3.f - 11 * 0.06f, 1e-4f) << "0.06 per update, whatever dt";
    // A paused frame changes nothing.
    const f32 h = m_lift->getHeight();
    m_lift->Update(0.f);
    EXPECT_EQ(m_lift->getHeight(), h);
}

TEST_F(ElevatorTest, ItBouncesAtTheBottomAndRestsAtTheTop) {
    // Lowered from 43 because a push of 3 loses 0.06 per update and is spent after 50 updates, at
    // a height of about 1.5: enough to reach 1, far from enough for the default.
    m_liftTpl.m_topHeight = 1.f;
    m_lift->addForce(2);
    int n = 0;
    while (!m_lift->isResting() && n++ < 100)
        updates(1);
    ASSERT_TRUE(m_lift->isResting());
    EXPECT_EQ(m_lift->getHeight(), 1.f);
    const f32 held = m_lift->getSpeed();
    // Two updates short of three seconds, which leaves room for rounding in the timer; the three
    // updates further down then pass its end.
    updates(int(3.f / Dt) - 2);
    EXPECT_TRUE(m_lift->isResting()) << "three seconds at the top";
    EXPECT_EQ(m_lift->getSpeed(), held) << "no fall while resting";
    updates(3);
    EXPECT_FALSE(m_lift->isResting());
    // It falls back and lands at 0.5 or more: bounced up at 0.3 of it.
    f32 landing = 0.f;
    for (n = 0; n < 2000 && m_lift->getHeight() > 0.f; ++n) {
        // Keeps the speed from before each update, so that after the loop it is the speed with
        // which the last update began.
        landing = m_lift->getSpeed();
        updates(1);
    }
    ASSERT_EQ(m_lift->getHeight(), 0.f);
    EXPECT_LT(landing, -0.5f);
    // The landing update takes one more fall before it bounces. A landing speed of -2, for
    // example, becomes -2.06 and bounces to 0.618. Height stays exactly 0 in that update, which is
    // what ends the loop.
    EXPECT_NEAR(m_lift->getSpeed(), -(landing - 0.06f) * 0.3f, 0.05f);
    EXPECT_GT(m_lift->getSpeed(), 0.f);
}

// Takes the monster through its stages: no lift linked, lift not yet risen, climbing, hitting,
// pausing and hitting again. The monster and the lift are updated separately, so the order of
// their calls decides what each one sees.
TEST_F(ElevatorTest, TheMonsterClimbsOnceTheLiftHasRisenHitsItWhenCloseAndPauses) {
    Bor_ElevatorMonsterAIComponent_Template monsterTpl;
    // Ten times the default. Each climb covers this share of the distance that remains, so closing
    // from 10 to 4 takes about 18 updates instead of about 183.
    monsterTpl.m_climbFactor = 0.05f;
    m_monsterActor = std::make_unique<Actor>();
    m_monsterActor->setPos(Vec3d(0.f, -10.f, 0.f));
    Bor_ElevatorMonsterAIComponent* monster =
        zoktest::addLoadedComponent<Bor_ElevatorMonsterAIComponent>(*m_monsterActor, monsterTpl);
    monster->Update(Dt);
    EXPECT_EQ(m_monsterActor->getPos().y, -10.f) << "no linked lift: nothing to chase";
    monster->setElevatorActor(m_liftActor.get());
    monster->Update(Dt);
    EXPECT_FALSE(monster->isChasing()) << "the lift has not risen";
    EXPECT_EQ(m_monsterActor->getPos().y, -10.f);
    m_liftTpl.m_topHeight = 1.f; // 5 % is 0.05
    m_lift->addForce(0);
    // Five updates at a speed just under 1 raise the lift by about 0.09, past the 0.05 that starts
    // the pursuit.
    updates(5);
    ASSERT_TRUE(m_lift->getLaunchPursuit());
    monster->Update(Dt);
    EXPECT_TRUE(monster->isChasing());
    // Straight up by 5 % of the distance to the lift's bone (its origin).
    EXPECT_NEAR(m_monsterActor->getPos().y, -10.f + 10.f * 0.05f, 1e-3f);
    int n = 0;
    while (!monster->getHits() && n++ < 200)
        monster->Update(Dt);
    ASSERT_EQ(monster->getHits(), 1u);
    EXPECT_GT(m_monsterActor->getPos().y, -4.f - 1e-3f) << "hit from within 4";
    // The update that hits already takes its own step off the new pause.
    EXPECT_NEAR(monster->getPauseTimer(), 2.f - Dt, 1e-4f);
    const f32 y = m_monsterActor->getPos().y;
    monster->Update(Dt);
    EXPECT_EQ(m_monsterActor->getPos().y, y) << "no climb while pausing";
    // A hit is only noted by the lift and takes effect in the lift's next Update, so its state is
    // read after this.
    m_lift->Update(Dt);
    EXPECT_EQ(m_lift->getState(), Bor_ElevatorAIComponent::State_FirstHit);
    EXPECT_FLOAT_EQ(m_lift->getSpeed(), 3.f) << "the hit speed, clamped to the highest";
    // Still within reach, it hits no more until its pause has run out.
    for (n = 0; monster->getPauseTimer() > 0.f && n < 200; ++n) {
        EXPECT_EQ(monster->getHits(), 1u) << "hit again while pausing, update " << n;
        monster->Update(Dt);
    }
    EXPECT_EQ(monster->getHits(), 1u);
    // The pause ran out in the last update of the loop without a hit; the hit comes in the update
    // after it.
    monster->Update(Dt);
    EXPECT_EQ(monster->getHits(), 2u) << "the next hit once the pause is over";
}

// Each hit takes two updates: the first gives the hit speed, the second brings the lasting state.
// The third hit leads to the broken state, which also puts height and speed back to 0.
TEST_F(ElevatorTest, ThreeHitsBreakTheLiftForGood) {
    const i32 want[] = {Bor_ElevatorAIComponent::State_HitOnce, Bor_ElevatorAIComponent::State_HitTwice,
                        Bor_ElevatorAIComponent::State_Broken};
    for (i32 w : want) {
        m_lift->hit();
        updates(1);
        EXPECT_FLOAT_EQ(m_lift->getSpeed(), 3.f) << "the hit speed, clamped to the highest";
        updates(1);
        EXPECT_EQ(m_lift->getState(), w);
    }
    EXPECT_EQ(m_lift->getHeight(), 0.f);
    EXPECT_EQ(m_lift->getSpeed(), 0.f);
    // On a working lift this push would give speed 3 and raise it from the first update.
    m_lift->addForce(2);
    updates(5);
    EXPECT_EQ(m_lift->getHeight(), 0.f) << "a broken lift answers no wheel";
}

TEST_F(ElevatorTest, AWheelPushesTheLiftOnlyForThePlayersFaction) {
    Bor_ElevatorWheelAIComponent_Template wheelTpl;
    m_wheelActor = std::make_unique<Actor>();
    Bor_ElevatorWheelAIComponent* wheel =
        zoktest::addLoadedComponent<Bor_ElevatorWheelAIComponent>(*m_wheelActor, wheelTpl);
    m_wheelActor->createParentBind(0, m_liftActor.get(), ActorBind::Root, 0, 0, 0, 0);
    m_wheelActor->getParentBind()->setParent(m_liftActor->getRef()); // as the scene's load resolves it
    // The wheel finds its lift through its actor's parent bind, so the link is checked before any
    // hit depends on it.
    ASSERT_EQ(wheel->getElevator(), m_lift);
    Actor puncher;
    struct Case {
        const char* name;
        u32 faction;
        u32 level;
        f32 speed;
    } cases[] = {
        {"an enemy's hit", 3, 2, 0.f},
        {"a player's level-1 hit", 9, 1, 2.f},
        {"a player's level-2 hit", 9, 2, 5.f},
    };
    // The pushes add up over the cases: the enemy's gives nothing, level 1 adds 2 and level 2 adds
    // 3, which makes 5. That is above the highest speed of 3 because the lift is not updated in
    // between, and addForce itself does not clamp.
    for (const Case& c : cases) {
        HitStim hit;
        hit.setSender(puncher.getRef());
        hit.setFaction(c.faction);
        hit.setLevel(c.level);
        m_wheelActor->onEvent(&hit);
        EXPECT_FLOAT_EQ(m_lift->getSpeed(), c.speed) << c.name;
    }
    // Bound by its root, not a bone: the wheel never breaks.
    wheel->Update(Dt);
    EXPECT_FALSE(wheel->isBroken());
}

} // namespace elevatortest
