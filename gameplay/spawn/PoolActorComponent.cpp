/*
 * Ties an actor to its pool. A registration event stores the pool's owner and id, or clears both;
 * when the actor's destruction is asked for, the two decide between letting it go and sending the
 * owner a recycle event.
 */
#include "gameplay/spawn/PoolActorComponent.h"

#include "engine/actors/Actor.h"
#include "gameplay/events/GameplayEvents.h"

namespace ZOK {

void PoolActorComponent::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor)
        m_actor->registerEvent(EventPoolActorRegistration::GetClassCRCStatic(), this);
}

void PoolActorComponent::onEvent(Event* event) {
    const EventPoolActorRegistration* registration = DynamicCast<EventPoolActorRegistration>(event);
    if (!registration)
        return;
    if (!registration->getRegistered()) {
        m_poolOwner = ObjectRef();
        m_poolId = -1;
    } else {
        m_poolOwner = registration->getOwner();
        m_poolId = i32(registration->getPoolId());
    }
}

bool PoolActorComponent::isActorDestructionValidated() {
    Actor* owner = ActorRef(m_poolOwner).getActor();
    if (m_poolId == -1 || !owner)
        return true;
    EventPoolActorRecycle recycle;
    if (m_actor) {
        recycle.setSender(m_actor->getRef());
        recycle.setActor(m_actor->getRef());
    }
    // The -1 case has returned above, so the cast cannot send 0xFFFFFFFF as a pool id.
    recycle.setPoolId(u32(m_poolId));
    owner->onEvent(&recycle);
    return false;
}

ActorComponent* PoolActorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PoolActorComponent();
}

} // namespace ZOK
