// The animated frieze mesh: the strips, quads and corners of the static
// mesh with 64-byte vertices whose upper border vertices carry the sway
// parameters of the configuration's vertex animation (phases stepping from
// one upper vertex to the next); corner vertices copy the data of the outer
// vertex before the corner. Before upload the swaying vertices move behind
// the still ones, whose count the first vertex carries for the renderer.
#include <cmath>
#include <cstring>

#include "core/math/Bezier4.h"
#include "core/math/Trigonometry.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/FriezeMeshAnimData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

namespace {

// Room for `extra` more zero-filled vertices.
void growVertices(Frise::AnimVertexList& vertices, u32 extra) {
    const u32 count = vertices.size();
    // Growing can move the storage, so a reference to a vertex taken before this call must not be
    // used after it; the callers keep indices instead.
    if (vertices.capacity() < count + extra)
        vertices.reserve(count * 2 + extra);
    vertices.resize(count + extra);
    // The zero fill has a meaning: a vertex that never gets sway data keeps a zero m_scale and so
    // counts as still in isAnimated.
    std::memset(static_cast<void*>(vertices.data() + count), 0, extra * sizeof(VertexPNC3T));
}

// Only m_scale decides; a configuration with both scales zero leaves its upper vertices among the
// still ones, whatever the other sway fields hold.
bool isAnimated(const VertexPNC3T& v) { return v.m_scale.x != 0.f || v.m_scale.y != 0.f; }

} // namespace

// --- vertices --------------------------------------------------------------------

void Frise::setVtxAnim(const VertexAnim& anim, VertexPNC3T& v, const Vec2d& direction) {
    // w holds three running angles in the shared recompute data: w[0] for the rotation, w[1] for
    // the cosine phase and w[2] for the sine phase. Each call uses the current values and then
    // advances them, so the order of calls decides the sway. With a step of 0.5 from 0, three
    // vertices get 0, 0.5 and 1.
    f32* w = m_recomputeData.m_vertexAnimWork;
    v.m_amplitude = Vec2d(anim.m_amplitudeX, anim.m_amplitudeY);
    v.m_phase = Vec2d(std::cos(w[1]), std::sin(w[2]));
    v.m_scale = Vec2d(anim.m_scaleX, anim.m_scaleY);
    v.m_rotation = Vec2d(std::cos(w[0]), std::sin(w[0]));
    w[0] += anim.m_rotationStep;
    w[1] += anim.m_cosPhaseStep;
    w[2] += anim.m_sinPhaseStep;
    const f32 h = anim.m_useDirection ? anim.m_direction : std::atan2(direction.y, direction.x);
    v.m_direction = Vec2d(std::cos(h), std::sin(h));
}

// The phases are copied rather than computed, so the running angles do not advance and the target
// sways in step with its source. Position, UV and colour stay with the target.
void Frise::copyVtxAnim(VertexPNC3T& to, const VertexPNC3T& from) {
    to.m_amplitude = from.m_amplitude;
    to.m_phase = from.m_phase;
    to.m_scale = from.m_scale;
    to.m_rotation = from.m_rotation;
    to.m_direction = from.m_direction;
}

void Frise::appendAnimPair(const VertexAnim& anim, AnimVertexList& vertices, const Vec2d& down, const Vec2d& up,
                           const Vec2d& uvDown, const Vec2d& uvUp, u32 colorDown, u32 colorUp, const Vec2d& direction) {
    const FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 at = vertices.size();
    growVertices(vertices, 2);
    VertexPNC3T& d = vertices[at];
    d.m_pos = Vec3d(down, r.m_zDown);
    d.m_uv = uvDown;
    d.m_color = colorDown;
    VertexPNC3T& u = vertices[at + 1];
    u.m_pos = Vec3d(up, r.m_zUp);
    u.m_uv = uvUp;
    u.m_color = colorUp;
    setVtxAnim(anim, u, direction);
}

