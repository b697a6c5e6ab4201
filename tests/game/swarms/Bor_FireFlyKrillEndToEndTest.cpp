// The firefly krill end to end, with the game's hook object, the game
// manager, the physics world, the main player's controller and the
// engine's spawner: a level holding a krill spawner and an abyssal hand,
// read from cooked data. The spawner spawns its waiting flock from the
// cooked krill template; the hero put within its range is handed the flock,
// which wakes, follows him and lights his way; the hand, reaching for him
// through the dark, flees once the flock's light touches it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "engine/actors/Spawner.h"
#include "game/ai/Bor_AbyssLightComponent.h"
#include "game/swarms/Bor_AbyssalHandAIComponent.h"
#include "game/swarms/Bor_FireFlyKrillAIComponent.h"
#include "game/swarms/Bor_FireFlyKrillSpawnerComponent.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

namespace fireflykrillendtoendtest {
namespace {

using namespace ZOK;
using namespace playerstest;
using gameinterfacetest::GameInterfaceRoadFixture;

constexpr const char* KrillPath = "world/test/krill.act";
constexpr const char* SpawnerPath = "world/test/krill_spawner.act";
constexpr const char* HandPath = "world/test/hand.act";
constexpr f32 Dt = 1.f / 60.f;

class FireFlyKrillEndToEndTest : public GameInterfaceRoadFixture {
protected:
    void SetUp() override {
        GameInterfaceRoadFixture::SetUp();
        m_spawnerBefore = Spawner::exists();
        startGameInterface();
        writePlayerTemplates<PlayerControllerComponent_Template>();
        {
            tools::ActorTemplateWriter w;
            auto* light = Bor_AbyssLightComponent_Template::CreateNewObjectStatic();
            light->m_shape = String8("circle");
            light->m_baseRadius = 0.f;
            light->m_useGlow = 0;
            w.add(light);
            auto* krill = Bor_FireFlyKrillAIComponent_Template::CreateNewObjectStatic();
            krill->m_flockRadius = 2.5f;
            // Pulled hard enough to keep up with a hero swimming 2 a second.
            krill->m_attractionWeight = 3.f;
            w.add(krill);
            putTemplate(KrillPath, testsupport::writeRecord(w));
        }
        {
            tools::ActorTemplateWriter w;
            auto* spawner = Bor_FireFlyKrillSpawnerComponent_Template::CreateNewObjectStatic();
            spawner->m_krillPath = Path(KrillPath);
            spawner->m_detectionRange = 3.f;
            w.add(spawner);
            putTemplate(SpawnerPath, testsupport::writeRecord(w));
        }
        {
            tools::ActorTemplateWriter w;
            auto* hand = Bor_AbyssalHandAIComponent_Template::CreateNewObjectStatic();
            hand->m_forwardSpeed = 3.f;
            hand->m_speedChangeRate = 6.f;
            hand->m_attackDistance = 0.f;
            const Vec2d zone[4] = {Vec2d(-6.f, -1.f), Vec2d(-6.f, 8.f), Vec2d(6.f, 8.f), Vec2d(6.f, -1.f)};
            hand->m_detectionShape.setPoints(zone, 4);
            w.add(hand);
            putTemplate(HandPath, testsupport::writeRecord(w));
        }
        Scene level;
        place(level, SpawnerPath, "spawner", Vec3d(0.f, 0.f, 0.f));
        place(level, HandPath, "hand", Vec3d(14.f, -3.f, 0.f));
        level.flushPending(0);
        putFile(LevelPath, scenetest::writeScene(level));
        PadRumbleManager_Template rumbles;
        initManagers(rumbles);
    }
    void TearDown() override {
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeInternalBuffers();
        // The spawner the flock's spawner declared its template to goes with
        // the worlds it made, while their physics world is still there: a
        // later test that ends the spawner would free bodies of a gone pool.
        if (!m_spawnerBefore)
            Spawner::terminate();
        GameInterfaceRoadFixture::TearDown();
    }
    bool m_spawnerBefore = false;
    // The spawner's waiting flock.
    Bor_FireFlyKrillAIComponent* waiting() {
        Actor* actor =
            levelActor("spawner")->GetComponent<Bor_FireFlyKrillSpawnerComponent>()->getWaitingKrill().getActor();
        return actor ? actor->GetComponent<Bor_FireFlyKrillAIComponent>() : nullptr;
    }
    // The level's actors and every flock spawned so far, each made active
    // as its cell's activation would on its first frame.
    void frame() {
        if (Bor_FireFlyKrillAIComponent* flock = waiting())
            if (!flock->isRegistered()) {
                Actor* actor = flock->getActor();
                for (u32 i = 0; i < actor->getComponentCount(); ++i)
                    actor->getComponentAt(i)->onBecomeActive();
                m_flocks.push_back(actor);
            }
        std::vector<Actor*> actors = {levelActor("spawner"), levelActor("hand")};
        for (Actor* a : m_flocks)
            actors.push_back(a);
        updateGraphAndActors(Dt, actors);
        m_interface->postWorldUpdate(Dt);
    }
    std::vector<Actor*> m_flocks;

