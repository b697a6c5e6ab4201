// The refraction material (type 1): the picture already drawn, copied once
// a frame into after-effect target 0, seen through the surface at each
// pixel's own screen place, displaced by the surface's normal texture. The
// indirect unit reads offsets from a two-channel texture, so each normal
// texture is converted once (drawn with red and green swapped and copied as
// RG8) and the result kept for the rest of the run.
#include <sdk/gx/gx.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/WiiTextureAccess.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

// A texture the refraction can read: loaded, with texels.
Texture* refractionTextureOf(const ResourceID& id) {
    Resource* r = id.isValid() ? id.getResource() : nullptr;
    Texture* t = r ? DynamicCast<Texture>(r) : nullptr;
    return t && wiitex::data(t) && t->getWidth() && t->getHeight() ? t : nullptr;
}

void refractionTo3x4(const GMatrix44& m, Mtx out) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 4; ++c)
            out[r][c] = m.m[c][r];
}

} // namespace

Texture* GFXAdapter_WII::getRefractionTexture(Texture* normal) const {
    auto it = m_refractionTextures.find(normal);
    return it == m_refractionTextures.end() ? nullptr : it->second;
}

void GFXAdapter_WII::destroyRefractionTextures() {
    // Taken out first: cleaning a converted texture looks the table up.
    Map<Texture*, Texture*> table;
    table.swap(m_refractionTextures);
    for (auto& entry : table) {
        Texture* converted = entry.second;
        cleanupBaseTexture(converted);
        // At teardown the renderer goes after the resource manager.
        if (ResourceManager* rm = ResourceManager::instance())
            rm->removeUserToResourcePhysicalData(converted);
    }
}

