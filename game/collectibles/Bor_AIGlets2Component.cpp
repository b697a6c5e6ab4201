/*
 * Creates the component, stores its picked flag with checkpoint data, and passes the frame's time
 * step straight to the current behaviour.
 */
#include "game/collectibles/Bor_AIGlets2Component.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

ActorComponent* Bor_AIGlets2Component_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_AIGlets2Component();
}

u32 Bor_AIGlets2Component_Template::getComponentClassCRC() const { return Bor_AIGlets2Component::GetClassCRCStatic(); }

void Bor_AIGlets2Component::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base data comes first, so the flag's place in the stream depends on this order.
    Bor_FixedAIComponent::SerializeImpl(serializer, flags);
    if (flags & ESerializeFlag_Checkpoint)
        serializer->Serialize(nullptr, m_picked);
}

void Bor_AIGlets2Component::Update(f32 dt) {
    if (AIBehavior* behavior = getCurrentBehavior())
        behavior->update(dt);
}

} // namespace ZOK
