/*
 * Keeps the items of one page and decides which of them is selected. The list stores actor
 * references, so the methods resolve entries through getItem and step over those that give null;
 * an index therefore counts entries, not live items. The selection itself lives in the components'
 * own flags, and setChanged marks an item whose flags were touched. Each listed component also
 * points back to its menu, and adding, removing and destruction keep that pointer in step with the
 * list.
 */
#include "engine/ui/UIMenu.h"

#include "engine/actors/Actor.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenuManager.h"

namespace ZOK {

UIMenu::~UIMenu() {
    // Only pointers that still name this menu are cleared, so an item that has since joined
    // another menu keeps its new owner.
    for (u32 i = 0; i < m_items.size(); ++i)
        if (UIComponent* item = getItem(i))
            if (item->getOwnerMenu() == this)
                item->setOwnerMenu(nullptr);
    m_items.clear();
}

UIComponent* UIMenu::getItem(u32 index) const {
    return index < m_items.size() ? UIMenuManager::getUIComponent(m_items[index]) : nullptr;
}

Vector<UIComponent*> UIMenu::getUIComponentsList() const {
    Vector<UIComponent*> items;
    for (u32 i = 0; i < m_items.size(); ++i)
        if (UIComponent* item = getItem(i))
            items.push_back(item);
    return items;
}

void UIMenu::addUIComponent(UIComponent* item) {
    if (!item || !item->getActor() || item->getOwnerMenu() == this)
        return;
    // An item belongs to one menu at a time. Leaving the other menu also clears the owner pointer
    // and, if the item was selected there, hands that selection to the first remaining item.
    if (UIMenu* other = item->getOwnerMenu())
        other->removeUIComponent(item);
    const bool isDefault = item->isDefaultItem() || (item->getUITemplate() && item->getUITemplate()->m_selectedAtStart);
    // The newcomer's own selected flag is not set in this branch.
    // UIMenuManager::addUIComponentToMenu calls reinitMenuSelection straight afterwards, and that
    // selects the default item.
    if (isDefault) {
        for (u32 i = 0; i < m_items.size(); ++i)
            if (UIComponent* listed = getItem(i)) {
                listed->setSelected(0);
                listed->setChanged(1);
            }
    } else {
        // Emptiness is judged by entries that resolve, not by the size of the list: with two stale
        // entries and no live one, the newcomer still counts as the first item and gets the
        // selection.
        bool anyResolves = false;
        for (u32 i = 0; i < m_items.size() && !anyResolves; ++i)
            anyResolves = getItem(i) != nullptr;
        if (!anyResolves) {
            item->setSelected(1);
            item->setChanged(1);
            item->onRollover();
        }
    }
    m_items.push_back(item->getActor()->getRef());
    item->setOwnerMenu(this);
}

void UIMenu::addUIComponent(ObjectRef actor) { addUIComponent(UIMenuManager::getUIComponent(actor)); }

void UIMenu::removeUIComponent(UIComponent* item) {
    if (!item || !item->getActor())
        return;
    const ObjectRef ref = item->getActor()->getRef();
    for (u32 i = 0; i < m_items.size(); ++i)
        if (m_items[i] == ref) {
            // Erasing shifts the later entries down, so the loop must not go on with its index;
            // the branch ends in a return.
            m_items.erase(m_items.begin() + i);
            if (item->getOwnerMenu() == this)
                item->setOwnerMenu(nullptr);
            if (item->isSelected())
                for (u32 k = 0; k < m_items.size(); ++k)
                    if (UIComponent* first = getItem(k)) {
                        first->setSelected(1);
                        first->setChanged(1);
                        break;
                    }
            return;
        }
}

UIComponent* UIMenu::getUIComponentFromID(const StringID& id) const {
    for (u32 i = 0; i < m_items.size(); ++i)
        if (UIComponent* item = getItem(i))
            if (item->getID() == id)
                return item;
    return nullptr;
}

UIComponent* UIMenu::getUIComponentByFriendly(const String8& friendly) const {
    for (u32 i = 0; i < m_items.size(); ++i)
        if (UIComponent* item = getItem(i))
            if (item->getFriendly() == friendly)
                return item;
    return nullptr;
}

UIComponent* UIMenu::getUIComponentSelected() const {
    for (u32 i = 0; i < m_items.size(); ++i)
        if (UIComponent* item = getItem(i))
            if (item->isSelected())
                return item;
    return nullptr;
}

void UIMenu::setUIComponentSelected(UIComponent* item) {
    for (u32 i = 0; i < m_items.size(); ++i) {
        UIComponent* other = getItem(i);
        // Only items whose flag really flips are marked changed, so selecting the item that is
        // already selected alone marks nothing.
        if (other && other != item && other->isSelected()) {
            other->setSelected(0);
            other->setChanged(1);
        }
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
    for (u32 i = 0; i < m_items.size(); ++i) {
        UIComponent* item = getItem(i);
        if (!item)
            continue;
        item->setChanged(1);
        const bool isDefault =
            item->isDefaultItem() || (item->getUITemplate() && item->getUITemplate()->m_selectedAtStart);
        // Several default items may all end up selected here; getUIComponentSelected then reports
        // the one listed first.
        if (isDefault) {
            item->setSelected(1);
            item->onRollover();
            anyDefault = true;
        } else {
            item->setSelected(0);
        }
    }
    if (!anyDefault && !m_items.empty())
        if (UIComponent* first = getItem(0))
            first->setSelected(1);
}

bool UIMenu::isPadAllowed(u32 pad) const {
    if (m_allowedPadType == AnyPad)
        return true;
    const InputAdapter* input = InputAdapter::instance();
    // The bound is tested before getPadType is asked. With allowed type 0, pad 7 passes because it
    // counts as type 0; with allowed type 1 it is refused.
    const u32 type = (input && pad < InputAdapter::PadCount) ? u32(input->getPadType(pad)) : 0u;
    return type == m_allowedPadType;
}

} // namespace ZOK
