// The baby piranha AI over a real school, fight manager, stims manager and
// game manager with players: the target choice (players before enemies,
// the least attacked, then the nearest), the states from following to the
// attack chosen by height, grants used only in an attack state and with
// contact, and the scatter punch above and below its threshold.
#include "game/swarms/Bor_BabyPiranhaAIComponent.h"

#include <gtest/gtest.h>

#include <memory>

#include "core/math/Seeder.h"
#include "engine/adapters/GFXAdapter.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/friends/Bor_BabyPiranhaComponent.h"
#include "game/manager/Bor_FightManager.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/events/StimsManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/enemies/GrumbelCreatureSupport.h"

namespace babypiranhaaitest {
namespace {

using namespace ZOK;
using School = Bor_BabyPiranhaComponent;
using Brain = Bor_BabyPiranhaAIComponent;

constexpr f32 Dt = 1.f / 60.f;

class PiranhaAIGFX : public GFXAdapter {
public:
    ~PiranhaAIGFX() override { removeInternalBuffers(); }
};

// An actor's answer to the shape query: a circle at its position.
class ShapeAnswer final : public IEventListener {
public:
    ShapeAnswer(Actor* a, f32 radius) : actor(a), circle(radius) {}
    void onEvent(Event* e) override {
        if (EventQueryPhysShape* q = DynamicCast<EventQueryPhysShape>(e)) {
            q->setShape(&circle);
            q->setPosition(actor->get2DPos());
        }
    }
    Actor* actor;
    PhysShapeCircle circle;
};

class Bor_BabyPiranhaAIComponentTest : public grumbeltest::GrumbelCreatureFixture {
protected:
    void SetUp() override {
        GrumbelCreatureFixture::SetUp();
        // The game's tables install how the brain reaches its school.
        ObjectFactory components;
        registerActorComponentsFactory_Misc(components);
        // The hero is player 0's live actor.
        Player* first = m_game->getPlayer(0);
        first->setCurrentActor(m_hero->getRef());
        first->setActive(1);
        static_cast<Bor_Player*>(first)->m_hitPoints = 3;
        // Active and of the hero's faction: a valid target to follow.
        m_hero->onBecomeActive();
        if (AIData* data = m_ai.addActor(ActorRef(m_hero), DepthRange(0.f)))
            data->m_faction = HeroFaction;
        Seeder::resetShared(0);
        Bor_FightManager::create();
        m_stims = std::make_unique<StimsManager>();
        m_regions = std::make_unique<RegionsManager>();
        m_schoolTpl.m_standParticles.m_params.m_maxParticles = 20;
        m_schoolTpl.m_attackParticles.m_params.m_maxParticles = 20;
        m_schoolTpl.m_standParticles.m_params.m_spawnBox = AABB(Vec2d(-3.f, -1.f), Vec2d(3.f, 1.f));
        m_schoolTpl.m_fishRadius = 0.3f;
        m_brainTpl.m_faction = CreatureFaction;
        m_brainTpl.m_detectRange = 5.f;
        m_brainTpl.m_attackRange = 1.f;
    }
    void TearDown() override {
        if (m_answer)
            m_hero->unregisterEvent(EventQueryPhysShape::GetClassCRCStatic(), m_answer.get());
        m_schoolActor.reset();
        m_pool.reset();
        m_regions.reset();
        m_stims.reset();
        Bor_FightManager::destroy();
        GrumbelCreatureFixture::TearDown();
    }
    // A pool 20 wide from y -4 to 0 at x -10..10 and the school in it at x,
    // through its first update; the brain active.
    Brain* school(f32 x = 0.f) {
        m_pool = std::make_unique<PolyLine>();
        for (const Vec2d& v : {Vec2d(-10.f, -4.f), Vec2d(10.f, -4.f), Vec2d(10.f, 0.f), Vec2d(-10.f, 0.f)})
            m_pool->addPoint(v);
        m_pool->setLoop(1);
        m_pool->forceRecomputeData();
        m_regions->addRegion(m_pool->getRef(), StringID(0x4B05AAA2u), DepthRange(0.f));
        m_schoolActor = std::make_unique<Actor>();
        m_schoolActor->setPos(Vec3d(x, -1.f, 0.f));
        m_school = zoktest::addLoadedComponent<School>(*m_schoolActor, m_schoolTpl);
        Brain* b = zoktest::addLoadedComponent<Brain>(*m_schoolActor, m_brainTpl);
        // Active: the brain registers in the AI registry with its faction.
        m_schoolActor->onBecomeActive();
        m_school->Update(Dt);
        return b;
    }
    void heroAt(const Vec2d& at) {
        m_hero->setPos(Vec3d(at.x, at.y, 0.f));
        m_hero->setAABB(AABB(Vec2d(at.x - 0.5f, at.y - 0.5f), Vec2d(at.x + 0.5f, at.y + 0.5f)));
    }
    void answerShape() {
        m_answer = std::make_unique<ShapeAnswer>(m_hero, 0.5f);
        m_hero->registerEvent(EventQueryPhysShape::GetClassCRCStatic(), m_answer.get());
    }
    // A grant of an attack on the hero, as the fight manager sends it.
    u32 grant() {
        Bor_EventAttackGranted granted;
        granted.setSender(m_hero->getRef());
        m_schoolActor->onEvent(&granted);
        return granted.m_accepted;
    }

