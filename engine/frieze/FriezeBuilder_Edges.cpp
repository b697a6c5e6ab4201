// The edge list every frieze build starts from: the points become edge
// records with two border lines, corners are built between them, folded
// and hidden edges are merged into their predecessor, short ones snapped to
// a corner, and the border points joined at the corners.
#include <cmath>
#include <cstring>

#include "core/math/Geometry.h"
#include "core/math/MathConstants.h"
#include "core/math/Vec2dRotate.h"
#include "core/memory/Memory.h"
#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

namespace {

// These two are shared by all friezes: buildEdgeList resets them on entry and writes them again
// when its main loop ends, so the getters describe the latest build, whichever frieze ran it.
u64 s_lastIterations = 0;
bool s_lastBudgetRunOut = false;

f32 dot2(const Vec2d& a, const Vec2d& b) { return a.x * b.x + a.y * b.y; }
f32 length2(const Vec2d& a) { return dot2(a, a); }

// The live edge count sits in shared recompute data, apart from list.size().
// finalizeEdgeFriezeList lowers it without shrinking the list, so loops must stop at this count;
// entries past it are stale.
u32& edgeCount() { return Frise::m_recomputeData.m_edgeListCount; }

// The fields an edge takes from its start point i (e freshly made).
void setEdgeAtPoint(Frise::edgeFrieze& e, const PolyPointList& points, u32 i, f32 height) {
    const PolyLineEdge& p = points.getEdgeAt(i);
    e.m_pos = p.m_pos;
    e.m_holeMode = i32(p.m_holeMode);
    // m_scaleCur may later be averaged with a neighbour's, while m_scaleInit keeps the point's own
    // scale so that skipEdgeFrieze can restore it.
    e.m_scaleCur = e.m_scaleInit = p.m_scale;
    e.m_heightStart = p.m_scale * height;
    e.m_switchTexture = p.m_switchTexture;
    e.m_idPoint = i;
}

} // namespace

u64 Frise::getLastEdgeIterations() { return s_lastIterations; }
bool Frise::hasLastEdgeBudgetRunOut() { return s_lastBudgetRunOut; }

// --- small steps -------------------------------------------------------------------

f32 Frise::getEdgeNormMin(const FriseConfig* config) const {
    // Without a config the threshold is 0. As lengths are compared with <=, an edge of length zero
    // still counts as small then.
    return config ? config->m_edgeNormMin * m_recomputeData.m_uvScale * m_recomputeData.m_uvStep : 0.f;
}

f32 Frise::getEdgeRunNormMin(const FriseConfig* config) const {
    return config ? config->m_edgeRunNormMin * m_recomputeData.m_uvScale * m_recomputeData.m_uvStep : 0.f;
}

// The normal is the direction turned a quarter to the left: (1, 0) gives (0, 1). The result is
// false when no direction could be made from the vector.
bool Frise::updateEdgeFriezeVector(edgeFrieze& edge, const Vec2d& vector) {
    edge.m_vector = vector;
    edge.m_direction = frieze::normalised(vector);
    edge.m_normal = Vec2d(-edge.m_direction.y, edge.m_direction.x);
    return edge.m_direction.x != 0.f || edge.m_direction.y != 0.f;
}

// Moves the start while the stop stays put: an edge from (0, 0) with vector (10, 0) moved to (2,
// 0) gets vector (8, 0). The stop has to be read before m_pos is overwritten.
void Frise::updateEdgeFriezePosition(edgeFrieze& edge, const Vec2d& pos) {
    const Vec2d stop = edge.m_pos + edge.m_vector;
    edge.m_pos = pos;
    updateEdgeFriezeVector(edge, stop - pos);
}

// Fills the border quad: 0 and 1 are the lower and upper start, 2 and 3 the lower and upper stop.
// The offset says how much of the height lies below the polyline. With height 2 and offset 0.5, an
// edge starting at (0, 0) with normal (0, 1) gets (0, -1) and (0, 1). Offset 0 puts the lower line
// on the polyline, offset 1 the upper one.
void Frise::buildEdgePoints(const FriseConfig* config, edgeFrieze& e) const {
    const f32 o = config ? config->m_visualOffset : 0.5f;
    const Vec2d stop = e.m_pos + e.m_vector;
    e.m_points[0] = e.m_pos - e.m_normal * (e.m_heightStart * o);
    e.m_points[1] = e.m_points[0] + e.m_normal * e.m_heightStart;
    e.m_points[2] = stop - e.m_normal * (e.m_heightStop * o);
    e.m_points[3] = e.m_points[2] + e.m_normal * e.m_heightStop;
}

void Frise::setNormEdge(edgeFrieze& edge) {
    const f32 n = (edge.m_stopCoeff - edge.m_startCoeff) * std::sqrt(length2(edge.m_vector));
    edge.m_norm = n > 0.f ? n : 0.f;
}

bool Frise::isScaleEqual(const edgeFrieze& a, const edgeFrieze& b) {
    return std::fabs(a.m_scaleCur - b.m_scaleCur) <= 1e-5f;
}

// True means the scales were changed, so corners built with the old ones are out of date. A second
// call on the same pair finds them equal and returns false, which lets buildEdgeList go on to snap
// instead of restarting again.
bool Frise::setScaleAverage(edgeFrieze& a, edgeFrieze& b) {
    if (isScaleEqual(a, b))
        return false;
    const f32 mean = (a.m_scaleCur + b.m_scaleCur) * 0.5f;
    a.m_scaleCur = b.m_scaleCur = mean;
    return true;
}

// The inserted edge bridges the corner: it starts at the height where last stops and ends at the
// height where cur starts.
void Frise::setScaleNewEdge(edgeFrieze& added, const edgeFrieze& last, const edgeFrieze& cur) {
    added.m_scaleCur = cur.m_scaleCur;
    added.m_heightStart = last.m_heightStop;
    added.m_heightStop = cur.m_heightStart;
}

// The order matters, since a's stop is held against b's start. The comparison is exact, and
// snapEdgesPointsWithInter relies on that when it nudges a height.
bool Frise::isHeightEqual(const edgeFrieze& a, const edgeFrieze& b) { return a.m_heightStop == b.m_heightStart; }

