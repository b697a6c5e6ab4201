// The static frieze mesh: the strip of one edge run as pairs of (lower,
// upper) vertices, each new pair closing a quad with the current one, with
// a fan of triangles round the inner point of every corner (rounded,
// rounded between two heights, or square); then the upload of the whole
// frieze into one vertex buffer and one element per texture.
#include <cmath>
#include <cstring>

#include "core/math/Bezier4.h"
#include "core/math/Trigonometry.h"
#include "core/string/String.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

namespace {

// Room for `extra` more vertices (zero-filled), the array growing to twice
// its count plus them when short.
void growVertices(Frise::StaticVertexList& vertices, u32 extra) {
    const u32 count = vertices.size();
    // With 100 vertices, room for 102 and 5 more wanted, 205 are reserved and the size becomes
    // 105. Growth may move the array, so a reference to a vertex taken before this call must not
    // be used after it.
    if (vertices.capacity() < count + extra)
        vertices.reserve(count * 2 + extra);
    vertices.resize(count + extra);
}

} // namespace

// --- strips ----------------------------------------------------------------------

void Frise::appendPair(StaticVertexList& vertices, const Vec2d& down, const Vec2d& up, const Vec2d& uvDown,
                       const Vec2d& uvUp, u32 colorDown, u32 colorUp) {
    // The lower vertex goes in first: callers find the pair again as size() - 2 for the lower and
    // size() - 1 for the upper.
    appendVertex(vertices, down, m_recomputeData.m_zDown, uvDown, colorDown);
    appendVertex(vertices, up, m_recomputeData.m_zUp, uvUp, colorUp);
}

// Opens a strip at the start of an edge without emitting a triangle; the pair only becomes the
// side from which the next quad is closed. When the edge before shows a hole, the start points are
// moved by setPosStartOnEdgeWithHoleVisual.
void Frise::buildVB_Static_addVtxOnStartPosEdge(const FriseConfig* config, const edgeFrieze& edge,
                                                StaticVertexList& vertices, u32 colorUp, u32 colorDown, u16& idxUp,
                                                u16& idxDown, Vec2d& uvUp, Vec2d& uvDown,
                                                const edgeFrieze* previous) const {
    Vec2d down = edge.m_points[0];
    Vec2d up = edge.m_points[1];
    if (previous && isEdgeWithHoleVisual(*previous))
        setPosStartOnEdgeWithHoleVisual(config, edge, down, up);
    appendPair(vertices, down, up, uvDown, uvUp, colorDown, colorUp);
    idxDown = u16(vertices.size() - 2);
    idxUp = u16(vertices.size() - 1);
    m_recomputeData.m_stripOpen = 1;
}

// Opens a strip at the end of an edge instead of its start. The corner code uses it after a
// snapped edge, which has no quad of its own but must still leave a pair from which the fan can
// start.
void Frise::buildVB_Static_addVtxOnStopPosEdge(const edgeFrieze& edge, StaticVertexList& vertices, u32 colorUp,
                                               u32 colorDown, u16& idxUp, u16& idxDown, Vec2d& uvUp, Vec2d& uvDown) {
    appendPair(vertices, edge.m_points[2], edge.m_points[3], uvDown, uvUp, colorDown, colorUp);
    idxDown = u16(vertices.size() - 2);
    idxUp = u16(vertices.size() - 1);
    m_recomputeData.m_stripOpen = 1;
}

