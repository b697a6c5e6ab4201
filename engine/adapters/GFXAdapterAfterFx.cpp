// The after-effect records as the renderer draws them: the dispatch by
// effect kind, and the two effects every back-end shares, the colour
// screen and the bright border.
#include <cstring>

#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AFTERFX.h"

namespace ZOK {

namespace {

// The result stays within 0 to 1 for any input, so the products with 255 in AFTERFX_borderBright
// can be converted to u32 without leaving the byte range.
f32 afxClamp01(f32 v) {
    if (!(v > 0.f)) // also NaN
        return 0.f;
    return v < 1.f ? v : 1.f;
}

bool afxIsZeroColor(const Color& c) { return c.m_r == 0.f && c.m_g == 0.f && c.m_b == 0.f && c.m_a == 0.f; }

} // namespace

// Dispatches on m_type. The float parameters are positional: f[0] goes to a different routine for
// each type, so a record's type and its parameters must be set together. drawPrimitives2d calls
// this between prepareAfterFx and endAfterfx. A type without a case draws nothing.
void GFXAdapter::AFTERFX_drawOne(AFTERFX* fx) {
    if (!fx)
        return;
    const f32* f = fx->m_floatParams;
    switch (fx->m_type) {
    case 1:
        AFTERFX_BigBlur(f[0], 0, 1, GFX_QUALITY_MEDIUM);
        break;
    case 2:
        AFTERFX_Glow(f[0], f[1], f[2], fx->m_blendMode);
        break;
    case 3:
        AFTERFX_slot87(f[0], f[1], f[2]);
        break;
    case 5:
        AFTERFX_slot86(f[0], f[1], f[2], f[3], f[4], f[5], f[6]);
        break;
    case 6:
        AFTERFX_slot88(f[0], f[1], f[2], f[3]);
        break;
    case 7:
        AFTERFX_slot89(fx->getTexture(0));
        break;
    case 8:
        AFTERFX_slot90(f[0], f[1], f[2], f[3], f[4]);
        break;
    case 9:
        AFTERFX_colorScreen(fx->m_colorParams[0], fx->m_blendMode);
        break;
    case 10:
        // Types 10 and 11 share one routine and differ only in its first argument, 4 or 5.
        AFTERFX_slot93(4, f[0], f[1], f[2], f[3]);
        break;
    case 11:
        AFTERFX_slot93(5, f[0], f[1], f[2], f[3]);
        break;
    case 12:
        AFTERFX_slot91(f[0]);
        break;
    case 13:
        AFTERFX_slot85(f[0]);
        break;
    case 15:
        AFTERFX_slot95(fx->m_vectorParams[0], f[0]);
        break;
    case 16:
        AFTERFX_borderBright(f[0], f[1], fx->m_colorParams[0], fx->m_blendMode);
        break;
    default:
        break; // 0, 4, 14 and above 16
    }
}

void GFXAdapter::AFTERFX_colorScreen(const Color& color, GFX_BLENDMODE mode) {
    depthTest(0);
    depthMask(0);
    // Modes that sort below GFX_BLEND_ALPHA are raised to it, so this comparison depends on the
    // order of the enum.
    const GFX_BLENDMODE blend = u32(mode) < GFX_BLEND_ALPHA ? GFX_BLEND_ALPHA : mode;
    beginFullScreenEffect();
    setAlphaBlend(blend);
    drawScreenQuad(0.f, 0.f, f32(m_screenWidth), f32(m_screenHeight), 0.f, GFX_packColor(color), 1);
}

// Draws a grid over the whole screen whose vertex alpha grows with the squared distance from the
// centre. The vertices are written into a slice of the dynamic ring, which is unlocked before any
// draw state is set.
void GFXAdapter::AFTERFX_borderBright(f32 intensity, f32 opacity, const Color& color, GFX_BLENDMODE mode) {
    const u32 bytes = BorderBrightVertices * BorderBrightVertexBytes;
    ZOK_VertexBuffer slice;
    slice.m_vertexFormat = 3;
    slice.m_vertexCount = BorderBrightVertices;
    slice.m_stride = BorderBrightVertexBytes;
    slice.m_dynamic = 1;
    void* out = nullptr;
    if (!m_vertexBufferManager.LockDynamicRingVB(bytes, &slice, &out) || !out) {
        slice.m_data = nullptr;
        return; // no room for the grid this frame
    }
    // Alpha is the low byte of a packed colour. It is cleared here so that each vertex can or in
    // its own value; the colour's own alpha is therefore ignored, and an all-zero colour gives
    // black.
    const u32 base = (afxIsZeroColor(color) ? 0x000000FFu : GFX_packColor(color)) & 0xFFFFFF00u;
    const f32 o = 255.f * afxClamp01(opacity);
    const f32 w = f32(m_screenWidth), h = f32(m_screenHeight);
    const f32 hw = w * 0.5f, hh = h * 0.5f;
    const f32 aspect = h != 0.f ? w / h : 0.f;
    const f32 cw = w / f32(BorderBrightCells), ch = h / f32(BorderBrightCells);
    u8* p = static_cast<u8*>(out);
    auto vertex = [&](f32 x, f32 y) {
        const f32 nx = hw != 0.f ? (x - hw) / hw : 0.f;
        const f32 ny = hh != 0.f ? (y - hh) / hh : 0.f;
        const f32 nya = ny * aspect;
        // With a 1920 x 1080 screen, intensity 0.5 and opacity 1, the middle of the left edge has
        // nx = -1 and nya = 0, giving 127. A corner sums to about 4.16, which clamps to 1 and
        // gives 255; the centre gives 0.
        const u32 alpha = u32(o * afxClamp01(intensity * (nx * nx + nya * nya))) & 0xFFu;
        const f32 pos[3] = {x, y, 0.f};
        const u32 c = base | alpha;
        // A vertex is 16 bytes, three position floats and then the packed colour. Each call moves
        // p on, so the number of calls must match BorderBrightVertices.
        std::memcpy(p, pos, 12);
        std::memcpy(p + 12, &c, 4);
        p += BorderBrightVertexBytes;
    };
    for (u32 i = 0; i < BorderBrightCells; ++i) {
        const f32 x0 = f32(i) * cw, x1 = f32(i + 1) * cw;
        for (u32 j = 0; j < BorderBrightCells; ++j) {
            const f32 y0 = f32(j) * ch, y1 = f32(j + 1) * ch;
            // Two triangles per cell, sharing the diagonal from (x1, y0) to (x0, y1).
            vertex(x0, y0);
            vertex(x1, y0);
            vertex(x0, y1);
            vertex(x1, y0);
            vertex(x1, y1);
            vertex(x0, y1);
        }
    }
    m_vertexBufferManager.UnlockDynamicRingVB(&slice);
    slice.m_data = nullptr; // the ring's memory, not the slice's own
    depthTest(0);
    depthMask(0);
    beginFullScreenEffect();
    setAlphaBlend(mode);
    setVertexFormat(3);
    DrawPrimitive(GFX_TRIANGLES, out, BorderBrightVertices);
}

} // namespace ZOK