// m_holeMode is a bit mask: 1 is a collision hole, 2 a visual one, and 3 is both.
bool Frise::isEdgeWithHoleCollision(const edgeFrieze& edge) { return (edge.m_holeMode & 1) != 0; }

bool Frise::isEdgeWithHoleVisual(const edgeFrieze& edge) {
    return (edge.m_holeMode & 2) != 0 && m_recomputeData.m_visualHolesAllowed;
}

u32 Frise::getIdEdgeNext(u32 id) {
    const u32 n = edgeCount();
    return n ? (id + 1) % n : 0;
}

// Adding n before subtracting 1 keeps the unsigned value from wrapping below zero: with four
// edges, id 0 gives 3.
u32 Frise::getIdEdgeLast(u32 id) {
    const u32 n = edgeCount();
    return n ? (id + n - 1) % n : 0;
}

u32 Frise::getCountBuildEgdes(const EdgeList& list) {
    u32 n = 0;
    for (u32 i = 0; i < edgeCount() && i < list.size(); ++i)
        n += list[i].m_build != 0;
    return n;
}

// False for an empty list as well as for two or more kept edges.
bool Frise::hasOneBuildEdge(const EdgeList& list) {
    // Stops at the second kept edge: the edge list asks this for every edge.
    u32 n = 0;
    for (u32 i = 0; i < edgeCount() && i < list.size() && n < 2; ++i)
        n += list[i].m_build != 0;
    return n == 1;
}

u32 Frise::getCountSnapEgdes(const EdgeList& list) {
    u32 n = 0;
    for (u32 i = 0; i < edgeCount() && i < list.size(); ++i)
        n += list[i].m_build && list[i].m_snap;
    return n;
}

// The search includes the id passed in, so callers looking for a following edge pass id + 1. On
// success id holds the edge found.
bool Frise::findNextBuildEdge(const EdgeList& list, u32& id) const {
    for (; id < edgeCount(); ++id)
        if (list[id].m_build)
            return true;
    return false;
}

// The id is signed so that the walk can end at -1, and a caller may pass -1 to mean that nothing
// comes before. Ids at or above the live count are stepped over.
bool Frise::findPreviousBuildEdge(const EdgeList& list, i32& id) const {
    for (; id >= 0; --id)
        if (u32(id) < edgeCount() && list[u32(id)].m_build)
            return true;
    return false;
}

// Walks backwards from the edge before id, wrapping at 0. Getting id itself back means there is no
// other kept edge, which isEdgeRun tests for.
u32 Frise::findLastBuildEdgeInLoop(const EdgeList& list, u32 id) const {
    u32 cur = id;
    for (u32 steps = 0; steps < edgeCount(); ++steps) {
        cur = getIdEdgeLast(cur);
        if (list[cur].m_build)
            return cur;
    }
    return id;
}

// A run may cross the end of the list: with 5 edges, a run of 3 from edge 4 covers 4, 0 and 1. The
// test on n guards the modulo against an empty list.
bool Frise::isEdgeRunWithSwitchTexture(const edgeRun& run, const EdgeList& list) {
    const u32 n = edgeCount();
    for (u32 k = 0; n && k < run.m_edgeCount; ++k)
        if (list[(run.m_idEdgeStart + k) % n].m_switchTexture)
            return true;
    return false;
}

Vec2d Frise::getEdgeBorderLeft(const edgeFrieze& e) { return e.m_points[1] - e.m_points[0]; }
Vec2d Frise::getEdgeBorderRight(const edgeFrieze& e) { return e.m_points[3] - e.m_points[2]; }
// In these position helpers t runs across the height, from 0 on the lower border to 1 on the upper
// one. Values outside that range are not clamped.
Vec2d Frise::getPosStartOnNormalEdge(const edgeFrieze* e, f32 t) { return e->m_points[0] + getEdgeBorderLeft(*e) * t; }
Vec2d Frise::getPosStopOnNormalEdge(const edgeFrieze* e, f32 t) { return e->m_points[2] + getEdgeBorderRight(*e) * t; }
Vec2d Frise::getPosOnCornerEdge(const edgeFrieze* e, f32 t) {
    return e->m_interDown + (e->m_interUp - e->m_interDown) * t;
}

// The border at a visual hole is worked out from the polyline point, not from the edge, so corner
// cuts, snaps and averaged scales do not move it. It is set 0.001 back along the direction, and
// the stop version sets its border 0.001 forward, so the pair reaches slightly past both points.
void Frise::setPosStartOnEdgeWithHoleVisual(const FriseConfig* config, const edgeFrieze& edge, Vec2d& down,
                                            Vec2d& up) const {
    const PolyLineEdge& p = m_pointsList.getEdgeAt(edge.m_idPoint);
    const Vec2d t = p.m_direction;
    const Vec2d n(-t.y, t.x);
    const f32 h = p.m_scale * m_recomputeData.m_height;
    const f32 o = config ? config->m_visualOffset : 0.5f;
    down = p.m_pos - n * (h * o) - t * 0.001f;
    up = down + n * h;
}

void Frise::setPosStopOnEdgeWithHoleVisual(const FriseConfig* config, const edgeFrieze& edge, Vec2d& down, Vec2d& up,
                                           u32 idPointStop) const {
    // The direction comes from the edge's start point, but position and scale come from the stop
    // point, so a tapered edge ends at the right height.
    const Vec2d t = m_pointsList.getEdgeAt(edge.m_idPoint).m_direction;
    const PolyLineEdge& q = m_pointsList.getEdgeAt(idPointStop);
    const Vec2d n(-t.y, t.x);
    const f32 h = q.m_scale * m_recomputeData.m_height;
    const f32 o = config ? config->m_visualOffset : 0.5f;
    down = q.m_pos - n * (h * o) + t * 0.001f;
    up = down + n * h;
}

// --- copying the points ---------------------------------------------------------------

