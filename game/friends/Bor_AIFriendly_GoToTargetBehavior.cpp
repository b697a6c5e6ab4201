/*
 * Steers the inherited roam walk towards the sender of an order. setData stores the target and the
 * arrival distance, update then recomputes the direction from the target's present position, and
 * hasArrived decides between reporting the end to the AI component and letting the roam take its
 * step.
 */
#include "game/friends/Bor_AIFriendly_GoToTargetBehavior.h"

#include <cmath>

#include "engine/actors/Actor.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/events/Bor_AIOrderEvents.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

AIBehavior* Bor_AIFriendly_GoToTargetBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIFriendly_GoToTargetBehavior();
}

void Bor_AIFriendly_GoToTargetBehavior::setData(Event* event) {
    if (!event)
        return;
    m_target = event->getSender();
    const Bor_EventAIOrder* order = DynamicCast<Bor_EventAIOrder>(event);
    m_arrivalDistance = order ? order->m_distance : 1.f;
}

void Bor_AIFriendly_GoToTargetBehavior::onDeactivate() {
    Bor_AIGroundBaseMovementBehavior::onDeactivate();
    // Forgets the order, so the next activation needs a new setData call.
    m_target = ObjectRef();
    m_arrivalDistance = 0.f;
}

bool Bor_AIFriendly_GoToTargetBehavior::hasArrived(const Vec2d& target) const {
    if (!m_actor || !m_move || m_currentAction != m_move || !m_physComponent)
        return false;
    if (!m_physComponent->isStuck())
        return false;
    const PolyLineEdge* edge = m_physComponent->getStickedEdge();
    if (!edge)
        return false;
    const Vec2d offset = target - m_actor->get2DPos();
    // Only the part of the offset along the edge counts. With an edge direction of (1, 0), an
    // offset of (3, 4) gives 3, which an arrival distance of 2 accepts because 2 * 2 = 4.
    const f32 along = std::fabs(edge->getDirection().dot(offset));
    // The distance along the edge is compared with the arrival distance
    // squared, as the walk has always been tuned.
    return along <= m_arrivalDistance * m_arrivalDistance;
}

void Bor_AIFriendly_GoToTargetBehavior::update(f32 dt) {
    Actor* target = AIUtils::getActor(m_target);
    if (!target || !m_actor) {
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    const Vec2d offset = target->get2DPos() - m_actor->get2DPos();
    const f32 len2 = offset.sqrnorm();
    // Standing almost exactly on the target gives a zero direction, which avoids dividing by a
    // length near zero.
    m_forcedDirection = len2 > 1e-10f ? offset * (1.f / std::sqrt(len2)) : Vec2d(0.f, 0.f);
    if (hasArrived(target->get2DPos())) {
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    Bor_AIGroundRoamBehavior::update(dt);
}

} // namespace ZOK
