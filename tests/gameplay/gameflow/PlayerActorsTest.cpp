// The player actors of a screen: spawned from each slot's identity into the
// player world, registered with their players and told their slot, enabled
// only for an active player in their mode; removed with the controllers
// told. Then the map load that brings the main player in, and a mode change
// that waits for the mode's actor.
#include <gtest/gtest.h>

#include "engine/actors/ActorsManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/World.h"
#include "support/Bytes.h"
#include "tests/gameplay/gameflow/PlayersTestSupport.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace {

using namespace ZOK;
using namespace playerstest;

// Logs the controllers' player-actor calls.
class ActorsController : public GameModeController {
public:
    explicit ActorsController(u32 mode) : GameModeController(mode) {}
    void spawnPlayerActors(const StringID&) override { eventLog().push_back("controller spawn"); }
    void onPlayerActorsRemoved() override { eventLog().push_back("controller removed"); }
};

// A placing gameplay screen, as the game's level screens are.
class PlacingScreen : public gameflowtest::GameScreen_Play {
public:
    int placesPlayersWithoutCheckpoint() override { return 1; }
};

class PlayerActorsTest : public PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        m_actors = ActorsManager::create();
        ASSERT_NE(m_actors, nullptr);
        m_db = TemplateDatabase::create();
        ASSERT_NE(m_db, nullptr);
        m_db->setCookedData(1);
        m_db->getClassTemplateFactory().RegisterObject<Actor_Template>();
        m_worlds = WorldManager::create();
        ASSERT_NE(m_worlds, nullptr);
        m_worlds->init();
        // Every identity's one actor (modes 0 and 1, main) has an empty template.
        for (const PlayerIDInfo* info : m_config.m_playerIDInfos) {
            tools::ActorTemplateWriter writer;
            putFile(info->m_screens[0].m_actors[0].m_path.getString8().cStr(), testsupport::writeRecord(writer));
        }
        Scene level;
        putFile("world/test/level.isc", scenetest::writeScene(level));
        m_game->makePlayerWorld();
        m_game->addController(new ActorsController(0));
        m_game->addController(new ActorsController(1));
        m_game->setScreen(new PlacingScreen());
    }
    void TearDown() override {
        delete m_game;
        m_game = nullptr;
        WorldManager::deleteInstance();
        TemplateDatabase::destroy();
        ActorsManager::destroy();
        PlayersFixture::TearDown();
    }
    Actor* actorOf(u32 slot) { return DynamicCast<Actor>(player(slot).getActorForMode(0, 1).getObject()); }

    ActorsManager* m_actors = nullptr;
    TemplateDatabase* m_db = nullptr;
    WorldManager* m_worlds = nullptr;
};

TEST_F(PlayerActorsTest, SpawnedActorsJoinTheirPlayersAndComeInWithTheMainPlayer) {
    for (u32 slot = 0; slot < 4; ++slot)
        player(slot).setCurrentGameMode(0);
    m_game->spawnPlayerActors(StringID("GameScreen_Play"));
    World* playerWorld = DynamicCast<World>(m_game->getPlayerWorld().getObject());
    ASSERT_NE(playerWorld, nullptr);
    for (u32 slot = 0; slot < 4; ++slot) {
        SCOPED_TRACE(slot);
        Actor* a = actorOf(slot);
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(a->getWorld(), playerWorld);
        EXPECT_FALSE(a->isEnabled()) << "its slot is inactive";
        EXPECT_EQ(player(slot).getCurrentActor(), a->getRef());
        EXPECT_EQ(player(slot).getRegisteredActors()[0].m_gameModes.size(), 2u);
    }
    EXPECT_EQ(eventLog().back(), "controller spawn");

    // The map load under a placing gameplay screen brings the main player in.
    m_game->createAndLoadMap(Path("world/test/level.isc"), 0, 0, 0, GameManager::LevelName_Keep);
    for (int frame = 0; frame < 4 && m_game->isMapLoadPending(); ++frame)
        m_game->updateLoading();
    ASSERT_EQ(m_game->isMapLoadPending(), 0);
    EXPECT_TRUE(player(0).isActive());
    EXPECT_TRUE(actorOf(0)->isEnabled());
    EXPECT_FALSE(actorOf(1)->isEnabled());
    EXPECT_TRUE(m_game->getGameModeControllers()[0]->isActive());

    // Mode 1 is registered for the spawned actor: the change is made at once
    // and the actor hears one mode event.
    eventLog().clear();
    m_game->changePlayerGameMode(0u, 1u);
    EXPECT_EQ(player(0).getCurrentGameMode(), 1u);
    EXPECT_TRUE(m_game->getGameModeControllers()[1]->isActive());
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"all: mode 1"})) << "the controller's activation";

    eventLog().clear();
    m_game->removePlayerActors();
    EXPECT_EQ(eventLog(), (std::vector<std::string>{"controller removed", "controller removed"})) << "both controllers";
    for (u32 slot = 0; slot < 4; ++slot)
        EXPECT_TRUE(player(slot).getRegisteredActors().empty());
    EXPECT_EQ(playerWorld->getRootScene()->getActors().size(), 0u) << "destroyed at the flush";
}

} // namespace
