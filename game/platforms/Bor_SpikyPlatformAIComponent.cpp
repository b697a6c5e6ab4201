/*
 * Compares, at each update in which no tween set is running, whether the platform has users with
 * the state it last answered, and plays the matching set when they differ. The users are read from
 * the polyline component and not tracked by events, so one who comes and goes during a running set
 * leaves no trace. The two counters are shared by all instances and are not reset at load.
 */
#include "game/platforms/Bor_SpikyPlatformAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

u32 Bor_SpikyPlatformAIComponent::s_occupiedCount = 0;
u32 Bor_SpikyPlatformAIComponent::s_vacatedCount = 0;

void Bor_SpikyPlatformAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_occupiedSet);
    serializer->Serialize(nullptr, m_vacatedSet);
}

ActorComponent* Bor_SpikyPlatformAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_SpikyPlatformAIComponent();
}

u32 Bor_SpikyPlatformAIComponent_Template::getComponentClassCRC() const {
    return Bor_SpikyPlatformAIComponent::GetClassCRCStatic();
}

void Bor_SpikyPlatformAIComponent::onActorLoaded(Pickable::HotReloadType) {
    m_tween = m_actor ? m_actor->GetComponent<TweenComponent>() : nullptr;
    m_polyline = m_actor ? m_actor->GetComponent<PolylineComponent>() : nullptr;
    m_empty = 1;
}

void Bor_SpikyPlatformAIComponent::Update(f32) {
    const Bor_SpikyPlatformAIComponent_Template* tpl = DynamicCast<Bor_SpikyPlatformAIComponent_Template>(m_template);
    if (!tpl || !m_tween || m_tween->isPlaying())
        return;
    // Without a polyline component the count is 0 and the platform stays empty.
    const u32 users = m_polyline ? m_polyline->getUsers().size() + m_polyline->getHangingActors().size() : 0;
    // The flag keeps a set from being replayed at each update: a second user joining the first
    // changes nothing.
    if (m_empty && users > 0) {
        m_empty = 0;
        ++s_occupiedCount;
        m_tween->playSet(tpl->m_occupiedSet);
    } else if (!m_empty && users == 0) {
        m_empty = 1;
        ++s_vacatedCount;
        m_tween->playSet(tpl->m_vacatedSet);
    }
}

} // namespace ZOK