void Frise::copyEdgeFromPolyline(EdgeList& list) const {
    const u32 n = m_pointsList.getPosCount();
    // Fewer than two points leave the list and the live count as they were.
    if (n < 2)
        return;
    if (list.capacity() < n)
        list.reserve(n);
    const f32 height = m_recomputeData.m_height;
    // Each edge is made in place from its start point once the next
    // distinct point is known; coincident points make no edge.
    u32 start = 0;
    // start moves on only when an edge is made. If point 1 lies on point 0, the first edge runs
    // from point 0 to point 2 and keeps m_idPoint 0, so m_idPoint may skip values and must not be
    // taken for the edge's index.
    for (u32 i = 1; i < n; ++i) {
        const PolyLineEdge& p = m_pointsList.getEdgeAt(i);
        const Vec2d vector = p.m_pos - m_pointsList.getEdgeAt(start).m_pos;
        const Vec2d direction = frieze::normalised(vector);
        if (direction.x == 0.f && direction.y == 0.f)
            continue;
        list.emplace_back();
        edgeFrieze& e = list.back();
        setEdgeAtPoint(e, m_pointsList, start, height);
        e.m_vector = vector;
        e.m_direction = direction;
        e.m_normal = Vec2d(-direction.y, direction.x);
        e.m_heightStop = p.m_scale * height;
        start = i;
    }
    if (list.empty()) {
        // All points coincide: a short horizontal edge stands for them.
        const PolyLineEdge& p = m_pointsList.getEdgeAt(n - 1);
        edgeFrieze one;
        setEdgeAtPoint(one, m_pointsList, 0, height);
        one.m_pos = p.m_pos - Vec2d(0.01f, 0.f);
        updateEdgeFriezeVector(one, Vec2d(0.02f, 0.f));
        one.m_heightStart = one.m_heightStop = p.m_scale * height;
        one.m_scaleCur = one.m_scaleInit = p.m_scale;
        one.m_idPoint = n - 1;
        list.push_back(one);
    }
    // Both counts come from list.size(), so the list must be empty on entry or leftovers would be
    // counted as edges.
    edgeCount() = u32(list.size());
    // This caps the insertions made at corners: 4 edges may grow to 12. buildEdgeList also sizes
    // its predecessor table from it.
    m_recomputeData.m_edgeListCountMax = 3 * u32(list.size());
}

// --- corners ------------------------------------------------------------------------------

bool Frise::buildEdgeCorner(const FriseConfig* config, edgeFrieze& cur, edgeFrieze& last, f32 cornerLength,
                            f32& dot) const {
    // Both directions must be unit vectors, as the dot products below are read as cosines. A
    // degenerate edge returns false, which makes buildEdgeList merge the pair.
    if (std::fabs(length2(cur.m_direction) - 1.f) > 1e-5f || std::fabs(length2(last.m_direction) - 1.f) > 1e-5f)
        return false;
    const f32 o = config->m_visualOffset;
    const f32 L = cornerLength * cur.m_scaleCur;
    // Both edges take cur's scale where they meet, so their borders have equal height at the
    // corner even if the far ends differ. The border points depend on these heights and must be
    // rebuilt after them.
    cur.m_heightStart = last.m_heightStop = cur.m_scaleCur * m_recomputeData.m_height;
    buildEdgePoints(config, cur);
    buildEdgePoints(config, last);
    dot = dot2(last.m_direction, cur.m_direction);

    // The edges are in line. dot is set to exactly 1 because skipWrongEdge tests it by equality,
    // and the angle of exactly 0 later tells insertNewEdge and buildEdgeList that there is no
    // corner to fill or snap to.
    if (dot + 1e-5f >= 1.f) {
        dot = 1.f;
        cur.m_interDown = cur.m_points[0];
        cur.m_interUp = cur.m_points[1];
        cur.m_cornerAngle = 0.f;
        cur.m_cornerNormal = cur.m_normal;
        return true;
    }
    // The path turns straight back, so the two normals cancel and there is no bisector. The fold
    // can be built only when the whole height lies on one side of the polyline; with any other
    // offset the pair is merged.
    if (dot - 1e-5f <= -1.f) {
        dot = -1.f;
        if (o == 1.f) {
            cur.m_interUp = cur.m_pos;
            cur.m_interDown = cur.m_pos + last.m_direction * L;
            cur.m_cornerAngle = -MTH_PI;
            cur.m_cornerNormal = -last.m_direction;
            return true;
        }
        if (o == 0.f) {
            cur.m_interDown = cur.m_pos;
            cur.m_interUp = cur.m_pos + last.m_direction * L;
            cur.m_cornerAngle = MTH_PI;
            cur.m_cornerNormal = last.m_direction;
            return true;
        }
        return false;
    }

    cur.m_cornerNormal = frieze::normalised(cur.m_normal + last.m_normal);
    const f32 nn = dot2(cur.m_normal, last.m_normal);
    // Rounding can push the dot product just past 1 or -1, where acos would return NaN.
    const f32 a = nn > 1.f ? 0.f : (nn < -1.f ? MTH_PI : std::acos(nn));
    // The sign gives the turn. Going from (1, 0) to (0, 1), a left turn, the corner normal is
    // about (-0.71, 0.71) and leans along cur, so the angle is negative and the upper border is
    // the inner one. A right turn is positive, with the lower border inside.
    cur.m_cornerAngle = dot2(cur.m_vector, cur.m_cornerNormal) >= 0.f ? -a : a;

    // Intersections of the bisector with the border lines of both edges.
    const Vec2d b0 = cur.m_pos;
    const Vec2d b1 = cur.m_pos + cur.m_cornerNormal;
    // A tapered edge has borders that are not parallel to it, so the two edges may cut the
    // bisector at different places; their mean becomes the shared corner point. For height 2,
    // offset 0.5 and a left turn at (10, 0) from (1, 0) to (0, 1), the lower point is (11, -1) and
    // the upper one (9, 1).
    Vec2d downLast, downCur, upLast, upCur;
    const bool down = intersectionLineLine(b0, b1, last.m_points[0], last.m_points[2], downLast) &&
                      intersectionLineLine(b0, b1, cur.m_points[0], cur.m_points[2], downCur);
    const bool up = intersectionLineLine(b0, b1, last.m_points[1], last.m_points[3], upLast) &&
                    intersectionLineLine(b0, b1, cur.m_points[1], cur.m_points[3], upCur);
    const f32 angle = cur.m_cornerAngle;
    auto ahead = [&cur](const Vec2d& i) { return dot2(i - cur.m_pos, cur.m_vector) >= -1e-5f; };
    // With offset 1 the upper border starts on the polyline at the corner, and in a left turn that
    // is the inner side, so the corner position itself serves as the inner point. The next branch
    // mirrors this for offset 0 and a right turn.
    if (o == 1.f && angle < 0.f) {
        if (!down)
            return false;
        cur.m_interDown = (downLast + downCur) * 0.5f;
        cur.m_interUp = cur.m_pos;
    } else if (o == 0.f && angle > 0.f) {
        if (!up)
            return false;
        cur.m_interDown = cur.m_pos;
        cur.m_interUp = (upLast + upCur) * 0.5f;
    } else {
        if (!down || !up)
            return false;
        cur.m_interDown = (downLast + downCur) * 0.5f;
        cur.m_interUp = (upLast + upCur) * 0.5f;
        // The inner intersections must lie ahead of the edge's start.
        if (angle > 0.f && (!ahead(downLast) || !ahead(downCur)))
            return false;
        if (angle < 0.f && (!ahead(upLast) || !ahead(upCur)))
            return false;
    }
    // Corner length limit: the outer point is pulled in along the normal.
    if (length2(cur.m_interUp - cur.m_interDown) > L * L) {
        if (angle >= 0.f)
            cur.m_interUp = cur.m_interDown + cur.m_cornerNormal * L;
        else
            cur.m_interDown = cur.m_interUp - cur.m_cornerNormal * L;
    }
    return true;
}

