/*
 * Adds a leap to the polyline punch, driven by three animation markers. onEvent just records each
 * marker as a request; update carries them out on the mover, in the order jump, gravity off,
 * gravity back. Once the jump force is given, the first later update that finds the mover on a
 * polyline ends the action. The gravity multiplier is borrowed from the mover, so a stop marker or
 * the deactivation has to give it back.
 */
#include "game/ai/Bor_AIPerformHitPolylineJumpPunchAction.h"

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimMarkerEvent.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

Bor_AIPerformHitPolylineJumpPunchAction_Template::Bor_AIPerformHitPolylineJumpPunchAction_Template()
    : m_jumpUpForce(200.f), m_jumpForwardForce(0.f), m_unused(1.f) {}

void Bor_AIPerformHitPolylineJumpPunchAction_Template::SerializeImpl(CSerializerObject* serializer,
                                                                     ESerializeFlags flags) {
    Bor_AIPerformHitPolylinePunchAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_jumpUpForce);
    serializer->Serialize(nullptr, m_jumpForwardForce);
    serializer->Serialize(nullptr, m_unused);
}

AIAction* Bor_AIPerformHitPolylineJumpPunchAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIPerformHitPolylineJumpPunchAction();
}

Bor_AIPerformHitPolylineJumpPunchAction::Bor_AIPerformHitPolylineJumpPunchAction()
    : m_mover(nullptr), m_savedGravityMultiplier(1.f), m_gravitySaved(0), m_jumpRequested(0),
      m_antigravStartRequested(0), m_antigravStopRequested(0), m_hasJumped(0) {}

void Bor_AIPerformHitPolylineJumpPunchAction::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIPerformHitPolylinePunchAction::onActorLoaded(type);
    // May be null, without an actor or without that component, so each use of the mover is
    // guarded.
    m_mover = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
}

void Bor_AIPerformHitPolylineJumpPunchAction::onActivate() {
    Bor_AIPerformHitPolylinePunchAction::onActivate();
    if (m_mover) {
        // The leap starts from rest: speed or force left from before would otherwise add to the
        // jump.
        m_mover->setSpeed(Vec2d(0.f, 0.f));
        m_mover->setForce(Vec2d(0.f, 0.f));
    }
    m_jumpRequested = 0;
    m_antigravStartRequested = 0;
    m_antigravStopRequested = 0;
    m_hasJumped = 0;
    // Forgets the saved value without applying it, relying on onDeactivate having already restored
    // gravity after the previous run.
    m_gravitySaved = 0;
}

void Bor_AIPerformHitPolylineJumpPunchAction::onEvent(Event* event) {
    Bor_AIPerformHitPolylinePunchAction::onEvent(event);
    const AnimGameplayEvent* marker = DynamicCast<AnimGameplayEvent>(event);
    if (!marker)
        return;
    if (marker->m_name == StringID("MRK_Jump"))
        m_jumpRequested = 1;
    else if (marker->m_name == StringID("MRK_Antigrav_Start"))
        m_antigravStartRequested = 1;
    else if (marker->m_name == StringID("MRK_Antigrav_Stop"))
        m_antigravStopRequested = 1;
}

void Bor_AIPerformHitPolylineJumpPunchAction::restoreGravity() {
    // Acts once per save: a stop without a start, or a deactivation after a stop, leaves the
    // mover's multiplier alone.
    if (m_mover && m_gravitySaved)
        m_mover->setGravityMultiplier(m_savedGravityMultiplier);
    m_gravitySaved = 0;
}

void Bor_AIPerformHitPolylineJumpPunchAction::update(f32 dt) {
    Bor_AIPerformHitPolylinePunchAction::update(dt);
    // Checked before the jump request because on the frame of the jump the mover may still be on
    // the ground it leaves; testing afterwards would take that for a landing.
    if (m_hasJumped && m_mover && m_mover->getStickedPolyline()) {
        m_hasJumped = 0;
        if (m_aiBehavior)
            m_aiBehavior->onActionFinished();
        return;
    }
    if (m_jumpRequested) {
        m_jumpRequested = 0;
        if (m_mover && m_actor) {
            const Bor_AIPerformHitPolylineJumpPunchAction_Template* tpl =
                DynamicCast<Bor_AIPerformHitPolylineJumpPunchAction_Template>(m_template);
            const f32 up = tpl ? tpl->m_jumpUpForce : 200.f;
            const f32 forward = tpl ? tpl->m_jumpForwardForce : 0.f;
            const f32 angle = m_actor->getAngle();
            const Vec2d look = AIUtils::getLookDir(angle, m_actor->isFlipped());
            // Forward is built from the x axis, so facing left needs a mirrored angle: at angle 0
            // it becomes pi, which turns (1, 0) into (-1, 0).
            const f32 jumpAngle = look.dot(Vec2d(1.f, 0.f)) > 0.f ? angle : MTH_PI - angle;
            Vec2d force = m_mover->getForce();
            // Up follows the actor's own tilt. At angle 0 with the default forces this adds (0,
            // 200) and nothing sideways.
            force += Vec2d(0.f, 1.f).Rotate(angle) * up;
            force += Vec2d(1.f, 0.f).Rotate(jumpAngle) * forward;
            m_mover->setForce(force);
            m_hasJumped = 1;
        }
    }
    // Handled before the stop, so when both markers come in the same frame gravity ends up back at
    // its saved value. Example: a multiplier of 0.5 is saved, set to 0, then set to 0.5 again.
    if (m_antigravStartRequested) {
        m_antigravStartRequested = 0;
        if (m_mover) {
            // A second start keeps the value the first one saved.
            if (!m_gravitySaved) {
                m_savedGravityMultiplier = m_mover->getGravityMultiplier();
                m_gravitySaved = 1;
            }
            m_mover->setGravityMultiplier(0.f);
        }
    }
    if (m_antigravStopRequested) {
        m_antigravStopRequested = 0;
        restoreGravity();
    }
}

void Bor_AIPerformHitPolylineJumpPunchAction::onDeactivate() {
    Bor_AIPerformHitPolylinePunchAction::onDeactivate();
    // Covers an action cut short between the two gravity markers, which would otherwise leave the
    // mover weightless for whatever runs next.
    restoreGravity();
}

} // namespace ZOK
