/*
 * Applies the template's death options at two moments: activation acts on the polyline mover, and
 * the end of the last action acts on the AI component and the actor. Both moments read the options
 * through a checked cast of m_template, so with a template of another class only the base's action
 * playing remains.
 */
#include "gameplay/ai/AIDeathBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void AIDeathBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIPlayActionsBehavior_Template::SerializeImpl(serializer, flags);
    // The fields are passed without names, so the order of these calls must match the order in the
    // data.
    serializer->Serialize(nullptr, m_pauseComponentAtEnd);
    serializer->Serialize(nullptr, m_disableActorAtEnd);
    serializer->Serialize(nullptr, m_destroyActorAtEnd);
    serializer->Serialize(nullptr, m_disablePhysics);
    serializer->Serialize(nullptr, m_zeroWeight);
}

AIBehavior* AIDeathBehavior_Template::createAIBehavior() const { return new (MemoryId::mId_System) AIDeathBehavior(); }

void AIDeathBehavior::onActivate() {
    AIPlayActionsBehavior::onActivate();
    const AIDeathBehavior_Template* tpl = DynamicCast<AIDeathBehavior_Template>(m_template);
    StickToPolylinePhysComponent* mover = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    // Both options below act on the mover; an actor without one still plays its death.
    if (!tpl || !mover)
        return;
    if (tpl->m_disablePhysics) {
        mover->setCollisionEnabled(0);
        mover->setDisabled(1, 1, 1);
    }
    if (tpl->m_zeroWeight)
        mover->setWeightMultiplier(0.f);
}

void AIDeathBehavior::onActionFinished() {
    AIPlayActionsBehavior::onActionFinished();
    // Tested after the base call, which may change the index: with three actions the end applies
    // when it reads 3, one past the last.
    if (m_actionIndex == i32(m_actions.size()))
        applyEnd();
}

void AIDeathBehavior::applyEnd() {
    const AIDeathBehavior_Template* tpl = DynamicCast<AIDeathBehavior_Template>(m_template);
    if (!tpl || !m_actor)
        return;
    if (tpl->m_pauseComponentAtEnd && m_aiComponent)
        m_aiComponent->pause();
    if (tpl->m_disableActorAtEnd)
        m_actor->disable();
    if (tpl->m_destroyActorAtEnd) {
        // A placed actor comes back with its level: it is only disabled.
        if (!m_actor->hasActorFlag(Actor::ActorFlag_Spawned))
            m_actor->disable();
        else
            m_actor->requestDestruction();
    }
}

} // namespace ZOK
