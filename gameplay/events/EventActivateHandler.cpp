/*
 * Guards two one-time broadcasts to a link's children with a flag each, and passes single link
 * changes on to the child concerned.
 */
#include "gameplay/events/EventActivateHandler.h"

#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void EventActivateHandler::deactivateChildren(LinkComponent* link) {
    if (m_childrenDeactivated || !link)
        return;
    // Set before sending, so a receiver that leads back here cannot start a second broadcast.
    m_childrenDeactivated = 1;
    EventActivate deactivate;
    deactivate.setActivate(0);
    link->sendEventToChildren(&deactivate, 0);
}

void EventActivateHandler::activateChildrenIfNeeded(LinkComponent* link) {
    EventDelayHandler* delays = EventDelayHandler::instance();
    if (m_childrenActivated || !link || !delays)
        return;
    m_childrenActivated = 1;
    EventActivate activate;
    activate.setActivate(1);
    // The local event may be handed over because the delay handler copies it for the children that
    // have to wait.
    delays->sendEventToChildren(link, &activate, 0);
}

void EventActivateHandler::onEvent(Event* event) {
    const EventOnLink* onLink = DynamicCast<EventOnLink>(event);
    if (!onLink)
        return;
    Actor* child = ActorRef(onLink->m_linkedObject).getActor();
    if (!child)
        return;
    EventActivate activate;
    // The flag is inverted: non-zero means linked and sends 0, zero means unlinked and sends 1.
    activate.setActivate(onLink->m_flag ? 0 : 1);
    child->onEvent(&activate);
}

} // namespace ZOK
