/*
 * Keeps one list of handles for menu page actors and one for menu item actors, both filled through
 * the same admission test, while removal looks only at the handle and never at the actor behind
 * it.
 */
#include "engine/ui/MenuManager.h"

#include "engine/actors/Actor.h"
#include "engine/ui/UIComponent.h"

namespace ZOK {

namespace {

// The handle resolves to an actor with a component of class `crc`.
bool menuRegistryActorHas(const ObjectRef& ref, u32 crc) {
    Actor* actor = DynamicCast<Actor>(ref.getObject());
    return actor && actor->getComponentFromStaticClassCRC(crc) != nullptr;
}

void menuRegistryAdd(MenuManager::RefList& list, const ObjectRef& ref, u32 crc) {
    // A second registration of a listed handle is ignored, so one unregister is enough to take an
    // actor out.
    if (!ref.isValid() || list.find(ref) >= 0 || !menuRegistryActorHas(ref, crc))
        return;
    list.push_back(ref);
}

} // namespace

MenuManager::MenuManager() {
    m_pages.reserve(8);
    m_interactiveElems.reserve(16);
    setInstance(this);
}

MenuManager::~MenuManager() {
    m_pages.clear();
    m_pages.setCapacity(0);
    m_interactiveElems.clear();
    m_interactiveElems.setCapacity(0);
    clearInstance(this);
}

void MenuManager::registerPage(const ObjectRef& actor) {
    menuRegistryAdd(m_pages, actor, UIMenuPageComponent::GetClassCRCStatic());
}

void MenuManager::unregisterPage(const ObjectRef& actor) {
    const i32 index = m_pages.find(actor);
    // The sign test must precede the cast: a negative index turned into u32 would be a huge slot
    // number. Removal changes the order, so positions in the list are not stable.
    if (index >= 0)
        m_pages.removeAtUnordered(u32(index));
}

void MenuManager::registerInteractiveElem(const ObjectRef& actor) {
    menuRegistryAdd(m_interactiveElems, actor, UIMenuItemComponent::GetClassCRCStatic());
}

void MenuManager::unregisterInteractiveElem(const ObjectRef& actor) {
    const i32 index = m_interactiveElems.find(actor);
    if (index >= 0)
        m_interactiveElems.removeAtUnordered(u32(index));
}

} // namespace ZOK
