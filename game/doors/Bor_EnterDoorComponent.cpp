#include "game/doors/Bor_EnterDoorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/events/Bor_PageEvents.h"

namespace ZOK {

void Bor_EnterDoorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TriggerComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_enterPolyline);
    serializer->Serialize(nullptr, m_exitPolyline);
    serializer->Serialize(nullptr, m_doorFlag);
}

ActorComponent* Bor_EnterDoorComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_EnterDoorComponent();
}

u32 Bor_EnterDoorComponent_Template::getComponentClassCRC() const {
    return Bor_EnterDoorComponent::GetClassCRCStatic();
}

Vec2d Bor_EnterDoorComponent::toWorld(const Vec2d& local) const {
    if (!m_actor)
        return local;
    return m_actor->get2DPos() + local.Rotate(m_actor->getAngle());
}

void Bor_EnterDoorComponent::onActorLoaded(Pickable::HotReloadType type) {
    TriggerComponent::onActorLoaded(type);
    if (m_actor)
        m_actor->registerEvent(Bor_EventQueryDoorData::GetClassCRCStatic(), this);
}

void Bor_EnterDoorComponent::onEvent(Event* event) {
    TriggerComponent::onEvent(event);
    if (auto* query = DynamicCast<Bor_EventQueryDoorData>(event)) {
        const auto* tpl = DynamicCast<Bor_EnterDoorComponent_Template>(m_template);
        query->setData(toWorld(m_enterPoint), toWorld(m_exitPoint), tpl ? tpl->m_doorFlag : 0);
    }
}

} // namespace ZOK
