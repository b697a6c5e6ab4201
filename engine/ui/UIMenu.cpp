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
    if (item->isDefaultItem()) {
        for (UIComponent* listed : m_items) {
            listed->setSelected(0);
            listed->setChanged(1);
        }
    } else if (m_items.empty()) {
        item->setSelected(1);
        item->setChanged(1);
        item->onRollover();
    }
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
            if (item->isSelected() && !m_items.empty()) {
                m_items[0]->setSelected(1);
                m_items[0]->setChanged(1);
            }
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
    if (m_keepSelection)
        return;
    ++m_selectionResets;
    bool anyDefault = false;
    for (UIComponent* item : m_items) {
        item->setChanged(1);
        if (item->isDefaultItem()) {
            item->setSelected(1);
            item->onRollover();
            anyDefault = true;
        } else {
            item->setSelected(0);
        }
    }
    if (!anyDefault && !m_items.empty())
        m_items[0]->setSelected(1);
}

bool UIMenu::isPadAllowed(u32 pad) const {
    if (m_allowedPadType == AnyPad)
        return true;
    const InputAdapter* input = InputAdapter::instance();
    const u32 type = (input && pad < InputAdapter::PadCount) ? u32(input->getPadType(pad)) : 0u;
    return type == m_allowedPadType;
}

} // namespace ZOK
