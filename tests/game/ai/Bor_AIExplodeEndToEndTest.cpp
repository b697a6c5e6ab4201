// An explosion whole, on the program's road: every class registered by the
// game's hook object as start-up does, the debris and Glet templates on the
// in-memory disc, the world's root scene. A simple creature whose death is
// one explode action is punched to death by the hero: its three debris are
// spawned from their template and fly their Bezier arcs out along the fan,
// and its two Glets reach the game manager, which spawns them.
#include <gtest/gtest.h>

#include <vector>

#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "game/ai/Bor_AIExplodeAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/ai/Bor_FixedAIComponent.h"
#include "game/ai/Bor_SimpleAIComponent.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/ai/AIBezierAction.h"
#include "gameplay/ai/AIDeathBehavior.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIPlayActionsBehavior.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/gameflow/GameManager.h"
#include "support/ComponentLoading.h"
#include "tests/game/GameSpawnRoadTestSupport.h"

// A named namespace: the paths would shadow other road tests' in a unity
// batch.
namespace explodeendtoendtest {

using namespace ZOK;

constexpr const char* DebrisPath = "world/boom/debris.act";
constexpr const char* GletPath = "world/boom/glet.act";
constexpr u32 HeroFaction = 0;
constexpr u32 CreatureFaction = 1;
constexpr f32 ArcTime = 0.6f;
constexpr f32 EndRadius = 2.f;

// The manager's configuration pointer, reached as a subclass may.
struct BoomConfigAccess : Bor_GameManager {
    static const Bor_GameManagerConfig_Template* Bor_GameManager::*member() { return &BoomConfigAccess::m_template; }
};

// Waits: the creature's default behaviour.
class StandStill : public AIBehavior {
    ZOK_DECLARE_CLASS_CRC(StandStill, AIBehavior)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override {}
};

class StandStill_Template : public TemplateAIBehavior {
    ZOK_DECLARE_CLASS_CRC(StandStill_Template, TemplateAIBehavior)
    ZOK_DECLARE_CREATE_NEW(StandStill_Template, MemoryId::mId_Factory)

public:
    AIBehavior* createAIBehavior() const override { return new (MemoryId::mId_System) StandStill(); }
};

class Bor_AIExplodeEndToEndTest : public gameinterfacetest::GameSpawnRoadFixture {
protected:
    void SetUp() override {
        GameSpawnRoadFixture::SetUp();
        // The debris go to the current world's root scene.
        m_record.m_worldManager->switchToWorld(m_world);
        ASSERT_EQ(m_record.m_worldManager->getCurrentWorldPtr()->getRootScene(), scene());
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(2);
        const u32 foe = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        for (u32 a = 0; a < 2; ++a)
            for (u32 b = 0; b < 2; ++b)
                rows[a].m_relations.push_back(a == b ? 0u : foe);
        ASSERT_NE(FactionManager::instance(), nullptr);
        FactionManager::instance()->setRelations(rows);
        m_config.m_rewardGletPath = Path(GletPath);
        m_manager = static_cast<Bor_GameManager*>(GameManager::instance());
        ASSERT_NE(m_manager, nullptr);
        m_manager->*BoomConfigAccess::member() = &m_config;

        // The debris: a fixed mind flying its arc.
        {
            tpltest::ActorTemplateWriter debris;
            auto* arc = AIBezierAction_Template::CreateNewObjectStatic();
            arc->m_animName = StringID();
            arc->m_duration = ArcTime;
            auto* life = AIPlayActionsBehavior_Template::CreateNewObjectStatic();
            life->setName(StringID("arc"));
            life->addAction(arc);
            auto* mind = Bor_FixedAIComponent_Template::CreateNewObjectStatic();
            mind->m_faction = CreatureFaction;
            mind->m_behavior = life;
            debris.add(mind);
            m_disc.put(cooked(DebrisPath), tpltest::writeBytes(debris));
        }
        {
            tpltest::ActorTemplateWriter glet;
            glet.add(Bor_FixedAIComponent_Template::CreateNewObjectStatic());
            m_disc.put(cooked(GletPath), tpltest::writeBytes(glet));
        }

        // The creature: one punch is its whole health; its death, the
        // explosion with three debris fanned over a half turn upward and
        // two Glets whatever the hit.
        auto* boom = new Bor_AIExplodeAction_Template();
        boom->m_animName = StringID();
        boom->m_startRadius = 0.2f;
        boom->m_endRadius = EndRadius;
        boom->m_growDuration = 0.4f;
        boom->m_removeActor = 0;
        boom->m_debrisPath = Path(DebrisPath);
        boom->m_debrisCount = 3;
        boom->m_debrisSpread = Angle(MTH_PI);
        boom->m_debrisStartAngle = Angle(0.f);
        auto* glets = new Bor_EventSpawnRewardGlet();
        glets->m_forPlayersOnly = 0;
        boom->setRewardEvent(glets);
        boom->m_rewardByHitLevel.clear();
        for (int i = 0; i < 4; ++i)
            boom->m_rewardByHitLevel.push_back(2);
        auto* death = new AIDeathBehavior_Template();
        death->addAction(boom);
        m_creatureTpl.m_faction = CreatureFaction;
        m_creatureTpl.m_health = 40;
        m_creatureTpl.m_damageLevels.clear();
        m_creatureTpl.m_damageLevels.push_back(40);
        m_creatureTpl.m_defaultBehavior = new StandStill_Template();
        m_creatureTpl.m_receiveHitBehavior = new Bor_AIReceiveHitBehavior_Template();
        m_creatureTpl.m_deathBehavior = death;
    }
    void TearDown() override {
        if (m_manager)
            m_manager->*BoomConfigAccess::member() = nullptr;
        GameSpawnRoadFixture::TearDown();
    }

