/*
 * Turns polylines about a pivot bone under the load of the actors standing on them or hanging from
 * them. Landings, grabs and body forces add to m_torque as their events arrive; Update adds the
 * steady weights, turns the sum into speed and angle, and adds the angle to the pivot bone. Torque
 * is measured against the pivot's pose, so Update recomputes that pose, from the bone chain built
 * by readModel, before it applies the weights. Template records and running states are paired by
 * index, and a polyline finds its pair by animation name.
 */
#include "gameplay/RotatingPolylineComponent.h"

#include <algorithm>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

// The class ids are pinned at compile time, so a change in either one stops the build.
static_assert(RotatingPolylineComponent::GetClassCRCStatic() == 0xFB5EA5D5u, "class CRC of RotatingPolylineComponent");
static_assert(RotatingPolylineComponent_Template::GetClassCRCStatic() == 0x94C84C69u,
              "class CRC of RotatingPolylineComponent_Template");

namespace {

constexpr f32 RotatingTwoPi = 6.28318530718f;

// A vector turned by an angle in the skeleton's frame (y pointing down).
Vec2d rotatingSkeletonTurn(const Vec2d& v, f32 angle) {
    // The signs of the sine terms are opposite to those of the world turn because y points the
    // other way. A quarter turn takes (1, 0) to (0, -1) here and to (0, 1) there, which is up in
    // both frames.
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec2d(v.x * c + v.y * s, v.y * c - v.x * s);
}

// A vector turned by an angle in the world's frame (y pointing up).
Vec2d rotatingWorldTurn(const Vec2d& v, f32 angle) {
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

Vec2d rotatingUnit(const Vec2d& v) {
    // A vector of length 1e-5 or less gives the default Vec2d instead of a division by nearly
    // zero.
    const f32 sq = v.sqrnorm();
    return sq > 1e-10f ? v / std::sqrt(sq) : Vec2d();
}

// The point of the edge's line nearest to p.
Vec2d rotatingProjectOnEdge(const PolyLineEdge& edge, const Vec2d& p) {
    // Needs m_direction to be of unit length. The result is not clamped to the edge's ends: for an
    // edge from (0, 0) along (1, 0), the point (3, 2) gives (3, 0) however short the edge is.
    return edge.m_pos + edge.m_direction * edge.m_direction.dot(p - edge.m_pos);
}

} // namespace

// --- template ---------------------------------------------------------------

void RotatingPolylineComponent_Template::RotatingPoly::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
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
    // The first record that lists the name wins, so a polyline named in two records turns with the
    // earlier one here. A failed search sets the index to NoIndex and returns null.
    for (u32 i = 0; i < m_rotatingPolys.size(); ++i)
        for (const StringID& name : m_rotatingPolys[i].m_polylines)
            if (name == animRef) {
                outIndex = i;
                return &m_rotatingPolys[i];
            }
    outIndex = PolylineComponent::NoIndex;
    return nullptr;
}

// --- component --------------------------------------------------------------

RotatingPolylineComponent::~RotatingPolylineComponent() { m_rotatingPolys.clear(); }

const RotatingPolylineComponent_Template* RotatingPolylineComponent::getRotatingTemplate() const {
    return static_cast<const RotatingPolylineComponent_Template*>(m_template);
}

void RotatingPolylineComponent::onActorLoaded(Pickable::HotReloadType type) {
    PolylineComponent::onActorLoaded(type);
    const RotatingPolylineComponent_Template* tpl = getRotatingTemplate();
    // One running state per template record, in the same order. findRotating uses the template's
    // index directly in this array, so the two must not be reordered apart.
    m_rotatingPolys.resize(tpl ? tpl->m_rotatingPolys.size() : 0u);
}

