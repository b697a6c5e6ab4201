// Off-screen render targets on the console. The processor draws only into
// its embedded frame buffer, so a target is a texture that receives a copy
// of a frame-buffer rectangle when drawing into it ends; impostors draw an
// object's colour and then its coverage as grey into one target.
#include <string.h>

#include <cmath>
#include <iterator>

#include <sdk/gx/gx.h>
#include <sdk/os/OS.h>
#include <sdk/vi/vi.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/WiiTextureAccess.h"
#include "core/Assert.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "engine/adapters/RenderTarget.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/config/EngineConfig.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

// Texel memory of a blank texture: second memory bank, 32-byte aligned.
void* wiiRtAlloc(u32 bytes) {
    MEM_Manager::PushThreadFlags(2);
    void* block = Memory::alignedMallocCategory(bytes, 32, MemoryId::mId_GfxAdapter);
    MEM_Manager::PopThreadFlags();
    return block;
}

} // namespace

void GFXAdapter_WII::applyMainCamera() {
    if (View::m_mainView)
        if (Camera* camera = View::m_mainView->getCamera())
            camera->apply();
}

void GFXAdapter_WII::getConfigClearColor(f32& r, f32& g, f32& b) const {
    r = g = b = 0.f;
    if (const EngineConfig* config = Singletons::m_this.m_config) {
        r = config->clearColor[0];
        g = config->clearColor[1];
        b = config->clearColor[2];
    }
}

u32 GFXAdapter_WII::getFrameBufferWidth() const {
    return m_renderModeData.fbWidth ? m_renderModeData.fbWidth : getScreenWidth();
}

void GFXAdapter_WII::initialiseRenderTarget(renderTarget* target) {
    if (!target)
        return;
    Texture* texture = target->getTexture();
    const i32 w = target->getWidth(), h = target->getHeight();
    if (!texture || wiitex::data(texture) || w <= 0 || h <= 0)
        return;
    target->m_left = target->m_top = 0;
    target->m_right = w;
    target->m_bottom = h;
    const u32 format = u32(w) < getFrameBufferWidth() ? TexFormatSeparateAlpha : 1u;
    const u32 colour = GXGetTexBufferSize(u16(w), u16(h), format == 1u ? GX_TF_RGBA8 : GX_TF_RGB565, GX_FALSE, 0);
    const u32 alpha = format == 1u ? 0u : GXGetTexBufferSize(u16(w), u16(h), GX_TF_I8, GX_FALSE, 0);
    void* texels = wiiRtAlloc(colour + alpha);
    if (!texels)
        return; // no memory: the target keeps no contents
    memset(texels, 0, colour + alpha);
    DCFlushRange(texels, colour + alpha);
    wiitex::setData(texture, texels);
    initializeDynamicTexture(texture, u16(w), u16(h), Texture::PixFormat(format), colour, alpha);
}

void GFXAdapter_WII::resizeRenderTarget(renderTarget* target, Size size) {
    if (!target)
        return;
    target->clean();
    target->m_left = target->m_top = 0;
    target->m_right = i32(size.width);
    target->m_bottom = i32(size.height);
    target->m_width = i32(size.width);
    target->m_height = i32(size.height);
    initialiseRenderTarget(target);
}

void GFXAdapter_WII::enableRenderTarget(renderTarget*) { LockRendering(); }

void GFXAdapter_WII::disableRenderTarget(renderTarget* target) {
    if (target) {
        Texture* texture = target->getTexture();
        if (wiitex::data(texture))
            copyCurrentColorBuffer(texture, u16(target->m_left), u16(target->m_top), u16(target->m_right),
                                   u16(target->m_bottom));
    }
    UnlockRendering();
}

void GFXAdapter_WII::cleanupRenderTarget(renderTarget* target) {
    if (!target)
        return;
    Texture* texture = target->getTexture();
    if (!texture)
        return;
    // The processor copies into the texels: they go once it has finished,
    // and are kept (forgotten) when it does not answer.
    if (wiitex::data(texture) && !syncGPU())
        wiitex::setData(texture, nullptr);
    cleanupBaseTexture(texture);
}

