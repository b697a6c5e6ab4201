// The Extremity build: the edge list pulled in at both ends, drawn as one
// edge run on the upper half of the texture and closed at each end by a
// cap quad from its lower half. ExtremitySimple differs only in its
// constants (FriezeBuilder_InExtremitySimple.cpp).
#include <cmath>

#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

// The pull-in and the cap use the same factor, 0.25 of m_uvScale, so that the caps take up the
// length removed from the strip's ends.
void Frise::buildFrieze_InExtremity(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out) {
    buildFrieze_InExtremityWith(config, edges, runs, out, 0.5f, m_recomputeData.m_uvScale * 0.25f, 0.25f);
}

void Frise::buildFrieze_InExtremityWith(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out,
                                        f32 uvStep, f32 pullIn, f32 capFactor) {
    FriezeRecomputeData_Static& r = m_recomputeData;
    if (!config)
        return;
    // The edges must be copied before they can be pulled in, and pulled in before buildEdgeList,
    // so that the edge list is built from the shortened ends.
    copyEdgeFromPolyline(edges);
    r.m_uvStep = uvStep;
    subtractOffsetExtremity(edges, pullIn);
    buildEdgeList(edges, 1);
    if (!r.m_edgeListCount)
        return;
    if (!buildEdgeRunList_InExtremity(edges, runs))
        return;
    setEdgeRunCoeffUv(config, edges, runs[0]);
    buildVB_InExtremity(edges, runs, out, capFactor);
}

bool Frise::buildEdgeRunList_InExtremity(EdgeList& edges, EdgeRunList& runs) const {
    return buildEdgeRunList_InGeneric(edges, runs);
}

// ExtremitySimple asks for 0.5 here and passes 0.5 as its cap factor too, which keeps its pull-in
// equal to its nominal cap length.
f32 Frise::getExtremityLong(f32 r) const { return m_recomputeData.m_uvScale * r; }

// Shortens the first edge from its start and the last from its end. The 0.001 margins keep an edge
// from collapsing to zero length, which would leave it without a usable direction.
void Frise::subtractOffsetExtremity(EdgeList& edges, f32 offset) const {
    if (edges.empty())
        return;
    edgeFrieze& first = edges[0];
    const f32 len0 = frieze::length(first.m_vector);
    const f32 d = offset * first.m_scaleCur;
    f32 move;
    // A single edge is shared by both ends, so the start may take just under half of it. For
    // length 1 and d 0.8 the move is 0.499; with more edges it would be the full 0.8.
    if (edges.size() == 1 && d > len0 * 0.5f + 0.001f)
        move = len0 * 0.5f - 0.001f;
    else if (len0 > d + 0.001f)
        move = d;
    else
        move = len0 - 0.001f;
    updateEdgeFriezePosition(first, first.m_pos + first.m_direction * move);

    edgeFrieze& last = edges[edges.size() - 1];
    const f32 lenL = frieze::length(last.m_vector);
    // The offset is scaled by the height at the stop end, so a taller end gives up more length, in
    // step with the cap length computed in buildVB_InExtremity.
    const f32 dL = m_recomputeData.m_heightInv * offset * last.m_heightStop;
    if (lenL > dL + 0.001f)
        updateEdgeFriezeVector(last, last.m_vector - last.m_direction * dL);
    else
        updateEdgeFriezeVector(last, last.m_direction * 0.001f);
}

