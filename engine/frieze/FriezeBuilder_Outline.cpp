// Outlines: point lists that follow a frieze across its strip. The mesh
// builders share the handles of the curve that blends a corner between
// two heights.
#include <cmath>

#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/Frise.h"

namespace ZOK {

void Frise::buildOutline_initPosCornerRounderBlending(const edgeFrieze& last, const edgeFrieze& edge, Vec2d& p1,
                                                      Vec2d& p2, f32 f1, f32 f2) {
    const f32 w = std::fabs(edge.m_cornerAngle) * 0.318309873f; // 1 / pi
    Vec2d d1 = last.m_direction;
    Vec2d d2 = -edge.m_direction;
    // The tangents follow the border on the outer side of the turn.
    if (edge.m_cornerAngle > 0.f) {
        if (!last.m_snap)
            d1 = frieze::normalised(last.m_points[3] - last.m_points[1]);
        if (!edge.m_snap)
            d2 = frieze::normalised(edge.m_points[1] - edge.m_points[3]);
    } else {
        if (!last.m_snap)
            d1 = frieze::normalised(last.m_points[2] - last.m_points[0]);
        if (!edge.m_snap)
            d2 = frieze::normalised(edge.m_points[0] - edge.m_points[2]);
    }
    p1 += d1 * (edge.m_heightStart * w * f1);
    p2 += d2 * (last.m_heightStop * w * f2);
}

} // namespace ZOK
