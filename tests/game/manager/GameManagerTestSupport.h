#pragma once
// Shared by the game manager's tests: a game manager whose later steps
// record themselves, a sequence that records its calls, and a fixture with
// what start-up makes before the manager runs (the game-flow fixture's
// managers, the system-message manager, the cinematic manager, the engine's
// reward manager, the loading screen, the file manager, the physics world and
// the faction manager), the game's configuration class in the template
// database and the alias "gameconfig".
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/actors/ActorsManager.h"
#include "engine/actors/Spawner.h"
#include "engine/boot/Singletons.h"
#include "engine/managers/RewardManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_GameManagerSequence.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "tests/game/GameStartupManagers.h"
#include "tests/gameplay/gameflow/GameFlowTestSupport.h"

namespace gamemanagertest {

using namespace ZOK;
using gameflowtest::flowLog;

// The steps of the frame and of the lifetime that later work fills, logged;
// the base frame is logged as one step.
class RecordingGameManager : public Bor_GameManager {
public:
    void setLevelTag(const char* tag) { m_currentLevelTag = StringID(tag); }
    void updateLoading() override { flowLog().push_back("base"); }
    void updateDisconnectedPlayersStatus() override { flowLog().push_back("disconnected players"); }
    void updateInputConfig() override { flowLog().push_back("input config"); }
    void updateBubblizerAchievement() override { flowLog().push_back("bubblizer"); }
    void fillWorldMapWorldsList() override { flowLog().push_back("world-map lists"); }
    void onMapLoadedUpdateTimeAttack() override { flowLog().push_back("time attack on map loaded"); }
    void spawnMedal(const StringID& tag) override { medals.push_back(tag); }
    i32 startFade(const StringID& fade, int immediate) override {
        flowLog().push_back("start fade " + std::to_string(fade.getId()) + " " + std::to_string(immediate));
        return 0;
    }
    void stopFade(int immediate) override { flowLog().push_back("stop fade " + std::to_string(immediate)); }
    void clearWholeGameState() override {
        flowLog().push_back(std::string("clear game state, universe ") + (getPersistentGameData() ? "kept" : "gone"));
    }
    void resetToWorldMap(int save) override { flowLog().push_back("reset to world map " + std::to_string(save)); }

    using Bor_GameManager::globalEventClasses;
    using GameManager::m_isInPause;
    std::vector<StringID> medals;
};

// A sequence that logs its calls under its name and finishes on the update
// it is told to.
class RecordingSequence : public Bor_GameManagerSequenceBase {
public:
    explicit RecordingSequence(std::string name, int finishAtUpdate = -1, bool holds = true)
        : m_name(std::move(name)), m_finishAt(finishAtUpdate), m_holds(holds) {}
    void stop() override { flowLog().push_back(m_name + " stop"); }
    void update(f32) override {
        ++m_updates;
        flowLog().push_back(m_name + " update");
        if (m_updates == m_finishAt)
            m_finished = 1;
        if (m_startOnUpdate && m_manager)
            m_manager->setSequence(m_startOnUpdate);
    }
    void onEvent(Event*) override { flowLog().push_back(m_name + " event"); }
    bool pausesWithGame() const override { return m_holds; }
    bool isPlayerInSequence(ObjectRef player) const override { return player == m_heldPlayer; }