    PiranhaAIGFX m_gfx;
    std::unique_ptr<StimsManager> m_stims;
    std::unique_ptr<RegionsManager> m_regions;
    std::unique_ptr<PolyLine> m_pool;
    std::unique_ptr<Actor> m_schoolActor;
    std::unique_ptr<ShapeAnswer> m_answer;
    School* m_school = nullptr;
    Bor_BabyPiranhaComponent_Template m_schoolTpl;
    Bor_BabyPiranhaAIComponent_Template m_brainTpl;
};

TEST_F(Bor_BabyPiranhaAIComponentTest, TheTargetIsAPlayerFirstTheLeastAttackedThenTheNearest) {
    Brain* b = school();
    ASSERT_EQ(b->getSchool(), m_school);
    EXPECT_EQ(b->getState(), Brain::State_Idle);
    struct Row {
        const char* name;
        Vec2d hero, second, enemy;
        u32 heroAttackers; // the hero's attackers of the group last frame
        int expected;      // 0 the hero, 1 the second player, 2 the enemy, -1 none
        u32 score;
    };
    const Row rows[] = {
        {"the nearer player", Vec2d(1.f, 0.5f), Vec2d(3.f, 0.5f), Vec2d(0.5f, 0.5f), 0, 0, 0},
        {"the less attacked player", Vec2d(1.f, 0.5f), Vec2d(3.f, 0.5f), Vec2d(0.5f, 0.5f), 2, 1, 0},
        {"an enemy when no player is in range", Vec2d(30.f, 0.5f), Vec2d(40.f, 0.5f), Vec2d(2.f, 0.5f), 0, 2, 2},
        {"nobody in range", Vec2d(30.f, 0.5f), Vec2d(40.f, 0.5f), Vec2d(20.f, 0.5f), 0, -1, 0},
    };
    Actor* second = livePlayer(Vec2d(3.f, 0.5f));
    Actor* enemy = other(3, Vec2d(0.5f, 0.5f));
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        heroAt(row.hero);
        second->setPos(Vec3d(row.second.x, row.second.y, 0.f));
        enemy->setPos(Vec3d(row.enemy.x, row.enemy.y, 0.f));
        Bor_FightManager* fights = Bor_FightManager::instance();
        for (u32 i = 0; i < row.heroAttackers; ++i)
            fights->requestAttack(ActorRef(enemy), ActorRef(m_hero), m_school->m_swimPolylineRef);
        fights->update(Dt); // the requests become last frame's
        ActorRef target;
        u32 score = 99;
        const bool found = b->searchTarget(target, score);
        const Actor* want = row.expected == 0 ? m_hero : row.expected == 1 ? second : enemy;
        EXPECT_EQ(found, row.expected >= 0);
        if (row.expected >= 0) {
            EXPECT_EQ(target.getActor(), want);
            EXPECT_EQ(score, row.score);
        }
        fights->update(Dt); // forget them
    }
}

TEST_F(Bor_BabyPiranhaAIComponentTest, ItFollowsAndDivesAtATargetAtItsHeight) {
    Brain* b = school(0.f);
    heroAt(Vec2d(3.f, 0.f)); // at the surface, level with the school
    b->Update(Dt);
    ASSERT_EQ(b->getState(), Brain::State_Follow);
    EXPECT_EQ(b->getTarget().getActor(), m_hero);
    EXPECT_FLOAT_EQ(m_school->m_ploufWeight, m_brainTpl.m_idlePloufWeight);
    for (int i = 0; i < 600 && b->getState() == Brain::State_Follow; ++i) {
        m_school->Update(Dt);
        b->Update(Dt);
    }
    EXPECT_EQ(b->getState(), Brain::State_AttackDown) << "the hero is not above the school";
    EXPECT_NEAR(m_schoolActor->get2DPos().x, 2.f, 0.05f) << "the school slid under him to its attack range";
    EXPECT_EQ(m_school->getAttackWanted(School::AttackType_Down), 6u) << "0.3 of 20";
    EXPECT_FLOAT_EQ(m_school->m_ploufWeight, m_brainTpl.m_attackPloufWeight);
    // The attack, then the cooldown, then idle with the target dropped.
    for (int i = 0; i < 40; ++i)
        b->Update(Dt);
    EXPECT_EQ(b->getState(), Brain::State_Cooldown);
    for (int i = 0; i < 130; ++i)
        b->Update(Dt);
    EXPECT_NE(b->getState(), Brain::State_Cooldown);
}

TEST_F(Bor_BabyPiranhaAIComponentTest, AGrantBitesOnlyInAnAttackStateAndOnContact) {
    Brain* b = school(0.f);
    answerShape();
    const Vec2d fishAt = m_school->getParticles()[0].pos;
    heroAt(fishAt + Vec2d(0.6f, 0.f));
    b->setState(Brain::State_Follow);
    m_school->changeParticleMode(0, School::State_Attack, School::AttackType_Up);
    EXPECT_EQ(grant(), 0u) << "following: the grant is left for another attacker";
    b->setState(Brain::State_AttackUp);
    // setState asked for new attackers; fish 0 is in the air already.
    m_school->changeParticleMode(0, School::State_Attack, School::AttackType_Up);
    EXPECT_EQ(grant(), 1u) << "attacking, a fish touching him: one bite";
    EXPECT_EQ(b->getBiteCount(), 1u);
    heroAt(fishAt + Vec2d(8.f, 0.f));
    EXPECT_EQ(grant(), 0u) << "out of the fish's reach: unaccepted";
    EXPECT_EQ(b->getBiteCount(), 1u);
    EXPECT_EQ(b->getGrantCount(), 2u);
}

TEST_F(Bor_BabyPiranhaAIComponentTest, AStrongEnemyPunchScattersTheSchool) {
    Brain* b = school(0.f);
    struct Row {
        u32 level;
        u32 faction;
        bool scatters;
    };
    const Row rows[] = {{1, HeroFaction, false}, {3, CreatureFaction, false}, {2, HeroFaction, true}};
    for (const Row& row : rows) {
        b->setState(Brain::State_Follow);
        PunchStim p = punch(m_hero, row.level);
        p.setFaction(row.faction);
        m_schoolActor->onEvent(&p);
        EXPECT_EQ(b->getState() == Brain::State_Hit, row.scatters) << row.level << " " << row.faction;
    }
    EXPECT_TRUE(m_school->isEscaping());
    // Scattered for 2 seconds, then cooling down.
    for (int i = 0; i < 119; ++i)
        b->Update(Dt);
    EXPECT_EQ(b->getState(), Brain::State_Hit);
    b->Update(Dt);
    b->Update(Dt);
    EXPECT_EQ(b->getState(), Brain::State_Cooldown);
}

} // namespace
} // namespace babypiranhaaitest