// Opens a strip at the start of the edge: the new pair becomes the near side of the next quad, and
// m_stripOpen tells the callers that idxDown and idxUp are usable.
void Frise::buildVB_Anim_addVtxOnStartPosEdge(const VertexAnim& anim, const edgeFrieze& edge, AnimVertexList& vertices,
                                              u32 colorUp, u32 colorDown, u16& idxUp, u16& idxDown, Vec2d& uvUp,
                                              Vec2d& uvDown) {
    appendAnimPair(anim, vertices, edge.m_points[0], edge.m_points[1], uvDown, uvUp, colorDown, colorUp,
                   edge.m_direction);
    idxDown = u16(vertices.size() - 2);
    idxUp = u16(vertices.size() - 1);
    m_recomputeData.m_stripOpen = 1;
}

void Frise::buildVB_Anim_addVtxOnStopPosEdge(const VertexAnim& anim, const edgeFrieze& edge, AnimVertexList& vertices,
                                             u32 colorUp, u32 colorDown, u16& idxUp, u16& idxDown, Vec2d& uvUp,
                                             Vec2d& uvDown) {
    appendAnimPair(anim, vertices, edge.m_points[2], edge.m_points[3], uvDown, uvUp, colorDown, colorUp,
                   edge.m_direction);
    idxDown = u16(vertices.size() - 2);
    idxUp = u16(vertices.size() - 1);
    m_recomputeData.m_stripOpen = 1;
}

void Frise::addIndex_Anim_Quad(AnimVertexList& vertices, AnimIndexList& indices, u16& idxDown, u16& idxUp, int flip) {
    const u32 count = vertices.size();
    const u16 d0 = idxDown;
    const u16 u0 = idxUp;
    const u16 d1 = u16(count - 2);
    const u16 u1 = u16(count - 1);
    setFlipQuadWithAlphaBorder(flip, vertices[d0].m_color, vertices[d1].m_color);
    const u16 quad[6] = {d0, u0, flip ? d1 : u1, flip ? u0 : d0, u1, d1};
    frieze::appendAll(indices, quad, 6);
    idxDown = d1;
    idxUp = u1;
}

void Frise::buildVB_Anim_Quad(const VertexAnim& anim, AnimVertexList& vertices, AnimIndexList& indices,
                              const Vec2d* pos, const Vec2d* uv, const u32* colors, int flip, int animStart,
                              int animStop) {
    const FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 first = vertices.size();
    growVertices(vertices, 4);
    const Vec2d direction = pos[2] - pos[0];
    for (u32 k = 0; k < 4; ++k) {
        VertexPNC3T& v = vertices[first + k];
        v.m_pos = Vec3d(pos[k], (k & 1) ? r.m_zUp : r.m_zDown);
        v.m_uv = uv[k];
        v.m_color = colors[k];
        if ((k == 1 && animStart) || (k == 3 && animStop))
            setVtxAnim(anim, v, direction);
    }
    u16 idxDown = u16(first);
    u16 idxUp = u16(first + 1);
    addIndex_Anim_Quad(vertices, indices, idxDown, idxUp, flip);
}

// --- strips --------------------------------------------------------------------------

