#pragma once
// The game-flow owner. Only what the world reads of it is built so far: the
// pause state (enterPause / leavePause), pausing the current map's world
// (pauseMap) and the checkpoint lookup, which finds no checkpoint until
// checkpoints are registered with the manager.
#include "core/id/ObjectRef.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/world/WorldGameServices.h"

namespace ZOK {

class Actor;

class GameManager {
public:
    // Publishes the instance (s_instance).
    GameManager();
    virtual ~GameManager();

    GameManager(const GameManager&) = delete;
    GameManager& operator=(const GameManager&) = delete;

    // Nothing when already in pause; otherwise the pause-with-menu flag
    // takes the argument, the paused flag is set and the map is paused.
    void enterPause(int withMenu);
    // Not guarded by the paused flag: the map resumes and the flag clears.
    void leavePause(int hideMenu);
    i32 isInPause() const { return m_isInPause; }
    i32 isPausedWithMenu() const { return m_pauseWithMenu; }

    // The current map's world updates exactly when pause is 0.
    void pauseMap(int pause);

    // The current map (a world's handle; invalid when none).
    void setCurrentMap(ObjectRef world) { m_currentMap = world; }
    ObjectRef getCurrentMap() const { return m_currentMap; }

    // The checkpoint actor of that index in the world, or null; no
    // checkpoint is registered yet, so always null.
    virtual Actor* getCheckpointFromIndex(ObjectRef world, u32 index, int forward);

    static GameManager* s_instance;

    ZOK_ENGINE_ALLOCATION()

private:
    i32 m_isInPause;
    i32 m_pauseWithMenu;
    ObjectRef m_currentMap;
};

// The world's calls to the game, answered by the game manager while one
// exists and with the world's defaults otherwise. The program installs it
// at start-up (installWorldServices).
class GameManagerWorldServices : public WorldGameServices {
public:
    bool isInPause() const override;
    Actor* getCheckpointFromIndex(ObjectRef world, u32 index, int forward) override;

    // Installs the one instance as the world's game services.
    static void installWorldServices();
};

} // namespace ZOK
