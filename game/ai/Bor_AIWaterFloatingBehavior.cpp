/*
 * Turns two kinds of polyline event, a blocking contact and a landing, into forces on the physics
 * component while the template's action plays. onActorLoaded makes that action and subscribes the
 * AI component to both events, and onEvent sorts them to the two handlers by dynamic type. A
 * handler works out a force from the event and the template's tuning, and push adds it to the
 * force already set. Position and speed are never written here.
 */
#include "game/ai/Bor_AIWaterFloatingBehavior.h"

#include <algorithm>
#include <cmath>

#include "core/math/Vec2d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysTypes.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/AIAction.h"
#include "gameplay/ai/AIComponent.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"

namespace ZOK {

namespace {

// How square to the push a contact behind the float must be for it to
// count as backed against it.
constexpr f32 FloatingBackedDot = 0.6f;

// The squared length is tested before the root, so a vector shorter than about 1e-5 gives zero
// instead of a huge factor. Callers rely on that zero: its dot product is 0, which they read as no
// motion along the direction.
Vec2d floatingUnitOrZero(const Vec2d& v) {
    const f32 length2 = v.sqrnorm();
    return length2 > 1e-10f ? v * (1.f / std::sqrt(length2)) : Vec2d(0.f, 0.f);
}

} // namespace

// Copying is deleted in the class, so no second template can free the same action.
Bor_AIWaterFloatingBehavior_Template::~Bor_AIWaterFloatingBehavior_Template() { delete m_floatAction; }

void Bor_AIWaterFloatingBehavior_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    Bor_AIWaterBaseBehavior_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_pushSpeedMin);
    serializer->Serialize(nullptr, m_pushSpeedMax);
    serializer->Serialize(nullptr, m_pushForceMin);
    serializer->Serialize(nullptr, m_pushForceMax);
    serializer->Serialize(nullptr, m_ownSpeedMin);
    serializer->Serialize(nullptr, m_ownSpeedMax);
    serializer->Serialize(nullptr, m_landForceFactor);
    serializer->Serialize(nullptr, m_landForceXFactor);
    AIAction_Template::SerializeMember(serializer, m_floatAction, flags);
}

AIBehavior* Bor_AIWaterFloatingBehavior_Template::createAIBehavior() const {
    return new (MemoryId::mId_System) Bor_AIWaterFloatingBehavior();
}

const Bor_AIWaterFloatingBehavior_Template* Bor_AIWaterFloatingBehavior::getFloatingTemplate() const {
    return DynamicCast<Bor_AIWaterFloatingBehavior_Template>(m_template);
}

void Bor_AIWaterFloatingBehavior::onActorLoaded(Pickable::HotReloadType type) {
    const Bor_AIWaterFloatingBehavior_Template* tpl = getFloatingTemplate();
    // The test on m_floatAction keeps a repeated load from making a second action and losing the
    // first.
    if (tpl && !m_floatAction)
        m_floatAction = createAiAction(tpl->m_floatAction);
    Bor_AIWaterBaseBehavior::onActorLoaded(type);
    if (m_actor && m_aiComponent) {
        m_actor->registerEvent(EventPolylineBlockingContact::GetClassCRCStatic(), m_aiComponent);
        m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), m_aiComponent);
    }
}

void Bor_AIWaterFloatingBehavior::onActivate() {
    Bor_AIWaterBaseBehavior::onActivate();
    setAction(m_floatAction, 0);
}

void Bor_AIWaterFloatingBehavior::onDeactivate() {
    Bor_AIWaterBaseBehavior::onDeactivate();
    setNullAction();
}

void Bor_AIWaterFloatingBehavior::onEvent(Event* event) {
    if (const EventPolylineBlockingContact* block = DynamicCast<EventPolylineBlockingContact>(event))
        processBlockingEvent(block);
    else if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event))
        processStickOnPolyline(stick);
}

