// The Archi build: edges fall into four zones by direction (0 tops, 1
// running down, 2 running up, 3 undersides); consecutive edges of one zone
// form a run drawn with its zone's band of one texture, and every run that
// starts at a corner gets a quad over the corner square from the texture's
// corner tiles. In corner mode 4 a short bridging edge fills a corner that
// skips a zone. The collision takes arch corner points from the
// configuration.
#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "core/math/MathConstants.h"
#include "engine/frieze/FriezeFullData.h"
#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/FriezeZoneRuns.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

// Turns a frieze's polyline into textured strips, corner quads and collision outlines.
// buildFrieze_InArchi prepares the edges, refreshes the zone angles, cuts the edges into runs and
// then writes the vertices; each stage reads what the one before it left. buildCollision_InArchi
// works on the same edges and runs, and its corner-square routine also serves pipes through a
// flag. The zone tables are static and so shared by all friezes: the angle rows, the chosen
// texture index and the alternating tile state are rewritten from build to build, so a build has
// to refresh them before it relies on them.
ZoneTables Frise::m_zoneTables;

namespace {

// Radians from -pi to pi. A zero vector gives 0, which the zone rows read as zone 0, so code that
// must notice a collapsed edge has to test isZero first.
f32 angleOf(const Vec2d& d) { return std::atan2(d.y, d.x); }

// An exact comparison: a very short edge still counts as having a direction.
bool isZero(const Vec2d& d) { return d.x == 0.f && d.y == 0.f; }

// Fills a five-entry set: four UVs in the order in which buildVB_Static_CornerSquareExt appends
// its vertices, then a control entry. That entry's x is 1 if the set alternates between two tiles,
// and its y holds the current tile, starting at 0. Reordering the points would turn or mirror the
// tile on screen.
void setCorner(Vec2d* set, std::initializer_list<Vec2d> points, bool alternates) {
    u32 k = 0;
    for (const Vec2d& p : points)
        set[k++] = p;
    set[4] = Vec2d(alternates ? 1.f : 0.f, 0.f);
}

// Writes the points alone, without the control entry that setCorner adds.
void setSet(Vec2d* set, std::initializer_list<Vec2d> points) {
    u32 k = 0;
    for (const Vec2d& p : points)
        set[k++] = p;
}

} // namespace

// --- tables ------------------------------------------------------------------------------

constexpr u32 ZoneTables::ZoneContinuityNext_Out[4];
// The values stand in the class; these lines give the arrays storage, which before C++17 is
// required once an element is bound to a reference or reached through a pointer.
constexpr u32 ZoneTables::ZoneContinuityNext_In[4];
constexpr u32 ZoneTables::ZoneContinuityBefore_Out[4];
constexpr u32 ZoneTables::ZoneContinuityBefore_In[4];
constexpr f32 ZoneTables::varianceZone[4][2];

// Splits the circle by the half-angle h around the horizontal. With h at 45 degrees, zone 0 covers
// -45 to 45, zone 1 covers -135 to -45, zone 2 covers 45 to 135, and zone 3 takes the rest. Zone 3
// needs two rows because angles jump from pi to -pi in its middle. Neighbouring rows share their
// limits, so no gap opens between them.
void ZoneTables::fillZoneRows(ZoneByAngle* rows, f32 h) {
    rows[0] = ZoneByAngle{-h, h, 0};
    rows[1] = ZoneByAngle{-(MTH_PI - h), -h, 1};
    rows[2] = ZoneByAngle{h, MTH_PI - h, 2};
    rows[3] = ZoneByAngle{MTH_PI - h, MTH_PI, 3};
    rows[4] = ZoneByAngle{-MTH_PI, -(MTH_PI - h), 3};
}

// Both limits are inclusive and the first matching row wins, so row order settles the ties: with h
// at 45 degrees, exactly 45 is zone 0 and exactly 135 is zone 2. An angle that no row accepts,
// such as NaN, falls back to zone 0.
u32 ZoneTables::zoneOfAngle(const ZoneByAngle* rows, f32 angle) {
    for (u32 i = 0; i < ZoneRowCount; ++i)
        if (rows[i].m_min <= angle && angle <= rows[i].m_max)
            return rows[i].m_zone;
    return 0;
}

