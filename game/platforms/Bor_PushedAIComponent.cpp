/*
 * Gathers pushes, punches, landings and blocked contacts into one force on the actor, then hands
 * it to the physics once per step. The event handlers don't touch the physics component: they add
 * to m_force or set m_blocked. Update caps the speed, feeds the rolling effect and the sound
 * input, adds a rebound if blocked, and passes the force on and clears it. onActorLoaded has to
 * run first, as it finds the components and registers for the events.
 */
#include "game/platforms/Bor_PushedAIComponent.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/clock/FrameClock.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/FriezeEvents.h"
#include "game/events/Bor_GameplayStims.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

// Shared by every instance; Update raises it to the highest capped speed seen and does not lower
// it.
f32 Bor_PushedAIComponent::s_topSpeed = 0.f;

void Bor_PushedAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base record comes first and the fields are passed without names, so keep this order in
    // step with the stored data.
    Bor_AIComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_queryFaction);
    serializer->Serialize(nullptr, m_forceGain);
    serializer->Serialize(nullptr, m_maxSpeed);
    serializer->Serialize(nullptr, m_reboundFactor);
    serializer->Serialize(nullptr, m_punchForce);
    serializer->Serialize(nullptr, m_strongPunchForce);
    serializer->Serialize(nullptr, m_landingFactor);
    serializer->Serialize(nullptr, m_extraHorizontalLandingFactor);
}

ActorComponent* Bor_PushedAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_PushedAIComponent();
}

u32 Bor_PushedAIComponent_Template::getComponentClassCRC() const { return Bor_PushedAIComponent::GetClassCRCStatic(); }

Bor_PushedAIComponent::Bor_PushedAIComponent() { m_leavers.reserve(5); }

// Null when the template is absent or of another class, so callers test the result before using
// it.
const Bor_PushedAIComponent_Template* Bor_PushedAIComponent::getPushedTemplate() const {
    return DynamicCast<Bor_PushedAIComponent_Template>(m_template);
}

void Bor_PushedAIComponent::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIComponent::onActorLoaded(type);
    if (!m_actor)
        return;
    // Each of these may be null; the methods that use them check first, and without the physics
    // component Update does nothing.
    m_phys = m_actor->GetComponent<StickToPolylinePhysComponent>();
    m_fx = m_actor->GetComponent<FXControllerComponent>();
    m_sound = m_actor->GetComponent<SoundComponent>();
    m_actor->registerEvent(EventPushForce::GetClassCRCStatic(), this);
    m_actor->registerEvent(PunchStim::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventBlockedByPolyline::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventQueryFaction::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventQueryCanStickOrCollide::GetClassCRCStatic(), this);
}

void Bor_PushedAIComponent::onEvent(Event* event) {
    Bor_AIComponent::onEvent(event);
    if (const EventPushForce* push = DynamicCast<EventPushForce>(event)) {
        processPush(push);
    } else if (PunchStim* punch = DynamicCast<PunchStim>(event)) {
        processHit(punch);
    } else if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        processStickOnPolyline(stick);
    } else if (const EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event)) {
        processBlockedByPolyline(blocked);
    } else if (EventQueryFaction* query = DynamicCast<EventQueryFaction>(event)) {
        // The answer is written into the event itself for the sender to read back.
        if (const Bor_PushedAIComponent_Template* tpl = getPushedTemplate())
            query->setFaction(tpl->m_queryFaction);
    }
    // EventQueryCanStickOrCollide is left with its defaults.
}

// Relies on onEvent having cast the event successfully, as the pointer is not tested. A push of
// (50, 0) adds (5, 0).
void Bor_PushedAIComponent::processPush(const EventPushForce* event) { m_force += event->getForce() * 0.1f; }

void Bor_PushedAIComponent::processHit(PunchStim* stim) {
    const Bor_PushedAIComponent_Template* tpl = getPushedTemplate();
    if (!stim || !tpl || !m_actor || stim->getSender() == m_actor->getRef() ||
        !AIUtils::isEnemyHit(stim, AIUtils::getFaction(m_actor), nullptr))
        return;
    if (m_fx) {
        const u32 handle =
            m_fx->playFeedback(stim->getSender(), stim->getActionFromHit(), m_actor->getRef(), StringID());
        m_fx->setFXPos(handle, stim->getFxPos());
    }
    const bool upward = stim->m_receiveHitType == 1 || stim->m_receiveHitType == 2;
    const Vec2d dir = upward ? Vec2d::Up : stim->getDirection().normalized();
    const u32 level = stim->getLevel();
    const f32 force = level <= 1 ? tpl->m_punchForce : (level == 2 ? tpl->m_strongPunchForce : 0.f);
    Vec2d push = dir * force;
    // A hit on a blocked actor is turned round and scaled: a push of (100, 0) with a rebound
    // factor of 0.5 becomes (-50, 0). Clearing the flag keeps Update from adding its own rebound
    // for the same contact.
    if (m_blocked) {
        push = push * -tpl->m_reboundFactor;
        m_blocked = 0;
    }
    m_force += push;
}

