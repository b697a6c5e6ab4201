/*
 * Reads texture-palette files whole into aligned memory, marks them converted and draws their
 * picture 0 as a screen-space quad directly through GX. A buffer goes through readAndAlloc and
 * unpack before draw, and its size has to travel with it because later calls check the file again.
 * draw puts back the projection, viewport, cull mode and vertex descriptors it found, but leaves
 * its other GX state at fixed values.
 */
#include "adapters/wii/SystemAdapter_TPL.h"

#include <sdk/gx/gx.h>
#include <sdk/os/OS.h>
#include <sdk/sc/sc.h>

#include "core/file/hwFile.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

bool SystemAdapter_TPL::readAndAlloc(TPLPalette** out, String const& path, u32* size) {
    hwFile file;
    if (!file.open(path, 1, 0))
        return false;
    const u64 length = file.getLength();
    // Refuses empty files and those above 64 MiB, which also keeps the cast to u32 and the
    // rounding below from overflowing.
    if (length == 0 || length > 0x4000000u) {
        file.close();
        return false;
    }
    const u32 bytes = u32(length);
    // Rounds up to whole 32-byte blocks: 100 becomes 128, and 128 stays 128.
    const u32 rounded = (bytes + 31u) & ~31u;
    void* buffer = Memory::alignedMallocCategory(rounded, 32, MemoryId::mId_TextureFile);
    if (!buffer) {
        file.close();
        return false;
    }
    u32 read = 0;
    // A short read counts as a failure, so a partly filled buffer is never handed out.
    if (!file.read(buffer, bytes, &read) || read != bytes) {
        Memory::alignedFree(buffer);
        file.close();
        return false;
    }
    file.close();
    // Callers get the file's true length, not the rounded one, as the checks in unpack and draw
    // need the real end of the data.
    if (size)
        *size = read;
    // The graphics hardware reads main memory, not the CPU's data cache, so the bytes must be
    // written out first. Alignment and rounding keep the flush to cache lines that belong to this
    // buffer.
    DCFlushRange(buffer, rounded);
    *out = static_cast<TPLPalette*>(buffer);
    return true;
}

bool SystemAdapter_TPL::unpack(TPLPalette* file, u32 fileSize) { return TPLMarkConverted(file, fileSize) != 0; }

const u8* SystemAdapter_TPL::getTexels(const TPLPalette* file, u32 fileSize, u32 picture, u32 bytes) {
    TPLDescriptor d;
    // The order matters: d is filled by TPLGet, so its size is looked at only after that call
    // succeeds.
    if (!TPLCheck(file, fileSize) || !TPLGet(file, fileSize, picture, &d) || d.texelBytes < bytes)
        return nullptr;
    return d.texels;
}