void GFXAdapter_WII::setGfxMatRefraction(GFX_MATERIAL material) {
    // Normal textures load on the loading thread: until one is there the
    // surface is drawn without refraction. While the after-effect memory is
    // lent out the screen copy would write into its borrower's memory.
    Texture* normal = refractionTextureOf(material.m_textureId2);
    if (!normal)
        normal = refractionTextureOf(material.m_textureId);
    if (!normal || m_afxLocked || !ensureAfxTargets())
        return;
    Texture* screen = getAfxTexture(0);
    if (!wiitex::data(screen))
        return;

    // 1. The screen, once a frame; the copy leaves the picture in place.
    if (!m_screenCopied) {
        const u32 keep = m_clearAfterCopy;
        m_clearAfterCopy = 0;
        copyCurrentColorBuffer(0);
        m_clearAfterCopy = keep;
        m_screenCopied = 1;
    }

    // 4 and 5. The converted normal texture, made on first use.
    Texture* converted = getRefractionTexture(normal);
    if (!converted) {
        ResourceManager* rm = ResourceManager::instance();
        Resource* r = rm ? rm->newEmptyResource(Resource::ResourceType_Texture) : nullptr;
        converted = r ? DynamicCast<Texture>(r) : nullptr;
        if (!converted)
            return;
        rm->addUserToResourcePhysicalData(converted);
        const u16 w = u16(normal->getWidth()), h = u16(normal->getHeight());
        createDynamicTexture(converted, w, h, Texture::PixFormat(13));
        if (!wiitex::data(converted)) {
            rm->removeUserToResourcePhysicalData(converted);
            return;
        }
        m_refractionTextures[normal] = converted;

        const GMatrix44 keepModelView = m_modelView;
        const GMatrix44 keepTexture = m_textureMatrix;
        setOrthoView(0.f, f32(w), 0.f, f32(h));
        m_textureMatrix.setIdentity();
        GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
        GXSetTexCoordGen2(GX_TEXCOORD1, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
        GFX_RECT viewport;
        getViewport(&viewport);
        GXSetViewport(0.f, 0.f, f32(w), f32(h), -1.f, 1.f);
        GXSetScissor(0, 0, w, h);
        const GFX_BLENDMODE keepBlend = m_blendMode;
        const Color keepFog = m_fogColor;
        setAlphaBlend(GFX_BLEND_COPY);
        setFogColor(Color::zero());
        // Red and green swapped, so the copy's alpha byte holds red (the
        // offset along u) and its intensity green (along v).
        GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP2);
        SetTexture(0, normal, 0);
        drawScreenQuadInternal(0.f, 0.f, f32(w), f32(h), 0.f, 0xFFFFFFFFu, 0, Tev_Tex);
        copyCurrentColorBuffer(converted, 0, 0, w, h);
        GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP0);

        // The picture copied in step 1 goes back over the conversion.
        setupViewport(&viewport);
        init2DRender();
        setTextureAdressingMode(0, GFXTADDRESS_CLAMP, GFXTADDRESS_CLAMP);
        SetTexture(0, screen, 0);
        drawScreenQuadInternal(0.f, 0.f, m_wiiScreenSize.x, m_wiiScreenSize.y, 0.f, 0xFFFFFFFFu, 0, Tev_Tex);

        setFogColor(keepFog);
        setAlphaBlend(keepBlend);
        applyMainCamera();
        m_modelView = keepModelView;
        Mtx mv;
        refractionTo3x4(m_modelView, mv);
        GXLoadPosMtxImm(mv, GX_PNMTX0);
        GXSetCurrentMtx(GX_PNMTX0);
        setMatrixTransform(GFX_MTEXTURE, &keepTexture);
    }

    // 2 and 3. The screen copy on map 2 (clamped), the normal texture on 3.
    setTextureAdressingMode(2, GFXTADDRESS_CLAMP, GFXTADDRESS_CLAMP);
    SetTexture(2, screen, 0);
    setTextureAdressingMode(3, GFX_TEXADRESSMODE(material.m_texAddressU), GFX_TEXADRESSMODE(material.m_texAddressV));
    SetTexture(3, normal, 0);

    // 6. The converted texture on map 4, program 8.
    SetTexture(4, converted, 0);
    setTev(Tev_Refraction);
    m_directFormat = 0xFFFFFFFFu; // direct vertices now carry a second coordinate

    // 7. Tiling of the texture coordinates.
    const f32 tiling = material.m_params[0];
    if (tiling != 1.f) {
        GMatrix44 tiled = m_textureMatrix;
        for (int c = 0; c < 4; ++c) {
            tiled.m[0][c] *= tiling;
            tiled.m[1][c] *= tiling;
        }
        setMatrixTransform(GFX_MTEXTURE, &tiled);
    }

    // 8. The offsets: strength around the refraction offset.
    const f32 s = 0.5f * material.m_params[1];
    const f32 ind[2][3] = {{s, 0.f, (material.m_params[2] - s) * 0.25f}, {0.f, s, (material.m_params[3] - s) * 0.25f}};
    GXSetIndTexMtx(GX_ITM_0, ind, 2);

    // 9. Map 2 at the pixel's own place: the position through the view and
    // a projection scaled to texture coordinates.
    GMatrix44 p = m_projection;
    p.m[0][0] *= 0.5f;
    p.m[1][1] *= -0.5f;
    p.m[2][0] -= 0.5f;
    p.m[2][1] -= 0.5f;
    GMatrix44 mv = m_modelView;
    for (int r = 0; r < 4; ++r)
        mv.m[r][3] = 0.f;
    GMatrix44 t;
    GFX_multiplyMatrix(t, mv, p);
    Mtx screenMtx;
    refractionTo3x4(t, screenMtx);
    GXLoadTexMtxImm(screenMtx, GX_TEXMTX1, GX_MTX3x4);

    // 10. No half-pixel jitter for this draw (unsetGfxMaterial resumes it).
    if (isJitterOddFrame()) {
        GFX_RECT rect;
        getViewport(&rect);
        m_fakeAAState |= 4u;
        setupViewport(&rect);
    }
}

} // namespace ZOK
