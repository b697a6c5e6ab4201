/*
 * Supplies what the detector kinds share: the load subscribes to the event that switches detection
 * off, and a checkpoint load can empty the list. Derived classes that override onActorLoaded or
 * onEvent have to call these versions to keep that behaviour.
 */
#include "gameplay/triggers/DetectorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/events/FriezeEvents.h"

namespace ZOK {

void DetectorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_clearOnCheckpoint);
}

ActorComponent* DetectorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) DetectorComponent();
}

u32 DetectorComponent_Template::getComponentClassCRC() const { return DetectorComponent::GetClassCRCStatic(); }

void DetectorComponent::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor)
        m_actor->registerEvent(EventDisableCollision::GetClassCRCStatic(), this);
}

void DetectorComponent::onCheckpointLoaded() {
    const DetectorComponent_Template* tpl = static_cast<const DetectorComponent_Template*>(m_template);
    // Without a template the list is kept.
    if (tpl && tpl->m_clearOnCheckpoint)
        m_actorsInside.clear();
}

void DetectorComponent::onEvent(Event* event) {
    // Changes the flag alone; entries already listed stay until something else removes them.
    if (EventDisableCollision* disable = DynamicCast<EventDisableCollision>(event))
        m_disabled = disable->getDisable() ? 1 : 0;
}

} // namespace ZOK
