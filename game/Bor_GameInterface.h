#pragma once
// The game's hook object. Its constructor creates the managers every game
// needs (GameInterfaceManagers, the delay handler and the link manager; the
// stims manager is the singletons record's) and the game's own (the game
// manager and the game's cheat manager so far, which the singletons record
// keeps and deletes); registerObjects fills every factory, the generic
// classes first, then the game's; the destructor deletes the other managers
// it made.
#include "engine/boot/GameInterface.h"

namespace ZOK {

class CheatManager;
class EventDelayHandler;
class GameManager;

class Bor_GameInterface : public GameInterface {
public:
    Bor_GameInterface();
    ~Bor_GameInterface() override;

    void registerObjects() override;
    void init() override;
    void preWorldUpdate(f32 dt) override;
    void postWorldUpdate(f32 dt) override;
    void updateViewsBehavior(f32 dt) override;
    void unloadGameResources() override;
    void displaySaveNotification(int show, int flag) override;
    // A Bor_GameMaterial_Template, through the template database.
    const GameMaterial_Template* allocateGameMaterial(const Path& path, bool prefetchOnly) override;

    GameManager* getGameManager() const { return m_gameManager; }
    CheatManager* getCheatManager() const { return m_cheatManager; }

private:
    GameManager* m_gameManager;                  // owned
    CheatManager* m_cheatManager;                // the singletons record's
    EventDelayHandler* m_delayHandler = nullptr; // owned
};

} // namespace ZOK
