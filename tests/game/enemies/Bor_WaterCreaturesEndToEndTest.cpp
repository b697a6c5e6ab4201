// The creatures of the water end to end, on the physics world with real
// phantom components and the stims manager: a blow fish that a player actor
// swims up to inflates and hurts him once per rehit delay while he stays
// against it; his punch on the inflated fish, carried by the stims
// manager, comes back as its counter-punch; a sword fish dashes at its
// target once the player is in its shape and stops short of it.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/enemies/Bor_AIBlowFishBehavior.h"
#include "game/enemies/Bor_AISwordFishBehavior.h"
#include "game/platforms/Bor_SubAnchorComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/triggers/PhantomComponent.h"
#include "support/ComponentLoading.h"
#include "tests/game/ai/StrikeTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace watercreaturese2etest {

using namespace ZOK;
using namespace striketest;

constexpr f32 Dt = 1.f / 60.f;

// The player actor's answer to a creature's shape query, as the player
// controller gives it: its own phantom's shape against the shape asked.
class ShapeAnswer : public IEventListener {
public:
    void onEvent(Event* e) override {
        EventCollide* c = DynamicCast<EventCollide>(e);
        if (!c || !c->getShape() || !m_actor)
            return;
        PhysSweepInfo a;
        PhysCollisionSolver::calculateSweepInfo(m_actor->get2DPos(), m_actor->get2DPos(), 0.f, &m_shape, a);
        PhysSweepInfo b;
        PhysCollisionSolver::calculateSweepInfo(c->getPosition(), c->getPosition(), c->getAngle(), c->getShape(), b);
        PhysContactsContainer contacts;
        PhysCollisionSolver::collide(a, b, contacts);
        if (contacts.size() != 0)
            c->setCollided(1);
    }
    Actor* m_actor = nullptr;
    PhysShapeCircle m_shape{0.5f};
};

class WaterCreaturesEndToEndTest : public StrikeFixture {
protected:
    void SetUp() override {
        StrikeFixture::SetUp();
        // The registration tables install how the enemies read sub-anchors.
        ObjectFactory components;
        registerActorComponentsFactory_Misc(components);
        m_game->getPlayer(0)->setActive(1);
        m_game->getPlayer(0)->setCurrentActor(m_hero->getRef());
        // The player's body: a phantom component of radius 0.5, found by
        // the creatures' queries and the stims.
        m_heroBodyTpl.setShape(new PhysShapeCircle(0.5f));
        m_heroBodyTpl.m_collisionFilter = 4;
        m_hero->setPos(Vec3d(-8.f, 0.f, 0.f));
        // The hero has no template: his depth is set past the actor's guard.
        m_hero->Pickable::setDepth(0.f);
        m_heroBody = zoktest::addLoadedComponent<PhantomComponent>(*m_hero, m_heroBodyTpl);
        m_heroBody->Update(0.f);
        m_heroLog.listenTo(m_hero);
        m_answer.m_actor = m_hero;
        m_hero->registerEvent(EventCollide::GetClassCRCStatic(), &m_answer);
    }
    void TearDown() override {
        m_hero->unregisterEvent(EventCollide::GetClassCRCStatic(), &m_answer);
        m_hero->unregisterEvent(PunchStim::GetClassCRCStatic(), &m_heroLog);
        m_heroLog.m_actor = nullptr;
        m_creature.reset();
        StrikeFixture::TearDown();
    }
    // A creature at pos: an optional sub-anchor, a circle phantom of
    // radius 0.5, then its fixed AI running the behaviour.
    template <class B>
    B* creature(TemplateAIBehavior* behavior, Vec2d pos, const Bor_SubAnchorComponent_Template* anchors = nullptr) {
        m_creatureTpl.reset(new Bor_FixedAIComponent_Template());
        m_creatureTpl->m_faction = CreatureFaction;
        m_creatureTpl->m_behavior = behavior;
        m_creature.reset(new Actor());
        m_creature->setPos(Vec3d(pos.x, pos.y, 0.f));
        m_creature->setWorldInitialPos(Vec3d(pos.x, pos.y, 0.f));
        if (anchors)
            zoktest::addLoadedComponent<Bor_SubAnchorComponent>(*m_creature, *anchors);
        m_bodyTpl.reset(new PhantomComponent_Template());
        m_bodyTpl->setShape(new PhysShapeCircle(0.5f));
        m_bodyTpl->m_collisionFilter = 4;
        m_body = zoktest::addLoadedComponent<PhantomComponent>(*m_creature, *m_bodyTpl);
        m_creature->onBecomeActive();
        m_ai = zoktest::addLoadedComponent<Bor_FixedAIComponent>(*m_creature, *m_creatureTpl);
        return m_ai ? DynamicCast<B>(m_ai->getCurrentBehavior()) : nullptr;
    }
    // One frame: the player moves, the bodies follow their actors, the
    // physics world steps (its broad phase sorting the moved phantoms), the
    // creature thinks, the stims sent are delivered.
    void frame(Vec2d heroVelocity = Vec2d(0.f, 0.f)) {
        m_hero->set2DPos(m_hero->get2DPos() + heroVelocity * Dt);
        m_heroBody->Update(Dt);
        m_body->Update(Dt);
        m_world.update(Dt);
        m_ai->Update(Dt);
        m_stims->update(Dt);
    }

