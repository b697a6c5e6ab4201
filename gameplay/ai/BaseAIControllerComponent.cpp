/*
 * Looks up the actor's physics component once at load, leaving null when there is no actor.
 */
#include "gameplay/ai/BaseAIControllerComponent.h"

#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"

namespace ZOK {

void BaseAIControllerComponent::onActorLoaded(Pickable::HotReloadType) {
    m_physComponent = m_actor ? m_actor->GetComponent<PhysComponent>() : nullptr;
}

} // namespace ZOK