// Builds a run in three parts: the opening pair, then every edge but the last with the corners
// between them in buildVB_Static_EdgeRunCorner, then the last edge here. The indices and uvs are
// passed by reference and carry the current pair and texture position from one part to the next.
void Frise::buildVB_Static_EdgeRun(FriseConfig* config, EdgeList& edges, const edgeRun& run, StaticVertexList& vertices,
                                   IndexList& indices, u32 colorUp, u32 colorDown, u32 colorUpEnds, u32 colorDownEnds,
                                   u16& idxUp, u16& idxDown, Vec2d& uvUp, Vec2d& uvDown, f32 uvXRatio) const {
    FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 n = r.m_edgeListCount;
    if (!n || !run.m_edgeCount)
        return;
    const bool loop = m_pointsList.isLooping();
    // Indices left from an earlier run must not be joined to this one, so the strip starts closed.
    r.m_stripOpen = 0;

    // The modulo lets a run pass the end of the edge list: with 6 edges, a start of 4 and a count
    // of 3, it covers edges 4, 5 and 0.
    const u32 idFirst = run.m_idEdgeStart % n;
    const edgeFrieze& first = edges[idFirst];
    if (!isEdgeWithHoleVisual(first) && !first.m_snap) {
        // Edge 0 of an open frieze has no neighbour before it; in a looping one it does.
        const edgeFrieze* before = (idFirst != 0 || loop) ? &edges[getIdEdgeLast(idFirst)] : nullptr;
        if (before && isEdgeWithHoleVisual(*before)) {
            Vec2d down, up;
            setPosStartOnEdgeWithHoleVisual(config, first, down, up);
            // Beside a hole the pair takes the ordinary colours; the end colours are used only
            // where the run begins without a hole before it.
            appendPair(vertices, down, up, uvDown, uvUp, colorDown, colorUp);
            idxDown = u16(vertices.size() - 2);
            idxUp = u16(vertices.size() - 1);
            r.m_stripOpen = 1;
        } else {
            buildVB_Static_addVtxOnStartPosEdge(config, first, vertices, colorUpEnds, colorDownEnds, idxUp, idxDown,
                                                uvUp, uvDown, nullptr);
        }
    }

    f32 offsetUp = 0.f;
    f32 offsetDown = 0.f;
    buildVB_Static_EdgeRunCorner(config, edges, run, vertices, indices, colorUp, colorDown, idxUp, idxDown, uvUp,
                                 uvDown, offsetUp, offsetDown, uvXRatio);

    const u32 idLast = (run.m_idEdgeStart + run.m_edgeCount - 1) % n;
    const edgeFrieze& last = edges[idLast];
    if (last.m_snap || isEdgeWithHoleVisual(last))
        return;
    // The strip is closed here only when the edge before in this run shows a hole, as every other
    // way through the corner loop leaves a pair open. A run of one edge still has the pair opened
    // above.
    if (!r.m_stripOpen) {
        const edgeFrieze* before = (idLast != 0 || loop) ? &edges[getIdEdgeLast(idLast)] : nullptr;
        buildVB_Static_addVtxOnStartPosEdge(config, last, vertices, colorUp, colorDown, idxUp, idxDown, uvUp, uvDown,
                                            before);
    }
    Vec2d down = last.m_points[2];
    Vec2d up = last.m_points[3];
    const edgeFrieze* after = (idLast + 1 < n || loop) ? &edges[getIdEdgeNext(idLast)] : nullptr;
    if (after && isEdgeWithHoleVisual(*after))
        setPosStopOnEdgeWithHoleVisual(config, last, down, up, after->m_idPoint);
    // Both sides advance by the same edge length in texture units, each corrected by what the last
    // corner left in its offset. With a ratio of 0.5, m_normUv 4 and a coefficient of 1, s is 2;
    // offsets of -0.25 and 0 then give 1.75 above and 2 below.
    const f32 s = uvXRatio * last.m_normUv * run.m_coeff;
    uvUp.x += s + offsetUp;
    uvDown.x += s + offsetDown;
    appendPair(vertices, down, up, uvDown, uvUp, colorDownEnds, colorUpEnds);
    // idxDown and idxUp still name the previous pair at this point, so the new pair has to be
    // appended first for the quad to join the two.
    addIndex_Static_Quad(vertices, indices, idxDown, idxUp, (offsetUp - offsetDown) < 0.f ? 1 : 0);
}

