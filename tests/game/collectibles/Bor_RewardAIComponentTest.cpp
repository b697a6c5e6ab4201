// The health reward: who takes it and when it snaps to another player, its
// snap flight and contact, the bird that carries it, and its template.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/math/MathConstants.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/CameraModifierComponent.h"
#include "engine/camera/ICameraController.h"
#include "engine/events/ActorEvents.h"
#include "engine/scene/Scene.h"
#include "game/collectibles/Bor_RewardAIComponent.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "support/Bytes.h"
#include "tests/game/collectibles/BubblePrizeTestSupport.h"

namespace {

using namespace ZOK;
using namespace bubbletest;

// A main camera that obeys the zone it is given.
class ZoneCamera : public ICameraController {
public:
    Vec3d getCameraPosition() const override { return Vec3d(0.f, 0.f, 10.f); }
    f32 getDepth() const override { return 10.f; }
    CameraModifierComponent* getCameraModifier() const override { return zone; }
    CameraModifierComponent* zone = nullptr;
};

TemplateAIBehavior* named(const char* name) {
    auto* t = new creaturetest::IdleBehavior_Template();
    t->setName(StringID(name));
    return t;
}

class RewardTest : public BubbleFixture {
protected:
    void SetUp() override {
        BubbleFixture::SetUp();
        m_actors.getAIBehaviorsFactory().RegisterObject<creaturetest::IdleBehavior_Template>();
    }
    void TearDown() override {
        dropRewardAndPlayers();
        BubbleFixture::TearDown();
    }
    void dropRewardAndPlayers() {
        delete m_rewardActor;
        m_rewardActor = nullptr;
        m_rewardTpl.reset();
        for (Actor* a : m_players)
            delete a;
        m_players.clear();
    }
    // A new game manager with the hero alone, for the next case.
    void freshGame() {
        dropRewardAndPlayers();
        m_game.reset(new creaturetest::CreatureGameManager());
        m_game->addPlayerActor(m_hero->getRef());
    }
    // The hero is player 0; more players at these x (y 0.5), or an empty
    // slot for a NaN.
    void players(std::vector<f32> xs) {
        for (f32 x : xs) {
            if (x != x) {
                m_game->addEmptySlot();
                continue;
            }
            Actor* a = new Actor();
            a->setPos(Vec3d(x, 0.5f, 0.f));
            m_players.push_back(a);
            m_game->addPlayerActor(a->getRef());
        }
        for (u32 i = 0; i < m_game->getMaxPlayerCount(); ++i)
            if (Bor_Player* p = m_game->getBorPlayer(i)) {
                p->setActive(1);
                p->setCurrentActor(p->getActorForMode(0, 1));
                p->m_maxHitPoints = 3;
                p->m_hitPoints = 3;
            }
    }
    Bor_Player* record(u32 slot) { return m_game->getBorPlayer(slot); }
    Actor* actorOf(u32 slot) { return record(slot)->getCurrentActorObject(); }
    // The reward at x 0, y 0.5: one hit point, the default radius of 3.
    Bor_RewardAIComponent* reward(bool snap = true, bool substitute = false) {
        delete m_rewardActor;
        m_rewardTpl.reset(new Bor_RewardAIComponent_Template());
        m_rewardTpl->m_resting = named("rest");
        m_rewardTpl->m_carried = named("carried");
        m_rewardTpl->m_taken = named("taken");
        m_rewardTpl->m_snap = snap ? named("snap") : nullptr;
        m_rewardTpl->m_hitPoints = 1;
        if (substitute) {
            auto* glets = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
            glets->m_numRewards = 2;
            m_rewardTpl->m_substitute = glets;
        }
        m_rewardActor = new Actor();
        m_rewardActor->setPos(Vec3d(0.f, 0.5f, 0.f));
        m_rewardActor->onBecomeActive();
        return m_reward = zoktest::addLoadedComponent<Bor_RewardAIComponent>(*m_rewardActor, *m_rewardTpl);
    }
    void touch(Actor* by) {
        Bor_EventRewardPickedUp picked;
        picked.m_activator = by ? by->getRef() : ObjectRef();
        m_rewardActor->onEvent(&picked);
    }
    void contact(Actor* by) {
        EventTrigger trigger;
        trigger.setActivator(by->getRef());
        trigger.m_activated = 1;
        m_rewardActor->onEvent(&trigger);
    }

