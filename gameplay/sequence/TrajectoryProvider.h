#pragma once
// Records the path a moving point has followed as a ring of points a fixed
// step apart, and gives the place the point had a given path distance
// behind its current position.
//
// The ring starts as a straight tail behind the start position, opposite to
// the start direction, its newest slot at the position itself. A step at or
// below 0 makes no ring: nothing is recorded and every distance gives the
// current position.
#include "core/container/SafeArray.h"
#include "core/math/Vec2d.h"

namespace ZOK {

class TrajectoryProvider {
public:
    // Slots beyond the length's worth of steps.
    static constexpr u32 SpareSlots = 10;

    void init(f32 length, f32 step, const Vec2d& pos, const Vec2d& dir);
    void update(const Vec2d& pos);
    Vec2d getPos(f32 dist) const;

    bool isReady() const { return m_points.size() >= 2; }
    u32 getSlotCount() const { return m_points.size(); }
    f32 getStep() const { return m_step; }
    f32 getRemainder() const { return m_remainder; }
    u32 getHead() const { return m_head; }
    // The point k steps older than the newest (k clamped to the ring).
    const Vec2d& getOlder(u32 k) const;

private:
    f32 m_step = 0.f;
    SafeArray<Vec2d, 8, MemoryId::mId_SafeArray> m_points;
    u32 m_head = 0; // the slot the next point overwrites
    Vec2d m_current;
    f32 m_remainder = 0.f;
};

} // namespace ZOK
