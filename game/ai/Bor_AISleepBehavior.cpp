/*
 * Runs a two-stage behaviour, asleep and then waking, with m_currentAction telling the stages
 * apart. onActorLoaded builds both actions, onActivate starts the sleep action, and a trigger
 * event leads through wakeUp to the second one. The end of the wake-up action is what reports the
 * behaviour finished to the AI component.
 */
#include "game/ai/Bor_AISleepBehavior.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

Bor_AISleepBehavior_Template::~Bor_AISleepBehavior_Template() {
    delete m_sleepAction;
    delete m_wakeUpAction;
}

void Bor_AISleepBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateAIBehavior::SerializeImpl(serializer, flags);
    AIAction_Template::SerializeMember(serializer, m_sleepAction, flags);
    AIAction_Template::SerializeMember(serializer, m_wakeUpAction, flags);
    serializer->Serialize(nullptr, m_disablePhysicsWhileAsleep);
    serializer->Serialize(nullptr, m_wakeOnTrigger);
}

AIBehavior* Bor_AISleepBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AISleepBehavior();
}

const Bor_AISleepBehavior_Template* Bor_AISleepBehavior::getSleepTemplate() const {
    return DynamicCast<Bor_AISleepBehavior_Template>(m_template);
}

void Bor_AISleepBehavior::onActorLoaded(Pickable::HotReloadType) {
    const Bor_AISleepBehavior_Template* tpl = getSleepTemplate();
    // The actions are created while the list is still empty, so loading the actor again does not
    // build a second pair.
    if (tpl && m_actions.empty()) {
        m_sleepAction = createAiAction(tpl->m_sleepAction);
        m_wakeUpAction = createAiAction(tpl->m_wakeUpAction);
    }
    m_stickPhys = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    if (tpl && tpl->m_wakeOnTrigger && m_actor)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), m_aiComponent);
}

void Bor_AISleepBehavior::onActivate() {
    const Bor_AISleepBehavior_Template* tpl = getSleepTemplate();
    // Without a sleep action the mover is left alone too.
    if (!m_sleepAction || !tpl)
        return;
    if (tpl->m_disablePhysicsWhileAsleep && m_stickPhys)
        m_stickPhys->setDisabled(1, 0, 1);
    setAction(m_sleepAction, 0);
}

void Bor_AISleepBehavior::onDeactivate() {
    AIBehavior::onDeactivate();
    // wakeUp reads a null current action as not asleep, so with a wake-up action present a trigger
    // that arrives after deactivation starts nothing.
    m_currentAction = nullptr;
}

void Bor_AISleepBehavior::onEvent(Event* event) {
    AIBehavior::onEvent(event);
    const Bor_AISleepBehavior_Template* tpl = getSleepTemplate();
    if (tpl && tpl->m_wakeOnTrigger && DynamicCast<EventTrigger>(event))
        wakeUp();
}

void Bor_AISleepBehavior::wakeUp() {
    // This case comes before the check of the current action, so here the finish is reported
    // whatever stage the behaviour is in.
    if (!m_wakeUpAction) {
        if (m_aiComponent)
            m_aiComponent->onBehaviorFinished();
        return;
    }
    if (!m_currentAction || m_currentAction == m_wakeUpAction)
        return;
    setAction(m_wakeUpAction, 0);
    const Bor_AISleepBehavior_Template* tpl = getSleepTemplate();
    if (tpl && tpl->m_disablePhysicsWhileAsleep && m_stickPhys)
        m_stickPhys->setDisabled(0, 0, 1);
}

void Bor_AISleepBehavior::onActionFinished() {
    // The end of the sleep action is ignored and the actor stays asleep. The null test matters
    // because two null pointers would compare equal.
    if (m_currentAction == m_wakeUpAction && m_wakeUpAction && m_aiComponent)
        m_aiComponent->onBehaviorFinished();
}

} // namespace ZOK