    // The players and the level; the hero far from the spawner; the
    // spawner and the hand active.
    Actor* startLevel() {
        for (u32 slot = 0; slot < 4; ++slot)
            player(slot).setCurrentGameMode(0);
        m_game->spawnPlayerActors(StringID("GameScreen_Play"));
        loadLevel();
        EXPECT_EQ(m_game->isMapLoadPending(), 0);
        Actor* hero = actorOf(0);
        if (!hero)
            return nullptr;
        hero->set2DPos(Vec2d(-20.f, 0.f));
        // No camera streams the level's cells here: the spawner and the hand
        // become active as their activation would make them.
        for (const char* name : {"spawner", "hand"}) {
            Actor* a = levelActor(name);
            EXPECT_NE(a, nullptr) << name;
            if (a && !a->isActive())
                for (u32 i = 0; i < a->getComponentCount(); ++i)
                    a->getComponentAt(i)->onBecomeActive();
        }
        return hero;
    }
};

TEST_F(FireFlyKrillEndToEndTest, TheHeroGetsTheFlockItFollowsHimAndItsLightDrivesTheHandBack) {
    Actor* hero = startLevel();
    ASSERT_NE(hero, nullptr);
    ASSERT_EQ(Bor_FireFlyKrillSpawnerComponent::getSpawners().size(), 1u);
    // The spawner makes its waiting flock from the cooked template; near
    // the spawner its particles are born.
    frame();
    Bor_FireFlyKrillAIComponent* krill = waiting();
    ASSERT_NE(krill, nullptr) << "the spawner spawned no flock";
    Actor* krillActor = krill->getActor();
    EXPECT_EQ(krillActor->get2DPos(), Vec2d(0.f, 0.f)) << "at the spawner";
    for (int f = 0; f < 60; ++f)
        frame();
    EXPECT_EQ(Bor_FireFlyKrillAIComponent::getKrills().size(), 1u);
    EXPECT_EQ(krill->getState(), Bor_FireFlyKrillAIComponent::Krill_Idle) << "nobody in range";
    EXPECT_EQ(krill->getAliveCount(), krill->getParticleCount());
    EXPECT_TRUE(ActorRef(krillActor) ==
                levelActor("spawner")->GetComponent<Bor_FireFlyKrillSpawnerComponent>()->getWaitingKrill());

    // The hero within range: the flock is his and follows him.
    hero->set2DPos(Vec2d(2.f, 0.f));
    frame();
    EXPECT_EQ(krill->getTargetPlayer(), ActorRef(hero));
    EXPECT_TRUE(Bor_FireFlyKrillAIComponent::isPlayerMatched(ActorRef(hero)));
    frame();
    ASSERT_EQ(krill->getState(), Bor_FireFlyKrillAIComponent::Krill_Follow);
    // The spawner makes the next flock, which waits.
    for (int f = 0; f < 10; ++f)
        frame();
    EXPECT_EQ(Bor_FireFlyKrillAIComponent::getKrills().size(), 2u);
    // The hero swims away (2 a second) towards the hand; the flock follows
    // and lights him.
    const Bor_AbyssLightComponent* light = krill->getLight();
    ASSERT_NE(light, nullptr);
    Bor_AbyssalHandAIComponent* hand = levelActor("hand")->GetComponent<Bor_AbyssalHandAIComponent>();
    bool reached = false, fled = false;
    for (int f = 0; f < 600 && !fled; ++f) {
        hero->set2DPos(Vec2d(2.f + f32(f) / 30.f, 0.f));
        frame();
        // Its particles live out their life clock away from the spawner
        // (5 s at least).
        if (f < 240) {
            EXPECT_GT(light->m_radius, 2.f) << "frame " << f;
        }
        reached = reached || hand->getState() == Bor_AbyssalHandAIComponent::Hand_Forward;
        fled = hand->getState() == Bor_AbyssalHandAIComponent::Hand_Flee;
    }
    EXPECT_LT((krillActor->get2DPos() - hero->get2DPos()).norm(), 1.5f) << "the flock is with him";
    EXPECT_TRUE(Bor_AbyssLightComponent::segmentIntersectWithLight(hero->get2DPos(), hero->get2DPos()));
    EXPECT_TRUE(reached) << "the hand reached for him through the dark";
    EXPECT_TRUE(fled) << "and fled the flock's light";
    m_game->removePlayerActors();
}

} // namespace
} // namespace fireflykrillendtoendtest
