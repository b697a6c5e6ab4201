/*
 * Turns polylines about pivot bones by integrating one angular speed and angle per template
 * record. Loading sizes the states and reading the model caches each pivot's bone chain; from then
 * on, events and updates share the states. Landings, grabs and force transfers add to a state's
 * torque as they arrive. Update then adds the standing and hanging weights, turns the sum into
 * speed and angle, clears it and rotates the bone. States and template records are paired by
 * index, so both lists must keep the same order.
 */
#include "gameplay/platforms/RotatingPolylineComponent.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"
#include "gameplay/platforms/BoneChain.h"

namespace ZOK {

// A changed class CRC stops the build here.
static_assert(RotatingPolylineComponent::GetClassCRCStatic() == 0xFB5EA5D5u, "class CRC of RotatingPolylineComponent");
static_assert(RotatingPolylineComponent_Template::GetClassCRCStatic() == 0x94C84C69u,
              "class CRC of RotatingPolylineComponent_Template");

namespace {

// The point of the edge's line nearest to p.
Vec2d rotatingProjectOnEdge(const PolyLineEdge& edge, const Vec2d& p) {
    // Needs a unit m_direction. The result is not clamped to the edge's ends: with m_pos (0, 0)
    // and m_direction (1, 0), p (3, 2) gives (3, 0) and p (-1, 2) gives (-1, 0), before the start.
    return edge.m_pos + edge.m_direction * edge.m_direction.dot(p - edge.m_pos);
}

} // namespace

// --- template ---------------------------------------------------------------

void RotatingPolylineComponent_Template::RotatingPoly::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // If the group does not open, the record keeps the values it had, for a new one the
    // constructor's defaults.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize("angularBrake", m_angularBrake);
        serializer->Serialize("forceScale", m_forceScale);
        serializer->Serialize("pivotBone", m_pivotBone);
        serializer->Serialize("polylines", m_polylines, flags);
        serializer->CloseObjectGroup();
    }
}

void RotatingPolylineComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PolylineComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize("rotatingPolys", m_rotatingPolys, flags);
}

ActorComponent* RotatingPolylineComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) RotatingPolylineComponent();
}

const RotatingPolylineComponent_Template::RotatingPoly*
RotatingPolylineComponent_Template::findRotatingPolyFromAnimRef(const StringID& animRef, u32& outIndex) const {
    return findRecordListingPolyline(m_rotatingPolys, animRef, outIndex);
}

// --- component --------------------------------------------------------------

RotatingPolylineComponent::~RotatingPolylineComponent() { m_rotatingPolys.clear(); }

const RotatingPolylineComponent_Template* RotatingPolylineComponent::getRotatingTemplate() const {
    // The cast is unchecked, so m_template must be of this component's template type. A null
    // template stays null, which the callers test for.
    return static_cast<const RotatingPolylineComponent_Template*>(m_template);
}

void RotatingPolylineComponent::onActorLoaded(Pickable::HotReloadType type) {
    PolylineComponent::onActorLoaded(type);
    const RotatingPolylineComponent_Template* tpl = getRotatingTemplate();
    // Without a template there are no states, and the loops over them do nothing.
    m_rotatingPolys.resize(tpl ? tpl->m_rotatingPolys.size() : 0u);
}

void RotatingPolylineComponent::readModel() {
    PolylineComponent::readModel();
    const RotatingPolylineComponent_Template* tpl = getRotatingTemplate();
    if (!m_modelRead || !tpl || !m_animComponent)
        return;
    for (u32 i = 0; i < m_rotatingPolys.size() && i < tpl->m_rotatingPolys.size(); ++i) {
        RotatingPoly& rotating = m_rotatingPolys[i];
        // The chain is kept so that each update can recompute the pivot without searching for the
        // bone by name again.
        rotating.m_pivotBoneIndex =
            BoneChain::read(m_animComponent, tpl->m_rotatingPolys[i].m_pivotBone, rotating.m_boneChain);
        // Gives the pivot a position at once, because an event may ask for a lever before the
        // first Update.
        calculateRotatingBones(rotating);
    }
}

void RotatingPolylineComponent::calculateRotatingBones(RotatingPoly& rotating) const {
    BoneChain::compose(m_animComponent, rotating.m_boneChain, rotating.m_pivotPos, rotating.m_pivotAngle);
}