// Projects the inner corner point onto both edges and keeps the fractions as the places where they
// are cut. For edges of length 10 meeting at (10, 0) in a left turn with inner point (9, 1), last
// stops at 0.9 and cur starts at 0.1. True means the corner does not fit on the edges and the
// caller should merge them.
bool Frise::skipWrongEdge(edgeFrieze& cur, edgeFrieze& last, f32& dot) const {
    if (dot == 1.f || dot == -1.f) {
        last.m_stopCoeff = 1.f;
        cur.m_startCoeff = 0.f;
        return false;
    }
    const Vec2d p = cur.m_cornerAngle >= 0.f ? cur.m_interDown : cur.m_interUp;
    f32 t = 0.f;
    if (!intersectionLineLineCoeff(last.m_pos, cur.m_pos, p, p - last.m_normal, t))
        return true;
    // Stored before it is judged. A rejected value does no harm in the merge that follows, because
    // skipEdgeFrieze sets the surviving edge's coefficients back to 0 and 1.
    last.m_stopCoeff = t;
    if (t + 0.001f < 0.f || t + m_recomputeData.m_skipTolerance < last.m_startCoeff || t - 0.001f > 1.f)
        return true;
    if (!intersectionLineLineCoeff(cur.m_pos, cur.m_pos + cur.m_vector, p, p - cur.m_normal, t))
        return true;
    cur.m_startCoeff = t;
    if (t - 0.001f > 1.f || t + 0.001f < 0.f)
        return true;
    // A stop that falls before the start by no more than m_skipTolerance is accepted, but raised
    // to the start so the edge has length zero instead of running backwards.
    if (last.m_stopCoeff < last.m_startCoeff)
        last.m_stopCoeff = last.m_startCoeff;
    return false;
}

// --- merges, insertions, snaps --------------------------------------------------------------

void Frise::skipEdgeFrieze(EdgeList& list, u32 idCur, u32 idLast, u32 idBeforeLast) const {
    // Drops cur and stretches last to cur's stop. The slot stays in the list with m_build at 0, so
    // ids remain valid until finalisation. What earlier corners did to last is undone, and the
    // caller must build its corners again.
    edgeFrieze& cur = list[idCur];
    edgeFrieze& last = list[idLast];
    cur.m_build = 0;
    last.m_snap = 0;
    last.m_scaleCur = last.m_scaleInit;
    last.m_heightStop = cur.m_heightStop;
    last.m_startCoeff = 0.f;
    last.m_stopCoeff = 1.f;
    // A snapped predecessor had pulled last back along itself in snapEdge. Its snap is lifted and
    // last starts at its stop again. The first edge is its own predecessor in the table, hence the
    // test for equal ids.
    if (idBeforeLast != idLast && idBeforeLast < list.size() && list[idBeforeLast].m_snap) {
        edgeFrieze& before = list[idBeforeLast];
        before.m_snap = 0;
        last.m_pos = before.m_pos + before.m_vector;
    }
    // This has to come after m_pos is restored, as the new vector is measured from it to cur's
    // stop.
    updateEdgeFriezeVector(last, cur.m_pos + cur.m_vector - last.m_pos);
}

void Frise::updateIdEdgeList(u32& idCur, u32& idLast, const u32* idEdgeList) const {
    // Steps back one pair, because a change to last also affects the corner before it. From idCur
    // 5 and idLast 3, with 2 stored for 3, the next pair is 3 and 2. If idLast is 0 there is no
    // earlier pair, so work resumes at edge 1.
    idCur = idLast ? idLast : 1u;
    idLast = idEdgeList[idCur];
}

bool Frise::insertNewEdge(EdgeList& list, const FriseConfig* config, u32 idCur, u32 idLast) const {
    const edgeFrieze& cur = list[idCur];
    // A straight join has no gap to fill, and visual holes keep their corners free of extra edges.
    // The cap also keeps new ids inside buildEdgeList's predecessor table.
    if (cur.m_cornerAngle == 0.f || isEdgeWithHoleVisual(cur) || isEdgeWithHoleVisual(list[idLast]) ||
        edgeCount() >= m_recomputeData.m_edgeListCountMax)
        return false;
    // Only the Archi and Pipe builds insert edges at corners.
    switch (config->m_buildMethod) {
    case FriseConfig::Build_Archi:
        return insertNewEdge_InArchi(list, config, idCur, idLast);
    case FriseConfig::Build_Pipe:
        return insertNewEdge_InPipe(list, config, idCur, idLast);
    default:
        return false;
    }
}

