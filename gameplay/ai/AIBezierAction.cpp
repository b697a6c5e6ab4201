/*
 * Moves the actor along a cubic curve by turning elapsed time into a parameter from 0 to 1 and
 * placing the actor at that point on each update. The points arrive by event through setupBezier,
 * activation resets the clock and disables physics, and deactivation gives physics its former
 * state back. Reaching parameter 1 reports the end to the behaviour, which decides what follows.
 */
#include "gameplay/ai/AIBezierAction.h"

#include <algorithm>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimatedComponent.h"
#include "engine/display/PhysComponent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PlayerAndTargetEvents.h"

namespace ZOK {

void AIBezierAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_orientToCurve);
    serializer->Serialize(nullptr, m_keepExitSpeed);
    serializer->Serialize(nullptr, m_speed);
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_easing);
}

AIAction* AIBezierAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIBezierAction(); }

const AIBezierAction_Template& AIBezierAction::bezierTemplate() const {
    // Shared fallback, so callers get a usable reference even when the template is missing or of
    // another class: speed 1, no duration, no easing.
    static const AIBezierAction_Template s_defaults;
    const AIBezierAction_Template* tpl = DynamicCast<AIBezierAction_Template>(m_template);
    return tpl ? *tpl : s_defaults;
}

void AIBezierAction::onActorLoaded(Pickable::HotReloadType type) {
    AIAction::onActorLoaded(type);
    m_anyPhysComponent = m_actor ? m_actor->GetComponent<PhysComponent>() : nullptr;
    if (m_actor && m_aiComponent)
        m_actor->registerEvent(EventSetupBezier::GetClassCRCStatic(), m_aiComponent);
}

void AIBezierAction::onActivate() {
    AIAction::onActivate();
    if (m_anyPhysComponent) {
        // Kept so that a mover already disabled stays so afterwards. A restart through setAction
        // deactivates first, so the restored state is saved, not the 1 set below.
        m_savedPhysDisabled = m_anyPhysComponent->isDisabled();
        m_anyPhysComponent->setDisabled(1);
    }
    m_time = 0.f;
    m_t = 0.f;
}

void AIBezierAction::onDeactivate() {
    AIAction::onDeactivate();
    if (m_anyPhysComponent)
        m_anyPhysComponent->setDisabled(m_savedPhysDisabled);
}

void AIBezierAction::onEvent(Event* event) {
    AIAction::onEvent(event);
    if (const EventSetupBezier* setup = DynamicCast<EventSetupBezier>(event))
        setupBezier(setup->m_p0, setup->m_p1, setup->m_p2, setup->m_p3);
}

// The clock isn't touched: points that arrive in mid-flight are followed from the current
// parameter on at the next update.
void AIBezierAction::setupBezier(const Vec3d& p0, const Vec3d& p1, const Vec3d& p2, const Vec3d& p3) {
    m_p0 = p0;
    m_p1 = p1;
    m_p2 = p2;
    m_p3 = p3;
    if (m_actor)
        m_actor->setBoundWorldPos(p0);
}

f32 AIBezierAction::ease(u32 easing, f32 u) {
    auto power = [](f32 x, int n) {
        f32 r = 1.f;
        for (int i = 0; i < n; ++i)
            r *= x;
        return r;
    };
    if (easing == 0)
        return u;
    // Easing 2 at u 0.5 gives 0.5 cubed, 0.125, a slow start. Easing 6 below has the same power
    // and gives 1 - 0.125 = 0.875, a slow end.
    if (easing <= 4)
        return power(u, int(easing) + 1);
    if (easing <= 8)
        return 1.f - power(1.f - u, int(easing) - 3);
    return 0.f;
}

// The four weights add up to 1 for any t; at 0.5 they are 1/8, 3/8, 3/8 and 1/8.
Vec3d AIBezierAction::pointAt(f32 t) const {
    const f32 v = 1.f - t;
    return m_p0 * (v * v * v) + m_p1 * (3.f * t * v * v) + m_p2 * (3.f * t * t * v) + m_p3 * (t * t * t);
}

Vec3d AIBezierAction::tangentAt(f32 t) const {
    const f32 v = 1.f - t;
    return (m_p1 - m_p0) * (3.f * v * v) + (m_p2 - m_p1) * (6.f * v * t) + (m_p3 - m_p2) * (3.f * t * t);
}

void AIBezierAction::update(f32 dt) {
    AIAction::update(dt);
    const AIBezierAction_Template& tpl = bezierTemplate();
    m_time += dt;
    if (tpl.m_duration > 0.f) {
        const f32 u = std::clamp(m_time / tpl.m_duration, 0.f, 1.f);
        m_t = std::clamp(ease(tpl.m_easing, u), 0.f, 1.f);
    } else {
        // Along the chord at the speed; with no chord the flight is over.
        const f32 chord = (m_p3 - m_p0).norm();
        // A chord of 10 at speed 2 gives t 0.5 after 2.5 seconds. The chord only sets the total
        // time; the pace along a bent curve varies.
        m_t = chord > 0.f ? std::clamp(m_time * tpl.m_speed / chord, 0.f, 1.f) : 1.f;
    }
    if (m_actor) {
        m_actor->setBoundWorldPos(pointAt(m_t));
        f32 angle = 0.f;
        if (tpl.m_orientToCurve) {
            const Vec2d tangent = tangentAt(m_t).truncateTo2D();
            const f32 length = tangent.norm();
            // The tangent vanishes where control points coincide, for instance at t 0 when m_p0
            // equals m_p1. Dividing would fail, so the angle stays 0 and the flip is left alone.
            if (length > 0.f) {
                int flipped = 0;
                AIUtils::getAngleAndFlipped(tangent / length, angle, flipped);
                m_actor->setFlipped(flipped);
            }
        }
        m_actor->setBoundWorldAngle(angle);
    }
    if (m_t >= 1.f) {
        // The speed is set before the behaviour is told, because onActionFinished may switch
        // actions and so run onDeactivate. The last leg isn't normalised: a leg of (3, 0) at
        // m_speed 2 gives (6, 0).
        if (m_anyPhysComponent && tpl.m_keepExitSpeed)
            m_anyPhysComponent->setSpeed((m_p3 - m_p2).truncateTo2D() * tpl.m_speed);
        if (m_aiBehavior)
            m_aiBehavior->onActionFinished();
    }
}

void AIBezierAction::updateAnimInputs() {
    if (!m_animatedComponent)
        return;
    const i32 index = m_animatedComponent->findInputIndex(StringID("BezierCursor"));
    if (index >= 0)
        m_animatedComponent->getInputs()[u32(index)].setFromF32(m_t);
}

} // namespace ZOK
