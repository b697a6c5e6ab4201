// A frieze's filling: the polygon enclosed by the frieze at each edge run's
// fill offset, cleaned of tiny and collinear steps, triangulated and drawn
// with the filling texture mapped in world space (so that neighbouring
// friezes tile), and the fill gradient that the Generic method may lay
// over the strip.
#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "core/math/FillNgon.h"
#include "core/math/Trigonometry.h"
#include "engine/frieze/FriezeBuilder.h"
#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

namespace {

// Smallest squared distance between consecutive filling points.
constexpr f32 edgeFill_sqrNormMin = 1e-4f;
// A point this close to the line through its neighbours is dropped.
constexpr f32 edgeFill_distMaxToSkipParallelEdge = 0.01f;

} // namespace

// The texture mapping shared by the filling and its gradient: rotation,
// repeat size (inverted; 0 keeps 0) and the frieze's fill offset.
struct Frise::FillMapping {
    // These defaults describe an unrotated mapping: cosine 1, sine 0.
    f32 c = 1.f;
    f32 s = 0.f;
    // Reciprocals of the repeat size, so uv() multiplies instead of dividing. A 0 here pins that
    // texture coordinate to 0.
    f32 kx = 0.f;
    f32 ky = 0.f;
    Vec2d offset;
    Vec2d origin; // added to each point: the frieze's position, or 0 for a moving frieze
    Vec2d uv(const Vec2d& p) const {
        const Vec2d q = p + origin;
        // The second row is negated, so v falls as y rises. With angle 0, no offset or origin and
        // a repeat size of 2 by 2, the point (3, 1) maps to (1.5, -0.5).
        return Vec2d((c * q.x - s * q.y + offset.x) * kx, (-s * q.x - c * q.y - offset.y) * ky);
    }
};

Frise::FillMapping Frise::getFillMapping(const FriseConfig* config) const {
    FillMapping m;
    CosSin_0_2pi_a(config->m_fillAngle, &m.c, &m.s);
    m.kx = config->m_fillScale.x;
    m.ky = config->m_fillScale.y;
    // The scale is applied before the inversion below, so a frieze scaled by 2 repeats its texture
    // over twice the distance. The absolute value keeps a mirrored frieze from flipping the
    // texture.
    if (config->m_useFriezeScale) {
        m.kx *= std::fabs(m_scale.x);
        m.ky *= std::fabs(m_scale.y);
    }
    // A repeat size of 0 stays 0 rather than dividing by zero.
    m.kx = m.kx != 0.f ? 1.f / m.kx : 0.f;
    m.ky = m.ky != 0.f ? 1.f / m.ky : 0.f;
    m.offset = m_fillOffset;
    m.origin = m_isDynamicRequested ? Vec2d() : get2DPos();
    return m;
}

// The texture chosen by the run overrides the frieze-wide offset. A negative or out-of-range
// texture index falls back to the configuration's own value.
f32 Frise::getFillOffSet(const FriseConfig* config, const edgeRun& run) {
    if (run.m_idTex >= 0 && u32(run.m_idTex) < config->m_textureConfigs.size())
        return frieze::clamp01(config->m_textureConfigs[u32(run.m_idTex)].m_fillOffset);
    return frieze::clamp01(config->m_fillOffset);
}

// Measures the distance from b to the infinite line through a and c, by projecting c-to-b on the
// unit normal. With a (0, 0), c (10, 0) and b (5, 0.005) the distance is 0.005, within a tolerance
// of 0.01. A b beyond either end of the segment can pass too.
bool Frise::isParallelEdges(const Vec2d& a, const Vec2d& b, const Vec2d& c, f32 tolerance) {
    const Vec2d d = a - c;
    const Vec2d n = frieze::normalised(Vec2d(-d.y, d.x));
    const Vec2d toB = b - c;
    return std::fabs(n.x * toB.x + n.y * toB.y) <= tolerance;
}

void Frise::setFillingSafe(const FriseConfig* config, const Outline& in, Outline& out) {
    constexpr f32 inf = std::numeric_limits<f32>::infinity();
    // Infinite start values make the first step infinitely long, so the first point is never
    // dropped as too close.
    Vec2d last(inf, inf);
    Vec2d before(-inf, -inf);
    u32 count = 0;
    // A zero frieze-wide offset turns merging off, and buildVB_FillGradient relies on this when it
    // zeroes the offsets.
    const bool merge = config->m_fillOffset != 0.f;
    out.clear();
    for (u32 i = 0; i < in.size(); ++i) {
        const Vec2d& p = in[i];
        const Vec2d step = p - last;
        // The distance is taken from the last kept point, not from the previous input point, so a
        // series of tiny steps still yields a point once it has moved 0.01 units in total.
        if (step.x * step.x + step.y * step.y < edgeFill_sqrNormMin)
            continue;
        // Needs two kept points, which also guarantees that before is finite. The new point
        // replaces the last one while before stays put, so (0,0), (1,0), (2,0), (3,0) shrinks to
        // (0,0), (3,0).
        if (count > 1 && merge && isParallelEdges(p, last, before, edgeFill_distMaxToSkipParallelEdge)) {
            out[out.size() - 1] = p;
            last = p;
            continue;
        }
        out.push_back(p);
        ++count;
        before = last;
        last = p;
    }
}

