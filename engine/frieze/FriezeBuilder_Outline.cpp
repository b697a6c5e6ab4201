// Outlines: point lists that follow a frieze across its strip at an offset
// (0 the lower border, 1 the upper one), made for the collision polylines
// and the filling. Walking an edge run, each corner appends its square
// points, a rounded fan, or a Bezier curve where the two sides differ in
// height or offset; corners beside holes pass through the frieze's own
// polyline instead. The mesh builders share the handles of that curve.
// Every function only appends to the outline it is handed.
#include <cmath>

#include "core/Assert.h"
#include "core/math/Bezier4.h"
#include "core/math/Trigonometry.h"
#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

namespace {

// An edge index taken round the working list.
u32 wrappedEdge(u32 id) {
    // An empty working list gives index 0 instead of a division by zero.
    const u32 n = Frise::m_recomputeData.m_edgeListCount;
    return n ? id % n : 0;
}

} // namespace

// --- corners -----------------------------------------------------------------------

void Frise::buildOutline_CornerSquare(Outline& outline, const edgeFrieze& edge, const edgeFrieze& last, f32 offset) {
    // Pushed in walking order: where the previous edge stops, the corner point at this offset,
    // then where the new edge starts.
    outline.push_back(getPosStopOnNormalEdge(&last, offset));
    outline.push_back(getPosOnCornerEdge(&edge, offset));
    outline.push_back(getPosStartOnNormalEdge(&edge, offset));
}

// Rotates the previous edge's stop point about the inner corner in n equal steps, so n + 1 points
// are pushed. With a quarter turn, stepsPerRadian 4, scale 1 and the outline on the outer border,
// 6.28 rounds to 6 steps of 15 degrees and 7 points.
void Frise::buildOutline_CornerRounder(Outline& outline, const edgeFrieze& edge, const edgeFrieze& last, f32 offset,
                                       f32 stepsPerRadian) {
    // A circular fan needs the same radius at both ends. When the heights differ, the Bezier
    // version takes over; note that it expects last before edge, the reverse of this function.
    if (last.m_heightStop != edge.m_heightStart) {
        buildOutline_CornerRounderBlending(outline, last, edge, offset, offset, stepsPerRadian, 0, nullptr);
        return;
    }
    // The fan turns round the corner point of the inner border; its radius
    // is the outline's distance from that border.
    const bool down = edge.m_cornerAngle > 0.f;
    // A positive corner angle turns about the lower border and a negative one about the upper, so
    // offset 1 is the full radius in the first case and zero in the second.
    const Vec2d pivot = down ? edge.m_interDown : edge.m_interUp;
    const f32 f = down ? offset : 1.f - offset;
    const f32 angle = std::fabs(edge.m_cornerAngle);
    // The step count shrinks with the radius: on the inner border f is 0 and the count falls to
    // its minimum of 1.
    const u32 n = getCornerStepNb(angle, stepsPerRadian * f, edge.m_scaleCur);
    // The rotation step has the opposite sign to m_cornerAngle. n is at least 1, so the division
    // is defined.
    const f32 step = -(angle / f32(n)) * (edge.m_cornerAngle >= 0.f ? 1.f : -1.f);
    f32 cs, sn;
    CosSin_0_2pi_a(step, &cs, &sn);
    // Sine and cosine are taken once and p is rotated from its own last position, so the final
    // point reaches the new edge's start only to within rounding.
    Vec2d p = getPosStopOnNormalEdge(&last, offset);
    outline.push_back(p);
    for (u32 i = 0; i < n; ++i) {
        p = frieze::rotateAbout(p, pivot, cs, sn);
        outline.push_back(p);
    }
}

