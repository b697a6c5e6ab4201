/*
 * Wraps a component's serialisation in an object group and layers a per-component pause over its
 * actor's active state.
 */
#include "engine/actors/ActorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"

namespace ZOK {

static_assert(ActorComponent::GetClassCRCStatic() == 0x9F18A5D3u, "class CRC of ActorComponent");

void ActorComponent::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // If the group does not open, nothing is serialised and no close is issued.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

World* ActorComponent::getWorld() const { return m_actor ? m_actor->getWorld() : nullptr; }

bool ActorComponent::isActive() const { return m_actor && m_actor->isActive() && !m_paused; }

void ActorComponent::pause() {
    if (m_paused)
        return;
    // Set before the hook, so isActive() already answers false inside onBecomeInactive.
    m_paused = 1;
    if (m_actor && m_actor->isActive())
        onBecomeInactive();
}

void ActorComponent::unpause() {
    if (!m_paused)
        return;
    m_paused = 0;
    // Without an active actor only the flag changes.
    if (m_actor && m_actor->isActive())
        onBecomeActive();
}

} // namespace ZOK
