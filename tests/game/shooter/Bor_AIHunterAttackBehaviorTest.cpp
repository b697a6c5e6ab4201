// The hunters' attack on the creatures' world: a hunter (a simple game AI
// of the creatures' faction whose one behaviour is the attack) at the
// origin, victims of the hero's faction in the AI registry, and a shot
// action of fixed length that notes when each shot starts and ends. The
// launch direction is read from a real launch-bullet action where the
// aim is looked at.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/events/EventActivate.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/events/Bor_BossEvents.h"
#include "game/shooter/Bor_AIHunterAttackBehavior.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace hunterattacktest {

using namespace ZOK;
typedef Bor_AIHunterAttackBehavior H;

constexpr f32 Dt = 0.05f;

// A shot that lasts a fixed time; the test's clock notes its starts and
// ends.
struct ShotClock {
    f32 now = 0.f;
    std::vector<f32> starts;
    std::vector<f32> ends;
};
ShotClock* g_clock = nullptr;

class TimedShot_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(TimedShot_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(TimedShot_Template, MemoryId::mId_Factory)

public:
    AIAction* createAIAction() const override;
    f32 m_length = 0.2f;
};

class TimedShot : public AIAction {
    ZOK_DECLARE_CLASS_CRC(TimedShot, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {
        AIAction::onActivate();
        m_time = 0.f;
        if (g_clock)
            g_clock->starts.push_back(g_clock->now);
    }
    void update(f32 dt) override {
        AIAction::update(dt);
        m_time += dt;
        const TimedShot_Template* tpl = DynamicCast<TimedShot_Template>(m_template);
        if (tpl && m_time >= tpl->m_length - 1e-4f && m_aiBehavior) {
            if (g_clock)
                g_clock->ends.push_back(g_clock->now);
            m_aiBehavior->onActionFinished();
        }
    }
    f32 m_time = 0.f;
};

AIAction* TimedShot_Template::createAIAction() const { return new (MemoryId::mId_System) TimedShot(); }

class HunterAttackTest : public creaturetest::CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        g_clock = &m_clock;
        m_attackTpl = new Bor_AIHunterAttackBehavior_Template();
        m_attackTpl->m_idleAction = new aitest::RecAction_Template();
        m_attackTpl->m_aimAction = new aitest::RecAction_Template();
        m_attackTpl->m_giveUpAction = new aitest::RecAction_Template();
        m_hunterTpl.m_faction = CreatureFaction;
        m_hunterTpl.m_health = 100;
        m_hunterTpl.m_defaultBehavior = m_attackTpl;
        m_animTpl.m_inputs.push_back(InputDesc(StringID(H::CursorInput), InputType_F32));
    }
    void TearDown() override {
        m_hunterActor.reset();
        g_clock = nullptr;
        CreatureFixture::TearDown();
    }
    void timedShot(f32 length = 0.2f) {
        auto* shot = new TimedShot_Template();
        shot->m_length = length;
        m_attackTpl->m_shotAction = shot;
    }
    void launchShot() { m_attackTpl->m_shotAction = new Bor_AIHunterLaunchBulletAction_Template(); }
    // The hunter at the origin, facing +x.
    H& hunter() {
        m_hunterActor.reset(new Actor());
        m_hunterActor->setPos(Vec3d(0.f, 0.f, 0.f));
        m_hunterActor->onBecomeActive();
        m_anim = zoktest::addLoadedComponent<AnimatedComponent>(*m_hunterActor, m_animTpl);
        m_hunter = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*m_hunterActor, m_hunterTpl);
        m_attack = m_hunter ? DynamicCast<H>(m_hunter->getDefaultBehavior()) : nullptr;
        EXPECT_NE(m_attack, nullptr);
        return *m_attack;
    }
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_clock.now += Dt;
            m_hunter->Update(Dt);
        }
    }
    // Steps until the action is current (at most that many frames); the
    // frames taken, or -1.
    int stepUntil(AIAction* action, int most) {
        for (int i = 1; i <= most; ++i) {
            step();
            if (m_attack->getCurrentAction() == action)
                return i;
        }
        return -1;
    }
    void launched(const Actor& missile) {
        Bor_EventHunterBulletLaunched e;
        e.setSender(m_hunterActor->getRef());
        e.m_value = i32(missile.getRef().getValue());
        m_hunterActor->onEvent(&e);
    }
    void activate(i32 flag) {
        EventActivate e;
        e.setActivate(flag);
        m_hunterActor->onEvent(&e);
    }

    ShotClock m_clock;
    Bor_SimpleAIComponent_Template m_hunterTpl;
    Bor_AIHunterAttackBehavior_Template* m_attackTpl = nullptr; // m_hunterTpl's
    AnimatedComponent_Template m_animTpl;
    std::unique_ptr<Actor> m_hunterActor;
    AnimatedComponent* m_anim = nullptr;
    Bor_SimpleAIComponent* m_hunter = nullptr;
    H* m_attack = nullptr;
};

