/*
 * Turns menu actions into sounds played on the component's own actor. onActorLoaded must come
 * first: it fetches the sound component and makes this object the manager's player. From then on
 * onAction asks the template, which picks the page by menu id and lets that page pick the entry by
 * item and action. The StringID found comes back through an out parameter and goes to the sound
 * component, whose pointer is held from load until the components are cleared.
 */
#include "engine/ui/UIMenuSoundComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/SoundComponent.h"
#include "engine/ui/UIMenuManager.h"

namespace ZOK {

// --- pages ---

void UIMenuPageSoundConfig::Entry::Serialize(CSerializerObject* serializer, ESerializeFlags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_item);
        serializer->Serialize(nullptr, m_action);
        serializer->Serialize(nullptr, m_sound);
        serializer->CloseObjectGroup();
    }
}

void UIMenuPageSoundConfig::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize(nullptr, m_page);
        serializer->Serialize(nullptr, m_entries, flags);
        serializer->CloseObjectGroup();
    }
}

bool UIMenuPageSoundConfig::getDataFromActionSelection(const StringID& item, const StringID& action,
                                                       StringID& sound) const {
    // Entries are scanned to the end because an exact match may follow a default. With (A,
    // invalid, s1), (A, X, s2), (A, invalid, s3), action X on item A gives s2, while action Y
    // gives s3, the later default having replaced s1.
    StringID fallback;
    for (const Entry& e : m_entries) {
        if (e.m_item != item)
            continue;
        if (!e.m_action.isValid()) {
            fallback = e.m_sound;
        } else if (e.m_action == action) {
            // An exact entry ends the search even when its sound is the invalid id, so it can hide
            // the item's default.
            sound = e.m_sound;
            return true;
        }
    }
    // A default whose sound is the invalid id counts as none, and `sound` then keeps the caller's
    // value.
    if (!fallback.isValid())
        return false;
    sound = fallback;
    return true;
}

// --- component ---

const UIMenuSoundComponent_Template* UIMenuSoundComponent::getMenuSoundTemplate() const {
    return DynamicCast<UIMenuSoundComponent_Template>(m_template);
}

void UIMenuSoundComponent::onActorLoaded(Pickable::HotReloadType) {
    m_sound = m_actor ? m_actor->GetComponent<SoundComponent>() : nullptr;
    ZOK_ASSERT_MSG(UIMenuManager::instance(), "the record makes the menu manager");
    if (UIMenuManager* menus = UIMenuManager::instance())
        menus->registerUIMenuSoundPlayer(this);
}

UIMenuSoundComponent::~UIMenuSoundComponent() {
    // Destroyed after the menu manager only when the record's teardown kept the worlds.
    if (UIMenuManager* menus = UIMenuManager::instance())
        if (menus->getSoundPlayer() == this)
            menus->unregisterUIMenuSoundPlayer(this);
}

void UIMenuSoundComponent::onActorClearComponents() {
    // Cleared after the menu manager only when the record's teardown kept the worlds.
    if (UIMenuManager* menus = UIMenuManager::instance())
        menus->unregisterUIMenuSoundPlayer(this);
    // Dropping the pointer makes later onAction and stopAllSounds calls do nothing, rather than
    // reach a component the actor has cleared.
    m_sound = nullptr;
}

void UIMenuSoundComponent::onAction(const StringID& menu, const StringID& action, const StringID& item) {
    const UIMenuSoundComponent_Template* tpl = getMenuSoundTemplate();
    StringID sound;
    if (tpl && m_sound && tpl->getDataFromMenuActionSelection(menu, item, action, sound))
        m_sound->playSound(sound, SoundComponent::NoBone, nullptr, StringID());
}

void UIMenuSoundComponent::stopAllSounds() {
    if (m_sound)
        m_sound->stopAll();
}

// --- template ---

void UIMenuSoundComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pages, flags);
}

ActorComponent* UIMenuSoundComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) UIMenuSoundComponent();
}

bool UIMenuSoundComponent_Template::getDataFromMenuActionSelection(const StringID& menu, const StringID& item,
                                                                   const StringID& action, StringID& sound) const {
    // The first page with the id decides alone: when it has no sound for the item, a second page
    // of the same id is not tried.
    for (const UIMenuPageSoundConfig& page : m_pages)
        if (page.m_page == menu)
            return page.getDataFromActionSelection(item, action, sound);
    return false;
}

} // namespace ZOK