    // Every actor of the root scene, its components in order, then the
    // frame's pending changes.
    void sceneFrame(f32 dt) {
        std::vector<Actor*> actors;
        for (u32 i = 0; i < scene()->getActors().size(); ++i)
            actors.push_back(scene()->getActors()[i]);
        for (Actor* a : actors)
            for (u32 i = 0; i < a->getComponentCount(); ++i)
                a->getComponentAt(i)->Update(dt);
        flush();
    }
    std::vector<Actor*> debris() const {
        std::vector<Actor*> out;
        for (u32 i = 0; i < scene()->getActors().size(); ++i) {
            Actor* a = scene()->getActors()[i];
            if (a->getTemplatePathRef() == Path(DebrisPath))
                out.push_back(a);
        }
        return out;
    }

    Bor_GameManagerConfig_Template m_config;
    Bor_GameManager* m_manager = nullptr;
    Bor_SimpleAIComponent_Template m_creatureTpl;
};

TEST_F(Bor_AIExplodeEndToEndTest, APunchedPuffballThrowsThreeDebrisOnTheirArcsAndItsGletsReachTheManager) {
    Actor* hero = place<Actor>(Vec3d(-1.f, 0.f, 0.f));
    ASSERT_NE(AIManager::instance(), nullptr);
    if (AIData* data = AIManager::instance()->addActor(ActorRef(hero), DepthRange(0.f)))
        data->m_faction = HeroFaction;
    Actor* creature = place<Actor>(Vec3d(3.f, 1.f, 0.f));
    Bor_SimpleAIComponent* mind = zoktest::addLoadedComponent<Bor_SimpleAIComponent>(*creature, m_creatureTpl);
    ASSERT_NE(mind, nullptr);
    EXPECT_TRUE(debris().empty());

    const u32 requests = m_manager->getRewardRequestCount();
    const u32 spawned = m_manager->getSpawnedRewardCount();
    PunchStim punch;
    punch.setSender(hero->getRef());
    punch.setLevel(0);
    punch.setDirection(Vec2d(1.f, 0.f));
    creature->onEvent(&punch);
    EXPECT_EQ(mind->getHealth(), 0);

    // By the creature's next update it has died: the debris and the reward
    // at once.
    sceneFrame(1.f / 60.f);
    EXPECT_EQ(mind->getCurrentBehavior(), mind->getDeathBehavior());
    const std::vector<Actor*> thrown = debris();
    ASSERT_EQ(thrown.size(), 3u);
    EXPECT_EQ(m_manager->getRewardRequestCount(), requests + 1);
    EXPECT_EQ(m_manager->getSpawnedRewardCount(), spawned + 2) << "the two Glets";

    // Out along the fan: right, up, left, each leaving the creature and
    // ending its arc at the end radius.
    const Vec2d from(3.f, 1.f);
    const Vec2d ends[3] = {from + Vec2d(EndRadius, 0.f), from + Vec2d(0.f, EndRadius), from - Vec2d(EndRadius, 0.f)};
    std::vector<f32> last(3, -1.f);
    for (int frame = 0; frame < 48; ++frame) {
        sceneFrame(1.f / 60.f);
        for (u32 i = 0; i < 3; ++i) {
            const f32 out = (thrown[i]->get2DPos() - from).norm();
            EXPECT_GE(out, last[i] - 1e-4f) << "debris " << i << " frame " << frame;
            last[i] = out;
        }
    }
    for (u32 i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(thrown[i]->get2DPos().x, ends[i].x, 1e-3f);
        EXPECT_NEAR(thrown[i]->get2DPos().y, ends[i].y, 1e-3f);
    }
    EXPECT_EQ(m_manager->getRewardRequestCount(), requests + 1) << "one reward for one death";
}

} // namespace explodeendtoendtest