void RotatingPolylineComponent::readModel() {
    PolylineComponent::readModel();
    const RotatingPolylineComponent_Template* tpl = getRotatingTemplate();
    if (!m_modelRead || !tpl || !m_animComponent)
        return;
    const AnimSkeleton* skeleton = m_animComponent->getSkeleton();
    const u32 boneCount = skeleton ? skeleton->getBoneCount() : 0u;
    for (u32 i = 0; i < m_rotatingPolys.size() && i < tpl->m_rotatingPolys.size(); ++i) {
        RotatingPoly& rotating = m_rotatingPolys[i];
        const StringID& pivot = tpl->m_rotatingPolys[i].m_pivotBone;
        // Cleared before the checks, so a record whose pivot is unnamed or not in the skeleton
        // keeps an empty chain and NoIndex, and Update turns no bone for it.
        rotating.m_boneChain.clear();
        rotating.m_pivotBoneIndex = NoIndex;
        if (!pivot.isValid())
            continue;
        const i32 index = m_animComponent->getBoneIndex(pivot);
        if (index < 0 || u32(index) >= boneCount)
            continue;
        rotating.m_pivotBoneIndex = u32(index);
        // Parents up to the root; a parent cycle in the data ends at the
        // bone count.
        for (const AnimBone* bone = skeleton->getBoneAt(index); bone && rotating.m_boneChain.size() < boneCount;
             bone = bone->m_parent)
            rotating.m_boneChain.push_back(u32(bone->m_index));
        calculateRotatingBones(rotating);
    }
}

// Walks the chain from the root, stored last, to the pivot, stored first, adding up offsets and
// angles in the skeleton's frame. With a root of length 2, scale 1 and angle 0, and a pivot bone
// with no offset and a local angle of 0.5, the pivot lands at (2, 0) with angle 0.5. An empty
// chain or a missing root bone leaves both results at zero.
void RotatingPolylineComponent::calculateRotatingBones(RotatingPoly& rotating) const {
    rotating.m_pivotPos = Vec2d();
    rotating.m_pivotAngle = 0.f;
    const u32 count = rotating.m_boneChain.size();
    if (!count || !m_animComponent)
        return;
    const AnimBoneDyn* root = m_animComponent->getBone(rotating.m_boneChain[count - 1]);
    if (!root)
        return;
    Vec2d pos;
    f32 angle = root->m_angleLocal;
    pos += rotatingSkeletonTurn(Vec2d(root->m_length * root->m_scale.x, 0.f), angle);
    for (i32 j = i32(count) - 2; j >= 0; --j) {
        const AnimBoneDyn* bone = m_animComponent->getBone(rotating.m_boneChain[u32(j)]);
        if (!bone)
            break;
        // The offset is turned by the parent's angle, so it has to be added before the bone's own
        // angle.
        pos += rotatingSkeletonTurn(bone->m_posLocal, angle);
        angle += bone->m_angleLocal;
        // The pivot's own length is left out: the position wanted is where that bone starts, not
        // where it ends.
        if (j != 0)
            pos += rotatingSkeletonTurn(Vec2d(bone->m_length * bone->m_scale.x, 0.f), angle);
    }
    rotating.m_pivotPos = pos;
    rotating.m_pivotAngle = angle;
}

void RotatingPolylineComponent::Update(f32 dt) {
    const RotatingPolylineComponent_Template* tpl = getRotatingTemplate();
    PhysWorld* world = PhysWorld::instance();
    if (!m_modelRead || !tpl || !m_actor || !world)
        return;
    // Sampled once at the actor's position, and sets the size of each steady load. The direction
    // of the pull is sampled again at each contact point in applyForceFromPoint.
    const Vec2d gravity = world->getGravity(m_actor->get2DPos(), m_actor->getDepth());
    for (u32 i = 0; i < m_rotatingPolys.size() && i < tpl->m_rotatingPolys.size(); ++i) {
        RotatingPoly& rotating = m_rotatingPolys[i];
        const RotatingPolylineComponent_Template::RotatingPoly& record = tpl->m_rotatingPolys[i];
        // Done before this record's angle is added to its bone. Records run in template order, so
        // if an earlier one has turned a bone higher in this chain, the pose read here includes
        // that turn.
        calculateRotatingBones(rotating);
        updateRotatingPoly(dt, record.m_polylines, record.m_forceScale, record.m_angularBrake, gravity, rotating);
        // The angle is added to the bone's local angle rather than replacing it, so the turn comes
        // on top of the pose the bone already has.
        if (rotating.m_pivotBoneIndex != NoIndex)
            if (AnimBoneDyn* bone = m_animComponent->getBone(rotating.m_pivotBoneIndex))
                bone->m_angleLocal += rotating.m_angle;
    }
}

