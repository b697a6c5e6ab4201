/*
 * Moves a platform as two damped springs, one for its tilt and one for its depth below its
 * starting place. Stick and hang events keep the list of loads and add landing kicks to m_impulse.
 * Each Update picks the targets, at random while the list is empty and from the loads otherwise,
 * then steps both springs towards them and clears the impulse. Tilt and depth are kept here, and
 * the actor's angle and position are rebuilt from them each frame.
 */
#include "game/platforms/Bor_WaterFloatingPlatformComponent.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "engine/frieze/Frise.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLineEdge.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

namespace {
// Within this of its target the idle platform draws the next one.
constexpr f32 IdleReach = 0.05f;
} // namespace

void Bor_WaterFloatingPlatformComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_stiffness);
    serializer->Serialize(nullptr, m_damping);
    serializer->Serialize(nullptr, m_tiltPerTorque);
    serializer->Serialize(nullptr, m_sinkPerWeight);
    serializer->Serialize(nullptr, m_maxTilt);
    serializer->Serialize(nullptr, m_maxSinkDepth);
    serializer->Serialize(nullptr, m_weightFactor);
    serializer->Serialize(nullptr, m_landingImpulseFactor);
    serializer->Serialize(nullptr, m_bobMid);
    serializer->Serialize(nullptr, m_bobMax);
    serializer->Serialize(nullptr, m_rockMinAngle);
    serializer->Serialize(nullptr, m_rockMaxAngle);
}

ActorComponent* Bor_WaterFloatingPlatformComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) Bor_WaterFloatingPlatformComponent();
}

u32 Bor_WaterFloatingPlatformComponent_Template::getComponentClassCRC() const {
    return Bor_WaterFloatingPlatformComponent::GetClassCRCStatic();
}

const Bor_WaterFloatingPlatformComponent_Template* Bor_WaterFloatingPlatformComponent::getFloatingTemplate() const {
    return DynamicCast<Bor_WaterFloatingPlatformComponent_Template>(m_template);
}

void Bor_WaterFloatingPlatformComponent::onActorLoaded(Pickable::HotReloadType) {
    // The width is measured again on first use after a load, since getHalfWidth takes 0 as not yet
    // known.
    m_weights.clear();
    m_halfWidth = 0.f;
    if (!m_actor)
        return;
    m_objectController = m_actor->GetComponent<ObjectControllerComponent>();
    m_actor->registerEvent(EventHanging::GetClassCRCStatic(), this);
    m_actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), this);
    // The world has one update group for actors (engine/scene/Scene.cpp
    // fillUpdateList), the first one, so the actor is already in group 0.
}

void Bor_WaterFloatingPlatformComponent::onEvent(Event* event) {
    if (const EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event))
        processStickEvent(stick);
    else if (const EventHanging* hang = DynamicCast<EventHanging>(event))
        processHangEvent(hang);
}

void Bor_WaterFloatingPlatformComponent::processStickEvent(const EventStickOnPolyline* event) {
    if (!event->getStuck()) {
        removePlatformLoad(m_weights, event->getActor());
        return;
    }
    // The load acts for as long as it is listed, while the kick is felt in a single Update.
    addPlatformLoad(m_weights, event->getWeight(), event->getActor());
    addLandingKick(event->getPosition(), event->getSpeed(), event->getWeight());
}

void Bor_WaterFloatingPlatformComponent::processHangEvent(const EventHanging* event) {
    if (!event->getHanging()) {
        removePlatformLoad(m_weights, event->getActor());
        return;
    }
    addPlatformLoad(m_weights, event->getWeight(), event->getActor());
    PolyLine* polyline = nullptr;
    const PolyLineEdge* edge = nullptr;
    AIUtils::getPolyLine(event->getPolyline(), event->getEdgeIndex(), polyline, edge);
    // Without an edge there is no place to apply a kick, but the load added above still counts.
    if (!edge)
        return;
    // A hang event carries the hanger's speed in its position field and the
    // place along the edge (0 at its start, 1 at its end) in its end field.
    addLandingKick(edge->getPos() + edge->getVector() * event->getEnd(), event->getPosition(), event->getWeight());
}

