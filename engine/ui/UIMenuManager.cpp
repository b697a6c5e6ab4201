#include "engine/ui/UIMenuManager.h"

namespace ZOK {

UIMenuManager::UIMenuManager() { setInstance(this); }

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

} // namespace ZOK