// Restores the 45-degree rows and the tile layout for both builds. The texture indices go to -1,
// which makes the Archi vertex build return early until a run list has chosen a texture.
void ZoneTables::reset() {
    const f32 quarter = MTH_PI / 4.f;
    fillZoneRows(m_archiZoneByAngle, quarter);
    fillZoneRows(m_pipeZoneByAngle, quarter);
    m_idTexConfig_InArchi = -1;
    m_idTexConfig_InPipe = -1;

    // The four bands fill v 0 to 0.5, each 0.125 high, and the corner tiles lie below them, 0.25
    // wide and 0.125 high. The sets flagged as alternating are the ones whose tiles lie between v
    // 0.5 and 0.75; their second tile sits 0.5 further along u. Zone 3 has its v limits swapped
    // and a negative u sign, so its band is read turned around.
    UvsByZone_InArchi* a = m_archiUv;
    a[0].m_vDown = 0.125f, a[0].m_vUp = 0.f, a[0].m_uSign = 1.f;
    setCorner(a[0].m_cornerOut, {{0.f, 0.625f}, {0.f, 0.5f}, {0.25f, 0.625f}, {0.25f, 0.5f}}, true);
    setCorner(a[0].m_cornerIn, {{0.25f, 0.75f}, {0.25f, 0.625f}, {0.5f, 0.75f}, {0.5f, 0.625f}}, true);
    a[1].m_vDown = 0.25f, a[1].m_vUp = 0.125f, a[1].m_uSign = 1.f;
    setCorner(a[1].m_cornerOut, {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.625f}, {0.5f, 0.625f}}, true);
    setCorner(a[1].m_cornerIn, {{0.25f, 0.75f}, {0.5f, 0.75f}, {0.25f, 0.875f}, {0.5f, 0.875f}}, false);
    a[2].m_vDown = 0.375f, a[2].m_vUp = 0.25f, a[2].m_uSign = 1.f;
    setCorner(a[2].m_cornerOut, {{0.25f, 1.f}, {0.f, 1.f}, {0.25f, 0.875f}, {0.f, 0.875f}}, false);
    setCorner(a[2].m_cornerIn, {{0.25f, 0.75f}, {0.f, 0.75f}, {0.25f, 0.625f}, {0.f, 0.625f}}, true);
    a[3].m_vDown = 0.375f, a[3].m_vUp = 0.5f, a[3].m_uSign = -1.f;
    setCorner(a[3].m_cornerOut, {{0.5f, 0.875f}, {0.5f, 1.f}, {0.25f, 0.875f}, {0.25f, 1.f}}, false);
    setCorner(a[3].m_cornerIn, {{0.25f, 0.75f}, {0.25f, 0.875f}, {0.f, 0.75f}, {0.f, 0.875f}}, false);

    UvsByZone_InPipe* p = m_pipeUv;
    // Each row holds the down v, the up v and the u sign. The pipe has two bands for four zones:
    // zone 3 reuses zone 0's band and zone 2 reuses zone 1's, with the v limits swapped and u
    // reversed.
    const f32 v[4][3] = {{0.25f, 0.f, 1.f}, {0.5f, 0.25f, 1.f}, {0.25f, 0.5f, -1.f}, {0.f, 0.25f, -1.f}};
    for (u32 z = 0; z < 4; ++z)
        p[z].m_vDown = v[z][0], p[z].m_vUp = v[z][1], p[z].m_uSign = v[z][2];
    setSet(p[0].m_cornerOut, {{0.f, 0.75f}, {0.f, 0.5f}, {0.25f, 0.75f}, {0.25f, 0.5f}});
    setSet(p[0].m_cornerIn, {{0.f, 1.f}, {0.f, 0.75f}, {0.25f, 1.f}, {0.25f, 0.75f}});
    // Ordinary caps are tiles 0.25 wide and high, while the switch caps take 0.5 by 0.5.
    setSet(p[0].m_startCap, {{0.5f, 0.5f}, {0.75f, 0.5f}, {0.5f, 0.75f}, {0.75f, 0.75f}});
    setSet(p[0].m_stopCap, {{0.5f, 0.75f}, {0.75f, 0.75f}, {0.5f, 1.f}, {0.75f, 1.f}});
    setSet(p[0].m_startCapSwitch, {{0.f, 0.f}, {0.5f, 0.f}, {0.f, 0.5f}, {0.5f, 0.5f}});
    setSet(p[0].m_stopCapSwitch, {{0.f, 0.5f}, {0.5f, 0.5f}, {0.f, 1.f}, {0.5f, 1.f}});
    setSet(p[1].m_cornerOut, {{0.25f, 0.5f}, {0.5f, 0.5f}, {0.25f, 0.75f}, {0.5f, 0.75f}});
    setSet(p[1].m_cornerIn, {{0.f, 0.5f}, {0.25f, 0.5f}, {0.f, 0.75f}, {0.25f, 0.75f}});
    setSet(p[1].m_startCap, {{0.75f, 0.5f}, {1.f, 0.5f}, {0.75f, 0.75f}, {1.f, 0.75f}});
    setSet(p[1].m_stopCap, {{0.75f, 0.75f}, {1.f, 0.75f}, {0.75f, 1.f}, {1.f, 1.f}});
    setSet(p[1].m_startCapSwitch, {{0.5f, 0.f}, {1.f, 0.f}, {0.5f, 0.5f}, {1.f, 0.5f}});
    setSet(p[1].m_stopCapSwitch, {{0.5f, 0.5f}, {1.f, 0.5f}, {0.5f, 1.f}, {1.f, 1.f}});
    setSet(p[2].m_cornerOut, {{0.25f, 1.f}, {0.f, 1.f}, {0.25f, 0.75f}, {0.f, 0.75f}});
    setSet(p[2].m_cornerIn, {{0.5f, 1.f}, {0.25f, 1.f}, {0.5f, 0.75f}, {0.25f, 0.75f}});
    setSet(p[2].m_startCap, {{1.f, 1.f}, {0.75f, 1.f}, {1.f, 0.75f}, {0.75f, 0.75f}});
    setSet(p[2].m_stopCap, {{1.f, 0.75f}, {0.75f, 0.75f}, {1.f, 0.5f}, {0.75f, 0.5f}});
    setSet(p[2].m_startCapSwitch, {{1.f, 1.f}, {0.5f, 1.f}, {1.f, 0.5f}, {0.5f, 0.5f}});
    setSet(p[2].m_stopCapSwitch, {{1.f, 0.5f}, {0.5f, 0.5f}, {1.f, 0.f}, {0.5f, 0.f}});
    setSet(p[3].m_cornerOut, {{0.5f, 0.75f}, {0.5f, 1.f}, {0.25f, 0.75f}, {0.25f, 1.f}});
    setSet(p[3].m_cornerIn, {{0.5f, 0.5f}, {0.5f, 0.75f}, {0.25f, 0.5f}, {0.25f, 0.75f}});
    setSet(p[3].m_startCap, {{0.75f, 1.f}, {0.5f, 1.f}, {0.75f, 0.75f}, {0.5f, 0.75f}});
    setSet(p[3].m_stopCap, {{0.75f, 0.75f}, {0.5f, 0.75f}, {0.75f, 0.5f}, {0.5f, 0.5f}});
    setSet(p[3].m_startCapSwitch, {{0.5f, 1.f}, {0.f, 1.f}, {0.5f, 0.5f}, {0.f, 0.5f}});
    setSet(p[3].m_stopCapSwitch, {{0.5f, 0.5f}, {0.f, 0.5f}, {0.5f, 0.f}, {0.f, 0.f}});
}

