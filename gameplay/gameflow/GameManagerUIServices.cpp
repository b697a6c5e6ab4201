/*
 * Connects the menus and UI texts to GameManager through one static object that install registers.
 * Every call fetches the manager anew and tolerates its absence: setters do nothing and getters
 * return a fixed default.
 */
#include "gameplay/gameflow/GameManagerUIServices.h"

#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

namespace {

GameManager* uiGame() { return GameManager::instance(); }

GameManagerUIServices g_uiServices;

} // namespace

u32 GameManagerUIServices::getMainIndexPlayer() const { return uiGame() ? uiGame()->getMainIndexPlayer() : NoPlayer; }
void GameManagerUIServices::setMainIndexPlayer(u32 index) {
    if (GameManager* game = uiGame())
        game->setMainIndexPlayer(index);
}
u32 GameManagerUIServices::getMenuOwnerIndex() const { return uiGame() ? uiGame()->getMenuOwnerIndex() : NoPlayer; }
// The value handed on is a pad, not a slot.
void GameManagerUIServices::setMenuOwnerIndex(u32 pad) {
    if (GameManager* game = uiGame())
        game->setMenuOwnerIndex(pad);
}
bool GameManagerUIServices::isInPause() const { return uiGame() && uiGame()->isInPause(); }
bool GameManagerUIServices::areMenusReady() const { return uiGame() && uiGame()->areMenusReady(); }
bool GameManagerUIServices::isPlayableScreen() const { return uiGame() && uiGame()->isPlayableScreen(); }
// Asks by pad, so the answer follows the pad when two slots exchange theirs.
bool GameManagerUIServices::hasActiveAndPersistentPlayer(u32 pad) const {
    return uiGame() && uiGame()->getActivePlayerOnPad(pad) != nullptr;
}
u32 GameManagerUIServices::getMaxPlayerCount() const { return uiGame() ? uiGame()->getMaxPlayerCount() : 4; }
// False means the listener was not added, because the manager or its input manager is not there
// yet; the caller has to try again later.
bool GameManagerUIServices::addMenuInputListener(IInputListener* listener) {
    GameManager* game = uiGame();
    if (!game || !game->getInputManager())
        return false;
    game->addMenuInputListener(listener);
    return true;
}
bool GameManagerUIServices::hasGameConfig() const { return uiGame() && uiGame()->getConfig() != nullptr; }
// An empty path stands for no icon texture when there is no manager.
Path GameManagerUIServices::getIconTexturePath1() const { return uiGame() ? uiGame()->getIconTexturePath1() : Path(); }
Path GameManagerUIServices::getIconTexturePath2() const { return uiGame() ? uiGame()->getIconTexturePath2() : Path(); }

void GameManagerUIServices::install() { UIGameServices::install(&g_uiServices); }

} // namespace ZOK
