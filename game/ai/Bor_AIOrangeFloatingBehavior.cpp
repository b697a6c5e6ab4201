/*
 * Steers a floating body sideways through three states, measuring against a home x taken on
 * activation. A landing, a contact event or resting too far from home starts a move, which fixes a
 * signed wanted speed; update then pushes the mover toward that speed frame by frame. Close to
 * home the speed is scaled down until the body reaches or crosses home and goes idle. A block by a
 * polyline can flip the wanted speed, and it is passed on to the actor owning that polyline, which
 * is how one body sets another moving.
 */
#include "game/ai/Bor_AIOrangeFloatingBehavior.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

void Bor_AIOrangeFloatingBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIWaterFloatingBehavior_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_slowSpeed);
    serializer->Serialize(nullptr, m_fastSpeed);
    serializer->Serialize(nullptr, m_fastPushThreshold);
    serializer->Serialize(nullptr, m_arrivalDistance);
    serializer->Serialize(nullptr, m_homeTolerance);
}

AIBehavior* Bor_AIOrangeFloatingBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIOrangeFloatingBehavior();
}

// Falls back to the defaults when the template is missing or of another class, so callers can use
// the result without a null test.
const Bor_AIOrangeFloatingBehavior_Template* Bor_AIOrangeFloatingBehavior::getOrangeTemplate() const {
    static const Bor_AIOrangeFloatingBehavior_Template s_defaults;
    const auto* tpl = DynamicCast<Bor_AIOrangeFloatingBehavior_Template>(m_template);
    return tpl ? tpl : &s_defaults;
}