// Each turn draws the edge before k and the corner between it and edge k, so the run's final edge
// is left to the caller. For three edges, k = 1 gives edge 0 and its corner with edge 1, k = 2
// gives edge 1 and its corner with edge 2. A run of one edge skips the loop.
void Frise::buildVB_Static_EdgeRunCorner(FriseConfig* config, EdgeList& edges, const edgeRun& run,
                                         StaticVertexList& vertices, IndexList& indices, u32 colorUp, u32 colorDown,
                                         u16& idxUp, u16& idxDown, Vec2d& uvUp, Vec2d& uvDown, f32& uvXOffsetUp,
                                         f32& uvXOffsetDown, f32 uvXRatio) const {
    FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 n = r.m_edgeListCount;
    u32 k = 1;
    CornerRounder corner;
    // The corner works on the caller's indices, uvs and offsets through pointers, so what a fan
    // changes is seen at once by the strip code, and the corner object must not outlive this call.
    corner.bindRun(edges[run.m_idEdgeStart % n], run, config, idxUp, idxDown, uvXRatio, uvUp, uvDown, uvXOffsetUp,
                   uvXOffsetDown, k);

    for (; k < run.m_edgeCount; ++k) {
        edgeFrieze& cur = edges[(run.m_idEdgeStart + k) % n];
        edgeFrieze& last = *corner.m_edgeLast;
        corner.m_edgeCur = &cur;
        if (isEdgeWithHoleVisual(last)) {
            r.m_stripOpen = 0;
            // A hole edge gives no triangles but still uses up its length of texture, so the
            // pattern goes on beyond it as if it had been drawn. The offsets are spent by this and
            // cleared.
            updateUvs(run, last, uvUp, uvDown, uvXRatio, uvXOffsetUp, uvXOffsetDown);
            uvXOffsetUp = uvXOffsetDown = 0.f;
            corner.m_edgeLast = &cur;
            continue;
        }
        // A snapped edge adds no quad and no texture length, and leaves the offsets as they are
        // for the next edge that uses them.
        if (!last.m_snap) {
            if (!r.m_stripOpen)
                buildVB_Static_addVtxOnStartPosEdge(config, last, vertices, colorUp, colorDown, idxUp, idxDown, uvUp,
                                                    uvDown, nullptr);
            // The uvs advance before the pair is appended, since the pair marks the end of this
            // edge.
            updateUvs(run, last, uvUp, uvDown, uvXRatio, uvXOffsetUp, uvXOffsetDown);
            Vec2d down = last.m_points[2];
            Vec2d up = last.m_points[3];
            if (isEdgeWithHoleVisual(cur))
                setPosStopOnEdgeWithHoleVisual(config, last, down, up, cur.m_idPoint);
            appendPair(vertices, down, up, uvDown, uvUp, colorDown, colorUp);
            addIndex_Static_Quad(vertices, indices, idxDown, idxUp, cur.m_cornerAngle < 0.f ? 1 : 0);
            uvXOffsetUp = uvXOffsetDown = 0.f;
        }
        // No fan is built against a hole: the strip ends at the pair just made and a new one is
        // opened beyond the hole.
        if (isEdgeWithHoleVisual(cur)) {
            r.m_stripOpen = 0;
            corner.m_edgeLast = &cur;
            continue;
        }
        // The fan reads both current indices, so a pair must exist by now; it is lacking when the
        // last edge was snapped and nothing was open.
        if (!r.m_stripOpen)
            buildVB_Static_addVtxOnStopPosEdge(last, vertices, colorUp, colorDown, idxUp, idxDown, uvUp, uvDown);
        buildVB_Static_Corner(vertices, indices, corner);
        corner.m_edgeLast = &cur;
    }
    // The caller returns early on a final edge with a hole, so its texture length is added here,
    // without offsets.
    if (isEdgeWithHoleVisual(*corner.m_edgeLast))
        updateUvs(run, *corner.m_edgeLast, uvUp, uvDown, uvXRatio, 0.f, 0.f);
}

// --- corners ---------------------------------------------------------------------

