/*
 * Runs the on-screen items of a menu, and two small components that list their actor in the menu
 * registry. An item settles its names in onActorLoaded, where placed data meets the template's
 * overrides, and only then joins a menu. After that Update fills its text once, works out font and
 * box sizes and places the actor. The look getters compute their result on each call from the
 * template and the selected and active flags, so a change of state needs no refresh. Managers are
 * reached through singletons and tested for null before use.
 */
#include "engine/ui/UIComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/MenuManager.h"
#include "engine/ui/UIMenu.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/ui/UIMenuSoundComponent.h"
#include "engine/ui/UITextManager.h"

namespace ZOK {

// The templates report these CRCs as the class of component they make, so a changed value stops
// the build.
static_assert(UIMenuPageComponent::GetClassCRCStatic() == 0x5E3B408Bu, "class CRC of the menu page component");
static_assert(UIMenuItemComponent::GetClassCRCStatic() == 0xEEC78C58u, "class CRC of the menu item component");

UIComponent::~UIComponent() {
    if (m_ownerMenu)
        m_ownerMenu->removeUIComponent(this);
}

const UIComponent_Template* UIComponent::getUITemplate() const {
    return static_cast<const UIComponent_Template*>(m_template);
}

// Fields are passed without names, so their order here is the layout of the placed data: a new or
// moved field shifts what follows it.
void UIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_relativePosX);
    serializer->Serialize(nullptr, m_relativePosY);
    serializer->Serialize(nullptr, m_friendly);
    serializer->Serialize(nullptr, m_id);
    serializer->Serialize(nullptr, m_menuName);
    serializer->Serialize(nullptr, m_actionName);
    serializer->Serialize(nullptr, m_textGroup);
    serializer->Serialize(nullptr, m_defaultItem);
    serializer->Serialize(nullptr, m_setting);
}

// The order matters: template overrides first, then the identifiers hashed from the resulting
// names, and joining the menu last, because the menu is chosen by m_menuId.
void UIComponent::onActorLoaded(Pickable::HotReloadType) {
    if (const UIComponent_Template* tpl = getUITemplate()) {
        m_selected = tpl->m_selectedAtStart ? 1 : 0;
        m_active = tpl->m_activeAtStart ? 1 : 0;
        if (!tpl->m_friendlyOverride.isEmpty())
            m_friendly = tpl->m_friendlyOverride;
        if (!tpl->m_menuOverride.isEmpty())
            m_menuId = StringID(tpl->m_menuOverride.cStr());
        if (!tpl->m_fontPath.isEmpty())
            if (GFXAdapter* gfx = GFXAdapter::instance())
                m_font = gfx->loadFont(tpl->m_fontPath);
    }
    // Names left empty keep what the owner set directly.
    if (!m_friendly.isEmpty()) {
        // The friendly name stands in as the displayed text until fillContent finds a real one.
        m_text = m_friendly;
        m_friendlyId = StringID(m_friendly.cStr());
    }
    // A template override beats the placed menu name: with override "main" and placed name
    // "options", the item keeps the identifier of "main". With both empty, an identifier given
    // earlier through setMenuId survives.
    if ((!getUITemplate() || getUITemplate()->m_menuOverride.isEmpty()) && !m_menuName.isEmpty())
        m_menuId = StringID(m_menuName.cStr());
    if (!m_actionName.isEmpty())
        m_targetMenu = StringID(m_actionName.cStr());
    if (m_actor) {
        m_actorRef = m_actor->getRef();
        m_animLight = m_actor->GetComponent<AnimLightComponent>();
        // The rank is copied once, so a depth-rank override has to be set before loading to count
        // here. A template offset of 3 gives 10 - 3 = 7.
        if (m_animLight)
            m_animLight->m_priority2D = getDepthRank(); // its rank in the 2D pass
    }
    ZOK_ASSERT_MSG(UIMenuManager::instance(), "the record makes the menu manager");
    if (UIMenuManager* menus = UIMenuManager::instance())
        if (m_actor)
            menus->addUIComponentToMenu(m_actor->getRef());
}

