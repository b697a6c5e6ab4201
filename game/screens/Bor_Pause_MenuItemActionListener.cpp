/*
 * Turns the items chosen on the pause pages into calls on the game manager, the menu manager and
 * the system. onMenuItemAction compares the item's id with the known ones, acts, and then
 * remembers the id. That memory links two pages: a confirmation carries no subject of its own and
 * takes it from the item chosen before it.
 */
#include "game/screens/Bor_Pause_MenuItemActionListener.h"

#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/ui/UIComponent.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {

const StringID& Bor_Pause_MenuItemActionListener::resumeId() {
    // Each of these ids is built on the first call and shared afterwards, so it does not depend on
    // the order in which static objects of different source files are initialised.
    static const StringID id("resume");
    return id;
}
const StringID& Bor_Pause_MenuItemActionListener::restartId() {
    static const StringID id("restart");
    return id;
}
const StringID& Bor_Pause_MenuItemActionListener::exitId() {
    static const StringID id("exit");
    return id;
}
const StringID& Bor_Pause_MenuItemActionListener::confirmId() {
    static const StringID id("confirm_yes");
    return id;
}
const StringID& Bor_Pause_MenuItemActionListener::backId() {
    static const StringID id("confirm_no");
    return id;
}
const StringID& Bor_Pause_MenuItemActionListener::quitId() {
    static const StringID id("quit");
    return id;
}
const StringID& Bor_Pause_MenuItemActionListener::changeRoomId() {
    static const StringID id("changeroom");
    return id;
}

bool Bor_Pause_MenuItemActionListener::isPageStable() {
    const UIMenuManager* menus = UIMenuManager::instance();
    // Without a menu manager no page counts as stable, so item choices are ignored.
    return menus && menus->isShownStable();
}

StringID Bor_Pause_MenuItemActionListener::itemId(const UIComponent* item) {
    return item ? item->getFriendlyId() : StringID::Invalid;
}

void Bor_Pause_MenuItemActionListener::requestLeavePause() {
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        system->setResumeRequest(1);
}

StringID Bor_Pause_MenuItemActionListener::onMenuPageAction(UIMenu* menu, const StringID& inputAction,
                                                            const StringID& defaultAction) {
    return UIMenuManager::onMenuPageAction_DefaultRootMenu(menu, inputAction, defaultAction);
}

void Bor_Pause_MenuItemActionListener::onMenuItemAction(UIComponent* item) {
    // An ignored choice also leaves m_lastChosenItem as it was.
    if (!isPageStable())
        return;
    const StringID id = itemId(item);
    if (id == confirmId()) {
        // Choosing "quit" has no branch here and is only remembered; a following "confirm_yes"
        // finds it and saves and exits. If "confirm_no" came in between, the confirm does nothing.
        if (m_lastChosenItem == quitId())
            pause_saveAndExit();
    } else if (id == backId()) {
        if (UIMenuManager* menus = UIMenuManager::instance())
            menus->showPreviousMenu();
    } else if (id == resumeId()) {
        pause_resumeGame();
    } else if (id == changeRoomId()) {
        Bor_GameManager* game = Bor_GameManager::get();
        // Tested while the game is still paused; pause_resumeGame has to stay last, or this
        // request would be skipped.
        if (game && game->isInPause())
            requestLeavePause();
        if (game) {
            // Running sequences are stopped before the new one is triggered, otherwise the stop
            // would hit the room change as well.
            game->stopAllSequences();
            game->triggerChangeRoomSequence(0);
        }
        pause_resumeGame();
    }
    // Stored only after the branches, since the confirm branch needs the previous value.
    m_lastChosenItem = id;
}

void Bor_Pause_MenuItemActionListener::pause_resumeGame() {
    GameManager* game = GameManager::instance();
    if (game && game->isInPause())
        game->leavePause(1);
}

void Bor_Pause_MenuItemActionListener::pause_showMainMenu() {
    if (GameManager* game = GameManager::instance())
        game->postGameScreenChangeByName("Bor_GameScreen_MainMenu", 0, nullptr);
}

void Bor_Pause_MenuItemActionListener::pause_exitGame() {
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        system->requestExit();
}

void Bor_Pause_MenuItemActionListener::pause_saveAndExit() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    // The save into the current slot is called before the return to the main menu is requested.
    game->saveGameState(0, game->getCurrentSaveSlot(), 0);
    game->requestReturnToMainMenu();
}

} // namespace ZOK
