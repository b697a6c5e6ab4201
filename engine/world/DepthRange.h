#pragma once
// A depth layer key: the nearest whole depth of a z value (ties go up).
// Physics islands and the AI, waypoint and region registries key their
// entries by it.
#include <cmath>

#include "core/math/MathConstants.h"
#include "core/types.h"

namespace ZOK {

class DepthRange {
public:
    // The invalid value: the largest float.
    static constexpr f32 InvalidValue = MTH_HUGE;

    constexpr DepthRange() : m_depth(InvalidValue) {}
    // floor(z + 0.5).
    explicit DepthRange(f32 z) : m_depth(std::floor(z + 0.5f)) {}

    f32 getValue() const { return m_depth; }
    bool isValid() const { return m_depth != InvalidValue; }

    bool operator==(const DepthRange& o) const { return m_depth == o.m_depth; }
    bool operator!=(const DepthRange& o) const { return m_depth != o.m_depth; }
    bool operator<(const DepthRange& o) const { return m_depth < o.m_depth; }

    static const DepthRange InvalidDepthRange;

private:
    f32 m_depth;
};

} // namespace ZOK
