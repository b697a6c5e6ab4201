#include "engine/ui/UIMenu.h"

#include "engine/adapters/InputAdapter.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenuManager.h"

namespace ZOK {

UIMenu::~UIMenu() {
    for (UIComponent* item : m_items)
        item->setOwnerMenu(nullptr);
    m_items.clear();
}

void UIMenu::addUIComponent(UIComponent* item) {
    if (!item || item->getOwnerMenu() == this)
        return;
    if (UIMenu* other = item->getOwnerMenu())
        other->removeUIComponent(item);
    m_items.push_back(item);
    item->setOwnerMenu(this);
}

void UIMenu::addUIComponent(ObjectRef actor) { addUIComponent(UIMenuManager::getUIComponent(actor)); }

void UIMenu::removeUIComponent(UIComponent* item) {
    if (!item)
        return;
    for (u32 i = 0; i < m_items.size(); ++i)
        if (m_items[i] == item) {
            m_items.erase(m_items.begin() + i);
            if (item->getOwnerMenu() == this)
                item->setOwnerMenu(nullptr);
            return;
        }
}

UIComponent* UIMenu::getUIComponentFromID(const StringID& id) const {
    for (UIComponent* item : m_items)
        if (item->getID() == id)
            return item;
    return nullptr;
}

UIComponent* UIMenu::getUIComponentByFriendly(const String8& friendly) const {
    for (UIComponent* item : m_items)
        if (item->getFriendly() == friendly)
            return item;
    return nullptr;
}

UIComponent* UIMenu::getUIComponentSelected() const {
    for (UIComponent* item : m_items)
        if (item->isSelected())
            return item;
    return nullptr;
}

void UIMenu::setUIComponentSelected(UIComponent* item) {
    for (UIComponent* other : m_items)
        if (other != item && other->isSelected()) {
            other->setSelected(0);
            other->setChanged(1);
        }
    if (item && !item->isSelected()) {
        item->setSelected(1);
        item->setChanged(1);
    }
}

void UIMenu::reinitMenuSelection() {
    ++m_selectionResets;
    UIComponent* first = nullptr;
    for (UIComponent* item : m_items)
        if (item->isItemActive()) {
            first = item;
            break;
        }
    setUIComponentSelected(first);
}

bool UIMenu::isPadAllowed(u32 pad) const {
    if (m_allowedPadType == AnyPad)
        return true;
    const InputAdapter* input = InputAdapter::instance();
    const u32 type = (input && pad < InputAdapter::PadCount) ? u32(input->getPadType(pad)) : 0u;
    return type == m_allowedPadType;
}

} // namespace ZOK
