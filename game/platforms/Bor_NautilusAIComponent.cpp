/*
 * Turns the actor according to how its riders move around its centre. Stick and unstick events
 * keep the rider list; Update compares the riders' polar angles with those stored a frame earlier,
 * makes a wanted speed of the largest difference and ramps m_speed toward it. The resulting step
 * changes m_angle first, then the actor's rotation, the riders' stored angles, the rolling offset,
 * the published input and the effects, which read the new angle. Loading must come before init,
 * because it fetches the components and replaces unset limits with the template's. Air-control
 * queries and the sound input read m_speed as the last Update left it.
 */
#include "game/platforms/Bor_NautilusAIComponent.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "engine/actors/Actor.h"
#include "engine/display/SoundComponent.h"
#include "engine/events/FriezeEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "game/events/Bor_PlayerEvents.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/platforms/Bor_RideInputs.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/fx/FXControllerComponent.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

namespace {
// Marks a limit the scene record did not set; onActorLoaded compares against exactly this value.
constexpr f32 UnsetLimit = FLT_MAX;

// v moved toward target by at most step, never past it.
f32 approach(f32 v, f32 target, f32 step) {
    // From 1 toward 2 with a step of 0.3 this gives 1.3; from 1.9 it gives 2, so the speed settles
    // on its target instead of swinging around it.
    if (v < target)
        return std::min(v + step, target);
    return std::max(v - step, target);
}
} // namespace

Bor_NautilusAIComponent_Template::Bor_NautilusAIComponent_Template()
    : m_acceleration(true, 30.f), m_deceleration(true, 30.f), m_turnBackSpeed(), m_slowDownZone(true, 15.f),
      m_angleInput("Cursor"), m_airControlLow(true, 5.f), m_airControlHigh(true, 90.f), m_spinFxStart(true, 5.f),
      m_spinFxStop(true, 10.f), m_endZone(true, 5.f), m_endRearm(true, 10.f), m_returnZone(true, 15.f) {
    // Called here as well so that the inverse of the return zone is valid for a template that was
    // built in code and not loaded.
    onTemplateLoaded();
}

void Bor_NautilusAIComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    // The fields are passed without names, so their order is the layout of the record: moving a
    // line changes which value lands in which field.
    serializer->Serialize(nullptr, m_pushGain);
    serializer->Serialize(nullptr, m_acceleration);
    serializer->Serialize(nullptr, m_deceleration);
    serializer->Serialize(nullptr, m_restDelay);
    serializer->Serialize(nullptr, m_turnBackSpeed);
    serializer->Serialize(nullptr, m_rollingRadius);
    serializer->Serialize(nullptr, m_lowerLimit);
    serializer->Serialize(nullptr, m_upperLimit);
    serializer->Serialize(nullptr, m_lockLower);
    serializer->Serialize(nullptr, m_lockUpper);
    serializer->Serialize(nullptr, m_slowDownZone);
    serializer->Serialize(nullptr, m_angleInput);
    serializer->Serialize(nullptr, m_airControlLow);
    serializer->Serialize(nullptr, m_airControlHigh);
    serializer->Serialize(nullptr, m_airFirstLow);
    serializer->Serialize(nullptr, m_airFirstHigh);
    serializer->Serialize(nullptr, m_airSecondLow);
    serializer->Serialize(nullptr, m_airSecondHigh);
    serializer->Serialize(nullptr, m_spinFx);
    serializer->Serialize(nullptr, m_spinFxStart);
    serializer->Serialize(nullptr, m_spinFxStop);
    serializer->Serialize(nullptr, m_speedSoundInput);
    serializer->Serialize(nullptr, m_endStopFx);
    serializer->Serialize(nullptr, m_endZone);
    serializer->Serialize(nullptr, m_endRearm);
    serializer->Serialize(nullptr, m_slideGain);
}

void Bor_NautilusAIComponent_Template::onTemplateLoaded() {
    const f32 zone = m_returnZone.ToRadians();
    // Update multiplies by this inverse to scale the turn-back speed, which spares it the division
    // and the test for a zero zone.
    m_returnZoneInverse = zone != 0.f ? 1.f / zone : 0.f;
}

