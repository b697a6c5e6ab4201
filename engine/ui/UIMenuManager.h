#pragma once
// The menus: every known menu by identifier, the page shown at each of the
// seven priority levels (0 the highest) with its listener, the current page
// (the shown page of the highest priority), which receives the controllers'
// menu actions, the history that gives the back button its meaning, the
// selection moved by pad and by stick (with repeat), and the menu sound
// player that hears every menu action.
//
// The manager is a menu input listener: its first update registers it with
// the game (UIGameServices). Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/input/IInputListener.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenu.h"

namespace ZOK {

class UIMenuSoundComponent;

class UIMenuManager : public TemplateSingleton<UIMenuManager>, public IInputListener {
public:
    // Levels 0 (highest) to 6; NoPriority stands for no page shown.
    static constexpr u32 PriorityCount = 7;
    static constexpr u32 NoPriority = 7;

    // Input actions of the menus, as the action maps deliver them.
    static constexpr u32 Input_PadUp = 0x1DE0AB2Au;
    static constexpr u32 Input_PadDown = 0x4C54366Eu;
    static constexpr u32 Input_PadLeft = 0xADE9FE20u;
    static constexpr u32 Input_PadRight = 0x1FB79B80u;
    static constexpr u32 Input_StickUp = 0xF8ABBB8Fu;
    static constexpr u32 Input_StickDown = 0xDC213091u;
    static constexpr u32 Input_StickRight = 0xCC0662EEu;
    static constexpr u32 Input_StickLeft = 0x2C95584Du;
    static constexpr u32 Input_Confirm = 0x40A15156u;
    static constexpr u32 Input_Start = 0x035CC0DBu;
    static constexpr u32 Input_Back = 0x93ACE78Cu;
    static constexpr u32 Input_Extra1 = 0x14D12F2Cu;
    static constexpr u32 Input_Extra2 = 0x9E50BB2Au;
    static constexpr u32 Input_ItemRelease = 0x00D8E1FEu;
    static constexpr u32 Input_ItemPress = 0x0B12DD20u;
    // The only page on which start acts as confirm.
    static constexpr u32 StartPageId = 0xEE4A1E30u;

    // Menu sound actions.
    static constexpr u32 Sound_PageShown = 0x8F2C1449u;
    static constexpr u32 Sound_PageShownVariant = 0x3E4CBEA2u;
    static constexpr u32 Sound_PageHidden = 0xF1549B11u;
    static constexpr u32 Sound_SelectionChanged = 0x988F0191u;
    static constexpr u32 Sound_ExtraUnhandled = 0x750147A6u;

    // Selection directions by code: 8 left, 9 right, 10 up, 11 down.
    static constexpr u32 Direction_Left = 8;
    static constexpr u32 Direction_Right = 9;
    static constexpr u32 Direction_Up = 10;
    static constexpr u32 Direction_Down = 11;

    // What a shown page reports to its owner. Every answer has a default
    // that a listener overrides where it cares.
    class MenuItemActionListener {
    public:
        virtual ~MenuItemActionListener() {}
        // The selected item was applied.
        virtual void onMenuItemAction(UIComponent* item) {}
        // Decides the page action for an input; the default passes
        // `defaultAction` through.
        virtual StringID onMenuPageAction(UIMenu* menu, const StringID& inputAction, const StringID& defaultAction) {
            return defaultAction;
        }
        // The page is being left through the back action.
        virtual void onShowPreviousMenu() {}
        // An extra button on the selected item; true when handled.
        virtual bool onMenuItemOtherAction(UIComponent* item, const StringID& inputAction) { return false; }
        // The confirm button went down on the selected item.
        virtual void onMenuItemPressed(UIComponent* item) {}
    };

    // The page action identifiers.
    static StringID showPrevMenuAction();
    static StringID hideMenuAction();
    static StringID applyItemAction();
    static StringID nothingAction();

    // Page actions of a root page: the extra buttons give "Nothing",
    // confirm "ApplyItem", back "ShowPrevMenu", anything else the invalid
    // identifier.
    static StringID onMenuPageAction_DefaultRootMenu(UIMenu* menu, const StringID& inputAction,
                                                     const StringID& defaultAction);
    // Page actions of a one-button page: confirm gives "ApplyItem",
    // anything else the invalid identifier.
    static StringID onMenuPageAction_Default1ButtonMenu(UIMenu* menu, const StringID& inputAction,
                                                        const StringID& defaultAction);

    // Publishes the instance.
    UIMenuManager();
    // Deletes the menus.
    ~UIMenuManager() override;

    UIMenuManager(const UIMenuManager&) = delete;
    UIMenuManager& operator=(const UIMenuManager&) = delete;