void Frise::buildVB_Anim_EdgeRun(FriseConfig* config, EdgeList& edges, const edgeRun& run, AnimVertexList& vertices,
                                 AnimIndexList& indices, u32 colorUp, u32 colorDown, u32 colorUpEnds, u32 colorDownEnds,
                                 u16& idxUp, u16& idxDown, Vec2d& uvUp, Vec2d& uvDown, f32 uvXRatio) const {
    FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 n = r.m_edgeListCount;
    if (!config || !n || !run.m_edgeCount)
        return;
    const VertexAnim& anim = config->m_vertexAnim;
    const bool loop = m_pointsList.isLooping();
    const f32 shift = config->m_visualOffset * r.m_height;
    r.m_stripOpen = 0;

    const u32 idFirst = run.m_idEdgeStart % n;
    const edgeFrieze& first = edges[idFirst];
    if (!isEdgeWithHoleVisual(first) && !first.m_snap) {
        const edgeFrieze* before = (idFirst != 0 || loop) ? &edges[getIdEdgeLast(idFirst)] : nullptr;
        if (before && isEdgeWithHoleVisual(*before)) {
            // Next to a hole the strip starts earlier by the visual offset times the height:
            // offset 0.25 and height 2 move it back by 0.5 along the edge. The upper point keeps
            // its distance from the lower one, and the pair has the plain border colours, not the
            // end colours.
            const Vec2d down = first.m_points[0] - first.m_direction * shift;
            const Vec2d up = down + (first.m_points[1] - first.m_points[0]);
            appendAnimPair(anim, vertices, down, up, uvDown, uvUp, colorDown, colorUp, first.m_direction);
            idxDown = u16(vertices.size() - 2);
            idxUp = u16(vertices.size() - 1);
            r.m_stripOpen = 1;
        } else {
            buildVB_Anim_addVtxOnStartPosEdge(anim, first, vertices, colorUpEnds, colorDownEnds, idxUp, idxDown, uvUp,
                                              uvDown);
        }
    }

    // These come back from buildVB_Anim_EdgeRunCorner with the UV correction the last corner left
    // over, which the closing quad below still has to apply.
    f32 offsetUp = 0.f;
    f32 offsetDown = 0.f;
    buildVB_Anim_EdgeRunCorner(config, edges, run, vertices, indices, colorUp, colorDown, idxUp, idxDown, uvUp, uvDown,
                               offsetUp, offsetDown, uvXRatio);

    const u32 idLast = (run.m_idEdgeStart + run.m_edgeCount - 1) % n;
    const edgeFrieze& last = edges[idLast];
    if (last.m_snap || isEdgeWithHoleVisual(last))
        return;
    // The strip is closed here if the edge before was a hole, and the last edge then needs its own
    // start pair.
    if (!r.m_stripOpen)
        buildVB_Anim_addVtxOnStartPosEdge(anim, last, vertices, colorUp, colorDown, idxUp, idxDown, uvUp, uvDown);
    Vec2d down = last.m_points[2];
    Vec2d up = last.m_points[3];
    const edgeFrieze* after = (idLast + 1 < n || loop) ? &edges[getIdEdgeNext(idLast)] : nullptr;
    if (after && isEdgeWithHoleVisual(*after)) {
        down += last.m_direction * shift;
        up += last.m_direction * shift;
    }
    // Both borders advance by the edge's own length plus what the corner left over. With ratio 1,
    // m_normUv 2, coefficient 0.5 and offsets -0.1 above and 0 below, the steps are 0.9 and 1; the
    // upper step is then the shorter and the flip is 1.
    const f32 s = uvXRatio * last.m_normUv * run.m_coeff;
    uvUp.x += s + offsetUp;
    uvDown.x += s + offsetDown;
    appendAnimPair(anim, vertices, down, up, uvDown, uvUp, colorDownEnds, colorUpEnds, last.m_direction);
    addIndex_Anim_Quad(vertices, indices, idxDown, idxUp, (offsetUp - offsetDown) < 0.f ? 1 : 0);
}

