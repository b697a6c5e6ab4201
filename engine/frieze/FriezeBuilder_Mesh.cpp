// The vertex-level steps every frieze mesh build shares: border and
// extremity colours, border positions with the depth of their side, the
// extremity quads, single quads and the rule that picks a quad's diagonal.
#include "engine/frieze/FriezeGeometry.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"

namespace ZOK {

namespace {

// Alpha sits in the lowest byte, so the other three are kept: 0x11223344 with alpha 0x80 gives
// 0x11223380.
u32 withAlpha(u32 rgba, u8 alpha) { return (rgba & 0xFFFFFF00u) | alpha; }

} // namespace

// --- colours ---------------------------------------------------------------------

void Frise::setVtxColor(const FriseTextureConfig& tc, u32& colorUp, u32& colorDown) {
    // Both borders share one base colour; only the upper one has its alpha replaced by m_alphaUp.
    colorDown = tc.m_color.getAsU32();
    colorUp = withAlpha(colorDown, tc.m_alphaUp);
}

void Frise::setVtxColorWithExtrem(const FriseTextureConfig& tc, u32& colorUp, u32& colorDown, u32& colorUpExtremity,
                                  u32& colorDownExtremity, int forceExtremity) const {
    setVtxColor(tc, colorUp, colorDown);
    // A closed line has no ends, so its extremity colours equal the border colours unless the
    // caller forces them.
    if (m_pointsList.isLooping() && !forceExtremity) {
        colorUpExtremity = colorUp;
        colorDownExtremity = colorDown;
        return;
    }
    const u8 alpha = tc.m_color.getAlpha();
    colorDownExtremity = withAlpha(colorDown, tc.m_alphaExtremity);
    // The upper end corner lies on two fading borders at once. A fade that equals the base alpha
    // has no say; if both differ, they are averaged. With base 255, up 100 and extremity 50 the
    // result is 75; with up 255 it is 50.
    u8 up;
    if (tc.m_alphaUp == alpha)
        up = tc.m_alphaExtremity;
    else if (tc.m_alphaExtremity == alpha)
        up = tc.m_alphaUp;
    else
        up = u8((u32(tc.m_alphaExtremity) + u32(tc.m_alphaUp)) / 2);
    colorUpExtremity = withAlpha(colorDown, up);
}

void Frise::setQuadColor_StartExtremity(u32* colors, u32 down, u32 up, u32 downExtremity, u32 upExtremity) {
    colors[0] = downExtremity;
    colors[1] = upExtremity;
    colors[2] = down;
    colors[3] = up;
}

void Frise::setQuadColor_StopExtremity(u32* colors, u32 down, u32 up, u32 downExtremity, u32 upExtremity) {
    colors[0] = down;
    colors[1] = up;
    colors[2] = downExtremity;
    colors[3] = upExtremity;
}

// --- positions -------------------------------------------------------------------

void Frise::setVtxBorderLeftPosDown(const edgeFrieze& edge, Vec3d& out) { setVtxPosDown(edge.m_points[0], out); }
void Frise::setVtxBorderLeftPosUp(const edgeFrieze& edge, Vec3d& out) { setVtxPosUp(edge.m_points[1], out); }
void Frise::setVtxBorderRightPosDown(const edgeFrieze& edge, Vec3d& out) { setVtxPosDown(edge.m_points[2], out); }
void Frise::setVtxBorderRightPosUp(const edgeFrieze& edge, Vec3d& out) { setVtxPosUp(edge.m_points[3], out); }
void Frise::setVtxPosDown(const Vec2d& pos, Vec3d& out) { setVtxPos(pos, out, m_recomputeData.m_zDown); }
void Frise::setVtxPosUp(const Vec2d& pos, Vec3d& out) { setVtxPos(pos, out, m_recomputeData.m_zUp); }
void Frise::setVtxPos(const Vec2d& pos, Vec3d& out, f32 z) { out = Vec3d(pos, z); }

// Quad order is lower then upper, the outer pair before the inner. From the polyline, the inner
// pair is rebuilt around m_pos: offset 0.5 and height 2 put pos[2] 1 below it along the normal and
// pos[3] 1 above. Otherwise height and offset are ignored and the edge's own start points are
// used.
void Frise::setQuadPos_StartExtremity(const edgeFrieze& edge, Vec2d* pos, f32 offset, f32 height, f32 length,
                                      int fromPolyline) {
    pos[0] = edge.m_points[0] - edge.m_direction * length;
    pos[1] = edge.m_points[1] - edge.m_direction * length;
    if (fromPolyline) {
        pos[2] = edge.m_pos - edge.m_normal * (offset * height);
        pos[3] = pos[2] + edge.m_normal * height;
    } else {
        pos[2] = edge.m_points[0];
        pos[3] = edge.m_points[1];
    }
}

// Mirror of the start: inner pair first, so the quad still runs along the edge direction. In the
// polyline case the inner pair takes the given height but the outer pair takes m_heightStop.
void Frise::setQuadPos_StopExtremity(const edgeFrieze& edge, Vec2d* pos, f32 offset, f32 height, f32 length,
                                     int fromPolyline) {
    if (fromPolyline) {
        pos[0] = edge.m_pos - edge.m_normal * (offset * height);
        pos[1] = pos[0] + edge.m_normal * height;
        pos[2] = edge.m_pos + edge.m_direction * length - edge.m_normal * (offset * edge.m_heightStop);
        pos[3] = pos[2] + edge.m_normal * edge.m_heightStop;
    } else {
        pos[0] = edge.m_points[2];
        pos[1] = edge.m_points[3];
        pos[2] = edge.m_points[2] + edge.m_direction * length;
        pos[3] = edge.m_points[3] + edge.m_direction * length;
    }
}

// --- quads -----------------------------------------------------------------------

void Frise::setFlipQuadWithAlphaBorder(int& flip, u32 colorA, u32 colorB) {
    // The alphas compare as bytes: a / 255 keeps their order exactly.
    const u32 a = colorA & 0xFFu;
    const u32 b = colorB & 0xFFu;
    // Equal alphas leave the caller's choice of diagonal.
    if (a != b)
        flip = a < b ? 1 : 0;
}

void Frise::appendVertex(StaticVertexList& vertices, const Vec2d& pos, f32 z, const Vec2d& uv, u32 color) {
    VertexPCT v;
    v.m_pos = Vec3d(pos, z);
    v.m_color = color;
    v.m_uv = uv;
    vertices.push_back(v);
}

// The new pair must already be the last two vertices. With indices 8 and 9 and twelve vertices,
// flip 0 gives 8 9 11, 8 11 10 and flip 1 gives 8 9 10, 9 11 10. idxDown and idxUp then move to 10
// and 11, so the next quad continues the strip.
void Frise::addIndex_Static_Quad(StaticVertexList& vertices, IndexList& indices, u16& idxDown, u16& idxUp, int flip) {
    const u32 count = vertices.size();
    const u16 d0 = idxDown;
    const u16 u0 = idxUp;
    const u16 d1 = u16(count - 2);
    const u16 u1 = u16(count - 1);
    // The diagonal runs away from the more transparent lower corner, so a
    // fade along the border is not cut across.
    setFlipQuadWithAlphaBorder(flip, vertices[d0].m_color, vertices[d1].m_color);
    const u16 quad[6] = {d0, u0, flip ? d1 : u1, flip ? u0 : d0, u1, d1};
    frieze::appendAll(indices, quad, 6);
    idxDown = d1;
    idxUp = u1;
}

void Frise::buildVB_Static_Quad(StaticVertexList& vertices, IndexList& indices, const Vec2d* pos, const Vec2d* uv,
                                const u32* colors, int flip) {
    const FriezeRecomputeData_Static& r = m_recomputeData;
    const u32 first = vertices.size();
    // Capacity more than doubles when room runs out, so repeated quads rarely reallocate; ten
    // vertices reserve 24.
    if (vertices.capacity() < first + 4)
        vertices.reserve(first * 2 + 4);
    for (u32 k = 0; k < 4; ++k)
        appendVertex(vertices, pos[k], (k & 1) ? r.m_zUp : r.m_zDown, uv[k], colors[k]);
    // Locals, because addIndex_Static_Quad advances the indices; a single quad drops the result.
    u16 idxDown = u16(first);
    u16 idxUp = u16(first + 1);
    addIndex_Static_Quad(vertices, indices, idxDown, idxUp, flip);
}

} // namespace ZOK