void Frise::setCornerSides(CornerRounder& c) const {
    const FriezeRecomputeData_Static& r = m_recomputeData;
    const edgeFrieze& cur = *c.m_edgeCur;
    const edgeFrieze& last = *c.m_edgeLast;
    // The fan turns about the inner side. A positive angle puts the pivot below and the arc on the
    // upper vertices, otherwise the two swap. The outer index and uv are pointers to the strip's
    // own, so moving them along the arc moves the strip. An angle of 0 never gets here, as
    // buildVB_Static_Corner returns first.
    if (cur.m_cornerAngle > 0.f) {
        c.m_idxCenter = c.m_idxDown;
        c.m_idxOuter = c.m_idxUp;
        c.m_zOuter = r.m_zUp;
        c.m_uvOuter = c.m_uvUp;
        c.m_uvXOffsetOuter = c.m_uvXOffsetUp;
        c.m_posStart = last.m_points[3];
        c.m_posCenter = cur.m_interDown;
        c.m_posStop = cur.m_points[1];
        c.m_posCorner = cur.m_interUp;
    } else {
        c.m_idxCenter = c.m_idxUp;
        c.m_idxOuter = c.m_idxDown;
        c.m_zOuter = r.m_zDown;
        c.m_uvOuter = c.m_uvDown;
        c.m_uvXOffsetOuter = c.m_uvXOffsetDown;
        c.m_posStart = last.m_points[2];
        c.m_posCenter = cur.m_interUp;
        c.m_posStop = cur.m_points[0];
        c.m_posCorner = cur.m_interDown;
    }
}

void Frise::buildVB_Static_Corner(StaticVertexList& vertices, IndexList& indices, CornerRounder& c) const {
    const edgeFrieze& cur = *c.m_edgeCur;
    const edgeFrieze& last = *c.m_edgeLast;
    if (cur.m_cornerAngle == 0.f)
        return;
    setCornerSides(c);
    // Copied by value before the vertex array grows, and given to all the fan's new vertices.
    c.m_colorOuter = vertices[*c.m_idxOuter].m_color;
    // These two indices begin the first triangle; each fan vertex then ends one triangle and
    // begins the next, and the closing index ends the last. With pivot C, outer vertex O and three
    // new vertices, the list reads C O V0, C V0 V1, C V1 V2.
    indices.push_back(*c.m_idxCenter);
    indices.push_back(*c.m_idxOuter);
    // Equal heights allow a true arc about the pivot; with different heights the outer radius
    // changes along the way, so a curve joins the two ends instead.
    if (c.m_config->m_smooth) {
        if (isHeightEqual(last, cur))
            buildVB_Static_CornerRounder(vertices, indices, c);
        else
            buildVB_Static_CornerRounderBlending(vertices, indices, c);
    } else {
        buildVB_Static_CornerSquare(vertices, indices, c);
    }
    // The builders reserve one slot more than they fill, and m_idxOuter now names it. It is set
    // exactly to the start of the next edge, so rounding in the steps leaves no gap, and the strip
    // goes on from this vertex and the pivot.
    VertexPCT& closing = vertices[*c.m_idxOuter];
    closing.m_pos = Vec3d(c.m_posStop, c.m_zOuter);
    closing.m_uv = *c.m_uvOuter;
    closing.m_color = c.m_colorOuter;
    indices.push_back(*c.m_idxOuter);
}

// Fills the reserved slot at m_idxOuter, then moves to the next one, which must already exist: the
// caller grows the array by the number of fan vertices plus the closing one.
void Frise::emitCornerFanVertex(StaticVertexList& vertices, IndexList& indices, CornerRounder& c, const Vec2d& pos) {
    VertexPCT& v = vertices[*c.m_idxOuter];
    v.m_pos = Vec3d(pos, c.m_zOuter);
    v.m_uv = *c.m_uvOuter;
    v.m_color = c.m_colorOuter;
    indices.push_back(*c.m_idxOuter);
    indices.push_back(*c.m_idxCenter);
    indices.push_back(*c.m_idxOuter);
    ++*c.m_idxOuter;
}

