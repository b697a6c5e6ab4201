// Screen after-effects on the console: four render targets over one block
// of memory (0 and 1 at screen size, 2 and 3 at half size over 0's half),
// the current image among them, the ping-pong blur, the glow, and the
// passes that put the current image back. While the block is lent out
// (lockAFXBuffer) no after-effect touches it.
#include <string.h>

#include <cmath>

#include <sdk/gx/gx.h>
#include <sdk/os/OS.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/WiiTextureAccess.h"
#include "core/memory/Memory.h"
#include "engine/adapters/RenderTarget.h"
#include "engine/display/AFTERFX.h"
#include "engine/display/Texture.h"

namespace ZOK {

namespace {

// Maps a channel from 0..1 to 0..255, cutting the fraction off: 0.5 gives 127.5 and so 127. The
// test is written as a negated "greater than" so that a NaN, which fails every comparison, ends up
// as 0 and never reaches the integer conversion.
u32 afxChannel(f32 v) {
    if (!(v > 0.f))
        return 0;
    return v < 1.f ? u32(v * 255.f) : 255u;
}

// The size comes from the library rather than from w * h * 4 because RGBA8 textures are stored in
// whole 4x4 tiles: a width or height that is not a multiple of 4 is rounded up.
u32 afxRgba8Size(u32 w, u32 h) { return GXGetTexBufferSize(u16(w), u16(h), GX_TF_RGBA8, GX_FALSE, 0); }

// A 2x4 load takes the first two rows, so the third row only fills out the Mtx type. The result
// shifts texture coordinates by (du, dv), in fractions of the texture and not in pixels.
void afxTranslateTexMtx(f32 du, f32 dv, u32 id) {
    Mtx m = {{1.f, 0.f, 0.f, du}, {0.f, 1.f, 0.f, dv}, {0.f, 0.f, 1.f, 0.f}};
    GXLoadTexMtxImm(m, id, GX_MTX2x4);
}

constexpr u32 AfxWhite = 0xFFFFFFFFu;

} // namespace

// Room for two full-size images. Targets 2 and 3 add nothing, since together they need about half
// of one full image and lie over target 0.
u32 GFXAdapter_WII::getAFXBufferSize() const {
    return 2 * afxRgba8Size(m_renderModeData.fbWidth, m_renderModeData.efbHeight);
}

bool GFXAdapter_WII::ensureAfxTargets() {
    // Entry 0 stands for the whole set: the array is filled only after all four targets have been
    // made, so it never holds part of a set.
    if (m_afxTargets[0])
        return true;
    if (m_afxTargetsFailed)
        return false;
    const u32 w = m_renderModeData.fbWidth, h = m_renderModeData.efbHeight;
    if (!w || !h)
        return false; // no video mode yet
    // The block outlives a failed attempt at making the targets, and is allocated once at most.
    // The 32-byte alignment is what the graphics processor needs for texture data and copies.
    if (!m_afxBuffer)
        m_afxBuffer = Memory::alignedMallocCategory(getAFXBufferSize(), 32, MemoryId::mId_GfxAdapter);
    if (!m_afxBuffer) {
        m_afxTargetsFailed = true; // every after-effect does nothing from now on
        return false;
    }
    const u32 full = afxRgba8Size(w, h), half = afxRgba8Size(w / 2, h / 2);
    u8* block = static_cast<u8*>(m_afxBuffer);
    struct Layout {
        u32 w, h, offset;
    };
    // At 640 x 480 full is 1,228,800 bytes and half is 307,200. Target 1 then starts at 1,228,800,
    // target 2 at 0 and target 3 at 307,200. Both half-size targets end inside target 0, so
    // writing to 2 or 3 destroys the image in 0, while the one in 1 survives.
    const Layout layout[AfxTargetCount] = {{w, h, 0}, {w, h, full}, {w / 2, h / 2, 0}, {w / 2, h / 2, half}};
    renderTarget* made[AfxTargetCount] = {};
    for (u32 i = 0; i < AfxTargetCount; ++i) {
        made[i] = getNewRenderTarget();
        Texture* texture = made[i] ? made[i]->getTexture() : nullptr;
        // One missing target gives up the whole set. The failure is remembered, so later effects
        // return at once instead of trying the allocations again each frame.
        if (!texture) {
            for (renderTarget* t : made)
                deleteRenderTarget(t);
            m_afxTargetsFailed = true;
            return false;
        }
        renderTarget& t = *made[i];
        t.m_width = t.m_right = i32(layout[i].w);
        t.m_height = t.m_bottom = i32(layout[i].h);
        wiitex::setData(texture, block + layout[i].offset);
        initializeDynamicTexture(texture, u16(layout[i].w), u16(layout[i].h), Texture::PixFormat(1),
                                 afxRgba8Size(layout[i].w, layout[i].h), 0);
    }
    // Published last, once nothing can fail any more, because the other methods take a non-null
    // entry 0 as proof that the set is complete.
    for (u32 i = 0; i < AfxTargetCount; ++i)
        m_afxTargets[i] = made[i];
    return true;
}

Texture* GFXAdapter_WII::getAfxTexture(u32 index) const {
    return index < AfxTargetCount && m_afxTargets[index] ? m_afxTargets[index]->getTexture() : nullptr;
}

// Returns null when the targets have not been made yet, when the block is already lent out, or
// when the request is larger than the block. Locks do not nest, so one unlockAFXBuffer ends the
// loan.
void* GFXAdapter_WII::lockAFXBuffer(u32 size) {
    if (!m_afxTargets[0] || !m_afxBuffer || m_afxLocked || size > getAFXBufferSize())
        return nullptr;
    m_afxLocked = 1;
    // Memory the processor may still use is not lent out.
    if (!syncGPU()) {
        m_afxLocked = 0;
        return nullptr;
    }
    return m_afxBuffer;
}

void GFXAdapter_WII::unlockAFXBuffer() {
    if (!m_afxLocked)
        return;
    // The borrower writes through the processor's cache, while the graphics processor reads main
    // memory. The whole block is flushed because the size that was asked for is not kept.
    DCFlushRange(m_afxBuffer, getAFXBufferSize());
    m_afxLocked = 0;
}

void GFXAdapter_WII::setCopyClearColor(u32 r, u32 g, u32 b, u32 a) {
    // The last argument is the depth to clear to, the largest 24-bit value, which is the far end
    // of the depth range.
    GXSetCopyClear(GXColor{u8(r), u8(g), u8(b), u8(a)}, 0xFFFFFF);
}

void GFXAdapter_WII::AFTERFX_startRenderTarget(Color color) {
    if (m_afxLocked || !ensureAfxTargets())
        return;
    // The clear colour has to be in place before the copy, because the hardware clears the frame
    // buffer as part of copying it out.
    setCopyClearColor(afxChannel(color.m_r), afxChannel(color.m_g), afxChannel(color.m_b), afxChannel(color.m_a));
    copyCurrentColorBuffer(0);
}

// The 2D state is set even when the effects are skipped, as endAfterfx restores the normal state
// in that case too. With an internal target in use nothing is copied, and the current image stays
// the one chosen before.
void GFXAdapter_WII::prepareAfterFx(int skip) {
    init2DRender();
    if (skip || m_afxLocked || !ensureAfxTargets())
        return;
    if (!m_internalTargetInUse) {
        setCopyClearColor(0, 0, 0, 0);
        copyCurrentColorBuffer(1);
        m_currentAfxImage = 1;
    }
    forceDisableFakeAA(true);
}

// Puts the current image on the screen, then restores shader, texture animation and camera. That
// last part runs for skipped effects as well, to match the init2DRender in prepareAfterFx. Modes
// other than GFX_BLEND_COPY and 17 draw no quad.
void GFXAdapter_WII::endAfterfx(int skip, GFX_BLENDMODE mode) {
    if (!skip && !m_afxLocked && m_afxTargets[0]) {
        const f32 w = m_wiiScreenSize.x, h = m_wiiScreenSize.y;
        setGlobalColor(Color::white());
        setFogColor(Color::zero());
        resetUVAnim();
        setCullMode(GFX_CULL_NONE);
        depthTest(0);
        depthMask(0);
        setTextureAdressingMode(0, GFXTADDRESS_CLAMP, GFXTADDRESS_CLAMP);
        SetTexture(0, getAfxTexture(m_currentAfxImage), 0);
        if (mode == GFX_BLEND_COPY) {
            setAlphaBlend(GFX_BLEND_COPY);
            drawScreenQuadInternal(0.f, 0.f, w, h, 0.f, AfxWhite, 0, Tev_VertexColorTex);
        } else if (u32(mode) == 17 && m_internalTargetInUse) {
            setAlphaBlend(mode);
            drawScreenQuadInternal(0.f, 0.f, w, h, 0.f, AfxWhite, 0, Tev_Tex);
        } else if (u32(mode) == 17) {
            // Without an internal target the two images are combined in the shader: the current
            // one on map 0 and target 0 on map 2. The sum replaces what is in the frame buffer,
            // hence the copy blend.
            setAlphaBlend(GFX_BLEND_COPY);
            SetTexture(2, getAfxTexture(0), 0);
            drawScreenQuadInternal(0.f, 0.f, w, h, 0.f, AfxWhite, 0, Tev_TexAdd2);
        }
        setTextureAdressingMode(0, GFXTADDRESS_WRAP, GFXTADDRESS_WRAP);
        SetTextureBind(0, 0, 1);
        setAlphaBlend(GFX_BLEND_ALPHA);
        forceDisableFakeAA(false);
    }
    restoreDefaultShader();
    resetUVAnim();
    applyMainCamera();
}

void GFXAdapter_WII::prepareInternalRT() {
    if (m_afxLocked || !ensureAfxTargets())
        return;
    forceDisableFakeAA(true);
    // The target must be set before the quad is drawn: the quad fills it with the clear colour,
    // and the copy blend makes that replace the old contents, alpha included.
    m_afxTargets[1]->set();
    m_currentAfxImage = 1;
    m_internalRTActive = true;
    init2DRender();
    setAlphaBlend(GFX_BLEND_COPY);
    drawScreenQuad(0.f, 0.f, m_wiiScreenSize.x, m_wiiScreenSize.y, 0.f, GFX_packColor(m_internalTargetClearColor), 1);
    applyMainCamera();
}

void GFXAdapter_WII::endInternalRT() {
    // The flag is raised only when prepareInternalRT got as far as setting the target, so an end
    // without a successful begin does not unset anything.
    if (!m_internalRTActive)
        return;
    m_internalRTActive = false;
    m_afxTargets[1]->unSet();
    forceDisableFakeAA(false);
}

void GFXAdapter_WII::AFTERFX_draw(AFX_Group* group) {
    if (!group)
        return;
    prepareAfterFx(0);
    for (AFTERFX* fx : group->m_list)
        AFTERFX_drawOne(fx);
    endAfterfx(0, group->m_blendMode);
}

void GFXAdapter_WII::AFTERFX_BigBlur(f32 size, u32 limit, int, GFX_QUALITY) {
    m_lastBlurPasses = 0;
    // An offset that is not a number (an infinite size halves forever)
    // runs no pass.
    if (m_afxLocked || !std::isfinite(size) || !ensureAfxTargets())
        return;
    // Both half-size targets have the same dimensions, so one viewport, scissor and projection
    // serve every pass.
    const u32 w = u32(m_afxTargets[2]->getWidth()), h = u32(m_afxTargets[2]->getHeight());
    GFX_RECT saved;
    getViewport(&saved);
    setCullMode(GFX_CULL_NONE);
    depthTest(0);
    depthMask(0);
    setAlphaBlend(GFX_BLEND_COPY);
    setTextureAdressingMode(0, GFXTADDRESS_CLAMP, GFXTADDRESS_CLAMP);
    GXSetViewport(0.f, 0.f, f32(w), f32(h), -1.f, 1.f);
    GXSetScissor(0, 0, w, h);
    setOrthoView(0.f, f32(w), 0.f, f32(h));

    // Offsets are in texture coordinates, so this is one frame buffer pixel. With a width of 640
    // it is 0.0015625; a size of 20 starts k at 0.02, and the passes run at 0.02, 0.01, 0.005 and
    // 0.0025. The next value, 0.00125, ends the loop after four passes, with the result in target
    // 3.
    const f32 minOffset = 1.f / f32(getFrameBufferWidth());
    f32 k = size * 0.001f;
    u32 source = m_currentAfxImage < AfxTargetCount ? m_currentAfxImage : 1;
    u32 destination = 2;
    u32 result = source;
    u32 passes = 0;
    while (k > minOffset) {
        renderTarget* target = m_afxTargets[destination];
        target->set();
        // The four samples form a cross around the pixel, k away along either axis. Halving k from
        // pass to pass fills in the gaps that the wider cross left.
        afxTranslateTexMtx(k, 0.f, GX_TEXMTX0);
        afxTranslateTexMtx(0.f, -k, GX_TEXMTX1);
        afxTranslateTexMtx(-k, 0.f, GX_TEXMTX2);
        afxTranslateTexMtx(0.f, k, GX_TEXMTX3);
        Texture* from = getAfxTexture(source);
        SetTexture(0, from, 0);
        // The four samples read maps 0 to 3: each holds the source.
        if (wiitex::data(from)) {
            GXTexObj& object = wiitex::colorObj(from);
            GXInitTexObjWrapMode(&object, GX_CLAMP, GX_CLAMP);
            for (u32 map = GX_TEXMAP1; map <= GX_TEXMAP3; ++map)
                GXLoadTexObj(&object, map);
        }
        drawScreenQuadInternal(0.f, 0.f, f32(w), f32(h), 0.f, AfxWhite, 0, Tev_Blur4);
        target->unSet();
        // Recorded before the limit is tested, so leaving through the break still reports the
        // target just written.
        result = destination;
        ++passes;
        // A limit of 0 means no cap. The count is raised first and compared with "greater than",
        // so a limit of 2 leaves the loop after the third pass.
        if (limit && passes > limit)
            break;
        k *= 0.5f;
        // The finished target becomes the source and the other half-size one the destination.
        // Target 1 is never written here, which AFTERFX_Glow relies on for its sharp picture.
        source = destination;
        destination = destination == 2 ? 3 : 2;
    }
    m_lastBlurPasses = passes;
    init2DRender();
    setupViewport(&saved);
    // If k was too small for even one pass, result is still the source and the current image does
    // not move to a half-size target.
    m_currentAfxImage = result;
}

void GFXAdapter_WII::AFTERFX_Glow(f32 size, f32 strength, f32 factor, GFX_BLENDMODE mode) {
    if (m_afxLocked || !ensureAfxTargets())
        return;
    setCopyClearColor(0, 0, 0, 0);
    copyCurrentColorBuffer(1); // the sharp picture; the frame buffer is left black
    m_currentAfxImage = 1;
    forceDisableFakeAA(true);
    AFTERFX_BigBlur(size, 0, 1, GFX_QUALITY_MEDIUM);
    setCullMode(GFX_CULL_NONE);
    depthTest(0);
    depthMask(0);
    setAlphaBlend(GFX_BLEND_COPY);
    setTextureAdressingMode(0, GFXTADDRESS_CLAMP, GFXTADDRESS_CLAMP);
    // Map 0 gets the sharp picture and map 2 the blurred one. When the blur ran no pass,
    // m_currentAfxImage is still 1 and both maps hold the same picture.
    SetTexture(0, getAfxTexture(1), 0);
    SetTexture(2, getAfxTexture(m_currentAfxImage), 0);
    // The glow's weight travels in the alpha of the vertex colour. Strength 1 and factor 1 give
    // 0.5, channel value 127 and the colour 0xFFFFFF7F; a product of 2 or more saturates at 255.
    const f32 a = 0.5f * strength * factor;
    const u32 color = 0xFFFFFF00u | afxChannel(a);
    const f32 w = m_wiiScreenSize.x, h = m_wiiScreenSize.y;
    if (mode == GFX_BLEND_COPY)
        drawScreenQuadInternal(0.f, 0.f, w, h, 0.f, color, 0, Tev_TexAddAlpha);
    else if (u32(mode) == 17)
        drawScreenQuadInternal(0.f, 0.f, w, h, 0.f, color, 0, Tev_TexAddAlphaMul);
    forceDisableFakeAA(false);
}

} // namespace ZOK
