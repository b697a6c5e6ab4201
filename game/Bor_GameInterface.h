#pragma once
// The game's hook object. Its constructor creates the game's managers (the
// game manager, the game's cheat manager, the delay handler, the link
// manager, and the stims manager, which the singletons record keeps); registerObjects fills
// the factories with the generic classes and the game's; the destructor
// deletes the managers it made.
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

    GameManager* getGameManager() const { return m_gameManager; }
    CheatManager* getCheatManager() const { return m_cheatManager; }

private:
    GameManager* m_gameManager;                  // owned
    CheatManager* m_cheatManager;                // owned
    EventDelayHandler* m_delayHandler = nullptr; // owned
};

} // namespace ZOK
