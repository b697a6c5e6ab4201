#pragma once
// The menus' sounds: a component that plays, through its actor's sound
// component, the sound its template names for each menu action. It
// registers with the UI menu manager when its actor is loaded and
// unregisters when its actor clears its components, or when it is destroyed
// still registered; the manager calls onAction for every action.
//
// Template record: the pages (a count, then per page in its object: the
// page id, then its entries, a count and per entry in its object the item,
// the action and the sound, three StringIDs). An entry whose action is the
// invalid id is its item's default. No instance field.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class SoundComponent;
class UIMenuSoundComponent_Template;

// The sounds of one menu page.
class UIMenuPageSoundConfig {
public:
    struct Entry {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        StringID m_item;
        StringID m_action; // invalid: the item's default
        StringID m_sound;
    };

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The sound of an item's action: its own entry, else the item's last
    // default; false when neither exists.
    bool getDataFromActionSelection(const StringID& item, const StringID& action, StringID& sound) const;

    StringID m_page;
    Vector<Entry> m_entries;
};

class UIMenuSoundComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(UIMenuSoundComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(UIMenuSoundComponent, MemoryId::mId_Factory)

public:
    // Plays the sound of a menu action (the manager's order: the page, the
    // action, then the item selected when it happened). Nothing without a
    // sound for it or without a sound component.
    virtual void onAction(const StringID& menu, const StringID& action, const StringID& item);
    // Every sound of the actor's sound component stops.
    virtual void stopAllSounds();

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Finds the actor's sound component (there may be none) and registers
    // with the UI menu manager.
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Unregisters.
    void onActorClearComponents() override;
    // Unregisters when it is still the manager's player (an actor may be
    // destroyed without clearing its components first).
    ~UIMenuSoundComponent() override;

    const UIMenuSoundComponent_Template* getMenuSoundTemplate() const;
    SoundComponent* getSoundComponent() const { return m_sound; }

private:
    SoundComponent* m_sound = nullptr; // the actor's, found at load
};

class UIMenuSoundComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(UIMenuSoundComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(UIMenuSoundComponent_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return UIMenuSoundComponent::GetClassCRCStatic(); }

    // The first page of the menu's id answers; false without one.
    bool getDataFromMenuActionSelection(const StringID& menu, const StringID& item, const StringID& action,
                                        StringID& sound) const;

    Vector<UIMenuPageSoundConfig> m_pages;
};

} // namespace ZOK
