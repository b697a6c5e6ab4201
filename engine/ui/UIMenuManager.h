#pragma once
// The UI menu manager as far as the game flow and the system messages use
// it: the known menus, by identifier, each with its friendly name and its
// items; the page shown at each of the seven priority levels with its
// listener; item texts and the pad a page accepts. Selection moves, input
// and the menu sounds come with the menus themselves.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"

namespace ZOK {

// One selectable item of a menu page: its identifier, its displayed text and
// its flags. Owned by its actor; a menu only lists it.
class UIComponent {
public:
    explicit UIComponent(const StringID& id) : m_id(id) {}

    const StringID& getID() const { return m_id; }
    const String8& getText() const { return m_text; }
    // Sets the displayed text and marks the item changed.
    void setText(const String8& text) {
        m_text = text;
        m_changed = 1;
    }
    i32 isSelected() const { return m_selected; }
    void setSelected(int on) { m_selected = on ? 1 : 0; }
    i32 isActive() const { return m_active; }
    void setActive(int on) { m_active = on ? 1 : 0; }
    // The text changed since the item was last laid out.
    i32 isChanged() const { return m_changed; }
    void setChanged(int on) { m_changed = on ? 1 : 0; }
    // Asks for a new layout of the item (its text changed size).
    void setNeedsLayout() { ++m_layoutRequests; }
    u32 getLayoutRequests() const { return m_layoutRequests; }

    ZOK_ENGINE_ALLOCATION()

private:
    StringID m_id;
    String8 m_text;
    i32 m_selected = 0;
    i32 m_active = 1;
    i32 m_changed = 0;
    u32 m_layoutRequests = 0;
};

// One menu: a page's identifier and the name it was added under, its items
// and the pad restrictions of the page.
class UIMenu {
public:
    static constexpr u32 AnyPad = 0xFFFFFFFFu;

    explicit UIMenu(const StringID& id) : m_id(id), m_enabled(0) {}

    const StringID& getID() const { return m_id; }
    const String8& getFriendlyName() const { return m_friendlyName; }
    void setFriendlyName(const String8& name) { m_friendlyName = name; }
    i32 isEnabled() const { return m_enabled; }
    void setEnabled(int on) { m_enabled = on ? 1 : 0; }

    // Items, in order; the menu does not own them.
    void addUIComponent(UIComponent* item) {
        if (item)
            m_items.push_back(item);
    }
    u32 getItemCount() const { return u32(m_items.size()); }
    UIComponent* getItem(u32 index) const { return index < m_items.size() ? m_items[index] : nullptr; }
    UIComponent* getUIComponentFromID(const StringID& id) const;
    // The selected item, or null.
    UIComponent* getUIComponentSelected() const { return m_selected; }
    // Selects the item (null: none).
    void setUIComponentSelected(UIComponent* item);
    // Back to the first active item.
    void reinitMenuSelection();
    u32 getSelectionResets() const { return m_selectionResets; }

    u32 getAllowedPadIndex() const { return m_allowedPadIndex; }
    void setAllowedPadIndex(u32 pad) { m_allowedPadIndex = pad; }
    u32 getAllowedPadType() const { return m_allowedPadType; }
    void setAllowedPadType(u32 type) { m_allowedPadType = type; }

    ZOK_ENGINE_ALLOCATION()

private:
    StringID m_id;
    String8 m_friendlyName;
    i32 m_enabled;
    Vector<UIComponent*> m_items;
    UIComponent* m_selected = nullptr;
    u32 m_selectionResets = 0;
    u32 m_allowedPadIndex = AnyPad;
    u32 m_allowedPadType = 0; // 0: any type
};

class UIMenuManager : public TemplateSingleton<UIMenuManager> {
public:
    // Levels 0 (highest) to 6; NoPriority stands for no page shown.
    static constexpr u32 PriorityCount = 7;
    static constexpr u32 NoPriority = 7;

    // Input actions of the menus, as the action maps deliver them.
    static constexpr u32 Input_Confirm = 0x40A15156u;
    static constexpr u32 Input_Start = 0x035CC0DBu;
    static constexpr u32 Input_Back = 0x93ACE78Cu;
    static constexpr u32 Input_Extra1 = 0x14D12F2Cu;
    static constexpr u32 Input_Extra2 = 0x9E50BB2Au;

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
    ~UIMenuManager();

    UIMenuManager(const UIMenuManager&) = delete;
    UIMenuManager& operator=(const UIMenuManager&) = delete;

    // Appends a menu with the name's StringID (duplicates are kept), then
    // names the first menu of that identifier.
    void addMenu(String8 name);
    // The first menu with that identifier, or null.
    UIMenu* getMenu(const StringID& id) const;
    u32 getMenuCount() const { return u32(m_menus.size()); }
    // The text after the last '/' (all of it without one), less its last
    // four characters (the extension); empty when it has fewer.
    static String8 getMenuBaseNameFromPath(String8 path);

    // Shows or hides a page at a level. A shown page is recorded at its level
    // with its listener (a null one replaces the previous); a page no menu
    // has is not recorded, so nothing claims a level it cannot fill. Hiding
    // empties the level. The menu's enabled flag follows `show`. Levels past
    // the last are ignored.
    void showMenuPage(u32 level, const StringID& menu, bool show, MenuItemActionListener* listener, int soundVariant);
    // The page of a level (invalid when none or past the last level).
    StringID getPageAt(u32 level) const { return level < PriorityCount ? m_pages[level] : StringID::Invalid; }
    // The lowest level with a page, or NoPriority.
    u32 getHighestShownPriority() const;
    // The page that receives input: the page of the highest priority.
    const StringID& getCurrentMenuID() const { return m_currentMenu; }
    bool isMenuShown() const { return m_isMenuShown != 0; }
    // The listener recorded when the page was last shown, or null.
    MenuItemActionListener* getListener(const StringID& menu) const;

    UIComponent* getUIComponentFromID(const StringID& menu, const StringID& itemId) const;
    // Sets the item's displayed text; false when the menu or item is missing.
    bool changeMenuItemFriendlyByID(const StringID& menu, const StringID& itemId, const String8& text);
    void setAllowedPadIndexOnly(const StringID& menu, u32 padIndex);
    void setAllowedPadTypeOnly(const StringID& menu, u32 padType);

    ZOK_ENGINE_ALLOCATION()

private:
    struct PageListener {
        StringID m_menu;
        MenuItemActionListener* m_listener;
    };

    Vector<UIMenu*> m_menus;
    StringID m_currentMenu;
    i32 m_isMenuShown = 0;
    StringID m_pages[PriorityCount];
    Vector<PageListener> m_listeners;
};

} // namespace ZOK