// Brings the shared rows to this configuration's angle. It must run before runs are cut, since
// another frieze may have left a different angle behind. A null configuration keeps the rows as
// they are.
void setUvByAngleInArchi(const FriseConfig* config) {
    ZoneByAngle* rows = Frise::m_zoneTables.m_archiZoneByAngle;
    // Row 0's upper limit is the half-angle in use, so an equal value means there is nothing to
    // refill. An angle outside the clamp range does not match and just writes the same clamped
    // rows again.
    if (!config || config->m_archiZoneAngle == rows[0].m_max)
        return;
    // Above a quarter turn the limits of zones 1 and 2 would cross. At exactly a quarter turn zone
    // 0 spans -90 to 90 degrees and zone 3 the remainder, so no direction is left for zones 1 and
    // 2.
    ZoneTables::fillZoneRows(rows, frieze::clampf(config->m_archiZoneAngle, 0.f, MTH_PIBY2));
}

// --- zones and runs ----------------------------------------------------------------------

u32 Frise::getZoneId_InArchi(const Vec2d& direction) const {
    // Modes 0 to 3 force that zone on every edge whatever its direction. Other modes go by angle,
    // and so would a negative one, because the cast turns it into a large number.
    if (u32(m_cornerMode) <= 3)
        return u32(m_cornerMode);
    return ZoneTables::zoneOfAngle(m_zoneTables.m_archiZoneByAngle, angleOf(direction));
}

void Frise::buildFrieze_InArchi(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out) {
    FriezeRecomputeData_Static& r = m_recomputeData;
    copyEdgeFromPolyline(edges);
    r.m_uvStep = 0.25f;
    // The edge list's zone tests use the table the previous Archi build left.
    buildEdgeList(edges, 1);
    if (!r.m_edgeListCount)
        return;
    // Has to come before the run list, whose zone test reads these rows.
    setUvByAngleInArchi(config);
    // False means no configuration or no usable texture. In the second case the list still holds
    // one run, but no vertices are written for it.
    if (!buildEdgeRunList_InArchi(edges, runs))
        return;
    setEdgeRunListCoeffUv(edges, runs);
    buildVB_InArchi_Static(edges, runs, out.staticVertices, out.staticIndexLists);
}

// Cuts the edges into runs through the shared zone-run builder, handing it getZoneId_InArchi as
// the zone test. Although const, it stores the chosen texture index in the static tables, where
// buildVB_InArchi_Static picks it up.
bool Frise::buildEdgeRunList_InArchi(EdgeList& edges, EdgeRunList& runs) const {
    const FriseConfig* config = getConfig();
    if (!config)
        return false;
    const u32 n = m_recomputeData.m_edgeListCount;
    runs.reserve(n);
    const i32 defaultTex = getFirstNoFillTextureIndex(config);
    m_zoneTables.m_idTexConfig_InArchi = defaultTex;
    if (defaultTex == -1) {
        // Without a texture all n edges become a single run with texture -1. The collision code
        // tests for that -1 before it joins a run to its neighbour.
        runs.push_back(edgeRun{0, n, -1, 0, 1.f});
        return false;
    }
    buildZoneEdgeRuns(
        edges, n, m_pointsList.isLooping(), m_cornerMode == 5, config, defaultTex, runs,
        [this](const Vec2d& d) { return getZoneId_InArchi(d); }, [](u32) { return true; },
        [](u32, u32, u32) { return true; });
    return true;
}

