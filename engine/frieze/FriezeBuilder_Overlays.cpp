// The Overlay build: small quads scattered along every edge, each showing a
// cell of the texture's UV atlas at a size, height and mirror drawn from a
// pseudo-random sequence seeded by the edge's geometry, so that every
// rebuild lays out the same quads. The top pair of each quad is bound to
// one of eight offsets that sway it; the bottom pair stays.
#include <bit>
#include <cmath>

#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

namespace {

// The fractional part of 10 u, 0 when not strictly inside (0, 1).
f32 fracOf(f32 v) {
    const f32 f = v - std::floor(v);
    return (f > 0.f && f < 1.f) ? f : 0.f;
}

const UVAtlas* atlasOf(const FriseTextureConfig& tc) {
    Resource* r = tc.m_textureId.getResource();
    if (!r || r->getType() != Resource::ResourceType_Texture)
        return nullptr;
    return static_cast<Texture*>(r)->getAtlas();
}

} // namespace

f32 Frise::overlayRandomUnit(u32 x) { return std::bit_cast<f32>((x >> 9) | 0x3F800000u) - 1.f; }

u32 Frise::overlaySeed(f32 norm, f32 x) {
    const f64 product = f64(norm * std::fabs(x));
    // Truncated towards 0 through 64 bits, then modulo 2^32; values that a
    // 64-bit integer cannot hold seed 0.
    if (!std::isfinite(product) || product >= 18446744073709551616.0 || product <= -9223372036854775808.0)
        return 0;
    if (product < 0.0)
        return u32(u64(i64(product)));
    return u32(u64(product));
}

void Frise::buildFrieze_InOverlay(FriseConfig* config, EdgeList& edges, EdgeRunList&, BuildArrays& out) {
    OverlayVertexList* vertices = nullptr;
    OverlayIndexList* indices = nullptr;
    buildFrieze_InOverlay(edges, vertices, indices);
    initCollisionData(0);
    buildMesh_Overlay(vertices, indices, out.placement);
    initOverlay(config ? &config->m_vertexAnim : nullptr);
}

void Frise::buildFrieze_InOverlay(EdgeList& edges, OverlayVertexList*& vertices, OverlayIndexList*& indices) {
    const FriseConfig* config = getConfig();
    if (!config || !m_recomputeData.m_isVertexAnim)
        return;
    const i32 t = getFirstNoFillTextureIndex(config);
    if (t == -1 || config->m_textureConfigs[u32(t)].m_path.isEmpty())
        return;
    copyEdgeFromPolyline(edges);
    buildEdgeList(edges, 1);
    if (m_recomputeData.m_edgeListCount)
        buildVB_InOverlay(config, config->m_textureConfigs[u32(t)], edges, vertices, indices);
}