void Frise::buildVB_InExtremity(EdgeList& edges, EdgeRunList& runs, BuildArrays& out, f32 capFactor) {
    FriseConfig* config = getConfig();
    if (!config || runs.empty())
        return;
    FriezeRecomputeData_Static& r = m_recomputeData;
    const edgeRun& run = runs[0];
    u16 idxUp = 0;
    u16 idxDown = 0;
    u32 c0, c1, c2, c3;
    setVtxColorWithExtrem(config->m_textureConfigs[u32(run.m_idTex)], c0, c1, c2, c3, 0);

    // The strip maps onto the upper half of the texture, the caps onto the
    // lower half; the flip turns both upside down.
    const bool flipY = r.m_uvYFlip != 0;
    const f32 stripUp = flipY ? 0.5f : 0.f;
    const f32 stripDown = flipY ? 0.f : 0.5f;
    const f32 capDown = flipY ? 0.5f : 1.f;
    const f32 capUp = flipY ? 1.f : 0.5f;

    const f32 u0 = getUvX_Start();
    Vec2d uvUp(u0, stripUp);
    Vec2d uvDown(u0, stripDown);
    // The sign follows the direction in which U runs, so the start cap lies before u0 and the stop
    // cap beyond the strip's last U, whether or not the frieze is flipped.
    const f32 s = capFactor * r.m_flipSign;
    const f32 capLength = r.m_uvScale * capFactor;

    const u32 edgeTotal = r.m_edgeListCount;
    // A lone snapped edge gets one height for both caps, the mean of its two: heights 1 and 3 give
    // 2.
    const int snapped = (edgeTotal == 1 && edges[0].m_snap) ? 1 : 0;
    const f32 startHeight = snapped ? (edges[0].m_heightStart + edges[0].m_heightStop) * 0.5f : edges[0].m_heightStart;

    Vec2d quad[4];
    Vec2d quadUv[4];
    u32 quadColors[4];
    setQuadPos_StartExtremity(edges[0], quad, config->m_visualOffset, startHeight,
                              capLength * edges[0].m_heightStart * r.m_heightInv, snapped);
    setQuadColor_StartExtremity(quadColors, c1, c0, c3, c2);
    quadUv[0] = Vec2d(u0 - s, capDown);
    quadUv[1] = Vec2d(u0 - s, capUp);
    quadUv[2] = Vec2d(u0, capDown);
    quadUv[3] = Vec2d(u0, capUp);

    const bool anim = r.m_isVertexAnim != 0;
    const MeshElementRouter* router = getRoutingElement(anim ? Routing_AnimEdge : Routing_StaticEdge, u32(run.m_idTex));
    // Leaves before anything is appended, so a missing route gives no geometry instead of a cap
    // without its strip.
    if (!router)
        return;
    if (anim) {
        AnimIndexList& indices = out.animIndexLists[router->m_elementIndex];
        buildVB_Anim_Quad(config->m_vertexAnim, out.animVertices, indices, quad, quadUv, quadColors, 1, 1, snapped);
        // The strip repeats c0 and c1 for its ends, because the end colours c2 and c3 go to the
        // caps instead.
        buildVB_Anim_EdgeRun(config, edges, run, out.animVertices, indices, c0, c1, c0, c1, idxUp, idxDown, uvUp,
                             uvDown, r.m_flipSign);
    } else {
        IndexList& indices = out.staticIndexLists[router->m_elementIndex];
        buildVB_Static_Quad(out.staticVertices, indices, quad, quadUv, quadColors, 1);
        buildVB_Static_EdgeRun(config, edges, run, out.staticVertices, indices, c0, c1, c0, c1, idxUp, idxDown, uvUp,
                               uvDown, r.m_flipSign);
    }
    // Read only after the strip is built: the run builder has advanced uvDown by then, and the
    // stop cap must continue from that U.
    const f32 uEnd = uvDown.x;

    const edgeFrieze& e = edges[edgeTotal - 1];
    const f32 stopHeight = snapped ? startHeight : e.m_heightStop;
    setQuadPos_StopExtremity(e, quad, config->m_visualOffset, stopHeight, capLength * e.m_heightStop * r.m_heightInv,
                             snapped);
    setQuadColor_StopExtremity(quadColors, c1, c0, c3, c2);
    quadUv[0] = Vec2d(uEnd, capDown);
    quadUv[1] = Vec2d(uEnd, capUp);
    quadUv[2] = Vec2d(uEnd + s, capDown);
    quadUv[3] = Vec2d(uEnd + s, capUp);
    if (anim) {
        AnimIndexList& indices = out.animIndexLists[router->m_elementIndex];
        buildVB_Anim_Quad(config->m_vertexAnim, out.animVertices, indices, quad, quadUv, quadColors, 0, 0, 1);
        // Indices 3 and 5 count from the start of the buffer, so the start cap and the strip have
        // to be its first vertices. The other pair counts back from the end and so needs the stop
        // cap to be the last thing added. The size tests keep both pairs in range.
        const u32 n = out.animVertices.size();
        if (!snapped && n > 5)
            copyVtxAnim(out.animVertices[3], out.animVertices[5]);
        if (n >= 5)
            copyVtxAnim(out.animVertices[n - 3], out.animVertices[n - 5]);
    } else {
        buildVB_Static_Quad(out.staticVertices, out.staticIndexLists[router->m_elementIndex], quad, quadUv, quadColors,
                            0);
    }
}

void Frise::buildCollision_InExtremity(EdgeList& edges, EdgeRunList& runs, CollisionRunList& collisionRuns) {
    // Collision is finalized only when the run list could be built; otherwise nothing is changed
    // after that call.
    if (buildCollisionRunList(edges, runs, collisionRuns)) {
        buildCollision_EdgeRunList(edges, runs, collisionRuns);
        finalizeCollisionList();
    }
}

} // namespace ZOK
