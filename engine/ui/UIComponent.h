#pragma once
// One selectable item of a menu page: an actor component that names its
// page (the owning menu identifier), its own item identifier and friendly
// name, its displayed text, the page that applying it opens (target menu),
// its selected, active and changed flags, the localised text it is filled
// from and a depth-rank override. When its actor is loaded it joins the
// first menu of its menu identifier; it leaves that menu when its actor
// clears its components or when it is destroyed, so a menu never lists a
// component that is gone.
//
// Main thread only.
#include "core/id/LocalisationId.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"

namespace ZOK {

class UIMenu;

class UIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(UIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(UIComponent, MemoryId::mId_UI)

public:
    UIComponent() {}
    explicit UIComponent(const StringID& id) : m_id(id) {}
    // Leaves the menu that lists it.
    ~UIComponent() override;

    bool needsUpdate() const override { return false; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    // Joins the first menu of its menu identifier (UIMenuManager).
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Leaves its menu.
    void onActorClearComponents() override;

    // --- hooks of the navigation, empty here ---
    virtual void onPressed() {}
    virtual void onReleased() {}
    virtual void onRollover() {}
    virtual void onRollout() {}
    // Refills the displayed text from the text identifier through the
    // localisation manager (nothing for an invalid identifier or without a
    // manager) and marks the item changed.
    virtual void fillContent();

    // --- identity ---
    const StringID& getMenuId() const { return m_menuId; }
    void setMenuId(const StringID& menu) { m_menuId = menu; }
    const StringID& getID() const { return m_id; }
    void setID(const StringID& id) { m_id = id; }
    const String8& getFriendly() const { return m_friendly; }
    void setFriendly(const String8& friendly) { m_friendly = friendly; }
    // The page applying the item opens (invalid: none).
    const StringID& getTargetMenu() const { return m_targetMenu; }
    void setTargetMenu(const StringID& menu) { m_targetMenu = menu; }

    // --- content ---
    const String8& getText() const { return m_text; }
    // Sets the displayed text and marks the item changed.
    void setText(const String8& text) {
        m_text = text;
        m_changed = 1;
    }
    const LocalisationId& getTextId() const { return m_textId; }
    void setTextId(const LocalisationId& id) { m_textId = id; }
    u32 getFillCount() const { return m_fillCount; }

    // --- flags ---
    i32 isSelected() const { return m_selected; }
    void setSelected(int on) { m_selected = on ? 1 : 0; }
    // The item's own active flag (the navigation skips inactive items);
    // not the component's activity on its actor.
    i32 isItemActive() const { return m_active; }
    void setItemActive(int on) { m_active = on ? 1 : 0; }
    // The menu's default item: selected when its menu is built or reset.
    i32 isDefaultItem() const { return m_defaultItem; }
    void setDefaultItem(int on) { m_defaultItem = on ? 1 : 0; }
    // The content changed since the item was last laid out.
    i32 isChanged() const { return m_changed; }
    void setChanged(int on) { m_changed = on ? 1 : 0; }
    // Asks for a new layout of the item (its text changed size).
    void setNeedsLayout() { ++m_layoutRequests; }
    u32 getLayoutRequests() const { return m_layoutRequests; }

    // --- depth rank ---
    // The override when its flag is set, else `fallback`.
    i32 getDepthRank(i32 fallback) const { return m_useDepthRank ? m_depthRank : fallback; }
    i32 isDepthRankOverridden() const { return m_useDepthRank; }
    void setDepthRankOverride(int on, i32 rank) {
        m_useDepthRank = on ? 1 : 0;
        m_depthRank = rank;
    }

    // The item's place in fractions of the screen (0 left or top, 1 right
    // or bottom).
    Vec2d getRelativePos() const { return Vec2d(m_relativePosX, m_relativePosY); }
    void setRelativePos(const Vec2d& pos) {
        m_relativePosX = pos.x;
        m_relativePosY = pos.y;
    }

    // Where the navigation measures from: the actor's position, the origin
    // without an actor.
    Vec3d getNavigationPos() const;

    // The menu listing the item (set by UIMenu), or null.
    UIMenu* getOwnerMenu() const { return m_ownerMenu; }
    void setOwnerMenu(UIMenu* menu) { m_ownerMenu = menu; }

private:
    StringID m_menuId;
    StringID m_id;
    String8 m_friendly;
    String8 m_text;
    StringID m_targetMenu;
    LocalisationId m_textId;
    i32 m_selected = 0;
    i32 m_active = 1;
    i32 m_changed = 0;
    i32 m_useDepthRank = 0;
    i32 m_depthRank = 0;
    u32 m_layoutRequests = 0;
    u32 m_fillCount = 0;
    UIMenu* m_ownerMenu = nullptr;
    f32 m_relativePosX = 0.f;
    f32 m_relativePosY = 0.f;
    i32 m_defaultItem = 0;
};

// The component that makes an actor a menu page: it registers its actor
// with the menu registry when the actor is loaded and unregisters it when
// it is destroyed, and keeps the actor in front of the camera (the
// camera's position plus its offset) every frame.
//
// Placed data (scene flags 0xC3 only): a word kept for the page's users,
// then the offset.
class UIMenuPageComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(UIMenuPageComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(UIMenuPageComponent, MemoryId::mId_UI)

public:
    UIMenuPageComponent() {}
    ~UIMenuPageComponent() override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    void onActorLoaded(Pickable::HotReloadType type) override;
    void Update(f32 dt) override;

    Vec3d m_offset = Vec3d(0.f, 0.f, 0.f); // from the camera
    u32 m_userWord = 0;                    // not read by the page itself

private:
    ObjectRef m_registered; // the actor handle given to the registry
};

// The component of an interactive menu element: it registers its actor
// with the menu registry each time it becomes active (the registry keeps
// one entry per actor) and removes it when it becomes inactive or goes.
class UIMenuItemComponent : public UIComponent {
    ZOK_DECLARE_CLASS_CRC(UIMenuItemComponent, UIComponent)
    ZOK_DECLARE_CREATE_NEW(UIMenuItemComponent, MemoryId::mId_UI)

public:
    UIMenuItemComponent() {}
    ~UIMenuItemComponent() override;
    void onBecomeActive() override;
    void onBecomeInactive() override;

private:
    ObjectRef m_registered; // the actor handle given to the registry
};

// The page and item templates: no fields.
class UIMenuPageComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(UIMenuPageComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(UIMenuPageComponent_Template, MemoryId::mId_UI)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return UIMenuPageComponent::GetClassCRCStatic(); }
};

class UIMenuItemComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(UIMenuItemComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(UIMenuItemComponent_Template, MemoryId::mId_UI)

public:
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return UIMenuItemComponent::GetClassCRCStatic(); }
};

} // namespace ZOK