Vec2d at(f32 degrees) { return Vec2d(std::cos(degrees * MTH_DEGTORAD), std::sin(degrees * MTH_DEGTORAD)); }

// The aim cursor across the range [0, 90] degrees (mirrored to [-90, 0]
// about the back direction when flipped): inside it follows the angle;
// outside it snaps to the nearer bound; equal bounds leave it at 0.5.
TEST_F(HunterAttackTest, TheAimCursorFollowsTheDirectionInsideTheRangeAndSnapsOutsideIt) {
    launchShot();
    struct Row {
        const char* what;
        f32 minDeg, maxDeg;
        f32 dirDeg;
        int flipped;
        f32 cursor;
        f32 launchDeg; // the launch direction's angle
    } rows[] = {
        {"inside, mid-way", 0.f, 90.f, 45.f, 0, 0.5f, 45.f},
        {"inside, a third", 0.f, 90.f, 30.f, 0, 1.f / 3.f, 30.f},
        {"below the range: the min bound", 0.f, 90.f, -45.f, 0, 0.f, 0.f},
        {"above the range: the max bound", 0.f, 90.f, 120.f, 0, 1.f, 90.f},
        {"flipped, inside: mirrored", 0.f, 90.f, 150.f, 1, 1.f / 3.f, 150.f},
        {"flipped, below the back: the near bound", 0.f, 90.f, -135.f, 1, 0.f, 180.f},
        {"equal bounds: mid-way", 17.f, 17.f, 60.f, 0, 0.5f, 17.f},
        {"equal bounds, flipped: mid-way", 17.f, 17.f, 100.f, 1, 0.5f, 163.f},
    };
    hunter();
    Bor_AIHunterLaunchBulletAction* launch = m_attack->getLaunchAction();
    ASSERT_NE(launch, nullptr);
    for (const Row& r : rows) {
        m_attackTpl->m_aimRangeMin = Angle(true, r.minDeg);
        m_attackTpl->m_aimRangeMax = Angle(true, r.maxDeg);
        m_attack->aimWithAnimation(at(r.dirDeg), r.flipped);
        EXPECT_NEAR(m_attack->getAimCursor(), r.cursor, 1e-4f) << r.what;
        const Vec2d d = launch->getLaunchDir();
        EXPECT_NEAR(d.x, at(r.launchDeg).x, 1e-4f) << r.what;
        EXPECT_NEAR(d.y, at(r.launchDeg).y, 1e-4f) << r.what;
    }
}

// A direction exactly as far from both bounds takes the max bound.
TEST_F(HunterAttackTest, ADirectionAsFarFromBothBoundsTakesTheMaxBound) {
    launchShot();
    m_attackTpl->m_aimRangeMin = Angle(-MTH_PIBY2);
    m_attackTpl->m_aimRangeMax = Angle(MTH_PIBY2);
    hunter();
    m_attack->aimWithAnimation(Vec2d(-1.f, 0.f), 0);
    EXPECT_FLOAT_EQ(m_attack->getAimCursor(), 1.f);
    EXPECT_NEAR(m_attack->getLaunchAction()->getLaunchDir().y, 1.f, 1e-5f) << "straight up: the max bound";
}

TEST(HunterAttackAngles, TheWorldAimAngleIsClampedInTheActorsFrame) {
    const f32 lo = -(MTH_PIBY2 * 0.5f), hi = (MTH_PIBY2 * 0.5f);
    struct Row {
        Vec2d dir;
        int flipped;
        f32 expected;
    } rows[] = {
        {at(30.f), 0, 30.f * MTH_DEGTORAD},           {at(70.f), 0, hi},           {at(-80.f), 0, lo},
        {at(150.f), 1, MTH_PI - 30.f * MTH_DEGTORAD}, {at(110.f), 1, MTH_PI - hi}, {at(-100.f), 1, MTH_PI - lo},
    };
    for (const Row& r : rows)
        EXPECT_NEAR(canonizeAngle(H::worldAimAngle(r.dir, r.flipped, lo, hi)), canonizeAngle(r.expected), 1e-4f)
            << r.dir.x << "," << r.dir.y << " flipped " << r.flipped;
    EXPECT_FLOAT_EQ(H::signedAngle(Vec2d(0.f, 0.f)), -MTH_PIBY2) << "no direction";
    EXPECT_FLOAT_EQ(H::signedAngle(Vec2d(-1.f, 0.f)), -MTH_PI) << "y not above 0: negative";
}

