/*
 * Adds the cage's index and smashed flag to the fixed AI component's record, each in its own
 * passes.
 */
#include "game/collectibles/Bor_CageAIComponent.h"

#include "core/serialize/SerializerObject.h"

namespace ZOK {

ActorComponent* Bor_CageAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_CageAIComponent();
}

u32 Bor_CageAIComponent_Template::getComponentClassCRC() const { return Bor_CageAIComponent::GetClassCRCStatic(); }

void Bor_CageAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_FixedAIComponent::SerializeImpl(serializer, flags);
    // The base fields come first, as the record is positional. A pass that matches neither test
    // leaves both members unchanged.
    if (flags & ESerializeFlag_DataOrEdit)
        serializer->Serialize(nullptr, m_cageIndex);
    if (flags & ESerializeFlag_Checkpoint)
        serializer->Serialize(nullptr, m_smashed);
}

} // namespace ZOK
