#pragma once
// Shared by the player and game-mode tests: actors that log the events they
// receive, a game manager of four slots over a configuration with one
// identity per slot, and a fixture with the id servers, the scene manager
// and the event manager.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/object/BaseObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/Event.h"
#include "engine/events/EventManager.h"
#include "engine/events/IEventListener.h"
#include "engine/managers/WorldManager.h"
#include "engine/world/World.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/GameModeController.h"
#include "gameplay/gameflow/Player.h"
#include "support/StartupManagers.h"
#include "tests/engine/scene/SceneTestSupport.h"
#include "tests/gameplay/gameflow/GameFlowTestSupport.h"

namespace playerstest {

using namespace ZOK;

// What the actors and the game-wide listener received, in order.
inline std::vector<std::string>& eventLog() {
    static std::vector<std::string> s_log;
    return s_log;
}

inline std::string describe(Event* e) {
    if (auto* i = DynamicCast<EventPlayerIndexChange>(e))
        return "index " + std::to_string(i->getNewIndex());
    if (auto* m = DynamicCast<EventPlayerModeChanged>(e))
        return "mode " + std::to_string(i32(m->getMode()));
    if (auto* a = DynamicCast<EventPlayerActivationChanged>(e))
        return "activation " + std::to_string(a->m_player ? i32(a->m_player->getIndex()) : -1) + " " +
               std::to_string(a->m_previouslyChanged) + " " + std::to_string(a->m_restoring) + " " +
               std::to_string(a->m_player ? a->m_player->isActive() : -1);
    if (DynamicCast<EventTeleport>(e))
        return "teleport";
    return "other";
}

class LogActor : public Actor {
public:
    explicit LogActor(const char* name) : m_name(name) {}
    void onEvent(Event* e) override {
        eventLog().push_back(m_name + ": " + describe(e));
        Actor::onEvent(e);
    }
    // An actor without a template keeps its depth: this places it anyway.
    void placeAt(const Vec3d& p) { m_pos = p; }
    std::string m_name;
};

// Hears the game-wide events of players.
struct WorldListener : public IEventListener {
    void onEvent(Event* e) override { eventLog().push_back("all: " + describe(e)); }
};

class PlayersGameManager : public GameManager {
public:
    explicit PlayersGameManager(const GameManagerConfig_Template* config) {
        m_config = config;
        m_players.resize(4, nullptr);
        initPlayers();
    }
    ~PlayersGameManager() override { m_config = nullptr; }
    u32 getMaxPlayerCount() const override { return 4; }
    void addController(GameModeController* controller) { m_gameModeControllers.push_back(controller); }
    // The always-active player world, as postLoadInit makes it.
    void makePlayerWorld() {
        m_playerWorld = WorldManager::instance()->createAndLoadEmptyWorld(1);
        if (World* world = DynamicCast<World>(m_playerWorld.getObject()))
            world->setAlwaysActive(1);
    }
    // The manager owns the screen from here on.
    void setScreen(GameScreenBase* screen) {
        delete m_currentScreen;
        m_currentScreen = screen;
    }
    Vector<u32>& freePads() { return m_freePads; }
};

class PlayersFixture : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        ASSERT_NE(EventManager::create(), nullptr);
        m_startup.emplace(PlayersStartup);
        for (u32 crc : {EventPlayerActivationChanged::GetClassCRCStatic(), EventPlayerModeChanged::GetClassCRCStatic()})
            EventManager::instance()->registerEvent(crc, &m_listener);
        for (const char* id : {"hero", "friend", "third", "fourth", "custom"})
            m_config.m_playerIDInfos.push_back(gameflowtest::makeIdentity(id));
        m_game = new PlayersGameManager(&m_config);
        eventLog().clear();
    }
    void TearDown() override {
        delete m_game;
        for (LogActor* a : m_actors)
            delete a;
        m_startup.reset();
        EventManager::destroy();
        SceneFixture::TearDown();
    }
    LogActor* actor(const char* name) {
        m_actors.push_back(new LogActor(name));
        return m_actors.back();
    }
    Player& player(u32 slot) { return *m_game->getPlayer(slot); }

    // What start-up makes that the game manager reaches when it loads maps,
    // pauses and activates players.
    static constexpr unsigned PlayersStartup =
        testsupport::StartupManagers::System | testsupport::StartupManagers::Renderer |
        testsupport::StartupManagers::Inputs | testsupport::StartupManagers::Resources |
        testsupport::StartupManagers::Metronomes | testsupport::StartupManagers::Rewards |
        testsupport::StartupManagers::Loading | testsupport::StartupManagers::Game;
    std::optional<testsupport::StartupManagers> m_startup;
    WorldListener m_listener;
    GameManagerConfig_Template m_config;
    PlayersGameManager* m_game = nullptr;
    std::vector<LogActor*> m_actors;
};

} // namespace playerstest