// Tells whether the edge idLast stands alone in its zone, differing from the edge before it and
// the one after. Zones 0, 1, 0 for idPrev, idLast, idCur give true; 0, 1, 1 give false. Mode 5
// accepts every edge, and a forced zone in modes 0 to 3 accepts none.
bool Frise::isEdgeRun_InArchi(const EdgeList& edges, u32 idCur, u32 idLast, u32 idPrev) const {
    if (m_cornerMode == 5)
        return true;
    const u32 zLast = getZoneId_InArchi(edges[idLast].m_direction);
    if (zLast == getZoneId_InArchi(edges[idPrev].m_direction))
        return false;
    return getZoneId_InArchi(edges[idCur].m_direction) != zLast;
}

// --- bridging edges ----------------------------------------------------------------------

Frise::edgeFrieze Frise::buildNewEdge_InArchi(EdgeList& edges, const FriseConfig* config, u32 idCur, u32 idLast) const {
    edgeFrieze& cur = edges[idCur];
    edgeFrieze& last = edges[idLast];
    const Vec2d p = cur.m_pos;
    // The corner normal turned by a quarter turn, which is the line the bridge runs along.
    const Vec2d t(-cur.m_cornerNormal.y, cur.m_cornerNormal.x);
    const f32 a = cur.m_cornerAngle;
    const f32 offset = config ? config->m_visualOffset : 0.5f;
    // An outward corner uses the visual offset and an inward one the remainder. The floor of 0.001
    // keeps an offset at the end of its range from shrinking the bridge to nothing and leaving it
    // without a direction.
    const f32 f = a >= 0.f ? std::fmax(offset, 0.001f) : std::fmax(1.f - offset, 0.001f);
    // Half the bridge length grows with the edge height and the sharpness of the corner. Height 1,
    // a corner of pi/2 and offset 0.5 give 1 * 0.5 * 0.5 = 0.25, so the bridge is 0.5 long.
    const f32 half = cur.m_heightStart * std::fabs(a) / MTH_PI * f;
    Vec2d from = p + t * half;
    Vec2d to = p - t * half;
    // At edge 0 the whole length is taken on the incoming side, so the first edge keeps its start
    // position. In the example above the bridge runs from 0.5 before the corner up to the corner
    // itself.
    if (idCur == 0) {
        from = p + t * (2.f * half);
        to = p;
    }
    edgeFrieze added;
    added.m_pos = from;
    updateEdgeFriezeVector(added, to - from);
    added.m_holeMode = cur.m_holeMode;
    added.m_idPoint = cur.m_idPoint;
    added.m_snap = 1;
    setScaleNewEdge(added, last, cur);
    updateEdgeFriezePosition(cur, to);
    // The previous edge keeps its start and gets a new vector ending where the bridge begins, so
    // the three edges stay connected.
    updateEdgeFriezeVector(last, from - last.m_pos);
    return added;
}

// Adds an edge and raises the count. The list can hold more entries than the count covers, so the
// count, not the size, marks the end. Growing the list can move its elements, so references to
// edges should not be kept across this call.
void Frise::insertNewEdgeInEdgeList(EdgeList& edges, const edgeFrieze& added, u32 index) {
    FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 n = r.m_edgeListCount < edges.size() ? r.m_edgeListCount : edges.size();
    // A bridge before edge 0 belongs at the end of the list, between the last edge and the first.
    // With a count of 4 and 6 entries, index 0 writes slot 4 and the count becomes 5, leaving edge
    // 0 in place.
    if (index == 0 || index >= n) {
        if (n < edges.size())
            edges[n] = added;
        else
            edges.push_back(added);
    } else {
        edges.insert(edges.begin() + index, added);
    }
    ++r.m_edgeListCount;
}

