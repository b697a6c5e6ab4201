/*
 * Extends, tests and turns boxes in place by comparing corner coordinates. Rotation rebuilds the
 * bounds through the point form of grow, so repeated turns can enlarge a box.
 */
#include "core/math/AABB.h"

namespace ZOK {

void AABB::grow(const AABB& box) {
    grow(box.m_min);
    grow(box.m_max);
}

bool AABB::contains(const Vec2d& p) const {
    return p.x >= m_min.x && p.x <= m_max.x && p.y >= m_min.y && p.y <= m_max.y;
}

bool AABB::checkOverlap(const AABB& box) const {
    return box.m_min.x <= m_max.x && box.m_max.x >= m_min.x && box.m_min.y <= m_max.y && box.m_max.y >= m_min.y;
}

// An inverted box takes the full path even at angle 0, which puts its corners back in order.
void AABB::Rotate(f32 angle) {
    // Unturned (most actors): the corners of a valid box rotated by 0 about
    // the origin span the same box.
    if (angle == 0.f && m_min.x <= m_max.x && m_min.y <= m_max.y)
        return;
    RotateAround(angle, Vec2d::Zero);
}

void AABB::RotateAround(f32 angle, const Vec2d& pivot) {
    Vec2d cs;
    Vec2d::CosSin(&cs, angle);
    const Vec2d corners[4] = {
        Vec2d(m_min.x, m_min.y) - pivot,
        Vec2d(m_max.x, m_max.y) - pivot,
        Vec2d(m_min.x, m_max.y) - pivot,
        Vec2d(m_max.x, m_min.y) - pivot,
    };
    for (int i = 0; i < 4; ++i) {
        const Vec2d& c = corners[i];
        const Vec2d r(c.x * cs.x - c.y * cs.y + pivot.x, c.x * cs.y + c.y * cs.x + pivot.y);
        // The first corner replaces the old bounds, which would otherwise stay included. A quarter
        // turn of (0,0)-(2,1) about the origin gives (-1,0)-(0,2).
        if (i == 0) {
            m_min = r;
            m_max = r;
        } else {
            grow(r);
        }
    }
}

} // namespace ZOK
