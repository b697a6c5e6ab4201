// The Pipe build: the zones of the Archi build with a fixed zone table,
// where only sharp corners split a run (a single edge that leaves the zone
// at a soft corner and comes back stays in it), an open pipe is pulled in
// at both ends and closed by square caps, and the switch texture serves the
// caps only.
#include <cmath>

#include "core/math/MathConstants.h"
#include "engine/frieze/FriezeZoneRuns.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

namespace {

// A vector without length still gets a zone, because atan2(0, 0) yields 0, so zone tests alone
// cannot reject it and this exact comparison is needed as well.
bool isNullDirection(const Vec2d& d) { return d.x == 0.f && d.y == 0.f; }

} // namespace

// Corner modes 0 to 3 name the zone outright: with mode 2 every direction gives zone 2. The
// unsigned cast turns a negative mode into a huge number, so it uses the angle table like modes
// from 4 up.
u32 Frise::getZoneId_InPipe(const Vec2d& direction) const {
    if (u32(m_cornerMode) <= 3)
        return u32(m_cornerMode);
    return ZoneTables::zoneOfAngle(m_zoneTables.m_pipeZoneByAngle, std::atan2(direction.y, direction.x));
}

// Both turning ways count alike. From the larger bound up a corner is sharp whatever the edge
// length; between the bounds it also needs an edge of at least getEdgeRunNormMin. A NaN angle
// fails both tests and counts as soft.
bool Frise::isSharpCorner_InPipe(const FriseConfig* config, const edgeFrieze& edge) const {
    const f32 a = std::fabs(edge.m_cornerAngle);
    return a >= f32_FromBits(0x3F96CBE4u) ||
           (a > f32_FromBits(0x3F860A92u) && edge.m_norm >= getEdgeRunNormMin(config));
}

void Frise::buildFrieze_InPipe(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out) {
    FriezeRecomputeData_Static& r = m_recomputeData;
    if (!config)
        return;
    // An open line is pulled in before buildEdgeList works on the edges. buildEdgeRunList_InPipe
    // must precede the mesh step, which reads the texture index it stores in m_zoneTables.
    copyEdgeFromPolyline(edges);
    r.m_uvStep = 0.25f;
    if (!m_pointsList.isLooping())
        subtractOffsetExtremity(edges, r.m_height);
    buildEdgeList(edges, 1);
    if (!r.m_edgeListCount)
        return;
    if (!buildEdgeRunList_InPipe(edges, runs))
        return;
    setEdgeRunListCoeffUv(edges, runs);
    buildVB_InPipe_Static(edges, runs, out.staticVertices, out.staticIndexLists);
}

bool Frise::buildEdgeRunList_InPipe(EdgeList& edges, EdgeRunList& runs) const {
    const FriseConfig* config = getConfig();
    if (!config)
        return false;
    const u32 n = m_recomputeData.m_edgeListCount;
    runs.reserve(n);
    const i32 defaultTex = getFirstNoFillTextureIndex(config);
    // Stored even when it is -1, so an index left from an earlier build cannot survive and
    // buildVB_InPipe_Static returns at its texture test.
    m_zoneTables.m_idTexConfig_InPipe = defaultTex;
    if (defaultTex == -1) {
        runs.push_back(edgeRun{0, n, -1, 0, 1.f});
        return false;
    }
    const auto zoneOf = [this](const Vec2d& d) { return getZoneId_InPipe(d); };
    // Only a sharp corner splits a run: a single edge leaving the zone at a
    // soft corner and coming back stays in it.
    buildZoneEdgeRuns(
        edges, n, m_pointsList.isLooping(), m_cornerMode == 5, config, defaultTex, runs, zoneOf,
        [&](u32 i) { return isSharpCorner_InPipe(config, edges[i]); },
        [&](u32 i, u32 done, u32 zone) {
            // True when edge i cannot be kept in the run. With soft corners, zones 0, 1, 0 give
            // false at the middle edge, since the next is back in zone 0; zones 0, 1, 1 give true.
            return isSharpCorner_InPipe(config, edges[i]) || done + 1 >= n ||
                   zoneOf(edges[(i + 1) % n].m_direction) != zone;
        });
    return true;
}

// Tells whether edge idLast is a run by itself, its zone differing from both neighbours: zones 0,
// 1, 0 give true, 0, 1, 1 false. With modes 0 to 3 all zones are equal, so the answer is false.
bool Frise::isEdgeRun_InPipe(const EdgeList& edges, u32 idCur, u32 idLast, u32 idPrev) const {
    if (m_cornerMode == 5)
        return true;
    const u32 zLast = getZoneId_InPipe(edges[idLast].m_direction);
    if (zLast == getZoneId_InPipe(edges[idPrev].m_direction))
        return false;
    return getZoneId_InPipe(edges[idCur].m_direction) != zLast;
}

