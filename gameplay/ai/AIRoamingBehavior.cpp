/*
 * Alternates two actions, driven by two signals. An action that ends by itself arrives in
 * onActionFinished, which picks the other one; during a walk, update also measures the ground
 * ahead and can start the turn early. The walk's direction is inverted only when a turn finishes,
 * so both ways of ending a walk lead to the same reversal.
 */
#include "gameplay/ai/AIRoamingBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/AIWalkInDirAction.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

AIRoamingBehavior_Template::~AIRoamingBehavior_Template() {
    delete m_turnAction;
    delete m_walkAction;
}

void AIRoamingBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_turnAction, flags);
    AIAction_Template::SerializeMember(serializer, m_walkAction, flags);
}

AIBehavior* AIRoamingBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) AIRoamingBehavior();
}

void AIRoamingBehavior::onActorLoaded(Pickable::HotReloadType) {
    const AIRoamingBehavior_Template* tpl = DynamicCast<AIRoamingBehavior_Template>(m_template);
    // The actions are created once; a later load keeps them and only looks the physics component
    // up again.
    if (tpl && !m_turnAction && !m_walkAction) {
        m_turnAction = createAiAction(tpl->m_turnAction);
        m_walkAction = createAiAction(tpl->m_walkAction);
    }
    m_physComponent = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
}

// Starting with the turn means that the first walk goes against the direction the walk action was
// created with.
void AIRoamingBehavior::onActivate() { setAction(m_turnAction, 0); }

void AIRoamingBehavior::onActionFinished() {
    if (m_currentAction && m_currentAction == m_turnAction) {
        // Inverted before setAction, so that the walk is already facing the new way when it
        // becomes current.
        if (AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_walkAction))
            walk->setWalkLeft(walk->isWalkingLeft() ? 0 : 1);
        setAction(m_walkAction, 0);
    } else if (m_currentAction && m_currentAction == m_walkAction) {
        setAction(m_turnAction, 0);
    }
}

void AIRoamingBehavior::update(f32 dt) {
    AIBehavior::update(dt);
    // Tested after the base update, so the ground is measured only if the walk is still current by
    // then.
    if (m_currentAction && m_currentAction == m_walkAction)
        updateWalk();
}

void AIRoamingBehavior::updateWalk() {
    const AIWalkInDirAction* walk = DynamicCast<AIWalkInDirAction>(m_walkAction);
    // An actor that is not stuck to a polyline has no edge to measure, so the walk goes on.
    if (!walk || !m_physComponent || !m_actor || !m_aiComponent || !m_physComponent->isStuck())
        return;
    PolyLine* polyline = m_physComponent->getStickedPolyline();
    if (!polyline)
        return;
    // The speed along the edge it stands on.
    const f32 speed = std::fabs(m_physComponent->getSpeed().dot(m_physComponent->getGroundDir()));
    const f32 remaining =
        AIUtils::getRemainingDistanceOnEdge(m_actor->get2DPos(), m_aiComponent->getCurrentGravityDir(), polyline,
                                            m_physComponent->getStickedEdgeIndex(), walk->isWalkingLeft(), 0.f, speed);
    // At speed 2, 1.5 left starts the turn and 3 does not. At speed 0 with 0 left the test fails,
    // so standing still at the very end does not turn.
    if (remaining < speed)
        setAction(m_turnAction, 0);
}

} // namespace ZOK