    PhantomComponent_Template m_heroBodyTpl;
    PhantomComponent* m_heroBody = nullptr;
    striketest::PunchLog m_heroLog;
    ShapeAnswer m_answer;
    std::unique_ptr<Bor_FixedAIComponent_Template> m_creatureTpl;
    std::unique_ptr<PhantomComponent_Template> m_bodyTpl;
    std::unique_ptr<Actor> m_creature;
    PhantomComponent* m_body = nullptr;
    Bor_FixedAIComponent* m_ai = nullptr;
};

Bor_AIBlowFishBehavior_Template* blowFish() {
    auto* t = new Bor_AIBlowFishBehavior_Template();
    t->m_idleAction = new aitest::RecAction_Template();
    t->m_detectAction = new aitest::RecAction_Template();
    t->m_inflatedIdleAction = new aitest::RecAction_Template();
    t->m_inflateAction = new aitest::RecAction_Template();
    t->m_deflateAction = new aitest::RecAction_Template();
    t->m_detectRange = 5.f;
    t->m_inflateRange = 2.5f;
    t->m_inflateDuration = 0.5f;
    t->m_inflatedScale = 3.f;
    t->m_deflateDuration = 0.5f;
    t->m_inflatedStayDuration = 1.f;
    t->m_rehitDelay = 1.f;
    return t;
}

// The player swims up at 3 units a second and stays against the inflated
// fish for three seconds: the first hurt comes as the growing body reaches
// him, then one a second, never two within the rehit delay.
TEST_F(WaterCreaturesEndToEndTest, ABlowFishInflatesAtASwimmingPlayerAndHurtsHimOncePerRehitDelay) {
    Bor_AIBlowFishBehavior* fish = creature<Bor_AIBlowFishBehavior>(blowFish(), Vec2d(0.f, 0.f));
    ASSERT_NE(fish, nullptr);
    std::vector<int> hurtFrames;
    int inflatedAt = -1;
    int frameIndex = 0;
    // Up to x -1.6: touching the inflated body (1.5) with his own (0.5).
    while (m_hero->get2DPos().x < -1.6f && frameIndex < 600) {
        const int before = m_heroLog.count;
        frame(Vec2d(3.f, 0.f));
        if (m_heroLog.count != before)
            hurtFrames.push_back(frameIndex);
        if (inflatedAt < 0 && fish->getCurrentAction() == fish->getInflateAction())
            inflatedAt = frameIndex;
        ++frameIndex;
    }
    ASSERT_GE(inflatedAt, 0) << "it inflated as he came";
    for (int i = 0; i < 180; ++i, ++frameIndex) {
        const int before = m_heroLog.count;
        frame();
        if (m_heroLog.count != before)
            hurtFrames.push_back(frameIndex);
    }
    EXPECT_EQ(fish->getCurrentAction(), fish->getInflatedIdleAction());
    EXPECT_FLOAT_EQ(fish->getCurrentRadius(), 1.5f);
    ASSERT_GE(hurtFrames.size(), 3u);
    EXPECT_LE(hurtFrames.size(), 5u);
    EXPECT_GE(hurtFrames.front(), inflatedAt) << "no hurt before the inflation";
    for (size_t i = 1; i < hurtFrames.size(); ++i) {
        EXPECT_GE(hurtFrames[i] - hurtFrames[i - 1], 59) << i;
        EXPECT_LE(hurtFrames[i] - hurtFrames[i - 1], 61) << i;
    }
    EXPECT_EQ(fish->getHitsDelivered(), u32(hurtFrames.size()));
    EXPECT_EQ(m_heroLog.last.sender, m_creature->getRef());
    EXPECT_EQ(m_heroLog.last.level, Bor_AIBlowFishBehavior::StimLevel);
    EXPECT_GE(m_heroLog.last.contacts, 1u);
    EXPECT_LT(m_heroLog.last.dir.x, 0.f) << "from the fish toward the player";

    // He swims off: the fish stays its while, then deflates and idles.
    int frames = 0;
    while (fish->getCurrentAction() != fish->getIdleAction() && frames < 600) {
        frame(Vec2d(-6.f, 0.f));
        ++frames;
    }
    EXPECT_EQ(fish->getCurrentAction(), fish->getIdleAction());
    EXPECT_FLOAT_EQ(fish->getCurrentRadius(), 0.5f);
}

