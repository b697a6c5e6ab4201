/*
 * Turns a hit into a flight and carries the actor through it, in one of three ways: thrown while
 * in the air, launched straight up, or flung through depth. The first two work through the physics
 * component: activation sets the friction and gravity multipliers aside and applies one force,
 * then each update moves a small state machine on and steers gravity with a hang timer followed by
 * a ramp timer. Saving must come before the first gravity change, since the restore writes back
 * whatever was saved. The third switches physics off and integrates its own speed until its time
 * is up. All three end by telling the behaviour that the action is finished, which may deactivate
 * the action inside that call.
 */
#include "game/ai/Bor_AIGround_ReceiveInAirHitAction.h"

#include "core/math/Seeder.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorBind.h"
#include "engine/events/EventShow.h"
#include "game/ai/Bor_AIAnimInputs.h"
#include "game/ai/Bor_AIGround_ReceiveUpperHitAction.h"
#include "game/ai/Bor_AIReceiveCameraEjectHitAction.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// --- in air ------------------------------------------------------------------------

void Bor_AIGround_ReceiveInAirHitAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base's fields come first, and each value is passed without a name, so its place in the
    // sequence is what ties it to its field. A new field belongs at the end, in step with the
    // data.
    Bor_AIGroundReceiveHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_gravityMultiplier);
    serializer->Serialize(nullptr, m_hitForce);
    serializer->Serialize(nullptr, m_hangTime);
    serializer->Serialize(nullptr, m_gravityRampTime);
    serializer->Serialize(nullptr, m_blocksHits);
}

AIAction* Bor_AIGround_ReceiveInAirHitAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIGround_ReceiveInAirHitAction();
}

Bor_AIGround_ReceiveInAirHitAction::Bor_AIGround_ReceiveInAirHitAction()
    : m_airPhys(nullptr), m_firstFrame(1), m_savedFriction(1.f), m_savedGravity(1.f), m_hangTimer(0.f),
      m_rampTimer(0.f), m_ejectionState(Ejection_Falling), m_hangDuration(0.f), m_stateTime(0.f) {}

// The physics component is looked up once here and may be null, so every later use tests it. The
// AI component is registered for the two event types because onEvent() is where the blocking query
// gets its answer.
void Bor_AIGround_ReceiveInAirHitAction::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIGroundReceiveHitAction::onActorLoaded(type);
    m_airPhys = m_actor ? m_actor->GetComponent<StickToPolylinePhysComponent>() : nullptr;
    if (m_actor && m_aiComponent) {
        m_actor->registerEvent(EventQueryBlocksHits::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventStimNotify::GetClassCRCStatic(), m_aiComponent);
    }
}

// Call this once per activation and before any other gravity change. A second call would save the
// reaction's own gravity as the value to go back to. Friction is saved but not changed here.
void Bor_AIGround_ReceiveInAirHitAction::saveMultipliers(f32 gravityMultiplier) {
    if (!m_airPhys)
        return;
    m_savedFriction = m_airPhys->getFrictionMultiplier();
    m_savedGravity = m_airPhys->getGravityMultiplier();
    m_airPhys->setGravityMultiplier(gravityMultiplier);
}

void Bor_AIGround_ReceiveInAirHitAction::restoreMultipliers() {
    // The timers are cleared even without a physics component. Activation loads them only when the
    // template asks for a hang or a ramp, so a leftover value would otherwise hold up the next
    // fall.
    m_hangTimer = 0.f;
    m_rampTimer = 0.f;
    if (!m_airPhys)
        return;
    m_airPhys->setFrictionMultiplier(m_savedFriction);
    m_airPhys->setGravityMultiplier(m_savedGravity);
}

