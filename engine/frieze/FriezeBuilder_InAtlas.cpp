// The Atlas build: the whole frieze as one run mapped once across one cell
// of the texture's UV atlas (the frieze's atlas index, clamped to the
// cells). With a fixed ratio the strip takes the height that keeps the
// cell's proportions over the polyline's length, and its ends are stretched
// back to the polyline's ends.
#include <cmath>

#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

// The order of calls carries the build: the ratio step may rewrite m_height and returns the
// polyline length, the edges are then built, MatchEdgesWithRatioFixed stretches them to that
// length, and only after that are the UV lengths and coefficient worked out from the edges.
void Frise::buildFrieze_InAtlas(FriseConfig* config, EdgeList& edges, EdgeRunList& runs, BuildArrays& out) {
    if (!config || config->m_textureConfigs.empty())
        return;
    Vec2d uvUp(0.f, 0.f);
    Vec2d uvDown(0.f, 1.f);
    int hasAtlas = 0;
    if (!setTextureData_InAtlas(config, uvUp, uvDown, hasAtlas, m_atlasIndex))
        return;
    const f32 length = setRatioFixed_InAtlas(config, uvUp, uvDown, hasAtlas);
    copyEdgeFromPolyline(edges);
    buildEdgeList(edges, 1);
    if (!m_recomputeData.m_edgeListCount)
        return;
    MatchEdgesWithRatioFixed(edges, length);
    // A true result guarantees that runs[0] exists and that its m_idTex is not -1, which the three
    // calls below rely on.
    if (!buildEdgeRunList_InGeneric(edges, runs))
        return;
    setEdgeRunNormUv(config, edges, runs[0]);
    setEdgeRunCoeffUv_InAtlas(edges, runs[0]);
    buildVB_InAtlas(edges, runs[0], uvUp, uvDown, out);
}

// False means there is no usable texture and the build stops. True with hasAtlas still 0 means a
// texture without cells: the caller's UVs from 0 to 1 and a step of 1 then stay in force.
bool Frise::setTextureData_InAtlas(const FriseConfig* config, Vec2d& uvUp, Vec2d& uvDown, int& hasAtlas,
                                   u32& atlasIndex) const {
    FriezeRecomputeData_Static& r = m_recomputeData;
    r.m_uvStep = 1.f;
    const i32 t = getFirstNoFillTextureIndex(config);
    if (t == -1)
        return false;
    const FriseTextureConfig& tc = config->m_textureConfigs[u32(t)];
    Resource* resource = tc.m_textureId.getResource();
    if (tc.m_path.isEmpty() || !resource || resource->getType() != Resource::ResourceType_Texture)
        return false;
    const UVAtlas* atlas = static_cast<Texture*>(resource)->getAtlas();
    if (!atlas || !atlas->getNumberUV())
        return true;
    hasAtlas = 1;
    // atlasIndex is a reference to the caller's value, so the clamp is written back: with 4 cells,
    // index 7 becomes 3. The subtraction cannot wrap, because an empty atlas has already returned.
    if (atlasIndex > atlas->getNumberUV() - 1)
        atlasIndex = atlas->getNumberUV() - 1;
    const UVdata& cell = atlas->getUVDatabyIndex(i32(atlasIndex));
    r.m_uvStep = std::fabs(cell.m_uv1.x - cell.m_uv0.x);
    uvUp = cell.m_uv0;
    // Both corners sit on the cell's left edge. The cell's width travels separately in m_uvStep,
    // which later sets how far U advances along the strip.
    uvDown = Vec2d(cell.m_uv0.x, cell.m_uv1.y);
    return true;
}