void Frise::buildVB_Static_CornerRounder(StaticVertexList& vertices, IndexList& indices, CornerRounder& c) const {
    const edgeFrieze& cur = *c.m_edgeCur;
    u32 steps;
    f32 stepAngle, stepU, halfU;
    setCornerRounderDatas(c.m_config, cur, c.m_edgeRun->m_coeff, steps, stepAngle, stepU, halfU, *c.m_uvXRatio);
    // Has to run while m_idxOuter still names the strip's outer vertex, before it is pointed at
    // the new slots.
    updateEdgeCornerUvs(c, vertices[*c.m_idxOuter].m_uv.x, halfU, halfU);

    *c.m_idxOuter = u16(vertices.size());
    growVertices(vertices, steps);
    f32 cs, sn;
    // One sine and cosine pair serves every step, as each point is the previous one turned by the
    // same angle about the pivot; the turn goes against the sign of the corner angle.
    CosSin_0_2pi_a(cur.m_cornerAngle >= 0.f ? -stepAngle : stepAngle, &cs, &sn);
    for (u32 i = 1; i < steps; ++i) {
        c.m_uvOuter->x += stepU;
        c.m_posStart = frieze::rotateAbout(c.m_posStart, c.m_posCenter, cs, sn);
        emitCornerFanVertex(vertices, indices, c, c.m_posStart);
    }
    // The last step belongs to the closing vertex, written by the caller. With 4 steps of 0.25 the
    // loop places vertices 0.25, 0.5 and 0.75 further on, and the closing one falls at 1.
    c.m_uvOuter->x += stepU;
}

void Frise::buildVB_Static_CornerRounderBlending(StaticVertexList& vertices, IndexList& indices,
                                                 CornerRounder& c) const {
    const edgeFrieze& cur = *c.m_edgeCur;
    const edgeFrieze& last = *c.m_edgeLast;
    const f32 k = getCoeffScaleStepFanToBlend(cur, last);
    const u32 steps = getCornerStepNb(std::fabs(cur.m_cornerAngle), c.m_config->m_smoothFactor, k);
    // The curve runs from the end of the last edge to the start of the next; its two inner control
    // points are only placeholders until the call below sets them.
    Bezier4<Vec2d> curve(c.m_posStart, c.m_posStart, c.m_posStop, c.m_posStop);
    buildOutline_initPosCornerRounderBlending(last, cur, curve.m_p1, curve.m_p2, 1.f, 1.f);

    // Kept because the uv correction needs the strip's outer vertex, but the curve's length is
    // known only after m_idxOuter has moved on.
    const u16 before = *c.m_idxOuter;
    const u32 firstCurve = vertices.size();
    *c.m_idxOuter = u16(firstCurve);
    growVertices(vertices, steps);
    const f32 ratio = *c.m_uvXRatio * c.m_edgeRun->m_coeff;
    f32 total = 0.f;
    Vec2d previous = curve.m_p0;
    for (u32 i = 1; i < steps; ++i) {
        const Vec2d p = curve.getPos(f32(i) / f32(steps));
        // Texture length is summed chord by chord. m_uvOuter stays unchanged during the loop and
        // gets the whole sum once at the end.
        total += ratio * frieze::distance(p, previous);
        previous = p;
        VertexPCT& v = vertices[*c.m_idxOuter];
        v.m_pos = Vec3d(p, c.m_zOuter);
        v.m_uv = Vec2d(c.m_uvOuter->x + total, c.m_uvOuter->y);
        v.m_color = c.m_colorOuter;
        indices.push_back(*c.m_idxOuter);
        indices.push_back(*c.m_idxCenter);
        indices.push_back(*c.m_idxOuter);
        ++*c.m_idxOuter;
    }
    // The last chord ends at the closing vertex. With a single step the loop is skipped and this
    // is the straight distance between the two ends.
    total += ratio * frieze::distance(curve.m_p3, previous);
    f32 half = total * 0.5f;
    updateEdgeCornerUvs(c, vertices[before].m_uv.x, half, half);
    // When the corner leads into a snapped edge that ends the run, the curve's vertices are moved
    // back by the whole length instead of half: for a total of 3, by 3 and not 1.5.
    if (cur.m_snap && *c.m_idEdgeInRun == c.m_edgeRun->m_edgeCount - 1)
        half *= 2.f;
    // The curve's vertices took their u before the length was known, so they are corrected
    // afterwards. With 3 steps that is two vertices; the third is the closing one and takes its u
    // from m_uvOuter. After a snapped edge nothing is moved.
    if (!last.m_snap && steps > 1)
        for (u32 i = 0; i + 1 < steps; ++i)
            vertices[firstCurve + i].m_uv.x -= half;
    c.m_uvOuter->x += total;
}