void Bor_AIGround_ReceiveInAirHitAction::onActivate() {
    Bor_AIGroundReceiveHitAction::onActivate();
    const Bor_AIGround_ReceiveInAirHitAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveInAirHitAction_Template>(m_template);
    const f32 gravity = tpl ? tpl->m_gravityMultiplier : 1.f;
    saveMultipliers(gravity);
    m_firstFrame = 1;
    setupHitForce();
    // Either time is enough to start in the hanging state without gravity. With a hang time of 0
    // and a ramp of 0.5 s, the first updateGravity() finds the hang over, switches to falling and
    // begins the ramp at once.
    if (tpl && (tpl->m_hangTime > 0.f || tpl->m_gravityRampTime > 0.f)) {
        m_hangTimer = tpl->m_hangTime;
        m_rampTimer = tpl->m_gravityRampTime;
        if (m_airPhys)
            m_airPhys->setGravityMultiplier(0.f);
        setEjectionState(Ejection_Hanging);
    } else {
        setEjectionState(Ejection_Falling);
    }
    m_hangDuration = 0.f;
}

void Bor_AIGround_ReceiveInAirHitAction::setupHitForce() {
    const Bor_AIGround_ReceiveInAirHitAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveInAirHitAction_Template>(m_template);
    if (!m_airPhys)
        return;
    // Speed and pending forces are wiped first, so the throw depends on the hit alone and not on
    // how the actor was moving. The force follows the hit direction, and is zero when the template
    // has another type.
    m_airPhys->setSpeed(Vec2d(0.f, 0.f));
    m_airPhys->resetForces();
    m_airPhys->setForce(m_hitDir * (tpl ? tpl->m_hitForce : 0.f));
}

void Bor_AIGround_ReceiveInAirHitAction::onDeactivate() {
    Bor_AIGroundReceiveHitAction::onDeactivate();
    restoreMultipliers();
}

void Bor_AIGround_ReceiveInAirHitAction::updateHit(f32 dt) {
    m_stateTime += dt;
    // Two ways lead to recovery: a landing in any earlier state, or a fall that lasts longer than
    // MaxFallTime. The state time restarts at each state change, so hanging does not count towards
    // that limit: after a hang of 1 s the fall gives up about 4 s after the hit.
    if ((m_landed && m_ejectionState != Ejection_Recovering) ||
        (!m_landed && m_ejectionState == Ejection_Falling && m_stateTime > MaxFallTime)) {
        if (m_airPhys)
            m_airPhys->setGravityMultiplier(m_savedGravity);
        setEjectionState(Ejection_Recovering);
    }
    Bor_AIGroundReceiveHitAction::updateHit(dt);
    if (m_ejectionState == Ejection_Recovering) {
        const bool onEdge = m_airPhys && m_airPhys->getStickedEdge();
        // The normal end needs a finished animation and an edge under the actor, and is refused
        // during the activation's first update. The time limit ignores all of that, so an actor
        // that never finds an edge still leaves the reaction. It counts from the entry into
        // recovery, not from the hit.
        if ((isAnimFinished() && !m_firstFrame && onEdge) || m_stateTime > MaxRecoverTime) {
            if (m_aiBehavior)
                m_aiBehavior->onActionFinished();
            return;
        }
    }
    // This total feeds the animation input. It is not reset when the fall begins, so the input
    // keeps the full hang length until the next activation.
    if (m_ejectionState == Ejection_Hanging)
        m_hangDuration += dt;
}

void Bor_AIGround_ReceiveInAirHitAction::updateGravity(f32 dt, f32 gravityMultiplier, f32 rampTime) {
    // The timer stops at zero instead of going negative. While any of it is left, gravity is
    // written as 0 on every update and the ramp timer does not move.
    m_hangTimer = m_hangTimer - dt > 0.f ? m_hangTimer - dt : 0.f;
    if (m_hangTimer > 0.f) {
        if (m_airPhys)
            m_airPhys->setGravityMultiplier(0.f);
        return;
    }
    if (m_ejectionState == Ejection_Hanging)
        setEjectionState(Ejection_Falling);
    m_rampTimer = m_rampTimer - dt > 0.f ? m_rampTimer - dt : 0.f;
    if (!m_airPhys)
        return;
    // The multiplier climbs by 1 in total over the ramp and ends at the requested value. With a
    // multiplier of 1 and a ramp of 0.5 s, 0.25 s left gives 1 - 0.5 = 0.5. The rampTime test also
    // keeps the division away from zero.
    if (m_rampTimer > 0.f && rampTime > 0.f)
        m_airPhys->setGravityMultiplier(gravityMultiplier - m_rampTimer / rampTime);
    else
        m_airPhys->setGravityMultiplier(gravityMultiplier);
}