bool Frise::insertNewEdge_InPipe(EdgeList& edges, const FriseConfig* config, u32 idCur, u32 idLast) const {
    if (m_cornerMode != 4)
        return false;
    const u32 zc = getZoneId_InPipe(edges[idCur].m_direction);
    const u32 zl = getZoneId_InPipe(edges[idLast].m_direction);
    if (zc == zl)
        return false;
    // The zone that continues into zc depends on the turning way; a zero angle uses the inward
    // table. A last edge already in that zone leaves no gap to fill.
    const u32 expected = edges[idCur].m_cornerAngle > 0.f ? ZoneTables::ZoneContinuityBefore_Out[zc]
                                                          : ZoneTables::ZoneContinuityBefore_In[zc];
    if (zl == expected)
        return false;
    const edgeFrieze keepCur = edges[idCur];
    const edgeFrieze keepLast = edges[idLast];
    const edgeFrieze added = buildNewEdge_InArchi(edges, config, idCur, idLast);
    // The edge is accepted only if it lies in the expected zone, both neighbours keep their zones
    // and no direction has become null; otherwise both neighbours are restored from the copies, as
    // building the edge may have changed them.
    const bool sound = !isNullDirection(added.m_direction) && !isNullDirection(edges[idCur].m_direction) &&
                       !isNullDirection(edges[idLast].m_direction) && getZoneId_InPipe(added.m_direction) == expected &&
                       getZoneId_InPipe(edges[idCur].m_direction) == zc &&
                       getZoneId_InPipe(edges[idLast].m_direction) == zl;
    if (!sound) {
        edges[idCur] = keepCur;
        edges[idLast] = keepLast;
        return false;
    }
    insertNewEdgeInEdgeList(edges, added, idCur);
    return true;
}

void Frise::buildVB_Static_CornerSquareExt_InPipe(StaticVertexList& vertices, IndexList& indices, const edgeFrieze& cur,
                                                  const edgeFrieze& last, const Vec2d* uvs, u32 colorUp, u32 colorDown,
                                                  int isOut) {
    const FriezeRecomputeData_Static& r = m_recomputeData;
    u16 b = u16(vertices.size());
    // On a positive corner the upper border has the gap, and the quad hinges on the current edge's
    // lower start; otherwise the gap is below and the quad hinges on its upper start.
    if (cur.m_cornerAngle > 0.f) {
        appendVertex(vertices, last.m_points[3], r.m_zUp, uvs[0], colorUp);
        appendVertex(vertices, cur.m_interUp, r.m_zUp, uvs[1], colorUp);
        appendVertex(vertices, cur.m_points[0], r.m_zDown, uvs[2], colorDown);
        appendVertex(vertices, cur.m_points[1], r.m_zUp, uvs[3], colorUp);
    } else {
        appendVertex(vertices, cur.m_interDown, r.m_zDown, uvs[0], colorDown);
        appendVertex(vertices, last.m_points[2], r.m_zDown, uvs[1], colorDown);
        appendVertex(vertices, cur.m_points[0], r.m_zDown, uvs[2], colorDown);
        appendVertex(vertices, cur.m_points[1], r.m_zUp, uvs[3], colorUp);
    }
    // The four appends must come directly before this call, which takes the last two vertices as
    // the far pair. It also writes to both indices, so b1 has to be a variable.
    u16 b1 = u16(b + 1);
    addIndex_Static_Quad(vertices, indices, b, b1, isOut);
}

