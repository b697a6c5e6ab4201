// A stone man's boulders on the real mover and physics world: two thrown
// boulders roll and bounce along the ground toward the hero; he punches
// the first, which flies back and breaks against the stone man's body, and
// its damage stim strikes the stone man (delivered as the stims manager
// delivers a stim's hit); the stone man's hit reaction ends and its other
// boulder, told that its stone man is dying, crumbles 2 s later.
#include <gtest/gtest.h>

#include <memory>

#include "engine/physics/PhysShapes.h"
#include "game/enemies/Bor_AIBoulderSentBackBehavior.h"
#include "game/enemies/Bor_AIFruitRoamingBehavior.h"
#include "game/enemies/Bor_BoulderAIComponent.h"
#include "game/hazards/Bor_StimComponent.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "tests/game/enemies/StoneManTestSupport.h"

namespace {

using namespace ZOK;
using namespace stonemantest;

class BoulderEndToEndTest : public StoneManFixture {
protected:
    void SetUp() override {
        StoneManFixture::SetUp();
        registerActorComponentsFactory_AI(m_components);
        m_game->getPlayer(0)->setActive(1);
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
        m_boulderTpl.m_faction = CreatureFaction;
        m_boulderTpl.m_health = 1;
        auto* roam = new Bor_AIFruitRoamingBehavior_Template();
        roam->m_maxBounceSpeed = 4.f;
        roam->m_bounceOnPlayersEnabled = 0;
        roam->m_initialSpeed = Vec2d(-3.f, 0.f); // thrown toward the hero
        m_boulderTpl.m_roamBehavior = roam;
        m_boulderTpl.m_deathBehavior = new creaturetest::IdleBehavior_Template();
        auto* flight = new Bor_AIBoulderSentBackBehavior_Template();
        flight->m_flightGravity = 0.f; // a straight flight back at the stone man
        flight->m_flightDrag = 1.f;
        m_boulderTpl.m_sentBackBehavior = flight;
        m_boulderTpl.m_maxBounces = 100.f;
        m_boulderTpl.m_maxTimeWithoutBounce = 100.f;
        m_phantomTpl.setShape(new PhysShapeCircle(0.4f));
        m_phantomTpl.m_collisionFilter = ECollisionFilter(4);
        m_stimTpl.setShape(new PhysShapeCircle(0.4f));
        m_stimTpl.m_onScreenOnly = 0;
        m_stimTpl.m_registerInAIManager = 0;
    }
    void TearDown() override {
        m_thrown.clear();
        StoneManFixture::TearDown();
    }
    struct Thrown {
        Actor* actor = nullptr;
        StickToPolylinePhysComponent* mover = nullptr;
        PhantomComponent* phantom = nullptr;
        Bor_BoulderAIComponent* mind = nullptr;
    };
    // A boulder thrown from the stone man's hand toward the hero, reported
    // launched to the stone man.
    Thrown throwBoulder(f32 x) {
        Thrown t;
        t.actor = new Actor();
        t.actor->setPos(Vec3d(x, 1.5f, 0.f));
        t.actor->setWorldInitialPos(t.actor->getPos());
        t.actor->setWorldInitialScale(Vec2d(1.f, 1.f));
        t.mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*t.actor, movertest::MoverFixture::m_tpl);
        t.phantom = zoktest::addLoadedComponent<PhantomComponent>(*t.actor, m_phantomTpl);
        zoktest::addLoadedComponent<Bor_StimComponent>(*t.actor, m_stimTpl);
        t.mind = zoktest::addLoadedComponent<Bor_BoulderAIComponent>(*t.actor, m_boulderTpl);
        t.actor->onBecomeActive();
        t.phantom->Update(0.f);
        m_boulders.push_back(t.actor); // deleted by the fixture
        Bor_EventHunterBulletLaunched e;
        e.setSender(m_moverActor->getRef());
        e.m_value = i32(t.actor->getRef().getValue());
        send(e);
        m_thrown.push_back(t);
        return t;
    }
    void frame(Thrown& t) {
        t.mover->Update(1.f / 60.f);
        t.phantom->Update(1.f / 60.f);
        t.mind->Update(1.f / 60.f);
    }
    bool dead(const Thrown& t) const { return t.mind->getCurrentBehavior() == t.mind->getDeathBehavior(); }

    ObjectFactory m_components;
    Bor_BoulderAIComponent_Template m_boulderTpl;
    PhantomComponent_Template m_phantomTpl;
    Bor_StimComponent_Template m_stimTpl;
    std::vector<Thrown> m_thrown;
};

TEST_F(BoulderEndToEndTest, APunchedBoulderFliesBackAndTheStoneMansReactionCrumblesTheOthers) {
    line({Vec2d(-60.f, 0.f), Vec2d(30.f, 0.f)});
    ASSERT_NE(stoneMan(), nullptr);
    // The stone man's body, in front of it.
    line({Vec2d(-1.2f, 0.2f), Vec2d(-1.2f, 3.f)})->setOwnerActor(m_moverActor);
    Thrown first = throwBoulder(-2.f);
    Thrown second = throwBoulder(-2.5f);
    ASSERT_EQ(m_stoneMan->getBoulders().size(), 2u);
    // Both roll and bounce toward the hero, their stims on after 0.5 s.
    for (int i = 0; i < 90; ++i) {
        frame(first);
        frame(second);
        step();
    }
    for (Thrown* t : {&first, &second}) {
        EXPECT_GT(DynamicCast<Bor_AIFruitRoamingBehavior>(t->mind->getRoamBehavior())->getBounceCount(), 1u);
        EXPECT_LT(t->actor->get2DPos().x, -3.f) << "toward the hero";
        EXPECT_FALSE(t->mind->isStimDisabled());
        EXPECT_FALSE(dead(*t));
    }
    // The hero punches the first, level with it: it flies back and breaks
    // as its phantom meets the stone man's body.
    m_hero->setPos(Vec3d(first.actor->get2DPos().x - 1.f, first.actor->get2DPos().y, 0.f));
    PunchStim p = punch(m_hero, 0, Vec2d(1.f, 0.f));
    first.actor->onEvent(&p);
    ASSERT_TRUE(first.mind->isFlying());
    EXPECT_NEAR(first.mind->getSentBackBehavior()->getFlightDirection().x, 1.f, 1e-4f);
    int flown = 0;
    while (!dead(first) && flown < 120) {
        frame(first);
        ++flown;
    }
    EXPECT_TRUE(dead(first));
    EXPECT_GT(first.actor->get2DPos().x, -2.f) << "at the stone man's body";
    EXPECT_LT(first.actor->get2DPos().x, -1.2f);
    // Its stim strikes the stone man, who reacts.
    PunchStim strike = punch(first.actor, 0, Vec2d(1.f, 0.f));
    strike.setFaction(HeroFaction); // sent back, it strikes for the hero
    hit(strike);
    EXPECT_EQ(m_stoneMan->getCurrentBehavior(), m_stoneMan->getReceiveHitBehavior());
    // The reaction ends: the other boulder, old enough, crumbles 2 s later.
    m_stoneMan->onBehaviorFinished();
    EXPECT_EQ(second.mind->isStoneManDying(), 1);
    int ticks = 0;
    while (!dead(second) && ticks < 200) {
        frame(second);
        ++ticks;
    }
    EXPECT_TRUE(dead(second));
    EXPECT_NEAR(f32(ticks) / 60.f, 2.f, 0.05f);
}

} // namespace