ActorComponent* Bor_NautilusAIComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_NautilusAIComponent();
}

u32 Bor_NautilusAIComponent_Template::getComponentClassCRC() const {
    return Bor_NautilusAIComponent::GetClassCRCStatic();
}

Bor_NautilusAIComponent::Bor_NautilusAIComponent()
    : m_lowerLimit(UnsetLimit), m_upperLimit(UnsetLimit), m_mode(Mode_InPlace), m_lockLower(-1), m_lockUpper(-1),
      m_link(nullptr), m_fxController(nullptr), m_sound(nullptr), m_speed(0.f), m_idleTime(0.f), m_angle(0.f),
      m_spinFx(NoFx), m_endStop(0) {
    m_riders.reserve(5);
}

const Bor_NautilusAIComponent_Template* Bor_NautilusAIComponent::getNautilusTemplate() const {
    return static_cast<const Bor_NautilusAIComponent_Template*>(m_template);
}

void Bor_NautilusAIComponent::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    ActorComponent::SerializeImpl(serializer, flags);
    if (!(flags & ESerializeFlag_DataOrEdit))
        return;
    serializer->Serialize(nullptr, m_lowerLimit);
    serializer->Serialize(nullptr, m_upperLimit);
    serializer->SerializeEnum(nullptr, m_mode);
    serializer->Serialize(nullptr, m_lockLower);
    serializer->Serialize(nullptr, m_lockUpper);
}

void Bor_NautilusAIComponent::onActorLoaded(Pickable::HotReloadType) {
    const Bor_NautilusAIComponent_Template* tpl = getNautilusTemplate();
    if (!m_actor || !tpl)
        return;
    m_link = m_actor->GetComponent<LinkComponent>();
    m_fxController = m_actor->GetComponent<FXControllerComponent>();
    m_sound = m_actor->GetComponent<SoundComponent>();
    if (m_sound && tpl->m_speedSoundInput.isValid())
        m_sound->setUpdater(this);
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    m_actor->registerEvent(Bor_EventQueryDisableAirControlInfo::GetClassCRCStatic(), this);
    // The sentinel has to be replaced before anything calls isLimited or endDistance, which take
    // the two limits at face value.
    if (m_lowerLimit.ToRadians() == UnsetLimit)
        m_lowerLimit = tpl->m_lowerLimit;
    if (m_upperLimit.ToRadians() == UnsetLimit)
        m_upperLimit = tpl->m_upperLimit;
    if (m_lockLower == -1)
        m_lockLower = tpl->m_lockLower;
    if (m_lockUpper == -1)
        m_lockUpper = tpl->m_lockUpper;
    m_angle = 0.f;
    m_speed = 0.f;
    m_idleTime = 0.f;
    m_riders.clear();
}

void Bor_NautilusAIComponent::onSceneActive() { init(); }

// Publishes the starting angle once, since Update publishes it only on frames in which the shell
// turns.
void Bor_NautilusAIComponent::init() {
    updateTweenInput();
    initFx();
}

void Bor_NautilusAIComponent::onEvent(Event* event) {
    if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event))
        processStick(stick);
    else if (Bor_EventQueryDisableAirControlInfo* query = DynamicCast<Bor_EventQueryDisableAirControlInfo>(event))
        processQueryDisableAirControl(query);
}

void Bor_NautilusAIComponent::processStick(const EventStickOnPolyline* event) {
    if (!m_actor)
        return;
    const ObjectRef who = event->getActor();
    if (event->getStuck()) {
        Actor* actor = AIUtils::getActor(who);
        if (!actor)
            return;
        Rider r;
        r.m_actor = who;
        r.m_offset = actor->get2DPos() - m_actor->get2DPos();
        // The same measure as in Update, so the rider's first push is what it has moved since it
        // landed and not its whole angle around the centre.
        r.m_angle = std::atan2(r.m_offset.y, r.m_offset.x);
        m_riders.push_back(r);
        return;
    }
    for (u32 i = 0; i < m_riders.size(); ++i)
        if (m_riders[i].m_actor == who) {
            // The last rider may take the freed slot. The loop ends here, so the changed order
            // cannot make it skip an entry.
            m_riders.removeAtUnordered(i);
            return;
        }
}

