/*
 * Delivers one event through up to five routes during activation, then reports itself finished.
 * The template holds the event as loaded; each action works on its own clone, made when the actor
 * loads, because sending writes the sender into it. Deliveries can call back into the behaviour
 * that holds this action, so m_sending marks the time during which a nested activation must not
 * send.
 */
#include "gameplay/ai/AISendEventAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/Event.h"
#include "engine/events/EventManager.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/triggers/TriggerComponent.h"

namespace ZOK {

AISendEventAction_Template::~AISendEventAction_Template() { delete m_event; }

void AISendEventAction_Template::setEvent(Event* event) {
    // Setting the event already held must not delete it, or the pointer stored afterwards would
    // dangle.
    if (event == m_event)
        return;
    delete m_event;
    m_event = event;
}

void AISendEventAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    // The order of these calls is the order of the fields in the data, so the two must change
    // together.
    serializer->SerializeObject(nullptr, m_event, triggerEventFactory(), flags);
    serializer->Serialize(nullptr, m_sendToSelf);
    serializer->Serialize(nullptr, m_sendToChildren);
    serializer->Serialize(nullptr, m_sendToBound);
    serializer->Serialize(nullptr, m_broadcast);
    serializer->Serialize(nullptr, m_virtualLinkChannel);
}

AIAction* AISendEventAction_Template::createAIAction() const { return new (MemoryId::mId_System) AISendEventAction(); }

AISendEventAction::~AISendEventAction() { delete m_event; }

void AISendEventAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    const AISendEventAction_Template* tpl = DynamicCast<AISendEventAction_Template>(m_template);
    // A repeated load keeps the clone already made instead of leaking it.
    if (tpl && tpl->m_event && !m_event)
        m_event = cloneTriggerEvent(tpl->m_event);
}

void AISendEventAction::onActivate() {
    AIAction::onActivate();
    if (m_sending) {
        // The event restarted the behaviour that holds this action: the
        // restart's own send would start it again without end.
        ++m_skippedSends;
        // No finish is reported from here; the outer activation does that once its send returns.
        return;
    }
    m_sending = 1;
    send();
    // Cleared before the finish is reported, so a behaviour that activates this action again from
    // onActionFinished gets a full send and not a skipped one.
    m_sending = 0;
    if (m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

void AISendEventAction::send() {
    const AISendEventAction_Template* tpl = DynamicCast<AISendEventAction_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    if (m_event) {
        // Set once, ahead of the routes, which all pass on this same object.
        m_event->setSender(m_actor->getRef());
        if (tpl->m_sendToSelf)
            m_actor->onEvent(m_event);
        if (tpl->m_sendToChildren)
            if (LinkComponent* link = m_actor->GetComponent<LinkComponent>())
                link->sendEventToChildren(m_event, 0);
        if (tpl->m_broadcast)
            if (EventManager* events = EventManager::instance())
                events->broadcastEvent(m_event);
        if (tpl->m_sendToBound) {
            for (const ObjectRef& child : m_actor->getBinding()->getChildren())
                if (Actor* bound = AIUtils::getActor(child))
                    bound->onEvent(m_event);
        }
    }
    // This route does not depend on m_event: with a valid channel the broadcast goes out even
    // without an event and then carries null.
    if (tpl->m_virtualLinkChannel.isValid())
        if (EventManager* events = EventManager::instance()) {
            // The wrapper lives on the stack and ends with this block, so a receiver must not keep
            // its address.
            EventVirtualLinkBroadcast broadcast;
            broadcast.setBroadcaster(m_actor->getRef());
            broadcast.setChannel(tpl->m_virtualLinkChannel);
            broadcast.setEvent(m_event);
            broadcast.setQuery(0);
            events->broadcastEvent(&broadcast);
        }
}

} // namespace ZOK
