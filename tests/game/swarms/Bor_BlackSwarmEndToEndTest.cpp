// The dark swarm end to end, with the game's hook object, the real zone
// manager, the physics world and the main player's controller: a level
// holding a repeller, a spawner, the swarm and a second spawner, in that
// order, read from cooked data, and its "swarm_region" region added after
// the load. Once the zone has formed, the grid the zone reads holds
// particles where the swarm drew them; the hero, put among them, is hit
// after the hit delay; forced open as the power-up forces it, the repeller
// makes the particles inside it fade and respawn outside it.
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <optional>

#include "engine/adapters/GFXAdapter.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"
#include "game/manager/Bor_GameIds.h"
#include "game/swarms/Bor_BlackSwarmComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "game/swarms/Bor_BlackSwarmSpawnerComponent.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

namespace blackswarmendtoendtest {
namespace {

using namespace ZOK;
using namespace playerstest;
using gameinterfacetest::GameInterfaceRoadFixture;

constexpr const char* SwarmPath = "world/test/dark_swarm.act";
constexpr const char* SpawnerPath = "world/test/dark_spawner.act";
constexpr const char* RepellerPath = "world/test/dark_gong.act";
constexpr f32 Dt = 1.f / 60.f;

class BlackSwarmEndToEndTest : public GameInterfaceRoadFixture {
protected:
    void SetUp() override {
        GameInterfaceRoadFixture::SetUp();
        startGameInterface();
        writePlayerTemplates<PlayerControllerComponent_Template>();
        {
            tools::ActorTemplateWriter w;
            auto* swarm = Bor_BlackSwarmComponent_Template::CreateNewObjectStatic();
            swarm->m_initialSpeed = 0.f;
            w.add(swarm);
            putTemplate(SwarmPath, testsupport::writeRecord(w));
        }
        {
            tools::ActorTemplateWriter w;
            auto* spawner = Bor_BlackSwarmSpawnerComponent_Template::CreateNewObjectStatic();
            spawner->m_radius = 20.f;
            w.add(spawner);
            putTemplate(SpawnerPath, testsupport::writeRecord(w));
        }
        {
            tools::ActorTemplateWriter w;
            auto* gong = Bor_BlackSwarmRepellerAIComponent_Template::CreateNewObjectStatic();
            gong->m_minRadius = 0.f;
            gong->m_maxRadius = 3.f;
            gong->m_initialState = Bor_BlackSwarmRepellerAIComponent::State_None;
            gong->m_openFraction = -1.f; // once open, it stays open
            w.add(gong);
            putTemplate(RepellerPath, testsupport::writeRecord(w));
        }
        Scene level;
        place(level, RepellerPath, "gong", Vec3d(10.f, 0.f, 0.f));
        place(level, SpawnerPath, "spawner_1", Vec3d(6.f, -2.f, 0.f));
        place(level, SwarmPath, "swarm", Vec3d(10.f, 1.f, 0.f));
        place(level, SpawnerPath, "spawner_2", Vec3d(14.f, 2.f, 0.f));
        level.flushPending(0);
        putFile(LevelPath, scenetest::writeScene(level));
        PadRumbleManager_Template rumbles;
        initManagers(rumbles);
        if (!RegionsManager::instance())
            m_regions.emplace();
        // Clockwise, made once the id server exists.
        m_region = std::make_unique<PolyLine>();
        for (const Vec2d& p : {Vec2d(4.f, -4.f), Vec2d(4.f, 4.f), Vec2d(16.f, 4.f), Vec2d(16.f, -4.f)})
            m_region->addPoint(p);
        m_region->setLoop(1);
        m_region->forceRecomputeData();
    }
    void TearDown() override {
        if (RegionsManager* regions = RegionsManager::instance())
            regions->removeRegion(m_region->getRef());
        m_region.reset();
        m_regions.reset();
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeInternalBuffers();
        GameInterfaceRoadFixture::TearDown();
    }
    void frame() {
        updateGraphAndActors(Dt, std::initializer_list<Actor*>{levelActor("swarm"), levelActor("gong")});
        m_interface->postWorldUpdate(Dt);
    }

