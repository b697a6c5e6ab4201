// The Generic build: the whole edge list as one edge run drawn with the
// first edge texture, its U coefficient whole repeats for a looped frieze
// and plain length for an open one.
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

// Chooses between three outcomes: a fill alone when there is no edge texture, a strip with the
// looped coefficient, or a strip with the open one. The coefficient must be set before
// buildVB_InGeneric reads it from the run.
void Frise::buildFrieze_InGeneric(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out) {
    FriezeRecomputeData_Static& r = m_recomputeData;
    copyEdgeFromPolyline(edges);
    r.m_uvStep = 1.f;
    buildEdgeList(edges, 1);
    if (!r.m_edgeListCount)
        return;
    if (!buildEdgeRunList_InGeneric(edges, runs)) {
        buildVB_FillGradient(edges, out.staticVertices, out.staticIndexLists);
        return;
    }
    // A loop needs whole repeats, otherwise the texture would jump where its end meets its start.
    // An open frieze has no such seam and may stop partway through a repeat.
    if (m_pointsList.isLooping()) {
        setEdgeRunCoeffUv(config, edges, runs[0]);
    } else {
        setEdgeRunNormUv(config, edges, runs[0]);
        // With a step of 1 and m_uvScale 4 the coefficient is 0.25, so a UV length of 8 covers 2
        // repeats.
        runs[0].m_coeff = r.m_uvStep / r.m_uvScale;
    }
    buildVB_InGeneric(edges, runs, out);
}

// Also used by the Atlas and Extremity builds. The run is added even when no texture is found,
// with m_idTex at -1, so false does not mean that the list is empty; only a missing config leaves
// it untouched.
bool Frise::buildEdgeRunList_InGeneric(EdgeList&, EdgeRunList& runs) const {
    const FriseConfig* config = getConfig();
    if (!config)
        return false;
    runs.reserve(1);
    edgeRun run;
    run.m_idEdgeStart = 0;
    run.m_edgeCount = m_recomputeData.m_edgeListCount;
    run.m_idTex = getFirstNoFillTextureIndex(config);
    run.m_idZone = 0;
    run.m_coeff = 1.f;
    runs.push_back(run);
    return run.m_idTex != -1;
}

void Frise::buildVB_InGeneric(EdgeList& edges, EdgeRunList& runs, BuildArrays& out) {
    FriseConfig* config = getConfig();
    if (!config || runs.empty())
        return;
    const FriezeRecomputeData_Static& r = m_recomputeData;
    const edgeRun& run = runs[0];
    u16 idxUp = 0;
    u16 idxDown = 0;
    u32 c0, c1, c2, c3;
    // Indexing with m_idTex is valid here because the caller goes on only when the run has a
    // texture.
    setVtxColorWithExtrem(config->m_textureConfigs[u32(run.m_idTex)], c0, c1, c2, c3, 0);
    f32 vA = r.m_uvYStart;
    f32 vB = r.m_uvYStart + m_uvYSize;
    // Swapping the two V values turns the texture upside down without touching the geometry.
    if (r.m_uvYFlip) {
        const f32 t = vA;
        vA = vB;
        vB = t;
    }
    Vec2d uvUp(r.m_uvXStart, vA);
    Vec2d uvDown(r.m_uvXStart, vB);
    if (r.m_isVertexAnim) {
        if (const MeshElementRouter* router = getRoutingElement(Routing_AnimEdge, u32(run.m_idTex)))
            buildVB_Anim_EdgeRun(config, edges, run, out.animVertices, out.animIndexLists[router->m_elementIndex], c0,
                                 c1, c2, c3, idxUp, idxDown, uvUp, uvDown, r.m_flipSign);
    } else if (const MeshElementRouter* router = getRoutingElement(Routing_StaticEdge, u32(run.m_idTex))) {
        buildVB_Static_EdgeRun(config, edges, run, out.staticVertices, out.staticIndexLists[router->m_elementIndex], c0,
                               c1, c2, c3, idxUp, idxDown, uvUp, uvDown, r.m_flipSign);
    }
}

} // namespace ZOK
