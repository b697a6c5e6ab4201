// The stone man end to end in a loaded world: its throwing cycle's launch is
// the game's hunter launch, which spawns each boulder from its template
// through the spawner into the world's scene. Triggers make it throw; each
// boulder it throws is told its direction and is listed; a player's punch
// while it holds its next boulder makes it lose that one, and at the end
// of its reaction every boulder listed hears that its stone man is dying;
// one thrown later that leaves the active area is destroyed and forgotten.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/animation/AnimMarkerEvent.h"
#include "engine/events/ActorEvents.h"
#include "game/ai/Bor_AIHunterLaunchBulletAction.h"
#include "game/ai/Bor_AIReceiveHitAction.h"
#include "game/ai/Bor_AIReceiveHitBehavior.h"
#include "game/enemies/Bor_AIStoneManAttackBehavior.h"
#include "game/enemies/Bor_StoneManAIComponent.h"
#include "game/events/Bor_BossEvents.h"
#include "game/events/Bor_CreatureEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/AIIdleAction.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/ComponentLoading.h"
#include "support/StartupManagers.h"
#include "tests/game/ai/CreatureTestSupport.h"
#include "tests/gameplay/spawn/SpawnTestSupport.h"

namespace stonemane2etest {

using namespace ZOK;
using State = Bor_AIStoneManAttackBehavior::State;

// A boulder's stand-in, on the spawned actor: what reaches it from its
// stone man.
class BoulderEarComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(BoulderEarComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(BoulderEarComponent, MemoryId::mId_ConfigTemplate)

public:
    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onActorLoaded(Pickable::HotReloadType) override {
        for (u32 crc : {Bor_EventDyingStoneMan::GetClassCRCStatic(), EventSetDirection::GetClassCRCStatic()})
            m_actor->registerEvent(crc, this);
    }
    void onEvent(Event* event) override {
        if (DynamicCast<Bor_EventDyingStoneMan>(event)) {
            ++dying;
            dyingFrom = event->getSender();
        } else if (EventSetDirection* d = DynamicCast<EventSetDirection>(event)) {
            ++directions;
            directionFrom = event->getSender();
            (void)d;
        }
    }
    int dying = 0;
    int directions = 0;
    ObjectRef dyingFrom;
    ObjectRef directionFrom;
};

class BoulderEarComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(BoulderEarComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(BoulderEarComponent_Template, MemoryId::mId_ConfigTemplate)

public:
    ActorComponent* createComponent() const override {
        return new (MemoryId::mId_ConfigTemplate) BoulderEarComponent();
    }
    u32 getComponentClassCRC() const override { return BoulderEarComponent::GetClassCRCStatic(); }
};

constexpr const char* BoulderPath = "actor/boulder.act";
constexpr u32 HeroFaction = 0;
constexpr u32 StoneManFaction = 1;

AIIdleAction_Template* timed(f32 seconds) {
    AIIdleAction_Template* a = new AIIdleAction_Template();
    a->m_minDuration = seconds;
    a->m_maxDuration = seconds;
    return a;
}

class StoneManThrowTest : public spawntest::SpawnFixture {
protected:
    void registerClasses() override {
        SpawnFixture::registerClasses();
        registerEvents(*m_record.m_actorsManager->getEventsFactoryPtr());
        m_record.m_actorsManager->getComponentsFactory().RegisterObject<BoulderEarComponent>();
        m_record.m_templateDatabase->getComponentTemplateFactory().RegisterObject<BoulderEarComponent_Template>();
    }
    void putTemplates() override {
        SpawnFixture::putTemplates();
        putTemplate(BoulderPath, {BoulderEarComponent_Template::CreateNewObjectStatic()});
    }
    void SetUp() override {
        SpawnFixture::SetUp();
        m_startup.reset(new testsupport::StartupManagers(testsupport::StartupManagers::Files |
                                                         testsupport::StartupManagers::Messages));
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(2);
        const u32 enemyDamage = Interaction_Target | Interaction_Enemy | Interaction_Damage;
        rows[HeroFaction].m_relations.push_back(0);
        rows[HeroFaction].m_relations.push_back(enemyDamage);
        rows[StoneManFaction].m_relations.push_back(enemyDamage);
        rows[StoneManFaction].m_relations.push_back(0);
        m_factions.setRelations(rows);
        // The hunter launches into the current world's scene.
        if (m_withWorld)
            m_record.m_worldManager->switchToWorld(m_world);
        m_game.reset(new creaturetest::CreatureGameManager());
        m_hero = place<Actor>(Vec3d(-4.f, 0.f, 0.f));
        m_game->addPlayerActor(m_hero->getRef());
        if (AIData* data = m_ai.addActor(ActorRef(m_hero), DepthRange(0.f)))
            data->m_faction = HeroFaction;
        // The cycle's steps a tenth of a second each, its waits open, its
        // one launch the hunter's, ended by its finish marker.
        auto* cycle = new Bor_AIStoneManAttackBehavior_Template();
        cycle->m_respawnBoulderAction = timed(0.1f);
        cycle->m_idleAction = new AIIdleAction_Template();
        cycle->m_anticipationAction = timed(0.1f);
        cycle->m_sleepAction = new AIIdleAction_Template();
        cycle->m_wakeUpAction = timed(0.1f);
        auto* hurl = new Bor_AIHunterLaunchBulletAction_Template();
        hurl->m_loop = 1;
        hurl->m_bulletPath = Path(BoulderPath);
        cycle->m_launchActions.push_back(hurl);
        m_tpl.m_faction = StoneManFaction;
        m_tpl.m_health = 60;
        m_tpl.m_damageLevels.clear();
        m_tpl.m_damageLevels.push_back(20);
        m_tpl.m_roamBehavior = cycle;
        m_tpl.m_receiveHitBehavior = reaction();
        m_tpl.m_receiveHitWithBoulderBehavior = reaction();
    }
    void TearDown() override {
        m_stoneMan = nullptr;
        m_game.reset();
        m_startup.reset();
        SpawnFixture::TearDown();
    }
    // The game's plain reaction, ended by its animation.
    static Bor_AIReceiveHitBehavior_Template* reaction() {
        auto* hit = new Bor_AIReceiveHitBehavior_Template();
        hit->m_receiveHitData.push_back(creaturetest::row(new Bor_AIReceiveHitAction_Template()));
        hit->m_maxHitCount = 1;
        return hit;
    }
    void load() {
        m_actor = place<Actor>(Vec3d(0.f, 0.f, 0.f));
        m_actor->onBecomeActive();
        m_stoneMan = zoktest::addLoadedComponent<Bor_StoneManAIComponent>(*m_actor, m_tpl);
        m_stoneMan->onResourceReady();
    }
    Bor_AIStoneManAttackBehavior* cycle() const {
        return m_stoneMan ? DynamicCast<Bor_AIStoneManAttackBehavior>(m_stoneMan->getRoamBehavior()) : nullptr;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            m_stoneMan->Update(1.f / 60.f);
            flush();
        }
    }
    // Frames until the cycle is in that state, at most a second.
    bool until(State state) {
        for (int i = 0; i < 60 && cycle()->getState() != state; ++i)
            frames(1);
        return cycle()->getState() == state;
    }
    void marker(const char* name) {
        AnimGameplayEvent e;
        e.m_name = StringID(name);
        m_actor->onEvent(&e);
    }
    void trigger() {
        EventTrigger e;
        e.m_activated = 1;
        m_actor->onEvent(&e);
    }
    // A trigger, the wind-up, the launch's marker and its end: the boulder
    // it threw.
    Actor* throwOne() {
        trigger();
        if (!until(State::State_Launch))
            return nullptr;
        const u32 before = m_stoneMan->getThrowCount();
        marker("MRK_Perform_Hit");
        frames(1);
        marker("MRK_Hit_Performed");
        frames(1);
        if (m_stoneMan->getThrowCount() != before + 1 || m_stoneMan->getBoulders().empty())
            return nullptr;
        return AIUtils::getActor(m_stoneMan->getBoulders()[m_stoneMan->getBoulders().size() - 1].m_boulder);
    }
    static BoulderEarComponent* ear(const Actor* boulder) {
        return boulder ? boulder->GetComponent<BoulderEarComponent>() : nullptr;
    }