// Bridges a corner whose two zones may not follow each other directly. On true the list has grown
// by one and, unless idCur is 0, the edge that was at idCur now sits one place later, so a
// caller's indices must be adjusted. On false the list is as it was.
bool Frise::insertNewEdge_InArchi(EdgeList& edges, const FriseConfig* config, u32 idCur, u32 idLast) const {
    if (m_cornerMode != 4)
        return false;
    const u32 zc = getZoneId_InArchi(edges[idCur].m_direction);
    const u32 zl = getZoneId_InArchi(edges[idLast].m_direction);
    if (zc == zl)
        return false;
    // The zone that has to precede the current one depends on which way the corner turns; a corner
    // angle of exactly 0 is looked up with the inward ones.
    const u32 expected = edges[idCur].m_cornerAngle > 0.f ? ZoneTables::ZoneContinuityBefore_Out[zc]
                                                          : ZoneTables::ZoneContinuityBefore_In[zc];
    if (zl == expected)
        return false;
    // Copies are taken first because buildNewEdge_InArchi changes both edges in place.
    const edgeFrieze keepCur = edges[idCur];
    const edgeFrieze keepLast = edges[idLast];
    const edgeFrieze added = buildNewEdge_InArchi(edges, config, idCur, idLast);
    // The bridge counts only if it lands in the expected zone and both trimmed edges keep theirs.
    // Trimming an edge by more than its length can turn it around, which shows here as a changed
    // zone. The zero tests come first because a collapsed edge would otherwise pass for zone 0.
    const bool sound = !isZero(added.m_direction) && !isZero(edges[idCur].m_direction) &&
                       !isZero(edges[idLast].m_direction) && getZoneId_InArchi(added.m_direction) == expected &&
                       getZoneId_InArchi(edges[idCur].m_direction) == zc &&
                       getZoneId_InArchi(edges[idLast].m_direction) == zl;
    if (!sound) {
        edges[idCur] = keepCur;
        edges[idLast] = keepLast;
        return false;
    }
    insertNewEdgeInEdgeList(edges, added, idCur);
    return true;
}

// --- vertices ----------------------------------------------------------------------------

void Frise::buildVB_Static_CornerSquareExt(StaticVertexList& vertices, IndexList& indices, const edgeFrieze& cur,
                                           const edgeFrieze& last, Vec2d* uvs, u32 colorUp, u32 colorDown, int isOut,
                                           f32 variance) {
    // Appends four vertices and one quad for the corner square. It writes to uvs[4].y, so the
    // caller's table remembers which tile comes next.
    const FriezeRecomputeData_Static& r = m_recomputeData;
    f32 du = 0.f;
    // A variance other than -1 picks the tile directly and leaves the alternation untouched.
    // Otherwise a flagged set uses its stored state and flips it: state 0 gives no shift and
    // becomes 1, then 1 shifts u by 0.5 and fmod(2, 2) brings it back to 0.
    if (variance != -1.f) {
        du = 0.5f * variance;
    } else if (uvs[4].x != 0.f) {
        du = 0.5f * uvs[4].y;
        const f32 next = std::fmod(1.f + uvs[4].y, 2.f);
        // Anything outside the range between 0 and 2, NaN included, restarts at tile 0.
        uvs[4].y = (next <= 0.f || next >= 2.f || next != next) ? 0.f : next;
    }
    const Vec2d offset(du, 0.f);
    // Taken before the appends, so it is the index of the quad's first vertex.
    u16 b = u16(vertices.size());
    // An outward corner opens on the upper side, so the square spans the previous edge's point 3
    // and the upper intersection; an inward one uses the lower intersection and the previous
    // edge's point 2. Both end on the current edge's points 0 and 1, where the strip begins.
    if (cur.m_cornerAngle > 0.f) {
        appendVertex(vertices, last.m_points[3], r.m_zUp, uvs[0] + offset, colorUp);
        appendVertex(vertices, cur.m_interUp, r.m_zUp, uvs[1] + offset, colorUp);
        appendVertex(vertices, cur.m_points[0], r.m_zDown, uvs[2] + offset, colorDown);
        appendVertex(vertices, cur.m_points[1], r.m_zUp, uvs[3] + offset, colorUp);
    } else {
        appendVertex(vertices, cur.m_interDown, r.m_zDown, uvs[0] + offset, colorDown);
        appendVertex(vertices, last.m_points[2], r.m_zDown, uvs[1] + offset, colorDown);
        appendVertex(vertices, cur.m_points[0], r.m_zDown, uvs[2] + offset, colorDown);
        appendVertex(vertices, cur.m_points[1], r.m_zUp, uvs[3] + offset, colorUp);
    }
    u16 b1 = u16(b + 1);
    addIndex_Static_Quad(vertices, indices, b, b1, isOut);
}

