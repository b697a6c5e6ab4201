/*
 * Turns loaded timing and a tween set into a single event for the actor's link children; the
 * serializers fill the values that sendEventToChildren later reads.
 */
#include "game/shooter/Bor_ShooterSpawnerModifierComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/events/Bor_ShooterEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void Bor_ShooterSpawnerModifierComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base reads first because the tween set follows its data; swapping the two calls would
    // misread existing data.
    TimedSpawnerModifierComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_tweenSet);
}

void Bor_ShooterSpawnerModifierComponent::sendEventToChildren() {
    const TimedSpawnerModifierComponent_Template* tpl = DynamicCast<TimedSpawnerModifierComponent_Template>(m_template);
    LinkComponent* link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    // Without an actor, a link component or a timed modifier template, nothing is sent.
    if (!link || !tpl)
        return;
    // Bound by reference, so the values are read at send time and later changes reach the next
    // event.
    const TimedSpawnerData& d = tpl->m_useInstanceData ? getInstanceData() : tpl->m_data;
    Bor_EventShooterSpawnerDataSet event;
    event.setSender(m_actor->getRef());
    event.setDelay(d.m_delay);
    event.setInterval(d.m_interval);
    event.setPerBurst(d.m_perBurst);
    event.setBursts(d.m_bursts);
    event.setBurstDelay(d.m_burstDelay);
    // The tween set travels in m_spawnerId, without being looked up in the template's m_tweenSets.
    event.m_spawnerId = m_tweenSet;
    link->sendEventToChildren(&event, 0);
}

void Bor_ShooterSpawnerModifierComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TimedSpawnerModifierComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize("VAL", m_tweenSets, flags);
}

ActorComponent* Bor_ShooterSpawnerModifierComponent_Template::createComponent() const {
    // No pointer is kept here, so the new component belongs to the caller.
    return new (MemoryId::mId_ConfigTemplate) Bor_ShooterSpawnerModifierComponent();
}

} // namespace ZOK
