#pragma once
// A link between two bodies: a rest length, optionally a spring limited to a
// range of lengths, and optionally an angular range of the direction from A
// to B relative to A's angle. Soft platforms are chains of bodies held by
// constraints. preUpdate adds spring accelerations before the bodies move;
// solve moves the bodies back onto the constraint afterwards.
#include "core/types.h"

namespace ZOK {

class PhysBody;

// Creation record of a constraint: the eleven settings, in field order.
struct PhysConstraintInitCommonInfo {
    PhysBody* m_bodyA = nullptr;
    PhysBody* m_bodyB = nullptr;
    f32 m_length = 1.f;
    f32 m_minAngle = 0.f;
    f32 m_maxAngle = 0.f;
    f32 m_minLengthOffset = 0.f;
    f32 m_maxLengthOffset = 0.f;
    f32 m_stiffness = 1.f;
    f32 m_damping = 0.f;
    i32 m_limitAngle = 0;
    i32 m_limitLength = 0;
};

class PhysConstraint {
public:
    PhysConstraint();

    void init(const PhysConstraintInitCommonInfo& info);
    // Spring accelerations toward the angular target and the rest length
    // (dt is not used). Bodies that coincide get no length spring.
    void preUpdate(f32 dt);
    // Moves the bodies onto the constraint: each dynamic body takes half of
    // the correction, or all of it against a static body.
    void solve();

    PhysBody* getBodyA() const { return m_bodyA; }
    PhysBody* getBodyB() const { return m_bodyB; }
    f32 getLength() const { return m_length; }
    void setLength(f32 length) { m_length = length; }
    f32 getMinAngle() const { return m_minAngle; }
    f32 getMaxAngle() const { return m_maxAngle; }
    void setAngles(f32 minAngle, f32 maxAngle) {
        m_minAngle = minAngle;
        m_maxAngle = maxAngle;
    }
    f32 getStiffness() const { return m_stiffness; }
    void setStiffness(f32 stiffness) { m_stiffness = stiffness; }
    f32 getDamping() const { return m_damping; }
    void setDamping(f32 damping) { m_damping = damping; }
    i32 isLimitAngle() const { return m_limitAngle; }
    i32 isLimitLength() const { return m_limitLength; }

    PhysConstraint* getNext() const { return m_next; }
    PhysConstraint* getPrev() const { return m_prev; }
    void setNext(PhysConstraint* next) { m_next = next; }
    void setPrev(PhysConstraint* prev) { m_prev = prev; }
    u32 getPoolIndex() const { return m_poolIndex; }
    void setPoolIndex(u32 index) { m_poolIndex = index; }

private:
    PhysBody* m_bodyA;
    PhysBody* m_bodyB;
    f32 m_length; // rest distance
    f32 m_minAngle;
    f32 m_maxAngle;
    f32 m_minLengthOffset; // allowed range: [length + min, length + max]
    f32 m_maxLengthOffset;
    f32 m_stiffness;
    f32 m_damping;
    i32 m_limitAngle;
    i32 m_limitLength;      // 0: a rigid link at m_length
    PhysConstraint* m_next; // world list or pool free list
    PhysConstraint* m_prev;
    u32 m_poolIndex;
};

} // namespace ZOK
