/*
 * Computes the direction, rotation and speed-profile arithmetic that tween moves share, and links
 * per-actor instructions to their templates. TimeSmoother::init must run before getSmoothedT,
 * which only reads the phase distances and accelerations stored there. A run-time instruction has
 * no path mathematics of its own here: it forwards to the template given to init, and leaves the
 * coordinates untouched while it has none. It does not delete that template, which therefore has
 * to outlive it.
 */
#include "gameplay/sequence/TweenInstruction.h"

#include <cmath>

#include "core/math/MathConstants.h"
#include "core/serialize/SerializerObject.h"
#include "gameplay/sequence/TweenComponent.h"

namespace ZOK {

f32 tweenDirectionAngle(const Vec2d& v) {
    Vec2d n(0.f, 0.f);
    const f32 sq = v.sqrnorm();
    if (sq > 1e-10f) {
        const f32 len = std::sqrt(sq);
        n = Vec2d(v.x / len, v.y / len);
    }
    const f32 dp = n.x;
    // Rounding in the division can leave dp slightly outside -1..1, where acos would return NaN.
    f32 angle = dp > 1.f ? 0.f : (dp < -1.f ? MTH_PI : std::acos(dp));
    // The equality matters: (-1, 0) gives acos = pi and is negated to -pi. A vector too short to
    // normalise leaves n at zero, so acos(0) = pi/2 becomes -pi/2.
    if (n.y <= 0.f)
        angle = -angle;
    return angle;
}

Vec3d tweenRotate(const Vec3d& p, f32 angle) {
    if (angle == 0.f)
        return p;
    const f32 c = std::cos(angle), s = std::sin(angle);
    return Vec3d(p.x * c - p.y * s, p.x * s + p.y * c, p.z);
}

// --- smoother ------------------------------------------------------------------------

void TimeSmoother::init(f32 totalTime, f32 totalDistance) {
    m_totalTime = totalTime;
    m_totalDistance = totalDistance;
    // The linear state is set up first, so that each early return below leaves a usable profile.
    m_cruiseSpeed = m_accelDistance = m_cruiseDistance = m_accel = m_decel = 0.f;
    m_linear = true;
    const f32 T = totalTime, Ta = m_accelTime, Td = m_decelTime;
    // The cruise speed divides by T - Ta/2 - Td/2, which is 0 when the two
    // phases together last twice the move; and phases longer than the move
    // would leave the profile's pieces overlapping. Such a profile moves at
    // constant speed instead.
    if (!(T > 0.f) || Ta < 0.f || Td < 0.f || Ta + Td > T)
        return;
    const f32 vs = m_startSpeed, ve = m_endSpeed;
    // Solves for the cruise speed that makes the three phases add up to the distance. With T = 4,
    // Ta = Td = 1, both end speeds 0 and distance 6, vc = 6 / 3 = 2, a = 2, d = -2, sa = 1 and sc
    // = 4.
    const f32 vc = (totalDistance - vs * Ta * 0.5f - ve * Td * 0.5f) / (T - Ta * 0.5f - Td * 0.5f);
    const f32 a = Ta > 0.f ? (vc - vs) / Ta : 0.f;
    const f32 d = Td > 0.f ? (ve - vc) / Td : 0.f;
    const f32 sa = Ta * (vs + vc) * 0.5f;
    const f32 sc = totalDistance - sa - Td * (ve + vc) * 0.5f;
    // Tested before any result is stored, so a NaN or infinity never reaches the fields.
    if (!std::isfinite(vc) || !std::isfinite(a) || !std::isfinite(d) || !std::isfinite(sc))
        return;
    m_cruiseSpeed = vc;
    m_accel = a;
    m_decel = d;
    m_accelDistance = sa;
    m_cruiseDistance = sc;
    m_linear = false;
}

f32 TimeSmoother::getSmoothedT(f32 t) const {
    // Also keeps the final division away from a zero distance.
    if (m_totalDistance <= 0.00001f || m_linear)
        return t;
    // The profile works in seconds. In the example of init, t = 0.5 gives x = 2 and s = 1 + 2 * 1
    // = 3, half of the distance 6.
    const f32 x = t * m_totalTime;
    f32 s;
    if (x < m_accelTime) {
        s = m_startSpeed * x + m_accel * x * x * 0.5f;
    } else if (x <= m_totalTime - m_decelTime) {
        s = m_accelDistance + m_cruiseSpeed * (x - m_accelTime);
    } else {
        const f32 y = x - (m_totalTime - m_decelTime);
        s = m_accelDistance + m_cruiseDistance + m_cruiseSpeed * y + m_decel * y * y * 0.5f;
    }
    return s / m_totalDistance;
}

// --- template base -------------------------------------------------------------------

void TweenInstruction_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void TweenInstruction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_duration);
    serializer->Serialize(nullptr, m_name);
}

// --- run-time base -------------------------------------------------------------------

void TweenInstruction::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void TweenInstruction::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_name);
}

f32 TweenInstruction::getDuration() const { return m_template ? m_template->m_duration : 0.f; }

void TweenInstruction::execute(f32 t, TweenCoordinates& coordinates) const {
    if (m_template)
        m_template->execute(t, coordinates);
}

void TweenInstruction::executeEnd(TweenCoordinates& coordinates) const {
    if (m_template)
        m_template->executeEnd(coordinates);
}

void TweenInstruction::init(TweenComponent* owner, const TweenInstruction_Template* tpl) {
    m_owner = owner;
    m_actor = owner ? owner->getActor() : nullptr;
    m_template = tpl;
    m_name = tpl ? tpl->m_name : StringID();
    // The hook comes last because an override may read the owner, actor, template and name set
    // above.
    onActorLoaded(Pickable::HotReloadType(0));
}

} // namespace ZOK
