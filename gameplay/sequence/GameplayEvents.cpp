/*
 * Sends two events held by a shared template from a span of the score. The template owns both
 * objects and deletes them when they are replaced or when it is destroyed; the runtime event
 * borrows them and keeps just a sent flag. The per-frame call sets that flag and leaving the span
 * clears it.
 */
#include "gameplay/sequence/GameplayEvents.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/Event.h"
#include "engine/events/EventManager.h"

namespace ZOK {

PlayGameplay_evtTemplate::~PlayGameplay_evtTemplate() {
    delete m_startEvent;
    delete m_endEvent;
}

// Takes ownership; null drops the held event, and passing the one already held keeps it alive. One
// object must not go to both setters, or the destructor would delete it twice.
void PlayGameplay_evtTemplate::setStartEvent(Event* event) {
    if (event != m_startEvent)
        delete m_startEvent;
    m_startEvent = event;
}

void PlayGameplay_evtTemplate::setEndEvent(Event* event) {
    if (event != m_endEvent)
        delete m_endEvent;
    m_endEvent = event;
}

void PlayGameplay_evtTemplate::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    SequenceEventWithActor_Template::SerializeImpl(serializer, flags);
    ActorsManager* actors = ActorsManager::instance();
    ObjectFactory* events = actors ? &actors->getEventsFactory() : nullptr;
    serializer->Serialize(nullptr, m_startText);
    serializer->SerializeObject(nullptr, m_startEvent, events, flags);
    serializer->Serialize(nullptr, m_endText);
    serializer->SerializeObject(nullptr, m_endEvent, events, flags);
    serializer->Serialize(nullptr, m_once);
    serializer->Serialize(nullptr, m_unused);
}

void PlayGameplay_evt::send(Event* event) {
    if (getActorTemplate()->m_objectPath.isEmpty()) {
        if (EventManager* manager = EventManager::instance())
            manager->broadcastEvent(event);
        return;
    }
    if (Actor* actor = getBindedActor())
        actor->onEvent(event);
}

int PlayGameplay_evt::isBindedActorOk() {
    return getActorTemplate()->m_objectPath.isEmpty() ? 1 : SequenceEventWithActor::isBindedActorOk();
}

void PlayGameplay_evt::forceCurrentFrame(int) {
    const auto* tpl = static_cast<const PlayGameplay_evtTemplate*>(m_template);
    Event* start = tpl->getStartEvent();
    if (!start || (tpl->m_once && m_sent))
        return;
    // Set before sending, so with m_once a handler that leads back here sends nothing more. A
    // missing actor uses up the single send too.
    m_sent = 1;
    send(start);
}

void PlayGameplay_evt::onBecomeInactive() {
    m_active = 0;
    const auto* tpl = static_cast<const PlayGameplay_evtTemplate*>(m_template);
    // Cleared even without an end event, so the start event can go out again on the next pass.
    m_sent = 0;
    if (Event* end = tpl->getEndEvent())
        send(end);
}

} // namespace ZOK