void Bor_AIOrangeFloatingBehavior::onActorLoaded(Pickable::HotReloadType type) {
    Bor_AIWaterFloatingBehavior::onActorLoaded(type);
    if (m_actor && m_aiComponent) {
        m_actor->registerEvent(EventBlockedByPolyline::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventOrangeContact::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AIOrangeFloatingBehavior::onActivate() {
    Bor_AIWaterFloatingBehavior::onActivate();
    changeState(Idle, Vec2d(0.f, 0.f));
    m_homeX = m_actor ? m_actor->get2DPos().x : 0.f;
}

// The speed matters for Moving alone, and of it just x: the sign gives the direction, the size
// picks slow or fast. Entering Moving also restarts the clock that processBlockedEvent tests.
void Bor_AIOrangeFloatingBehavior::changeState(OrangeState state, const Vec2d& speed) {
    m_orangeState = state;
    if (state == Moving) {
        computeWantedSpeedAndArrivalFactor(speed.x);
        m_moveTime = 0.f;
    }
}

// x is a push speed taken from an event, or the offset to home when Idle calls. With the defaults,
// -8 gives -10, 3 gives 6, exactly 5 is still slow, and 0 gives +6.
void Bor_AIOrangeFloatingBehavior::computeWantedSpeedAndArrivalFactor(f32 x) {
    const Bor_AIOrangeFloatingBehavior_Template* tpl = getOrangeTemplate();
    m_wantedSpeed = std::fabs(x) <= tpl->m_fastPushThreshold ? tpl->m_slowSpeed : tpl->m_fastSpeed;
    if (x < 0.f)
        m_wantedSpeed = -m_wantedSpeed;
}

void Bor_AIOrangeFloatingBehavior::driveTo(f32 speed) {
    if (!m_physComponent)
        return;
    // The push has a fixed size and no dead zone, so the speed hovers around the wanted one.
    // Adding it to the current force keeps what is already acting on the mover.
    const f32 push = m_physComponent->getSpeed().x < speed ? DriftForce : -DriftForce;
    m_physComponent->setForce(m_physComponent->getForce() + Vec2d(push, 0.f));
}

void Bor_AIOrangeFloatingBehavior::update(f32 dt) {
    Bor_AIWaterFloatingBehavior::update(dt);
    if (!m_actor)
        return;
    const Bor_AIOrangeFloatingBehavior_Template* tpl = getOrangeTemplate();
    const f32 offset = m_homeX - m_actor->get2DPos().x;
    switch (m_orangeState) {
    case Idle:
        // The offset points from the body to home, so its sign is also the way back. With the
        // defaults, 0.5 stays idle and -2 starts a move at -6.
        if (std::fabs(offset) > tpl->m_homeTolerance)
            changeState(Moving, Vec2d(offset, 0.f));
        break;
    case Moving:
        m_lastOffset = offset;
        // The product is positive when the drift heads for home. An offset of 0.8 arrives at speed
        // 6, but at -6 the body is leaving home and keeps moving.
        if (offset * m_wantedSpeed > 0.f && std::fabs(offset) < tpl->m_arrivalDistance) {
            m_orangeState = Arrival;
            break;
        }
        driveTo(m_wantedSpeed);
        m_moveTime += dt;
        break;
    case Arrival:
        // The same sign as last frame means home is not crossed yet: with arrival distance 1 and
        // wanted speed 6, an offset of 0.5 asks for 3. A changed sign or an offset of 0 ends the
        // stretch.
        if (offset * m_lastOffset > 0.f) {
            // A zero arrival distance cannot be inside the last stretch:
            // it ends the arrival below, never divides here.
            const f32 target =
                tpl->m_arrivalDistance > 0.f ? std::fabs(offset) / tpl->m_arrivalDistance * m_wantedSpeed : 0.f;
            driveTo(target);
            m_lastOffset = offset;
        } else {
            m_orangeState = Idle;
        }
        break;
    default:
        break;
    }
}

void Bor_AIOrangeFloatingBehavior::onEvent(Event* event) {
    Bor_AIWaterFloatingBehavior::onEvent(event);
    if (const EventBlockedByPolyline* blocked = DynamicCast<EventBlockedByPolyline>(event))
        processBlockedEvent(blocked);
    else if (const EventOrangeContact* contact = DynamicCast<EventOrangeContact>(event))
        processOrangeContactEvent(contact);
}

void Bor_AIOrangeFloatingBehavior::processStickOnPolyline(const EventStickOnPolyline* event) {
    Bor_AIWaterFloatingBehavior::processStickOnPolyline(event);
    // A body already moving keeps its course; one that is idle or arriving is set off again.
    if (event && m_orangeState != Moving && event->getStuck())
        changeState(Moving, event->getSpeed());
}

void Bor_AIOrangeFloatingBehavior::processBlockedEvent(const EventBlockedByPolyline* event) {
    if (!event || !m_actor || m_orangeState != Moving || m_moveTime <= TOGGLE_DIRECTION_DELAY)
        return;
    // 1. An obstacle ahead turns it round.
    if ((m_actor->get2DPos() - event->getContact()).dot(Vec2d(m_wantedSpeed, 0.f)) < 0.f) {
        // Example: body at x 2, contact at x 3, speed 6 gives -1 * 6 = -6, so the contact is ahead
        // and the speed becomes -6. Zeroing the time makes further blocks ignored for the delay,
        // so a lasting contact does not flip it back at once.
        m_moveTime = 0.f;
        m_wantedSpeed = -m_wantedSpeed;
    }
    // 2. An actor's polyline (another orange's, say) hears of the contact.
    const PolyLine* blocking = AIUtils::getPolyLine(event->getPolyline());
    Actor* owner = blocking ? blocking->getOwnerActor() : nullptr;
    if (owner && owner != m_actor) {
        EventOrangeContact contact;
        contact.setVector(event->getMovement());
        owner->onEvent(&contact);
    }
}

void Bor_AIOrangeFloatingBehavior::processOrangeContactEvent(const EventOrangeContact* event) {
    if (event && m_orangeState != Moving)
        changeState(Moving, event->getVector());
}

} // namespace ZOK