void Bor_NautilusAIComponent::processQueryDisableAirControl(Bor_EventQueryDisableAirControlInfo* query) const {
    if (const Bor_NautilusAIComponent_Template* tpl = getNautilusTemplate())
        fillAirControl(*tpl, m_speed, *query);
}

void Bor_NautilusAIComponent::fillAirControl(const Bor_NautilusAIComponent_Template& tpl, f32 turningSpeed,
                                             Bor_EventQueryDisableAirControlInfo& query) {
    // The direction of the turn does not matter for the answer. Below the low speed the query is
    // returned untouched, flags included.
    const f32 speed = std::fabs(turningSpeed);
    const f32 low = tpl.m_airControlLow.ToRadians();
    const f32 high = tpl.m_airControlHigh.ToRadians();
    if (speed < low)
        return;
    // Equal (or crossed) speeds would divide by zero: any speed from the
    // low one counts as the high one.
    const f32 t = high > low ? (std::clamp(speed, low, high) - low) / (high - low) : 1.f;
    query.m_flag0 = 1;
    query.m_flag1 = 1;
    query.m_flag2 = 1;
    // With a low speed of 1, a high speed of 3 and a turning speed of 2, t is 0.5; the template's
    // default ends then give 0.25 for the first value and 0.3 for the second.
    query.m_value0 = tpl.m_airFirstLow + (tpl.m_airFirstHigh - tpl.m_airFirstLow) * t;
    query.m_value1 = tpl.m_airSecondLow + (tpl.m_airSecondHigh - tpl.m_airSecondLow) * t;
}

f32 Bor_NautilusAIComponent::getTweenInput() const {
    if (!isLimited())
        return m_angle;
    // Limits of -1 and 3 map the rest angle 0 to 0.25. The two differ here, as isLimited was
    // tested above, so the division has a non-zero divisor.
    const f32 low = m_lowerLimit.ToRadians();
    const f32 high = m_upperLimit.ToRadians();
    return std::clamp((m_angle - low) / (high - low), 0.f, 1.f);
}

void Bor_NautilusAIComponent::updateTweenInput() {
    const Bor_NautilusAIComponent_Template* tpl = getNautilusTemplate();
    if (!tpl || !m_actor)
        return;
    EventSetFloatInput input;
    input.setSender(m_actor->getRef());
    input.m_input = tpl->m_angleInput;
    input.m_value = getTweenInput();
    // The actor itself gets the input first, then its linked children get the same event; an actor
    // without a link component just skips the second part.
    m_actor->onEvent(&input);
    if (m_link)
        m_link->sendEventToChildren(&input, 0);
}

void Bor_NautilusAIComponent::updateSoundInput() {
    const Bor_NautilusAIComponent_Template* tpl = getNautilusTemplate();
    if (tpl && m_sound)
        setRideInput(m_sound->getInputs(), tpl->m_speedSoundInput, m_speed);
}

void Bor_NautilusAIComponent::move(f32, f32 step) {
    const Bor_NautilusAIComponent_Template* tpl = getNautilusTemplate();
    if (!tpl || !m_actor || m_mode != Mode_Rolling || tpl->m_rollingRadius == 0.f)
        return;
    // The arc length rolled during the step, along the local x axis: with a radius of 10, a step
    // of 0.1 radians moves the shell by -1. It uses the step after clamping, so a shell stopped by
    // a limit does not slide on.
    m_actor->setBoundLocal2DPos(m_actor->getBoundLocal2DPos() + Vec2d(1.f, 0.f) * (tpl->m_rollingRadius * -step));
}

// Angle left to the nearer limit: with limits -1 and 2 and an angle of 0 it is 1.
f32 Bor_NautilusAIComponent::endDistance() const {
    return std::min(m_upperLimit.ToRadians() - m_angle, m_angle - m_lowerLimit.ToRadians());
}

