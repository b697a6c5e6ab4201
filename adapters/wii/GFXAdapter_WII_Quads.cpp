// The console renderer's immediate primitives: screen quads, the 2D layers'
// quads, free-standing 3D quads (four vertices straight into the command
// stream), and fluid strips, whose vertices are made each frame in the ring
// and drawn through one cached index list per point count.
#include <math.h>
#include <string.h>

#include <sdk/gx/gx.h>
#include <sdk/os/OS.h>
#include <sdk/os/OSSync.h>

#include "adapters/wii/GFXAdapter_WII.h"

namespace ZOK {

namespace {

// Layout of the fluid vertices written by drawFluid: position at byte 0, colour at 12, texture
// coordinates at 16, 24 bytes in all. The format number, the stride and the copies into the ring
// must change together.
constexpr u32 QuadFmtPCT = 7;
constexpr u32 FluidRows = 4; // quads per column
constexpr u32 FluidColumnVertices = FluidRows + 1;
// 129 columns enclose 128 gaps, the row count drawFluid asks of the shared grid and index list.
constexpr u32 FluidRunColumns = 129; // columns one grid patch indexes
constexpr u32 FluidGridCopies = 16;  // copies in the template buffer
// Bytes from one template vertex to the next; drawFluid reads just the first 12, the position.
constexpr u32 FluidTemplateStride = 20;

// With the identity in slot 0, vertices reach the projection exactly as given. The slot's former
// matrix is lost, so a later draw in object space has to load its own again.
void quadIdentitySlot0() {
    Mtx id;
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            id[r][c] = r == c ? 1.f : 0.f;
    GXLoadPosMtxImm(id, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
}

// The attributes enabled here fix what each vertex must send, in GX's order: position, colour,
// first coordinate, second coordinate. A caller that sends one value more or less shifts the
// command stream for everything after it.
void quadDirectDesc(bool tex0, bool tex1) {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    if (tex0) {
        GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    }
    if (tex1) {
        GXSetVtxDesc(GX_VA_TEX1, GX_DIRECT);
        GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX1, GX_TEX_ST, GX_F32, 0);
    }
}

// Row-vector rotations about x, y and z.
GMatrix44 quadRotation(int axis, f32 a) {
    // A point is multiplied from the left, so row i tells where axis i goes. A quarter turn about
    // z has m[0][1] = 1 and takes (1, 0, 0) to (0, 1, 0); about y, m[0][2] = -1 takes it to (0, 0,
    // -1).
    GMatrix44 m;
    m.setIdentity();
    const f32 c = cosf(a), s = sinf(a);
    const int i = axis == 0 ? 1 : 0, j = axis == 2 ? 1 : 2;
    m.m[i][i] = c;
    m.m[j][j] = c;
    if (axis == 1) { // about y: z' = z c - x s, x' = x c + z s
        m.m[0][2] = -s;
        m.m[2][0] = s;
    } else {
        m.m[i][j] = s;
        m.m[j][i] = -s;
    }
    return m;
}

u8 fluidByte(f32 v) {
    // Written as a negated test so that a NaN also ends as 0.
    if (!(v > 0.f))
        return 0;
    return v >= 255.f ? 255 : u8(v);
}

// Per byte: a + (b - a) x k, truncated and clamped.
u32 fluidLerpColor(u32 a, u32 b, f32 k) {
    // Each byte is blended by itself, so the channel order does not matter. Bytes 10 and 20 with k
    // = 0.25 give 12.5, stored as 12; a k outside 0 to 1 extrapolates until fluidByte clamps it.
    u32 out = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const f32 ca = f32((a >> shift) & 0xFF), cb = f32((b >> shift) & 0xFF);
        out |= u32(fluidByte(ca + (cb - ca) * k)) << shift;
    }
    return out;
}

} // namespace

