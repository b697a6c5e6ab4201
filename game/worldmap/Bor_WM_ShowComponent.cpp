/*
 * Listens for the show broadcast from load until its components are cleared, and turns each event
 * into full or zero alpha on the light component found at load.
 */
#include "game/worldmap/Bor_WM_ShowComponent.h"

#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/EventManager.h"
#include "game/events/Bor_GameManagerEvents.h"

namespace ZOK {

ActorComponent* Bor_WM_ShowComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_ShowComponent();
}

Bor_WM_ShowComponent::~Bor_WM_ShowComponent() { unregister(); }

// Reached from both the component clearing and the destructor; the flag lets only the first call
// after a registration do the work.
void Bor_WM_ShowComponent::unregister() {
    if (!m_registered)
        return;
    m_registered = 0;
    if (EventManager* events = EventManager::instance())
        events->unregisterEvent(Bor_EventWMShow::GetClassCRCStatic(), this);
}

void Bor_WM_ShowComponent::onActorLoaded(Pickable::HotReloadType) {
    if (EventManager* events = EventManager::instance()) {
        events->registerEvent(Bor_EventWMShow::GetClassCRCStatic(), this);
        m_registered = 1;
    }
    m_animLight = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
}

void Bor_WM_ShowComponent::onActorClearComponents() { unregister(); }

void Bor_WM_ShowComponent::onEvent(Event* event) {
    const Bor_EventWMShow* show = DynamicCast<Bor_EventWMShow>(event);
    if (!show)
        return;
    // Counted before the light is looked at, so the count also rises on an actor that has none.
    ++m_eventCount;
    if (m_animLight)
        m_animLight->setAlpha(show->m_show ? 1.f : 0.f);
}

} // namespace ZOK