// Decides which of the two length thresholds applies. The extremity builds ask whether a single
// edge is left; the other three need a kept edge before idLast and hand the three neighbours to a
// test of their own.
bool Frise::isEdgeRun(const EdgeList& list, const FriseConfig* config, u32 idCur, u32 idLast) const {
    switch (config->m_buildMethod) {
    case FriseConfig::Build_Extremity:
    case FriseConfig::Build_ExtremitySimple:
        return hasOneBuildEdge(list);
    case FriseConfig::Build_Roundness:
    case FriseConfig::Build_Archi:
    case FriseConfig::Build_Pipe: {
        if (idCur >= list.size() || idLast >= list.size())
            return false;
        u32 idPrev = idLast;
        if (m_pointsList.isLooping()) {
            idPrev = findLastBuildEdgeInLoop(list, idLast);
        } else {
            // In an open list the first edge has nothing before it: idLast 0 gives -1, the search
            // fails, and the normal threshold is used.
            i32 id = i32(idLast) - 1;
            if (!findPreviousBuildEdge(list, id))
                return false;
            idPrev = u32(id);
        }
        if (idPrev == idLast || idPrev >= list.size())
            return false;
        if (config->m_buildMethod == FriseConfig::Build_Archi)
            return isEdgeRun_InArchi(list, idCur, idLast, idPrev);
        if (config->m_buildMethod == FriseConfig::Build_Pipe)
            return isEdgeRun_InPipe(list, idCur, idLast, idPrev);
        return isEdgeRun_InRoundness(list, config, idCur, idLast, idPrev);
    }
    default:
        return false;
    }
}

f32 Frise::getNormMinToSnap(const EdgeList& list, const FriseConfig* config, u32 idCur, u32 idLast, f32 normMin,
                            f32 edgeRunNormMin) const {
    const f32 base = isEdgeRun(list, config, idCur, idLast) ? edgeRunNormMin : normMin;
    // The threshold grows with the mean scale of the pair: a base of 0.2 with scales 1 and 3 gives
    // 0.4.
    return base * 0.5f * (list[idCur].m_scaleCur + list[idLast].m_scaleCur);
}

// Only a is measured; b and the edge at idPrev are looked at for visual holes, which block the
// snap. An idPrev of -1 means there is none.
bool Frise::skipSmallEdge(const EdgeList& list, const edgeFrieze& a, const edgeFrieze& b, f32 normMin,
                          i32 idPrev) const {
    if (isEdgeWithHoleVisual(a) || isEdgeWithHoleVisual(b))
        return false;
    if (idPrev >= 0 && u32(idPrev) < edgeCount() && isEdgeWithHoleVisual(list[u32(idPrev)]))
        return false;
    return a.m_norm <= normMin;
}

void Frise::snapEdge(EdgeList& list, u32 idLast, u32 idCur) const {
    edgeFrieze& last = list[idLast];
    // The length is needed for the shift below, so it is read before the norm is cleared.
    const f32 n = last.m_norm;
    last.m_snap = 1;
    last.m_norm = 0.f;
    last.m_stopCoeff = last.m_startCoeff;
    if (n < 0.01f)
        return;
    u32 next = idCur + 1;
    // If cur is the last kept edge of a loop it stays in place, since moving it would pull its
    // stop away from the first edge's start.
    const bool found = findNextBuildEdge(list, next);
    if (!found && m_pointsList.isLooping())
        return;
    // The following edge is pulled back along the snapped edge.
    edgeFrieze& cur = list[idCur];
    // The collapse leaves a gap of length n, closed by sliding cur whole, corner points included.
    // If last was 0.1 long along x, a cur from (0.1, 0) to (0.1, 5) now runs from (0, 0) to (0,
    // 5).
    const Vec2d s = last.m_direction * n;
    cur.m_pos -= s;
    cur.m_interUp -= s;
    cur.m_interDown -= s;
    for (Vec2d& p : cur.m_points)
        p -= s;
    // The edge after cur takes up the shift: its start follows cur's new stop while its own stop
    // stays put, so nothing further along moves.
    if (found)
        updateEdgeFriezePosition(list[next], cur.m_pos + cur.m_vector);
}

// --- the driver -------------------------------------------------------------------------------

