#pragma once
// Small numeric helpers shared by the character mover's source files.
#include <bit>
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/math/Trigonometry.h"
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {
namespace stickmath {

// An angle wrapped into [-pi, pi] by remainder, so that no angle, however
// large, loops; a non-finite angle becomes 0.
inline f32 wrap(f32 a) {
    if (!std::isfinite(a))
        return 0.f;
    return canonizeAngle(a);
}

// acos of a value clamped to [-1, 1].
inline f32 acosClamped(f32 v) {
    if (v >= 1.f)
        return 0.f;
    if (v <= -1.f)
        return MTH_PI;
    return std::acos(v);
}

inline f32 clampf(f32 v, f32 lo, f32 hi) { return v < lo ? lo : (v > hi ? hi : v); }

// Where v lies in [a, b] as a fraction clamped to [0, 1]; 0 for an empty
// range.
inline f32 rangeFraction(f32 v, f32 a, f32 b) {
    if (b == a)
        return 0.f;
    return clampf((v - a) / (b - a), 0.f, 1.f);
}

inline f32 lerp(f32 a, f32 b, f32 t) { return a + (b - a) * t; }

// v / |v|, or (0, 0) when |v|^2 <= 1e-10.
inline Vec2d unit(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    if (sq <= 1e-10f)
        return Vec2d(0.f, 0.f);
    return v / std::sqrt(sq);
}

inline f32 length(const Vec2d& v) { return std::sqrt(v.sqrnorm()); }

inline Vec2d leftNormal(const Vec2d& d) { return Vec2d(-d.y, d.x); }

inline bool nearZero(const Vec2d& v) { return std::fabs(v.x) <= 1e-5f && std::fabs(v.y) <= 1e-5f; }

inline bool exactlyZero(const Vec2d& v) { return v.x == 0.f && v.y == 0.f; }

// The same bits (so -0 differs from 0, and a NaN matches only itself).
inline bool sameBits(const Vec2d& a, const Vec2d& b) {
    return std::bit_cast<u32>(a.x) == std::bit_cast<u32>(b.x) && std::bit_cast<u32>(a.y) == std::bit_cast<u32>(b.y);
}

inline Vec2d rotate(const Vec2d& v, f32 a) {
    const f32 c = std::cos(a), s = std::sin(a);
    return Vec2d(v.x * c - v.y * s, v.x * s + v.y * c);
}

} // namespace stickmath
} // namespace ZOK
