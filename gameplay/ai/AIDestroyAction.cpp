/*
 * Holds the actor's end back until its effects have stopped or a countdown has run out, then ends
 * it. Activation quiets the actor if effects are playing and arms the countdown; update polls the
 * effect slots each frame and, once the wait is over, clears the binding, reports to the behaviour
 * and ends the actor.
 */
#include "gameplay/ai/AIDestroyAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/FxBankComponent.h"
#include "engine/display/SoundComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

namespace {

bool anyEffectPlaying(const FXControllerComponent* fx) {
    // A null controller fails the loop condition at once and counts as nothing playing.
    for (u32 h = 0; fx && h < fx->getSlotCount(); ++h)
        if (fx->isPlaying(h))
            return true;
    return false;
}

} // namespace

void AIDestroyAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_waitForFx);
}

AIAction* AIDestroyAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIDestroyAction(); }

void AIDestroyAction::onActivate() {
    const AIDestroyAction_Template* tpl = DynamicCast<AIDestroyAction_Template>(m_template);
    if (tpl && tpl->m_waitForFx && m_fxControllerComponent && anyEffectPlaying(m_fxControllerComponent) && m_actor) {
        for (ActorComponent* component : m_actor->getComponents())
            if (component && !DynamicCast<FXControllerComponent>(component) &&
                !DynamicCast<FxBankComponent>(component) && !DynamicCast<SoundComponent>(component) &&
                !DynamicCast<AIComponent>(component))
                component->pause();
        m_actor->clearBinds(1);
    }
    // Both are set again at each activation, so an action used twice waits afresh.
    m_done = 0;
    m_fxTimer = MaxFxWait;
}

void AIDestroyAction::update(f32 dt) {
    if (m_done)
        return;
    // Clamped at zero: 0.01 left and a dt of 0.02 give 0, which ends the wait even with an effect
    // still playing.
    m_fxTimer = m_fxTimer - dt > 0.f ? m_fxTimer - dt : 0.f;
    const AIDestroyAction_Template* tpl = DynamicCast<AIDestroyAction_Template>(m_template);
    bool done = true;
    if (tpl && tpl->m_waitForFx && m_fxControllerComponent)
        done = !anyEffectPlaying(m_fxControllerComponent) || m_fxTimer <= 0.f;
    if (!done || !m_actor)
        return;
    // Set before the calls below, so a further update returns at the top and the end is not
    // applied twice.
    m_done = 1;
    m_actor->getBinding()->clear();
    if (m_aiBehavior)
        m_aiBehavior->onActionFinished();
    // A placed actor comes back with its level: it is only disabled.
    if (!m_actor->hasActorFlag(Actor::ActorFlag_Spawned))
        m_actor->disable();
    else
        m_actor->requestDestruction();
}

} // namespace ZOK