// Gives the unit direction of gravity at p, zero where the field is negligible, and the offset of
// p from the actor turned back by the actor's angle. For an actor turned a quarter turn, a point 1
// above it has the offset (1, 0). Returns false, with both outputs untouched, when there is no
// actor.
bool Bor_WaterFloatingPlatformComponent::getFrame(const Vec2d& p, Vec2d& gravity, Vec2d& offset) const {
    if (!m_actor)
        return false;
    gravity = Vec2d(0.f, 0.f);
    if (const PhysWorld* world = PhysWorld::instance()) {
        const Vec2d g = world->getGravity(p, m_actor->getDepth());
        if (g.sqrnorm() > 1e-10f)
            gravity = g.normalized();
    }
    const f32 a = m_actor->getAngle();
    const Vec2d d = p - m_actor->get2DPos();
    const f32 c = std::cos(a), s = std::sin(a);
    offset = Vec2d(c * d.x + s * d.y, -s * d.x + c * d.y);
    return true;
}

// The kick grows with the weight, the speed's size (not its direction) and the offset's part along
// gravity; its sign tells the side. With gravity (0, -1) and an offset of (3, 4), q is 0.6 and the
// sine 0.8, so the length 5 counts as 4; an offset of (-3, 4) gives -4. Kicks add up until the
// next Update.
void Bor_WaterFloatingPlatformComponent::addLandingKick(const Vec2d& at, const Vec2d& speed, f32 weight) {
    const Bor_WaterFloatingPlatformComponent_Template* tpl = getFloatingTemplate();
    Vec2d g, r;
    if (!tpl || !getFrame(at, g, r) || (r.x == 0.f && r.y == 0.f))
        return;
    // No gravity here (a field of zero length): no kick.
    if (g.x == 0.f && g.y == 0.f)
        return;
    const Vec2d unit = r.sqrnorm() > 1e-10f ? r.normalized() : Vec2d(0.f, 0.f);
    const f32 sign = unit.x * g.y - unit.y * g.x > 0.f ? -1.f : 1.f;
    // The angle between the offset and the direction across gravity: a
    // landing on the line across gravity through the pivot gives no kick.
    const f32 q = unit.dot(Vec2d(-g.y, g.x));
    // Rounding can take q just past 1, where acos gives NaN; that would pass through m_impulse
    // into the spring speeds and stay there.
    const f32 theta = std::acos(q > 1.f ? 1.f : (q < -1.f ? -1.f : q));
    m_impulse +=
        tpl->m_landingImpulseFactor * tpl->m_weightFactor * weight * speed.norm() * r.norm() * std::sin(sign * theta);
}

// Half the width of the box around a frieze child, the last one found if there are several, or 1
// if none has a width. The result is above zero, so applyWeightFromPoint can divide by it, and it
// is kept until the next onActorLoaded.
f32 Bor_WaterFloatingPlatformComponent::getHalfWidth() {
    if (m_halfWidth > 0.f)
        return m_halfWidth;
    f32 width = 0.f;
    if (m_objectController && m_actor)
        for (const ChildEntry& entry : m_objectController->getChildren())
            if (const Frise* frieze =
                    DynamicCast<Frise>(SceneObjectPathUtils::getObjectFromRelativePath(m_actor, entry.getPath())))
                width = frieze->getAABB().getWidth();
    m_halfWidth = width > 0.f ? width * 0.5f : 1.f;
    return m_halfWidth;
}

void Bor_WaterFloatingPlatformComponent::applyWeightFromPoint(const Vec2d& p, f32 weight, f32& torque, f32& sink) {
    const Bor_WaterFloatingPlatformComponent_Template* tpl = getFloatingTemplate();
    Vec2d g, r;
    if (!tpl || !getFrame(p, g, r) || (r.x == 0.f && r.y == 0.f))
        return;
    // No gravity here: the load weighs nothing.
    if (g.x == 0.f && g.y == 0.f)
        return;
    const f32 w = weight * tpl->m_weightFactor;
    const f32 d = r.dot(Vec2d(-g.y, g.x));
    const f32 h = getHalfWidth();
    f32 k = d / h;
    k = k > 1.f ? 1.f : (k < -1.f ? -1.f : k);
    torque += w * k;
    sink += w * (1.f - std::fabs(k));
}

