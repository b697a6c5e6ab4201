/*
 * Moves an actor along a cubic Bezier arc between two points in tween coordinates. Activation
 * calls initBezier, which fixes the four control points, the angles, the duration and the time
 * smoother; execute and executeEnd then only read them. Activation must therefore come first, with
 * the coordinates the flight starts from. The final coordinates are written by the template's
 * translation code, which gets the end point and the stored angles from here.
 */
#include "gameplay/sequence/TweenBallistic.h"

#include <cmath>

#include "core/math/Trigonometry.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/links/LinkComponent.h"

namespace ZOK {

ZOK_DEFINE_TWEEN_TEMPLATE(TweenBallistic_Template, TweenBallistic)

void TweenBallistic_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TweenTranslation_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_target);
    serializer->SerializeEnum(nullptr, m_mode);
    serializer->Serialize(nullptr, m_startHandle);
    serializer->Serialize(nullptr, m_disableCollisions);
    serializer->Serialize(nullptr, m_speed);
}

// Gives the inherited translation code its end point, so that a template run without a run-time
// object still ends at the target.
void TweenBallistic_Template::onTemplateLoaded() { m_endPos = m_target; }

// --- run-time ------------------------------------------------------------------------

const TweenBallistic_Template* TweenBallistic::ballisticTemplate() const {
    return DynamicCast<TweenBallistic_Template>(m_template);
}

void TweenBallistic::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TweenTranslation::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_target);
    serializer->Serialize(nullptr, m_startHandle);
}

namespace {
// All three components unset: the template's value; only z: z 0.
void complete(Vec3d& value, const Vec3d& fallback) {
    // Exact comparison works because the unset mark is a constant that is stored and never
    // computed.
    if (value.x == TweenBallistic::Unset && value.y == TweenBallistic::Unset && value.z == TweenBallistic::Unset)
        value = fallback;
    else if (value.z == TweenBallistic::Unset)
        value.z = 0.f;
}
} // namespace

void TweenBallistic::onActorLoaded(Pickable::HotReloadType) {
    m_linkComponent = m_actor ? m_actor->GetComponent<LinkComponent>() : nullptr;
    const TweenBallistic_Template* tpl = ballisticTemplate();
    if (!tpl)
        return;
    complete(m_target, tpl->m_target);
    complete(m_startHandle, tpl->m_startHandle);
    m_duration = tpl->m_duration;
}

// An unnamed instruction adds the template's target, turned by the path angle, to its start; a
// named one takes m_target as the end itself. From start (2, 0) with path angle 0 and target (3,
// 1), the unnamed one ends at (5, 1) and the named one at (3, 1).
Vec3d TweenBallistic::getEnd(const TweenCoordinates& coordinates, f32* exitDirection) const {
    const TweenBallistic_Template* tpl = ballisticTemplate();
    if (!m_name.isValid()) {
        const f32 theta = coordinates.m_pathAngle;
        if (exitDirection)
            *exitDirection = coordinates.m_exitAngle + theta;
        return coordinates.m_pos + tweenRotate(tpl ? tpl->m_target : Vec3d(0.f, 0.f, 0.f), theta);
    }
    if (exitDirection)
        *exitDirection = coordinates.m_exitAngle;
    return m_target;
}

// The last two handles are lifted by half the distance, which makes the arc. From (0, 0) to (10,
// 0) h is 5, the third point is (8, 5) and the halfway mode puts the second at (5, 5); the middle
// of the curve is then (6.125, 3.75).
void TweenBallistic::getBezier(const TweenCoordinates& coordinates, Vec3d out[4]) const {
    const TweenBallistic_Template* tpl = ballisticTemplate();
    f32 psi = 0.f;
    const Vec3d s = coordinates.m_pos;
    const Vec3d e = getEnd(coordinates, &psi);
    const f32 h = (e - s).norm() * 0.5f;
    out[0] = s;
    out[3] = e;
    out[2] = Vec3d(e.x + 0.2f * (s.x - e.x), e.y + h, e.z);
    switch (tpl ? tpl->m_mode : TweenBallistic_Template::Mode_ExitDirection) {
    case TweenBallistic_Template::Mode_ExitDirection:
        out[1] = s + Vec3d(std::cos(psi), std::sin(psi), 0.f);
        break;
    case TweenBallistic_Template::Mode_StartHandle:
        out[1] = s + m_startHandle;
        break;
    default:
        out[1] = Vec3d(s.x + 0.5f * (e.x - s.x), s.y + h, s.z);
        break;
    }
}

