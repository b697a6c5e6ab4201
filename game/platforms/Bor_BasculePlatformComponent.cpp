#include "game/platforms/Bor_BasculePlatformComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLineEdge.h"
#include "game/events/Bor_PlayerEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

void Bor_BasculePlatformComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_stiffness);
    serializer->Serialize(nullptr, m_damping);
    serializer->Serialize(nullptr, m_tiltFactor);
    serializer->Serialize(nullptr, m_maxTilt);
    serializer->Serialize(nullptr, m_weightFactor);
    serializer->Serialize(nullptr, m_landingFactor);
    serializer->Serialize(nullptr, m_crushFactor);
}

ActorComponent* Bor_BasculePlatformComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_BasculePlatformComponent();
}

u32 Bor_BasculePlatformComponent_Template::getComponentClassCRC() const {
    return Bor_BasculePlatformComponent::GetClassCRCStatic();
}

Bor_BasculePlatformComponent::Bor_BasculePlatformComponent() { m_loads.reserve(5); }

const Bor_BasculePlatformComponent_Template* Bor_BasculePlatformComponent::getBasculeTemplate() const {
    return DynamicCast<Bor_BasculePlatformComponent_Template>(m_template);
}

void Bor_BasculePlatformComponent::onActorLoaded(Pickable::HotReloadType) {
    m_loads.clear();
    m_kick = m_loadTorque = m_angularSpeed = m_tilt = 0.f;
    if (!m_actor)
        return;
    m_actor->registerEvent(EventHanging::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
}

void Bor_BasculePlatformComponent::onEvent(Event* event) {
    if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event))
        processStickEvent(stick);
    else if (const EventHanging* hang = DynamicCast<EventHanging>(event))
        processHangEvent(hang);
}

void Bor_BasculePlatformComponent::processStickEvent(const EventStickOnPolyline* event) {
    if (!event)
        return;
    if (!event->getStuck()) {
        removePlatformLoad(m_loads, event->getActor());
        return;
    }
    addPlatformLoad(m_loads, event->getWeight(), event->getActor());
    // The punch the lander is doing: 1 is the one a player starts from a jump.
    Bor_EventQueryHitType query;
    if (Actor* lander = AIUtils::getActor(event->getActor()))
        lander->onEvent(&query);
    applyLand(event->getActor(), event->getPosition(), event->getSpeed(), event->getWeight(), query.m_hitType == 1);
}

void Bor_BasculePlatformComponent::processHangEvent(const EventHanging* event) {
    if (!event)
        return;
    if (!event->getHanging()) {
        removePlatformLoad(m_loads, event->getActor());
        return;
    }
    addPlatformLoad(m_loads, event->getWeight(), event->getActor());
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(event->getPolyline(), event->getEdgeIndex(), polyline, edge);
    if (!edge)
        return;
    // A hang event carries the hanger's speed in its position field and the
    // place along the edge (0 at its start, 1 at its end) in its end field.
    const Vec2d point = edge->getPos() + edge->getVector() * event->getEnd();
    applyLand(event->getActor(), point, event->getPosition(), event->getWeight(), 0);
}

bool Bor_BasculePlatformComponent::getLoadFrame(const Vec2d& pos, Vec2d& arm, Vec2d& gravity, Vec2d& normal) const {
    if (!m_actor)
        return false;
    gravity = Vec2d(0.f, 0.f);
    if (const PhysWorld* world = PhysWorld::instance()) {
        const Vec2d g = world->getGravity(pos, m_actor->getDepth());
        if (g.sqrnorm() > 1e-10f)
            gravity = g.normalized();
    }
    const f32 theta = m_actor->getAngle();
    const Vec2d d = pos - m_actor->get2DPos();
    const f32 c = std::cos(theta), s = std::sin(theta);
    arm = Vec2d(c * d.x + s * d.y, -s * d.x + c * d.y);
    normal = Vec2d(-gravity.y, gravity.x);
    return true;
}

void Bor_BasculePlatformComponent::applyWeightFromPoint(const Vec2d& pos, f32 weight) {
    const Bor_BasculePlatformComponent_Template* tpl = getBasculeTemplate();
    Vec2d arm, gravity, normal;
    if (!tpl || !getLoadFrame(pos, arm, gravity, normal) || (arm.x == 0.f && arm.y == 0.f))
        return;
    m_loadTorque += arm.dot(normal) * weight * tpl->m_weightFactor;
}

void Bor_BasculePlatformComponent::applyLand(ObjectRef, const Vec2d& pos, const Vec2d& speed, f32 weight, i32 crush) {
    const Bor_BasculePlatformComponent_Template* tpl = getBasculeTemplate();
    Vec2d arm, gravity, normal;
    if (!tpl || !getLoadFrame(pos, arm, gravity, normal) || (arm.x == 0.f && arm.y == 0.f))
        return;
    const f32 k = tpl->m_landingFactor * tpl->m_weightFactor * weight * speed.norm();
    const Vec2d unit = arm.sqrnorm() > 1e-10f ? arm.normalized() : Vec2d(0.f, 0.f);
    const f32 q = unit.dot(normal);
    const f32 sign = unit.x * gravity.y - unit.y * gravity.x > 0.f ? -1.f : 1.f;
    // The angle between the arm and the gravity's normal: 0 on a level arm,
    // so a landing there gives no kick.
    const f32 a = q > 1.f ? 0.f : (q < -1.f ? MTH_PI : std::acos(q));
    f32 kick = k * arm.norm() * std::sin(sign * a);
    if (crush)
        kick *= tpl->m_crushFactor;
    m_kick += kick;
}

f32 Bor_BasculePlatformComponent::clampTilt(f32 angle) const {
    const Bor_BasculePlatformComponent_Template* tpl = getBasculeTemplate();
    const f32 most = tpl ? tpl->m_maxTilt.ToRadians() : 0.f;
    // A plain clamp: the same as the engine's ClampAngle on [-max, max]
    // within a half turn, but a maximum of 0 holds the seesaw level (equal
    // bounds are a full turn there), and a wanted tilt past a half turn
    // (a very large load) is not wrapped round to pull the other way.
    if (!(most > 0.f) || !(angle == angle))
        return 0.f;
    return angle > most ? most : (angle < -most ? -most : angle);
}

void Bor_BasculePlatformComponent::Update(f32 dt) {
    const Bor_BasculePlatformComponent_Template* tpl = getBasculeTemplate();
    // A step of no time (the cheats' pause sets the frame time to 0) moves
    // nothing and keeps the landings' kick for the next step.
    if (!tpl || !m_actor || !(dt > 0.f))
        return;
    m_loadTorque = 0.f;
    for (u32 i = 0; i < m_loads.size();) {
        const Actor* load = AIUtils::getActor(m_loads[i].m_actor);
        if (!load) {
            // Gone for good: its entry would otherwise stay for ever.
            m_loads[i] = m_loads.back();
            m_loads.pop_back();
            continue;
        }
        applyWeightFromPoint(load->get2DPos(), m_loads[i].m_weight);
        ++i;
    }
    const f32 wanted = clampTilt(m_loadTorque * tpl->m_tiltFactor);
    const f32 delta = getShortestAngleDelta(m_tilt, wanted);
    m_kick += delta * tpl->m_stiffness - m_angularSpeed * tpl->m_damping;
    m_angularSpeed += m_kick * dt;
    // The speed is kept at the stop: the platform presses against it until
    // the spring turns it back.
    m_tilt = clampTilt(m_tilt + m_angularSpeed * dt);
    m_kick = 0.f;
    m_actor->setAngle(m_actor->getWorldInitialRot() - m_tilt);
}

} // namespace ZOK
