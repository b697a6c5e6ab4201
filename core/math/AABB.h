#pragma once
// 2D axis-aligned box given by its minimum and maximum corners.
#include "core/math/Vec2d.h"
#include "core/types.h"

namespace ZOK {

class CSerializerObject;
enum ESerializeFlags : u32;

class AABB {
public:
    constexpr AABB() {}
    constexpr explicit AABB(const Vec2d& p) : m_min(p), m_max(p) {}
    constexpr AABB(const Vec2d& min, const Vec2d& max) : m_min(min), m_max(max) {}

    const Vec2d& getMin() const { return m_min; }
    const Vec2d& getMax() const { return m_max; }
    void setMin(const Vec2d& v) { m_min = v; }
    void setMax(const Vec2d& v) { m_max = v; }

    f32 getWidth() const { return m_max.x - m_min.x; }
    f32 getHeight() const { return m_max.y - m_min.y; }
    Vec2d getSize() const { return m_max - m_min; }
    Vec2d getCenter() const { return (m_min + m_max) * 0.5f; }
    // Min not above max on both axes.
    bool isValid() const { return m_min.x <= m_max.x && m_min.y <= m_max.y; }

    // Extends the box to hold a point or another box.
    // Inline: mesh and bounds builders call it once per vertex.
    void grow(const Vec2d& p) {
        m_min.x = p.x < m_min.x ? p.x : m_min.x;
        m_min.y = p.y < m_min.y ? p.y : m_min.y;
        m_max.x = m_max.x < p.x ? p.x : m_max.x;
        m_max.y = m_max.y < p.y ? p.y : m_max.y;
    }
    void grow(const AABB& box);
    // Inclusive tests.
    bool contains(const Vec2d& p) const;
    bool checkOverlap(const AABB& box) const;

    // Replaces the box by the bounding box of its four corners turned by
    // `angle` about the origin, or about `pivot`.
    void Rotate(f32 angle);
    void RotateAround(f32 angle, const Vec2d& pivot);

    // The serializer's object form: min, then max, inside one object.
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    Vec2d m_min;
    Vec2d m_max;
};

} // namespace ZOK
