// The ground enemy on a tween: its mover off from load, no snap onto the
// ground, the tween paused for each reaction and resumed after a
// close-range attack or (when it stays on its tween) a hit, never after a
// crush; and the "Speed" input, the distance of the last frame.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/display/AnimatedComponent.h"
#include "engine/physics/PhysShapes.h"
#include "game/enemies/Bor_PlatformEnemyAIComponent.h"
#include "gameplay/sequence/TweenComponent.h"
#include "support/Bytes.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/CreatureTestSupport.h"

namespace {

using namespace ZOK;
using namespace creaturetest;

// Does nothing when activated, so a change the tests see in the mover or the tween comes from the
// enemy component and not from the behaviour it starts.
class PlatformStepBehavior : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(PlatformStepBehavior, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}
};
class PlatformStepBehavior_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(PlatformStepBehavior_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(PlatformStepBehavior_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) PlatformStepBehavior(); }
};

// Ignores animation changes, so no animation data is needed; the tests only use the input list it
// inherits.
class SpeedAnim final : public AnimatedComponent {
public:
    void setAnim(const StringID&, u32) override {}
};

class PlatformEnemyTest : public CreatureFixture {
protected:
    // Fills the template but loads no enemy: a test can still change template fields before it
    // calls enemy().
    void SetUp() override {
        CreatureFixture::SetUp();
        m_tpl.reset(new Bor_PlatformEnemyAIComponent_Template());
        m_tpl->m_faction = CreatureFaction;
        m_tpl->m_health = 60;
        m_tpl->m_roamBehavior = new PlatformStepBehavior_Template();
        m_tpl->m_deathBehavior = new PlatformStepBehavior_Template();
        m_tpl->m_crushBehavior = new PlatformStepBehavior_Template();
        m_tpl->m_closeRangeAttackBehavior = new PlatformStepBehavior_Template();
        // The hit reaction is the real behaviour with one normal-hit action, so the hero's punch
        // has an action to answer it.
        auto* hit = new Bor_AIReceiveHitBehavior_Template();
        hit->m_receiveHitData.push_back(row(new Bor_AIGround_ReceiveNormalHitAction_Template()));
        m_tpl->m_receiveHitBehavior = hit;
        m_tpl->m_hitShape = new PhysShapeCircle(1.f);
        // More than the 3 units between the enemy and the ground, so a snap, if it were done,
        // would reach the ground and show up in the height.
        m_tpl->m_groundSnapDistance = 5.f;
        m_hero->setPos(Vec3d(-60.f, 0.5f, 0.f));
    }
    void TearDown() override {
        m_enemy = nullptr;
        CreatureFixture::TearDown();
    }
    // The enemy 3 above the ground, on a tween when asked.
    Bor_PlatformEnemyAIComponent* enemy(bool withTween) {
        // The ground is laid only when there is none, so enemy() can be called again within one
        // test.
        if (m_lines.empty())
            line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
        mover(Vec2d(0.f, 3.f));
        m_moverActor->onBecomeActive();
        m_anim = new SpeedAnim();
        // Added before the enemy loads, and the first input pushed, since speedInput() reads index
        // 0.
        m_anim->getInputs().push_back(Input(StringID("Speed"), InputType_F32));
        m_moverActor->addComponent(m_anim);
        // Reset on each call, so a round without a tween does not keep the pointer of an earlier
        // one.
        m_tween = nullptr;
        if (withTween) {
            // The tween must be on the actor before the enemy loads, so that the enemy can find it
            // there.
            m_tween = new TweenComponent();
            m_tween->setTemplate(&m_tweenTpl);
            m_moverActor->addComponent(m_tween);
        }
        m_enemy = zoktest::addLoadedComponent<Bor_PlatformEnemyAIComponent>(*m_moverActor, *m_tpl);
        return m_enemy;
    }
    // The mover goes first, so the enemy sees the position of this same frame. The tween is not
    // updated here: the tests look at its pause state, not at its motion.
    void step(f32 dt = 1.f / 60.f) {
        m_mover->Update(dt);
        m_enemy->Update(dt);
    }
    f32 speedInput() const { return m_anim->getInputs()[0].getF32(); }

    std::unique_ptr<Bor_PlatformEnemyAIComponent_Template> m_tpl;
    TweenComponent_Template m_tweenTpl;
    TweenComponent* m_tween = nullptr;
    SpeedAnim* m_anim = nullptr;
    Bor_PlatformEnemyAIComponent* m_enemy = nullptr;
};

TEST_F(PlatformEnemyTest, WithoutATweenItIsAGroundEnemyWhoseMoverIsOffAndWhichDoesNotSnap) {
    enemy(false);
    EXPECT_EQ(m_enemy->getTween(), nullptr);
    EXPECT_TRUE(m_mover->isDisabled());
    // A few frames give a snap or a fall time to show; one alone might move the enemy too little
    // to notice.
    for (int i = 0; i < 5; ++i)
        step();
    EXPECT_EQ(m_enemy->getCurrentBehavior(), m_enemy->getRoamBehavior());
    EXPECT_FLOAT_EQ(m_moverActor->get2DPos().y, 3.f) << "neither snapped nor fallen";
    // Every reaction goes on without a tween to pause.
    PunchStim p = punch(m_hero);
    m_enemy->startReceiveHit(&p);
    EXPECT_EQ(m_enemy->getCurrentBehavior(), m_enemy->getReceiveHitBehavior());
    // The reactions follow one another without the earlier one being finished, so each call has to
    // cope with the missing tween from whatever state the last one left.
    m_enemy->startCrushed();
    m_enemy->startCloseRangeAttack(0);
    m_enemy->onFinishedCloseRangeAttack();
    m_enemy->startDeath();
    EXPECT_EQ(m_enemy->getCurrentBehavior(), m_enemy->getDeathBehavior());
}