void Frise::buildEdgeList(EdgeList& list, int snapLastEdge) const {
    // Cleared before the early return, so a build with nothing to do does not report the figures
    // of the one before. copyEdgeFromPolyline must have filled the list and the live count by now.
    s_lastIterations = 0;
    s_lastBudgetRunOut = false;
    const FriseConfig* config = getConfig();
    if (!config || edgeCount() < 1)
        return;
    const f32 normMin = getEdgeNormMin(config);
    const f32 runNormMin = getEdgeRunNormMin(config);
    const bool loop = m_pointsList.isLooping() != 0;

    // A lone edge has no corner, so its borders stay square. When snapped, its stop points fall
    // onto its start points and both coefficients become 0, so the trimming in
    // finalizeEdgeFriezeList leaves it collapsed.
    if (edgeCount() == 1) {
        edgeFrieze& e = list[0];
        buildEdgePoints(config, e);
        e.m_norm = std::sqrt(length2(e.m_vector));
        const f32 threshold = isEdgeRun(list, config, 0, 0) ? runNormMin : normMin;
        if (e.m_norm <= threshold) {
            e.m_snap = 1;
            e.m_norm = e.m_startCoeff = e.m_stopCoeff = 0.f;
            e.m_points[2] = e.m_points[0];
            e.m_points[3] = e.m_points[1];
        }
        e.m_interDown = e.m_points[0];
        e.m_interUp = e.m_points[1];
        e.m_cornerNormal = e.m_normal;
        e.m_cornerAngle = 0.f;
        finalizeEdgeFriezeList(config, list);
        return;
    }

    const f32 cornerLength = config->m_edgeSplitRatio * m_recomputeData.m_height;
    u32 idCur = 1;
    u32 idLast = 0;
    // Large enough for any id up to the insertion cap. Entry i holds the kept edge before i, and
    // zero filling makes edge 0 its own predecessor.
    const u32 slots =
        m_recomputeData.m_edgeListCountMax > edgeCount() ? m_recomputeData.m_edgeListCountMax : edgeCount();
    u32* idEdgeList = static_cast<u32*>(Memory::mallocCategory(sizeof(u32) * slots, MemoryId::mId_Frieze));
    std::memset(idEdgeList, 0, sizeof(u32) * slots);
    // In 64 bits: the square overflows 32 bits above 65,535 edges.
    const u64 n = edgeCount();
    // Restarts step backwards, so the number of visits has no simple limit; this bounds them. 4
    // edges get 100 visits and 20 get 400, and skipped slots count too.
    const u64 budget = n * n > 100u ? n * n : 100u;
    u64 counter = 0;
    bool closingInsertAllowed = true;
    bool emptied = false;

    // Here idLast is the nearest kept edge before idCur, and following the table back from idLast
    // gives the kept edges whose corners are settled.
    for (;;) {
        bool restart = false;
        while (idCur < edgeCount()) {
            if (++counter > budget)
                break;
            edgeFrieze& cur = list[idCur];
            if (!cur.m_build) {
                ++idCur;
                continue;
            }
            edgeFrieze& last = list[idLast];
            f32 dot = 0.f;
            bool merge = false;
            // The order counts: the corner must be built first, since insertion reads its angle
            // and skipWrongEdge reads its points and dot. Lengths are judged last, once the cuts
            // are known.
            if (!buildEdgeCorner(config, cur, last, cornerLength, dot)) {
                merge = true;
            } else if (insertNewEdge(list, config, idCur, idLast)) {
                restart = true;
            } else if (skipWrongEdge(cur, last, dot)) {
                merge = true;
            } else {
                setNormEdge(last);
                // In a loop the first edge's start is not cut until the closing corner is built,
                // so its length is not final here.
                const bool judged = !(loop && idLast == 0);
                if (judged &&
                    (skipSmallEdge(list, last, cur, getNormMinToSnap(list, config, idCur, idLast, normMin, runNormMin),
                                   i32(idLast) - 1) ||
                     last.m_snap)) {
                    // Edges in line need no snap; merging them gives one straight edge.
                    if (cur.m_cornerAngle == 0.f) {
                        merge = true;
                    } else if (setScaleAverage(cur, last)) {
                        // The new mean scale changes the height at last's other corner too, so the
                        // walk goes back to rebuild it. The flag set here brings the pair into
                        // this branch again, and with equal scales it then reaches snapEdge.
                        last.m_snap = 1;
                        restart = true;
                    } else {
                        snapEdge(list, idLast, idCur);
                    }
                }
            }
            if (merge) {
                skipEdgeFrieze(list, idCur, idLast, idEdgeList[idLast]);
                restart = true;
            }
            if (restart) {
                updateIdEdgeList(idCur, idLast, idEdgeList);
                break;
            }
            // Recorded only once the pair is accepted. If edge 2 was merged away, entry 3 becomes
            // 1, so stepping back passes over dropped slots.
            idEdgeList[idCur] = idLast;
            idLast = idCur;
            ++idCur;
        }
        if (restart)
            continue;
        if (!loop || getCountBuildEgdes(list) <= 1)
            break;

        // The closing corner of a loop: the first edge is never merged away.
        if (counter > budget) {
            // With the budget spent the loop cannot be closed, so the list is emptied.
            // finalizeEdgeFriezeList then finds no edges and has snapAllEdge build a replacement.
            list.clear();
            edgeCount() = 0;
            emptied = true;
            break;
        }
        edgeFrieze& first = list[0];
        edgeFrieze& last = list[idLast];
        f32 dot = 0.f;
        bool dropLast = false;
        if (!buildEdgeCorner(config, first, last, cornerLength, dot)) {
            // The closing corner is handled like the others, but with the first edge in cur's
            // place a failure must drop the last edge instead.
            dropLast = true;
        } else if (closingInsertAllowed && insertNewEdge(list, config, 0, idLast)) {
            // One insertion is allowed here per build; otherwise each return to this corner could
            // add another edge.
            closingInsertAllowed = false;
            restart = true;
        } else if (skipWrongEdge(first, last, dot)) {
            dropLast = true;
        } else {
            setNormEdge(last);
            if (skipSmallEdge(list, last, first, getNormMinToSnap(list, config, 0, idLast, normMin, runNormMin),
                              i32(idLast) - 1) ||
                last.m_snap) {
                if (first.m_cornerAngle == 0.f) {
                    dropLast = true;
                } else if (!isScaleEqual(first, last)) {
                    // Last takes the first edge's scale instead of a mean, because changing the
                    // first edge would invalidate its already built corner with the edge after it.
                    last.m_scaleCur = first.m_scaleCur;
                    last.m_snap = 1;
                    restart = true;
                } else {
                    // The edge collapses without the shift snapEdge makes, so the first edge keeps
                    // its place.
                    last.m_stopCoeff = last.m_startCoeff;
                    last.m_snap = 1;
                    last.m_norm = 0.f;
                }
            }
        }
        if (dropLast) {
            const u32 p = idEdgeList[idLast];
            // Merging into edge 0 would leave no closing corner to build, so the loop gives way to
            // the replacement from snapAllEdge.
            if (p == 0) {
                list.clear();
                edgeCount() = 0;
                emptied = true;
                break;
            }
            skipEdgeFrieze(list, idLast, p, idEdgeList[p]);
            // With kept edges 0, 2 and 5, dropping 5 stretches 2, and the walk resumes at the pair
            // 2 and 0 because both of edge 2's corners have changed.
            idCur = p;
            idLast = idEdgeList[p];
            continue;
        }
        if (restart) {
            idCur = idLast;
            idLast = idEdgeList[idCur];
            continue;
        }
        // The first edge is judged at the closing corner.
        setNormEdge(first);
        if (!isEdgeWithHoleVisual(list[idLast])) {
            const f32 threshold = isEdgeRun(list, config, 0, idLast) ? runNormMin : normMin;
            u32 next = 1;
            const bool found = findNextBuildEdge(list, next);
            // The second test snaps the first edge when the others already are: 3 snapped of 4
            // kept gives 3 + 1 >= 4. The loop then collapses as a whole in
            // snapEdgeListPointsWithInter.
            if ((found && skipSmallEdge(list, first, list[next], threshold, i32(idLast) - 1)) ||
                getCountSnapEgdes(list) + 1 >= getCountBuildEgdes(list)) {
                first.m_snap = 1;
                first.m_norm = 0.f;
                first.m_stopCoeff = first.m_startCoeff;
            }
        }
        break;
    }
    // Each way out of the loop above is a break, so the table is released here in all cases.
    Memory::free(idEdgeList);
    s_lastIterations = counter;
    s_lastBudgetRunOut = counter > budget;

    if (!loop && !emptied) {
        u32 f = 0;
        if (findNextBuildEdge(list, f)) {
            edgeFrieze& firstKept = list[f];
            // The start of an open frieze has no corner, so its corner points are simply its
            // border points and the angle is 0.
            firstKept.m_cornerNormal = firstKept.m_normal;
            firstKept.m_interDown = firstKept.m_points[0];
            firstKept.m_interUp = firstKept.m_points[1];
            firstKept.m_cornerAngle = 0.f;
            i32 l = i32(edgeCount()) - 1;
            if (findPreviousBuildEdge(list, l)) {
                edgeFrieze& lastKept = list[u32(l)];
                // If merges left a single edge, its vector changed after its borders were last
                // built, and no later corner rebuilt them.
                if (u32(l) == f) {
                    buildEdgePoints(config, lastKept);
                    lastKept.m_interDown = lastKept.m_points[0];
                    lastKept.m_interUp = lastKept.m_points[1];
                }
                // The walk sets the length of the edge before each corner, so the last edge of an
                // open list still lacks one.
                setNormEdge(lastKept);
                const f32 threshold = isEdgeRun(list, config, 0, 0) ? runNormMin : normMin;
                if (snapLastEdge && lastKept.m_norm <= threshold) {
                    lastKept.m_snap = 1;
                    lastKept.m_norm = 0.f;
                    lastKept.m_stopCoeff = lastKept.m_startCoeff;
                }
            }
        }
    }
    finalizeEdgeFriezeList(config, list);
}

