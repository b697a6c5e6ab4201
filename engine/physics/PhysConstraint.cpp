/*
 * Holds two bodies at a distance and, if asked, within an angular range, in two stages. preUpdate
 * adds spring accelerations that the bodies integrate in their own update, and solve then corrects
 * the resulting positions directly. Those corrections go through setPos, so PhysBody::postUpdate
 * counts them in the speed of a dynamic body. Both stages do nothing unless both bodies are set.
 */
#include "engine/physics/PhysConstraint.h"

#include <cmath>

#include "core/math/Angle.h"
#include "engine/physics/PhysBody.h"

namespace ZOK {

namespace {

// The angle kept within [lo, hi] (counter-clockwise arc). Equal bounds
// admit that one direction only.
f32 constraintClampAngle(f32 angle, f32 lo, f32 hi) {
    if (lo == hi)
        return lo;
    return ClampAngle(Angle(angle), Angle(lo), Angle(hi)).ToRadians();
}

} // namespace

PhysConstraint::PhysConstraint()
    : m_bodyA(nullptr), m_bodyB(nullptr), m_length(1.f), m_minAngle(0.f), m_maxAngle(0.f), m_minLengthOffset(0.f),
      m_maxLengthOffset(0.f), m_stiffness(1.f), m_damping(0.f), m_limitAngle(0), m_limitLength(0), m_next(nullptr),
      m_prev(nullptr), m_poolIndex(0xFFFFFFFFu) {}

void PhysConstraint::init(const PhysConstraintInitCommonInfo& info) {
    // Only the settings are copied. The list links and the pool index keep their values across
    // reuse.
    m_bodyA = info.m_bodyA;
    m_bodyB = info.m_bodyB;
    m_length = info.m_length;
    m_minAngle = info.m_minAngle;
    m_maxAngle = info.m_maxAngle;
    m_minLengthOffset = info.m_minLengthOffset;
    m_maxLengthOffset = info.m_maxLengthOffset;
    m_stiffness = info.m_stiffness;
    m_damping = info.m_damping;
    m_limitAngle = info.m_limitAngle;
    m_limitLength = info.m_limitLength;
}

void PhysConstraint::preUpdate(f32) {
    if (!m_bodyA || !m_bodyB)
        return;
    PhysBody& a = *m_bodyA;
    PhysBody& b = *m_bodyB;
    const Vec2d pa = a.getPos();
    const Vec2d pb = b.getPos();
    if (m_limitAngle) {
        // Aims at the middle of the range: with A at angle 0 and limits 0 and pi/2, the target
        // lies at pi/4, at the present distance. Only B is accelerated toward it.
        const f32 theta = a.getAngle() + m_minAngle + (m_maxAngle - m_minAngle) * 0.5f;
        const Vec2d target = pa + Vec2d(std::cos(theta), std::sin(theta)) * physLength(pb - pa);
        b.addAcceleration((target - pb) * m_stiffness - b.getSpeed() * m_damping);
    }
    if (m_limitLength) {
        const Vec2d d = pb - pa;
        const f32 length = physLength(d);
        // Coincident bodies give no direction to pull along.
        if (length > 0.f) {
            // k is the excess as a share of the distance, so d * k is as long as the excess. At
            // distance 12 with rest length 10, d * k is 2 long, and two dynamic bodies are each
            // pulled by 1 times the stiffness. Damping uses each body's own speed, not the
            // relative one.
            const f32 k = (length - m_length) / length;
            const f32 kA = b.isStatic() ? k : k * 0.5f;
            const f32 kB = a.isStatic() ? k : k * 0.5f;
            a.addAcceleration(d * (kA * m_stiffness) - a.getSpeed() * m_damping);
            b.addAcceleration(-d * (kB * m_stiffness) - b.getSpeed() * m_damping);
        }
    }
}

void PhysConstraint::solve() {
    if (!m_bodyA || !m_bodyB)
        return;
    PhysBody& a = *m_bodyA;
    PhysBody& b = *m_bodyB;
    Vec2d pA = a.getPos();
    Vec2d pB = b.getPos();
    const Vec2d d = pB - pA;
    const f32 length = physLength(d);
    if (length == 0.f)
        return;
    const Vec2d dir = d / length;
    Vec2d offset = d;
    if (m_limitAngle) {
        // Rounding can leave dir.x slightly outside [-1, 1], where acos gives NaN.
        const f32 cx = dir.x < -1.f ? -1.f : (dir.x > 1.f ? 1.f : dir.x);
        f32 phi = std::acos(cx);
        if (dir.y <= 0.f)
            phi = -phi;
        // The limits are relative to A's angle. Clamping turns the link about A and keeps its
        // length; the length is corrected afterwards along the turned offset.
        phi = constraintClampAngle(phi, a.getAngle() + m_minAngle, a.getAngle() + m_maxAngle);
        offset = Vec2d(std::cos(phi), std::sin(phi)) * length;
        pB = pA + offset;
    }
    f32 k;
    if (m_limitLength) {
        const f32 lo = m_length + m_minLengthOffset;
        const f32 hi = m_length + m_maxLengthOffset;
        // With an allowed range of 9 to 11, a distance of 12 gives k = 1/12, and two dynamic
        // bodies move 0.5 each to end at 11. A distance of 8 gives k = -1/8 and pushes them apart
        // to 9.
        if (length < lo)
            k = (length - lo) / length;
        else if (length > hi)
            k = (length - hi) / length;
        else
            k = 0.f;
    } else {
        k = (length - m_length) / length;
    }
    pA += offset * (b.isStatic() ? k : k * 0.5f);
    pB -= offset * (a.isStatic() ? k : k * 0.5f);
    if (!a.isStatic())
        a.setPos(pA);
    if (!b.isStatic())
        b.setPos(pB);
}

} // namespace ZOK
