#pragma once
// The game's hook object. Its constructor creates the managers every game
// needs (GameInterfaceManagers, the delay handler and the link manager; the
// stims manager is the singletons record's), then the game's own, in this
// order: the AI manager, the AI network, rescue, avoidance and fight
// managers, the dark-swarm zone manager, the cheat manager and the camera
// director (both kept and deleted by the singletons record), the game
// manager, and last the body-part factories (templates first). A manager
// whose allocation fails stays null; every call below skips it.
// registerObjects fills every factory, the generic classes first, then the
// game's; the destructor deletes the game manager, the dark-swarm zone,
// fight, avoidance, rescue, AI network and AI managers in that order, then
// the managers every game needs.
#include "engine/boot/GameInterface.h"

namespace ZOK {

class CheatManager;
class EventDelayHandler;
class GameManager;
class Scene;

class Bor_GameInterface : public GameInterface {
public:
    Bor_GameInterface();
    ~Bor_GameInterface() override;

    void registerObjects() override;
    void init() override;
    void preWorldUpdate(f32 dt) override;
    void postWorldUpdate(f32 dt) override;
    void updateViewsBehavior(f32 dt) override;
    // When a world becomes active (flag 1): every scene-settings component
    // of its scenes applies its template's settings, the scenes taken
    // breadth first from the root (sub-scenes in the order of their actors
    // in the parent; a scene reached again is not walked again). Stale or
    // foreign sub-scene references, actors with a data error and flag 0 are
    // skipped.
    void onPostSceneActivation(const Scene* scene, int flag) override;
    void unloadGameResources() override;
    void displaySaveNotification(int show, int flag) override;
    // A Bor_GameMaterial_Template, through the template database.
    const GameMaterial_Template* allocateGameMaterial(const Path& path, bool prefetchOnly) override;

    GameManager* getGameManager() const { return m_gameManager; }
    CheatManager* getCheatManager() const { return m_cheatManager; }

private:
    GameManager* m_gameManager;                  // owned; null when its allocation failed
    CheatManager* m_cheatManager;                // the singletons record's
    EventDelayHandler* m_delayHandler = nullptr; // owned
};

} // namespace ZOK
