#pragma once
// A box grown point by point, with an empty flag: growing an empty builder
// makes the box that point, growing a non-empty one extends it.
#include "core/math/AABB.h"

namespace ZOK {

class AABBBuilder {
public:
    void grow(const Vec2d& p) {
        if (m_empty) {
            m_box = AABB(p);
            m_empty = false;
        } else {
            m_box.grow(p);
        }
    }
    void grow(const AABB& box) {
        grow(box.m_min);
        grow(box.m_max);
    }
    void setEmpty() { m_empty = true; }
    bool isEmpty() const { return m_empty; }
    const AABB& getBox() const { return m_box; }

    AABB m_box;
    bool m_empty = true;
};

} // namespace ZOK