    FactionManager m_factions;
    AIManager m_ai;
    std::unique_ptr<testsupport::StartupManagers> m_startup;
    std::unique_ptr<creaturetest::CreatureGameManager> m_game;
    Bor_StoneManAIComponent_Template m_tpl;
    Actor* m_hero = nullptr;
    Actor* m_actor = nullptr;
    Bor_StoneManAIComponent* m_stoneMan = nullptr;
    bool m_withWorld = true;
};

TEST_F(StoneManThrowTest, ItThrowsSpawnedBouldersThatCrumbleAfterItsHitReaction) {
    load();
    ASSERT_NE(cycle(), nullptr);
    ASSERT_TRUE(until(State::State_Idle)) << "it takes its first boulder and holds it";
    EXPECT_EQ(m_stoneMan->hasBoulder(), 1);

    Actor* first = throwOne();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->hasActorFlag(Actor::ActorFlag_Spawned));
    EXPECT_EQ(first->getScene(), scene());
    ASSERT_NE(ear(first), nullptr) << "spawned from the boulder's template";
    EXPECT_EQ(ear(first)->directions, 1);
    EXPECT_EQ(ear(first)->directionFrom, m_actor->getRef());
    EXPECT_EQ(cycle()->getState(), State::State_RespawnBoulder) << "the throw's end takes a new boulder";
    ASSERT_TRUE(until(State::State_Idle));
    Actor* second = throwOne();
    ASSERT_NE(second, nullptr);
    EXPECT_NE(second, first);
    EXPECT_EQ(second->getScene(), scene());
    EXPECT_EQ(m_stoneMan->getBoulders().size(), 2u);

    // The player punches it while it holds its next boulder: it loses it,
    // and its reaction's end makes both thrown boulders crumble.
    ASSERT_TRUE(until(State::State_Idle));
    ASSERT_EQ(m_stoneMan->hasBoulder(), 1);
    PunchStim punch;
    punch.setSender(m_hero->getRef());
    punch.setLevel(0);
    punch.setDirection(Vec2d(1.f, 0.f));
    m_actor->onEvent(&punch);
    ASSERT_EQ(m_stoneMan->getCurrentBehavior(), m_stoneMan->getReceiveHitWithBoulderBehavior());
    frames(3);
    EXPECT_EQ(m_stoneMan->getCurrentBehavior(), m_stoneMan->getReceiveHitWithBoulderBehavior());
    EXPECT_EQ(ear(first)->dying, 0) << "not before the reaction ends";
    // Its reaction's animation ends (the test's actors have none).
    m_stoneMan->getReceiveHitWithBoulderBehavior()->onActionFinished();
    frames(1);
    ASSERT_EQ(m_stoneMan->getCurrentBehavior(), static_cast<AIBehavior*>(cycle()));
    EXPECT_EQ(m_stoneMan->hasBoulder(), 0);
    EXPECT_EQ(cycle()->getState(), State::State_RespawnBoulder);
    for (const Actor* boulder : {first, second}) {
        ASSERT_NE(ear(boulder), nullptr);
        EXPECT_EQ(ear(boulder)->dying, 1);
        EXPECT_EQ(ear(boulder)->dyingFrom, m_actor->getRef());
    }
    EXPECT_TRUE(m_stoneMan->getBoulders().empty());

    // A boulder thrown after it is tracked anew; once it leaves the active
    // area it is destroyed and forgotten, the others hear nothing more.
    ASSERT_TRUE(until(State::State_Idle));
    Actor* third = throwOne();
    ASSERT_NE(third, nullptr);
    const ObjectRef thirdRef = third->getRef();
    third->onBecomeActive();
    frames(1);
    ASSERT_EQ(m_stoneMan->getBoulders().size(), 1u);
    third->onBecomeInactive();
    frames(2);
    EXPECT_EQ(AIUtils::getActor(thirdRef), nullptr);
    EXPECT_TRUE(m_stoneMan->getBoulders().empty());
    EXPECT_EQ(ear(first)->dying, 1);
    EXPECT_EQ(m_stoneMan->getThrowCount(), 3u);
}