// A victim behind turns the hunter when turn to victim is set, and not
// otherwise.
TEST_F(HunterAttackTest, AVictimBehindFlipsTheHunterOnlyWhenItTurnsToVictims) {
    launchShot();
    for (i32 turn : {1, 0}) {
        m_attackTpl->m_turnToVictim = turn;
        hunter();
        Actor* victim = other(HeroFaction, Vec2d(-3.f, 0.f));
        m_attack->setVictim(victim->getRef());
        m_attack->aim();
        EXPECT_EQ(m_hunterActor->isFlipped(), turn) << "turn " << turn;
        EXPECT_EQ(m_attack->getLaunchAction()->getLaunchDir().x < -0.5f, turn == 1) << "turn " << turn;
    }
}

// Three shots a burst, 0.35 s apart counted from each shot's end, 2 s
// between bursts; the first shot on entering the aim.
TEST_F(HunterAttackTest, BurstsFireTheirShotsApartAndPauseBetweenThemWithALimitOfTwo) {
    timedShot(0.2f);
    hunter();
    m_attack->setData(3, 2);
    other(HeroFaction, Vec2d(3.f, 1.f));
    ASSERT_EQ(stepUntil(m_attack->getAimAction(), 2), 1) << "the victim is found at once";
    step();
    ASSERT_EQ(m_clock.starts.size(), 1u) << "the first shot on the first aim";
    for (int i = 0; i < 200 && m_attack->getCurrentAction() != m_attack->getIdleAction(); ++i)
        step();
    EXPECT_EQ(m_attack->getCurrentAction(), m_attack->getIdleAction()) << "back to idle after two bursts";
    ASSERT_EQ(m_clock.starts.size(), 6u);
    ASSERT_EQ(m_clock.ends.size(), 6u);
    EXPECT_EQ(m_attack->getBurstsDone(), 2u);
    for (u32 shot = 1; shot < 6; ++shot) {
        const f32 gap = m_clock.starts[shot] - m_clock.ends[shot - 1];
        EXPECT_NEAR(gap, shot == 3 ? 2.f : 0.35f, 2.1f * Dt) << "before shot " << shot;
    }
}

TEST_F(HunterAttackTest, WithoutABurstLimitTheBurstsGoOnAndTheTimersWaitForTheAnimation) {
    timedShot(0.1f);
    hunter();
    m_attack->setData(2, H::NoBurstLimit);
    other(HeroFaction, Vec2d(3.f, 1.f));
    step(400);
    EXPECT_GE(m_attack->getBurstsDone(), 5u);
    EXPECT_NE(m_attack->getCurrentAction(), m_attack->getIdleAction());
    // Between two shots, a pending animation freezes the timer.
    while (m_attack->getCurrentAction() != m_attack->getAimAction() || m_attack->getShotTimer() == 0.f ||
           m_attack->getShotsDone() == 2u)
        step();
    const f32 frozen = m_attack->getShotTimer();
    m_anim->setAnim(StringID("Hunter_Wait"));
    const size_t shots = m_clock.starts.size();
    step(20);
    EXPECT_EQ(m_attack->getShotTimer(), frozen);
    EXPECT_EQ(m_clock.starts.size(), shots);
}

// With a limit of two missiles and two alive, no shot starts; one gone, the
// next shot starts and the list holds one.
TEST_F(HunterAttackTest, NoShotStartsWhileTheMissileLimitIsAlive) {
    timedShot(0.1f);
    hunter();
    Actor* a = other(3, Vec2d(20.f, 0.f));
    Actor* b = other(3, Vec2d(21.f, 0.f));
    launched(*a);
    launched(*b);
    EXPECT_EQ(m_attack->getCurrentLivingMissiles(), 2u);
    other(HeroFaction, Vec2d(3.f, 1.f));
    step(40);
    EXPECT_TRUE(m_clock.starts.empty());
    EXPECT_EQ(m_attack->getCurrentAction(), m_attack->getAimAction());
    m_owners.erase(std::find(m_owners.begin(), m_owners.end(), a));
    m_ai.removeActor(ActorRef(a), DepthRange(0.f));
    delete a;
    step();
    EXPECT_EQ(m_attack->getCurrentLivingMissiles(), 1u) << "the gone missile is pruned";
    EXPECT_EQ(m_clock.starts.size(), 1u);
}

