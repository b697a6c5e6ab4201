/*
 * Loading fills m_parameters from the scene data, the load step subscribes to the query event, and
 * onEvent then copies the stored values into whichever query arrives. The asker reads the answer
 * from the event object it sent, so no reply event goes back.
 */
#include "game/bosses/Bor_HunterBossNodeComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"

namespace ZOK {

ActorComponent* Bor_HunterBossNodeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_HunterBossNodeComponent();
}

u32 Bor_HunterBossNodeComponent_Template::getComponentClassCRC() const {
    return Bor_HunterBossNodeComponent::GetClassCRCStatic();
}

void Bor_HunterBossNodeComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    LinkComponent::SerializeImpl(serializer, flags);
    if (!(u32(flags) & 0xC3u))
        return;
    // If no group opens, the parameters keep the values they had, and the close is skipped with it
    // because it must pair with a successful open.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        m_parameters.Serialize(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_HunterBossNodeComponent::onActorLoaded(Pickable::HotReloadType type) {
    LinkComponent::onActorLoaded(type);
    if (m_actor)
        m_actor->registerEvent(Bor_EventQueryHunterNode::GetClassCRCStatic(), this);
}

void Bor_HunterBossNodeComponent::onEvent(Event* event) {
    LinkComponent::onEvent(event);
    if (Bor_EventQueryHunterNode* query = DynamicCast<Bor_EventQueryHunterNode>(event)) {
        // The query's own sender is replaced here, so an asker that still needs it must keep it
        // elsewhere.
        query->setSender(m_parameters.getSender());
        query->m_signed0 = m_parameters.m_signed0;
        query->m_signed1 = m_parameters.m_signed1;
        query->m_unsigned0 = m_parameters.m_unsigned0;
        query->m_unsigned1 = m_parameters.m_unsigned1;
        query->m_unsigned2 = m_parameters.m_unsigned2;
        query->m_float = m_parameters.m_float;
    }
}

} // namespace ZOK