// A launch command whose index is past its launch actions throws nothing,
// at the hold or waiting for it; a valid one throws as a trigger does.
TEST_F(StoneManThrowTest, ALaunchCommandOutsideItsLaunchesThrowsNothing) {
    load();
    ASSERT_TRUE(until(State::State_Idle));
    Bor_EventStoneManLaunch bad;
    bad.m_value = 1;
    m_actor->onEvent(&bad);
    frames(30);
    EXPECT_EQ(cycle()->getState(), State::State_Idle);
    EXPECT_FALSE(cycle()->isLaunchPending());
    EXPECT_EQ(m_stoneMan->getThrowCount(), 0u);
    Bor_EventStoneManLaunch good;
    good.m_value = 0;
    m_actor->onEvent(&good);
    ASSERT_TRUE(until(State::State_Launch));
    marker("MRK_Perform_Hit");
    frames(1);
    EXPECT_EQ(m_stoneMan->getThrowCount(), 1u);
}

} // namespace stonemane2etest

namespace stonemane2etest {

class StoneManThrowWithoutAWorldTest : public StoneManThrowTest {
protected:
    void SetUp() override {
        m_withWorld = false;
        StoneManThrowTest::SetUp();
    }
};

// With no current world the launch has no scene to put a boulder in: it
// spawns none (an actor no scene holds would be lost), and the cycle goes
// on.
TEST_F(StoneManThrowWithoutAWorldTest, ALaunchWithoutAWorldSpawnsNothing) {
    load();
    ASSERT_TRUE(until(State::State_Idle));
    const size_t actors = scene()->getActors().size();
    trigger();
    ASSERT_TRUE(until(State::State_Launch));
    marker("MRK_Perform_Hit");
    frames(1);
    marker("MRK_Hit_Performed");
    frames(1);
    EXPECT_EQ(m_stoneMan->getThrowCount(), 0u);
    EXPECT_TRUE(m_stoneMan->getBoulders().empty());
    EXPECT_EQ(scene()->getActors().size(), actors);
    EXPECT_EQ(cycle()->getState(), State::State_RespawnBoulder);
}

} // namespace stonemane2etest