void Frise::buildVB_Static_CornerSquare(StaticVertexList& vertices, IndexList& indices, CornerRounder& c) const {
    const f32 ratio = *c.m_uvXRatio;
    const f32 coeff = c.m_edgeRun->m_coeff;
    const f32 angle = c.m_edgeCur->m_cornerAngle;
    const f32 a1 = getCornerSquareArcBy2(angle, coeff, c.m_posStart - c.m_posCorner, ratio);
    // The second side is measured on its own only when the heights differ; otherwise both sides
    // have the same length.
    const f32 a2 = isHeightEqual(*c.m_edgeLast, *c.m_edgeCur)
                       ? a1
                       : getCornerSquareArcBy2(angle, coeff, c.m_posStop - c.m_posCorner, ratio);
    updateEdgeCornerUvs(c, vertices[*c.m_idxOuter].m_uv.x, a1, a2);

    *c.m_idxOuter = u16(vertices.size());
    // Two slots: the tip of the corner, filled here, and the closing vertex, filled by the caller.
    // The fan is therefore two triangles, and a2 is the texture length from the tip to the closing
    // vertex.
    growVertices(vertices, 2);
    c.m_uvOuter->x += a1;
    emitCornerFanVertex(vertices, indices, c, c.m_posCorner);
    c.m_uvOuter->x += a2;
}

// --- the mesh --------------------------------------------------------------------

bool Frise::isMeshTooLarge(u32 vertexCount) {
    // 16-bit indices name at most 65,536 vertices: a larger mesh would wrap.
    if (vertexCount <= MaxMeshVertices)
        return false;
    // The strip code casts indices to 16 bits without a check, so they may already have wrapped by
    // now. Both mesh builders ask here before they make any buffer, so such a list is never drawn.
    setDataError(String("Frieze mesh above 65536 vertices: not drawn"));
    return true;
}

// Creates the index buffer but does not fill it; the caller copies the indices in. config must not
// be null, and textureIndex must be a valid place in its texture list.
void Frise::setMeshElement(ZOK_MeshElement& element, const FriseConfig* config, u32 indexCount, u32 textureIndex) {
    const FriseTextureConfig& tc = config->m_textureConfigs[textureIndex];
    ZOK_ASSERT_MSG(GFXAdapter::instance(), "start-up makes the renderer");
    if (GFXAdapter* gfx = GFXAdapter::instance())
        element.m_indexBuffer = gfx->createIndexBuffer(indexCount, 0);
    element.m_startIndex = 0;
    element.m_count = indexCount;
    element.m_material = tc.m_material;
    if (tc.m_kind == 1) {
        element.m_material.m_textureId = ResourceID(); // the animation's impostor, set at draw
    } else {
        element.m_material.m_textureId = tc.m_textureId;
        if (element.m_material.m_matType == 1)
            element.m_material.m_textureId2 = tc.m_secondTextureId;
    }
    if (tc.m_scrollUv.x != 0.f || tc.m_scrollUv.y != 0.f) {
        element.m_uvAnim.m_flags |= 1u;
        element.m_uvAnim.m_speed = tc.m_scrollUv;
    }
    if (tc.m_rotateUv != 0.f) {
        element.m_uvAnim.m_flags |= 2u;
        element.m_uvAnim.m_rotSpeed = tc.m_rotateUv;
    }
    // Derived from the flags, so it comes after both tests: scrolling sets 1, rotation sets 2, and
    // a texture with both has 3.
    element.m_uvAnimOn = element.m_uvAnim.m_flags != 0 ? 1u : 0u;
}

