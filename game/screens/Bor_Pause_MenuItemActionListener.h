#pragma once
// The pause pages' listener ("menuPause", "menuWorldMap", "menuCreditsMap",
// "menuHomeMap", the score pages): the screens that show them embed it as a
// second base and hand it to the menu manager as the page's listener.
// Choices act on release: an item applied while the current page has not
// yet been shown for more than one menu update is ignored, so the press
// that opened the page chooses nothing. The last chosen item is kept for
// the screen's life: a confirm acts on the item chosen before it.
//
// Main thread only.
#include "core/id/StringID.h"
#include "engine/ui/UIMenuManager.h"

namespace ZOK {

class UIComponent;
class UIMenu;

class Bor_Pause_MenuItemActionListener : public UIMenuManager::MenuItemActionListener {
public:
    // The item ids the pause pages use (their friendly names).
    static const StringID& resumeId();
    static const StringID& restartId();
    static const StringID& exitId();
    static const StringID& confirmId();    // "yes" of a confirmation page
    static const StringID& backId();       // "no" of a confirmation page
    static const StringID& quitId();       // quit to the main menu
    static const StringID& changeRoomId(); // leave the costume room

    ~Bor_Pause_MenuItemActionListener() override {}

    void onMenuItemAction(UIComponent* item) override;
    StringID onMenuPageAction(UIMenu* menu, const StringID& inputAction, const StringID& defaultAction) override;
    bool onMenuItemOtherAction(UIComponent* item, const StringID& inputAction) override { return false; }

    virtual void pause_showWorldMap() {}
    virtual void pause_addPlayer() {}
    // Leaves the pause at once when the game is paused.
    virtual void pause_resumeGame();
    // Asks for the main menu.
    virtual void pause_showMainMenu();
    // Asks the system to leave the program.
    virtual void pause_exitGame();
    // Saves into the current slot and asks for the main menu once no
    // system message shows.
    void pause_saveAndExit();

    const StringID& getLastChosenItem() const { return m_lastChosenItem; }

    // The current page has been shown for more than one menu update.
    static bool isPageStable();
    // The item's id (invalid for no item).
    static StringID itemId(const UIComponent* item);
    // The system's leave-pause request, carried out by the game manager's
    // pause update on its next frame.
    static void requestLeavePause();

protected:
    StringID m_lastChosenItem = StringID::Invalid;
};

} // namespace ZOK
