// The Pokka on a tween: its mover off while the tween carries it, the tween
// stopped and the mover back when deactivated, the bristle and its hits,
// the tiny crush, and its punches handed to the Pokka's mind.
#include <gtest/gtest.h>

#include "gameplay/sequence/TweenComponent.h"
#include "tests/game/enemies/PokkaTestSupport.h"

namespace {

using namespace ZOK;
using namespace pokkatest;

class PokkaTweenedTest : public PokkaFixture {
protected:
    void SetUp() override {
        PokkaFixture::SetUp();
        m_tweened = new Bor_AIPokkaTweenedBehavior_Template();
        m_pokkaTpl.m_behavior = m_tweened;
        delete m_roaming;
        m_roaming = nullptr;
    }
    // The Pokka in the air on its path (no ground to squash it against),
    // with a tween on its actor when asked (paused first).
    Bor_PokkaAIComponent* tweenedPokka(bool withTween) {
        mover(Vec2d(0.f, 0.5f));
        m_moverActor->onBecomeActive();
        m_anim = new PokkaAnim();
        m_moverActor->addComponent(m_anim);
        m_phantom = zoktest::addLoadedComponent<PhantomComponent>(*m_moverActor, m_phantomTpl);
        m_phantom->Update(0.f);
        m_tween = nullptr;
        if (withTween) {
            m_tween = new TweenComponent();
            m_tween->setTemplate(&m_tweenTpl);
            m_moverActor->addComponent(m_tween);
            m_tween->pause();
        }
        m_pokka = zoktest::addLoadedComponent<Bor_PokkaAIComponent>(*m_moverActor, m_pokkaTpl);
        return m_pokka;
    }

    Bor_AIPokkaTweenedBehavior_Template* m_tweened = nullptr;
    TweenComponent_Template m_tweenTpl;
    TweenComponent* m_tween = nullptr;
};

TEST_F(PokkaTweenedTest, OnItsTweenTheMoverIsOffAndDeactivatedTheTweenStopsAndTheMoverIsBack) {
    tweenedPokka(true);
    ASSERT_NE(tweened(), nullptr);
    EXPECT_EQ(tweened()->getState(), Bor_AIPokkaTweenedBehavior::State_Tweening);
    EXPECT_FALSE(m_tween->isPaused()) << "resumed";
    EXPECT_TRUE(m_mover->isDisabled());
    EXPECT_EQ(m_mover->getGravityMultiplier(), 0.f);
    EXPECT_EQ(m_anim->last(), StringID("Idle"));
    tweened()->onDeactivate();
    EXPECT_EQ(tweened()->getState(), Bor_AIPokkaTweenedBehavior::State_Stopped);
    EXPECT_TRUE(m_tween->isPaused());
    EXPECT_FALSE(m_mover->isDisabled());
    tweened()->onActivate();
    EXPECT_FALSE(m_tween->isPaused());
    EXPECT_TRUE(m_mover->isDisabled());
}

TEST_F(PokkaTweenedTest, WithoutATweenItIdlesInPlaceWithItsMoverOff) {
    tweenedPokka(false);
    step(); // the mover is switched off at the first update
    const Vec2d at = m_moverActor->get2DPos();
    for (int i = 0; i < 10; ++i)
        step();
    EXPECT_EQ(tweened()->getState(), Bor_AIPokkaTweenedBehavior::State_Tweening);
    EXPECT_TRUE(m_mover->isDisabled());
    EXPECT_EQ(m_moverActor->get2DPos().x, at.x);
    EXPECT_EQ(m_moverActor->get2DPos().y, at.y);
}

TEST_F(PokkaTweenedTest, ItBristlesAtATouchingPlayerAndHitsFromTheNextFrameUntilBackOnItsTween) {
    heroAt(0.8f, 0.5f);
    phantomFor(m_hero);
    tweenedPokka(true);
    step();
    EXPECT_EQ(tweened()->getState(), Bor_AIPokkaTweenedBehavior::State_Bristle);
    EXPECT_EQ(m_anim->last(), StringID("bristle"));
    EXPECT_TRUE(m_heroEar.punches.empty());
    step();
    step();
    EXPECT_EQ(m_heroEar.punches.size(), 2u);
    EXPECT_EQ(m_pokka->isBristling(), 1);
    for (int i = 0; i < 130 && tweened()->getState() == Bor_AIPokkaTweenedBehavior::State_Bristle; ++i)
        step();
    EXPECT_EQ(tweened()->getState(), Bor_AIPokkaTweenedBehavior::State_Tweening);
}

TEST_F(PokkaTweenedTest, ALightCrushSquashesItUntilTheAnimationEnds) {
    tweenedPokka(true);
    crush(0);
    step();
    EXPECT_EQ(tweened()->getState(), Bor_AIPokkaTweenedBehavior::State_TinyCrush);
    EXPECT_EQ(m_anim->last(), StringID("TINYCRUSH"));
    step();
    EXPECT_EQ(tweened()->getState(), Bor_AIPokkaTweenedBehavior::State_TinyCrush);
    m_anim->finished = true;
    step();
    EXPECT_EQ(tweened()->getState(), Bor_AIPokkaTweenedBehavior::State_Tweening);
}

// The behaviour hands the punch to the component, which starts the
// reaction; the component's own handling then finds the reaction current
// and acknowledges the punch a second time.
TEST_F(PokkaTweenedTest, OnePunchReachesTheReactionTwice) {
    tweenedPokka(true);
    PunchStim p = punch(m_hero);
    m_moverActor->onEvent(&p);
    EXPECT_EQ(m_pokka->getCurrentBehavior(), m_pokka->getReceiveHitBehavior());
    EXPECT_EQ(m_heroEar.successes, 2u);
}

} // namespace
