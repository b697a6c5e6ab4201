/*
 * Turns the actor's movement between two updates into a velocity and hands out its length and axis
 * parts as float inputs. Update measures against the position kept from the update before, which
 * onBecomeActive sets afresh, and passes each result to sendInputEvent. That delivers it to the
 * actor first and then through the link component looked up at load.
 */
#include "gameplay/anim/SpeedInputProviderComponent.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/PhysicsEvents.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

static_assert(SpeedInputProviderComponent::GetClassCRCStatic() == 0xED3EF786u,
              "class CRC of SpeedInputProviderComponent");
static_assert(SpeedInputProviderComponent_Template::GetClassCRCStatic() == 0xA407C9A8u,
              "class CRC of SpeedInputProviderComponent_Template");

void SpeedInputProviderComponent::onActorLoaded(Pickable::HotReloadType) {
    m_linkComponent = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
}

void SpeedInputProviderComponent::onBecomeActive() {
    // Otherwise the first update after activation would measure from a stale position, or from the
    // origin on a new component, and report the jump as speed.
    if (m_actor)
        m_prevPos = m_actor->getPos();
}

void SpeedInputProviderComponent::sendInputEvent(const StringID& input, f32 value) {
    if (!input.isValid() || !m_actor)
        return;
    EventSetFloatInput event;
    event.m_input = input;
    event.m_value = value;
    m_actor->onEvent(&event);
    if (m_linkComponent)
        m_linkComponent->sendEventToChildren(&event, 0);
}

void SpeedInputProviderComponent::Update(f32 dt) {
    const SpeedInputProviderComponent_Template* tpl = DynamicCast<SpeedInputProviderComponent_Template>(m_template);
    if (!m_actor || !tpl)
        return;
    const Vec3d pos = m_actor->getPos();
    const Vec3d delta(pos.x - m_prevPos.x, pos.y - m_prevPos.y, pos.z - m_prevPos.z);
    // Stored before the zero-time return, so movement made in a frame of no time is dropped
    // instead of inflating the next frame's speed.
    m_prevPos = pos;
    // A frame of no time has no speed: nothing is sent.
    if (dt == 0.f)
        return;
    const f32 inv = 1.f / dt;
    const f32 sq = delta.x * delta.x + delta.y * delta.y + delta.z * delta.z;
    // A move of (3, 4, 0) with dt 0.5 gives sq 25 and inv 2, so the speed is 10 and the axis
    // inputs get 6, 8 and 0. The axis parts keep their sign.
    m_speed = (sq > 0.f ? std::sqrt(sq) : 0.f) * inv;
    sendInputEvent(tpl->m_speedInput, m_speed);
    sendInputEvent(tpl->m_speedXInput, delta.x * inv);
    sendInputEvent(tpl->m_speedYInput, delta.y * inv);
    sendInputEvent(tpl->m_speedZInput, delta.z * inv);
}

void SpeedInputProviderComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_speedInput);
    serializer->Serialize(nullptr, m_speedXInput);
    serializer->Serialize(nullptr, m_speedYInput);
    serializer->Serialize(nullptr, m_speedZInput);
}

ActorComponent* SpeedInputProviderComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) SpeedInputProviderComponent();
}

} // namespace ZOK