void Bor_PushedAIComponent::processStickOnPolyline(const EventStickOnPolyline* event) {
    const Bor_PushedAIComponent_Template* tpl = getPushedTemplate();
    if (!event || !tpl)
        return;
    const u32 now = FrameClock::main().getFrameCount();
    if (event->getStuck()) {
        // An actor landing again fewer than LandAgainFrames after it left adds no force, so brief
        // losses of contact don't count as fresh landings.
        for (const ActorSticked& leaver : m_leavers)
            if (leaver.m_actor == event->getActor() && now - leaver.m_frame < LandAgainFrames)
                return;
        const Vec2d& v = event->getSpeed();
        // The extra factor applies to x alone: speed (2, -5) with landing factor 0.5 and extra
        // factor 2 adds (2, -2.5).
        m_force += Vec2d(v.x * tpl->m_landingFactor * tpl->m_extraHorizontalLandingFactor, v.y * tpl->m_landingFactor);
        return;
    }
    bool known = false;
    for (u32 i = 0; i < m_leavers.size();) {
        if (m_leavers[i].m_actor == event->getActor()) {
            m_leavers[i].m_frame = now;
            known = true;
        } else if (!AIUtils::getActor(m_leavers[i].m_actor)) {
            // An actor that has gone never lands again: its record would
            // otherwise stay for ever.
            m_leavers[i] = m_leavers.back();
            m_leavers.pop_back();
            continue;
        }
        ++i;
    }
    if (!known) {
        ActorSticked leaver;
        leaver.m_actor = event->getActor();
        leaver.m_frame = now;
        m_leavers.push_back(leaver);
    }
}

// Only a flag is set, because the rebound needs the step time and the speed kept from the previous
// step, both at hand in Update.
void Bor_PushedAIComponent::processBlockedByPolyline(const EventBlockedByPolyline*) { m_blocked = 1; }

void Bor_PushedAIComponent::updateRollingFx(f32 speed) {
    if (!m_fx || !m_phys)
        return;
    // An effect that has ended by itself counts as not playing, so it starts again while the actor
    // is stuck and moving.
    const bool playing = m_rollingFx != FXControllerComponent::InvalidHandle && m_fx->isPlaying(m_rollingFx);
    if (m_phys->isStuck() && !playing && speed > 0.f) {
        m_rollingFx = m_fx->playFX(StringID(RollingFx));
    } else if (playing && (!m_phys->isStuck() || speed == 0.f)) {
        m_fx->stopFX(m_rollingFx, 0);
        m_rollingFx = FXControllerComponent::InvalidHandle;
    }
}

void Bor_PushedAIComponent::Update(f32 dt) {
    const Bor_PushedAIComponent_Template* tpl = getPushedTemplate();
    // A step of no time (the cheats' pause) would divide the rebound by 0:
    // nothing moves, and what was gathered waits for the next step.
    if (!tpl || !m_phys || !(dt > 0.f))
        return;
    Vec2d v = m_phys->getSpeed();
    const f32 s = v.norm();
    const f32 most = tpl->m_maxSpeed > 0.f ? tpl->m_maxSpeed : 0.f;
    // With a maximum of 10, speed (12, 16) has norm 20 and becomes (6, 8). Being above a
    // non-negative maximum also means s is not 0 in the division. The effect and sound below still
    // get the uncapped s.
    if (s > most) {
        v = v * (most / s);
        m_phys->setSpeed(v);
    }
    updateRollingFx(s);
    if (m_sound) {
        const i32 input = m_sound->findInputIndex(StringID("Speed"));
        if (input >= 0)
            m_sound->getInputs()[u32(input)].setValue(s);
    }
    // Must run before m_previousSpeed is overwritten, since it reverses the speed of the step
    // before. With speed (4, 0), factor 0.5 and dt 0.02 it adds (-100, 0). If that speed was zero,
    // the flag stays set for a later step or hit.
    if (m_blocked && (m_previousSpeed.x != 0.f || m_previousSpeed.y != 0.f)) {
        m_force += m_previousSpeed * (-tpl->m_reboundFactor / dt);
        m_blocked = 0;
    }
    m_previousSpeed = m_phys->getSpeed();
    if (m_previousSpeed.norm() > s_topSpeed)
        s_topSpeed = m_previousSpeed.norm();
    if (m_force.x != 0.f || m_force.y != 0.f) {
        // Full speed along +x or +y takes no more force on that axis; motion
        // toward -x or -y is never attenuated. Without a positive maximum no
        // force goes through.
        Vec2d r(1.f, 1.f);
        if (most > 0.f)
            r = Vec2d(AIUtils::limit(v.x / most, 0.f, 1.f), AIUtils::limit(v.y / most, 0.f, 1.f));
        // At (6, 8) with a maximum of 10, r is (0.6, 0.8), so 40% of the x force and 20% of the y
        // force remain, before the gain.
        const Vec2d add(m_force.x * tpl->m_forceGain * (1.f - r.x), m_force.y * tpl->m_forceGain * (1.f - r.y));
        m_phys->setForce(m_phys->getForce() + add);
        // Cleared once handed over, so that each push counts in a single step.
        m_force = Vec2d(0.f, 0.f);
    }
}

} // namespace ZOK