void Frise::buildVB_Anim_EdgeRunCorner(FriseConfig* config, EdgeList& edges, const edgeRun& run,
                                       AnimVertexList& vertices, AnimIndexList& indices, u32 colorUp, u32 colorDown,
                                       u16& idxUp, u16& idxDown, Vec2d& uvUp, Vec2d& uvDown, f32& uvXOffsetUp,
                                       f32& uvXOffsetDown, f32 uvXRatio) const {
    FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 n = r.m_edgeListCount;
    const VertexAnim& anim = config->m_vertexAnim;
    u32 k = 1;
    // corner keeps the edge before in m_edgeLast, and each way through the loop must set it to
    // cur, or the next corner would join the wrong edges.
    CornerRounder corner;
    corner.bindRun(edges[run.m_idEdgeStart % n], run, config, idxUp, idxDown, uvXRatio, uvUp, uvDown, uvXOffsetUp,
                   uvXOffsetDown, k);

    for (; k < run.m_edgeCount; ++k) {
        edgeFrieze& cur = edges[(run.m_idEdgeStart + k) % n];
        edgeFrieze& last = *corner.m_edgeLast;
        corner.m_edgeCur = &cur;
        if (isEdgeWithHoleVisual(last)) {
            r.m_stripOpen = 0;
            // A hole draws nothing, yet its length still moves the UVs so that the texture
            // continues in step behind it. The corner offsets are used up by this and reset.
            updateUvs(run, last, uvUp, uvDown, uvXRatio, uvXOffsetUp, uvXOffsetDown);
            uvXOffsetUp = uvXOffsetDown = 0.f;
            corner.m_edgeLast = &cur;
            continue;
        }
        if (!last.m_snap) {
            if (!r.m_stripOpen)
                buildVB_Anim_addVtxOnStartPosEdge(anim, last, vertices, colorUp, colorDown, idxUp, idxDown, uvUp,
                                                  uvDown);
            // The UVs must advance before the stop pair is appended, because the pair stores them.
            updateUvs(run, last, uvUp, uvDown, uvXRatio, uvXOffsetUp, uvXOffsetDown);
            // The stop pair stays at the edge's stop, also before a hole.
            appendAnimPair(anim, vertices, last.m_points[2], last.m_points[3], uvDown, uvUp, colorDown, colorUp,
                           last.m_direction);
            addIndex_Anim_Quad(vertices, indices, idxDown, idxUp, cur.m_cornerAngle < 0.f ? 1 : 0);
            uvXOffsetUp = uvXOffsetDown = 0.f;
        }
        if (isEdgeWithHoleVisual(cur)) {
            r.m_stripOpen = 0;
            corner.m_edgeLast = &cur;
            continue;
        }
        // After a snapped edge there may be no open strip, so a pair at its stop gives the corner
        // a centre and an outer vertex to start from.
        if (!r.m_stripOpen)
            buildVB_Anim_addVtxOnStopPosEdge(anim, last, vertices, colorUp, colorDown, idxUp, idxDown, uvUp, uvDown);
        buildVB_Anim_Corner(vertices, indices, corner);
        corner.m_edgeLast = &cur;
    }
    // The loop advances the UVs over a hole only when another edge follows it. A hole at the end
    // of the run is made up for here, since buildVB_Anim_EdgeRun returns early on it.
    if (isEdgeWithHoleVisual(*corner.m_edgeLast))
        updateUvs(run, *corner.m_edgeLast, uvUp, uvDown, uvXRatio, 0.f, 0.f);
}

// --- corners -------------------------------------------------------------------------

void Frise::buildVB_Anim_Corner(AnimVertexList& vertices, AnimIndexList& indices, CornerRounder& c) const {
    const edgeFrieze& cur = *c.m_edgeCur;
    const edgeFrieze& last = *c.m_edgeLast;
    if (cur.m_cornerAngle == 0.f)
        return;
    setCornerSides(c);
    // Every vertex of the corner sways like the outer vertex before it.
    const u32 source = *c.m_idxOuter;
    c.m_colorOuter = vertices[source].m_color;
    // The indices form a fan. These two open the first triangle, each fan vertex closes one and
    // opens the next, and the closing vertex ends the last. With centre C, source S and fan
    // vertices 1 and 2 the list is C S 1, C 1 2, C 2 closing. Leaving out one push would shift all
    // triangles after it.
    indices.push_back(*c.m_idxCenter);
    indices.push_back(*c.m_idxOuter);
    if (c.m_config->m_smooth) {
        if (isHeightEqual(last, cur))
            buildVB_Anim_CornerRounder(vertices, indices, c, source);
        else
            buildVB_Anim_CornerRounderBlending(vertices, indices, c, source);
    } else {
        buildVB_Anim_CornerSquare(vertices, indices, c, source);
    }
    // The step before reserved one vertex more than it filled and left m_idxOuter on it. Using
    // m_posStop itself rather than a last computed position makes the corner end exactly at its
    // stop point.
    VertexPNC3T& closing = vertices[*c.m_idxOuter];
    closing.m_pos = Vec3d(c.m_posStop, c.m_zOuter);
    closing.m_uv = *c.m_uvOuter;
    closing.m_color = c.m_colorOuter;
    if (*c.m_idxOuter != source)
        copyVtxAnim(vertices[*c.m_idxOuter], vertices[source]);
    indices.push_back(*c.m_idxOuter);
}

