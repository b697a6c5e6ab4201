/*
 * Runs each template record as a damped angular spring and adds the resulting angle to a bone of
 * the animated pose. readModel must have resolved the bone chains before Update does anything;
 * Update then takes the axis from the pose, sums the loads, steps the spring and turns the bone.
 * Landings, grabs and force transfers arrive as events and only add to m_impulse, which the next
 * spring step consumes and clears. States and template records are paired by index, so both lists
 * have to keep the same order and size.
 */
#include "gameplay/platforms/AxisPolylineComponent.h"

#include <cmath>

#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

// Pins the class CRC at compile time: a change to it stops the build here, before data or code
// that relies on the old value can disagree with it.
static_assert(AxisPolylineComponent::GetClassCRCStatic() == 0x3BD75017u, "class CRC of AxisPolylineComponent");
static_assert(AxisPolylineComponent_Template::GetClassCRCStatic() == 0x8B20CBD6u,
              "class CRC of AxisPolylineComponent_Template");

// --- template ---------------------------------------------------------------

AxisPolylineComponent_Template::AxisPoly::AxisPoly()
    : m_stiffness(5.f), m_damping(2.5f), m_weightToAngle(0.05f), m_maxAngle(0.785f), m_bone(), m_weightFactor(1.f),
      m_forceFactor(0.005f), m_polylines() {}

void AxisPolylineComponent_Template::AxisPoly::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // When the group does not open, no field is touched and a new record keeps its constructor
    // defaults.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize("stiffness", m_stiffness);
        serializer->Serialize("damping", m_damping);
        serializer->Serialize("weightToAngle", m_weightToAngle);
        serializer->Serialize("maxAngle", m_maxAngle);
        serializer->Serialize("bone", m_bone);
        serializer->Serialize("weightFactor", m_weightFactor);
        serializer->Serialize("forceFactor", m_forceFactor);
        serializer->Serialize("polylines", m_polylines, flags);
        serializer->CloseObjectGroup();
    }
}

void AxisPolylineComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    PolylineComponent_Template::SerializeImpl(serializer, flags);
    serializer->Serialize("axisPolys", m_axisPolys, flags);
}

ActorComponent* AxisPolylineComponent_Template::createComponent() const {
    // Returns a newly allocated component; the tilt states do not exist yet and are sized in
    // onActorLoaded.
    return new (MemoryId::mId_ConfigTemplate) AxisPolylineComponent();
}

const AxisPolylineComponent_Template::AxisPoly*
AxisPolylineComponent_Template::findAxisPolyFromAnimRef(const StringID& ref, u32& outIndex) const {
    return findRecordListingPolyline(m_axisPolys, ref, outIndex);
}

// --- component --------------------------------------------------------------

AxisPolylineComponent::~AxisPolylineComponent() { m_axisPolys.clear(); }

const AxisPolylineComponent_Template* AxisPolylineComponent::getAxisTemplate() const {
    // The cast is unchecked, so m_template must be of this template type. A null pointer stays
    // null, which is why callers test the result.
    return static_cast<const AxisPolylineComponent_Template*>(m_template);
}

void AxisPolylineComponent::onActorLoaded(Pickable::HotReloadType type) {
    PolylineComponent::onActorLoaded(type);
    const AxisPolylineComponent_Template* tpl = getAxisTemplate();
    // State i belongs to record i from here on. Without a template the list is empty and the
    // per-record loops do nothing.
    m_axisPolys.resize(tpl ? tpl->m_axisPolys.size() : 0u);
}

void AxisPolylineComponent::validate(int& valid) {
    PolylineComponent::validate(valid);
    const AxisPolylineComponent_Template* tpl = getAxisTemplate();
    if (m_axisPolys.size() != (tpl ? tpl->m_axisPolys.size() : 0u))
        valid = 0;
}

void AxisPolylineComponent::readModel() {
    PolylineComponent::readModel();
    const AxisPolylineComponent_Template* tpl = getAxisTemplate();
    if (!m_modelRead || !tpl || !m_animComponent)
        return;
    for (u32 i = 0; i < m_axisPolys.size() && i < tpl->m_axisPolys.size(); ++i) {
        AxisPoly& axis = m_axisPolys[i];
        // For an unknown bone, read() leaves the chain empty and returns BoneChain's NoBone. The
        // axis then composes to the origin with angle zero, and turnBone() does nothing for that
        // index.
        axis.m_boneIndex = BoneChain::read(m_animComponent, tpl->m_axisPolys[i].m_bone, axis.m_boneChain);
        calculateRotatingBones(axis);
    }
}