void Frise::buildVB_InOverlay(const FriseConfig* config, const FriseTextureConfig& textureConfig, EdgeList& edges,
                              OverlayVertexList*& vertices, OverlayIndexList*& indices) {
    const FriezeRecomputeData_Static& r = m_recomputeData;
    const UVAtlas* atlas = atlasOf(textureConfig);
    const u32 n = atlas ? atlas->getNumberUV() : 0u;
    if (!n)
        return;
    vertices = new (MemoryId::mId_Frieze) OverlayVertexList();
    indices = new (MemoryId::mId_Frieze) OverlayIndexList();

    f32 F = config->m_overlayScaleX;
    if (config->m_useFriezeScale)
        F *= (m_scale.x + m_scale.y) * 0.5f;
    const f32 scaleY = config->m_overlayScaleY;
    const f32 G = 1.f - (scaleY >= 0.f ? (scaleY > 1.f ? 1.f : scaleY) : 0.f);
    u32 up, down;
    setVtxColor(textureConfig, up, down);
    const u32 colors[4] = {down, up, down, up};
    u32 k = 0;

    for (u32 id = 0; id < r.m_edgeListCount && id < edges.size(); ++id) {
        const edgeFrieze& e = edges[id];
        if (e.m_snap || isEdgeWithHoleVisual(e))
            continue;
        u32 x = overlaySeed(e.m_norm, e.m_points[0].x);
        i32 cell = 0;
        if (n != 1) {
            x = overlayRandomNext(x);
            cell = i32(x % n);
        }
        const UVdata* c = &atlas->getUVDatabyIndex(cell);
        f32 h = (c->m_uv1.y - c->m_uv0.y) * F;
        f32 w = (c->m_uv1.x - c->m_uv0.x) * F;
        const u32 a1 = overlayRandomNext(x);
        f32 shift = (c->m_uv1.x - c->m_uv0.x) * f32(a1 % 101u);
        const u32 a2 = overlayRandomNext(a1);
        f32 mirror = 20.f * overlayRandomUnit(a2) - 10.f;
        const u32 a3 = overlayRandomNext(a2);
        f32 offset = r.m_height * fracOf(10.f * overlayRandomUnit(a3));
        const u32 a4 = overlayRandomNext(a3);
        f32 pos = 2.f * G * overlayRandomUnit(a4);
        x = a4;
        // A quad of no width would never advance along the edge: the edge
        // gets no quad.
        if (!(w > 0.f))
            continue;
        while (pos + w <= e.m_norm) {
            // Beyond what 16-bit indices name no mesh is made (buildMesh_Overlay).
            if (vertices->size() > MaxMeshVertices)
                break;
            Vec2d p[4];
            p[0] = e.m_points[0] + e.m_direction * pos + e.m_normal * offset;
            p[1] = p[0] + e.m_normal * h;
            p[2] = p[0] + e.m_direction * w;
            p[3] = p[2] + e.m_normal * h;
            f32 uA = c->m_uv0.x + shift;
            f32 uB = c->m_uv1.x + shift;
            if (mirror <= 0.f) {
                const f32 s = uA;
                uA = uB;
                uB = s;
            }
            const Vec2d uv[4] = {Vec2d(uA, c->m_uv1.y), Vec2d(uA, c->m_uv0.y), Vec2d(uB, c->m_uv1.y),
                                 Vec2d(uB, c->m_uv0.y)};
            buildVB_Overlay_Quad(*vertices, *indices, p, uv, colors, k + 1);
            k = (k + 1) % 8;

            const u32 b1 = overlayRandomNext(x);
            const f32 next = pos + std::fmax(0.5f * w, 2.f * G * overlayRandomUnit(b1));
            const u32 b2 = overlayRandomNext(b1);
            c = &atlas->getUVDatabyIndex(i32((b2 % 1001u) % n));
            const u32 b3 = overlayRandomNext(b2);
            w = (c->m_uv1.x - c->m_uv0.x) * F * (0.8f + 0.4f * overlayRandomUnit(b3));
            h = (c->m_uv1.y - c->m_uv0.y) * F;
            shift = (c->m_uv1.x - c->m_uv0.x) * f32(b3 % 101u);
            const u32 b4 = overlayRandomNext(b3);
            mirror = 20.f * overlayRandomUnit(b4) - 10.f;
            const u32 b5 = overlayRandomNext(b4);
            offset = r.m_height * fracOf(10.f * overlayRandomUnit(b5));
            x = b5;
            // The loop stops on a step that does not advance or a quad of
            // no width.
            if (!(next > pos) || !(w > 0.f))
                break;
            pos = next;
        }
    }
}

void Frise::buildVB_Overlay_Quad(OverlayVertexList& vertices, OverlayIndexList& indices, const Vec2d* pos,
                                 const Vec2d* uv, const u32* colors, u32 blendIndex) {
    const u32 v = vertices.size();
    if (vertices.capacity() < v + 4)
        vertices.reserve(v * 2 + 4);
    for (u32 k = 0; k < 4; ++k) {
        VertexPCBT vertex;
        vertex.m_pos = Vec3d(pos[k].x, pos[k].y, 0.f);
        vertex.m_color = colors[k];
        vertex.m_blendIndex = (k & 1) ? (blendIndex & 0xFFu) : 0u;
        vertex.m_uv = uv[k];
        vertices.push_back(vertex);
    }
    const u16 quad[6] = {u16(v), u16(v + 1), u16(v + 2), u16(v + 1), u16(v + 3), u16(v + 2)};
    if (indices.capacity() < indices.size() + 6)
        indices.reserve(indices.size() * 2 + 6);
    for (u16 i : quad)
        indices.push_back(i);
}

} // namespace ZOK
