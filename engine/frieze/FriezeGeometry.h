#pragma once
// Small geometry helpers the frieze builders share. A zero or non-finite
// squared length gives 0, so degenerate points never put NaN into a strip.
#include <cmath>

#include "core/math/Vec2d.h"

namespace ZOK::frieze {

inline f32 length(const Vec2d& v) {
    const f32 l2 = v.sqrnorm();
    return l2 > 0.f ? std::sqrt(l2) : 0.f;
}

inline f32 distance(const Vec2d& a, const Vec2d& b) { return length(a - b); }

// The unit vector along v, or zero for a (near) zero vector.
inline Vec2d normalised(const Vec2d& v) {
    const f32 l2 = v.sqrnorm();
    return l2 > 1e-10f ? v * (1.f / std::sqrt(l2)) : Vec2d();
}

// v held in [lo, hi]; a value that is not a number becomes the low bound.
inline f32 clampf(f32 v, f32 lo, f32 hi) { return v >= lo ? (v > hi ? hi : v) : lo; }

// v held in [0, 1] (a value that is not a number passes through).
inline f32 clamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// p turned about the pivot by the angle of cosine c and sine s.
inline Vec2d rotateAbout(const Vec2d& p, const Vec2d& pivot, f32 c, f32 s) {
    const Vec2d d = p - pivot;
    return pivot + Vec2d(d.x * c - d.y * s, d.x * s + d.y * c);
}

// Appends n items to a SafeArray at once, its capacity doubling as
// push_back's would; nothing is appended when it cannot grow.
template <class Array, class T>
bool appendAll(Array& array, const T* items, u32 n) {
    const u32 size = array.size();
    while (array.capacity() < size + n)
        if (!array.IncreaseCapacity())
            return false;
    array.resize(size + n);
    T* out = array.data() + size;
    for (u32 i = 0; i < n; ++i)
        out[i] = items[i];
    return true;
}

} // namespace ZOK::frieze
