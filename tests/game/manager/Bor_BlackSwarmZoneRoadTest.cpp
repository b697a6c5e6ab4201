// A dark swarm on the program's road: every class registered by the game's
// hook object as start-up does, a level holding a swarm generator read from
// cooked data (it registers with the zone manager when loaded), a
// "swarm_region" region around it, and the main player's controller in the
// swarm: the frame's zone update after the world update hits him after the
// hit delay with a punch stim, gives him a protection and hits him again
// 1.2 s later.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "engine/adapters/GFXAdapter.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"
#include "game/manager/Bor_GameIds.h"
#include "game/swarms/Bor_BlackSwarmComponent.h"
#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/player/PlayerControllerComponent.h"
#include "tests/game/GameInterfaceRoadTestSupport.h"

namespace blackswarmzoneroadtest {
namespace {

using namespace ZOK;
using namespace playerstest;
using gameinterfacetest::GameInterfaceRoadFixture;

constexpr const char* SwarmPath = "world/test/swarm.act";
constexpr const char* ProtectionPath = "world/test/protection.act";
constexpr f32 Dt = 1.f / 60.f;

class BlackSwarmZoneRoadTest : public GameInterfaceRoadFixture {
protected:
    void SetUp() override {
        GameInterfaceRoadFixture::SetUp();
        startGameInterface();
        writePlayerTemplates<PlayerControllerComponent_Template>();
        tools::ActorTemplateWriter swarm;
        auto* generator = Bor_BlackSwarmComponent_Template::CreateNewObjectStatic();
        generator->m_playerProtectionPath = Path(ProtectionPath);
        swarm.add(generator);
        putTemplate(SwarmPath, testsupport::writeRecord(swarm));
        tools::ActorTemplateWriter protection;
        // A protection of no radius: it shields nobody, so the second hit
        // comes once the first one's pause is over.
        auto* shield = Bor_BlackSwarmRepellerAIComponent_Template::CreateNewObjectStatic();
        shield->m_minRadius = shield->m_maxRadius = 0.f;
        protection.add(shield);
        putTemplate(ProtectionPath, testsupport::writeRecord(protection));
        Scene level;
        place(level, SwarmPath, "swarm", Vec3d(10.f, 0.f, 0.f));
        level.flushPending(0);
        putFile(LevelPath, scenetest::writeScene(level));
        PadRumbleManager_Template rumbles;
        initManagers(rumbles);
        if (!RegionsManager::instance())
            m_regions.emplace();
        // Made once the id server exists, so that its reference resolves.
        m_region = std::make_unique<PolyLine>();
        m_region->addPoint(Vec2d(5.f, -5.f));
        m_region->addPoint(Vec2d(15.f, -5.f));
        m_region->addPoint(Vec2d(15.f, 5.f));
        m_region->addPoint(Vec2d(5.f, 5.f));
        m_region->setLoop(1);
        m_region->forceRecomputeData();
    }
    void TearDown() override {
        if (RegionsManager* regions = RegionsManager::instance())
            regions->removeRegion(m_region->getRef());
        m_region.reset();
        m_regions.reset();
        // The swarm's particle generator asked the renderer for its shared
        // sprite buffers.
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removeInternalBuffers();
        GameInterfaceRoadFixture::TearDown();
    }
    // The region, once the level is loaded (its load starts the level's
    // regions afresh).
    void addRegion() {
        ASSERT_NE(RegionsManager::instance(), nullptr);
        RegionsManager::instance()->addRegion(m_region->getRef(), GameIds::SwarmRegion, DepthRange(0.f));
    }
    void frame() {
        updateGraphAndActors(Dt, std::initializer_list<Actor*>{});
        m_interface->postWorldUpdate(Dt);
    }

    std::optional<RegionsManager> m_regions;
    std::unique_ptr<PolyLine> m_region;
};

TEST_F(BlackSwarmZoneRoadTest, AnExposedHeroIsPunchedAfterTheDelayProtectedAndPunchedAgainLater) {
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    loadLevel();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    Actor* hero = actorOf(0);
    ASSERT_NE(hero, nullptr);
    hero->set2DPos(Vec2d(60.f, 0.f));
    frame();
    addRegion();
    frame();
    Actor* swarmActor = levelActor("swarm");
    ASSERT_NE(swarmActor, nullptr);
    Bor_BlackSwarmComponent* swarm = swarmActor->GetComponent<Bor_BlackSwarmComponent>();
    ASSERT_NE(swarm, nullptr);
    // The grid over the region, every cell holding particles.
    swarm->setGrid(Vec2d(5.f, -5.f), 10, 10);
    for (u32 y = 0; y < 10; ++y)
        for (u32 x = 0; x < 10; ++x)
            swarm->setCellCount(x, y, 2);
    Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton();
    ASSERT_NE(zones, nullptr);
    const RegionsManager::RegionList* listed = RegionsManager::instance()->getRegions(DepthRange(0.f));
    EXPECT_EQ(zones->getZones().size(), 1u)
        << "the generator registered when loaded and found its region; orphans " << zones->getOrphanGenerators().size()
        << " at " << swarmActor->getPos().x << " " << swarmActor->getPos().y << " " << swarmActor->getPos().z
        << ", regions " << (listed ? listed->size() : 99u) << ", inside "
        << m_region->isPointInside(swarmActor->get2DPos());
    if (zones->getZones().size() != 1u) {
        m_game->removePlayerActors();
        return;
    }
    const Bor_BlackSwarmZone& zone = zones->getZones()[0];
    ASSERT_EQ(zone.getDetectedPlayers().size(), 0u) << "45 from the region: past the margin of 30";

    // He steps into the swarm: hit once his hit timer has passed 0.2 s.
    hero->set2DPos(Vec2d(10.f, 0.f));
    StimsManager* stims = StimsManager::instance();
    int firstHit = -1, secondHit = -1;
    for (int f = 0; f < 120 && secondHit < 0; ++f) {
        frame();
        const Bor_BlackSwarmZone::PlayerZoneData* data =
            zones->getZones()[0].getPlayerData().size() ? &zones->getZones()[0].getPlayerData()[0] : nullptr;
        ASSERT_NE(data, nullptr) << "inside the region: a record";
        if (data->hitTimer < 0.f && stims->getQueuedCount() == 1) {
            if (firstHit < 0) {
                firstHit = f;
                EXPECT_TRUE(data->protection.getActor() != nullptr) << "a protection of his own at once";
            } else if (f > firstHit + 1) {
                secondHit = f;
            }
        }
    }
    ASSERT_GE(firstHit, 0);
    EXPECT_GE(firstHit, 11) << "not before 0.2 s";
    EXPECT_LE(firstHit, 13);
    ASSERT_GE(secondHit, 0);
    EXPECT_GE(secondHit - firstHit, 72) << "1.2 s later";
    EXPECT_LE(secondHit - firstHit, 74);
    // The swarm aims at him (no lead once he is in danger).
    ASSERT_EQ(swarm->getTargets().size(), 1u);
    EXPECT_EQ(swarm->getTargets()[0], Vec2d(10.f, 0.f));

    // Leaving the region drops his record and his protection the same frame.
    hero->set2DPos(Vec2d(20.f, 0.f));
    frame();
    EXPECT_EQ(zones->getZones()[0].getPlayerData().size(), 0u);
    EXPECT_EQ(zones->getZones()[0].getDetectedPlayers().size(), 1u) << "near: still a target";
    m_game->removePlayerActors();
}

} // namespace
} // namespace blackswarmzoneroadtest