void Bor_AIGround_ReceiveInAirHitAction::update(f32 dt) {
    AIAction::update(dt);
    // The current action is noted before updateHit() because a finish in there may run
    // onDeactivate(), which puts the saved gravity back. Going on to updateGravity() would then
    // overwrite the restored value on an actor that another action already controls.
    const AIBehavior* owner = m_aiBehavior;
    const AIAction* before = owner ? owner->getCurrentAction() : nullptr;
    updateHit(dt);
    // Finished in updateHit: the behaviour has moved on.
    if (owner && owner->getCurrentAction() != before)
        return;
    const Bor_AIGround_ReceiveInAirHitAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveInAirHitAction_Template>(m_template);
    updateGravity(dt, tpl ? tpl->m_gravityMultiplier : 1.f, tpl ? tpl->m_gravityRampTime : 0.f);
    m_firstFrame = 0;
}

// Events of other types fail the cast and pass through untouched, so callers can hand over every
// event they receive.
void Bor_AIGround_ReceiveInAirHitAction::answerBlocksHits(Event* event, i32 blocks) {
    if (EventQueryBlocksHits* query = DynamicCast<EventQueryBlocksHits>(event))
        query->setBlocks(blocks);
}

void Bor_AIGround_ReceiveInAirHitAction::onEvent(Event* event) {
    Bor_AIGroundReceiveHitAction::onEvent(event);
    const Bor_AIGround_ReceiveInAirHitAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveInAirHitAction_Template>(m_template);
    answerBlocksHits(event, tpl ? tpl->m_blocksHits : 0);
}

void Bor_AIGround_ReceiveInAirHitAction::updateAnimInputs() {
    Bor_AIGroundReceiveHitAction::updateAnimInputs();
    // The state goes out as its enum number, 0 to 3, so the animation data depends on the order of
    // EjectionState.
    setAIAnimInput(m_animatedComponent, StringID(StateInput), u32(m_ejectionState));
    setAIAnimInputF32(m_animatedComponent, StringID(HangDurationInput), m_hangDuration);
}

// --- upper -------------------------------------------------------------------------

void Bor_AIGround_ReceiveUpperHitAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIGroundReceiveHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_gravityMultiplier);
    serializer->Serialize(nullptr, m_upForce);
    serializer->Serialize(nullptr, m_hangTime);
    serializer->Serialize(nullptr, m_gravityRampTime);
    serializer->Serialize(nullptr, m_blocksHits);
    serializer->Serialize(nullptr, m_extraGravity);
    serializer->Serialize(nullptr, m_extraGravityHeight);
}

AIAction* Bor_AIGround_ReceiveUpperHitAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIGround_ReceiveUpperHitAction();
}

void Bor_AIGround_ReceiveUpperHitAction::onActivate() {
    Bor_AIGroundReceiveHitAction::onActivate();
    const Bor_AIGround_ReceiveUpperHitAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveUpperHitAction_Template>(m_template);
    saveMultipliers(tpl ? tpl->m_gravityMultiplier : 1.f);
    m_firstFrame = 1;
    // The launch begins undecided and with gravity on, unlike the reaction above, which may hang
    // from its first moment. Here hanging belongs to the top of the flight.
    setEjectionState(Ejection_Undecided);
    m_hangDuration = 0.f;
    setupHitForce();
    m_apexReached = 0;
    // The timers are only loaded here. They start to run when update() has seen the apex, so the
    // length of the climb takes nothing from the hang.
    if (tpl && (tpl->m_hangTime > 0.f || tpl->m_gravityRampTime > 0.f)) {
        m_hangTimer = tpl->m_hangTime;
        m_rampTimer = tpl->m_gravityRampTime;
    }
    m_startHeight = m_actor ? m_actor->getPos().y : 0.f;
}