void Frise::buildFilling_Points(const FriseConfig* config, Outline& outline, const EdgeList& edges,
                                const EdgeRunList& runs) const {
    const u32 edgeCount = m_recomputeData.m_edgeListCount;
    // The outline stays empty here, which buildFilling_VB then rejects for having too few points.
    if (!edgeCount || runs.empty())
        return;
    if (config->m_fillSmooth)
        outline.reserve(edgeCount * (u32(config->m_fillSmoothFactor) + 2));
    else
        outline.reserve(3 * (edgeCount + 1));
    const edgeRun* previous = nullptr;
    f32 previousOffset = -1.f;
    // On a loop the last run precedes the first, so the first corner is joined to it. An open
    // frieze passes a null previous run and an offset of -1 for its first run.
    if (m_pointsList.isLooping()) {
        previous = &runs[runs.size() - 1];
        previousOffset = getFillOffSet(config, *previous);
    } else {
        // The polygon closes straight across the open end.
        const edgeRun& lastRun = runs[runs.size() - 1];
        // Adding edgeCount before subtracting 1 keeps the sum from going below zero, and the
        // modulo brings it back in range: with 10 edges, a run of 3 starting at 7 gives (7 + 3 +
        // 10 - 1) % 10 = 9.
        const edgeFrieze& lastEdge = edges[(lastRun.m_idEdgeStart + lastRun.m_edgeCount + edgeCount - 1) % edgeCount];
        if (isEdgeWithHoleVisual(lastEdge) && lastEdge.m_idPoint + 1 < m_pointsList.getPosCount())
            outline.push_back(m_pointsList.getPosAt(lastEdge.m_idPoint + 1));
        else
            outline.push_back(getPosStopOnNormalEdge(&lastEdge, getFillOffSet(config, lastRun)));
        // The end point goes in before the start point, so the outline crosses the open end first
        // and then follows the runs in order. Swapping them would make the polygon cross itself.
        const edgeRun& firstRun = runs[0];
        const edgeFrieze& firstEdge = edges[firstRun.m_idEdgeStart % edgeCount];
        if (isEdgeWithHoleVisual(firstEdge) && firstEdge.m_idPoint < m_pointsList.getPosCount())
            outline.push_back(m_pointsList.getPosAt(firstEdge.m_idPoint));
        else
            outline.push_back(getPosStartOnNormalEdge(&firstEdge, getFillOffSet(config, firstRun)));
    }
    for (const edgeRun& run : runs) {
        const f32 t = getFillOffSet(config, run);
        if (config->m_fillSmooth) {
            buildOutline_StartEdgeRunCornerRounder(config, outline, edges, previous, run, previousOffset, t,
                                                   config->m_fillSmoothFactor, 0);
            buildOutline_EdgeRunWithCornerRounder(config, outline, edges, run, t, config->m_fillSmoothFactor, 0, 0, 0);
        } else {
            // The square variant takes this run's offset before the previous one, the reverse of
            // the rounder call above.
            buildOutline_StartEdgeRunCornerSquare(config, outline, edges, previous, run, t, previousOffset, 0);
            buildOutline_EdgeRunWithCornerSquare(config, outline, edges, run, t, 0, 0, 0);
        }
        previous = &run;
        previousOffset = t;
    }
}

// Every rejection comes before the first write, so a false return leaves vertices and indices as
// they were.
bool Frise::buildFilling_VB(const FriseConfig* config, const Outline& outline, StaticVertexList& vertices,
                            IndexList& indices) {
    Outline points;
    setFillingSafe(config, outline, points);
    const u32 count = points.size();
    if (count <= 2)
        return false;
    // 16-bit indices: a filling that would take the mesh past their range
    // is not built (a data error on the frieze).
    if (isMeshTooLarge(vertices.size() + count))
        return false;
    // A simple polygon of n points gives n - 2 triangles, or 3n - 6 indices, which fits in 4n.
    std::vector<u16> triangles(4 * count);
    // The larger triangulation gives the same triangles past the small one's
    // limit; beyond its own the polygon gets none.
    u32 triangleCount = 0;
    if (count <= Space_HACH_2DLInes::MaxPoints)
        triangleCount = FillNgon(points.data(), count, triangles.data());
    else if (count <= FillNgonLargeMaxPoints)
        triangleCount = FillNgonLarge(points.data(), count, triangles.data());
    if (3 * triangleCount < 3)
        return false;
    const FillMapping mapping = getFillMapping(config);
    // The texture index is not checked here; buildFilling has already validated it.
    const u32 color = config->m_textureConfigs[u32(config->m_fillTextureIndex)].m_color.getAsU32();
    // The vertex list may already hold other geometry, so the triangulation's indices are shifted
    // by its size: with base 100, triangle 0, 1, 2 becomes 100, 101, 102.
    const u32 base = vertices.size();
    vertices.reserve(base + count);
    for (u32 i = 0; i < count; ++i) {
        VertexPCT v;
        v.m_pos = Vec3d(points[i].x, points[i].y, 0.f);
        v.m_color = color;
        v.m_uv = mapping.uv(points[i]);
        vertices.push_back(v);
    }
    indices.reserve(std::max<u32>(128, indices.size() + 3 * triangleCount));
    for (u32 i = 0; i < 3 * triangleCount; ++i)
        indices.push_back(u16(base + triangles[i]));
    return true;
}