void UIComponent::onActorClearComponents() {
    if (m_ownerMenu)
        m_ownerMenu->removeUIComponent(this);
}

// Two sources are tried in turn and the later one wins, so a text found by key replaces the
// localised line. If neither gives a text, the current one stays, yet the item is still marked
// changed.
void UIComponent::fillContent() {
    ++m_fillCount;
    if (m_textId.isValid())
        if (LocalisationManager* texts = LocalisationManager::instance())
            setText(String8(texts->getText(m_textId).cStr()));
    if (const UITextManager* ui = UITextManager::instance()) {
        // Group "shop" and friendly name "buy" give the key "shop.buy".
        String8 key = m_textGroup;
        key += ".";
        key += m_friendly;
        TextInfo found;
        u32 position = 0;
        if (ui->getTextByFriendly(StringID(key.cStr()), found, position) && !found.m_text.isEmpty())
            setText(String8(found.m_text.cStr()));
    }
    m_changed = 1;
}

void UIComponent::Update(f32) {
    // Tried again each frame until the texts are ready, then not repeated from here; a later
    // refill needs a direct call to fillContent.
    if (!m_contentFilled)
        if (const UITextManager* ui = UITextManager::instance())
            if (ui->areTextsReady()) {
                fillContent();
                m_contentFilled = 1;
            }
    const UIComponent_Template* tpl = getUITemplate();
    GFXAdapter* gfx = GFXAdapter::instance();
    const f32 screenH = gfx ? f32(gfx->getScreenHeight()) : 720.f;
    // Heights are given for a 600-line screen: 20 on a 1080-line screen is 1080 / 600 * 20 = 36
    // pixels. This uses the normal height even while the item is selected; getFontHeight is the
    // one that looks at the selection.
    m_fontHeightPixels = screenH / 600.f * (tpl ? tpl->m_fontHeight : -1.f);
    if (m_actor && tpl) {
        // A zero box size means not measured yet. The first pass stores the box as percentages,
        // and later frames turn these back into pixels for the current window, so the box follows
        // a resize.
        if (m_boxSize.x == 0.f && m_boxSize.y == 0.f) {
            m_actor->updateAbsoluteAABB();
            const Vec2d ratio = getScreenRatio();
            m_boxSize = Vec2d(tpl->m_screenScale.x * ratio.x, tpl->m_screenScale.y * ratio.y);
            Vec2d scale = m_actor->getScale();
            // updateActorPosition can write a whole pixel size into the actor's scale. Multiplying
            // by that would count the size twice, so an x scale above 10 resets both factors to 1;
            // y alone is not tested.
            if (scale.x > 10.f)
                scale = Vec2d(1.f, 1.f);
            // With a screen scale of 200 on a 1280 x 720 screen and an actor scale of 1, this
            // gives 100 * 200 / 1280 = 15.625 percent.
            m_boxPercentX = 100.f * m_boxSize.x * scale.x / 1280.f;
            m_boxPercentY = 100.f * m_boxSize.y * scale.y / 720.f;
        } else if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance()) {
            int w = 0, h = 0;
            system->getWindowSize(w, h);
            // Half extents, since the box is centred on the actor: 15.625 percent of a 1280-wide
            // window gives 0.5 * 0.01 * 1280 * 15.625 = 100 pixels to each side.
            const f32 hx = 0.5f * 0.01f * f32(w) * m_boxPercentX;
            const f32 hy = 0.5f * 0.01f * f32(h) * m_boxPercentY;
            const Vec3d& p = m_actor->getPos();
            m_actor->growRelativeAABBFromAbsolute(AABB(Vec2d(p.x - hx, p.y - hy), Vec2d(p.x + hx, p.y + hy)));
        }
        // Runs after the box is grown, so the box above is centred on the position the actor had
        // before this call.
        updateActorPosition();
    }
    // Cleared last, so a change marked by fillContent in this same call is cleared too.
    m_changed = 0;
}