// The four weights sum to 1, so s 0 gives the first control point exactly and s 1 the last.
Vec3d TweenBallistic::getPoint(f32 s) const {
    const f32 u = 1.f - s;
    return m_points[0] * (u * u * u) + m_points[1] * (3.f * s * u * u) + m_points[2] * (3.f * s * s * u) +
           m_points[3] * (s * s * s);
}

Vec3d TweenBallistic::getDerivative(f32 s) const {
    const f32 u = 1.f - s;
    return ((m_points[1] - m_points[0]) * (u * u) + (m_points[2] - m_points[1]) * (2.f * s * u) +
            (m_points[3] - m_points[2]) * (s * s)) *
           3.f;
}

// At s 0 the result is 0, because the curve leaves along the line from the first to the second
// point. canonizeAngle is needed since the difference of two angles can leave the normal range.
f32 TweenBallistic::getAngleInternal(f32 s) const {
    return canonizeAngle(tweenDirectionAngle(getDerivative(s).truncateTo2D()) - m_startTangentAngle);
}

// The order matters: the points come first, then the start tangent, as getAngleInternal reads both
// for the end angle.
void TweenBallistic::initBezier(const TweenCoordinates& coordinates) {
    getBezier(coordinates, m_points);
    const Vec3d chord = m_points[3] - m_points[0];
    const f32 length = chord.norm();
    m_chordAngle = length != 0.f ? tweenDirectionAngle(chord.truncateTo2D()) : 0.f;
    m_startTangentAngle = tweenDirectionAngle((m_points[1] - m_points[0]).truncateTo2D());
    m_endTangentAngle = tweenDirectionAngle((m_points[3] - m_points[2]).truncateTo2D());
    m_endInternalAngle = getAngleInternal(1.f);
    const TweenBallistic_Template* tpl = ballisticTemplate();
    if (!tpl)
        return;
    // The speed is measured along the straight chord and not the longer arc: a chord of 10 at
    // speed 5 takes 2 seconds.
    if (tpl->m_speed != 0.f)
        m_duration = length / tpl->m_speed;
    // Starts from a fresh smoother and copies just the four settings, since init works with this
    // flight's duration and length while the template serves other actors too.
    m_smoother = TimeSmoother();
    m_smoother.m_accelTime = tpl->m_smoother.m_accelTime;
    m_smoother.m_decelTime = tpl->m_smoother.m_decelTime;
    m_smoother.m_startSpeed = tpl->m_smoother.m_startSpeed;
    m_smoother.m_endSpeed = tpl->m_smoother.m_endSpeed;
    m_smoother.init(m_duration, length);
}

void TweenBallistic::execute(f32 t, TweenCoordinates& coordinates) const {
    const TweenBallistic_Template* tpl = ballisticTemplate();
    if (!tpl)
        return;
    const f32 s = m_smoother.getSmoothedT(t);
    // Scale and rotation follow the raw time, the position the smoothed one.
    tpl->execute(t, coordinates, getPoint(s), tpl->m_orientAlongPath ? getAngleInternal(s) : 0.f);
}

void TweenBallistic::executeEnd(TweenCoordinates& coordinates) const {
    const TweenBallistic_Template* tpl = ballisticTemplate();
    if (!tpl)
        return;
    // Taken before the template's executeEnd, which writes to the coordinates that an unnamed
    // instruction's end is computed from.
    const Vec3d end = getEnd(coordinates, nullptr);
    tpl->executeEnd(coordinates, end, m_chordAngle, m_endInternalAngle, m_endTangentAngle);
}

void TweenBallistic::onBecomeActive(const TweenCoordinates& coordinates) {
    const TweenBallistic_Template* tpl = ballisticTemplate();
    if (tpl && tpl->m_disableCollisions)
        disableCollisions(1);
    initBezier(coordinates);
}

void TweenBallistic::onBecomeInactive() {
    const TweenBallistic_Template* tpl = ballisticTemplate();
    // Must test the same flag as onBecomeActive, so that collisions are turned on again just where
    // they were turned off.
    if (tpl && tpl->m_disableCollisions)
        disableCollisions(0);
}

void TweenBallistic::disableCollisions(int flag) {
    if (!m_actor)
        return;
    EventDisableCollision event;
    event.setDisable(flag);
    m_actor->onEvent(&event);
    if (m_linkComponent)
        m_linkComponent->sendEventToChildren(&event, 0);
    AIUtils::sendEventToBoundChildren(m_actor, &event);
}

} // namespace ZOK