void RotatingPolylineComponent::updateRotatingPoly(f32 dt, const Vector<StringID, MemoryId::mId_Vector>& names,
                                                   f32 forceScale, f32 brake, const Vec2d& gravity,
                                                   RotatingPoly& rotating) {
    // Each actor standing on one of the named polylines adds its weight at its position projected
    // on the edge. With gravity (0, -10), a multiplier of 0.5 and a weight of 2, the force is (0,
    // -10). Users whose actor no longer resolves or whose edge is not valid are passed over.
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
            const Vec2d point = rotatingProjectOnEdge(edge, actor->get2DPos());
            const f32 multiplier = getPolylineParametersFromPolyPoint(proc, user.m_edgeIndex).m_weightMultiplier;
            applyForceFromPoint(point, gravity * (multiplier * user.m_weight), forceScale, rotating, proc);
        }
    }
    // Hanging actors load the polyline the same way, but the contact point comes from the stored
    // place along the edge, so no actor has to be resolved.
    for (u32 h = 0; h < m_hangingActors.size(); ++h) {
        const HangingActor& hanging = m_hangingActors[h];
        for (const StringID& name : names) {
            if (name != hanging.m_animRef)
                continue;
            const ProceduralPolyline* proc = getProcPolylineFromAnimRef(hanging.m_animRef);
            if (!proc || !isEdgeValid(proc, hanging.m_edgeIndex))
                continue;
            const PolyLineEdge& edge = proc->m_polyline->getEdgeAt(hanging.m_edgeIndex);
            const Vec2d point = edge.m_pos + edge.m_vector * hanging.m_t;
            const f32 multiplier = getPolylineParametersFromPolyPoint(proc, hanging.m_edgeIndex).m_weightMultiplier;
            applyForceFromPoint(point, gravity * (multiplier * hanging.m_weight), forceScale, rotating, proc);
        }
    }
    // The torque gathered since the last update, event pushes included, is spent once and cleared;
    // otherwise a landing would keep accelerating the polyline. From rest, a torque of 20 over 0.1
    // s gives a speed of 2, a brake of 5 takes it to 1.5, and the angle grows by 0.15.
    rotating.m_angularSpeed += rotating.m_torque * dt;
    rotating.m_torque = 0.f;
    // A speed that is no number any more stops.
    if (!std::isfinite(rotating.m_angularSpeed))
        rotating.m_angularSpeed = 0.f;
    // The brake works against the motion and stops at zero, so it cannot reverse it: a speed of
    // 0.5 with a brake of 10 over 0.1 s would reach -0.5 and is held at 0.
    if (rotating.m_angularSpeed > 0.f)
        rotating.m_angularSpeed = std::max(rotating.m_angularSpeed - brake * dt, 0.f);
    else if (rotating.m_angularSpeed < 0.f)
        rotating.m_angularSpeed = std::min(rotating.m_angularSpeed + brake * dt, 0.f);
    // Wrapped by remainder: adding or taking 2pi in a loop never ends on an
    // infinite angle and takes long on a huge one.
    const f32 angle = rotating.m_angle + rotating.m_angularSpeed * dt;
    // The result lies between -pi and pi: 3.5 becomes about -2.78. An angle that is not finite
    // restarts from 0.
    rotating.m_angle = std::isfinite(angle) ? std::remainder(angle, RotatingTwoPi) : 0.f;
}

