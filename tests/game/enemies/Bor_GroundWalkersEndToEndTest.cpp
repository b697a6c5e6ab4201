// The walkers on the real mover, physics world, stims manager and ground AI
// component: a Murkeled walker sweeps into a standing creature, whose
// receive-hit behaviour plays, then turns; a coward flees a player, jumps
// the enemy in its way and turns back at a high wall.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "game/ai/Bor_GroundAIComponent.h"
#include "game/enemies/Bor_AIGroundAttackBehavior.h"
#include "game/enemies/Bor_AIGroundMurkeledBehavior.h"
#include "game/enemies/Bor_AIGroundRunAwayBehavior.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/events/StimsManager.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/ai/AITestSupport.h"

namespace walkersendtoend {

using namespace ZOK;
using namespace creaturetest;
using aitest::RecAction_Template;

class GroundWalkersEndToEndTest : public CreatureFixture {
protected:
    void SetUp() override {
        CreatureFixture::SetUp();
        // The hero and the creatures fight; so do the Murkel-ified and the
        // creatures.
        const u32 murkel = Bor_GroundAIComponent::MurkelFaction;
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(9);
        for (u32 a = 0; a < 9; ++a)
            for (u32 b = 0; b < 9; ++b)
                rows[a].m_relations.push_back(0);
        const u32 enemyDamage = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        rows[HeroFaction].m_relations[CreatureFaction] = enemyDamage;
        rows[CreatureFaction].m_relations[HeroFaction] = enemyDamage;
        rows[murkel].m_relations[CreatureFaction] = enemyDamage;
        rows[CreatureFaction].m_relations[murkel] = enemyDamage;
        m_factions.setRelations(rows);
        StimsManager::setInstance(&m_stims);
        m_walkerTpl.reset(new Bor_GroundAIComponent_Template());
        m_walkerTpl->m_faction = CreatureFaction;
        m_walkerTpl->m_health = 60;
        m_walkerTpl->m_attackDelayMax = 0.f;
    }
    void TearDown() override {
        m_walker = nullptr;
        clearAll();
        for (PhysPhantom* p : m_phantoms) {
            m_world.removePhantom(p);
            m_world.deallocPhantom(p);
        }
        m_phantoms.clear();
        StimsManager::clearInstance(&m_stims);
        CreatureFixture::TearDown();
    }
    void phantomFor(Actor* a, f32 r = 0.5f) {
        m_shapes.emplace_back(new PhysShapeCircle(r));
        PhysPhantomInitCommonInfo info;
        info.m_pos = a->get2DPos();
        info.m_angle = 0.f;
        info.m_owner = a->getRef();
        info.m_shape = m_shapes.back().get();
        info.m_group = ECollisionGroup(CollisionGroup_Actor);
        PhysPhantom* p = m_world.allocPhantom(info);
        p->updateAABB();
        m_world.insertPhantom(p, 0.f);
        m_phantoms.push_back(p);
    }
    // The ground walker on the ground made so far, at x.
    Bor_GroundAIComponent* walker(f32 x) {
        mover(Vec2d(x, 0.5f));
        m_moverActor->onBecomeActive();
        m_walker = zoktest::addLoadedComponent<Bor_GroundAIComponent>(*m_moverActor, *m_walkerTpl);
        for (int i = 0; i < 3 && !m_mover->isStuck(); ++i)
            m_mover->Update(1.f / 60.f);
        return m_walker;
    }
    // A walk strong enough for the test ground's friction.
    static AIWalkInDirAction_Template* walk() {
        auto* w = new AIWalkInDirAction_Template();
        w->m_walkForce = 5000.f;
        w->m_walkForceRandom = 0.f;
        return w;
    }
    // One frame: the walker's mover and mind, the stims, then the
    // creature's mind.
    void step(f32 dt) {
        m_mover->Update(dt);
        m_walker->Update(dt);
        m_stims.update(dt);
        if (m_creature)
            m_creature->Update(dt);
    }

    StimsManager m_stims;
    std::unique_ptr<Bor_GroundAIComponent_Template> m_walkerTpl;
    Bor_GroundAIComponent* m_walker = nullptr;
    std::vector<std::unique_ptr<PhysShapeCircle>> m_shapes;
    std::vector<PhysPhantom*> m_phantoms;
};

TEST_F(GroundWalkersEndToEndTest, AMurkeledWalkerSweepsIntoACreatureThatReactsThenTurns) {
    // The standing creature: a simple one with a receive-hit reaction.
    m_behaviorTpl->m_receiveHitData.push_back(row(new RecAction_Template()));
    std::unique_ptr<Actor> standing(new Actor());
    standing->setPos(Vec3d(3.f, 0.5f, 0.f));
    standing->onBecomeActive();
    if (AIData* data = m_ai.addActor(ActorRef(standing.get()), DepthRange(0.f)))
        data->m_faction = CreatureFaction;
    m_creature = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*standing, m_creatureTpl);
    phantomFor(standing.get());

