#pragma once
// A vector turned by an angle with the C library's cosine and sine:
// (x cos a - y sin a, x sin a + y cos a). Its bits differ from
// Vec2d::Rotate's, which uses the engine's polynomial cosine and sine (most
// angles give another last bit). The actors' binds and initial positions,
// the pickables' transforms and the friezes' corner normals keep this form:
// their saved results and the golden frames depend on it. Inline so that
// each caller compiles it as it did its own copy.
#include <cmath>

#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

inline Vec2d rotateStd(const Vec2d& v, f32 angle) {
    const f32 c = std::cos(angle);
    const f32 s = std::sin(angle);
    return Vec2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

} // namespace ZOK
