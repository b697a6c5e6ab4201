// The whole-actor projectile: a bullet that dies of age (no shape, so
// nothing is swept), on an actor with a light component whose alpha shows
// whether the projectile is seen, with or without an effect controller.
#include "game/shooter/Bor_ShooterStimComponent.h"

#include <gtest/gtest.h>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/display/AnimLightComponent.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/ComponentLoading.h"

namespace shooterstimtest {

using namespace ZOK;
using Stim = Bor_ShooterStimComponent;
// The 0.25 life and the 0.35 linger both fall half-way between multiples of this step, so float
// rounding cannot shift an end by one update. A new time on an exact multiple would lose that
// margin.
constexpr f32 Dt = 0.1f;

class ShooterStimTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameplayFactoryFiller::fillEventComponents(m_actors.getEventsFactory());
        m_tpl.m_bullet.m_lifeTime = 0.25f; // ends in the third update
        m_tpl.m_bullet.m_destroyOffScreen = 0;
    }
    // Builds the actor from m_tpl as it stands, so a test tunes the template before calling this.
    // With placed set the actor is serializable and counts as level data, which is disabled at its
    // end; otherwise it counts as spawned and is asked to be destroyed.
    Stim& load(bool placed, bool effects) {
        m_actor.reset(new Actor());
        m_actor->setSerializable(placed ? 1 : 0);
        // The fixture keeps only a plain pointer to the light, valid as long as m_actor lives.
        m_light = new AnimLightComponent();
        m_actor->addComponent(m_light);
        if (effects)
            m_actor->addComponent(new FXControllerComponent());
        Stim* s = zoktest::addLoadedComponent<Stim>(*m_actor, m_tpl);
        m_actor->enable();
        s->onBecomeActive();
        return *s;
    }
    // Updates until the bullet ends; the count of updates.
    int untilEnded(Stim& s) {
        // The cap turns a bullet that never ends into failed expectations instead of a hung test.
        int n = 0;
        while (!s.getBullet().isFinished() && n < 100) {
            s.Update(Dt);
            ++n;
        }
        return n;
    }

    IdServer m_ids;
    ObjectIdServer m_objectIds;
    ActorsManager m_actors;
    Bor_ShooterStimComponent_Template m_tpl;
    // Declared after the servers, the manager and the template, so it is destroyed before them.
    std::unique_ptr<Actor> m_actor;
    AnimLightComponent* m_light = nullptr;
};

TEST_F(ShooterStimTest, WithNoLingerTheActorGoesInTheUpdateItsBulletEnds) {
    Stim& s = load(false, false);
    EXPECT_EQ(m_light->getAlpha(), 1.f);
    untilEnded(s);
    EXPECT_TRUE(s.isEnding());
    EXPECT_TRUE(s.isStopped());
    EXPECT_EQ(m_light->getAlpha(), 0.f);
    EXPECT_TRUE(m_actor->isDestructionRequested()) << "spawned at run time: destroyed";
}

TEST_F(ShooterStimTest, WithoutAnEffectControllerItLingersExactlyItsLingerTime) {
    m_tpl.m_lingerTime = 0.35f;
    Stim& s = load(false, false);
    untilEnded(s);
    EXPECT_TRUE(s.isEnding());
    EXPECT_FALSE(s.isStopped());
    EXPECT_EQ(m_light->getAlpha(), 0.f) << "hidden while it lingers";
    // The bullet ends inside an update of 0.1, and that update already takes its step off the
    // linger: 0.35 - 0.1 = 0.25. The next updates leave 0.15, then 0.05, and the third passes zero
    // and stops it.
    EXPECT_NEAR(s.getLingerTimer(), 0.25f, 1e-6f) << "the end's own update counts";
    s.Update(Dt);
    s.Update(Dt);
    EXPECT_FALSE(s.isStopped());
    s.Update(Dt);
    EXPECT_TRUE(s.isStopped());
    EXPECT_TRUE(m_actor->isDestructionRequested());
}

TEST_F(ShooterStimTest, AnEffectControllerWithNothingPlayingEndsTheLingerAtOnce) {
    // Far longer than the updates that run, so a stop right after the bullet's end can only come
    // from the controller having nothing left to play.
    m_tpl.m_lingerTime = 5.f;
    Stim& s = load(false, true);
    untilEnded(s);
    EXPECT_TRUE(s.isStopped());
}

TEST_F(ShooterStimTest, APlacedProjectileIsDisabledAndComesBackSeenWhenActiveAgain) {
    Stim& s = load(true, false);
    untilEnded(s);
    EXPECT_TRUE(s.isStopped());
    EXPECT_FALSE(m_actor->isEnabled());
    EXPECT_FALSE(m_actor->isDestructionRequested()) << "level data is never destroyed";
    // Coming back takes the same two calls as the first activation in load, with no reload in
    // between.
    m_actor->enable();
    s.onBecomeActive();
    EXPECT_EQ(m_light->getAlpha(), 1.f);
    EXPECT_FALSE(s.isEnding());
    EXPECT_FALSE(s.isStopped());
}

TEST_F(ShooterStimTest, LeavingTheActiveAreaRemovesAFlyingProjectile) {
    Stim& s = load(false, false);
    // One update brings the age to 0.1 of 0.25, so the bullet is still flying and the removal
    // comes from onBecomeInactive alone.
    s.Update(Dt);
    s.onBecomeInactive();
    EXPECT_TRUE(s.isStopped());
    EXPECT_TRUE(m_actor->isDestructionRequested());
}

TEST_F(ShooterStimTest, ABulletThatEndsOffScreenKeepsItsActorUpdatedOutOfView) {
    m_tpl.m_bullet.m_destroyOffScreen = 1;
    load(false, false);
    EXPECT_EQ(m_actor->getUpdateType(), Pickable::UpdateType_CellEnabled);
}

} // namespace shooterstimtest
