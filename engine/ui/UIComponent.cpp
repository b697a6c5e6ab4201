#include "engine/ui/UIComponent.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/managers/LocalisationManager.h"
#include "engine/ui/MenuManager.h"
#include "engine/ui/UIMenu.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/ui/UIMenuSoundComponent.h"

namespace ZOK {

static_assert(UIMenuPageComponent::GetClassCRCStatic() == 0x5E3B408Bu, "class CRC of the menu page component");
static_assert(UIMenuItemComponent::GetClassCRCStatic() == 0xEEC78C58u, "class CRC of the menu item component");

UIComponent::~UIComponent() {
    if (m_ownerMenu)
        m_ownerMenu->removeUIComponent(this);
}

void UIComponent::onActorLoaded(Pickable::HotReloadType) {
    ZOK_ASSERT_MSG(UIMenuManager::instance(), "the record makes the menu manager");
    if (UIMenuManager* menus = UIMenuManager::instance())
        if (m_actor)
            menus->addUIComponentToMenu(m_actor->getRef());
}

void UIComponent::onActorClearComponents() {
    if (m_ownerMenu)
        m_ownerMenu->removeUIComponent(this);
}

void UIComponent::fillContent() {
    ++m_fillCount;
    if (!m_textId.isValid())
        return;
    ZOK_ASSERT_MSG(LocalisationManager::instance(), "the record makes the localisation manager");
    if (LocalisationManager* texts = LocalisationManager::instance())
        setText(String8(texts->getText(m_textId).cStr()));
    m_changed = 1;
}

Vec3d UIComponent::getNavigationPos() const { return m_actor ? m_actor->getPos() : Vec3d(0.f, 0.f, 0.f); }

UIMenuPageComponent::~UIMenuPageComponent() {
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
    serializer->Serialize(nullptr, m_userWord);
    serializer->Serialize(nullptr, m_offset);
}

void UIMenuPageComponent::Update(f32) {
    // Without a camera director (a page tested on its own) the page stays put.
    const CameraControllerManager* cameras = CameraControllerManager::instance();
    if (m_actor && cameras)
        m_actor->setPos(cameras->getCameraPosition() + m_offset);
}

void UIMenuItemComponent::onBecomeActive() {
    if (!m_actor)
        return;
    ZOK_ASSERT_MSG(MenuManager::instance(), "the record makes the menu registry");
    if (MenuManager* registry = MenuManager::instance()) {
        m_registered = m_actor->getRef();
        registry->registerInteractiveElem(m_registered);
    }
}

void UIMenuItemComponent::onBecomeInactive() {
    if (!m_registered.isValid())
        return;
    if (MenuManager* registry = MenuManager::instance())
        registry->unregisterInteractiveElem(m_registered);
    m_registered = ObjectRef();
}

ActorComponent* UIMenuPageComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) UIMenuPageComponent();
}

ActorComponent* UIMenuItemComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) UIMenuItemComponent();
}

} // namespace ZOK