void RotatingPolylineComponent::Update(f32 dt) {
    const RotatingPolylineComponent_Template* tpl = getRotatingTemplate();
    PhysWorld* world = PhysWorld::instance();
    // Leaving here keeps the torque gathered from events; it counts in the next update that gets
    // through.
    if (!m_modelRead || !tpl || !m_actor || !world)
        return;
    // Sampled once at the actor, this sets the size of the weights. applyForceFromPoint samples
    // gravity again at each point for the lever.
    const Vec2d gravity = world->getGravity(m_actor->get2DPos(), m_actor->getDepth());
    for (u32 i = 0; i < m_rotatingPolys.size() && i < tpl->m_rotatingPolys.size(); ++i) {
        RotatingPoly& rotating = m_rotatingPolys[i];
        const RotatingPolylineComponent_Template::RotatingPoly& record = tpl->m_rotatingPolys[i];
        // The pivot is refreshed first because the levers are measured from it. The bone is turned
        // last, by the whole accumulated angle rather than by this step's change.
        calculateRotatingBones(rotating);
        updateRotatingPoly(dt, record.m_polylines, record.m_forceScale, record.m_angularBrake, gravity, rotating);
        BoneChain::turnBone(m_animComponent, rotating.m_pivotBoneIndex, rotating.m_angle);
    }
}

void RotatingPolylineComponent::updateRotatingPoly(f32 dt, const Vector<StringID, MemoryId::mId_Vector>& names,
                                                   f32 forceScale, f32 brake, const Vec2d& gravity,
                                                   RotatingPoly& rotating) {
    // The loop over names does not stop at a match, so a name listed twice in the record counts
    // its users twice.
    for (u32 u = 0; u < m_users.size(); ++u) {
        const PolyUsers& user = m_users[u];
        for (const StringID& name : names) {
            if (name != user.m_animRef)
                continue;
            const ProceduralPolyline* proc = getProcPolylineFromAnimRef(user.m_animRef);
            const Actor* actor = AIUtils::getActor(user.m_actor);
            if (!proc || !actor || !isEdgeValid(proc, user.m_edgeIndex))
                continue;
            const PolyLineEdge& edge = proc->m_polyline->getEdgeAt(user.m_edgeIndex);
            // A standing actor moves along the edge, so its contact point is projected anew from
            // its present position.
            const Vec2d point = rotatingProjectOnEdge(edge, actor->get2DPos());
            const f32 multiplier = getPolylineParametersFromPolyPoint(proc, user.m_edgeIndex).m_weightMultiplier;
            applyForceFromPoint(point, gravity * (multiplier * user.m_weight), forceScale, rotating, proc);
        }
    }
    for (u32 h = 0; h < m_hangingActors.size(); ++h) {
        const HangingActor& hanging = m_hangingActors[h];
        for (const StringID& name : names) {
            if (name != hanging.m_animRef)
                continue;
            const ProceduralPolyline* proc = getProcPolylineFromAnimRef(hanging.m_animRef);
            if (!proc || !isEdgeValid(proc, hanging.m_edgeIndex))
                continue;
            const PolyLineEdge& edge = proc->m_polyline->getEdgeAt(hanging.m_edgeIndex);
            // A hanging actor's place is stored as a share of the edge vector, so no actor is
            // looked up: m_pos (2, 0), m_vector (4, 0) and m_t 0.25 give (3, 0).
            const Vec2d point = edge.m_pos + edge.m_vector * hanging.m_t;
            const f32 multiplier = getPolylineParametersFromPolyPoint(proc, hanging.m_edgeIndex).m_weightMultiplier;
            applyForceFromPoint(point, gravity * (multiplier * hanging.m_weight), forceScale, rotating, proc);
        }
    }
    // Torque acts directly as acceleration, with no inertia term. It must be cleared afterwards,
    // or the same load would be added again in the next update.
    rotating.m_angularSpeed += rotating.m_torque * dt;
    rotating.m_torque = 0.f;
    // A speed that is no number any more stops.
    if (!std::isfinite(rotating.m_angularSpeed))
        rotating.m_angularSpeed = 0.f;
    // The brake stops at zero so that it cannot reverse the motion: speed 0.05 with brake 1 and dt
    // 0.1 would reach -0.05 and is held at 0.
    if (rotating.m_angularSpeed > 0.f)
        rotating.m_angularSpeed = std::max(rotating.m_angularSpeed - brake * dt, 0.f);
    else if (rotating.m_angularSpeed < 0.f)
        rotating.m_angularSpeed = std::min(rotating.m_angularSpeed + brake * dt, 0.f);
    // Wrapped by remainder: adding or taking 2pi in a loop never ends on an
    // infinite angle and takes long on a huge one.
    const f32 angle = rotating.m_angle + rotating.m_angularSpeed * dt;
    // An angle of 4 becomes about -2.28. The finite test comes first because the remainder of an
    // infinite angle is not a number.
    rotating.m_angle = std::isfinite(angle) ? std::remainder(angle, MTH_2PI) : 0.f;
}