void AxisPolylineComponent::calculateRotatingBones(AxisPoly& axis) const {
    BoneChain::compose(m_animComponent, axis.m_boneChain, axis.m_axisPos, axis.m_axisAngle);
}

void AxisPolylineComponent::Update(f32 dt) {
    const AxisPolylineComponent_Template* tpl = getAxisTemplate();
    if (!m_modelRead || !tpl || !m_actor)
        return;
    for (u32 i = 0; i < m_axisPolys.size() && i < tpl->m_axisPolys.size(); ++i) {
        AxisPoly& axis = m_axisPolys[i];
        // Must come before turnBone(), which adds to the pose's local angle: this way the lever
        // arms are measured from the axis before this update's tilt is added. Records run in
        // order, so a chain that contains an earlier record's bone already sees that bone turned.
        calculateRotatingBones(axis);
        updateAxis(dt, i);
        BoneChain::turnBone(m_animComponent, axis.m_boneIndex, axis.m_angle);
    }
}

void AxisPolylineComponent::updateAxis(f32 dt, u32 index) {
    const AxisPolylineComponent_Template* tpl = getAxisTemplate();
    if (!tpl || index >= m_axisPolys.size() || index >= tpl->m_axisPolys.size())
        return;
    const AxisPolylineComponent_Template::AxisPoly& record = tpl->m_axisPolys[index];
    AxisPoly& axis = m_axisPolys[index];
    // Tested per record, so a polyline listed in two records loads both axes, while a landing goes
    // through findAxisPolyFromAnimRef() and kicks a single one.
    auto carries = [&](const StringID& animRef) { return listsPolyline(record.m_polylines, animRef); };

    // The torque is rebuilt from nothing on each step, so an actor that leaves stops counting
    // without any removal code.
    axis.m_weightTorque = 0.f;
    for (u32 u = 0; u < m_users.size(); ++u)
        if (carries(m_users[u].m_animRef))
            if (const Actor* actor = AIUtils::getActor(m_users[u].m_actor))
                applyWeightFromPoint(actor->get2DPos(), m_users[u].m_weight * record.m_weightFactor, axis);
    // Hanging actors load the axis from their current actor position, not from the stored hang
    // point that the grab's kick uses.
    for (u32 h = 0; h < m_hangingActors.size(); ++h)
        if (carries(m_hangingActors[h].m_animRef))
            if (const Actor* actor = AIUtils::getActor(m_hangingActors[h].m_actor))
                applyWeightFromPoint(actor->get2DPos(), m_hangingActors[h].m_weight * record.m_weightFactor, axis);

    // With the default factor 0.05, a weight of 2 at distance 3 gives a torque of 6 or -6 and so a
    // target of 0.3 or -0.3 radians.
    const f32 target = record.m_weightToAngle * axis.m_weightTorque;
    // Added to, not assigned, because m_impulse may already hold kicks from events since the last
    // step. At rest with default stiffness 5 and a difference of 0.3, the spring adds 1.5.
    axis.m_impulse +=
        record.m_stiffness * getShortestAngleDelta(axis.m_angle, target) - record.m_damping * axis.m_angularSpeed;
    // The speed is stepped first and the angle then uses the new speed. An impulse of 1.5 with dt
    // 0.1 gives a speed of 0.15 and moves the angle by 0.015.
    axis.m_angularSpeed += dt * axis.m_impulse;
    // A speed that is no number any more stops.
    if (!std::isfinite(axis.m_angularSpeed))
        axis.m_angularSpeed = 0.f;
    // The absolute value keeps the range valid for a negative maxAngle, where -limit would
    // otherwise exceed limit.
    const f32 limit = std::fabs(record.m_maxAngle.ToRadians());
    const f32 angle = axis.m_angle + dt * axis.m_angularSpeed;
    // The finite test comes first because comparisons with NaN are false, so a NaN would pass both
    // limits and stay in the state.
    axis.m_angle = !std::isfinite(angle) ? 0.f : (angle > limit ? limit : (angle < -limit ? -limit : angle));
    // Each kick acts for one step only; whatever arrives after this waits for the next update.
    axis.m_impulse = 0.f;
}