// --- finalisation -------------------------------------------------------------------------------

void Frise::finalizeEdgeFriezeList(const FriseConfig* config, EdgeList& list) const {
    // Cuts the borders to the coefficients and packs kept edges to the front. With build flags 1,
    // 0, 1, edge 2 is copied to slot 1 and the count becomes 2; ids taken before this point no
    // longer hold.
    u32 kept = 0;
    for (u32 i = 0; i < edgeCount(); ++i) {
        edgeFrieze& e = list[i];
        if (!e.m_build)
            continue;
        const Vec2d D = e.m_points[2] - e.m_points[0];
        const Vec2d U = e.m_points[3] - e.m_points[1];
        // Stop points come first because they are measured from the untrimmed start. A border from
        // x 0 to 10 with coefficients 0.1 and 0.9 ends up running from 1 to 9.
        e.m_points[2] = e.m_points[0] + D * e.m_stopCoeff;
        e.m_points[3] = e.m_points[1] + U * e.m_stopCoeff;
        e.m_points[0] += D * e.m_startCoeff;
        e.m_points[1] += U * e.m_startCoeff;
        if (kept != i)
            list[kept] = e;
        ++kept;
    }
    edgeCount() = kept;
    // One edge cannot close a loop, so it is replaced by the collapsed shape.
    if (m_pointsList.isLooping() && kept <= 1)
        snapAllEdge(list);
    else
        snapEdgeListPointsWithInter(config, list);
}

void Frise::snapEdgesPointsWithInter(edgeFrieze& cur, edgeFrieze& last, edgeFrieze* beforeLast, int allSnapped) const {
    if (last.m_snap) {
        last.m_points[2] = last.m_points[0];
        last.m_points[3] = last.m_points[1];
    }
    // At a full fold the borders keep their own ends. The exact comparison works because
    // buildEdgeCorner assigns these very constants.
    if (cur.m_cornerAngle == MTH_PI || cur.m_cornerAngle == -MTH_PI)
        return;
    const bool curPositive = cur.m_cornerAngle >= 0.f;
    const bool lastPositive = last.m_cornerAngle >= 0.f;
    // last has no length and both its corners turn the same way, so their inner points belong
    // together.
    if (last.m_snap && curPositive == lastPositive) {
        if (cur.m_cornerAngle > 0.f) {
            if (beforeLast && (!beforeLast->m_snap || beforeLast->m_cornerAngle < 0.f || allSnapped)) {
                const Vec2d m = (cur.m_interDown + last.m_interDown) * 0.5f;
                const Vec2d shift = m - last.m_interDown;
                // The two inner points are replaced by their midpoint, which the edges on both
                // sides of the collapsed one share. The outer point moves by the same shift, so
                // the collapsed border keeps its length and slant.
                last.m_interDown = cur.m_interDown = cur.m_points[0] = last.m_points[2] = beforeLast->m_points[2] = m;
                if (beforeLast->m_snap)
                    beforeLast->m_points[0] = m;
                last.m_points[3] += shift;
            } else {
                cur.m_interDown = cur.m_points[0] = last.m_points[2] = last.m_interDown;
            }
        } else {
            if (beforeLast && (!beforeLast->m_snap || beforeLast->m_cornerAngle > 0.f || allSnapped)) {
                const Vec2d m = (cur.m_interUp + last.m_interUp) * 0.5f;
                const Vec2d shift = m - last.m_interUp;
                last.m_interUp = cur.m_interUp = cur.m_points[1] = last.m_points[3] = beforeLast->m_points[3] = m;
                if (beforeLast->m_snap)
                    beforeLast->m_points[1] = m;
                last.m_points[2] += shift;
            } else {
                cur.m_interUp = cur.m_points[1] = last.m_points[3] = last.m_interUp;
            }
        }
    } else if (cur.m_cornerAngle > 0.f) {
        // Only the inner border is joined. The outer points stay apart, which leaves the wedge of
        // the corner open between them.
        cur.m_points[0] = last.m_points[2] = cur.m_interDown;
    } else {
        cur.m_points[1] = last.m_points[3] = cur.m_interUp;
    }
    if (last.m_snap) {
        // The stop points may have moved above, so the start points follow to keep the snapped
        // edge at zero length.
        last.m_points[0] = last.m_points[2];
        last.m_points[1] = last.m_points[3];
    }
    const f32 R = length2(last.m_points[3] - last.m_points[2]);
    const f32 S = length2(cur.m_points[1] - cur.m_points[0]);
    // R and S are squared lengths, so the 0.01 tolerance applies to squares. Stored heights are
    // refreshed when the borders differ or cur is snapped.
    if (S < R - 0.01f || S > R + 0.01f || cur.m_snap) {
        last.m_heightStop = std::sqrt(R);
        cur.m_heightStart = std::sqrt(S);
        // The nudge is there because isHeightEqual compares exactly, and two heights that came out
        // equal here would otherwise pass for a match.
        if (last.m_heightStop == cur.m_heightStart)
            cur.m_heightStart -= 1e-5f;
    }
}

