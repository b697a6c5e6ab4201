/*
 * Drives the interpolators: Update asks the derived class whether to run and for its value, stores
 * that value and sends it out as an event. Derived classes supply getInputValue and may override
 * canUpdate, and they can use getInputPos for the point to measure. The link component used for
 * sending is looked up when the actor loads.
 */
#include "gameplay/components/InterpolatorComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/events/PhysicsEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

static_assert(InterpolatorComponent::GetClassCRCStatic() == 0x5AF6429Au, "class CRC of InterpolatorComponent");
static_assert(InterpolatorComponent_Template::GetClassCRCStatic() == 0xD23A045Bu,
              "class CRC of InterpolatorComponent_Template");

void InterpolatorComponent::onActorLoaded(Pickable::HotReloadType) {
    m_linkComponent = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
}

Vec2d InterpolatorComponent::getInputPos() const {
    const InterpolatorComponent_Template* tpl = DynamicCast<InterpolatorComponent_Template>(m_template);
    // A template that is missing or of another type counts as tracking the player.
    if (!tpl || tpl->m_usePlayer) {
        const Actor* player = AIUtils::getLeadLivePlayer(m_actor);
        return player ? player->get2DPos() : Vec2d(0.f, 0.f);
    }
    Vec3d world(0.f, 0.f, 0.f);
    // A 1280 by 720 screen gives the point (640, 360), which is converted to world space and then
    // loses its depth. Without a graphics adapter the result stays at the origin.
    if (const GFXAdapter* gfx = GFXAdapter::instance())
        gfx->compute2DTo3D(Vec3d(f32(gfx->getScreenWidth()) * 0.5f, f32(gfx->getScreenHeight()) * 0.5f, 0.f), world);
    return world.truncateTo2D();
}

void InterpolatorComponent::Update(f32 dt) {
    const InterpolatorComponent_Template* tpl = DynamicCast<InterpolatorComponent_Template>(m_template);
    // When canUpdate refuses, no event goes out and m_value keeps its last result.
    if (!m_actor || !tpl || !canUpdate())
        return;
    m_value = getInputValue(dt);
    EventSetFloatInput event;
    event.m_input = tpl->m_input;
    event.m_value = m_value;
    // The own actor receives the event before the children, and both get the same object, so a
    // change made by a handler on the actor would reach the children too.
    m_actor->onEvent(&event);
    if (m_linkComponent)
        m_linkComponent->sendEventToChildren(&event, 0);
}

void InterpolatorComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_input);
    serializer->Serialize(nullptr, m_usePlayer);
}

} // namespace ZOK