f32 Frise::setRatioFixed_InAtlas(const FriseConfig* config, const Vec2d& uvUp, const Vec2d& uvDown,
                                 int hasAtlas) const {
    FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 count = m_pointsList.getPosCount();
    // Written as a negated comparison so that a zero or NaN step is refused before the division
    // below. A return of 0 tells MatchEdgesWithRatioFixed to leave the edges alone.
    if (!config->m_isRatioFixed || !(r.m_uvStep > 0.f) || count <= 1)
        return 0.f;
    f32 ratio = r.m_height / r.m_uvScale;
    // Corrects for the cell's shape. With height 1, m_uvScale 2 and a cell 0.5 wide and 0.25 high,
    // the ratio goes from 0.5 to 0.25, so a polyline of length 8 gets a height of 2.
    if (hasAtlas)
        ratio *= std::fabs(uvUp.y - uvDown.y) / r.m_uvStep;
    f32 length = 0.f;
    for (u32 i = 0; i + 1 < count; ++i)
        length += m_pointsList.getEdgeAt(i).m_length;
    r.m_height = length * ratio;
    return length;
}

void Frise::MatchEdgesWithRatioFixed(EdgeList& edges, f32 length) {
    const u32 n = m_recomputeData.m_edgeListCount;
    if (length == 0.f || !n)
        return;
    f32 sum = 0.f;
    for (u32 i = 0; i < n; ++i)
        sum += edges[i].m_norm;
    // Half of the missing length goes to each end: a length of 10 against edges summing to 9 gives
    // 0.5 per end. Edges that are already long enough give d of zero or less and are not
    // shortened.
    const f32 d = (length - sum) * 0.5f;
    if (!(d > 0.00001f))
        return;
    // The start moves backwards while the far end stays put, so m_pos and the two start corners
    // shift and m_vector grows by the same amount. The joint corners are reset to the moved start
    // corners.
    edgeFrieze& first = edges[0];
    const Vec2d back = first.m_direction * d;
    first.m_pos -= back;
    first.m_points[0] -= back;
    first.m_points[1] -= back;
    first.m_vector += back;
    first.m_interDown = first.m_points[0];
    first.m_interUp = first.m_points[1];
    first.m_norm += d;
    first.m_snap = 0;
    // With a single edge this is the same object as first, so it receives both stretches and its
    // m_norm grows by 2 * d.
    edgeFrieze& last = edges[n - 1];
    const Vec2d forward = last.m_direction * d;
    last.m_vector += forward;
    last.m_points[2] += forward;
    last.m_points[3] += forward;
    last.m_norm += d;
    last.m_snap = 0;
}

void Frise::setEdgeRunCoeffUv_InAtlas(const EdgeList& edges, edgeRun& run) {
    f32 sum = 0.f;
    for (u32 i = 0; i < m_recomputeData.m_edgeListCount; ++i)
        sum += edges[i].m_normUv;
    // Makes the whole run advance exactly one cell width in U: lengths 2 and 6 with a step of 0.25
    // give 0.03125, and 8 * 0.03125 is 0.25. For a zero sum the coefficient keeps the 1 set when
    // the run was created.
    if (sum > 0.f)
        run.m_coeff = m_recomputeData.m_uvStep / sum;
}

void Frise::buildVB_InAtlas(EdgeList& edges, const edgeRun& run, Vec2d uvUp, Vec2d uvDown, BuildArrays& out) {
    FriseConfig* config = getConfig();
    const FriezeRecomputeData_Static& r = m_recomputeData;
    if (!config || run.m_idTex < 0 || u32(run.m_idTex) >= config->m_textureConfigs.size())
        return;
    // uvUp and uvDown are by-value parameters, so neither flip reaches the caller.
    if (r.m_uvYFlip) {
        const f32 v = uvUp.y;
        uvUp.y = uvDown.y;
        uvDown.y = v;
    }
    if (r.m_flipSign < 0.f) {
        // The cell is walked from its right edge.
        uvUp.x += r.m_uvStep;
        uvDown.x += r.m_uvStep;
    }
    const FriseTextureConfig& tc = config->m_textureConfigs[u32(run.m_idTex)];
    u32 c0, c1, c2, c3;
    // A lone edge has no inner joint to blend towards, so its end colours repeat its normal ones.
    if (r.m_edgeListCount < 2) {
        setVtxColor(tc, c0, c1);
        c2 = c0;
        c3 = c1;
    } else {
        setVtxColorWithExtrem(tc, c0, c1, c2, c3, 0);
    }
    u16 idxUp = 0;
    u16 idxDown = 0;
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