void Bor_WaterFloatingPlatformComponent::updateFloat() {
    const Bor_WaterFloatingPlatformComponent_Template* tpl = getFloatingTemplate();
    Seeder& seeder = Seeder::getSharedSeeder();
    // A target stands until the platform comes near it, whatever its speed then. Targets left by
    // updatePlatform are therefore still approached after the last load has gone.
    if (std::fabs(m_depth - m_targetDepth) <= IdleReach) {
        const f32 r = seeder.GetFloat();
        m_targetDepth = m_targetDepth == 0.f ? tpl->m_bobMid + r * (tpl->m_bobMax - tpl->m_bobMid) : r * tpl->m_bobMid;
    }
    if (std::fabs(getShortestAngleDelta(m_tilt, m_targetTilt)) <= IdleReach) {
        const f32 lo = tpl->m_rockMinAngle.ToRadians(), hi = tpl->m_rockMaxAngle.ToRadians();
        const f32 v = lo + seeder.GetFloat() * (hi - lo);
        // Successive rocks go to opposite sides when the template's angles are positive: with a
        // range of 0.1 to 0.3 and a draw of 0.5, a target of 0.15 is followed by -0.2.
        m_targetTilt = m_targetTilt > 0.f ? -v : v;
    }
}

void Bor_WaterFloatingPlatformComponent::updatePlatform() {
    const Bor_WaterFloatingPlatformComponent_Template* tpl = getFloatingTemplate();
    f32 torque = 0.f, sink = 0.f;
    // Positions are read afresh each frame, so the targets follow a load that walks along the
    // platform. A reference that gives no actor adds nothing.
    for (const Load& load : m_weights)
        if (const Actor* a = AIUtils::getActor(load.m_actor))
            applyWeightFromPoint(a->get2DPos(), load.m_weight, torque, sink);
    const f32 most = tpl->m_maxTilt.ToRadians();
    // A plain clamp: the engine's ClampAngle on [-max, max] gives the same
    // within a half turn, but it would wrap a very heavy end's wish (past a
    // half turn) round to tilt the platform the other way.
    const f32 wanted = torque * tpl->m_tiltPerTorque;
    // The negated tests also catch NaN, which fails every comparison: a limit that is not above
    // zero, or a NaN wish, gives a level target. With a limit of 0.5, a wish of 0.8 becomes 0.5
    // and -0.8 becomes -0.5.
    m_targetTilt =
        !(most > 0.f) || !(wanted == wanted) ? 0.f : (wanted > most ? most : (wanted < -most ? -most : wanted));
    const f32 depth = sink * tpl->m_sinkPerWeight;
    m_targetDepth = depth < tpl->m_maxSinkDepth ? depth : tpl->m_maxSinkDepth;
}

void Bor_WaterFloatingPlatformComponent::applyRotation(f32 dt) {
    const Bor_WaterFloatingPlatformComponent_Template* tpl = getFloatingTemplate();
    const f32 e = getShortestAngleDelta(m_tilt, m_targetTilt);
    // The speed is stepped first and the new speed moves the tilt, which keeps the spring steadier
    // than using the old one. With stiffness 10, an error of 0.2, no speed or kick and dt 0.1, the
    // speed becomes 0.2 and the tilt grows by 0.02.
    m_tiltSpeed += (e * tpl->m_stiffness + m_impulse - m_tiltSpeed * tpl->m_damping) * dt;
    m_tilt += m_tiltSpeed * dt;
    // The tilt is subtracted because a load on the right, with gravity down, gives positive torque
    // and must turn the platform clockwise.
    m_actor->setAngle(m_actor->getWorldInitialRot() - m_tilt);
}

void Bor_WaterFloatingPlatformComponent::applyTranslation(f32 dt) {
    const Bor_WaterFloatingPlatformComponent_Template* tpl = getFloatingTemplate();
    m_depthSpeed += ((m_targetDepth - m_depth) * tpl->m_stiffness + m_impulse - m_depthSpeed * tpl->m_damping) * dt;
    m_depth += m_depthSpeed * dt;
    // A quarter turn back from the starting angle is the sinking direction: at angle 0 it is (0,
    // -1), so a depth of 2 puts the platform 2 lower and a negative depth raises it. The current
    // tilt does not affect it.
    const f32 a = m_actor->getBoundWorldInitialAngle() - MTH_PIBY2;
    const Vec3d origin = m_actor->getBoundWorldInitialPos();
    m_actor->setPos(Vec3d(origin.x + std::cos(a) * m_depth, origin.y + std::sin(a) * m_depth, m_actor->getDepth()));
}

void Bor_WaterFloatingPlatformComponent::Update(f32 dt) {
    // The update steps below use the template and the actor without checking them, so this test
    // must stay ahead of them.
    if (!getFloatingTemplate() || !m_actor)
        return;
    if (m_weights.empty())
        updateFloat();
    else
        updatePlatform();
    applyRotation(dt);
    applyTranslation(dt);
    // Cleared only after both springs have read it, so that the same kick drives tilt and depth
    // once.
    m_impulse = 0.f;
}

} // namespace ZOK