void Bor_AIGround_ReceiveUpperHitAction::setupHitForce() {
    const Bor_AIGround_ReceiveUpperHitAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveUpperHitAction_Template>(m_template);
    if (!m_airPhys)
        return;
    m_airPhys->setSpeed(Vec2d(0.f, 0.f));
    m_airPhys->resetForces();
    // The push goes straight up along world y and the hit direction plays no part. Clearing speed
    // and forces first makes the launch the same for a running and a standing actor.
    m_airPhys->setForce(Vec2d(0.f, 1.f) * (tpl ? tpl->m_upForce : 0.f));
}

void Bor_AIGround_ReceiveUpperHitAction::onEvent(Event* event) {
    Bor_AIGroundReceiveHitAction::onEvent(event);
    const Bor_AIGround_ReceiveUpperHitAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveUpperHitAction_Template>(m_template);
    answerBlocksHits(event, tpl ? tpl->m_blocksHits : 0);
}

void Bor_AIGround_ReceiveUpperHitAction::update(f32 dt) {
    AIAction::update(dt);
    updateHit(dt);
    const Bor_AIGround_ReceiveUpperHitAction_Template* tpl =
        DynamicCast<Bor_AIGround_ReceiveUpperHitAction_Template>(m_template);
    bool enteredRecovery = false;
    // The undecided state is left out of this test, so ground contact while the launch is just
    // starting is not taken here for the landing that ends it.
    if (m_landed && m_ejectionState != Ejection_Undecided && m_ejectionState != Ejection_Recovering) {
        setEjectionState(Ejection_Recovering);
        if (m_airPhys)
            m_airPhys->setGravityMultiplier(m_savedGravity);
        enteredRecovery = true;
    }
    // The update that enters recovery does not test for the end, because isAnimFinished() could
    // still be speaking of the animation played before the state changed.
    if (m_ejectionState == Ejection_Recovering && !enteredRecovery) {
        if (isAnimFinished() && !m_firstFrame && m_airPhys && m_airPhys->getStickedEdge()) {
            if (m_aiBehavior)
                m_aiBehavior->onActionFinished();
            // Leave at once: the call above may have deactivated this action, and the code below
            // would write gravity again.
            return;
        }
    }
    const f32 gravity = tpl ? tpl->m_gravityMultiplier : 1.f;
    if (m_airPhys && !m_apexReached) {
        // The apex is the first update in which the actor moves down and touches no edge. Its
        // speed is cleared, sideways motion included, so the drop starts from rest. Without a hang
        // or ramp time, gravity stays as it is and the next update turns hanging into falling.
        if (m_airPhys->getSpeed().y < 0.f && !m_airPhys->getStickedEdge()) {
            m_apexReached = 1;
            setEjectionState(Ejection_Hanging);
            m_airPhys->setSpeed(Vec2d(0.f, 0.f));
            if (tpl && (tpl->m_hangTime > 0.f || tpl->m_gravityRampTime > 0.f))
                m_airPhys->setGravityMultiplier(0.f);
        } else {
            f32 extra = 0.f;
            // The extra pull is strongest at the start height and fades to nothing at
            // m_extraGravityHeight. With an extra of 2, a height of 4 and a gravity multiplier of
            // 1, the result is 3 at the start, 2 after rising 2 units, and 1 from 4 units up,
            // where the clamp below stops it from going negative.
            if (tpl && tpl->m_extraGravity > 0.f && tpl->m_extraGravityHeight > 0.f && m_actor)
                extra = (1.f - (m_actor->getPos().y - m_startHeight) / tpl->m_extraGravityHeight) * tpl->m_extraGravity;
            m_airPhys->setGravityMultiplier((extra > 0.f ? extra : 0.f) + gravity);
        }
    } else if (m_apexReached) {
        // This begins in the update after the apex, so the hang timer loses nothing in the apex
        // update itself.
        updateGravity(dt, gravity, tpl ? tpl->m_gravityRampTime : 0.f);
    }
    if (m_ejectionState == Ejection_Hanging)
        m_hangDuration += dt;
    m_firstFrame = 0;
}