// Writes the corner quad and then the strip of each run. All vertices share one list, while the
// indices go to the list of the mesh element that draws the chosen texture.
void Frise::buildVB_InArchi_Static(EdgeList& edges, EdgeRunList& runs, StaticVertexList& vertices,
                                   IndexList* indexLists) {
    FriseConfig* config = getConfig();
    ZoneTables& t = m_zoneTables;
    const FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 n = r.m_edgeListCount;
    if (!config || !n || t.m_idTexConfig_InArchi < 0 || u32(t.m_idTexConfig_InArchi) >= config->m_textureConfigs.size())
        return;
    const MeshElementRouter* mainRouter = getRoutingElement(Routing_StaticEdge, u32(t.m_idTexConfig_InArchi));
    if (!mainRouter)
        return;
    // Declared outside the loop, so the strips of all runs work on the same two counters.
    u16 upCounter = 0;
    u16 downCounter = 0;
    // Every build starts on tile 0 of the alternating sets.
    t.m_archiUv[0].m_cornerOut[4].y = 0.f;
    // These four are the sets that reset flags as alternating. Their state lives in the shared
    // tables and would otherwise carry over from the frieze built before; another set flagged
    // there needs a line here too.
    t.m_archiUv[0].m_cornerIn[4].y = 0.f;
    t.m_archiUv[1].m_cornerOut[4].y = 0.f;
    t.m_archiUv[2].m_cornerIn[4].y = 0.f;

    u32 mainUp, mainDown;
    setVtxColor(config->m_textureConfigs[u32(t.m_idTexConfig_InArchi)], mainUp, mainDown);

    // The switch texture; one whose configuration has no path is switched
    // off in the configuration for good.
    i32& skipped = config->m_textureIndexSkipped;
    if (skipped != -1 && (skipped < 0 || u32(skipped) >= config->m_textureConfigs.size() ||
                          config->m_textureConfigs[u32(skipped)].m_path.isEmpty()))
        skipped = -1;
    const MeshElementRouter* switchRouter = nullptr;
    u32 switchUp = 0, switchDown = 0;
    bool afterSwitch = false;
    if (skipped != -1) {
        switchRouter = getRoutingElement(Routing_StaticEdge, u32(skipped));
        setVtxColor(config->m_textureConfigs[u32(skipped)], switchUp, switchDown);
        // On a loop the run before the first one is the last, so a switch texture there also
        // decides the first run's corner. With a single run there is no such neighbour.
        if (switchRouter && m_pointsList.isLooping() && runs.size() >= 2 &&
            isEdgeRunWithSwitchTexture(runs.back(), edges))
            afterSwitch = true;
    }

    for (const edgeRun& run : runs) {
        const u32 z = u32(run.m_idZone) & 3u;
        const MeshElementRouter* runRouter = mainRouter;
        const MeshElementRouter* cornerRouter = mainRouter;
        u32 stripUp = mainUp, stripDown = mainDown, cornerUp = mainUp, cornerDown = mainDown;
        f32 variance = -1.f;
        // A switch run draws its strip and its opening corner with the switch texture. The next
        // ordinary run still takes its corner from it but its strip from the main one. For runs
        // main, switch, main, main, the corners of the second and third use the switch texture and
        // the fourth is back to main.
        if (switchRouter && isEdgeRunWithSwitchTexture(run, edges)) {
            variance = ZoneTables::varianceZone[z][0];
            runRouter = cornerRouter = switchRouter;
            stripUp = cornerUp = switchUp;
            stripDown = cornerDown = switchDown;
            afterSwitch = true;
        } else if (afterSwitch) {
            // The flag is set only while switchRouter is not null, so the router can be used here
            // without another test.
            afterSwitch = false;
            cornerRouter = switchRouter;
            cornerUp = switchUp;
            cornerDown = switchDown;
            variance = ZoneTables::varianceZone[z][1];
        }
        const edgeFrieze& e = edges[run.m_idEdgeStart % n];
        const edgeFrieze& last = edges[getIdEdgeLast(run.m_idEdgeStart % n)];
        // A zero angle means there is no corner to fill, and a visual hole on either side leaves
        // the square out.
        if (e.m_cornerAngle != 0.f && !isEdgeWithHoleVisual(e) && !isEdgeWithHoleVisual(last)) {
            IndexList& indices = indexLists[cornerRouter->m_elementIndex];
            if (e.m_cornerAngle > 0.f)
                buildVB_Static_CornerSquareExt(vertices, indices, e, last, t.m_archiUv[z].m_cornerOut, cornerUp,
                                               cornerDown, 1, variance);
            else
                buildVB_Static_CornerSquareExt(vertices, indices, e, last, t.m_archiUv[z].m_cornerIn, cornerUp,
                                               cornerDown, 0, variance);
        }
        // The strip's u direction combines the frieze's flip with the zone's sign, so zone 3 runs
        // against the others unless its band is turned back by the flip.
        Vec2d uvUp(getUvX_Start(), t.m_archiUv[z].m_vUp);
        Vec2d uvDown(uvUp.x, t.m_archiUv[z].m_vDown);
        buildVB_Static_EdgeRun(config, edges, run, vertices, indexLists[runRouter->m_elementIndex], stripUp, stripDown,
                               stripUp, stripDown, upCounter, downCounter, uvUp, uvDown,
                               r.m_flipSign * t.m_archiUv[z].m_uSign);
    }
}

// --- collision -------------------------------------------------------------------------

