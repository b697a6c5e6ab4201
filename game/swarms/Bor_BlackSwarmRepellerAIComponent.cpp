#include "game/swarms/Bor_BlackSwarmRepellerAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"

namespace ZOK {

void Bor_BlackSwarmRepellerAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_radiusMargin);
    serializer->Serialize(nullptr, m_maxCycleCount);
}

ActorComponent* Bor_BlackSwarmRepellerAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BlackSwarmRepellerAIComponent();
}

u32 Bor_BlackSwarmRepellerAIComponent_Template::getComponentClassCRC() const {
    return Bor_BlackSwarmRepellerAIComponent::GetClassCRCStatic();
}

Bor_BlackSwarmRepellerAIComponent::~Bor_BlackSwarmRepellerAIComponent() {
    if (m_registered && m_actor)
        if (Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton())
            zones->unregisterSwarmRepeller(ActorRef(m_actor));
}

void Bor_BlackSwarmRepellerAIComponent::onActorLoaded(Pickable::HotReloadType) {
    if (m_actor && !m_registered)
        if (Bor_BlackSwarmZoneManager* zones = Bor_BlackSwarmZoneManager::getSingleton()) {
            zones->registerSwarmRepeller(ActorRef(m_actor));
            m_registered = true;
        }
}

void Bor_BlackSwarmRepellerAIComponent::forceRepellerState(i32 state) {
    if (state == State_Rest && m_state != State_Rest)
        ++m_cycleCount;
    m_state = state;
}

Vec2d Bor_BlackSwarmRepellerAIComponent::getCentre() const { return m_actor ? m_actor->get2DPos() : Vec2d(); }

f32 Bor_BlackSwarmRepellerAIComponent::getRadiusMargin() const {
    const auto* tpl = static_cast<const Bor_BlackSwarmRepellerAIComponent_Template*>(m_template);
    return tpl ? tpl->m_radiusMargin : 0.f;
}

i32 Bor_BlackSwarmRepellerAIComponent::getMaxCycleCount() const {
    const auto* tpl = static_cast<const Bor_BlackSwarmRepellerAIComponent_Template*>(m_template);
    return tpl ? tpl->m_maxCycleCount : -1;
}

} // namespace ZOK
