#pragma once
// One cubic Bezier segment: four control points p0 (start), p1, p2 (inner
// handles) and p3 (end), copied by value. T is Vec2d or Vec3d; every
// coordinate is treated alike.
#include <cmath>

#include "core/types.h"

namespace ZOK {

template <class T>
class Bezier4 {
public:
    T m_p0;
    T m_p1;
    T m_p2;
    T m_p3;

    Bezier4() {}
    Bezier4(const T& p0, const T& p1, const T& p2, const T& p3) : m_p0(p0), m_p1(p1), m_p2(p2), m_p3(p3) {}

    // The Bernstein position at t.
    T getPos(f32 t) const {
        const f32 s = 1.f - t;
        return m_p0 * (s * s * s) + m_p1 * (3.f * t * s * s) + m_p2 * (3.f * t * t * s) + m_p3 * (t * t * t);
    }

    // The first derivative at t, not normalised.
    T getTangent(f32 t) const {
        const f32 s = 1.f - t;
        return (m_p0 * (-s * s) + m_p1 * (s * (1.f - 3.f * t)) + m_p2 * (t * (2.f - 3.f * t)) + m_p3 * (t * t)) * 3.f;
    }

    // The sum of `steps` chords at equal parameter steps (0 for no step).
    // The parameter advances by repeated addition, as the callers' tables
    // were measured.
    f32 getLength(u32 steps) const {
        if (steps == 0)
            return 0.f;
        const f32 h = 1.f / f32(steps);
        T previous = getPos(0.f);
        f32 total = 0.f;
        f32 t = h;
        for (u32 i = 0; i < steps; ++i) {
            const T p = getPos(t);
            const f32 sq = (p - previous).sqrnorm();
            if (sq > 0.f)
                total += std::sqrt(sq);
            previous = p;
            t += h;
        }
        return total;
    }

    // de Casteljau at t: left covers [0, t], right [t, 1].
    void split(f32 t, Bezier4& left, Bezier4& right) const {
        const f32 s = 1.f - t;
        const T q0 = m_p0 * s + m_p1 * t;
        const T q1 = m_p1 * s + m_p2 * t;
        const T q2 = m_p2 * s + m_p3 * t;
        const T r0 = q0 * s + q1 * t;
        const T r1 = q1 * s + q2 * t;
        const T m = r0 * s + r1 * t;
        const T p0 = m_p0, p3 = m_p3; // left or right may be this curve
        left = Bezier4(p0, q0, r0, m);
        right = Bezier4(m, r1, q2, p3);
    }

    // The piece between t0 and t1 (0 <= t0 <= t1 <= 1). A start at or past
    // the end leaves nothing to rescale by: the piece is the right part at
    // t0, collapsed onto the end point for t0 = 1.
    void getSegment(f32 t0, f32 t1, Bezier4& out) const {
        Bezier4 left, right;
        if (t0 == 0.f) {
            split(t1, out, right);
        } else if (t1 == 1.f || !(t0 < 1.f)) {
            split(t0, left, out);
        } else {
            split(t0, left, right);
            Bezier4 rest;
            right.split((t1 - t0) / (1.f - t0), out, rest);
        }
    }
};

} // namespace ZOK