void UIComponent::updateActorPosition() {
    const UIComponent_Template* tpl = getUITemplate();
    if (!m_actor || !tpl)
        return;
    // The scale is rewritten on each call when the animation draws in 2D or the template forces
    // it, which overwrites a scale set elsewhere. Otherwise the actor keeps its own.
    if ((m_animLight && m_animLight->needsDraw2D()) || tpl->m_forceScale) {
        const Vec2d ratio = getScreenRatio();
        m_actor->setScale(Vec2d(tpl->m_screenScale.x * ratio.x, tpl->m_screenScale.y * ratio.y));
    }
    if (tpl->m_useRelativePos) {
        const GFXAdapter* gfx = GFXAdapter::instance();
        const f32 w = gfx ? f32(gfx->getScreenWidth()) : 1280.f;
        const f32 h = gfx ? f32(gfx->getScreenHeight()) : 720.f;
        // A relative position of (0.5, 0.25) on a 1920 x 1080 screen becomes (960, 270).
        m_actor->set2DPos(Vec2d(w * m_relativePosX, h * m_relativePosY));
    }
}

// The outline is a debugging aid that draws nothing: the renderer has no
// line primitive.
void UIComponent::drawBox(const Vec2d&, f32, u32) {}

u32 UIComponent::getColor() const {
    const UIComponent_Template* tpl = getUITemplate();
    if (!tpl)
        return 0xFFFFFFFFu;
    // Selection is tested first, so an item that is both selected and inactive gets the selected
    // colour.
    if (m_selected)
        return tpl->m_textColorSelected.getAsU32();
    return m_active ? tpl->m_textColor.getAsU32() : tpl->m_textColorInactive.getAsU32();
}

u32 UIComponent::getActorColor() const {
    const UIComponent_Template* tpl = getUITemplate();
    if (!tpl)
        return 0xFFFFFFFFu;
    if (m_selected)
        return tpl->m_actorColorSelected.getAsU32();
    return m_active ? tpl->m_actorColor.getAsU32() : tpl->m_actorColorInactive.getAsU32();
}

u32 UIComponent::getShadowColor() const {
    const UIComponent_Template* tpl = getUITemplate();
    return tpl ? tpl->m_shadowColor.getAsU32() : Color::black().getAsU32();
}

Vec2d UIComponent::getShadowOffset() const {
    const UIComponent_Template* tpl = getUITemplate();
    return tpl ? tpl->m_shadowOffset : Vec2d(0.f, 0.f);
}

f32 UIComponent::getFontHeight() const {
    const UIComponent_Template* tpl = getUITemplate();
    if (!tpl)
        return 1.f;
    // Only a negative selected height falls back to the normal one; 0 is returned as it is.
    if (m_selected && !(tpl->m_fontHeightSelected < 0.f))
        return tpl->m_fontHeightSelected;
    return tpl->m_fontHeight;
}

i32 UIComponent::getDepthRank() const {
    if (m_useDepthRank)
        return m_depthRank;
    const UIComponent_Template* tpl = getUITemplate();
    return 10 - (tpl ? tpl->m_depthRankOffset : 0);
}

// A 1920 x 1080 screen gives (1.5, 1.5). The result without a renderer matches the 1280 x 720 size
// that updateActorPosition falls back to.
Vec2d UIComponent::getScreenRatio() {
    const GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return Vec2d(1.f, 1.f);
    return Vec2d(f32(gfx->getScreenWidth()) / 1280.f, f32(gfx->getScreenHeight()) / 720.f);
}

