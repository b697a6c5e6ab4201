/*
 * Loads the settings of a star-gate node and hands them out through a typed template accessor.
 */
#include "game/doors/Bor_StargateNodeComponent.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

void Bor_StargateNodeComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The kind is read as a plain number without a range check. As isTeleport compares with 1, a
    // stored 2 would not count as a teleport node. The order of the calls is the stored layout.
    serializer->Serialize(nullptr, m_kind);
    serializer->Serialize(nullptr, m_fadeInDelay);
    serializer->Serialize(nullptr, m_fadeDuration);
    serializer->Serialize(nullptr, m_timeFactor);
}

ActorComponent* Bor_StargateNodeComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_StargateNodeComponent();
}

u32 Bor_StargateNodeComponent_Template::getComponentClassCRC() const {
    return Bor_StargateNodeComponent::GetClassCRCStatic();
}

const Bor_StargateNodeComponent_Template* Bor_StargateNodeComponent::getNodeTemplate() const {
    return DynamicCast<Bor_StargateNodeComponent_Template>(getTemplate());
}

} // namespace ZOK