// Samples a cubic curve from the previous edge's stop to the new edge's start, whose offsets may
// differ. A half of 0 emits the whole curve, a negative one the part up to the middle, a positive
// one the part from the middle on. If control is given, it replaces both computed handles.
void Frise::buildOutline_CornerRounderBlending(Outline& outline, const edgeFrieze& last, const edgeFrieze& edge,
                                               f32 offsetStop, f32 offsetStart, f32 stepsPerRadian, int half,
                                               const Vec2d* control) {
    Bezier4<Vec2d> curve;
    // The end points use the offsets as passed in; the mirroring further down is for the handle
    // lengths and the step count, so it must not come before these lines.
    curve.m_p0 = getPosStopOnNormalEdge(&last, offsetStop);
    curve.m_p3 = getPosStartOnNormalEdge(&edge, offsetStart);
    curve.m_p1 = curve.m_p0;
    curve.m_p2 = curve.m_p3;
    f32 a = offsetStop;
    f32 b = offsetStart;
    f32 m = (a + b) * 0.5f;
    // Offsets are measured from the inner border of the turn.
    if (edge.m_cornerAngle < 0.f) {
        a = 1.f - a;
        b = 1.f - b;
        m = 1.f - m;
    }
    // The count follows the mean radius of the two ends: offsets 0 and 1 give m = 0.5 whichever
    // way the corner turns. A large height difference raises it through the scale coefficient.
    u32 n = getCornerStepNb(std::fabs(edge.m_cornerAngle), stepsPerRadian * m, getCoeffScaleStepFanToBlend(edge, last));
    // Two steps at least, so that the curve has a sample between its ends.
    if (n < 2)
        n = 2;
    if (control) {
        curve.m_p1 = curve.m_p2 = *control;
        n += n & 1u; // the middle sample must exist
    } else {
        // The start side's offset goes in first: each handle is sized by the height and offset of
        // the opposite end.
        buildOutline_initPosCornerRounderBlending(last, edge, curve.m_p1, curve.m_p2, b, a);
    }
    // An even count puts a sample exactly at one half, which both halves then emit, so they join.
    // For example, 5 becomes 6: the first half takes samples 0 to 3 and the second takes 3 to 6.
    if (half)
        n += n & 1u;
    const u32 first = half > 0 ? n / 2 : 0;
    const u32 stop = half < 0 ? n / 2 : n;
    for (u32 i = first; i <= stop; ++i)
        outline.push_back(curve.getPos(f32(i) / f32(n)));
}