void GFXAdapter_WII::copyCurrentColorBuffer(Texture* texture, u16 x, u16 y, u16 width, u16 height) {
    if (!texture || !wiitex::data(texture))
        return;
    GXSetZMode(GX_TRUE, GX_ALWAYS, GX_TRUE);
    GXSetColorUpdate(GX_TRUE);
    GXSetAlphaUpdate(GX_TRUE);
    GXSetCopyFilter(GX_FALSE, m_renderModeData.sample_pattern, GX_FALSE, m_renderModeData.vfilter);
    GXSetTexCopySrc(x, y, width, height);
    const u32 format = wiitex::format(texture);
    GXTexObj* object = &wiitex::colorObj(texture);
    u32 copyFormat = GX_TF_RGBA8;
    if (m_impostorAlphaPass && format == TexFormatSeparateAlpha) {
        object = &wiitex::alphaObj(texture);
        copyFormat = GX_CTF_G8; // the grey coverage, read from green
    } else if (format == TexFormatSeparateAlpha) {
        copyFormat = GX_TF_RGB565;
    } else if (format == 13) {
        copyFormat = GX_CTF_RG8;
    }
    GXSetTexCopyDst(object->width, object->height, copyFormat, GX_FALSE);
    GXCopyTex(object->texels, m_clearAfterCopy ? GX_TRUE : GX_FALSE);
    GXPixModeSync();
    GXInvalidateTexAll();
    GXSetCopyFilter(m_renderModeData.aa, m_renderModeData.sample_pattern, m_copyVerticalFilter,
                    m_renderModeData.vfilter);
    renderContext_SetDefault();
    if (m_clearAfterCopy) {
        f32 r, g, b;
        getConfigClearColor(r, g, b);
        clear(9, r, g, b, 0.f);
    }
}

void GFXAdapter_WII::copyCurrentColorBuffer(u32 index) {
    if (index >= 2 || !m_afxTargets[index])
        return;
    m_afxTargets[index]->set();
    m_afxTargets[index]->unSet();
}

void GFXAdapter_WII::startImpostorRendering(renderTarget* target, f32 a, f32 b, f32 c, f32 d, int clearBox) {
    if (!target)
        return;
    // An empty (or not finite) box has no orthographic view: nothing of the
    // object reaches the frame buffer, and no pass copies anything.
    m_impostorEmpty =
        !(std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d)) || a == c || b == d;
    if (m_impostorEmpty) {
        GXSetScissor(0, 0, 0, 0);
        return;
    }
    target->set();
    setOrthoView(a, c, b, d);
    const f32 x = f32(target->m_left), y = f32(target->m_top);
    const f32 w = f32(target->m_right), h = f32(target->m_bottom);
    if (m_renderModeData.field_rendering)
        GXSetViewportJitter(x, y, w, h, -1.f, 1.f, VIGetNextField());
    else
        GXSetViewport(x, y, w, h, -1.f, 1.f);
    GXSetScissor(u32(target->m_left), u32(target->m_top), u32(target->m_right), u32(target->m_bottom));
    if (clearBox) {
        setAlphaBlend(GFX_BLEND_COPY);
        drawScreenQuad(a, b, c, d, 0.f, target->m_backgroundColor, 1);
    }
}

void GFXAdapter_WII::startImpostorAlphaRendering(renderTarget* target) {
    if (!target || m_impostorEmpty)
        return;
    const u32 g = target->m_backgroundColor & 0xFFu;
    clear(9, (g << 24) | (g << 16) | (g << 8) | g);
    target->unSet(); // the colour pass into the colour texture; the frame buffer becomes grey g
    f32 r, gr, b;
    getConfigClearColor(r, gr, b);
    clear(9, r, gr, b, 0.f);
    m_impostorAlphaPass = 1;
    target->set();
}

void GFXAdapter_WII::stopImpostorRendering(renderTarget* target) {
    if (!target)
        return;
    if (!m_impostorEmpty)
        target->unSet(); // the coverage into the alpha texture
    m_impostorEmpty = false;
    m_impostorAlphaPass = 0;
    applyMainCamera();
}

bool GFXAdapter_WII::releaseTextureLinks(Texture* texture) {
    // A normal texture takes its converted refraction texture with it; a
    // converted texture leaves the table.
    auto it = m_refractionTextures.find(texture);
    if (it != m_refractionTextures.end()) {
        Texture* converted = it->second;
        m_refractionTextures.erase(it);
        cleanupBaseTexture(converted);
        ZOK_ASSERT_MSG(ResourceManager::instance(), "start-up makes the resource manager");
        if (ResourceManager* rm = ResourceManager::instance())
            rm->removeUserToResourcePhysicalData(converted);
    }
    for (auto e = m_refractionTextures.begin(); e != m_refractionTextures.end();)
        e = e->second == texture ? m_refractionTextures.erase(e) : std::next(e);
    // The after-effect targets' texels are the after-effect block's: the
    // slot forgets its target, the memory is not freed here.
    bool borrowed = false;
    for (renderTarget*& target : m_afxTargets)
        if (target && target->getTexture() == texture) {
            target = nullptr;
            borrowed = true;
        }
    return borrowed;
}

void GFXAdapter_WII::destroyResources() {
    // The after-effect targets' texels are the after-effect block's, which
    // the renderer frees itself: their textures forget it first, and the
    // slots forget the targets the manager is about to delete.
    for (renderTarget*& target : m_afxTargets) {
        if (target)
            if (Texture* texture = target->getTexture())
                wiitex::setData(texture, nullptr);
        target = nullptr;
    }
    destroyRefractionTextures();
    GFXAdapter::destroyResources();
}

} // namespace ZOK