// Fills a vertex that growVertices has already made; the caller must have set m_uvOuter for it.
// The first index ends the current triangle, the next two begin another, and m_idxOuter moves to
// the next reserved vertex.
void Frise::emitAnimCornerFanVertex(AnimVertexList& vertices, AnimIndexList& indices, CornerRounder& c,
                                    const Vec2d& pos, u32 source) {
    VertexPNC3T& v = vertices[*c.m_idxOuter];
    v.m_pos = Vec3d(pos, c.m_zOuter);
    v.m_uv = *c.m_uvOuter;
    v.m_color = c.m_colorOuter;
    copyVtxAnim(v, vertices[source]);
    indices.push_back(*c.m_idxOuter);
    indices.push_back(*c.m_idxCenter);
    indices.push_back(*c.m_idxOuter);
    ++*c.m_idxOuter;
}

void Frise::buildVB_Anim_CornerRounder(AnimVertexList& vertices, AnimIndexList& indices, CornerRounder& c,
                                       u32 source) const {
    const edgeFrieze& cur = *c.m_edgeCur;
    u32 steps;
    f32 stepAngle, stepU, halfU;
    setCornerRounderDatas(c.m_config, cur, c.m_edgeRun->m_coeff, steps, stepAngle, stepU, halfU, *c.m_uvXRatio);
    updateEdgeCornerUvs(c, vertices[*c.m_idxOuter].m_uv.x, halfU, halfU);

    *c.m_idxOuter = u16(vertices.size());
    // The loop fills steps - 1 of these and the last is left for the closing vertex: with steps =
    // 4 the loop fills three.
    growVertices(vertices, steps);
    f32 cs, sn;
    CosSin_0_2pi_a(cur.m_cornerAngle >= 0.f ? -stepAngle : stepAngle, &cs, &sn);
    for (u32 i = 1; i < steps; ++i) {
        c.m_uvOuter->x += stepU;
        c.m_posStart = frieze::rotateAbout(c.m_posStart, c.m_posCenter, cs, sn);
        emitAnimCornerFanVertex(vertices, indices, c, c.m_posStart, source);
    }
    c.m_uvOuter->x += stepU;
}

void Frise::buildVB_Anim_CornerRounderBlending(AnimVertexList& vertices, AnimIndexList& indices, CornerRounder& c,
                                               u32 source) const {
    const edgeFrieze& cur = *c.m_edgeCur;
    const edgeFrieze& last = *c.m_edgeLast;
    const f32 k = getCoeffScaleStepFanToBlend(cur, last);
    const u32 steps = getCornerStepNb(std::fabs(cur.m_cornerAngle), c.m_config->m_smoothFactor, k);
    // With unequal heights one circle about the centre cannot join both outer points, so a curve
    // replaces it. Its inner control points start as the end points and are then handed to
    // buildOutline_initPosCornerRounderBlending.
    Bezier4<Vec2d> curve(c.m_posStart, c.m_posStart, c.m_posStop, c.m_posStop);
    buildOutline_initPosCornerRounderBlending(last, cur, curve.m_p1, curve.m_p2, 1.f, 1.f);

    // Kept because the UV update needs the old outer vertex, but can run only after the whole
    // curve has been measured.
    const u16 before = *c.m_idxOuter;
    const u32 firstCurve = vertices.size();
    *c.m_idxOuter = u16(firstCurve);
    growVertices(vertices, steps);
    const f32 ratio = *c.m_uvXRatio * c.m_edgeRun->m_coeff;
    f32 total = 0.f;
    Vec2d previous = curve.m_p0;
    for (u32 i = 1; i < steps; ++i) {
        const Vec2d p = curve.getPos(f32(i) / f32(steps));
        // The texture follows the sampled chords, not the parameter, so uneven spacing of the
        // points does not stretch it. With steps = 4 the points lie at 0.25, 0.5 and 0.75.
        total += ratio * frieze::distance(p, previous);
        previous = p;
        VertexPNC3T& v = vertices[*c.m_idxOuter];
        v.m_pos = Vec3d(p, c.m_zOuter);
        v.m_uv = Vec2d(c.m_uvOuter->x + total, c.m_uvOuter->y);
        v.m_color = c.m_colorOuter;
        copyVtxAnim(v, vertices[source]);
        indices.push_back(*c.m_idxOuter);
        indices.push_back(*c.m_idxCenter);
        indices.push_back(*c.m_idxOuter);
        ++*c.m_idxOuter;
    }
    total += ratio * frieze::distance(curve.m_p3, previous);
    f32 half = total * 0.5f;
    updateEdgeCornerUvs(c, vertices[before].m_uv.x, half, half);
    if (cur.m_snap && *c.m_idEdgeInRun == c.m_edgeRun->m_edgeCount - 1)
        half *= 2.f;
    // The fan was written before the total was known, so it is shifted back now: chords of 1, 1
    // and 2 at ratio 1 give total 4 and half 2, and the offsets 1 and 2 become -1 and 0.
    if (!last.m_snap && steps > 1)
        for (u32 i = 0; i + 1 < steps; ++i)
            vertices[firstCurve + i].m_uv.x -= half;
    c.m_uvOuter->x += total;
}