    std::string m_name;
    int m_finishAt;
    bool m_holds;
    int m_updates = 0;
    ObjectRef m_heldPlayer;
    Bor_GameManager* m_manager = nullptr;
    Bor_GameManagerSequenceBase* m_startOnUpdate = nullptr;
};

class GameManagerFixture : public gameflowtest::GameFlowFixture {
public:
    void SetUp() override {
        GameFlowFixture::SetUp();
        m_spawnerBefore = Spawner::exists();
        m_db->getClassTemplateFactory().RegisterObject<Bor_GameManagerConfig_Template>();
        m_previousTrc = Singletons::m_this.m_trcAdapter;
        Singletons::m_this.m_trcAdapter = &m_trc;
        m_cinematics.reset(new CinematicManager());
        m_rewards.reset(new RewardManager());
        // The loading screen a map load hides, the file manager the game
        // manager asks, the physics world and the factions the hero asks.
        m_startup.emplace(gametest::GameStartupManagers::Factions, testsupport::StartupManagers::Loading |
                                                                       testsupport::StartupManagers::Files |
                                                                       testsupport::StartupManagers::Physics);
    }
    void TearDown() override {
        m_manager.reset();
        // The spawner the rewards made goes with the worlds it stands on, so
        // that no later test finds it over worlds that are gone.
        if (!m_spawnerBefore)
            Spawner::terminate();
        m_startup.reset();
        m_rewards.reset();
        m_cinematics.reset();
        Singletons::m_this.m_trcAdapter = m_previousTrc;
        GameFlowFixture::TearDown();
    }
    void putBorConfig(Bor_GameManagerConfig_Template& config) {
        putFile(gameflowtest::ConfigPath, gameflowtest::writeConfig(config));
    }
    void withRewards() { m_rewards.reset(new RewardManager()); }
    // A run the program never has, for the release behaviour of the guard.
    void withoutRewards() { m_rewards.reset(); }
    // A manager made as the game interface makes it.
    RecordingGameManager& make() {
        m_manager.reset(new RecordingGameManager());
        return *m_manager;
    }
    // The manager with its configuration read and its start-up run.
    RecordingGameManager& makeInitialised() {
        Bor_GameManagerConfig_Template config;
        putBorConfig(config);
        RecordingGameManager& game = make();
        game.init();
        EXPECT_TRUE(game.isInitialized()) << game.getLastError().cStr();
        flowLog().clear();
        return game;
    }
    // The manager's listeners of the five game-wide events.
    u32 globalListenerCount(const GameManager* game) const {
        u32 count = 0;
        u32 classes = 0;
        const u32* crcs = RecordingGameManager::globalEventClasses(classes);
        for (u32 i = 0; i < classes; ++i)
            count += EventManager::instance()->isRegistered(crcs[i], game) ? 1u : 0u;
        return count;
    }

    TRCManagerAdapter m_trc;
    TRCManagerAdapter* m_previousTrc = nullptr;
    bool m_spawnerBefore = false;
    std::unique_ptr<CinematicManager> m_cinematics;
    std::optional<gametest::GameStartupManagers> m_startup;
    std::unique_ptr<RewardManager> m_rewards;
    std::unique_ptr<RecordingGameManager> m_manager;
};

// The first players in play, each with its actor as its current one and
// 5 hit points; and the same players given up again.
template <class HeroPointer>
void putHeroesInPlay(ZOK::Bor_GameManager& game, HeroPointer* heroes, u32 count) {
    for (u32 i = 0; i < count; ++i) {
        ZOK::Bor_Player& p = *game.getBorPlayer(i);
        p.setActive(1);
        p.registerActor(heroes[i]->getRef(), 0, 0, 1);
        p.setCurrentActor(heroes[i]->getRef());
        p.m_hitPoints = 5;
    }
}
template <class HeroPointer>
void takeHeroesOutOfPlay(ZOK::Bor_GameManager& game, HeroPointer* heroes, u32 count) {
    for (u32 i = 0; i < count; ++i) {
        ZOK::Bor_Player& p = *game.getBorPlayer(i);
        p.setCurrentActor(ZOK::ObjectRef());
        p.unregisterActor(heroes[i]->getRef());
    }
}

// The end of a test whose heroes played in a world of its own: the heroes
// given up, the sequences stopped and the manager's run state destroyed,
// then the world, the heroes and the actors' manager.
template <class HeroPointer>
void tearDownHeroWorld(ZOK::Bor_GameManager& game, HeroPointer* heroes, u32 count, const ZOK::ObjectRef& world) {
    takeHeroesOutOfPlay(game, heroes, count);
    game.stopAllSequences();
    game.destroyInternal();
    if (ZOK::World* w = ZOK::DynamicCast<ZOK::World>(world.getObject()))
        ZOK::WorldManager::instance()->deleteWorld(w);
    for (u32 i = 0; i < count; ++i)
        heroes[i].reset();
    ZOK::ActorsManager::destroy();
}

} // namespace gamemanagertest