// Draws with the texture the caller has already bound and the blend mode in force. With noTexture
// set, tevType is ignored.
void GFXAdapter_WII::drawScreenQuadInternal(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, int noTexture, u32 tevType) {
    quadIdentitySlot0();
    m_directFormat = 0xFFFFFFFFu;
    if (noTexture) {
        quadDirectDesc(false, false);
        setTev(Tev_Color);
        finalizeTevSetting();
        GXBegin(GX_QUADS, GX_VTXFMT0, 4);
        GXPosition3f32(x, y, z);
        GXColor1u32(color);
        GXPosition3f32(x, y + h, z);
        GXColor1u32(color);
        GXPosition3f32(x + w, y + h, z);
        GXColor1u32(color);
        GXPosition3f32(x + w, y, z);
        GXColor1u32(color);
        GXEnd();
        return;
    }
    // These programs read two texture coordinates, so the description and the vertex loop below
    // must agree on sending the second one.
    const bool second = tevType == Tev_TexAdd2 || tevType == Tev_TexAddAlpha || tevType == Tev_TexAddAlphaMul;
    setTev(tevType);
    finalizeTevSetting();
    quadDirectDesc(true, second);
    // v runs against y: the corner at y takes v = 1 and the one at y + h takes v = 0, which keeps
    // a picture upright when y points up.
    const f32 corner[4][4] = {{x, y, 0.f, 1.f}, {x, y + h, 0.f, 0.f}, {x + w, y + h, 1.f, 0.f}, {x + w, y, 1.f, 1.f}};
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    for (const auto& c : corner) {
        GXPosition3f32(c[0], c[1], z);
        GXColor1u32(color);
        GXTexCoord2f32(c[2], c[3]);
        if (second)
            GXTexCoord2f32(c[2], c[3]);
    }
    GXEnd();
}

void GFXAdapter_WII::drawQuad2D(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, Texture* texture, const Vec2d* uvStart,
                                const Vec2d* uvEnd) {
    // Top-left corner, y down, on the logical screen drawn with y up.
    const f32 screenH = m_wiiScreenSize.y > 0.f ? m_wiiScreenSize.y : f32(getScreenHeight());
    // On a 480-high screen, y = 10 and h = 20 give bottom 450 and top 470.
    const f32 bottom = screenH - y - h;
    const f32 top = bottom + h;
    quadIdentitySlot0();
    m_directFormat = 0xFFFFFFFFu;
    // The blend mode is not put back afterwards; the next draw has to choose its own.
    setAlphaBlend(GFX_BLEND_ALPHA);
    // Either end of the range may be left out by itself: a null start means (0, 0), a null end (1,
    // 1).
    const Vec2d a = uvStart ? *uvStart : Vec2d(0.f, 0.f);
    const Vec2d b = uvEnd ? *uvEnd : Vec2d(1.f, 1.f);
    const f32 corner[4][4] = {
        {x, bottom, a.x, b.y}, {x, top, a.x, a.y}, {x + w, top, b.x, a.y}, {x + w, bottom, b.x, b.y}};
    if (texture) {
        // Bound before finalizeTevSetting, which reads the current texture.
        SetTexture(0, texture, 0);
        setTev(Tev_VertexColorTex);
    } else {
        setTev(Tev_Color);
    }
    finalizeTevSetting();
    quadDirectDesc(texture != nullptr, false);
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    for (const auto& c : corner) {
        GXPosition3f32(c[0], c[1], z);
        GXColor1u32(color);
        if (texture)
            GXTexCoord2f32(c[2], c[3]);
    }
    GXEnd();
}