// With fewer than three vertices, no config or too many vertices, no mesh data is made and the
// members stay as they were. Otherwise m_meshStaticData is overwritten, so older data must have
// gone through clearMeshStaticData.
void Frise::buildMesh_Static(const StaticVertexList& vertices, const IndexList* indexLists, const Matrix44* matrix) {
    const FriseConfig* config = getConfig();
    if (vertices.size() < 3 || !config || isMeshTooLarge(vertices.size()))
        return;
    const FriezeRecomputeData_Static& r = m_recomputeData;
    FriezeMeshStaticData* data = new (MemoryId::mId_Frieze) FriezeMeshStaticData();
    m_meshStaticData = data;

    // The bounds of the vertices the triangles use, grown in a local box
    // (kept in registers rather than stored through `data` per index).
    AABBBuilder bounds;
    const u32 vertexCount = vertices.size();
    const VertexPCT* v = vertices.data();
    for (u32 l = 0; l < r.m_staticElementCount; ++l) {
        const u16* index = indexLists[l].data();
        const u32 count = indexLists[l].size();
        for (u32 i = 0; i < count; ++i)
            if (index[i] < vertexCount)
                bounds.grow(Vec2d(v[index[i]].m_pos.x, v[index[i]].m_pos.y));
    }
    data->m_aabb = bounds;
    m_meshStaticBounds = bounds;
    if (matrix)
        std::memcpy(data->m_mesh.m_matrix.m, matrix->m, sizeof(matrix->m));

    GFXAdapter* gfx = GFXAdapter::instance();
    if (gfx) {
        ZOK_VertexBuffer* vb =
            gfx->createVertexBuffer(vertices.size(), StaticVertexFormat, sizeof(VertexPCT), 0, StaticVertexKind);
        void* out = nullptr;
        if (vb && gfx->getVertexBufferManager().LockVertexBuffer(vb, &out)) {
            std::memcpy(out, vertices.data(), vertices.size() * sizeof(VertexPCT));
            gfx->getVertexBufferManager().UnlockVertexBuffer(vb);
        }
        data->m_mesh.m_vertexBuffer = vb;
    }

    for (u32 t = 0; t < config->m_textureConfigs.size(); ++t) {
        // The comparison is signed, so a negative fill index matches no texture and all of them
        // use the edge table.
        const u8 table = i32(t) == config->m_fillTextureIndex ? Routing_Fill : Routing_StaticEdge;
        const MeshElementRouter* router = getRoutingElement(table, t);
        if (!router || router->m_elementIndex >= r.m_staticElementCount)
            continue;
        const IndexList& list = indexLists[router->m_elementIndex];
        // A texture without triangles gets no element, so element numbers and texture numbers can
        // differ.
        if (list.empty())
            continue;
        ZOK_MeshElement& element = data->m_mesh.addElement();
        setMeshElement(element, config, list.size(), t);
        if (ZOK_IndexBuffer* ib = element.m_indexBuffer) {
            void* out = nullptr;
            ib->Lock(&out);
            if (out) {
                std::memcpy(out, list.data(), list.size() * sizeof(u16));
                ib->Unlock();
            }
        }
        // Keeps the way back from element to texture, one entry per element added: if texture 1 of
        // 0, 1 and 2 has an empty list, the entries are 0 and 2.
        data->m_elementTextureIndices.push_back(t);
    }
}

void Frise::clearMeshStaticData() {
    FriezeMeshStaticData* data = m_meshStaticData;
    if (!data)
        return;
    if (ZOK_VertexBuffer* vb = data->m_mesh.m_vertexBuffer) {
        ZOK_ASSERT_MSG(GFXAdapter::instance(), "start-up makes the renderer, which outlives the friezes");
        // The mesh leaves the render lists before its buffers are freed, as the lists are given
        // its address.
        if (GFXAdapter* gfx = GFXAdapter::instance())
            gfx->removePrimitiveFromRenderLists(GFX_ITF_MESH, &data->m_mesh);
        FreeVB(vb);
        data->m_mesh.m_vertexBuffer = nullptr;
    }
    for (ZOK_MeshElement& element : data->m_mesh.m_elements)
        if (element.m_indexBuffer) {
            FreeIB(element.m_indexBuffer);
            element.m_indexBuffer = nullptr;
        }
    delete data;
    m_meshStaticData = nullptr;
    // Emptied along with the data, so the bounds of a mesh that is gone are not taken for current
    // ones.
    m_meshStaticBounds.setEmpty();
}

} // namespace ZOK