    std::vector<Actor*> m_players;
    std::unique_ptr<Bor_RewardAIComponent_Template> m_rewardTpl;
    Actor* m_rewardActor = nullptr;
    Bor_RewardAIComponent* m_reward = nullptr;
};

// Who takes the reward at a touch, and when it snaps instead.
TEST_F(RewardTest, ATouchTakesTheRewardOrSnapsItToThePlayerWhoNeedsItMost) {
    const f32 none = std::nanf("");
    enum class Then { Taken, Snaps, Nothing };
    struct Row {
        const char* name;
        std::vector<f32> more; // the other players' x (NaN: an empty slot)
        std::vector<i32> hurt; // slots missing a hit point
        u32 toucher;           // slot; 99: a non-player
        f32 toucherX;          // where the toucher stands
        bool snap, substitute;
        Then then;
        i32 snapSlot; // the snap player, or who gained
        std::vector<i32> hitPointsAfter;
        bool substituteSpawned;
    } rows[] = {
        {"a hurt player 2 units away takes it", {}, {0}, 0, -2.f, true, false, Then::Taken, 0, {3}, false},
        {"a hurt player 5 units away draws it", {}, {0}, 0, -5.f, true, false, Then::Snaps, 0, {2}, false},
        {"a full player sends it to the one behind",
         {-6.f, 4.f},
         {1, 2},
         0,
         -2.f,
         true,
         false,
         Then::Snaps,
         1,
         {3, 2, 2},
         false},
        {"on equal scores the later slot wins",
         {-6.f, -6.f},
         {1, 2},
         0,
         -2.f,
         true,
         false,
         Then::Snaps,
         2,
         {3, 2, 2},
         false},
        {"an empty slot is skipped", {none, -6.f}, {2}, 0, -2.f, true, false, Then::Snaps, 2, {3, -1, 2}, false},
        {"nobody needs it: the substitute for the toucher",
         {-6.f},
         {},
         0,
         -2.f,
         true,
         true,
         Then::Taken,
         0,
         {3, 3},
         true},
        {"nobody needs it, no substitute: the hit point all the same",
         {-6.f},
         {},
         0,
         -2.f,
         true,
         false,
         Then::Taken,
         0,
         {3, 3},
         false},
        {"without a snap behaviour it is taken from afar", {}, {0}, 0, -5.f, false, false, Then::Taken, 0, {3}, false},
        {"a touch by another actor changes nothing", {}, {0}, 99, -2.f, true, false, Then::Nothing, -1, {2}, false},
    };
    for (const Row& row : rows) {
        freshGame();
        players(row.more);
        for (i32 slot : row.hurt)
            record(u32(slot))->m_hitPoints = 2;
        reward(row.snap, row.substitute);
        EXPECT_EQ(m_reward->getCurrentBehavior(), m_reward->getResting()) << row.name;
        Actor* by = row.toucher == 99 ? other(3) : actorOf(row.toucher);
        by->setPos(Vec3d(row.toucherX, 0.5f, 0.f));
        m_game->lastEarner = ObjectRef();
        const u32 substitutes = Bor_RewardAIComponent::s_substitutesSpawned;
        touch(by);
        switch (row.then) {
        case Then::Taken:
            EXPECT_TRUE(m_reward->isTaken()) << row.name;
            break;
        case Then::Snaps:
            EXPECT_TRUE(m_reward->isSnapping()) << row.name;
            EXPECT_EQ(m_reward->getSnapPlayerIndex(), row.snapSlot) << row.name;
            EXPECT_EQ(m_reward->isTrailOn(), 1) << row.name;
            break;
        case Then::Nothing:
            EXPECT_EQ(m_reward->getCurrentBehavior(), m_reward->getResting()) << row.name;
            break;
        }
        for (u32 i = 0; i < row.hitPointsAfter.size(); ++i)
            if (row.hitPointsAfter[i] >= 0) {
                ASSERT_NE(record(i), nullptr) << row.name;
                EXPECT_EQ(record(i)->m_hitPoints, row.hitPointsAfter[i]) << row.name << " slot " << i;
            }
        EXPECT_EQ(Bor_RewardAIComponent::s_substitutesSpawned - substitutes, row.substituteSpawned ? 1u : 0u)
            << row.name;
        if (row.substituteSpawned) {
            EXPECT_EQ(m_game->lastEarner, by->getRef()) << row.name << ": spawned for the toucher";
            EXPECT_EQ(m_game->lastPos, Vec3d(0.f, 0.5f, 0.f)) << row.name;
        }
    }
}

// The snap goes to the hurt player furthest behind along the main camera's
// direction: the map direction of the zone it obeys, here -x, so the one
// furthest right; without a camera, along x, the one furthest left.
TEST_F(RewardTest, TheSnapScoresAlongTheMainCamerasDirection) {
    CameraControllerManager director;
    EXPECT_EQ(Bor_RewardAIComponent::viewDirection(), Vec2d(1.f, 0.f)) << "no main camera";
    ZoneCamera camera;
    director.registerCameraController(&camera);
    director.setMainCameraController(&camera, 1.f, 1.f);
    EXPECT_EQ(Bor_RewardAIComponent::viewDirection(), Vec2d(1.f, 0.f)) << "no zone";
    Scene scene;
    scene.setActive(1);
    Actor* zoneActor = new Actor(); // the scene's
    zoneActor->setScale(Vec2d(40.f, 40.f));
    zoneActor->setAngle(MTH_PI); // the level runs toward -x
    scene.registerPickable(zoneActor);
    scene.processRegisterPending();
    CameraModifierComponent_Template zoneTpl;
    CameraModifierComponent* zone = static_cast<CameraModifierComponent*>(zoneTpl.createComponent());
    zone->setTemplate(&zoneTpl);
    zoneActor->addComponent(zone);
    zone->onActorLoaded(Pickable::HotReloadType(0));
    camera.zone = zone;
    const Vec2d dir = Bor_RewardAIComponent::viewDirection();
    EXPECT_NEAR(dir.x, -1.f, 1e-6f);
    EXPECT_NEAR(dir.y, 0.f, 1e-6f);

    for (bool withCamera : {true, false}) {
        camera.zone = withCamera ? zone : nullptr;
        freshGame();
        players({-6.f, 4.f});
        record(1)->m_hitPoints = 2;
        record(2)->m_hitPoints = 2;
        reward(true, false);
        Actor* by = actorOf(0);
        by->setPos(Vec3d(-2.f, 0.5f, 0.f));
        touch(by);
        EXPECT_TRUE(m_reward->isSnapping()) << withCamera;
        EXPECT_EQ(m_reward->getSnapPlayerIndex(), withCamera ? 2 : 1) << withCamera;
    }
    dropRewardAndPlayers();
    director.unregisterCameraController(&camera);
}

// A snapping reward flies toward its player, faster as it nears, and is
// taken on that player's contact only; when its player heals and nobody
// else needs health it drops back to rest with its trail off.
TEST_F(RewardTest, TheSnapFliesToItsPlayerAndIsTakenOnContactOrGivenUp) {
    players({-6.f});
    record(1)->m_hitPoints = 2;
    reward();
    touch(actorOf(0));
    ASSERT_TRUE(m_reward->isSnapping());
    ASSERT_EQ(m_reward->getSnapPlayerIndex(), 1);
    // k = 1 + 2 (1 - min(d, 3) / 3): 1 at 6 units away, so one update puts
    // it on the player (k 1 moves it the whole way).
    m_reward->Update(1.f / 60.f);
    EXPECT_NEAR(m_rewardActor->getPos().x, -6.f, 1e-4f);
    // The other player's contact does nothing; the snap player's takes it.
    contact(actorOf(0));
    EXPECT_TRUE(m_reward->isSnapping());
    contact(actorOf(1));
    EXPECT_TRUE(m_reward->isTaken());
    EXPECT_EQ(record(1)->m_hitPoints, 3);
    EXPECT_EQ(m_reward->isTrailOn(), 0);

    // Another reward: its player heals before it arrives.
    reward();
    record(1)->m_hitPoints = 2;
    m_rewardActor->setPos(Vec3d(10.f, 0.5f, 0.f));
    touch(actorOf(0));
    ASSERT_TRUE(m_reward->isSnapping());
    // 16 units away, k = 1: a partial move toward x -6 would be k < 1.
    record(1)->m_hitPoints = 3;
    m_reward->Update(1.f / 60.f);
    EXPECT_EQ(m_reward->getCurrentBehavior(), m_reward->getResting());
    EXPECT_EQ(m_reward->isTrailOn(), 0);
}

TEST_F(RewardTest, ABirdCarriesTheRewardAndHitsPassThroughItMeanwhile) {
    players({});
    reward();
    auto blocks = [this] {
        EventQueryBlocksHits query;
        m_rewardActor->onEvent(&query);
        return query.getBlocks();
    };
    EXPECT_EQ(blocks(), 1);
    Bor_EventHunterBirdBind bind;
    m_rewardActor->onEvent(&bind);
    EXPECT_EQ(m_reward->getCurrentBehavior(), m_reward->getCarried());
    EXPECT_EQ(blocks(), 0);
    // Carried, a touch takes nothing.
    record(0)->m_hitPoints = 2;
    touch(actorOf(0));
    EXPECT_EQ(m_reward->getCurrentBehavior(), m_reward->getCarried());
    Bor_EventHunterBirdUnbind unbind;
    m_rewardActor->onEvent(&unbind);
    EXPECT_EQ(m_reward->getCurrentBehavior(), m_reward->getResting());
    EXPECT_EQ(blocks(), 1);
    touch(actorOf(0));
    EXPECT_TRUE(m_reward->isTaken());
}

TEST_F(RewardTest, ItsTemplateRoundTripsAndFailsOnAnUnknownSubstitute) {
    Bor_RewardAIComponent_Template tpl;
    EXPECT_FLOAT_EQ(tpl.m_snapSpeedFactor, 1.f);
    EXPECT_FLOAT_EQ(tpl.m_snapRadius, 3.f);
    tpl.m_resting = named("rest");
    tpl.m_snap = named("snap");
    tpl.m_substitute = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    tpl.m_hitPoints = 1;
    tpl.m_maxHitPoints = 2;
    tpl.m_snapRadius = 4.f;
    const testsupport::Bytes bytes = testsupport::writeRecord(tpl);
    Bor_RewardAIComponent_Template back;
    EXPECT_FALSE(testsupport::readRecord(back, bytes).failed);
    ASSERT_NE(back.m_resting, nullptr);
    EXPECT_EQ(back.m_resting->getName(), StringID("rest"));
    EXPECT_EQ(back.m_carried, nullptr);
    EXPECT_NE(back.m_snap, nullptr);
    EXPECT_NE(DynamicCast<Bor_EventSpawnRewardGlet>(back.m_substitute), nullptr);
    EXPECT_EQ(back.m_hitPoints, 1u);
    EXPECT_EQ(back.m_maxHitPoints, 2u);
    EXPECT_FLOAT_EQ(back.m_snapRadius, 4.f);
    EXPECT_EQ(testsupport::writeRecord(back), bytes);
    // The substitute's class id replaced by one no factory makes; and the
    // record cut short.
    Bor_RewardAIComponent_Template plain;
    plain.m_substitute = Bor_EventSpawnRewardGlet::CreateNewObjectStatic();
    const testsupport::Bytes plainBytes = testsupport::writeRecord(plain);
    // The class id sits 4 + event fields + 16 bytes before the end.
    const size_t eventEnd = plainBytes.size() - 16;
    const size_t eventSize = testsupport::writeRecord(*plain.m_substitute).size();
    testsupport::Bytes bad = plainBytes;
    const size_t at = eventEnd - eventSize - 4;
    ASSERT_EQ(testsupport::be32At(bad, at), Bor_EventSpawnRewardGlet::GetClassCRCStatic());
    bad[at] ^= 0x55;
    Bor_RewardAIComponent_Template failed;
    EXPECT_TRUE(testsupport::readRecord(failed, bad).failed);
    EXPECT_EQ(failed.m_substitute, nullptr);
    Bor_RewardAIComponent_Template cut;
    EXPECT_TRUE(testsupport::readRecord(cut, testsupport::Bytes(bytes.begin(), bytes.end() - 3)).failed);
}

} // namespace