// --- camera eject ------------------------------------------------------------------

Bor_AIReceiveCameraEjectHitAction_Template::Bor_AIReceiveCameraEjectHitAction_Template()
    : m_minSpeed(1.f, 1.f, 15.f), m_maxSpeed(2.f, 2.f, 20.f), m_minDepthSpeed(7.f), m_depthDeceleration(20.f),
      m_gravityFactor(0.1f), m_duration(5.f), m_depthSign(0), m_spinSpeed(0.f), m_speedSigns(0.f, 0.f), m_fadeTime(0.f),
      m_fadeStart(-1.f) {}

void Bor_AIReceiveCameraEjectHitAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // As above, the values are matched by position after the base's own, so the sequence must stay
    // as it is.
    Bor_AIReceiveHitAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_minSpeed);
    serializer->Serialize(nullptr, m_maxSpeed);
    serializer->Serialize(nullptr, m_minDepthSpeed);
    serializer->Serialize(nullptr, m_depthDeceleration);
    serializer->Serialize(nullptr, m_gravityFactor);
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_depthSign);
    serializer->Serialize(nullptr, m_spinSpeed);
    serializer->Serialize(nullptr, m_speedSigns);
    serializer->Serialize(nullptr, m_fadeTime);
    serializer->Serialize(nullptr, m_fadeStart);
}

AIAction* Bor_AIReceiveCameraEjectHitAction_Template::createAIAction() const {
    return new (MemoryId::mId_System) Bor_AIReceiveCameraEjectHitAction();
}

void Bor_AIReceiveCameraEjectHitAction::onActivate() {
    Bor_AIReceiveHitAction::onActivate();
    const Bor_AIReceiveCameraEjectHitAction_Template* tpl =
        DynamicCast<Bor_AIReceiveCameraEjectHitAction_Template>(m_template);
    // A default template stands in when the real one has another type, so the code below can read
    // t without further tests.
    const Bor_AIReceiveCameraEjectHitAction_Template defaults;
    const Bor_AIReceiveCameraEjectHitAction_Template& t = tpl ? *tpl : defaults;
    // From here update() writes the position itself, and an active physics component could move
    // the actor as well.
    if (m_physComponent)
        m_physComponent->setDisabled(1);
    if (m_actor) {
        // A parent could keep carrying the actor along while update() moves it. An existing bind
        // is disabled, and without one a valid parent link is cut instead.
        if (ActorBind* bind = m_actor->getParentBind())
            bind->setRuntimeDisabled(1);
        else if (m_actor->getBinding()->getParent().isValid())
            m_actor->getBinding()->unbindFromParent();
    }
    Seeder& seeder = Seeder::getSharedSeeder();
    Vec2d speed;
    // Each axis gets its own draw between its two limits. With the default depth limits of 15 and
    // 20, a draw of 0.5 gives 17.5.
    speed.x = t.m_minSpeed.x + (t.m_maxSpeed.x - t.m_minSpeed.x) * seeder.GetFloat();
    speed.y = t.m_minSpeed.y + (t.m_maxSpeed.y - t.m_minSpeed.y) * seeder.GetFloat();
    f32 depth = t.m_minSpeed.z + (t.m_maxSpeed.z - t.m_minSpeed.z) * seeder.GetFloat();
    // One nonzero sign is enough for both to be multiplied in, so signs of (-1, 0) reverse x and
    // cancel the vertical speed. With both at zero, x follows the side the hit pushes towards and
    // y keeps its drawn value.
    if (t.m_speedSigns.x != 0.f || t.m_speedSigns.y != 0.f) {
        speed.x *= t.m_speedSigns.x;
        speed.y *= t.m_speedSigns.y;
    } else if (m_hitDir.x < 0.f) {
        speed.x = -speed.x;
    }
    // Zero leaves the depth direction to a coin toss, a negative sign reverses it and a positive
    // one keeps it as drawn.
    if (t.m_depthSign == 0) {
        if (seeder.GetFloat() <= 0.5f)
            depth = -depth;
    } else if (t.m_depthSign < 0) {
        depth = -depth;
    }
    m_speed = speed;
    m_depthSpeed = depth;
    m_timeLeft = t.m_duration;
    if (m_fxControllerComponent && m_actor) {
        const u32 handle = m_fxControllerComponent->playFX(StringID("Eject"));
        m_fxControllerComponent->setFXPos(handle, m_actor->getPos());
    }
}

