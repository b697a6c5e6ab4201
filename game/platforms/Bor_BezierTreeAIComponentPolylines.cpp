// A Bezier tree branch's collision polyline: rebuilt every frame from the
// visible part of the live curve, in one of seven shapes (left, right or
// both sides, thin or extruded to a width profile times the branch's width
// scales, the double-sided outline closed around the tip or ending in one
// point at a sharp tip). The point list keeps the size set at set-up; one
// edge cursor and one sample cursor carry each walk from root to tip.
#include <cmath>

#include "engine/physics/PolyLine.h"
#include "game/platforms/Bor_BezierTreeAIComponent.h"
#include "gameplay/platforms/ProceduralPolyline.h"

namespace ZOK {

namespace {

// The unit direction of v in 3D, as (x, y); zero for a zero vector.
Vec2d unitDirection(const Vec3d& v) {
    const f32 sq = v.sqrnorm();
    // Written as a negated test so that a NaN length also gives the zero vector instead of
    // reaching the square root.
    if (!(sq > 0.f))
        return Vec2d(0.f, 0.f);
    // The length includes z but the result drops it, so a direction that leans into depth comes
    // out shorter than 1: (3, 0, 4) gives k = 0.2 and (0.6, 0).
    const f32 k = 1.f / std::sqrt(sq);
    return Vec2d(v.x * k, v.y * k);
}

} // namespace

// Must agree with the indices the updatePolyline_ methods write. With n = 3: one side takes 4
// points, thin double-sided 7, extruded 9, extruded with a sharp tip 8. Double-sided counts
// include a last point that repeats the first to close the outline.
u32 Bor_BezierTreeAIComponent::Branch::getPolylinePointCount(const Bor_BezierTreeAIComponent* owner) const {
    const u32 n = m_segmentCount == 0xFFFFFFFFu ? 1u : m_segmentCount;
    switch (owner->getPolylineMode()) {
    case PolylineMode_Left:
    case PolylineMode_Right:
        return n + 1;
    case PolylineMode_DoubleSided:
        if (!owner->isPolylineExtruded())
            return 2 * n + 1;
        return m_sharpTip ? 2 * (n + 1) : 2 * (n + 1) + 1;
    default:
        return 0;
    }
}

// Picks one shape writer per frame from the mode, the extruded flag and the sharp tip. The writers
// only move points; the update call at the end then works on the finished set, so it has to stay
// last.
void Bor_BezierTreeAIComponent::Branch::updatePolyline(Bor_BezierTreeAIComponent* owner, f32 dt) {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    if (!m_polyline || !tpl)
        return;
    const u32 n = m_segmentCount;
    // The length left for the polyline once both offsets are cut from the visible part. It goes
    // negative while the branch is shorter than the offsets, which the next test also catches.
    const f32 usable = m_visibleLength - tpl->m_polylineStartOffset - tpl->m_polylineEndOffset;
    // Each segment must be at least 0.1 long on average: with 4 segments, a usable length under
    // 0.4 switches the polyline off. The points then keep their last positions until the branch is
    // long enough again.
    if (owner->m_polylineDisabled || usable < 0.1f * f32(n)) {
        m_polyline->deactivate();
        return;
    }
    m_polyline->activate();
    const f32 segment = usable / f32(n);
    const bool extruded = owner->isPolylineExtruded();
    switch (owner->getPolylineMode()) {
    case PolylineMode_Left:
        extruded ? updatePolyline_leftExtruded(owner, segment) : updatePolyline_left(owner, segment);
        break;
    case PolylineMode_Right:
        extruded ? updatePolyline_rightExtruded(owner, segment) : updatePolyline_right(owner, segment);
        break;
    case PolylineMode_DoubleSided:
        if (!extruded)
            updatePolyline_doubleSided(owner, segment);
        else if (m_sharpTip)
            updatePolyline_doubleSidedExtruded_sharpTip(owner, segment);
        else
            updatePolyline_doubleSidedExtruded(owner, segment);
        break;
    default:
        break;
    }
    // Depth, recompute and the bound children.
    m_polyline->update(dt);
}

// Distance along the curve of step i. With a visible length of 10, offsets of 1 and 4 segments,
// segment is 2 and the steps fall at 1, 3, 5, 7 and 9.
f32 Bor_BezierTreeAIComponent::Branch::polylineDistance(const Bor_BezierTreeAIComponent* owner, u32 i,
                                                        f32 segment) const {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    // The last step is measured back from the visible end rather than summed from segments, so
    // rounding can't move it off the tip.
    if (i >= m_segmentCount)
        return m_visibleLength - tpl->m_polylineEndOffset;
    return tpl->m_polylineStartOffset + f32(i) * segment;
}

// An index past the list is dropped, never appended, so a shape that no longer matches the list
// can't write outside it. Each write marks the polyline for recomputing.
void Bor_BezierTreeAIComponent::Branch::writePolylinePoint(const Vec2d& pos, u32 index) {
    PolyLine* poly = m_polyline ? m_polyline->getPolyline() : nullptr;
    if (!poly || index >= poly->getPosCount())
        return;
    poly->setPosAt(pos, index);
    poly->setNeedRecompute();
}

// Position, and on request the direction, at distance d, which may lie off either end of the
// curve. The caller owns the two cursors, starts them at 0 and passes them on from step to step,
// with distances rising from root to tip.
void Bor_BezierTreeAIComponent::Branch::sampleExtrapolated(u32& edge, u32& sample, f32 d, Vec2d& pos,
                                                           Vec2d* unitTangent) const {
    const u32 edges = m_curve.getEdgeCount();
    if (edges == 0) {
        pos = Vec2d(0.f, 0.f);
        if (unitTangent)
            *unitTangent = Vec2d(0.f, 0.f);
        return;
    }
    const f32 length = m_curve.getTotalLength();
    const BezierCurve::Edge* on = nullptr;
    f32 t = 0.f;
    f32 beyond = 0.f; // along the end tangent, before the start or past the end
    // Off the ends the point runs straight on along the end tangent: on a curve of length 10, d =
    // 12 gives the last point moved 2 forward, d = -1 the first moved 1 back. The cursors are left
    // alone here.
    if (d < 0.f) {
        on = &m_curve.m_edges[0];
        beyond = d;
    } else if (d > length) {
        on = &m_curve.m_edges[edges - 1];
        t = 1.f;
        beyond = d - length;
    } else {
        m_curve.getEdgeIndexAtDistance(edge, sample, d);
        if (edge == BezierCurve::InvalidIndex) {
            // At the very end (rounding): the last point.
            edge = edges - 1;
            sample = 0;
            on = &m_curve.m_edges[edges - 1];
            t = 1.f;
        } else {
            on = &m_curve.m_edges[edge];
            t = on->getTAtDistance(sample, d);
            // A negative t means the distance wasn't found on this edge, so the edge's end is used
            // and the sample cursor starts over.
            if (t < 0.f) {
                t = 1.f;
                sample = 0;
            }
        }
    }
    const bool needTangent = unitTangent || beyond != 0.f;
    // The tangent is skipped for a plain position on the curve. When beyond is not 0 it is needed
    // even if the caller didn't ask for it.
    const Vec2d dir = needTangent ? unitDirection(on->getTangent(t)) : Vec2d(0.f, 0.f);
    pos = on->getPos(t).truncateTo2D() + dir * beyond;
    if (unitTangent)
        *unitTangent = dir;
}

Vec2d Bor_BezierTreeAIComponent::Branch::getPosExtrapolated(u32& edge, u32& sample, f32 d) const {
    Vec2d pos;
    sampleExtrapolated(edge, sample, d, pos, nullptr);
    return pos;
}

// The normal comes back already scaled to half the width, so callers add it for the left side and
// subtract it for the right.
void Bor_BezierTreeAIComponent::Branch::getPosAndNormalExtruded(const Bor_BezierTreeAIComponent* owner, u32& edge,
                                                                u32& sample, f32 d, Vec2d& pos, Vec2d& normal) const {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    // Half, because each side takes its share: a profile width of 0.6 with a branch scale of 2
    // gives 0.6 to each side, 1.2 across.
    const f32 h = 0.5f * tpl->interpolatePolylineWidth(d, m_visibleLength) * getScale(d);
    Vec2d t;
    sampleExtrapolated(edge, sample, d, pos, &t);
    // A quarter turn counter-clockwise: direction (1, 0) gives (0, h). A zero tangent gives a zero
    // normal, and both sides then fall on the curve.
    normal = Vec2d(-t.y, t.x) * h;
}

void Bor_BezierTreeAIComponent::Branch::updatePolyline_left(const Bor_BezierTreeAIComponent* owner, f32 segment) {
    u32 edge = 0, sample = 0;
    for (u32 i = 0; i <= m_segmentCount; ++i)
        writePolylinePoint(getPosExtrapolated(edge, sample, polylineDistance(owner, i, segment)), i);
}

// Walks root to tip like the left side, so the cursors still move forward, but stores from the far
// end: the polyline runs from tip to root.
void Bor_BezierTreeAIComponent::Branch::updatePolyline_right(const Bor_BezierTreeAIComponent* owner, f32 segment) {
    const u32 n = m_segmentCount;
    u32 edge = 0, sample = 0;
    for (u32 i = 0; i <= n; ++i)
        writePolylinePoint(getPosExtrapolated(edge, sample, polylineDistance(owner, i, segment)), n - i);
}

// Goes up the curve and back down over the same positions. With n = 3, c is 7: the way up fills 0
// to 3, the way back 6, 5 and 4, and index 3 is the tip, written once.
void Bor_BezierTreeAIComponent::Branch::updatePolyline_doubleSided(const Bor_BezierTreeAIComponent* owner,
                                                                   f32 segment) {
    const u32 n = m_segmentCount;
    const u32 c = getPolylinePointCount(owner);
    u32 edge = 0, sample = 0;
    for (u32 i = 0; i <= n; ++i) {
        const Vec2d p = getPosExtrapolated(edge, sample, polylineDistance(owner, i, segment));
        writePolylinePoint(p, i);
        if (i < n)
            writePolylinePoint(p, c - 1 - i);
    }
}

void Bor_BezierTreeAIComponent::Branch::updatePolyline_leftExtruded(const Bor_BezierTreeAIComponent* owner,
                                                                    f32 segment) {
    u32 edge = 0, sample = 0;
    Vec2d p, nrm;
    for (u32 i = 0; i <= m_segmentCount; ++i) {
        getPosAndNormalExtruded(owner, edge, sample, polylineDistance(owner, i, segment), p, nrm);
        writePolylinePoint(p + nrm, i);
    }
}

void Bor_BezierTreeAIComponent::Branch::updatePolyline_rightExtruded(const Bor_BezierTreeAIComponent* owner,
                                                                     f32 segment) {
    const u32 n = m_segmentCount;
    u32 edge = 0, sample = 0;
    Vec2d p, nrm;
    for (u32 i = 0; i <= n; ++i) {
        getPosAndNormalExtruded(owner, edge, sample, polylineDistance(owner, i, segment), p, nrm);
        writePolylinePoint(p - nrm, n - i);
    }
}

// Both sides are filled in one walk. With n = 3, c is 9: left takes 0 to 3, right takes 7, 6, 5
// and then 4 at the tip, and 8 repeats point 0. The edge from 3 to 4 caps the blunt tip.
void Bor_BezierTreeAIComponent::Branch::updatePolyline_doubleSidedExtruded(const Bor_BezierTreeAIComponent* owner,
                                                                           f32 segment) {
    const u32 n = m_segmentCount;
    const u32 c = getPolylinePointCount(owner);
    u32 edge = 0, sample = 0;
    Vec2d p, nrm;
    for (u32 i = 0; i <= n; ++i) {
        getPosAndNormalExtruded(owner, edge, sample, polylineDistance(owner, i, segment), p, nrm);
        writePolylinePoint(p + nrm, i);
        if (i < n)
            writePolylinePoint(p - nrm, c - 2 - i);
        else
            writePolylinePoint(p - nrm, n + 1);
        // Must be done on the first step, while p and nrm still hold the root's values.
        if (i == 0)
            writePolylinePoint(p + nrm, c - 1);
    }
}

// As the blunt version, but the last step gives a single point. With n = 3, c is 8: left takes 0
// to 2, right 6, 5 and 4, the tip 3, and 7 closes the outline.
void Bor_BezierTreeAIComponent::Branch::updatePolyline_doubleSidedExtruded_sharpTip(
    const Bor_BezierTreeAIComponent* owner, f32 segment) {
    const u32 n = m_segmentCount;
    const u32 c = getPolylinePointCount(owner);
    u32 edge = 0, sample = 0;
    Vec2d p, nrm;
    for (u32 i = 0; i < n; ++i) {
        getPosAndNormalExtruded(owner, edge, sample, polylineDistance(owner, i, segment), p, nrm);
        writePolylinePoint(p + nrm, i);
        writePolylinePoint(p - nrm, c - 2 - i);
        if (i == 0)
            writePolylinePoint(p + nrm, c - 1);
    }
    // The tip lies on the curve itself, without width, and continues with the cursors the loop
    // left behind.
    writePolylinePoint(getPosExtrapolated(edge, sample, polylineDistance(owner, n, segment)), n);
}

} // namespace ZOK