void Frise::buildVB_Anim_CornerSquare(AnimVertexList& vertices, AnimIndexList& indices, CornerRounder& c,
                                      u32 source) const {
    const f32 ratio = *c.m_uvXRatio;
    const f32 coeff = c.m_edgeRun->m_coeff;
    const f32 angle = c.m_edgeCur->m_cornerAngle;
    // a1 covers the way from the start to the corner point, a2 from there to the stop. With equal
    // heights both ways count as the same length, so a1 is reused.
    const f32 a1 = getCornerSquareArcBy2(angle, coeff, c.m_posStart - c.m_posCorner, ratio);
    const f32 a2 = isHeightEqual(*c.m_edgeLast, *c.m_edgeCur)
                       ? a1
                       : getCornerSquareArcBy2(angle, coeff, c.m_posStop - c.m_posCorner, ratio);
    updateEdgeCornerUvs(c, vertices[*c.m_idxOuter].m_uv.x, a1, a2);

    *c.m_idxOuter = u16(vertices.size());
    growVertices(vertices, 2);
    c.m_uvOuter->x += a1;
    emitAnimCornerFanVertex(vertices, indices, c, c.m_posCorner, source);
    c.m_uvOuter->x += a2;
}

// --- the mesh ----------------------------------------------------------------------

void Frise::reorderVertexAndIndexListByAnim(AnimVertexList& vertices, AnimIndexList* indexLists, u32 listCount) {
    const u32 n = vertices.size();
    // One vertex has nothing to move (and no vertex 1 to search from).
    if (n < 2)
        return;
    VertexPNC3T* v = vertices.data();
    // Searches downwards for a still vertex and stops at 1, so vertex 0 is never returned and the
    // unsigned counter cannot wrap.
    auto findStill = [v](u32 from) {
        for (u32 i = from; i >= 1; --i)
            if (!isAnimated(v[i]))
                return i;
        return 1u;
    };
    u32 last = findStill(n - 1);
    u16* remap = static_cast<u16*>(Memory::mallocCategory(sizeof(u16) * n, MemoryId::mId_Frieze));
    for (u32 i = 0; i < n; ++i)
        remap[i] = u16(i);
    // Swaps each swaying vertex at the front with the last still one. For still (S) and swaying
    // (A) vertices S A S A S A, last starts at 4; vertices 1 and 4 change places, giving S S S A A
    // A, and last becomes 2. Each swap is written both ways in remap.
    for (u32 j = 0; j < last; ++j) {
        if (!isAnimated(v[j]))
            continue;
        const VertexPNC3T swap = v[j];
        v[j] = v[last];
        v[last] = swap;
        remap[last] = u16(j);
        remap[j] = u16(last);
        last = last > 1 ? findStill(last - 1) : 1u;
    }
    for (u32 l = 0; l < listCount; ++l) {
        u16* index = indexLists[l].data();
        for (u32 i = 0; i < indexLists[l].size(); ++i)
            if (index[i] < n)
                index[i] = remap[index[i]];
    }
    Memory::free(remap);
    // Written after the swaps, which could otherwise carry it away from vertex 0. For the six
    // vertices traced above last is 2 and the count 3.
    v[0].m_amplitude.x = f32(1 + last);
}