    std::optional<RegionsManager> m_regions;
    std::unique_ptr<PolyLine> m_region;
};

TEST_F(BlackSwarmEndToEndTest, TheZoneFeedsTheSwarmTheSwarmFillsTheGridAndTheRepellerClearsItsCircle) {
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    loadLevel();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    Actor* hero = actorOf(0);
    ASSERT_NE(hero, nullptr);
    hero->set2DPos(Vec2d(80.f, 0.f));
    // No camera streams the level's cells here: the gong enters its
    // initial state (none, radius 0) as its activation would.
    Bor_BlackSwarmRepellerAIComponent* gong = levelActor("gong")->GetComponent<Bor_BlackSwarmRepellerAIComponent>();
    ASSERT_NE(gong, nullptr);
    if (!levelActor("gong")->isActive())
        gong->onBecomeActive();
    frame();
    RegionsManager::instance()->addRegion(m_region->getRef(), GameIds::SwarmRegion, DepthRange(0.f));
    frame();
    Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton();
    ASSERT_NE(zones, nullptr);
    ASSERT_EQ(zones->getZones().size(), 1u) << "the swarm found its region";
    const Bor_BlackSwarmZone& zone = zones->getZones()[0];
    EXPECT_EQ(zone.getSpawners().size(), 2u) << "both spawners, loaded before and after the swarm";
    EXPECT_EQ(zone.getRepellers().size(), 1u);
    Actor* swarmActor = levelActor("swarm");
    Bor_BlackSwarmComponent* swarm = swarmActor->GetComponent<Bor_BlackSwarmComponent>();
    ASSERT_TRUE(swarm->isContainerSet());
    ASSERT_EQ(swarm->getParticles().size(), 500u);
    ASSERT_EQ(swarm->getSpawners().size(), 2u);
    EXPECT_EQ(swarm->getGridWidth(), 14u);
    EXPECT_EQ(swarm->getGridHeight(), 10u);
    // Set up before the spawners reached it, the swarm respawns its
    // particles at them from the first frames on.
    for (int f = 0; f < 60; ++f)
        frame();
    // Where a particle is, the zone finds particles (out of any circle).
    Bor_BlackSwarmZone::ActorPointerList out;
    u32 exposed = 0;
    for (u32 i = 0; i < swarm->getPositions().size(); ++i) {
        const Vec2d& p = swarm->getPositions()[i];
        if (swarm->cellOf(p) >= 0 && swarm->getCells()[u32(swarm->cellOf(p)) * 3 + 1] > 0) {
            EXPECT_FALSE(zone.isPositionProtected(p, out)) << i;
            ++exposed;
        }
    }
    EXPECT_GT(exposed, 450u) << "a particle is listed in its cell or shares it with four";
    EXPECT_TRUE(zone.isPositionProtected(Vec2d(15.9f, -3.9f), out)) << "a corner no particle has reached";

    // The hero among them, at a spawner: hit once the delay has passed.
    hero->set2DPos(Vec2d(6.f, -2.f));
    StimsManager* stims = StimsManager::instance();
    int hitAt = -1;
    for (int f = 0; f < 60 && hitAt < 0; ++f) {
        frame();
        const auto& data = zones->getZones()[0].getPlayerData();
        if (data.size() && data[0].hitTimer < 0.f && stims->getQueuedCount() == 1)
            hitAt = f;
    }
    ASSERT_GE(hitAt, 11) << "not before 0.2 s";
    EXPECT_LE(hitAt, 13);
    ASSERT_EQ(swarm->getTargets().size(), 1u);

    // The power-up's call: the repeller grows from its radius 0 to 3 and
    // stays open; the particles caught inside fade out and respawn at the
    // spawners, outside it.
    hero->set2DPos(Vec2d(80.f, 0.f));
    gong->forceRepellerState(Bor_BlackSwarmRepellerAIComponent::State_Expand);
    EXPECT_EQ(gong->getRadius(), 0.f) << "no jump";
    const u32 before = swarm->getRespawnCount();
    for (int f = 0; f < 45; ++f)
        frame();
    ASSERT_EQ(gong->getState(), Bor_BlackSwarmRepellerAIComponent::State_Full);
    ASSERT_EQ(swarm->getRepellers().size(), 1u);
    const Vec2d centre = swarm->getRepellers()[0].position;
    const f32 radius = swarm->getRepellers()[0].radius;
    EXPECT_GT(radius, 3.f) << "the zone adds its margin";
    for (int f = 0; f < 60; ++f)
        frame();
    EXPECT_GT(swarm->getRespawnCount(), before);
    u32 deepInside = 0;
    for (u32 i = 0; i < swarm->getPositions().size(); ++i)
        if ((swarm->getPositions()[i] - centre).sqrnorm() < 0.25f * radius * radius)
            ++deepInside;
    EXPECT_EQ(deepInside, 0u) << "nothing stays inside half its radius";
    m_game->removePlayerActors();
}

} // namespace
} // namespace blackswarmendtoendtest