void Frise::buildVB_InPipe_Static(EdgeList& edges, EdgeRunList& runs, StaticVertexList& vertices,
                                  IndexList* indexLists) {
    FriseConfig* config = getConfig();
    const ZoneTables& t = m_zoneTables;
    const FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 n = r.m_edgeListCount;
    const i32 tex = t.m_idTexConfig_InPipe;
    if (!config || !n || runs.empty() || tex < 0 || u32(tex) >= config->m_textureConfigs.size())
        return;
    const MeshElementRouter* mainRouter = getRoutingElement(Routing_StaticEdge, u32(tex));
    if (!mainRouter)
        return;
    const bool loop = m_pointsList.isLooping() != 0;
    const i32 skipped = config->m_textureIndexSkipped;
    const MeshElementRouter* switchRouter = nullptr;
    if (skipped >= 0 && !loop && u32(skipped) < config->m_textureConfigs.size() &&
        !config->m_textureConfigs[u32(skipped)].m_path.isEmpty())
        switchRouter = getRoutingElement(Routing_StaticEdge, u32(skipped));
    u32 c0, c1, c2, c3;
    setVtxColorWithExtrem(config->m_textureConfigs[u32(tex)], c0, c1, c2, c3, 0);
    u16 upCounter = 0;
    u16 downCounter = 0;

    // A single snapped edge gets caps of its mean height: 1.0 at the start and 0.5 at the stop
    // give 0.75.
    const bool snapped = n == 1 && edges[0].m_snap;
    const f32 capHeight = snapped ? (edges[0].m_heightStart + edges[0].m_heightStop) * 0.5f : edges[0].m_heightStart;
    // These two flags count only for a one-edge pipe: mode 1 switches the start cap, 2 the stop
    // cap and 3 both. With more edges, m_switchTexture of the end edge decides.
    const bool switchStart = switchRouter && (m_pipeMode == 1 || m_pipeMode == 3);
    const bool switchStop = switchRouter && (m_pipeMode == 2 || m_pipeMode == 3);
    IndexList& mainList = indexLists[mainRouter->m_elementIndex];
    Vec2d quad[4];
    u32 colors[4];

    for (const edgeRun& run : runs) {
        const u32 z = u32(run.m_idZone) & 3u;
        const UvsByZone_InPipe& uv = t.m_pipeUv[z];
        const u32 id = run.m_idEdgeStart % n;
        const edgeFrieze& e = edges[id];
        if (e.m_cornerAngle != 0.f) {
            const edgeFrieze& before = edges[getIdEdgeLast(id)];
            if (e.m_cornerAngle > 0.f)
                buildVB_Static_CornerSquareExt_InPipe(vertices, mainList, e, before, uv.m_cornerOut, c0, c1, 1);
            else
                buildVB_Static_CornerSquareExt_InPipe(vertices, mainList, e, before, uv.m_cornerIn, c0, c1, 0);
        } else {
            // The cap is as long as the edge is high, which makes it square. capHeight has an
            // effect only when snapped is set.
            setQuadPos_StartExtremity(e, quad, config->m_visualOffset, capHeight, e.m_heightStart, snapped);
            setQuadColor_StartExtremity(colors, c1, c0, c3, c2);
            const bool useSwitch = n == 1 ? switchStart : (switchRouter && e.m_switchTexture);
            if (useSwitch)
                buildVB_Static_Quad(vertices, indexLists[switchRouter->m_elementIndex], quad, uv.m_startCapSwitch,
                                    colors, 1);
            else
                buildVB_Static_Quad(vertices, mainList, quad, uv.m_startCap, colors, 1);
        }
        Vec2d uvUp(getUvX_Start(), uv.m_vUp);
        Vec2d uvDown(uvUp.x, uv.m_vDown);
        buildVB_Static_EdgeRun(config, edges, run, vertices, mainList, c0, c1, c0, c1, upCounter, downCounter, uvUp,
                               uvDown, r.m_flipSign * uv.m_uSign);
    }
    if (loop)
        return;
    const edgeRun& lastRun = runs.back();
    const UvsByZone_InPipe& uv = t.m_pipeUv[u32(lastRun.m_idZone) & 3u];
    // Adding n before subtracting 1 keeps the unsigned sum from wrapping below zero. With n = 5,
    // start 3 and count 2 the result is 9 % 5 = 4.
    const edgeFrieze& l = edges[(lastRun.m_idEdgeStart + lastRun.m_edgeCount + n - 1) % n];
    const f32 height = snapped ? capHeight : l.m_heightStop;
    setQuadPos_StopExtremity(l, quad, config->m_visualOffset, height, l.m_heightStop, snapped);
    setQuadColor_StopExtremity(colors, c1, c0, c3, c2);
    const bool useSwitch = n == 1 ? switchStop : (switchRouter && l.m_switchTexture);
    if (useSwitch)
        buildVB_Static_Quad(vertices, indexLists[switchRouter->m_elementIndex], quad, uv.m_stopCapSwitch, colors, 0);
    else
        buildVB_Static_Quad(vertices, mainList, quad, uv.m_stopCap, colors, 0);
}

void Frise::buildCollision_InPipe(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns) {
    if (buildCollisionRunList(edges, runs, collisionRuns)) {
        buildCollision_InArchi_CornerSquare(edges, runs, collisionRuns, true);
        finalizeCollisionList();
    }
}

} // namespace ZOK