Vec2d AxisPolylineComponent::gravityDirAt(const Vec2d& point) const {
    const PhysWorld* world = PhysWorld::instance();
    return world && m_actor ? world->getGravity(point, m_actor->getDepth()) : Vec2d();
}

void AxisPolylineComponent::applyWeightFromPoint(const Vec2d& point, f32 weight, AxisPoly& axis) const {
    BoneChain::Lever lever;
    // lever() fails for a zero or non-finite x scale and for a point exactly on the axis; the
    // torque then stays as it was. The side comes from where gravity lies relative to the arm, and
    // the full arm length counts, whatever its slope.
    if (m_actor && BoneChain::lever(*m_actor, gravityDirAt(point), point, axis.m_axisPos, axis.m_axisAngle, lever))
        axis.m_weightTorque += lever.m_side * weight * lever.m_length;
}

void AxisPolylineComponent::applyForceFromPoint(const Vec2d& point, f32 force, AxisPoly& axis) const {
    BoneChain::Lever lever;
    // Unlike the weight torque, this scales with the sine of the angle between arm and gravity. A
    // force of 10 at length 2 gives 20 in size at a right angle, 10 at 30 degrees, and next to
    // nothing when the point is straight above or below the axis.
    if (m_actor && BoneChain::lever(*m_actor, gravityDirAt(point), point, axis.m_axisPos, axis.m_axisAngle, lever))
        axis.m_impulse += lever.m_side * force * lever.m_length * std::sin(lever.m_angle);
}

void AxisPolylineComponent::applyLand(const StringID& animRef, const Vec2d& position, const Vec2d& speed, f32 weight) {
    const AxisPolylineComponent_Template* tpl = getAxisTemplate();
    u32 index = NoIndex;
    const AxisPolylineComponent_Template::AxisPoly* record =
        tpl ? tpl->findAxisPolyFromAnimRef(animRef, index) : nullptr;
    if (!record || index >= m_axisPolys.size())
        return;
    // With the default factors, a weight of 10 landing at speed 4 gives a force of 0.005 * 10 * 4
    // * 1 = 0.2. Only the size of the speed counts, so its direction does not change the kick.
    applyForceFromPoint(position, record->m_forceFactor * weight * speed.norm() * record->m_weightFactor,
                        m_axisPolys[index]);
}

void AxisPolylineComponent::onNewUser(EventStickOnPolyline* event, ProceduralPolyline* proc) {
    PolylineComponent::onNewUser(event, proc);
    applyLand(proc->m_animRef, event->getPosition(), event->getSpeed(), event->getWeight());
}

// The base runs first because the kick is read back from the entry at the end of m_hangingActors.
// The actor comparison skips the kick when that entry belongs to someone else.
void AxisPolylineComponent::onNewHangActor(EventHanging* event, ProceduralPolyline* proc) {
    PolylineComponent::onNewHangActor(event, proc);
    // The base keeps the hang point on the edge and the speed the event
    // carries.
    if (m_hangingActors.empty() || m_hangingActors.back().m_actor != event->getActor())
        return;
    const HangingActor& hanging = m_hangingActors.back();
    applyLand(proc->m_animRef, hanging.m_pos, hanging.m_speed, hanging.m_weight);
}

// Uses m_forceFactor alone, without the m_weightFactor that landings also get. The kick needs both
// a record listing the polyline and a point found under the event's id; otherwise nothing is
// added.
void AxisPolylineComponent::processPhysBodyForceEvent(EventForceTransfer* event) {
    const AxisPolylineComponent_Template* tpl = getAxisTemplate();
    u32 index = NoIndex;
    const AxisPolylineComponent_Template::AxisPoly* record =
        tpl ? tpl->findAxisPolyFromAnimRef(event->getPolylineId(), index) : nullptr;
    const ProceduralPolyline* proc = getProcPolylineFromAnimRef(event->getPolylineId());
    Vec2d point;
    if (record && index < m_axisPolys.size() && getNamedPointPos(proc, event->getPointId(), point))
        applyForceFromPoint(point, event->getForce().norm() * record->m_forceFactor, m_axisPolys[index]);
}

} // namespace ZOK
