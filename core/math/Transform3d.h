#pragma once
// Placement of points given in an actor's frame: a position, the rotation
// as its two axes (cos a, sin a) and (-sin a, cos a), and an x sign that is
// -1 when the actor is flipped. A local point p maps to
// (p.x * sign) * xAxis + p.y * yAxis + position in x and y, with
// z = position z + p.z.
#include <cmath>

#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/types.h"

namespace ZOK {

class Transform3d {
public:
    Vec3d m_pos;
    Vec2d m_xAxis = Vec2d(1.f, 0.f);
    Vec2d m_yAxis = Vec2d(0.f, 1.f);
    f32 m_xSign = 1.f;
    f32 m_angle = 0.f;

    Transform3d() {}
    Transform3d(const Vec3d& pos, f32 angle, bool flipped) { set(pos, angle, flipped); }

    void set(const Vec3d& pos, f32 angle, bool flipped) {
        m_pos = pos;
        m_angle = angle;
        const f32 c = std::cos(angle), s = std::sin(angle);
        m_xAxis = Vec2d(c, s);
        m_yAxis = Vec2d(-s, c);
        m_xSign = flipped ? -1.f : 1.f;
    }

    Vec2d transformPos(const Vec2d& p) const {
        const f32 x = p.x * m_xSign;
        return Vec2d(x * m_xAxis.x + p.y * m_yAxis.x + m_pos.x, x * m_xAxis.y + p.y * m_yAxis.y + m_pos.y);
    }
    Vec3d transformPos(const Vec3d& p) const { return Vec3d(transformPos(p.truncateTo2D()), m_pos.z + p.z); }
    Vec2d transformDir(const Vec2d& d) const {
        const f32 x = d.x * m_xSign;
        return Vec2d(x * m_xAxis.x + d.y * m_yAxis.x, x * m_xAxis.y + d.y * m_yAxis.y);
    }
};

} // namespace ZOK