// The player's punch on the inflated fish, swept by the stims manager,
// reaches it and comes back as the fish's counter-punch.
TEST_F(WaterCreaturesEndToEndTest, APunchOnTheInflatedFishComesBackAsItsCounterPunch) {
    Bor_AIBlowFishBehavior_Template* tpl = blowFish();
    tpl->m_rehitDelay = 100.f; // one touch hurt, so that the counter is told apart
    Bor_AIBlowFishBehavior* fish = creature<Bor_AIBlowFishBehavior>(tpl, Vec2d(0.f, 0.f));
    ASSERT_NE(fish, nullptr);
    m_hero->set2DPos(Vec2d(-2.2f, 0.f));
    for (int i = 0; i < 60 && fish->getCurrentAction() != fish->getInflatedIdleAction(); ++i)
        frame();
    ASSERT_EQ(fish->getCurrentAction(), fish->getInflatedIdleAction());
    const int touches = m_heroLog.count;
    const PhysShapeCircle fist(0.4f);
    PunchStim* p = m_stims->requestStim<PunchStim>(&fist);
    ASSERT_NE(p, nullptr);
    p->setSender(m_hero->getRef());
    p->setFaction(HeroFaction);
    p->setLevel(1);
    p->setDirection(Vec2d(1.f, 0.f));
    p->setPrevPos(m_hero->get2DPos());
    p->setPos(Vec2d(-1.2f, 0.f));
    p->setDepth(0.f);
    m_stims->sendStim(p);
    m_stims->update(Dt);
    ASSERT_EQ(m_heroLog.count, touches + 1) << "the counter-punch";
    EXPECT_EQ(m_heroLog.last.level, Bor_AIBlowFishBehavior::CounterPunchLevel);
    EXPECT_EQ(m_heroLog.last.sender, m_creature->getRef());
    EXPECT_EQ(m_heroLog.last.contacts, 0u);
    EXPECT_EQ(fish->getCurrentAction(), fish->getInflatedIdleAction()) << "it takes no hit";
}

// In its shape the player sets the sword fish off: a wind-up, then a
// straight dash at its target that stops the stop distance short of it.
TEST_F(WaterCreaturesEndToEndTest, ASwordFishDashesAtItsTargetAndStopsShortOfIt) {
    auto* tpl = new Bor_AISwordFishBehavior_Template();
    tpl->m_idleAction = new aitest::RecAction_Template();
    tpl->m_anticipationAction = new aitest::RecAction_Template();
    tpl->m_attackAction = new aitest::RecAction_Template();
    tpl->m_arrivalAction = new aitest::RecAction_Template();
    tpl->m_detectionShape = new PhysShapeBox(Vec2d(3.f, 1.f));
    tpl->m_anticipationDuration = 0.3f;
    tpl->m_attackSpeed = 8.f;
    tpl->m_stopDistance = 1.5f;
    Bor_SubAnchorComponent_Template anchors;
    Bor_SubAnchor_Template target;
    target.m_name = StringID(Bor_AISwordFishBehavior::TargetAnchor);
    target.m_offset = Vec3d(9.f, 3.f, 0.f);
    anchors.getAnchors().push_back(target);
    Bor_AISwordFishBehavior* sword = creature<Bor_AISwordFishBehavior>(tpl, Vec2d(0.f, 0.f), &anchors);
    ASSERT_NE(sword, nullptr);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_EQ(sword->getCurrentAction(), sword->getIdleAction()) << "the player far from its shape";
    // He swims into the shape (its box of 3 by 1 round the fish).
    int frames = 0;
    while (sword->getCurrentAction() == sword->getIdleAction() && frames < 600) {
        frame(Vec2d(3.f, 0.f));
        ++frames;
    }
    ASSERT_EQ(sword->getCurrentAction(), sword->getAnticipationAction());
    EXPECT_GT(m_hero->get2DPos().x, -3.7f) << "not before his body reaches the box";
    EXPECT_EQ(m_creature->get2DPos(), Vec2d(0.f, 0.f)) << "it waits during the wind-up";
    frames = 0;
    while (sword->getCurrentAction() != sword->getArrivalAction() && frames < 600) {
        frame();
        ++frames;
    }
    ASSERT_EQ(sword->getCurrentAction(), sword->getArrivalAction());
    // 1.5 short of (9, 3) along the line from the fish.
    const Vec2d goal = Vec2d(9.f, 3.f) - Vec2d(9.f, 3.f).normalized() * 1.5f;
    EXPECT_NEAR(m_creature->get2DPos().x, goal.x, 1e-3f);
    EXPECT_NEAR(m_creature->get2DPos().y, goal.y, 1e-3f);
    EXPECT_NEAR((Vec2d(9.f, 3.f) - m_creature->get2DPos()).norm(), 1.5f, 1e-3f);
    for (int i = 0; i < 30; ++i)
        frame();
    EXPECT_NEAR(m_creature->get2DPos().x, goal.x, 1e-3f) << "it stays where it stopped";
}

} // namespace watercreaturese2etest