void Frise::snapEdgeListPointsWithInter(const FriseConfig*, EdgeList& list) const {
    const u32 count = edgeCount();
    if (count <= 1)
        return;
    const bool loop = m_pointsList.isLooping() != 0;
    bool allSnapped = false;
    if (!loop) {
        // An open list passes no edge before last, so snapped edges take the simpler path that
        // reuses last's inner point.
        for (u32 i = 1; i < count; ++i)
            snapEdgesPointsWithInter(list[i], list[i - 1], nullptr, 0);
    } else {
        allSnapped = getCountSnapEgdes(list) == count;
        // In a loop the walk begins at the closing corner. With four edges the triples of cur,
        // last and before last are 0, 3, 2, then 1, 0, 3, and so on.
        edgeFrieze* beforeLast = count > 2 ? &list[count - 2] : nullptr;
        for (u32 i = 0; i < count; ++i) {
            edgeFrieze& last = i == 0 ? list[count - 1] : list[i - 1];
            snapEdgesPointsWithInter(list[i], last, beforeLast, allSnapped);
            beforeLast = &last;
        }
    }
    edgeFrieze& lastEdge = list[count - 1];
    if (allSnapped) {
        // Every inner corner point collapses onto the last edge's.
        for (u32 i = 0; i < count; ++i) {
            edgeFrieze& e = list[i];
            // The last edge's turn picks the side for all of them, so the inner border becomes one
            // point while the outer points stay spread around it.
            if (lastEdge.m_cornerAngle > 0.f) {
                const Vec2d p = lastEdge.m_interDown;
                e.m_interDown = e.m_points[2] = e.m_points[0] = p;
            } else {
                const Vec2d p = lastEdge.m_interUp;
                e.m_interUp = e.m_points[3] = e.m_points[1] = p;
            }
        }
    } else if (loop && count > 3 && lastEdge.m_snap) {
        // The closing corner was joined first, and the final step of the walk may have moved the
        // last edge's start since. It is collapsed again and the first edge's inner start is put
        // back on it.
        lastEdge.m_points[2] = lastEdge.m_points[0];
        lastEdge.m_points[3] = lastEdge.m_points[1];
        edgeFrieze& first = list[0];
        if (first.m_cornerAngle > 0.f && !first.m_snap) {
            first.m_interDown = first.m_points[0] = lastEdge.m_points[2];
        } else if (first.m_cornerAngle <= 0.f) {
            first.m_interUp = first.m_points[1] = lastEdge.m_points[3];
            if (first.m_snap)
                first.m_points[3] = first.m_points[1];
        }
    } else if (!loop && lastEdge.m_snap) {
        // In an open walk the last edge does not take the role of the edge before a corner, so its
        // collapse is done here.
        lastEdge.m_points[2] = lastEdge.m_points[0];
        lastEdge.m_points[3] = lastEdge.m_points[1];
    }
}

void Frise::snapAllEdge(EdgeList& list) const {
    const FriseConfig* config = getConfig();
    if (!config)
        return;
    // The result is four edges of zero length around the mean of the points, each turned a quarter
    // from the one before, whatever the list held.
    list.clear();
    edgeCount() = 4;
    const u32 n = m_pointsList.getPosCount();
    const u32 used = n > 1 ? n - 1 : n; // the closing point repeats the first
    Vec2d centre;
    for (u32 i = 0; i < used; ++i)
        centre += m_pointsList.getPosAt(i);
    if (used)
        centre = centre * (1.f / f32(used));
    const Vec2d d = n > 1 ? frieze::normalised(m_pointsList.getPosAt(1) - m_pointsList.getPosAt(0)) : Vec2d();
    // The first segment's normal sets the orientation; if the first two points coincide, straight
    // up is used.
    const Vec2d up = (d.x == 0.f && d.y == 0.f) ? Vec2d(0.f, 1.f) : Vec2d(-d.y, d.x);
    f32 step = 2.f * MTH_PI / 4.f;
    f32 half = step * 0.5f;
    // Tells whether the first segment's normal points towards the centre. A unit square starting
    // (0, 0) to (1, 0) has up (0, 1) and its first point 0.5 below the centre, so it is reversed;
    // one starting (0, 1) to (1, 1) is not.
    const bool reversed = n > 0 && dot2(m_pointsList.getPosAt(0) - centre, up) < -0.001f;
    if (reversed) {
        step = -step;
        half = -half;
    }
    const f32 height = m_recomputeData.m_height;
    const f32 L = height * config->m_edgeSplitRatio;
    for (u32 k = 0; k < 4; ++k) {
        edgeFrieze e;
        e.m_pos = centre;
        e.m_snap = 1;
        e.m_stopCoeff = 0.f;
        // The normals use angles 0, -90, -180 and -270 degrees. The corner normals lie half a step
        // ahead, starting at 45, midway between the previous edge's normal and this one's.
        // Reversed loops flip the signs.
        e.m_normal = rotateStd(up, -f32(k) * step);
        e.m_cornerNormal = rotateStd(up, half - f32(k) * step);
        e.m_cornerAngle = step;
        e.m_heightStart = e.m_heightStop = height;
        // The lower border sits on the centre and the upper one reaches out by the height. The
        // other branch swaps these roles, so the upper border becomes the shared inner point.
        if (!reversed) {
            e.m_vector = Vec2d(e.m_normal.y, -e.m_normal.x);
            e.m_interUp = centre + e.m_cornerNormal * L;
            e.m_interDown = centre;
            e.m_points[0] = centre;
            e.m_points[1] = centre + e.m_normal * height;
        } else {
            e.m_vector = Vec2d(-e.m_normal.y, e.m_normal.x);
            e.m_interUp = centre;
            e.m_interDown = centre + e.m_cornerNormal * L;
            e.m_points[0] = centre + e.m_normal * height;
            e.m_points[1] = centre;
        }
        e.m_direction = frieze::normalised(e.m_vector);
        // The edge covers no distance, but m_vector keeps its length so that a direction exists.
        e.m_points[2] = e.m_points[0];
        e.m_points[3] = e.m_points[1];
        list.push_back(e);
    }
}

} // namespace ZOK