// The base class reads first, then the fields in data order, which differs from their order in the
// class: the selected font height, for one, comes after the screen scale.
void UIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fontPath);
    serializer->Serialize(nullptr, m_fontHeight);
    serializer->Serialize(nullptr, m_textColor);
    serializer->Serialize(nullptr, m_textColorSelected);
    serializer->Serialize(nullptr, m_textColorInactive);
    serializer->Serialize(nullptr, m_actorColorSelected);
    serializer->Serialize(nullptr, m_actorColorInactive);
    serializer->Serialize(nullptr, m_actorColor);
    serializer->Serialize(nullptr, m_alignment);
    serializer->Serialize(nullptr, m_centerVertically);
    serializer->Serialize(nullptr, m_selectedAtStart);
    serializer->Serialize(nullptr, m_activeAtStart);
    serializer->Serialize(nullptr, m_useRelativePos);
    serializer->Serialize(nullptr, m_depthRankOffset);
    serializer->Serialize(nullptr, m_friendlyOverride);
    serializer->Serialize(nullptr, m_menuOverride);
    serializer->Serialize(nullptr, m_screenScale);
    serializer->Serialize(nullptr, m_fontHeightSelected);
    serializer->Serialize(nullptr, m_shadowOffset);
    serializer->Serialize(nullptr, m_shadowColor);
    serializer->Serialize(nullptr, m_lineSpacing);
    serializer->Serialize(nullptr, m_forceScale);
}

ActorComponent* UIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) UIComponent();
}

Vec3d UIComponent::getNavigationPos() const { return m_actor ? m_actor->getPos() : Vec3d(0.f, 0.f, 0.f); }

UIMenuPageComponent::~UIMenuPageComponent() {
    // The stored handle is used instead of m_actor, and it is valid only if onActorLoaded reached
    // the registry.
    if (m_registered.isValid())
        // Released after the menu registry only when the record's teardown kept the worlds.
        if (MenuManager* registry = MenuManager::instance())
            registry->unregisterPage(m_registered);
}

void UIMenuPageComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    ZOK_ASSERT_MSG(MenuManager::instance(), "the record makes the menu registry");
    if (MenuManager* registry = MenuManager::instance()) {
        m_registered = m_actor->getRef();
        registry->registerPage(m_registered);
    }
}

UIMenuItemComponent::~UIMenuItemComponent() {
    if (m_registered.isValid())
        // Released after the menu registry only when the record's teardown kept the worlds.
        if (MenuManager* registry = MenuManager::instance())
            registry->unregisterInteractiveElem(m_registered);
}

void UIMenuPageComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    // The user word comes before the offset in the data, the reverse of their declaration.
    serializer->Serialize(nullptr, m_userWord);
    serializer->Serialize(nullptr, m_offset);
}

void UIMenuPageComponent::Update(f32) {
    // Without a camera director (a page tested on its own) the page stays put.
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    // The position is replaced every frame, so moving the page means changing m_offset. A camera
    // at (10, 5, 20) with offset (0, 0, -3) puts the page at (10, 5, 17).
    if (m_actor && cameras)
        m_actor->setPos(cameras->getCameraPosition() + m_offset);
}

void UIMenuItemComponent::onBecomeActive() {
    if (!m_actor)
        return;
    ZOK_ASSERT_MSG(MenuManager::instance(), "the record makes the menu registry");
    if (MenuManager* registry = MenuManager::instance()) {
        // The handle is kept so that onBecomeInactive and the destructor remove the same entry
        // that was added.
        m_registered = m_actor->getRef();
        registry->registerInteractiveElem(m_registered);
    }
}

void UIMenuItemComponent::onBecomeInactive() {
    if (!m_registered.isValid())
        return;
    if (MenuManager* registry = MenuManager::instance())
        registry->unregisterInteractiveElem(m_registered);
    // An empty handle marks the element as not registered, so a second deactivation or the
    // destructor does not unregister it again.
    m_registered = ObjectRef();
}

ActorComponent* UIMenuPageComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) UIMenuPageComponent();
}

ActorComponent* UIMenuItemComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) UIMenuItemComponent();
}

} // namespace ZOK
