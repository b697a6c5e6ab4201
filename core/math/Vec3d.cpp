/*
 * Defines the named constants and the length operations; normalize works in place, while
 * normalized runs it on a copy.
 */
#include "core/math/Vec3d.h"

#include <cmath>

#include "core/math/MathConstants.h"

namespace ZOK {

// Constant-initialised, like the Vec2d constants.
const Vec3d Vec3d::XAxis(1.f, 0.f, 0.f);
const Vec3d Vec3d::YAxis(0.f, 1.f, 0.f);
const Vec3d Vec3d::ZAxis(0.f, 0.f, 1.f);
const Vec3d Vec3d::Zero(0.f, 0.f, 0.f);
const Vec3d Vec3d::One(1.f, 1.f, 1.f);
const Vec3d Vec3d::Up(0.f, 1.f, 0.f);
const Vec3d Vec3d::Right(1.f, 0.f, 0.f);
const Vec3d Vec3d::Front(0.f, 0.f, 1.f);
const Vec3d Vec3d::Infinity(MTH_HUGE, MTH_HUGE, MTH_HUGE);

f32 Vec3d::norm() const { return std::sqrt(sqrnorm()); }

f32 Vec3d::normalize() {
    const f32 n = norm();
    // Prevents a division by zero; a NaN length fails the test as well, so the components then
    // stay as they were.
    if (n > 0.f) {
        x /= n;
        y /= n;
        z /= n;
    }
    return n;
}

Vec3d Vec3d::normalized() const {
    Vec3d v(*this);
    v.normalize();
    return v;
}

} // namespace ZOK