    // --- menus and items ---
    // Appends a menu with the name's StringID (duplicates are kept), then
    // names the first menu of that identifier.
    void addMenu(String8 name);
    // The first menu with that identifier, or null.
    UIMenu* getMenu(const StringID& id) const;
    u32 getMenuCount() const { return u32(m_menus.size()); }
    // The text after the last '/' (all of it without one), less its last
    // four characters (the extension); empty when it has fewer.
    static String8 getMenuBaseNameFromPath(String8 path);
    // The actor's UI component joins the first menu of the component's menu
    // identifier, whose selection is then re-initialised.
    void addUIComponentToMenu(ObjectRef actor);
    // The item leaves the first menu of its menu identifier (null ignored).
    void removeUIComponentOfTheMenu(UIComponent* item);
    // The UI component of the actor the handle resolves to, or null.
    static UIComponent* getUIComponent(ObjectRef actor);
    UIComponent* getUIComponentFromID(const StringID& menu, const StringID& itemId) const;
    UIComponent* getUIComponentFromFriendly(const StringID& menu, const String8& friendly) const;
    // A selected item being deactivated first passes the selection on
    // (direction down); then its active flag is set and it is marked
    // changed. False when the item is missing.
    bool changeMenuItemActiveFlag(const StringID& menu, const String8& friendly, bool active);
    // Set the item's displayed text; false when the menu or item is missing.
    bool changeMenuItemFriendly(const StringID& menu, const String8& friendly, const String8& text);
    bool changeMenuItemFriendlyByID(const StringID& menu, const StringID& itemId, const String8& text);
    void enableMenu(const StringID& menu);
    void disableMenu(const StringID& menu);
    // False for an unknown menu.
    bool isEnable(const StringID& menu) const;
    void setAllowedPadIndexOnly(const StringID& menu, u32 padIndex);
    void setAllowedPadTypeOnly(const StringID& menu, u32 padType);

    // --- pages ---
    // Shows or hides a page at a level (levels past the last are ignored).
    // A shown page is recorded at its level with its listener (a null one
    // replaces the previous); a page no menu has is not recorded, so nothing
    // claims a level it cannot fill. Hiding empties the level. The page's
    // world (active, its update and its draw) follows `show`, and so does
    // the menu's enabled flag. The
    // current page is then the page of the lowest level; the page sound
    // goes to the sound player.
    void showMenuPage(u32 level, const StringID& menu, bool show, MenuItemActionListener* listener, int soundVariant);
    // Hides the page of the level (levels past the last are ignored),
    // re-initialises its selection and that of every page of the history,
    // and empties the history.
    void hideMenu(u32 level);
    // Back one page: nothing without history; otherwise the current page's
    // listener hears onShowPreviousMenu, the page is hidden and the last
    // page of the history is shown at the same level with the same listener
    // (sound variant 1) and leaves the history.
    void showPreviousMenu();
    // The page of a level (invalid when none or past the last level).
    StringID getPageAt(u32 level) const { return level < PriorityCount ? m_pages[level] : StringID::Invalid; }
    // The lowest level with a page, or NoPriority.
    u32 getHighestShownPriority() const;
    // The page that receives input: the page of the highest priority.
    const StringID& getCurrentMenuID() const { return m_currentMenu; }
    bool isMenuShown() const { return m_isMenuShown != 0; }
    // The listener recorded when the page was last shown, or null.
    MenuItemActionListener* getListener(const StringID& menu) const;
    const Vector<StringID>& getHistory() const { return m_history; }

    // --- input ---
    // One menu action of one controller (the value is not used).
    void Receive(u32 padIndex, f32 value, StringID const& action) override;
    // Registration with the game on the first call, the stick repeat clock,
    // and the shown-for-one and shown-for-two-updates flags.
    void update();
    i32 isShownFirstFrame() const { return m_shownFirstFrame; }
    i32 isShownStable() const { return m_shownStable; }
    i32 isRegisteredAsListener() const { return m_registeredAsListener; }
    f32 getRepeatTimer() const { return m_repeatTimer; }

    // Moves the current page's selection in a direction code's direction.
    void selectMenuItemWithDPad(u32 code);
    // Moves the current page's selection towards (x, y); past the last item
    // of a line it wraps to the farthest item behind.
    void selectMenuItem(f32 x, f32 y);

    // --- sounds ---
    void registerUIMenuSoundPlayer(UIMenuSoundComponent* player) { m_soundPlayer = player; }
    // Clears the player whatever the argument.
    void unregisterUIMenuSoundPlayer(UIMenuSoundComponent* player) { m_soundPlayer = nullptr; }
    UIMenuSoundComponent* getSoundPlayer() const { return m_soundPlayer; }
    void sendActionToSoundPlayer(const StringID& menu, const StringID& action, const StringID& item) const;
    void stopMenuSound();

    ZOK_ENGINE_ALLOCATION()

private:
    struct PageListener {
        StringID m_menu;
        MenuItemActionListener* m_listener;
    };

    // The page action of an input, executed; true when handled.
    bool applyGamePadButton(const StringID& action);
    bool executeMenuPageAction(const StringID& pageAction, const StringID& inputAction);
    void applyMenuItemAction();
    void applyMenuPressAction();
    // The best item to select from `selected` in the direction `angle`:
    // pass 0 looks ahead (within 72 degrees, nearest), pass 1 behind
    // (beyond 120 degrees, farthest); the selected item when none fits.
    static UIComponent* findUIComponentToSelect(const Vector<UIComponent*>& items, UIComponent* selected, f32 angle,
                                                u32 pass);
    UIMenu* getCurrentMenu() const { return getMenu(m_currentMenu); }
    void refreshCurrentPage();

    Vector<UIMenu*> m_menus;
    Vector<StringID> m_history;
    StringID m_currentMenu;
    i32 m_isMenuShown = 0;
    StringID m_showPrevMenuAction;
    StringID m_hideMenuAction;
    StringID m_applyItemAction;
    StringID m_nothingAction;
    StringID m_pages[PriorityCount];
    Vector<PageListener> m_listeners;
    f32 m_repeatInterval = 0.2f;
    f32 m_repeatTimer = 0.f;
    f32 m_repeatFirstDelay = 0.3f;
    i32 m_justMoved = 1;
    i32 m_shownFirstFrame = 0;
    i32 m_shownStable = 0;
    i32 m_registeredAsListener = 0;
    UIMenuSoundComponent* m_soundPlayer = nullptr;
};

} // namespace ZOK