// Adds one force's torque about the pivot. Only the length of the force counts; its direction is
// taken from gravity at the point, so a sideways push acts along gravity too. With an unrotated
// actor of scale 1, the pivot at its origin with angle 0, a point 2 to the right, gravity
// downwards, a force of length 10 and a force scale of 1, the torque is -20, which turns that side
// down.
void RotatingPolylineComponent::applyForceFromPoint(const Vec2d& point, const Vec2d& force, f32 forceScale,
                                                    RotatingPoly& rotating, const ProceduralPolyline*) {
    PhysWorld* world = PhysWorld::instance();
    if (!world || !m_actor)
        return;
    const f32 scaleX = m_actor->getScale().x;
    // A zero x scale leaves no lever to divide by: such a force adds nothing.
    if (scaleX == 0.f || !std::isfinite(scaleX))
        return;
    const Vec2d gravityDir = rotatingUnit(world->getGravity(point, m_actor->getDepth()));
    const f32 actorAngle = m_actor->getAngle();
    // The point is brought into the pivot's frame in the reverse order of how the pose is built:
    // actor position, angle and scale are undone, y is flipped to the skeleton's direction, then
    // the pivot's position and angle are taken off.
    Vec2d r = rotatingWorldTurn(point - m_actor->get2DPos(), -actorAngle) / scaleX;
    r.y = -r.y;
    r = rotatingSkeletonTurn(r - rotating.m_pivotPos, -rotating.m_pivotAngle);
    // A direction has no position or scale to undo, so only the rotations and the y flip apply.
    Vec2d d = rotatingWorldTurn(gravityDir, -actorAngle);
    d.y = -d.y;
    d = rotatingSkeletonTurn(d, -rotating.m_pivotAngle);
    // A point exactly on the pivot has no lever and turns nothing.
    if (r.x == 0.f && r.y == 0.f)
        return;
    const Vec2d rn = rotatingUnit(r);
    // The cross product tells on which side of the lever gravity pulls; acos alone gives an angle
    // without a sign.
    const f32 side = (rn.x * d.y - rn.y * d.x > 0.f) ? -1.f : 1.f;
    const f32 cosine = rn.dot(d);
    // Rounding can push the cosine just past 1 or -1, where acos gives no number, so those cases
    // are answered directly.
    const f32 theta = cosine > 1.f ? 0.f : (cosine < -1.f ? MTH_PI : std::acos(cosine));
    // The lever was divided by the x scale above, and is multiplied by it again here to give its
    // length in world units.
    rotating.m_torque += r.norm() * scaleX * forceScale * force.norm() * std::sin(side * theta);
}

RotatingPolylineComponent::RotatingPoly* RotatingPolylineComponent::findRotating(const StringID& animRef,
                                                                                 f32& forceScale) {
    const RotatingPolylineComponent_Template* tpl = getRotatingTemplate();
    u32 index = NoIndex;
    const RotatingPolylineComponent_Template::RotatingPoly* record =
        tpl ? tpl->findRotatingPolyFromAnimRef(animRef, index) : nullptr;
    // forceScale is written only on success; callers set it to 0 beforehand and test the returned
    // pointer.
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
    if (!rotating || !isEdgeValid(proc, edgeIndex))
        return;
    const PolyLineEdge& edge = proc->m_polyline->getEdgeAt(edgeIndex);
    const PolylineParameters& set = getPolylineParametersFromPolyPoint(proc, edgeIndex);
    // With a weight of 2, a landing multiplier of 0.5 and a weight multiplier of 3, a push of (0,
    // -4) becomes (0, -12), of which the length 12 is used.
    const Vec2d force = push * (weight * set.m_landForceMultiplier * set.m_weightMultiplier);
    applyForceFromPoint(pointOnEdge(edge), force, forceScale, *rotating, proc);
}

void RotatingPolylineComponent::processNewUser(EventStickOnPolyline* event) {
    PolylineComponent::processNewUser(event);
    // Letting go still reaches the base class above but adds no push.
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
    // Here getPosition() holds the speed. The place along the edge multiplies the edge's vector,
    // so it is a fraction: 0.25 on an edge of (4, 0) starting at (0, 0) gives (1, 0).
    pushAtEdge(event->getPolyline(), event->getEdgeIndex(), event->getPosition(), event->getWeight(),
               [&](const PolyLineEdge& edge) { return edge.m_pos + edge.m_vector * along; });
}

void RotatingPolylineComponent::processPhysBodyForceEvent(EventForceTransfer* event) {
    f32 forceScale = 0.f;
    RotatingPoly* rotating = findRotating(event->getPolylineId(), forceScale);
    const ProceduralPolyline* proc = getProcPolylineFromAnimRef(event->getPolylineId());
    // Unnamed points carry the invalid name: it names no point.
    if (!rotating || !proc || !event->getPointId().isValid())
        return;
    // The smaller of the two counts, so that each index is valid both for the point names and for
    // the positions.
    const u32 count = proc->m_pointInfos.size() < proc->m_polyline->getPosCount() ? proc->m_pointInfos.size()
                                                                                  : proc->m_polyline->getPosCount();
    for (u32 i = 0; i < count; ++i)
        if (proc->m_pointInfos[i].m_pointName == event->getPointId()) {
            // The event's force goes in as it comes, without the weight and landing multipliers
            // that pushAtEdge applies. The first point with the name takes it, and a later point
            // of the same name gets nothing.
            applyForceFromPoint(proc->m_polyline->getPosAt(i), event->getForce(), forceScale, *rotating, proc);
            return;
        }
}

} // namespace ZOK