// The quad is centred on its position and turned about its own centre. Its texture must be bound
// by the caller, since only the blend mode and the colour are taken from the quad.
void GFXAdapter_WII::draw3DQuad(GFX_3DQUAD* quad) {
    if (!quad)
        return;
    const f32 hw = 0.5f * quad->m_size.x, hh = 0.5f * quad->m_size.y;
    GMatrix44 m;
    m.setIdentity();
    const f32 limit = 0.00001f;
    if (fabsf(quad->m_angleX) > limit || fabsf(quad->m_angleY) > limit || fabsf(quad->m_angle) > limit) {
        // With row vectors the left factor acts first: the turn is about x, then y, then z. Angles
        // are in radians. Changing the order changes the result as soon as two angles are
        // non-zero.
        GFX_multiplyMatrix(m, quadRotation(0, quad->m_angleX), quadRotation(1, quad->m_angleY));
        GFX_multiplyMatrix(m, m, quadRotation(2, quad->m_angle));
    }
    // The translation goes into the last row after the products, so the position itself is not
    // rotated.
    m.m[3][0] = quad->m_pos.x;
    m.m[3][1] = quad->m_pos.y;
    m.m[3][2] = quad->m_pos.z;
    setObjectMatrix(m);
    setAlphaBlend(GFX_BLENDMODE(quad->m_blendMode));
    setTev(Tev_VertexColorTex);
    finalizeTevSetting();
    m_directFormat = 0xFFFFFFFFu;
    quadDirectDesc(true, false);
    const f32 corner[4][4] = {{-hw, -hh, 0.f, 1.f}, {-hw, hh, 0.f, 0.f}, {hw, hh, 1.f, 0.f}, {hw, -hh, 1.f, 1.f}};
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    for (const auto& c : corner) {
        GXPosition3f32(c[0], c[1], 0.f);
        GXColor1u32(quad->m_color);
        GXTexCoord2f32(c[2], c[3]);
    }
    GXEnd();
}

