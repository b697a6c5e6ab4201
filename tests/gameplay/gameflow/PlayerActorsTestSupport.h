#pragma once
// Shared by the player-actor tests of the gameplay and game layers: a four-slot
// manager whose identities each name one actor template (modes 0 and 1,
// main) for the gameplay test screen, read through the file-open services;
// the actors and template managers, the worlds, an always-active player
// world, two controllers that log their player-actor calls, a placing
// gameplay screen and a small level scene.
#include <gtest/gtest.h>

#include <vector>

#include "engine/actors/ActorsManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/scene/Scene.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/World.h"
#include "support/Bytes.h"
#include "support/StartupManagers.h"
#include "tests/engine/templates/TemplateTestSupport.h"
#include "tests/gameplay/gameflow/PlayersTestSupport.h"
#include "tools/writers/ActorTemplateWriter.h"

namespace playerstest {

using namespace ZOK;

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

// The level every test loads.
constexpr const char* LevelPath = "world/test/level.isc";

class PlayerActorsFixture : public PlayersFixture {
protected:
    void SetUp() override {
        PlayersFixture::SetUp();
        m_previousOpen = FileOpenServices::get();
        FileOpenServices::install(&m_disc);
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
            putTemplate(info->m_screens[0].m_actors[0].m_path.getString8().cStr(), testsupport::writeRecord(writer));
        }
        Scene level;
        putFile(LevelPath, scenetest::writeScene(level));
        m_game->makePlayerWorld();
        m_game->addController(new ActorsController(0));
        m_game->addController(new ActorsController(1));
        m_game->setScreen(new PlacingScreen());
    }
    void TearDown() override {
        delete m_game;
        m_game = nullptr;
        testsupport::deleteWorldManager();
        TemplateDatabase::destroy();
        ActorsManager::destroy();
        FileOpenServices::install(m_previousOpen);
        PlayersFixture::TearDown();
    }
    // Templates are read through the file-open services.
    void putTemplate(const char* path, const std::vector<u8>& bytes) { m_disc.put(cookedName(path), bytes); }
    Actor* actorOf(u32 slot) { return DynamicCast<Actor>(player(slot).getActorForMode(0, 1).getObject()); }
    // The level, loaded by the manager until it is no longer pending.
    void loadLevel() {
        m_game->createAndLoadMap(Path(LevelPath), 0, 0, 0, GameManager::LevelName_Keep);
        for (int frame = 0; frame < 4 && m_game->isMapLoadPending(); ++frame)
            m_game->updateLoading();
    }

    tpltest::FakeDisc m_disc;
    FileOpenServices* m_previousOpen = nullptr;
    ActorsManager* m_actors = nullptr;
    TemplateDatabase* m_db = nullptr;
    WorldManager* m_worlds = nullptr;
};

} // namespace playerstest
