#include "engine/ui/UIMenuManager.h"

namespace ZOK {

UIMenuManager::UIMenuManager() { setInstance(this); }

StringID UIMenuManager::showPrevMenuAction() { return StringID("ShowPrevMenu"); }
StringID UIMenuManager::hideMenuAction() { return StringID("HideMenu"); }
StringID UIMenuManager::applyItemAction() { return StringID("ApplyItem"); }
StringID UIMenuManager::nothingAction() { return StringID("Nothing"); }

StringID UIMenuManager::onMenuPageAction_DefaultRootMenu(UIMenu*, const StringID& inputAction, const StringID&) {
    if (inputAction == Input_Extra1 || inputAction == Input_Extra2)
        return nothingAction();
    if (inputAction == Input_Confirm)
        return applyItemAction();
    if (inputAction == Input_Back)
        return showPrevMenuAction();
    return StringID::Invalid;
}

StringID UIMenuManager::onMenuPageAction_Default1ButtonMenu(UIMenu*, const StringID& inputAction, const StringID&) {
    return inputAction == Input_Confirm ? applyItemAction() : StringID::Invalid;
}

UIMenuManager::~UIMenuManager() {
    for (UIMenu* menu : m_menus)
        delete menu;
    m_menus.clear();
    clearInstance(this);
}

void UIMenuManager::addMenu(String8 name) {
    const StringID id(name);
    if (UIMenu* menu = new (MemoryId::mId_UI) UIMenu(id))
        m_menus.push_back(menu);
    if (UIMenu* first = getMenu(id))
        first->setFriendlyName(name);
}

UIMenu* UIMenuManager::getMenu(const StringID& id) const {
    for (UIMenu* menu : m_menus)
        if (menu->getID() == id)
            return menu;
    return nullptr;
}

String8 UIMenuManager::getMenuBaseNameFromPath(String8 path) {
    const u32 length = path.getLen();
    u32 start = 0;
    for (u32 i = 0; i < length; ++i)
        if (path[i] == '/')
            start = i + 1;
    const u32 rest = length - start;
    // A name shorter than its extension leaves nothing (not an underflow).
    if (rest < 4)
        return String8();
    return path.substr(start, rest - 4);
}

UIComponent* UIMenu::getUIComponentFromID(const StringID& id) const {
    for (UIComponent* item : m_items)
        if (item->getID() == id)
            return item;
    return nullptr;
}

void UIMenu::setUIComponentSelected(UIComponent* item) {
    if (m_selected)
        m_selected->setSelected(0);
    m_selected = item;
    if (m_selected)
        m_selected->setSelected(1);
}

void UIMenu::reinitMenuSelection() {
    ++m_selectionResets;
    UIComponent* first = nullptr;
    for (UIComponent* item : m_items)
        if (item->isActive()) {
            first = item;
            break;
        }
    setUIComponentSelected(first);
}

void UIMenuManager::showMenuPage(u32 level, const StringID& menu, bool show, MenuItemActionListener* listener,
                                 int soundVariant) {
    (void)soundVariant; // the menu sounds come with the sound component
    if (level >= PriorityCount)
        return;
    UIMenu* found = getMenu(menu);
    m_pages[level] = (show && found) ? menu : StringID::Invalid;
    if (found) {
        if (show) {
            bool recorded = false;
            for (PageListener& entry : m_listeners)
                if (entry.m_menu == menu) {
                    entry.m_listener = listener;
                    recorded = true;
                }
            if (!recorded)
                m_listeners.push_back(PageListener{menu, listener});
        }
        found->setEnabled(show ? 1 : 0);
    }
    const u32 top = getHighestShownPriority();
    m_currentMenu = top < PriorityCount ? m_pages[top] : StringID::Invalid;
    m_isMenuShown = top < PriorityCount ? 1 : 0;
}

u32 UIMenuManager::getHighestShownPriority() const {
    for (u32 level = 0; level < PriorityCount; ++level)
        if (m_pages[level] != StringID::Invalid)
            return level;
    return NoPriority;
}

UIMenuManager::MenuItemActionListener* UIMenuManager::getListener(const StringID& menu) const {
    for (const PageListener& entry : m_listeners)
        if (entry.m_menu == menu)
            return entry.m_listener;
    return nullptr;
}

UIComponent* UIMenuManager::getUIComponentFromID(const StringID& menu, const StringID& itemId) const {
    UIMenu* found = getMenu(menu);
    return found ? found->getUIComponentFromID(itemId) : nullptr;
}

bool UIMenuManager::changeMenuItemFriendlyByID(const StringID& menu, const StringID& itemId, const String8& text) {
    UIComponent* item = getUIComponentFromID(menu, itemId);
    if (!item)
        return false;
    item->setText(text);
    return true;
}

void UIMenuManager::setAllowedPadIndexOnly(const StringID& menu, u32 padIndex) {
    if (UIMenu* found = getMenu(menu))
        found->setAllowedPadIndex(padIndex);
}

void UIMenuManager::setAllowedPadTypeOnly(const StringID& menu, u32 padType) {
    if (UIMenu* found = getMenu(menu))
        found->setAllowedPadType(padType);
}

} // namespace ZOK