    auto* murkeled = new Bor_AIGroundMurkeledBehavior_Template();
    murkeled->m_idle = new RecAction_Template();
    murkeled->m_move = walk();
    murkeled->m_startIdleDelay = 0.f;
    m_walkerTpl->m_murkelifiedBehavior = murkeled;
    m_walkerTpl->m_startMurkelified = 1;
    line({Vec2d(-30.f, 0.f), Vec2d(30.f, 0.f)});
    ASSERT_NE(walker(0.f), nullptr);
    EXPECT_EQ(m_walker->isMurkelified(), 1);
    auto* sweep = DynamicCast<Bor_AIGroundMurkeledBehavior>(m_walker->getCurrentBehavior());
    ASSERT_NE(sweep, nullptr);
    EXPECT_FALSE(m_moverActor->isFlipped());

    int frames = 0;
    while (sweep->getHitsLanded() == 0 && frames < 300) {
        step(1.f / 60.f);
        ++frames;
    }
    ASSERT_EQ(sweep->getHitsLanded(), 1u) << "the front reached the creature";
    // The reaction took the level-1 punch: the first damage level.
    EXPECT_EQ(m_creature->getHealth(), 60 - 40);
    EXPECT_GE(sweep->getStimsSent(), 1u);
    EXPECT_TRUE(m_moverActor->isFlipped()) << "turned at the hit";
    EXPECT_EQ(sweep->getCurrentAction(), sweep->getMoveAction());
    EXPECT_LT(m_moverActor->get2DPos().x, 3.f);
    // Walking away, it sweeps nothing more.
    for (int i = 0; i < 30; ++i)
        step(1.f / 60.f);
    EXPECT_EQ(sweep->getHitsLanded(), 1u);
    m_creature = nullptr;
}

TEST_F(GroundWalkersEndToEndTest, ACowardFleesAPlayerJumpsTheEnemyInItsWayAndTurnsAtTheHighWall) {
    auto* flight = new Bor_AIGroundRunAwayBehavior_Template();
    flight->m_idle = new RecAction_Template();
    flight->m_move = walk();
    flight->m_uturn = new RecAction_Template();
    flight->m_jump = new RecAction_Template();
    m_walkerTpl->m_runAwayBehavior = flight;
    m_walkerTpl->m_attackBehavior = new Bor_AIGroundAttackBehavior_Template();
    m_walkerTpl->m_runAwayEnemyCount = 0;
    m_walkerTpl->m_roamBehavior = new IdleBehavior_Template();
    // Flat ground up to a wall 3 high at x 8.
    line({Vec2d(-30.f, 0.f), Vec2d(8.f, 0.f), Vec2d(8.f, 3.f), Vec2d(30.f, 3.f)});
    ASSERT_NE(walker(0.f), nullptr);
    m_moverActor->setFlipped(1); // facing the player
    Actor* player = other(HeroFaction, Vec2d(-1.5f, 0.5f));
    m_game->addPlayerActor(player->getRef());
    // The player's friend stands in the way of the flight.
    Actor* friendInTheWay = other(HeroFaction, Vec2d(4.f, 0.5f));

    auto* run = DynamicCast<Bor_AIGroundRunAwayBehavior>(m_walker->getRunAwayBehavior());
    ASSERT_NE(run, nullptr);
    const f32 dt = 1.f / 60.f;
    int frames = 0;
    while (m_walker->getCurrentBehavior() != run && frames < 60) {
        step(dt);
        ++frames;
    }
    ASSERT_EQ(m_walker->getCurrentBehavior(), run) << "the player came within its box";
    EXPECT_EQ(run->getThreat(), player->getRef());
    // Facing the player, it turns its back first.
    EXPECT_EQ(run->getCurrentAction(), run->getUturnAction());
    run->onActionFinished();
    EXPECT_FALSE(m_moverActor->isFlipped());
    EXPECT_EQ(run->getCurrentAction(), run->getMoveAction());

    frames = 0;
    while (run->getCurrentAction() != run->getJumpAction() && frames < 300) {
        step(dt);
        ++frames;
    }
    ASSERT_EQ(run->getCurrentAction(), run->getJumpAction()) << "the enemy ahead";
    EXPECT_LE(4.f - m_moverActor->get2DPos().x, run->getRunAwayTemplate()->m_enemyDetectDistance);
    // The jump (scripted here) carries it over the enemy, which is behind
    // it when it lands.
    friendInTheWay->setPos(Vec3d(m_moverActor->get2DPos().x - 1.f, 0.5f, 0.f));
    run->onActionFinished();
    EXPECT_EQ(run->getCurrentAction(), run->getMoveAction());

    frames = 0;
    while (run->getCurrentAction() != run->getUturnAction() && frames < 300) {
        step(dt);
        ++frames;
    }
    ASSERT_EQ(run->getCurrentAction(), run->getUturnAction())
        << "turned at the wall; idle " << (run->getCurrentAction() == run->getIdleAction()) << " move "
        << (run->getCurrentAction() == run->getMoveAction()) << " jump "
        << (run->getCurrentAction() == run->getJumpAction()) << " x " << m_moverActor->get2DPos().x;
    EXPECT_LT(m_moverActor->get2DPos().x, 8.f);
    EXPECT_GT(m_moverActor->get2DPos().x, 8.f - 1.5f - 0.1f) << "within wallDetectDistance of it";
    EXPECT_EQ(run->getJumpCount(), 1u);
}

} // namespace walkersendtoend
