/*
 * Flies an actor along a parabola by setting its position directly from the time since activation.
 * onActivate() records the launch point, lets the kind fill in velocity and gravity through
 * setupTrajectory(), then disables the physics component until onDeactivate() restores its flag.
 * update() evaluates the curve until the flight time is over, then places the actor on the target
 * and tells the behaviour.
 */
#include "gameplay/ai/AIBallisticsAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/PhysComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/PlayerAndTargetEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void AIBallisticsAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_speed);
}

// Null when the template is missing or of another class; getDuration() then gives 0.
const AIBallisticsAction_Template* AIBallisticsAction::ballisticsTemplate() const {
    return DynamicCast<AIBallisticsAction_Template>(m_template);
}

f32 AIBallisticsAction::getDuration() const {
    const AIBallisticsAction_Template* tpl = ballisticsTemplate();
    if (!tpl)
        return 0.f;
    if (tpl->m_duration > 0.f)
        return tpl->m_duration;
    // For example, 6 units at speed 3 take 2 seconds. The value is worked out anew on each call,
    // so it follows changes to either point.
    if (tpl->m_speed > 0.f)
        return (m_targetPos - m_startPos).norm() / tpl->m_speed;
    return 0.f;
}

f32 AIBallisticsAction::getCursor() const {
    const f32 duration = getDuration();
    // Half a second into a 2 second flight gives 0.25. The test also avoids a division by zero.
    return duration > 0.f ? m_time / duration : 1.f;
}

void AIBallisticsAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    m_anyPhysComponent = m_actor ? m_actor->GetComponent<PhysComponent>() : nullptr;
    m_stickPhysComponent = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    // The event is registered for the AI component, as the base does for markers, not for this
    // action.
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(EventSetTargetPos::GetClassCRCStatic(), m_aiComponent);
}

void AIBallisticsAction::onActivate() {
    AIAction::onActivate();
    m_time = 0.f;
    // Time and launch point are set before setupTrajectory(), so an override can rely on them.
    m_launchPos = m_actor ? m_actor->getPos() : Vec3d();
    setupTrajectory();
    if (m_anyPhysComponent) {
        // The flag is saved so that a component already disabled at this point stays disabled
        // after the flight.
        m_savedPhysDisabled = m_anyPhysComponent->isDisabled();
        m_anyPhysComponent->setDisabled(1);
    }
}

void AIBallisticsAction::onDeactivate() {
    AIAction::onDeactivate();
    if (m_anyPhysComponent)
        m_anyPhysComponent->setDisabled(m_savedPhysDisabled);
}

void AIBallisticsAction::onEvent(Event* event) {
    AIAction::onEvent(event);
    if (const EventSetTargetPos* target = DynamicCast<EventSetTargetPos>(event)) {
        // The depth comes from the actor; only x and y are taken from the event.
        const f32 z = m_actor ? m_actor->getPos().z : 0.f;
        m_targetPos = Vec3d(target->getPos().x, target->getPos().y, z);
        setupTrajectory();
    }
}

void AIBallisticsAction::update(f32 dt) {
    AIAction::update(dt);
    const f32 duration = getDuration();
    m_time += dt;
    if (!m_actor)
        return;
    if (m_time < duration) {
        const f32 t = m_time;
        // Computed from the launch point rather than added up per frame, so steps gather no
        // rounding drift. Gravity acts on y only: from height 0 with a speed of 10 and gravity
        // -10, the height after 1 second is 10 - 5 = 5.
        m_actor->setBoundWorldPos(Vec3d(m_launchPos.x + m_velocity.x * t,
                                        m_launchPos.y + m_velocity.y * t + 0.5f * m_gravity * t * t,
                                        m_launchPos.z + m_velocity.z * t));
        return;
    }
    // Uses the target itself, so a long last frame can't overshoot it. This repeats on each
    // further update while the action stays current.
    m_actor->setBoundWorldPos(m_targetPos);
    if (m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

void AIBallisticsAction::updateAnimInputs() {
    if (!m_animatedComponent)
        return;
    const i32 index = m_animatedComponent->findInputIndex(StringID("BallisticsCursor"));
    // An animation without this input is skipped, since a negative index means it was not found.
    if (index >= 0)
        m_animatedComponent->getInputs()[u32(index)].setFromF32(getCursor());
}

} // namespace ZOK