bool Frise::buildFilling(EdgeList& edges, EdgeRunList& runs, StaticVertexList& vertices, IndexList* indexLists) {
    const FriseConfig* config = getConfig();
    if (!config || config->m_fillTextureIndex < 0 ||
        u32(config->m_fillTextureIndex) >= config->m_textureConfigs.size() || runs.empty())
        return false;
    // The router picks which index list receives the triangles, so indexLists must reach at least
    // its element index.
    const MeshElementRouter* router = getRoutingElement(Routing_Fill, u32(config->m_fillTextureIndex));
    if (!router)
        return false;
    Outline outline;
    buildFilling_Points(config, outline, edges, runs);
    return buildFilling_VB(config, outline, vertices, indexLists[router->m_elementIndex]);
}

void Frise::buildVB_FillGradient(EdgeList& edges, StaticVertexList& vertices, IndexList* indexLists) {
    FriseConfig* config = getConfig();
    if (!config || config->m_fillTextureIndex < 0 || u32(config->m_fillTextureIndex) >= config->m_textureConfigs.size())
        return;
    const MeshElementRouter* router = getRoutingElement(Routing_Fill, u32(config->m_fillTextureIndex));
    const u32 edgeCount = m_recomputeData.m_edgeListCount;
    if (!router || !edgeCount || edges.size() < edgeCount)
        return;
    // The filling built afterwards follows the lower border (and merges no
    // collinear points): this changes the shared configuration.
    config->m_fillOffset = 0.f;
    for (FriseTextureConfig& tc : config->m_textureConfigs)
        tc.m_fillOffset = 0.f;
    // Unaffected by the zeroing above, since the mapping reads the frieze's own m_fillOffset and
    // not the configuration's.
    const FillMapping mapping = getFillMapping(config);
    const FriseTextureConfig& fill = config->m_textureConfigs[u32(config->m_fillTextureIndex)];
    const u32 lower = fill.m_color.getAsU32();
    // Clears the lowest byte and keeps the other three: 0x11223344 becomes 0x11223300.
    const u32 upper = lower & 0xFFFFFF00u;
    // Alternates in the same order as the corners given to quad: lower, upper, lower, upper.
    const u32 colors[4] = {lower, upper, lower, upper};
    IndexList& indices = indexLists[router->m_elementIndex];
    auto quad = [&](const Vec2d& a, const Vec2d& b, const Vec2d& c, const Vec2d& d) {
        const Vec2d pos[4] = {a, b, c, d};
        const Vec2d uv[4] = {mapping.uv(a), mapping.uv(b), mapping.uv(c), mapping.uv(d)};
        buildVB_Static_Quad(vertices, indices, pos, uv, colors, 1);
    };
    // Each quad spans from one edge's start corner to the next edge's, so the last edge has no
    // successor here and is handled separately below.
    for (u32 i = 0; i + 1 < edgeCount; ++i)
        quad(edges[i].m_interDown, edges[i].m_interUp, edges[i + 1].m_interDown, edges[i + 1].m_interUp);
    const edgeFrieze& last = edges[edgeCount - 1];
    if (m_pointsList.isLooping())
        quad(last.m_interDown, last.m_interUp, edges[0].m_interDown, edges[0].m_interUp);
    else
        quad(last.m_interDown, last.m_interUp, last.m_points[2], last.m_points[3]);
    // The border points squared onto their corners.
    const bool loop = m_pointsList.isLooping() != 0;
    // Entries 0 and 1 are an edge's lower and upper start, 2 and 3 its end. Each corner is also
    // written to the preceding edge's end, so neighbours meet exactly. On a loop, edge 0 updates
    // the last edge; on an open frieze the last edge keeps its own end points.
    for (u32 i = 0; i < edgeCount; ++i) {
        edgeFrieze& e = edges[i];
        e.m_points[0] = e.m_interDown;
        e.m_points[1] = e.m_interUp;
        if (i > 0 || loop) {
            edgeFrieze& previous = edges[(i + edgeCount - 1) % edgeCount];
            previous.m_points[2] = e.m_interDown;
            previous.m_points[3] = e.m_interUp;
        }
    }
}

} // namespace ZOK