void Frise::buildMesh_Anim(AnimVertexList& vertices, AnimIndexList* indexLists, const Matrix44* matrix) {
    const FriseConfig* config = getConfig();
    if (vertices.size() < 3 || !config || isMeshTooLarge(vertices.size()))
        return;
    const FriezeRecomputeData_Static& r = m_recomputeData;
    // m_meshAnimData is overwritten without a release, so clearMeshAnimData has to come first when
    // data exists.
    FriezeMeshAnimData* data = new (MemoryId::mId_Frieze) FriezeMeshAnimData();
    m_meshAnimData = data;
    // Must precede the bounds and both uploads, because it moves vertices and rewrites indices
    // together.
    reorderVertexAndIndexListByAnim(vertices, indexLists, r.m_animElementCount);

    AABBBuilder bounds;
    const u32 vertexCount = vertices.size();
    const VertexPNC3T* v = vertices.data();
    for (u32 l = 0; l < r.m_animElementCount; ++l) {
        const u16* index = indexLists[l].data();
        for (u32 i = 0; i < indexLists[l].size(); ++i)
            if (index[i] < vertexCount)
                bounds.grow(Vec2d(v[index[i]].m_pos.x, v[index[i]].m_pos.y));
    }
    data->m_aabb = bounds;
    if (matrix)
        std::memcpy(data->m_mesh.m_matrix.m, matrix->m, sizeof(matrix->m));

    if (GFXAdapter* gfx = GFXAdapter::instance()) {
        ZOK_VertexBuffer* vb =
            gfx->createVertexBuffer(vertexCount, AnimVertexFormat, sizeof(VertexPNC3T), 0, AnimVertexKind);
        void* out = nullptr;
        if (vb && gfx->getVertexBufferManager().LockVertexBuffer(vb, &out)) {
            std::memcpy(out, vertices.data(), vertexCount * sizeof(VertexPNC3T));
            gfx->getVertexBufferManager().UnlockVertexBuffer(vb);
        }
        data->m_mesh.m_vertexBuffer = vb;
    }
    for (u32 t = 0; t < config->m_textureConfigs.size(); ++t) {
        const MeshElementRouter* router = getRoutingElement(Routing_AnimEdge, t);
        if (!router || router->m_elementIndex >= r.m_animElementCount)
            continue;
        const AnimIndexList& list = indexLists[router->m_elementIndex];
        if (list.empty())
            continue;
        ZOK_MeshElement& element = data->m_mesh.addElement();
        setMeshElement(element, config, list.size(), t);
        element.m_material.m_matType = AnimMaterialType;
        if (ZOK_IndexBuffer* ib = element.m_indexBuffer) {
            void* out = nullptr;
            ib->Lock(&out);
            if (out) {
                std::memcpy(out, list.data(), list.size() * sizeof(u16));
                ib->Unlock();
            }
        }
        // Empty lists get no element, and this list gains one entry for each element added, so the
        // same position in both belongs together.
        data->m_elementTextureIndices.push_back(t);
    }
}

void Frise::clearMeshAnimData() {
    FriezeMeshAnimData* data = m_meshAnimData;
    if (!data)
        return;
    if (ZOK_VertexBuffer* vb = data->m_mesh.m_vertexBuffer) {
        // Removed from the render lists before the buffers go, or the renderer could be left with
        // a mesh whose buffers are freed.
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
    m_meshAnimData = nullptr;
}

// out needs room for four floats: cosine and sine of the running phase, then of m_animPhase. With
// time 2, speed 3 and offset 0.5 the running phase is 6.5; without an animation the speed counts
// as 0 and only the offset remains.
void Frise::getvParamsMeshAnim(const VertexAnim* anim, f32* out) const {
    const f32 a = m_time * (anim ? anim->m_speed : 0.f) + m_animPhaseOffset;
    CosSin_0_2pi_a(a, &out[0], &out[1]);
    CosSin_0_2pi_a(m_animPhase, &out[2], &out[3]);
}

} // namespace ZOK
