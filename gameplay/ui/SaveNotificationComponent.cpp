/*
 * A single start time drives the notification: 0.0 means hidden, and another value is the clock
 * reading of the latest show(). show() and hide() keep that value in step with the actor's draw
 * flag, and Update() compares it with the clock and the save state to choose between them. Loading
 * decides whether the game manager learns of the actor, which in turn controls whether show() may
 * open the menu page and whether destruction has a registration to undo.
 */
#include "gameplay/ui/SaveNotificationComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/ui/UIComponent.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/World.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

SaveNotificationComponent::~SaveNotificationComponent() {
    hide();
    // Another notification may have taken the place in the game manager since, so the reference is
    // cleared only while it still names this actor.
    if (m_registered)
        // The game manager may already be gone at the end of the run.
        if (GameManager* game = GameManager::instance())
            if (m_actor && game->getSaveNotificationActor() == m_actor->getRef())
                game->setSaveNotificationActor(ObjectRef());
}

f64 SaveNotificationComponent::now() {
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    return system ? system->getTime() : 0.0;
}

void SaveNotificationComponent::onActorLoaded(Pickable::HotReloadType) {
    if (!m_actor)
        return;
    const World* world = getWorld();
    const LoadingScreen* loading = LoadingScreen::instance();
    // An actor in the loading screen's own world stays unregistered, so it does not replace the
    // notification the game manager already holds.
    const bool inLoadingScreen = loading && world && loading->getRef() == world->getRef();
    if (!inLoadingScreen)
        if (GameManager* game = GameManager::instance()) {
            game->setSaveNotificationActor(m_actor->getRef());
            m_registered = 1;
        }
    m_actor->setActorFlag(Actor::ActorFlag_DrawDisabled, true);
}

void SaveNotificationComponent::show() {
    const SaveNotificationComponent_Template* tpl = DynamicCast<SaveNotificationComponent_Template>(m_template);
    if (!m_actor)
        return;
    if (m_displayStartTime == 0.0)
        m_actor->setActorFlag(Actor::ActorFlag_DrawDisabled, false);
    if (m_registered)
        if (UIMenuManager* menus = UIMenuManager::instance())
            if (!menus->getPageAt(MenuPriority).isValid())
                menus->showMenuPage(MenuPriority, StringID(PageId), true, nullptr, 0);
    // Each call restarts the minimum time, even when the notification is already visible.
    m_displayStartTime = now();
    if (UIComponent* ui = m_actor->GetComponent<UIComponent>())
        if (tpl)
            ui->setRelativePos(tpl->m_relativePos);
}

void SaveNotificationComponent::hide() {
    if (m_displayStartTime == 0.0)
        return;
    if (m_actor)
        m_actor->setActorFlag(Actor::ActorFlag_DrawDisabled, true);
    m_displayStartTime = 0.0;
}

void SaveNotificationComponent::Update(f32) {
    const SaveNotificationComponent_Template* tpl = DynamicCast<SaveNotificationComponent_Template>(m_template);
    if (!m_actor || !tpl)
        return;
    Adapter_Savegame* save = Adapter_Savegame::instance();
    const bool saving = save && save->isSaving();
    const bool enabled = m_actor->isEnabled() != 0;
    // With a minimum of 1.5 and a show at 10.0, the notification is still up at 11.5 because the
    // comparison is strict, and goes at the first later update without a save running.
    if (enabled && m_displayStartTime != 0.0 && !saving && now() - m_displayStartTime > tpl->m_minDisplayTime)
        hide();
    const LoadingScreen* loading = LoadingScreen::instance();
    if (loading && loading->isVisible() && !(enabled && m_displayStartTime != 0.0))
        if (saving || now() - m_displayStartTime <= tpl->m_minDisplayTime)
            show();
}

void SaveNotificationComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_minDisplayTime);
    serializer->Serialize(nullptr, m_relativePos);
}

ActorComponent* SaveNotificationComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) SaveNotificationComponent();
}

} // namespace ZOK
