/*
 * Defines the named constants and the length, rotation and archive operations. Rotation and the
 * sine and cosine pairs go through the engine's polynomial versions, not the C library.
 */
#include "core/math/Vec2d.h"

#include <cmath>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"

namespace ZOK {

// Constant-initialised (constexpr constructor): ready before any dynamic
// static initialiser of the program runs.
const Vec2d Vec2d::XAxis(1.f, 0.f);
const Vec2d Vec2d::YAxis(0.f, 1.f);
const Vec2d Vec2d::Zero(0.f, 0.f);
const Vec2d Vec2d::Up(0.f, 1.f);
const Vec2d Vec2d::Right(1.f, 0.f);
const Vec2d Vec2d::One(1.f, 1.f);
const Vec2d Vec2d::Infinity(MTH_HUGE, MTH_HUGE);

f32 Vec2d::norm() const { return std::sqrt(sqrnorm()); }

f32 Vec2d::normalize() {
    const f32 n = norm();
    // Very short vectors may also land here with n = 0, because their squares underflow; they are
    // left unchanged.
    if (n > 0.f) {
        x /= n;
        y /= n;
    }
    return n;
}

Vec2d Vec2d::normalized() const {
    Vec2d v(*this);
    v.normalize();
    return v;
}

Vec2d Vec2d::Rotate(f32 angle) const {
    Vec2d cs;
    // cs.x holds the cosine and cs.y the sine, so (1, 0) turned by pi / 2 gives about (0, 1).
    CosSin(&cs, angle);
    return Vec2d(x * cs.x - y * cs.y, x * cs.y + y * cs.x);
}

void Vec2d::SinCos(Vec2d* out, f32 angle) {
    f32 c, s;
    CosSin_0_2pi_a(angle, &c, &s);
    out->x = s;
    out->y = c;
}

void Vec2d::CosSin(Vec2d* out, f32 angle) { CosSin_0_2pi_a(angle, &out->x, &out->y); }

void Vec2d::CosSinOpt(Vec2d* out, f32 angle) { CosSin_0_2pi_f(angle, &out->x, &out->y); }

void Vec2d::serialize(ArchiveMemory& archive) {
    // The order of these two calls is the stored layout; swapping them would misread existing
    // data.
    archive.serializeInternal(x);
    archive.serializeInternal(y);
}

} // namespace ZOK
