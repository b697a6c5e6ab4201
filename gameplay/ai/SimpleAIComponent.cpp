/*
 * Switches an AI between its default behaviour, a hit reaction and a death. Loading builds the
 * behaviours and registers for the events; onEvent then turns a reset into a restart of the
 * default and passes hits to processHit. Update watches the health and starts the death, while
 * onBehaviorFinished leads from the reaction back to the default.
 */
#include "gameplay/ai/SimpleAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/ai/AIReceiveHitBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"

namespace ZOK {

SimpleAIComponent_Template::~SimpleAIComponent_Template() {
    delete m_receiveHitBehavior;
    delete m_deathBehavior;
}

void SimpleAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    GenericAIComponent_Template::SerializeImpl(serializer, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_receiveHitBehavior, flags);
    TemplateAIBehavior::SerializeMember(serializer, m_deathBehavior, flags);
}

ActorComponent* SimpleAIComponent_Template::createComponent() const {
    return SimpleAIComponent::CreateNewObjectStatic();
}

u32 SimpleAIComponent_Template::getComponentClassCRC() const { return SimpleAIComponent::GetClassCRCStatic(); }

const SimpleAIComponent_Template* SimpleAIComponent::getSimpleTemplate() const {
    return DynamicCast<SimpleAIComponent_Template>(m_template);
}

void SimpleAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    const SimpleAIComponent_Template* tpl = getSimpleTemplate();
    // Any of the three pointers being set means an earlier load already built behaviours, so a
    // repeated load does not create them again.
    if (tpl && !m_behavior && !m_deathBehavior && !m_receiveHitBehavior) {
        m_deathBehavior = createAiBehavior(tpl->m_deathBehavior);
        m_receiveHitBehavior = createAiBehavior(tpl->m_receiveHitBehavior);
    }
    if (m_actor) {
        if (m_receiveHitBehavior)
            m_actor->registerEvent(HitStim::GetClassCRCStatic(), this);
        m_actor->registerEvent(EventReset::GetClassCRCStatic(), this);
    }
    GenericAIComponent::onActorLoaded(type);
}

void SimpleAIComponent::onCheckpointLoaded() { setBehavior(m_behavior, 0); }

void SimpleAIComponent::Update(f32 dt) {
    AIComponent::Update(dt);
    // The test on the current behaviour keeps the death from restarting every frame. The reaction
    // is not waited for: if a hit takes the health to 0, the next update cuts the reaction short.
    // Without a death behaviour nothing happens here at 0 health.
    if (m_health <= 0 && m_deathBehavior && m_currentBehavior != m_deathBehavior)
        setBehavior(m_deathBehavior, 0);
}

void SimpleAIComponent::onEvent(Event* event) {
    AIComponent::onEvent(event);
    if (!event)
        return;
    if (DynamicCast<EventReset>(event))
        setBehavior(m_behavior, 0);
    else if (HitStim* hit = DynamicCast<HitStim>(event))
        if (m_receiveHitBehavior)
            processHit(hit);
}

void SimpleAIComponent::processHit(HitStim* stim) {
    if (!stim || !m_receiveHitBehavior)
        return;
    // Hits are dropped while the reaction or the death runs, so a second hit neither restarts the
    // reaction nor replaces its data. The leading null test matters when no behaviour is current
    // and no death exists: two null pointers would compare equal and the hit would be lost.
    if (m_currentBehavior && (m_currentBehavior == m_receiveHitBehavior || m_currentBehavior == m_deathBehavior))
        return;
    if (m_actor && stim->getSender() == m_actor->getRef())
        return;
    if (!AIUtils::isEnemyHit(stim, m_faction, nullptr))
        return;
    // The answer lives on the stack, so the attacker must not keep its address after onEvent
    // returns.
    if (Actor* sender = AIUtils::getActor(stim->getSender())) {
        EventHitSuccessful answer;
        if (m_actor)
            answer.setSender(m_actor->getRef());
        answer.setReference(ObjectRef());
        answer.setFlag(1);
        sender->onEvent(&answer);
    }
    setBehavior(m_receiveHitBehavior, 0);
    // The hit data is handed over only once the switch has really taken place, so a reaction that
    // did not become current is not fed.
    if (AIReceiveHitBehavior* reaction = DynamicCast<AIReceiveHitBehavior>(m_receiveHitBehavior))
        if (m_currentBehavior == m_receiveHitBehavior)
            reaction->setData(stim);
}

void SimpleAIComponent::onBehaviorFinished() {
    AIComponent::onBehaviorFinished();
    if (m_currentBehavior && m_currentBehavior == m_receiveHitBehavior)
        setBehavior(m_behavior, 0);
}

} // namespace ZOK
