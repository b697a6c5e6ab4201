#pragma once
// One quadratic Bezier segment: three control points p0 (start), p1 (the
// handle) and p2 (end), copied by value. T is Vec2d or Vec3d.
#include <cmath>

#include "core/types.h"

namespace ZOK {

template <class T>
class Bezier3 {
public:
    T m_p0;
    T m_p1;
    T m_p2;

    Bezier3() {}
    Bezier3(const T& p0, const T& p1, const T& p2) : m_p0(p0), m_p1(p1), m_p2(p2) {}

    T getPos(f32 t) const {
        const f32 s = 1.f - t;
        return m_p0 * (s * s) + m_p1 * (2.f * s * t) + m_p2 * (t * t);
    }

    // The first derivative at t, not normalised.
    T getTangent(f32 t) const { return ((m_p1 - m_p0) * (1.f - t) + (m_p2 - m_p1) * t) * 2.f; }

    // The sum of `steps` chords between the points at t = 0, 1/steps, ..., 1
    // (0 for no step).
    f32 getLength(u32 steps) const {
        if (steps == 0)
            return 0.f;
        T previous = m_p0;
        f32 total = 0.f;
        for (u32 i = 1; i <= steps; ++i) {
            const T p = getPos(f32(i) / f32(steps));
            const f32 sq = (p - previous).sqrnorm();
            if (sq > 0.f)
                total += std::sqrt(sq);
            previous = p;
        }
        return total;
    }

    // de Casteljau at t: left covers [0, t], right [t, 1].
    void split(f32 t, Bezier3& left, Bezier3& right) const {
        const T a = m_p0 + (m_p1 - m_p0) * t;
        const T b = m_p1 + (m_p2 - m_p1) * t;
        const T m = a + (b - a) * t;
        const T p0 = m_p0, p2 = m_p2; // left or right may be this curve
        left = Bezier3(p0, a, m);
        right = Bezier3(m, b, p2);
    }
};

} // namespace ZOK