// Moves p1 and p2 from the curve's ends to its inner handles. They are added to, so both must hold
// the end points on entry. f1 and f2 must already be measured from the inner border of the turn.
void Frise::buildOutline_initPosCornerRounderBlending(const edgeFrieze& last, const edgeFrieze& edge, Vec2d& p1,
                                                      Vec2d& p2, f32 f1, f32 f2) {
    // The handle length grows with the turn: a quarter turn gives w = 0.5, so a height of 2 at
    // factor 1 makes a handle of length 1. At angle 0 the handles stay on the end points.
    const f32 w = std::fabs(edge.m_cornerAngle) * 0.318309873f; // 1 / pi
    Vec2d d1 = last.m_direction;
    // Negated because this handle reaches back from the new edge's start into the corner.
    Vec2d d2 = -edge.m_direction;
    // The tangents follow the border on the outer side of the turn.
    if (edge.m_cornerAngle > 0.f) {
        // Border points 0 and 1 are the lower and upper start, 2 and 3 the lower and upper stop.
        // Where heights vary along the edge, the border is not parallel to m_direction, hence the
        // difference of points; a snapped edge keeps m_direction.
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

// Gives the ends and the middle of the curve that the rounded version samples, for corners drawn
// with three points. Here edge comes before last and the start offset before the stop offset,
// unlike in buildOutline_CornerRounderBlending.
void Frise::setPos_CornerSquareBlending(Vec2d& stop, Vec2d& start, Vec2d& mid, const edgeFrieze& edge,
                                        const edgeFrieze& last, f32 offsetStart, f32 offsetStop) {
    stop = getPosStopOnNormalEdge(&last, offsetStop);
    start = getPosStartOnNormalEdge(&edge, offsetStart);
    Vec2d p1 = stop;
    Vec2d p2 = start;
    // Mirrored after stop and start have been placed, since those two need offsets counted from
    // the lower border.
    if (edge.m_cornerAngle < 0.f) {
        offsetStart = 1.f - offsetStart;
        offsetStop = 1.f - offsetStop;
    }
    buildOutline_initPosCornerRounderBlending(last, edge, p1, p2, offsetStart, offsetStop);
    mid = (stop + start + (p1 + p2) * 3.f) * 0.125f; // the curve at one half
}

// Emits the second half of the corner in front of idEdge. The stopEdgeRun function emits the first
// half of the corner behind its edge; given the same two offsets, both compute the same mid, so
// the two outlines meet there.
void Frise::buildOutline_CornerSquareBlending_startEdgeRun(Outline& outline, const EdgeList& edges, u32 idEdge,
                                                           f32 offsetStart, f32 offsetStop) {
    const u32 n = m_recomputeData.m_edgeListCount;
    // Adding n before subtracting 1 keeps the unsigned index from wrapping below zero: with 5
    // edges, the edge before 0 is 4.
    const edgeFrieze& last = edges[wrappedEdge(idEdge + n - 1)];
    const edgeFrieze& edge = edges[wrappedEdge(idEdge)];
    Vec2d stop, start, mid;
    setPos_CornerSquareBlending(stop, start, mid, edge, last, offsetStart, offsetStop);
    outline.push_back(mid);
    outline.push_back(start);
}

void Frise::buildOutline_CornerSquareBlending_stopEdgeRun(Outline& outline, const EdgeList& edges, u32 idEdge,
                                                          f32 offsetStop, f32 offsetNext) {
    const edgeFrieze& edge = edges[wrappedEdge(idEdge)];
    const edgeFrieze& next = edges[wrappedEdge(idEdge + 1)];
    Vec2d stop, start, mid;
    // The corner belongs to the next edge, so next is passed as the current edge and this one as
    // the last.
    setPos_CornerSquareBlending(stop, start, mid, next, edge, offsetNext, offsetStop);
    outline.push_back(stop);
    outline.push_back(mid);
}

// --- edge runs ---------------------------------------------------------------------

void Frise::buildOutline_EdgeRunWithCornerRounder(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                                  const edgeRun& run, f32 offset, f32 stepsPerRadian, u32 first,
                                                  u32 trailing, int holeMode) const {
    // The pointer selects the corner style: a value means rounded corners, null means square ones.
    buildOutline_EdgeRunCorners(config, outline, edges, run, offset, &stepsPerRadian, first, trailing, holeMode);
}

void Frise::buildOutline_EdgeRunWithCornerSquare(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                                 const edgeRun& run, f32 offset, u32 first, u32 trailing,
                                                 int holeMode) const {
    buildOutline_EdgeRunCorners(config, outline, edges, run, offset, nullptr, first, trailing, holeMode);
}

// Handles the corners strictly inside a run. The edge at first serves as the initial previous
// edge, so the first corner is the one between first and first + 1; trailing leaves out that many
// edges at the end. With 5 edges, first 0 and trailing 1, the corners in front of edges 1, 2 and 3
// are built.
void Frise::buildOutline_EdgeRunCorners(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                        const edgeRun& run, f32 offset, const f32* stepsPerRadian, u32 first,
                                        u32 trailing, int holeMode) const {
    const edgeFrieze* last = &edges[wrappedEdge(run.m_idEdgeStart + first)];
    // Written as a sum because m_edgeCount - trailing would wrap round when trailing is the
    // larger.
    for (u32 j = first + 1; j + trailing < run.m_edgeCount; ++j) {
        const edgeFrieze& edge = edges[wrappedEdge(run.m_idEdgeStart + j)];
        if (!buildOutlineFromHole(config, outline, edge, *last, offset, offset, holeMode)) {
            // Without a turn one point is enough.
            if (edge.m_cornerAngle == 0.f)
                outline.push_back(getPosStartOnNormalEdge(&edge, offset));
            else if (stepsPerRadian)
                buildOutline_CornerRounder(outline, edge, *last, offset, *stepsPerRadian);
            else
                buildOutline_CornerSquare(outline, edge, *last, offset);
        }
        last = &edge;
    }
}

void Frise::buildOutline_StartEdgeRunCornerRounder(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                                   const edgeRun* lastRun, const edgeRun& run, f32 offsetLast,
                                                   f32 offsetCur, f32 stepsPerRadian, int holeMode) const {
    buildOutline_StartEdgeRunCorner(config, outline, edges, lastRun, run, offsetLast, offsetCur, &stepsPerRadian,
                                    holeMode);
}

// offsetCur comes before offsetLast here but after it in the rounded version. Both are plain
// floats, so swapped arguments would compile without complaint.
void Frise::buildOutline_StartEdgeRunCornerSquare(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                                  const edgeRun* lastRun, const edgeRun& run, f32 offsetCur,
                                                  f32 offsetLast, int holeMode) const {
    buildOutline_StartEdgeRunCorner(config, outline, edges, lastRun, run, offsetLast, offsetCur, nullptr, holeMode);
}

// Builds the corner that joins the previous run's last edge to this run's first, where the offset
// may change. Without a previous run nothing is appended.
void Frise::buildOutline_StartEdgeRunCorner(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                            const edgeRun* lastRun, const edgeRun& run, f32 offsetLast, f32 offsetCur,
                                            const f32* stepsPerRadian, int holeMode) const {
    if (!lastRun)
        return;
    const edgeFrieze& edge = edges[wrappedEdge(run.m_idEdgeStart)];
    // A previous run starting at edge 3 with 2 edges ends at edge 4; the index wraps for a run
    // that crosses the end of the list.
    const edgeFrieze& last = edges[wrappedEdge(lastRun->m_idEdgeStart + lastRun->m_edgeCount - 1)];
    if (buildOutlineFromHole(config, outline, edge, last, offsetLast, offsetCur, holeMode))
        return;
    const bool sameOffset = offsetLast == offsetCur;
    if (stepsPerRadian) {
        // Equal offsets round the corner even at angle 0 (a fan of one step).
        if (sameOffset)
            buildOutline_CornerRounder(outline, edge, last, offsetCur, *stepsPerRadian);
        else
            buildOutline_CornerRounderBlending(outline, last, edge, offsetLast, offsetCur, *stepsPerRadian, 0, nullptr);
        return;
    }
    // Three points even at angle 0.
    if (sameOffset) {
        buildOutline_CornerSquare(outline, edge, last, offsetCur);
        return;
    }
    Vec2d stop, start, mid;
    setPos_CornerSquareBlending(stop, start, mid, edge, last, offsetCur, offsetLast);
    outline.push_back(stop);
    outline.push_back(mid);
    outline.push_back(start);
}

// --- holes -------------------------------------------------------------------------

bool Frise::buildOutlineFromHole(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                                 const edgeFrieze& last, f32 offsetStop, f32 offsetStart, int holeMode) const {
    // The result tells whether the corner was dealt with here; callers add their own corner points
    // only on false.
    return holeMode ? buildOutlineFromHoleCollision(config, outline, edge, last, offsetStop, offsetStart)
                    : buildOutlineFromHoleVisual(config, outline, edge, last, offsetStop, offsetStart);
}

bool Frise::buildOutlineFromHoleVisual(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                                       const edgeFrieze& last, f32 offsetStop, f32 offsetStart) const {
    return buildOutlineAtHoles(config, outline, edge, last, offsetStop, offsetStart, isEdgeWithHoleVisual(edge),
                               isEdgeWithHoleVisual(last));
}

bool Frise::buildOutlineFromHoleCollision(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                                          const edgeFrieze& last, f32 offsetStop, f32 offsetStart) const {
    return buildOutlineAtHoles(config, outline, edge, last, offsetStop, offsetStart, isEdgeWithHoleCollision(edge),
                               isEdgeWithHoleCollision(last));
}

// Both kinds of hole emit the same points; only the test differs.
bool Frise::buildOutlineAtHoles(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                                const edgeFrieze& last, f32 offsetStop, f32 offsetStart, bool edgeHole,
                                bool lastHole) const {
    // Between two holes the outline is just the polyline point. At a change it runs between the
    // strip and the polyline: entering a hole closes the previous edge, leaving one opens the new
    // edge.
    if (edgeHole && lastHole)
        outline.push_back(m_pointsList.getEdgeAt(edge.m_idPoint).m_pos);
    else if (edgeHole)
        buildOutline_PosStopOnEdgeWithHole(config, outline, last, offsetStop, edge.m_idPoint);
    else if (lastHole)
        buildOutline_PosStartOnEdgeWithHole(config, outline, edge, offsetStart);
    return edgeHole || lastHole;
}

// Computes two points on the line through a polyline point along the normal: base on the lower
// border and at on the requested offset. With height 2, point scale 1, visual offset 0.5 and
// offset 1, base lies 1 below the point and at 1 above it.
void Frise::holeBorderPoints(const FriseConfig* config, u32 idPointNormal, u32 idPointPos, f32 offset, Vec2d& base,
                             Vec2d& at) const {
    ZOK_ASSERT(idPointNormal < m_pointsList.getPosCount() && idPointPos < m_pointsList.getPosCount());
    // The normal and the position may come from different points: a strip that stops at a hole
    // ends at the hole edge's point but stays square to its own direction.
    const Vec2d d = m_pointsList.getEdgeAt(idPointNormal).m_direction;
    const PolyLineEdge& p = m_pointsList.getEdgeAt(idPointPos);
    const Vec2d n(-d.y, d.x);
    const f32 h = m_recomputeData.m_height * p.m_scale;
    const f32 visualOffset = config ? config->m_visualOffset : 0.5f;
    base = p.m_pos - n * (h * visualOffset);
    at = base + n * (h * offset);
}

void Frise::buildOutline_PosStartOnEdgeWithHole(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                                                f32 offset) const {
    Vec2d base, at;
    holeBorderPoints(config, edge.m_idPoint, edge.m_idPoint, offset, base, at);
    // Base first, since the outline arrives from the hole and climbs to its offset. The stop
    // version pushes the same pair in reverse.
    outline.push_back(base);
    outline.push_back(at);
}

void Frise::buildOutline_PosStopOnEdgeWithHole(const FriseConfig* config, Outline& outline, const edgeFrieze& edge,
                                               f32 offset, u32 idPoint) const {
    Vec2d base, at;
    holeBorderPoints(config, edge.m_idPoint, idPoint, offset, base, at);
    outline.push_back(at);
    outline.push_back(base);
}

// Like the version without the suffix, but leaves out the lower border point.
void Frise::buildOutline_PosStartOnEdgeWithHoleCollision(const FriseConfig* config, Outline& outline,
                                                         const edgeFrieze& edge, f32 offset) const {
    Vec2d base, at;
    holeBorderPoints(config, edge.m_idPoint, edge.m_idPoint, offset, base, at);
    outline.push_back(at);
}

void Frise::buildOutline_PosStopOnEdgeWithHoleCollision(const FriseConfig* config, Outline& outline,
                                                        const edgeFrieze& edge, f32 offset, u32 idPoint) const {
    Vec2d base, at;
    holeBorderPoints(config, edge.m_idPoint, idPoint, offset, base, at);
    outline.push_back(at);
}

} // namespace ZOK
