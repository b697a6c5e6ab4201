#include "game/ai/Bor_AbyssLightComponent.h"

#include <algorithm>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"

namespace ZOK {

void Bor_AbyssLightComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    LightComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_baseRadius);
    serializer->Serialize(nullptr, m_useGlow);
    serializer->Serialize(nullptr, m_texturePath);
    serializer->Serialize(nullptr, m_glowDepth);
    serializer->Serialize(nullptr, m_glowSizeFactor);
    serializer->Serialize(nullptr, m_boneName);
    serializer->Serialize(nullptr, m_periodMin);
    serializer->Serialize(nullptr, m_periodMax);
    serializer->Serialize(nullptr, m_alphaVariation);
    serializer->Serialize(nullptr, m_sizeVariation);
    serializer->Serialize(nullptr, m_wobbleRadius);
    serializer->Serialize(nullptr, m_loopSound);
}

ActorComponent* Bor_AbyssLightComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_AbyssLightComponent();
}

u32 Bor_AbyssLightComponent_Template::getComponentClassCRC() const {
    return Bor_AbyssLightComponent::GetClassCRCStatic();
}

const Bor_AbyssLightComponent_Template* Bor_AbyssLightComponent::getAbyssTemplate() const {
    return DynamicCast<Bor_AbyssLightComponent_Template>(m_template);
}

void Bor_AbyssLightComponent::onActorLoaded(Pickable::HotReloadType type) {
    LightComponent::onActorLoaded(type);
    if (const Bor_AbyssLightComponent_Template* tpl = getAbyssTemplate())
        m_radius = tpl->m_baseRadius;
}

void Bor_AbyssLightComponent::Update(f32 dt) {
    LightComponent::Update(dt);
    updateStop(dt);
}

void Bor_AbyssLightComponent::updateStop(f32 dt) {
    if (!isStopping())
        return;
    m_stopTimer = std::max(0.f, m_stopTimer - dt);
    // A duration of 0 (or one that is no number) has nothing left to run:
    // the fade is over, never a division by it.
    f32 left = m_stopDuration > 0.f ? m_stopTimer / m_stopDuration : 0.f;
    if (!(left > 0.f))
        left = 0.f;
    m_radius = m_stopStartRadius * left;
    if (left != 0.f)
        return;
    m_stopTimer = -1.f;
    if (!m_destroyWhenStopped || !m_actor)
        return;
    if (m_actor->hasActorFlag(Actor::ActorFlag_Spawned))
        m_actor->disable();
    else
        m_actor->requestDestruction();
}

Vec2d Bor_AbyssLightComponent::get2DPos() const { return m_actor ? m_actor->get2DPos() + m_offset : m_offset; }

} // namespace ZOK