void Bor_AIReceiveCameraEjectHitAction::update(f32 dt) {
    AIAction::update(dt);
    const Bor_AIReceiveCameraEjectHitAction_Template* tpl =
        DynamicCast<Bor_AIReceiveCameraEjectHitAction_Template>(m_template);
    const Bor_AIReceiveCameraEjectHitAction_Template defaults;
    const Bor_AIReceiveCameraEjectHitAction_Template& t = tpl ? *tpl : defaults;
    // The depth speed slows down but keeps its direction and never drops below the minimum. With
    // the defaults, 17.5 becomes 15.5 after 0.1 s and settles at 7; a speed of -17.5 settles at
    // -7.
    if (m_depthSpeed > 0.f) {
        const f32 v = m_depthSpeed - t.m_depthDeceleration * dt;
        m_depthSpeed = v > t.m_minDepthSpeed ? v : t.m_minDepthSpeed;
    } else {
        const f32 v = m_depthSpeed + t.m_depthDeceleration * dt;
        m_depthSpeed = v < -t.m_minDepthSpeed ? v : -t.m_minDepthSpeed;
    }
    if (m_aiComponent)
        m_speed = m_speed + m_aiComponent->getCurrentGravity() * (t.m_gravityFactor * dt);
    if (m_actor) {
        const Vec3d& p = m_actor->getPos();
        m_actor->setPos(Vec3d(p.x + m_speed.x * dt, p.y + m_speed.y * dt, p.z + m_depthSpeed * dt));
        m_actor->setAngle(canonizeAngle(m_actor->getAngle() + t.m_spinSpeed * dt));
    }
    const f32 elapsedBefore = t.m_duration - m_timeLeft;
    m_timeLeft -= dt;
    const f32 elapsed = t.m_duration - m_timeLeft;
    // The fade goes out in the one update whose step crosses the start time. With a start of 4 s,
    // a step from 3.98 to 4.01 sends it and the next does not. A start of zero or less, as by
    // default, means no fade.
    const bool fade = t.m_fadeStart > 0.f && elapsedBefore < t.m_fadeStart && elapsed >= t.m_fadeStart;
    // The fade is sent before the finish: the behaviour may deactivate this
    // action in the finish call.
    if (fade && m_actor) {
        EventShow show(0.f, t.m_fadeTime);
        show.setSender(m_actor->getRef());
        show.setColor(Color(1.f, 1.f, 1.f, 1.f));
        show.setChangeColor(0);
        // Both flags are off so that the fade does not remove or disable the actor; the timer
        // below decides when the reaction ends.
        show.setDestroyWhenDone(0);
        show.setDisableWhenDone(0);
        m_actor->onEvent(&show);
    }
    if (m_timeLeft <= 0.f && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