bool SystemAdapter_TPL::draw(TPLPalette* file, u32 fileSize, Vec2d const& position, Vec2d const& size, u8 alpha,
                             int fillSides) {
    GXTexObj texture;
    // A file that fails here is turned down before any GX state is touched.
    if (!TPLCheck(file, fileSize) || !TPLGetGXTexObjFromPalette(file, fileSize, &texture, 0))
        return false;
    GFXAdapter* renderer = GFXAdapter::instance();
    const f32 x0 = position.x, y0 = position.y, x1 = x0 + size.x, y1 = y0 + size.y;
    const f32 w = renderer ? f32(renderer->getScreenWidth()) : 0.f;
    const f32 h = renderer ? f32(renderer->getScreenHeight()) : 0.f;

    // Drops cached texels, which could belong to an earlier picture at the same address.
    GXInvalidateTexAll();
    GXLoadTexObj(&texture, GX_TEXMAP0);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);

    // Screen-space projection and viewport, the previous ones kept.
    f32 savedProjection[7];
    GXGetProjectionv(savedProjection);
    // Maps x from 0..w to -1..1 and y from 0..h to 1..-1, so the origin is the top left and y runs
    // down. With w = 640, x = 320 lands on 0.
    Mtx44 ortho = {};
    if (w > 0.f && h > 0.f) {
        ortho[0][0] = 2.f / w;
        ortho[0][3] = -1.f;
        ortho[1][1] = -2.f / h;
        ortho[1][3] = 1.f;
        ortho[2][2] = -1.f / 100.f;
        ortho[2][3] = 0.f;
        ortho[3][3] = 1.f;
    }
    GXSetProjection(ortho, GX_ORTHOGRAPHIC);
    GFX_RECT savedViewport;
    GFX_RECT screen;
    screen.right = i32(w);
    screen.bottom = i32(h);
    if (renderer) {
        renderer->getViewport(&savedViewport);
        renderer->setupViewport(&screen);
    }
    // Saved because GXClearVtxDesc below wipes the descriptors that other drawing may rely on.
    u32 savedDesc[GX_VA_MAX_ATTR];
    for (u32 a = 0; a < GX_VA_MAX_ATTR; ++a)
        GXGetVtxDesc(a, &savedDesc[a]);
    u32 savedCull = GX_CULL_NONE;
    GXGetCullMode(&savedCull);
    GXSetCullMode(GX_CULL_NONE);

    Mtx identity = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}};
    GXLoadPosMtxImm(identity, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    // No depth test or write: the quad covers what is already drawn and leaves the depth buffer as
    // it was.
    GXSetZMode(0, GX_LEQUAL, 0);
    GXSetNumChans(1);
    // Lighting is off and the colour comes from the vertices, which is how the fade's alpha
    // reaches the blend.
    GXSetChanCtrl(GX_COLOR0A0, 0, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetColorUpdate(1);
    GXSetAlphaUpdate(1);
    for (u32 stage = 0; stage < 8; ++stage) {
        GXSetTevDirect(stage);
        GXSetTevSwapMode(stage, GX_TEV_SWAP0, GX_TEV_SWAP0);
    }
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    // Multiplies the texture by the vertex colour; with white, the texture's colours stay as they
    // are and only its alpha is scaled.
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXSetNumTexGens(1);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, 0, GX_PTIDENTITY);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XY, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);

    // The colour is packed as RGBA with alpha in the low byte: an alpha of 128 gives 0xFFFFFF80.
    const u32 white = 0xFFFFFF00u | alpha;
    // Exactly four vertices must follow, each as position, colour and texture coordinate, to match
    // the descriptors set above.
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition2f32(x0, y0);
    GXColor1u32(white);
    GXTexCoord2f32(0.f, 0.f);
    GXPosition2f32(x1, y0);
    GXColor1u32(white);
    GXTexCoord2f32(1.f, 0.f);
    GXPosition2f32(x1, y1);
    GXColor1u32(white);
    GXTexCoord2f32(1.f, 1.f);
    GXPosition2f32(x0, y1);
    GXColor1u32(white);
    GXTexCoord2f32(0.f, 1.f);
    GXEnd();

    // Covers the strips beside the picture at the same opacity, so they fade with it. For w = 640,
    // x0 = 80 and x1 = 560, each strip is 80 wide.
    if (renderer && fillSides && SCGetAspectRatio() == SC_ASPECT_RATIO_16x9) {
        renderer->drawScreenQuad(0.f, 0.f, x0, h, 0.f, white, 1);
        renderer->drawScreenQuad(x1, 0.f, w - x1, h, 0.f, white, 1);
    }

    if (renderer)
        renderer->setupViewport(&savedViewport);
    GXSetProjectionv(savedProjection);
    GXSetCullMode(savedCull);
    GXClearVtxDesc();
    // The clear has already set each attribute to none, so only those in use need restoring.
    for (u32 a = 0; a < GX_VA_MAX_ATTR; ++a)
        if (savedDesc[a])
            GXSetVtxDesc(a, savedDesc[a]);
    // From here on the values are fixed rather than saved, so code that draws afterwards finds
    // depth testing on and blending off.
    GXSetZMode(1, GX_LEQUAL, 1);
    GXSetNumTexGens(1);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    return true;
}

} // namespace ZOK