// The victim lost, the cursor travels back to rest (a full range in the
// give-up time) and stays; with a give-up time of 0 it rests at once.
TEST_F(HunterAttackTest, GivingUpBringsTheCursorBackToRestFromEitherSide) {
    launchShot();
    struct Row {
        const char* what;
        f32 victimDeg; // where the victim stands: the cursor at 0 or 1
        f32 giveUpTime;
        f32 from;
        int framesToRest;
    } rows[] = {
        // Half a range at a full range a second, 0.05 s a frame.
        {"from above", 60.f, 1.f, 1.f, 20},
        {"from below", -60.f, 1.f, 0.f, 20},
        {"give-up time 0", 60.f, 0.f, 1.f, 0},
    };
    // No shot: the aim goes on until the victim is lost.
    m_attackTpl->m_missileLimit = 0;
    for (const Row& r : rows) {
        m_attackTpl->m_restCursor = 0.5f;
        m_attackTpl->m_giveUpTime = r.giveUpTime;
        m_attackTpl->m_aimRangeMin = Angle(true, 20.f);
        m_attackTpl->m_aimRangeMax = Angle(true, 40.f);
        m_attackTpl->m_victimRadius = 5.f;
        hunter();
        Actor* victim = other(HeroFaction, at(r.victimDeg) * 3.f);
        step(3);
        ASSERT_EQ(m_attack->getCurrentAction(), m_attack->getAimAction()) << r.what;
        EXPECT_NEAR(m_attack->getAimCursor(), r.from, 1e-4f) << r.what;
        victim->setPos(Vec3d(30.f, 0.f, 0.f));
        step();
        EXPECT_EQ(m_attack->getCurrentAction(), m_attack->getGiveUpAction()) << r.what;
        int frames = 0;
        for (; frames < 100 && m_attack->getAimCursor() != 0.5f; ++frames) {
            const f32 before = m_attack->getAimCursor();
            step();
            EXPECT_LT(std::fabs(m_attack->getAimCursor() - 0.5f), std::fabs(before - 0.5f)) << r.what;
        }
        EXPECT_GE(frames, r.framesToRest) << r.what;
        EXPECT_LE(frames, r.framesToRest + 1) << r.what;
        step(10);
        EXPECT_FLOAT_EQ(m_attack->getAimCursor(), 0.5f) << r.what << ": it stays";
        m_ai.removeActor(ActorRef(victim), DepthRange(0.f));
        victim->setPos(Vec3d(300.f, 0.f, 0.f));
    }
}

// A victim farther than the keep distance is lost as well.
TEST_F(HunterAttackTest, AVictimBeyondTheKeepDistanceIsLost) {
    launchShot();
    m_attackTpl->m_missileLimit = 0;
    m_attackTpl->m_keepDistance = 2.f;
    hunter();
    Actor* victim = other(HeroFaction, Vec2d(1.5f, 0.f));
    step(2);
    ASSERT_EQ(m_attack->getCurrentAction(), m_attack->getAimAction());
    victim->setPos(Vec3d(3.f, 0.f, 0.f));
    step();
    EXPECT_EQ(m_attack->getCurrentAction(), m_attack->getGiveUpAction());
}

// After an EventActivate with flag 0 it never fires, even with a victim in
// range; after one with flag 1 it aims at the victim its owner gave
// without searching (this one is out of its radius).
TEST_F(HunterAttackTest, AnActivationDrivesItFromOutside) {
    timedShot(0.1f);
    hunter();
    Actor* near = other(HeroFaction, Vec2d(2.f, 0.f));
    activate(0);
    EXPECT_TRUE(m_attack->isDriven());
    step(60);
    EXPECT_TRUE(m_clock.starts.empty());
    EXPECT_EQ(m_attack->getCurrentAction(), m_attack->getIdleAction());

    m_ai.removeActor(ActorRef(near), DepthRange(0.f));
    m_hunterActor.reset();
    m_clock = ShotClock();
    hunter();
    Actor* far = other(HeroFaction, Vec2d(40.f, 0.f));
    m_attack->setVictim(far->getRef());
    activate(1);
    step(3);
    EXPECT_EQ(m_attack->getVictim(), far->getRef());
    EXPECT_FALSE(m_clock.starts.empty()) << "it fires at the given victim";
}

// The cursor reaches the animation.
TEST_F(HunterAttackTest, TheCursorFeedsTheAnimationInput) {
    launchShot();
    hunter();
    m_attack->aimWithAnimation(at(45.f), 0);
    m_hunter->updateAnimInput();
    EXPECT_NEAR(m_anim->getInputs()[0].getF32(), 0.5f, 1e-4f);
}

} // namespace hunterattacktest