Vec2d Bor_AIWaterFloatingBehavior::dampByOwnSpeed(const Vec2d& force) const {
    const Bor_AIWaterFloatingBehavior_Template* tpl = getFloatingTemplate();
    if (!tpl || !m_physComponent)
        return force;
    // Speed along the push only; sideways motion does not count. With the default limits 0 and 5,
    // a float already moving at 2 along the push gives t = 0.4, so a force of 100 becomes 60.
    const f32 u = m_physComponent->getSpeed().dot(floatingUnitOrZero(force));
    // At rest or moving against the push, the float takes the full force.
    if (u <= 0.f)
        return force;
    const f32 span = tpl->m_ownSpeedMax - tpl->m_ownSpeedMin;
    // Equal limits would divide by zero, so they act as a step: full force below the limit, none
    // from it on.
    const f32 t = span != 0.f ? (std::clamp(u, tpl->m_ownSpeedMin, tpl->m_ownSpeedMax) - tpl->m_ownSpeedMin) / span
                              : (u >= tpl->m_ownSpeedMax ? 1.f : 0.f);
    return force * (1.f - t);
}

void Bor_AIWaterFloatingBehavior::push(const Vec2d& force) {
    // The sum is set, so several hits before the force is used add up instead of replacing one
    // another.
    if (m_physComponent)
        m_physComponent->setForce(m_physComponent->getForce() + force);
}

void Bor_AIWaterFloatingBehavior::processBlockingEvent(const EventPolylineBlockingContact* event) {
    const Bor_AIWaterFloatingBehavior_Template* tpl = getFloatingTemplate();
    if (!event || !tpl || !m_actor)
        return;
    // 1. Only a mover coming toward the float pushes it.
    const Vec2d& v = event->getMovement();
    // Points from the contact to the float's position. If the two coincide, n is zero, s is 0 and
    // there is no push.
    const Vec2d n = floatingUnitOrZero(m_actor->get2DPos() - event->getContact());
    // Only the part of the movement along n counts: a movement of (3, 4) with n = (1, 0) gives s =
    // 3.
    const f32 s = n.dot(v);
    if (s <= 0.f)
        return;
    // 2. Backed against another actor's polyline in the push direction.
    if (m_physComponent) {
        const PhysContactsContainer& contacts = m_physComponent->getContacts();
        for (u32 i = 0; i < contacts.size(); ++i) {
            const SCollidableContact& c = contacts[i];
            if (c.m_edgeIndex == PhysNoEdge)
                continue;
            const PolyLine* other = AIUtils::getPolyLine(c.m_collidable);
            // Contacts with the float's own polyline, or with one that has no owner, do not hold
            // it back.
            if (!other || !other->getOwnerActor() || other->getOwnerActor() == m_actor)
                continue;
            // With unit normals, 0.6 accepts up to about 53 degrees between the contact's normal
            // and n. One such contact cancels the whole push.
            if (c.m_normal.dot(n) >= FloatingBackedDot)
                return;
        }
    }
    // 3. The push.
    if (tpl->m_pushSpeedMin != tpl->m_pushSpeedMax) {
        // std::clamp needs ordered bounds, hence the min and max; a template with its speeds
        // reversed still interpolates, from the other end. With the defaults, s = 1.5 gives t =
        // 0.5 and a force of 50 + 0.5 * 200 = 150.
        const f32 t = (std::clamp(s, std::min(tpl->m_pushSpeedMin, tpl->m_pushSpeedMax),
                                  std::max(tpl->m_pushSpeedMin, tpl->m_pushSpeedMax)) -
                       tpl->m_pushSpeedMin) /
                      (tpl->m_pushSpeedMax - tpl->m_pushSpeedMin);
        push(dampByOwnSpeed(n * (tpl->m_pushForceMin + t * (tpl->m_pushForceMax - tpl->m_pushForceMin))));
    } else if (tpl->m_pushForceMax != 0.f) {
        // Without a speed range there is nothing to interpolate: the maximum force applies along
        // the mover's own movement, not along n, and the float's speed does not damp it.
        push(floatingUnitOrZero(v) * tpl->m_pushForceMax);
    }
}

void Bor_AIWaterFloatingBehavior::processStickOnPolyline(const EventStickOnPolyline* event) {
    const Bor_AIWaterFloatingBehavior_Template* tpl = getFloatingTemplate();
    if (!event || !tpl || !event->getStuck())
        return;
    const Vec2d& w = event->getSpeed();
    // With the default factors, a lander's speed of (2, -3) gives (2 * 25 * 5, -3 * 25) = (250,
    // -75) before damping.
    push(dampByOwnSpeed(Vec2d(w.x * tpl->m_landForceFactor * tpl->m_landForceXFactor, w.y * tpl->m_landForceFactor)));
}

} // namespace ZOK
