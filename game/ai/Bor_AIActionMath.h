#pragma once
// Small vector steps the game's actions share.
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Vec2d.h"

namespace ZOK {
namespace Bor_AIActionMath {

// The vector made unit, or (0, 0) when its squared length is 1e-10 or less.
inline Vec2d normalisedOrZero(const Vec2d& v) {
    const f32 len2 = v.sqrnorm();
    if (len2 <= 1e-10f)
        return Vec2d(0.f, 0.f);
    const f32 inv = 1.f / std::sqrt(len2);
    return Vec2d(v.x * inv, v.y * inv);
}

// The heading of a unit vector: acos of its x (0 above 1, pi below -1),
// negated when its y is 0 or below.
inline f32 headingOf(const Vec2d& d) {
    const f32 c = d.dot(Vec2d(1.f, 0.f));
    f32 a = c > 1.f ? 0.f : (c < -1.f ? MTH_PI : std::acos(c));
    if (d.y <= 0.f)
        a = -a;
    return a;
}

} // namespace Bor_AIActionMath
} // namespace ZOK