Vec2d Frise::buildCollision_getCornerExtremityWithCoord(const FriseConfig* config, i32 textureIndex,
                                                        const collisionRun& run, const edgeFrieze& edge,
                                                        const edgeFrieze& last) {
    // A texture index outside the list, -1 included, falls back to the configuration's own
    // collision settings. The configuration itself must not be null.
    const CollisionFrieze& c = textureIndex >= 0 && u32(textureIndex) < config->m_textureConfigs.size()
                                   ? config->m_textureConfigs[u32(textureIndex)].m_collision
                                   : config->m_collision;
    if (edge.m_cornerAngle > 0.f) {
        // Double mode mirrors the position on the corner edge: 0.3 becomes 0.7. The x coordinate
        // then moves the point along the chosen edge's normal in units of that edge's height, so
        // 0.2 at height 2 is 0.4.
        const f32 y = run.m_doubleMode ? 1.f - c.m_cornerToward.y : c.m_cornerToward.y;
        const Vec2d& normal = c.m_cornerTowardOnEdge ? edge.m_normal : last.m_normal;
        const f32 height = c.m_cornerTowardOnEdge ? edge.m_heightStart : last.m_heightStop;
        return getPosOnCornerEdge(&edge, y) + normal * (c.m_cornerToward.x * height);
    }
    const f32 y = run.m_doubleMode ? 1.f - c.m_cornerAway.y : c.m_cornerAway.y;
    const Vec2d& normal = c.m_cornerAwayOnEdge ? edge.m_normal : last.m_normal;
    const f32 height = c.m_cornerAwayOnEdge ? edge.m_heightStart : last.m_heightStop;
    // Inward corners measure from the other end and move against the normal, so a y of 0.3 is
    // looked up at 0.7.
    return getPosOnCornerEdge(&edge, 1.f - y) - normal * (c.m_cornerAway.x * height);
}

void Frise::buildCollision_ExtremityWithCoord(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                              const edgeRun& edgeRun, const collisionRun& run, f32 tStart, f32 tStop,
                                              int mode) const {
    const u32 n = m_recomputeData.m_edgeListCount;
    if (!n)
        return;
    const u32 id = edgeRun.m_idEdgeStart % n;
    const edgeFrieze& edge = edges[id];
    const edgeFrieze& last = edges[getIdEdgeLast(id)];
    const Vec2d corner = buildCollision_getCornerExtremityWithCoord(config, edgeRun.m_idTex, run, edge, last);
    // Mode 1 opens an outline (corner, then edge start), mode 0 closes one (previous edge's stop,
    // then corner), and -1 joins two runs with all three points. The order follows the outline's
    // direction and must stay so.
    if (mode != 1)
        outline.push_back(getPosStopOnNormalEdge(&last, tStop));
    outline.push_back(corner);
    if (mode != 0)
        outline.push_back(getPosStartOnNormalEdge(&edge, tStart));
}

void Frise::buildCollision_InArchi(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns) {
    if (buildCollisionRunList(edges, runs, collisionRuns)) {
        buildCollision_InArchi_CornerSquare(edges, runs, collisionRuns, false);
        finalizeCollisionList();
    }
}