void Bor_NautilusAIComponent::initFx() {
    const Bor_NautilusAIComponent_Template* tpl = getNautilusTemplate();
    // A shell that starts inside the end zone is marked as already there, so updateFx does not
    // play the end-stop effect for an arrival that never took place.
    if (tpl && tpl->m_endStopFx.isValid() && endDistance() < tpl->m_endZone.ToRadians())
        m_endStop = 1;
}

void Bor_NautilusAIComponent::updateFx() {
    const Bor_NautilusAIComponent_Template* tpl = getNautilusTemplate();
    if (!tpl || !m_fxController)
        return;
    const f32 speed = std::fabs(m_speed);
    if (tpl->m_spinFx.isValid()) {
        if (m_spinFx == NoFx && speed > tpl->m_spinFxStart.ToRadians()) {
            m_spinFx = m_fxController->playFX(tpl->m_spinFx);
        } else if (m_spinFx != NoFx && speed < tpl->m_spinFxStop.ToRadians()) {
            m_fxController->stopFX(m_spinFx, 0);
            m_spinFx = NoFx;
        }
    }
    // Played once per arrival. The flag is cleared at a separate distance, by default twice the
    // end zone, so small movements around the edge of the zone do not replay the effect.
    if (tpl->m_endStopFx.isValid()) {
        const f32 e = endDistance();
        if (!m_endStop && e < tpl->m_endZone.ToRadians()) {
            m_endStop = 1;
            m_fxController->playFX(tpl->m_endStopFx);
        } else if (m_endStop && e > tpl->m_endRearm.ToRadians()) {
            m_endStop = 0;
        }
    }
}