void RotatingPolylineComponent::applyForceFromPoint(const Vec2d& point, const Vec2d& force, f32 forceScale,
                                                    RotatingPoly& rotating, const ProceduralPolyline*) {
    PhysWorld* world = PhysWorld::instance();
    if (!world || !m_actor)
        return;
    // A zero x scale leaves no lever: such a force adds nothing.
    BoneChain::Lever lever;
    if (!BoneChain::lever(*m_actor, world->getGravity(point, m_actor->getDepth()), point, rotating.m_pivotPos,
                          rotating.m_pivotAngle, lever))
        return;
    // The sine is odd, so m_side sets the sense of the turn: length 2, scale 1, force 10, side -1
    // and angle pi/2 give -20. A force in line with the arm, at angle 0, adds nothing.
    rotating.m_torque += lever.m_length * forceScale * force.norm() * std::sin(lever.m_side * lever.m_angle);
}

RotatingPolylineComponent::RotatingPoly* RotatingPolylineComponent::findRotating(const StringID& animRef,
                                                                                 f32& forceScale) {
    const RotatingPolylineComponent_Template* tpl = getRotatingTemplate();
    u32 index = NoIndex;
    const RotatingPolylineComponent_Template::RotatingPoly* record =
        tpl ? tpl->findRotatingPolyFromAnimRef(animRef, index) : nullptr;
    // The index comes from the template, so it is checked against the states, which exist only
    // after onActorLoaded. forceScale is written only on success.
    if (!record || index >= m_rotatingPolys.size())
        return nullptr;
    forceScale = record->m_forceScale;
    return &m_rotatingPolys[index];
}

// A landing or a grab on one of the turning polylines: the speed (`push`)
// scaled by the weight and the edge's multipliers, applied at the point that
// `pointOnEdge` gives on the edge. Nothing for a polyline that does not turn
// or an edge it does not have.
template <class PointOnEdge>
void RotatingPolylineComponent::pushAtEdge(const ObjectRef& polyline, u32 edgeIndex, const Vec2d& push, f32 weight,
                                           PointOnEdge pointOnEdge) {
    const ProceduralPolyline* proc = getProcPolylineFromObjRef(polyline);
    f32 forceScale = 0.f;
    RotatingPoly* rotating = proc ? findRotating(proc->m_animRef, forceScale) : nullptr;
    // A null proc leaves rotating null, so the first test also keeps proc from being used below.
    if (!rotating || !isEdgeValid(proc, edgeIndex))
        return;
    const PolyLineEdge& edge = proc->m_polyline->getEdgeAt(edgeIndex);
    const PolylineParameters& set = getPolylineParametersFromPolyPoint(proc, edgeIndex);
    // A speed of length 5 with weight 2, land multiplier 0.5 and weight multiplier 1 gives a force
    // of length 5.
    const Vec2d force = push * (weight * set.m_landForceMultiplier * set.m_weightMultiplier);
    applyForceFromPoint(pointOnEdge(edge), force, forceScale, *rotating, proc);
}

void RotatingPolylineComponent::processNewUser(EventStickOnPolyline* event) {
    PolylineComponent::processNewUser(event);
    // Only an arrival pushes; an actor that leaves gets just the base handling. The lasting load
    // of a standing actor comes from m_users in Update.
    if (!event->getStuck())
        return;
    const Vec2d at = event->getPosition();
    pushAtEdge(event->getPolyline(), event->getEdgeIndex(), event->getSpeed(), event->getWeight(),
               [&](const PolyLineEdge& edge) { return rotatingProjectOnEdge(edge, at); });
}

void RotatingPolylineComponent::processNewHanging(EventHanging* event) {
    PolylineComponent::processNewHanging(event);
    if (!event->getHanging())
        return;
    // The event carries the speed then the position along the edge.
    const f32 along = event->getEnd();
    // The pushed point is found as for m_t in updateRotatingPoly, by scaling the edge vector.
    pushAtEdge(event->getPolyline(), event->getEdgeIndex(), event->getPosition(), event->getWeight(),
               [&](const PolyLineEdge& edge) { return edge.m_pos + edge.m_vector * along; });
}

// The force acts at a named point instead of on an edge, so no weight or edge multiplier applies,
// only the record's force scale.
void RotatingPolylineComponent::processPhysBodyForceEvent(EventForceTransfer* event) {
    f32 forceScale = 0.f;
    RotatingPoly* rotating = findRotating(event->getPolylineId(), forceScale);
    const ProceduralPolyline* proc = getProcPolylineFromAnimRef(event->getPolylineId());
    Vec2d point;
    if (rotating && getNamedPointPos(proc, event->getPointId(), point))
        applyForceFromPoint(point, event->getForce(), forceScale, *rotating, proc);
}

} // namespace ZOK
