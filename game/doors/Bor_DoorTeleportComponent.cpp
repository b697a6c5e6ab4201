/*
 * Sends a character that sets off a trigger to this door's exit. Loading caches the animation
 * component and registers for the trigger event; once the resources are ready, the exit point is
 * read from the animation and stored relative to the door. Each later trigger turns that stored
 * point back into the world with the door's current position and angle, so the exit follows a door
 * that has moved since.
 */
#include "game/doors/Bor_DoorTeleportComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/events/ActorEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "gameplay/ai/AIUtils.h"

namespace ZOK {

void Bor_DoorTeleportComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_exitPolyline);
}

ActorComponent* Bor_DoorTeleportComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_DoorTeleportComponent();
}

u32 Bor_DoorTeleportComponent_Template::getComponentClassCRC() const {
    return Bor_DoorTeleportComponent::GetClassCRCStatic();
}

// Adds or removes a single turn, so the result lies in [-pi, pi] only for input within [-3pi,
// 3pi]. An angle of 3 plus a half turn is about 6.14 and comes back as about -0.14.
f32 Bor_DoorTeleportComponent::wrapAngle(f32 angle) {
    if (angle > MTH_PI)
        return angle - MTH_2PI;
    if (angle < -MTH_PI)
        return angle + MTH_2PI;
    return angle;
}

void Bor_DoorTeleportComponent::onActorLoaded(Pickable::HotReloadType type) {
    ActorComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    m_animComponent = m_actor->GetComponent<AnimLightComponent>();
    m_actor->registerEvent(EventTrigger::GetClassCRCStatic(), this);
}

void Bor_DoorTeleportComponent::onResourceReady() {
    ActorComponent::onResourceReady();
    const auto* tpl = DynamicCast<Bor_DoorTeleportComponent_Template>(m_template);
    if (tpl && tpl->m_exitPolyline.isValid())
        setExitPointPos();
}

void Bor_DoorTeleportComponent::setExitPointPos() {
    const auto* tpl = DynamicCast<Bor_DoorTeleportComponent_Template>(m_template);
    // Looked up afresh instead of read from m_animComponent, so this does not depend on
    // onActorLoaded having run.
    const AnimLightComponent* anim = m_actor ? m_actor->GetComponent<AnimLightComponent>() : nullptr;
    if (!tpl || !anim)
        return;
    // Taking off the position before turning back by the door's angle is the exact inverse of what
    // triggered does. For a door at (10, 5) turned by pi, a polyline point at (10, 7) is stored as
    // (0, -2). A null result keeps the earlier point.
    if (const Vec2d* first = anim->getCurrentFirstPolylinePoint(tpl->m_exitPolyline))
        m_exitPoint = (*first - m_actor->get2DPos()).Rotate(-m_actor->getAngle());
}

void Bor_DoorTeleportComponent::onEvent(Event* event) {
    ActorComponent::onEvent(event);
    if (const EventTrigger* trigger = DynamicCast<EventTrigger>(event))
        triggered(trigger);
}

void Bor_DoorTeleportComponent::triggered(const EventTrigger* trigger) {
    // 1.
    Actor* activator = AIUtils::getActor(trigger->getActivator());
    Actor* sender = AIUtils::getActor(trigger->getSender());
    // The sender is needed as well as the activator, because the entry angle comes from it.
    if (!activator || !sender || !m_actor)
        return;
    // 2, 3.
    const f32 entryAngle = wrapAngle(sender->getAngle() + (sender->isFlipped() ? MTH_PI : 0.f));
    const f32 doorAngle = m_actor->getAngle();
    const f32 exitAngle = wrapAngle(MTH_PI + doorAngle + (m_actor->isFlipped() ? MTH_PI : 0.f));
    // 4. At the height it came in at, along the door's up.
    const f32 upAngle = doorAngle + MTH_PI * 0.5f;
    const Vec2d up(std::cos(upAngle), std::sin(upAngle));
    // Only the y of the trigger's position counts. A door at (10, 5) with angle 0, exit point (1,
    // 0) and y 2 gives (11, 7).
    const Vec2d target = m_actor->get2DPos() + m_exitPoint.Rotate(doorAngle) + up * trigger->m_position.y;
    // 5, 6.
    Bor_DoorTeleport teleport(Vec3d(target.x, target.y, m_actor->getDepth()), doorAngle, entryAngle, exitAngle);
    teleport.setSender(m_actor->getRef());
    // The character is given the opposite flip to the door's, and only when the door has an
    // animation component.
    if (m_animComponent) {
        teleport.m_flip = m_actor->isFlipped() ? 0 : 1;
        teleport.m_setFlip = 1;
    }
    ++m_teleportCount;
    activator->onEvent(&teleport);
}

} // namespace ZOK