void Bor_NautilusAIComponent::Update(f32 dt) {
    const Bor_NautilusAIComponent_Template* tpl = getNautilusTemplate();
    // A paused frame has no time to divide the push or the step by.
    if (!tpl || !m_actor || dt <= 0.f)
        return;
    const bool limited = isLimited();
    const f32 low = m_lowerLimit.ToRadians();
    const f32 high = m_upperLimit.ToRadians();
    const f32 endZone = tpl->m_endZone.ToRadians();
    // A lock matters only on a limited shell and takes hold anywhere within the end zone, not just
    // at the limit itself.
    const bool atLower = limited && m_lockLower && m_angle < low + endZone;
    const bool atUpper = limited && m_lockUpper && m_angle > high - endZone;
    // Direction of the shell's top. It is built from the initial rotation, as the current one
    // turns with the shell while the top stays where it was.
    const f32 upAngle = m_actor->getWorldInitialRot() + MTH_PIBY2;

    f32 push = 0.f;
    const Vec2d centre = m_actor->get2DPos();
    for (Rider& r : m_riders) {
        Actor* actor = AIUtils::getActor(r.m_actor);
        if (!actor)
            continue; // a vanished rider stays and counts nothing
        // Positions are taken relative to the centre as it is now, so a rolling shell that carries
        // its riders along does not read that travel as a push.
        const Vec2d rel = actor->get2DPos() - centre;
        const f32 a = std::atan2(rel.y, rel.x);
        // Across the back of the circle the raw difference jumps by a turn.
        const f32 p = canonizeAngle(r.m_angle - a);
        // The strongest push wins and pushes are not added up: riders giving 0.02 and -0.05 turn
        // the shell by -0.05. The sign is against the rider's movement, as on a treadmill: going
        // from 1.6 to 1.5 radians pushes by +0.1.
        if (std::fabs(p) > std::fabs(push))
            push = p;
        // This is still the speed of the previous frame; the new one is worked out after the loop,
        // when the pushes of the riders are known.
        if (std::fabs(m_speed) > SlideSpeed) {
            EventQueryPhysicsData physics;
            actor->onEvent(&physics);
            const Vec2d v = physics.getSpeed();
            // The length of the rider's velocity, whatever its direction: 4 units per second with
            // a gain of 0.5 and a frame of 0.02 seconds gives a slide of 0.04.
            const f32 distance = std::sqrt(v.x * v.x + v.y * v.y) * tpl->m_slideGain * dt;
            const f32 d = getShortestAngleDelta(upAngle, a);
            // The sign of d tells on which side of the top the rider stands and so which way it
            // slides. Within the dead angle the side is not clear enough, and the rider is left
            // alone.
            if (d > SlideDeadAngle || d < -SlideDeadAngle) {
                Bor_MoveOnPolylineFromNautilus slide;
                slide.setSender(m_actor->getRef());
                slide.m_advanceDistance = d > 0.f ? distance : -distance;
                actor->onEvent(&slide);
            }
        }
        // Stored only now, because the push above needs the angle of the previous frame.
        r.m_angle = a;
    }
    // Drops rounding noise, which the division by dt below would blow up into a visible creep.
    if (std::fabs(push) < NoPush)
        push = 0.f;

    f32 wanted;
    if (m_riders.size()) {
        m_idleTime = 0.f;
        // A locked end holds the shell by refusing pushes that lead away from it: positive ones at
        // the lower end, negative ones at the upper. A push further into the end still counts.
        if ((atLower && push >= 0.f) || (atUpper && push <= 0.f))
            wanted = 0.f;
        else
            wanted = push / dt * tpl->m_pushGain;
    } else {
        m_idleTime += dt;
        // During the rest delay the shell coasts: wanting its own speed neither speeds it up nor
        // slows it down.
        if (m_idleTime < tpl->m_restDelay) {
            wanted = m_speed;
        } else if (atLower || atUpper) {
            wanted = 0.f;
        } else {
            const f32 sign = m_angle < 0.f ? -1.f : 1.f;
            // Turns toward angle 0 at full speed outside the return zone and in proportion to the
            // angle within it, so halfway into the zone it wants half the speed and arrives
            // without overshooting hard.
            wanted =
                -sign * tpl->m_turnBackSpeed.ToRadians() * std::min(std::fabs(m_angle) * tpl->m_returnZoneInverse, 1.f);
        }
    }
    if (limited && wanted != 0.f) {
        // Room is measured in the wanted direction, so a shell close to one limit is slowed toward
        // it but can leave at full speed. With a zone of 0.2 and 0.05 left, the wanted speed drops
        // to a quarter.
        const f32 room = wanted > 0.f ? high - m_angle : m_angle - low;
        const f32 zone = tpl->m_slowDownZone.ToRadians();
        if (room < zone && zone > 0.f)
            wanted *= std::max(room, 0.f) / zone;
    }
    // Deceleration applies only to a wanted speed of exactly zero; going from a high speed to a
    // lower one uses the acceleration.
    if (wanted == 0.f)
        m_speed = approach(m_speed, 0.f, tpl->m_deceleration.ToRadians() * dt);
    else
        m_speed = approach(m_speed, wanted, tpl->m_acceleration.ToRadians() * dt);

    f32 step = m_speed * dt;
    if (limited) {
        // The step is cut so that the angle lands on the limit: at 0.95 with a limit of 1, a step
        // of 0.1 becomes 0.05. The min and max are needed because std::clamp is undefined for
        // crossed bounds.
        const f32 target = std::clamp(m_angle + step, std::min(low, high), std::max(low, high));
        step = target - m_angle;
    }
    m_angle += step;
    if (step != 0.f) {
        // Added to the current local angle rather than set from m_angle, which keeps the rotation
        // the actor was placed with.
        m_actor->setBoundLocalAngle(m_actor->getBoundLocalAngle() + step);
        // Taken back from the cut step, so speed that a limit swallowed is not carried into the
        // next frame.
        m_speed = step / dt;
        // Riders are carried along by the turn. Without this, a rider standing still on a shell
        // that turned by 0.1 would be measured as having walked 0.1 and would push against the
        // turn.
        for (Rider& r : m_riders)
            r.m_angle += step;
        move(dt, step);
        updateTweenInput();
        updateFx();
    } else {
        // Against a limit the step is zero while the speed may not be; clearing it keeps the speed
        // from building up there.
        m_speed = 0.f;
    }
}

} // namespace ZOK
