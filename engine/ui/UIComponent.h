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
// The template gives the item its font, its colours and font heights by
// state (selected, active, inactive), its screen scale and whether it is
// placed from its relative screen position each frame.
//
// Placed data (scene flags 0xC3 only): relative x, relative y, friendly
// name, item id, menu name, action name, text group, default-item flag,
// a four-valued setting.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/actors/ActorComponent.h"
#include "engine/actors/TemplateActorComponent.h"
#include "engine/ui/TextInfo.h"

namespace ZOK {

class AnimLightComponent;
class UIMenu;
class UIComponent_Template;

class UIComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(UIComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(UIComponent, MemoryId::mId_UI)

public:
    UIComponent() {}
    explicit UIComponent(const StringID& id) : m_id(id) {}
    // Leaves the menu that lists it.
    ~UIComponent() override;

    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Takes its flags and names from the template and the placed data,
    // loads the font, keeps the actor's animation component, then joins the
    // first menu of its menu identifier (UIMenuManager).
    void onActorLoaded(Pickable::HotReloadType type) override;
    // Leaves its menu.
    void onActorClearComponents() override;
    // Fills the content once the UI texts are ready, sizes the box on the
    // first frame (grows the actor's box afterwards), places the actor and
    // clears the changed flag.
    void Update(f32 dt) override;

    // Outlines a box of that size centred on the actor (four lines).
    virtual void drawBox(const Vec2d& size, f32 thickness, u32 color);

    // --- hooks of the navigation, empty here ---
    virtual void onPressed() {}
    virtual void onReleased() {}
    virtual void onRollover() {}
    virtual void onRollout() {}
    // Refills the displayed text: from the text identifier's localised line
    // when it is valid, then from the UI text manager's text of the key
    // "<text group>.<friendly name>" when that one is not empty; marks the
    // item changed.
    virtual void fillContent();
    // Scale and (with the relative placement) 2D position for the screen.
    void updateActorPosition();

    // --- looks, by state ---
    const UIComponent_Template* getUITemplate() const;
    // Text colour: selected, else active, else inactive (packed).
    u32 getColor() const;
    u32 getActorColor() const;
    u32 getShadowColor() const;
    Vec2d getShadowOffset() const;
    // 1 without a template; the selected height while selected when not
    // negative, else the normal one (lines of a 600-line screen).
    f32 getFontHeight() const;
    // The override when set, else 10 less the template's offset.
    i32 getDepthRank() const;
    // (screen width / 1280, screen height / 720); (1, 1) without renderer.
    static Vec2d getScreenRatio();
    f32 getFontHeightPixels() const { return m_fontHeightPixels; }
    u32 getFont() const { return m_font; }
    const Vec2d& getBoxSize() const { return m_boxSize; }
    Vec2d getBoxPercent() const { return Vec2d(m_boxPercentX, m_boxPercentY); }
    u32 isContentFilled() const { return m_contentFilled; }
    const StringID& getActionId() const { return m_targetMenu; }
    const StringID& getFriendlyId() const { return m_friendlyId; }
    const String8& getActionName() const { return m_actionName; }
    const String8& getMenuName() const { return m_menuName; }
    const String8& getTextGroup() const { return m_textGroup; }
    u32 getSetting() const { return m_setting; }
    AnimLightComponent* getAnimLight() const { return m_animLight; }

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

    // Placed names, public for the writers of tools and tests.
    String8 m_menuName;
    String8 m_actionName;
    String8 m_textGroup;
    u32 m_setting = 0; // four values, read by nothing

protected:
    ObjectRef m_actorRef;
    AnimLightComponent* m_animLight = nullptr;
    Vector<TextInfo> m_texts; // kept for derived components
    f32 m_fontHeightPixels = -1.f;
    u32 m_font = 0xFFFFFFFFu;
    u32 m_contentFilled = 0;
    Vec2d m_boxSize = Vec2d(0.f, 0.f);
    f32 m_boxPercentX = 0.f;
    f32 m_boxPercentY = 0.f;

private:
    StringID m_menuId;
    StringID m_id;
    String8 m_friendly;
    String8 m_text;
    StringID m_targetMenu; // the action id
    StringID m_friendlyId;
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
class UIMenuItemComponent : public ActorComponent {
    ZOK_DECLARE_CLASS_CRC(UIMenuItemComponent, ActorComponent)
    ZOK_DECLARE_CREATE_NEW(UIMenuItemComponent, MemoryId::mId_UI)

public:
    UIMenuItemComponent() {}
    ~UIMenuItemComponent() override;
    bool needsUpdate() const override { return true; }
    bool needsDraw() const override { return false; }
    bool needsDraw2D() const override { return false; }
    void onBecomeActive() override;
    void onBecomeInactive() override;

private:
    ObjectRef m_registered; // the actor handle given to the registry
};

class UIComponent_Template : public TemplateActorComponent {
    ZOK_DECLARE_CLASS_CRC(UIComponent_Template, TemplateActorComponent)
    ZOK_DECLARE_CREATE_NEW(UIComponent_Template, MemoryId::mId_UI)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    ActorComponent* createComponent() const override;
    u32 getComponentClassCRC() const override { return UIComponent::GetClassCRCStatic(); }

    Path m_fontPath;
    f32 m_fontHeight = -1.f; // lines of a 600-line screen
    Color m_textColor = Color::white();
    Color m_textColorSelected = Color::yellow();
    Color m_textColorInactive = Color::black();
    Color m_actorColorSelected = Color::white();
    Color m_actorColorInactive = Color::white();
    Color m_actorColor = Color::white();
    u32 m_alignment = 0; // 0 left, 1 centred, 2 right, 3 justified
    u32 m_centerVertically = 0;
    i32 m_selectedAtStart = 0;
    i32 m_activeAtStart = 1;
    i32 m_useRelativePos = 1;
    i32 m_depthRankOffset = 0;
    String8 m_friendlyOverride;
    String8 m_menuOverride;
    Vec2d m_screenScale = Vec2d(1.f, 1.f); // for a 1280 x 720 screen
    f32 m_fontHeightSelected = -1.f;       // negative: m_fontHeight
    Vec2d m_shadowOffset = Vec2d(0.f, 0.f);
    Color m_shadowColor = Color::black();
    f32 m_lineSpacing = 1.f;
    i32 m_forceScale = 0;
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
