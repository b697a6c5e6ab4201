/*
 * Ties an actor to the zone manager as a spawn point: loading copies the template's radius and
 * registers the actor, destruction unregisters it, and the registered flag pairs the two steps.
 */
#include "game/swarms/Bor_BlackSwarmSpawnerComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"

namespace ZOK {

void Bor_BlackSwarmSpawnerComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_radius);
}

ActorComponent* Bor_BlackSwarmSpawnerComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BlackSwarmSpawnerComponent();
}

u32 Bor_BlackSwarmSpawnerComponent_Template::getComponentClassCRC() const {
    return Bor_BlackSwarmSpawnerComponent::GetClassCRCStatic();
}

Bor_BlackSwarmSpawnerComponent::~Bor_BlackSwarmSpawnerComponent() {
    // The manager is fetched again, not kept from loading, so its absence at destruction is simply
    // passed over; a component that never registered asks for nothing.
    if (m_registered && m_actor)
        if (Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton())
            zones->unregisterSwarmSpawner(ActorRef(m_actor));
    m_registered = false;
}

void Bor_BlackSwarmSpawnerComponent::onActorLoaded(Pickable::HotReloadType) {
    if (const auto* tpl = DynamicCast<Bor_BlackSwarmSpawnerComponent_Template>(m_template))
        m_radius = tpl->m_radius;
    // A second load refreshes the radius above, but the flag keeps the actor from being registered
    // twice.
    if (m_actor && !m_registered)
        // A level without dark zones runs without the manager.
        if (Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton()) {
            zones->registerSwarmSpawner(ActorRef(m_actor));
            m_registered = true;
        }
}

} // namespace ZOK