// Builds one outline per collision run: an opening, the edges of its runs with a corner join
// between them, and a closing. Along the way it records which range of points has which game
// material.
void Frise::buildCollision_InArchi_CornerSquare(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns,
                                                bool pipe) {
    const FriseConfig* config = getConfig();
    const u32 edgeCount = m_recomputeData.m_edgeListCount;
    const u32 n = runs.size();
    if (!config || !m_fullData || !edgeCount || !n)
        return;
    const bool loop = m_pointsList.isLooping() != 0;
    // A smooth pipe rounds its arch corners through the corner point.
    const bool rounded = pipe && config->m_collisionSmooth;
    const f32 smooth = config->m_collisionSmoothFactor;
    auto bothHoles = [](const edgeFrieze& e) { return isEdgeWithHoleCollision(e) && isEdgeWithHoleVisual(e); };
    Outline outline;
    outline.reserve(3 * (edgeCount + 1));
    GameMatStretchList stretches;
    for (const collisionRun& c : collisionRuns) {
        // Skipped before any point is added, so the outline is still empty for the next collision
        // run.
        if (c.m_idPolyline >= m_fullData->m_staticCollisions.size())
            continue;
        stretches.clear();
        const u32 firstRunId = c.m_idEdgeRunStart % n;
        const edgeRun& firstRun = runs[firstRunId];
        f32 offset = getCollisionOffSet(config, firstRun, c);
        const Path* material = &getCollisionGameMaterial(config, firstRun.m_idTex);
        i32 stretchStart = 0;

        const u32 idStart = c.m_idEdgeStart % edgeCount;
        const edgeFrieze& startEdge = edges[idStart];
        // The opening is joined to the preceding run only if this run has a texture and a start
        // offset is set; -1 means there is none, and the outline then begins with a free end.
        if (firstRun.m_idTex != -1 && c.m_offsetStart != -1.f) {
            const edgeRun& before = runs[(firstRunId + n - 1) % n];
            const edgeFrieze& beforeLast =
                edges[(before.m_idEdgeStart + before.m_edgeCount + edgeCount - 1) % edgeCount];
            // The index of the preceding run wraps around, so for run 0 of an open line it would
            // name the last run. The loop test keeps that unrelated run from counting as a
            // neighbour.
            if (!pipe && (firstRunId != 0 || loop) && bothHoles(beforeLast)) {
                buildOutline_PosStartOnEdgeWithHoleCollision(config, outline, startEdge, offset);
            } else if (rounded) {
                const edgeFrieze& last = edges[getIdEdgeLast(idStart)];
                const Vec2d k =
                    buildCollision_getCornerExtremityWithCoord(config, firstRun.m_idTex, c, startEdge, last);
                buildOutline_CornerRounderBlending(outline, last, startEdge, c.m_offsetStart, offset, smooth, 1, &k);
            } else {
                buildCollision_ExtremityWithCoord(config, outline, edges, firstRun, c, offset, c.m_offsetStart, 1);
            }
        } else {
            buildCollision_CornerSquare_StartEdgeRun(config, edges, outline, startEdge, idStart, offset, c);
        }

        f32 previousOffset = offset;
        for (u32 k = 0; k < c.m_edgeRunCount; ++k) {
            const u32 rid = (c.m_idEdgeRunStart + k) % n;
            const edgeRun& run = runs[rid];
            offset = getCollisionOffSet(config, run, c);
            if (k > 0) {
                const i32 sizeBefore = i32(outline.size());
                if (rounded) {
                    const u32 id = run.m_idEdgeStart % edgeCount;
                    const edgeFrieze& last = edges[getIdEdgeLast(id)];
                    const Vec2d corner =
                        buildCollision_getCornerExtremityWithCoord(config, run.m_idTex, c, edges[id], last);
                    // The rounder numbers its modes differently from
                    // buildCollision_ExtremityWithCoord: it takes 1 to open, 0 to join and -1 to
                    // close, where the other takes 1, -1 and 0.
                    buildOutline_CornerRounderBlending(outline, last, edges[id], previousOffset, offset, smooth, 0,
                                                       &corner);
                } else {
                    buildCollision_ExtremityWithCoord(config, outline, edges, run, c, offset, previousOffset, -1);
                }
                const Path& runMaterial = getCollisionGameMaterial(config, run.m_idTex);
                if (!(runMaterial == *material)) {
                    // The material changes at the corner point. If a square join grows the outline
                    // from 10 to 13 points, the stop is max(10, 11) = 11, the middle one of the
                    // three. The max keeps the change from slipping back before the join when it
                    // adds fewer than two points, and the signed casts keep the subtraction from
                    // wrapping.
                    const i32 stop = std::max(sizeBefore, i32(outline.size()) - 2);
                    stretches.push_back(CollisionByGameMat{stretchStart, stop, *material});
                    stretchStart = stop;
                    material = &runMaterial;
                }
            }
            // A collision run may begin and end inside an edge run, so only its first run skips
            // leading edges and only its last leaves out trailing ones.
            const u32 firstEdge = k == 0 ? c.m_idEdgeStartInRun : 0;
            const u32 trailing = k + 1 == c.m_edgeRunCount ? c.m_edgeCountAfterStop : 0;
            if (config->m_collisionSmooth)
                buildOutline_EdgeRunWithCornerRounder(config, outline, edges, run, offset, smooth, firstEdge, trailing,
                                                      1);
            else
                buildOutline_EdgeRunWithCornerSquare(config, outline, edges, run, offset, firstEdge, trailing, 1);
            // Updated after the edges are written, because the next join needs this run's offset
            // for the previous edge and the new run's offset for its own.
            previousOffset = offset;
        }

        const u32 idLast = (c.m_idEdgeStart + c.m_edgeCount - 1) % edgeCount;
        const edgeRun& following = runs[(c.m_idEdgeRunStart + c.m_edgeRunCount) % n];
        // The closing mirrors the opening, this time testing the texture of the run that follows
        // and the stop offset.
        if (following.m_idTex != -1 && c.m_offsetStop != -1.f) {
            const edgeFrieze& next = edges[following.m_idEdgeStart % edgeCount];
            if (!pipe && bothHoles(next)) {
                buildOutline_PosStopOnEdgeWithHoleCollision(config, outline, edges[idLast], offset, next.m_idPoint);
            } else if (rounded) {
                const Vec2d k =
                    buildCollision_getCornerExtremityWithCoord(config, following.m_idTex, c, next, edges[idLast]);
                buildOutline_CornerRounderBlending(outline, edges[idLast], next, offset, c.m_offsetStop, smooth, -1,
                                                   &k);
            } else {
                buildCollision_ExtremityWithCoord(config, outline, edges, following, c, c.m_offsetStop, offset, 0);
            }
        } else {
            buildCollision_CornerSquare_StopEdgeRun(config, outline, edges, idLast, offset, c);
        }
        // The last stretch runs to the end of the outline, so even a run with one material
        // throughout hands over one stretch.
        stretches.push_back(CollisionByGameMat{stretchStart, i32(outline.size()), *material});
        addPointsCollision(config, outline, stretches, c);
        outline.clear();
    }
}

} // namespace ZOK
