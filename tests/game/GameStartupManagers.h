#pragma once
// The game's share of the program's start-up, for tests that build only part
// of the game: the managers the game's hook object makes before any actor
// loads (the faction and cinematic managers of GameInterfaceManagers::create,
// the camera director, the game manager), beside the engine's
// (testsupport::StartupManagers) that they stand on. Each one asked for is
// made when none exists and deleted, in the reverse order, when the scope
// ends; one the test made itself is left to the test. Declare it before the
// objects that reach the managers, so that it outlives them.
//
// The game manager is made, not initialised: without "gameconfig" it has no
// players, no main player and no sequence playing.
#include "game/manager/Bor_CameraControllerManager.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/ai/FactionManager.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "support/StartupManagers.h"

namespace gametest {

class GameStartupManagers {
public:
    enum Which : unsigned {
        Factions = 1u << 0,
        Cinematics = 1u << 1,
        CameraDirector = 1u << 2,
        GameManager = 1u << 3,
        // What the hero reaches while it loads, runs its frame and takes its
        // events, with the event manager and the physics world below.
        Hero = Factions | Cinematics | CameraDirector | GameManager,
    };

    // engine: testsupport::StartupManagers' flags, made first. The game
    // manager stands on the event, file, world and system-message managers;
    // the cinematic manager listens to the event manager.
    explicit GameStartupManagers(unsigned which, unsigned engine = 0) : m_engine(engine | engineFor(which)) {
        if ((which & Factions) && !ZOK::FactionManager::instance())
            m_factions = new ZOK::FactionManager();
        if ((which & Cinematics) && !ZOK::CinematicManager::instance())
            m_cinematics = new ZOK::CinematicManager();
        if ((which & CameraDirector) && !ZOK::CameraControllerManager::instance())
            m_cameras = new ZOK::Bor_CameraControllerManager();
        if ((which & GameManager) && !ZOK::GameManager::instance())
            m_game = new ZOK::Bor_GameManager();
    }
    ~GameStartupManagers() {
        delete m_game;
        delete m_cameras;
        delete m_cinematics;
        delete m_factions;
    }
    GameStartupManagers(const GameStartupManagers&) = delete;
    GameStartupManagers& operator=(const GameStartupManagers&) = delete;

    // The game manager made here; null when the test had its own.
    ZOK::Bor_GameManager* game() const { return m_game; }

private:
    static unsigned engineFor(unsigned which) {
        using Engine = testsupport::StartupManagers;
        unsigned engine = 0;
        if (which & (GameManager | Cinematics))
            engine |= Engine::Events;
        if (which & GameManager)
            engine |= Engine::Files | Engine::Worlds | Engine::Messages;
        return engine;
    }

    testsupport::StartupManagers m_engine;
    ZOK::FactionManager* m_factions = nullptr;
    ZOK::CinematicManager* m_cinematics = nullptr;
    ZOK::Bor_CameraControllerManager* m_cameras = nullptr;
    ZOK::Bor_GameManager* m_game = nullptr;
};

} // namespace gametest
