#include "game/worldmap/Bor_WM_LoadingScreenComponent.h"

#include "engine/actors/Actor.h"
#include "engine/events/SequenceEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/SequenceEvent.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

ActorComponent* Bor_WM_LoadingScreenComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WM_LoadingScreenComponent();
}

void Bor_WM_LoadingScreenComponent::onActorLoaded(Pickable::HotReloadType) {
    m_linkComponent = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    m_started = 0;
}

SequencePlayerComponent* Bor_WM_LoadingScreenComponent::getSequence() const {
    if (!m_linkComponent)
        return nullptr;
    for (const ChildEntry& entry : m_linkComponent->getChildren()) {
        Pickable* object = m_linkComponent->getChildObject(entry.getPath());
        if (object && object->getObjectType() == BaseObject::eActor)
            return static_cast<Actor*>(object)->GetComponent<SequencePlayerComponent>();
    }
    return nullptr;
}

int Bor_WM_LoadingScreenComponent::setSequenceLooping(int loop) {
    SequencePlayerComponent* player = getSequence();
    if (!player)
        return 0;
    static const StringID s_loop("LoadingScreen");
    SequenceEvent* event = player->findEventByTemplateName(s_loop);
    if (!event)
        return 0;
    event->setLooping(loop);
    return 1;
}

bool Bor_WM_LoadingScreenComponent::preloadedMapLoaded() const {
    const Bor_GameManager* game = Bor_GameManager::get();
    return game && game->isPreloadedMapLoaded(m_preloadedMap);
}

void Bor_WM_LoadingScreenComponent::requestLevel() {
    m_waitSequenceEnd = 0;
    ++m_requestCount;
    Bor_GameManager* game = Bor_GameManager::get();
    if (game)
        game->loadGameplayMap(game->getLevelPath(game->getLevelToLoadTag()), 0, 0, m_preloadedMap);
}

void Bor_WM_LoadingScreenComponent::Update(f32) {
    // 2. The start command, once.
    if (!m_started) {
        m_started = 1;
        EventSequenceControl control;
        if (m_actor)
            control.setSender(m_actor->getRef());
        control.m_state = EventSequenceControl::State_Play;
        control.m_restart = 0;
        if (m_linkComponent)
            m_linkComponent->sendEventToChildren(&control, 0);
        ++m_startCount;
        m_waitSequenceEnd = 1;
        m_waitPreload = 1;
    }
    // Unarmed (no map to wait for): the sequence plays, nothing is asked.
    if (!m_preloadedMap.isValid())
        return;
    // 3.
    if (m_waitPreload) {
        if (preloadedMapLoaded()) {
            m_waitPreload = 0;
            if (!setSequenceLooping(0) && m_waitSequenceEnd)
                requestLevel();
        }
        return;
    }
    // 4.
    if (m_waitSequenceEnd) {
        const SequencePlayerComponent* player = getSequence();
        if (!player || player->getState() == SequencePlayerComponent::State_Stopped)
            requestLevel();
    }
}

} // namespace ZOK
