/*
 * Turns a trigger into new settings for linked spawners: loading subscribes to EventTrigger if the
 * template wants it, and the event handler then packs five timing values into one
 * EventTimedSpawnerDataSet and hands it to the link component. sendEventToChildren is public as
 * well, so other code can push the settings without a trigger.
 */
#include "gameplay/spawn/TimedSpawnerModifierComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/ActorEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

void TimedSpawnerModifierComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    m_instanceData.Serialize(serializer, flags);
}

void TimedSpawnerModifierComponent::onActorLoaded(Pickable::HotReloadType) {
    const TimedSpawnerModifierComponent_Template* tpl = DynamicCast<TimedSpawnerModifierComponent_Template>(m_template);
    // m_sendOnTrigger defaults to 0, so a component whose template leaves it alone does not
    // subscribe here.
    if (m_actor && tpl && tpl->m_sendOnTrigger)
        m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void TimedSpawnerModifierComponent::onEvent(Event* event) {
    if (DynamicCast<EventTrigger>(event))
        sendEventToChildren();
}

void TimedSpawnerModifierComponent::sendEventToChildren() {
    const TimedSpawnerModifierComponent_Template* tpl = DynamicCast<TimedSpawnerModifierComponent_Template>(m_template);
    LinkComponent* link = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    if (!link || !tpl)
        return;
    // Binds to whichever record is chosen, without a copy. With m_useInstanceData at its default
    // of 1 the component's own values go out; at 0 the values shared through the template do.
    const TimedSpawnerData& d = tpl->m_useInstanceData ? m_instanceData : tpl->m_data;
    EventTimedSpawnerDataSet event;
    event.setSender(m_actor->getRef());
    event.setDelay(d.m_delay);
    event.setInterval(d.m_interval);
    event.setPerBurst(d.m_perBurst);
    event.setBursts(d.m_bursts);
    event.setBurstDelay(d.m_burstDelay);
    link->sendEventToChildren(&event, 0);
}

void TimedSpawnerModifierComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    m_data.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_useInstanceData);
    serializer->Serialize(nullptr, m_sendOnTrigger);
}

ActorComponent* TimedSpawnerModifierComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) TimedSpawnerModifierComponent();
}

} // namespace ZOK
