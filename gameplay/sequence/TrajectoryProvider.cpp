#include "gameplay/sequence/TrajectoryProvider.h"

#include <cmath>

namespace ZOK {

void TrajectoryProvider::init(f32 length, f32 step, const Vec2d& pos, const Vec2d& dir) {
    m_points.clear();
    m_head = 0;
    m_current = pos;
    m_remainder = 0.f;
    m_step = 0.f;
    // A step of 0 or less would never advance the ring.
    if (!(step > 0.f) || !std::isfinite(step) || !std::isfinite(length))
        return;
    m_step = step;
    const f32 steps = length > 0.f ? std::floor(length / step) : 0.f;
    // Bounded: a length out of proportion with the step takes no more.
    const u32 n = u32(steps < 65536.f ? steps : 65536.f) + SpareSlots;
    if (!m_points.resize(n))
        return;
    // Slot 0 is the newest point; each older one a step further back.
    for (u32 k = 0; k < n; ++k)
        m_points[(n - k) % n] = pos - dir * (step * f32(k));
    m_head = 1 % n;
}

const Vec2d& TrajectoryProvider::getOlder(u32 k) const {
    const u32 n = m_points.size();
    if (k > n - 2)
        k = n - 2;
    const u32 newest = (m_head + n - 1) % n;
    return m_points[(newest + n - k) % n];
}

void TrajectoryProvider::update(const Vec2d& pos) {
    m_current = pos;
    if (!isReady())
        return;
    const u32 n = m_points.size();
    Vec2d last = getOlder(0);
    const Vec2d delta = pos - last;
    f32 d = delta.norm();
    const Vec2d u = d > 0.f ? delta * (1.f / d) : Vec2d();
    while (d > m_step) {
        last = last + u * m_step;
        m_points[m_head] = last;
        m_head = (m_head + 1) % n;
        d -= m_step;
    }
    m_remainder = d;
}

Vec2d TrajectoryProvider::getPos(f32 dist) const {
    if (!isReady())
        return m_current;
    const Vec2d& newest = getOlder(0);
    if (dist < m_step)
        return m_current + (newest - m_current) * ((dist > 0.f ? dist : 0.f) / m_step);
    const f32 back = dist - m_remainder;
    const u32 limit = m_points.size() - 2;
    f32 k = std::floor(back / m_step);
    f32 f = (back - k * m_step) / m_step;
    // Beyond the ring: its oldest stretch's end.
    if (!(k < f32(limit))) {
        k = f32(limit - 1);
        f = 1.f;
    }
    const Vec2d& a = getOlder(u32(k));
    const Vec2d& b = getOlder(u32(k) + 1);
    return a + (b - a) * f;
}

} // namespace ZOK
