/*
 * Looks up the actor's polyline mover at load; an override must call this before it relies on
 * m_physComponent.
 */
#include "game/ai/Bor_AIGroundBaseBehavior.h"

#include "engine/actors/Actor.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void Bor_AIGroundBaseBehavior::onActorLoaded(Pickable::HotReloadType) {
    m_physComponent = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
}

} // namespace ZOK