// Bends a flat template grid into a strip: each point shapes one column of five vertices, and
// colours and texture coordinates are blended along and down the strip. The strip is cut into
// runs, and each run is written to the ring and drawn before the next one is locked.
void GFXAdapter_WII::drawFluid(GMatrix44* matrix, Texture* texture, u32 c0, u32 c1, u32 c2, u32 c3, u32 c4, u32 c5,
                               u32 c6, u32 c7, u32 c8, u32 c9, u32 c10, u32 c11, Vec2d* points, u32 count, Vec2d uv0,
                               Vec2d uv1, Vec2d uv2, Vec2d uv3, u32 mode, f32 s0, f32 s1, f32 k) {
    // One point has no column parameter j / (n - 1): nothing to draw.
    if (count < 2 || !points || !matrix)
        return;
    // The vertex arithmetic below relies on four quads, thus five vertices, per column; if columns
    // holds another value after these calls, nothing is drawn.
    u32 columns = 4, rows = 128;
    ZOK_IndexBuffer* ib = getIndexBuffer(columns, rows);
    ZOK_VertexBuffer* grid = getVertexBuffer(columns, rows);
    if (!ib || !ib->m_data || !grid || !grid->m_data || columns != 4)
        return;
    // Columns beyond the template's copies have no template vertex.
    const u32 templateColumns = grid->m_vertexCount / FluidColumnVertices;
    const u32 n = count < templateColumns ? count : templateColumns;
    // Also keeps the divisor n - 1 from being zero.
    if (n < 2)
        return;
    const u32 colors[12] = {c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11};
    if (texture) {
        // SetTexture writes the current wrap modes into the texture object, so they are chosen
        // first.
        setTextureAdressingMode(0, GFXTADDRESS_WRAP, GFXTADDRESS_WRAP);
        SetTexture(0, texture, 0);
    }
    renderContext_Set();
    setTev(Tev_VertexColorTex);
    setObjectMatrix(*matrix);
    resetUVAnim();
    finalizeTevSetting();
    const bool refraction = m_currentTevType == Tev_Refraction;
    const u8* tmpl = static_cast<const u8*>(grid->m_data);
    const f32 last = f32(n - 1);
    // Runs of at most 129 columns, each sharing its first column with the
    // previous run's last, so that every run stays inside one grid patch.
    for (u32 first = 0; first + 1 < n; first += FluidRunColumns - 1) {
        // For n = 300 the runs cover columns 0 to 128, 128 to 256 and 256 to 299, the last with 44
        // columns.
        const u32 runColumns = n - first < FluidRunColumns ? n - first : FluidRunColumns;
        ZOK_MeshElement element;
        element.m_indexBuffer = ib;
        // Each gap between two columns has four quads of two triangles, 24 indices; a full run of
        // 129 columns draws 3072.
        element.m_count = 24 * (runColumns - 1);
        ZOK_VertexBuffer vb;
        vb.m_vertexFormat = QuadFmtPCT;
        vb.m_stride = 24;
        vb.m_vertexCount = runColumns * FluidColumnVertices;
        vb.m_dynamic = 1;
        void* out = nullptr;
        // When the ring has no room the rest of the strip is left out; runs already drawn stay.
        if (!m_vertexBufferManager.LockDynamicRingVB(vb.m_vertexCount * vb.m_stride, &vb, &out) || !out) {
            vb.m_data = nullptr;
            return;
        }
        u8* w = static_cast<u8*>(out);
        for (u32 c = 0; c < runColumns; ++c) {
            const u32 j = first + c;
            // Measured over the whole strip, not the run, so a column shared by two runs gets
            // identical vertices in both and no seam shows.
            const f32 o = f32(j) / last;
            const f32 t = k * (s0 + (s1 - s0) * o);
            const f32 H = points[j].y;
            const f32 lx = points[j].x;
            // The point's x selects one of three sets of four colours: 0.5 gives set 0, 1.7 set 1,
            // 2 and above set 2. Negative values and NaN fall to set 0.
            const u32 layer = lx > 0.f ? (lx >= 2.f ? 2u : u32(lx)) : 0u;
            const u32* cl = colors + 4 * layer;
            const Vec2d uvTop = uv1 + (uv3 - uv1) * o;
            const Vec2d uvBottom = uv0 + (uv2 - uv0) * o;
            const bool flat = cl[2] == cl[0] && cl[3] == cl[1];
            const u32 T = flat ? cl[0] : fluidLerpColor(cl[0], cl[2], o);
            const u32 B = flat ? cl[0] : fluidLerpColor(cl[1], cl[3], o);
            for (u32 r = 0; r < FluidColumnVertices; ++r) {
                // Falls 1, 0.75, 0.5, 0.25, 0 from the first row to the last, so the first row
                // moves by the full offset and the last stays on the template.
                const f32 f = 1.f - f32(r) / f32(FluidRows);
                const u8* tv = tmpl + uPtr(j * FluidColumnVertices + r) * FluidTemplateStride;
                f32 p[3];
                memcpy(p, tv, 12);
                f32 pos[3];
                // The mode selects the axis the point's height is subtracted from, z or x; y takes
                // the offset t in both. A height of 2 moves row 1 by 1.5.
                if (mode != 0) {
                    pos[0] = p[0];
                    pos[1] = p[1] + t * f;
                    pos[2] = p[2] - H * f;
                } else {
                    pos[0] = p[0] - H * f;
                    pos[1] = p[1] + t * f;
                    pos[2] = p[2];
                }
                const u32 color = flat ? cl[0] : fluidLerpColor(B, T, f);
                const Vec2d uv = uvTop + (uvBottom - uvTop) * (f32(r) / f32(FluidRows));
                memcpy(w, pos, 12);
                memcpy(w + 12, &color, 4);
                memcpy(w + 16, &uv.x, 4);
                memcpy(w + 20, &uv.y, 4);
                w += 24;
            }
        }
        vb.m_streamedBytes = vb.m_vertexCount * vb.m_stride;
        m_vertexBufferManager.UnlockDynamicRingVB(&vb);
        vb.m_data = m_vertexBufferManager.getDynamicRingData(); // the slice stays readable for the draw
        if (GFXDisplayList* list = FindOrCreateMeshElementDisplayList(&vb, element)) {
            // The index width must be the one the list was recorded with, or the replay misreads
            // its indices.
            setVertexDesc(&vb, list->m_index16 != 0, refraction);
            // The list refers to the vertices by index and the graphics processor fetches them
            // from memory, so the writes above must have finished before it is called.
            PPCSync();
            GXCallDisplayList(list->m_memory, list->m_size);
            list->m_lastUse = u32(OSGetTime());
            ++m_displayLists.m_replays;
        } else {
            // Without a list the same indices are sent directly, which draws the same triangles.
            ++m_displayLists.m_direct;
            setVertexBuffer(&vb);
            DrawIndexedVertexBuffer(GFX_TRIANGLES, &vb, ib, element.m_count);
        }
        vb.m_data = nullptr; // the ring's memory, not this buffer's
    }
}

} // namespace ZOK