// The input is a length and not a speed per second: a move of (0.3, 0.4) gives 0.5, and (-1.2,
// 0.5) gives 1.3.
TEST_F(PlatformEnemyTest, TheSpeedInputIsTheDistanceOfTheLastFrame) {
    enemy(true);
    struct Row {
        const char* what;
        Vec2d move;
        f32 speed;
    } rows[] = {
        {"a frame's motion", Vec2d(0.3f, 0.4f), 0.5f},
        {"a still frame", Vec2d(0.f, 0.f), 0.f},
        {"a larger motion, whatever the frame time", Vec2d(-1.2f, 0.5f), 1.3f},
    };
    // One ordinary frame passes first, so the first row is measured on an enemy that has already
    // been updated.
    step();
    for (const Row& r : rows) {
        SCOPED_TRACE(r.what);
        const Vec3d at = m_moverActor->getPos();
        // The actor is moved by hand and the mover is not updated, so the row's move is all the
        // motion the enemy can measure.
        m_moverActor->setPos(Vec3d(at.x + r.move.x, at.y + r.move.y, at.z));
        // The long frame tells a distance from a rate: divided by 0.5 seconds, the first row would
        // read 1.0 instead of 0.5.
        m_enemy->Update(0.5f);
        m_enemy->updateAnimInput();
        EXPECT_NEAR(speedInput(), r.speed, 1e-5f);
    }
}

TEST_F(PlatformEnemyTest, TheTweenIsPausedForAHitAndResumedAfterItOnlyWhenItStaysOnItsTween) {
    for (i32 stay : {1, 0}) {
        SCOPED_TRACE(stay);
        // Set before enemy(), because the component is loaded from this template.
        m_tpl->m_stayOnTweenWhenHit = stay;
        enemy(true);
        ASSERT_NE(m_enemy->getTween(), nullptr);
        EXPECT_FALSE(m_tween->isPaused());
        PunchStim p = punch(m_hero);
        m_enemy->startReceiveHit(&p);
        EXPECT_TRUE(m_tween->isPaused());
        // With stay at 1 the mover remains off, as it was from load; with 0 the hit turns it on.
        EXPECT_EQ(m_mover->isDisabled() != 0, stay == 1) << "without it, physics takes over";
        ASSERT_EQ(m_enemy->getCurrentBehavior(), m_enemy->getReceiveHitBehavior());
        m_enemy->onBehaviorFinished();
        // With stay at 0 the tween remains paused even after the reaction is over, so it does not
        // pull back an enemy that physics has moved.
        EXPECT_EQ(m_tween->isPaused(), stay == 0);
        // Clears the scene for the next value of stay; the enemy pointer is dropped right after,
        // as it must not be used past this point.
        clearAll();
        m_enemy = nullptr;
    }
}

TEST_F(PlatformEnemyTest, ACrushAndDeathLeaveTheTweenPausedAndACloseRangeAttackResumesIt) {
    enemy(true);
    m_enemy->startCloseRangeAttack(0);
    EXPECT_TRUE(m_tween->isPaused());
    // The end of a close-range attack has its own call. The crush below ends through
    // onBehaviorFinished(), which leaves the tween paused.
    m_enemy->onFinishedCloseRangeAttack();
    EXPECT_FALSE(m_tween->isPaused());

    m_enemy->startCrushed();
    EXPECT_TRUE(m_tween->isPaused());
    EXPECT_EQ(m_enemy->getCurrentBehavior(), m_enemy->getCrushBehavior());
    m_enemy->onBehaviorFinished();
    EXPECT_TRUE(m_tween->isPaused()) << "not resumed after a crush";

    m_enemy->startDeath();
    EXPECT_TRUE(m_tween->isPaused());
    EXPECT_FALSE(m_mover->isDisabled()) << "death ends on physics";
}

} // namespace

namespace {

using namespace ZOK;

// Stay on tween when hit is the last word after the ground enemy's fields.
TEST(PlatformEnemyTemplateTest, StayOnTweenFollowsTheGroundEnemysFields) {
    Bor_PlatformEnemyAIComponent_Template tpl;
    tpl.m_stayOnTweenWhenHit = 1;
    Bor_GroundEnemyAIComponent_Template ground;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    // An assertion that stops the test, since the next check reads the last four bytes as the
    // extra field.
    ASSERT_EQ(bytes.size(), testsupport::writeRecord(ground).size() + 4u);
    EXPECT_EQ(testsupport::be32At(bytes, bytes.size() - 4), 1u);
    Bor_PlatformEnemyAIComponent_Template back;
    EXPECT_FALSE(testsupport::readRecord(back, bytes).failed);
    EXPECT_EQ(back.m_stayOnTweenWhenHit, 1);
    Bor_PlatformEnemyAIComponent_Template shortened;
    // Two bytes less leave only half of the last word, and the read must report that instead of
    // keeping the default value.
    EXPECT_TRUE(testsupport::readRecord(shortened, bytes.data(), bytes.size() - 2).failed);
}

} // namespace
