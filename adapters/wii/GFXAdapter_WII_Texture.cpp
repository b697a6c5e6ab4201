// The console renderer's textures: cooked texture files turned into texture
// objects, blank textures to draw into, binding to texture stages with the
// current wrap modes, and freeing texel memory.
//
// A texture is loaded on the resource manager's thread while the main thread
// renders: every texture-object initialisation and every free of texel
// memory happens under the render lock, after the texels are written and
// flushed.
//
// The file layout and its checks: WiiTextureFile.h.
#include <cstdio>
#include <cstring>

#include <sdk/gx/gx.h>
#include <sdk/os/OS.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/WiiTextureFile.h"
#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/file/File.h"
#include "core/file/FileServer.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/MemFlags.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/adapters/FileManager.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

namespace {

// The graphics processor samples textures of at most 1024 x 1024 with at
// most 10 extra levels.
constexpr u32 TexMaxSide = 1024;
// 1024 halves ten times before it reaches 1.
constexpr u32 TexMaxMips = 10;
// GX wants texel addresses on 32-byte boundaries, which is also the size of a cache line for the
// flushes.
constexpr u32 TexAlign = 32;

// Put together byte by byte, so the result depends neither on the alignment of p nor on the
// processor's byte order.
u32 texBe32(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | u32(p[3]); }

f32 texBeFloat(const u8* p) {
    const u32 bits = texBe32(p);
    f32 f;
    std::memcpy(&f, &bits, 4);
    return f;
}

// Stops at 1, as mip sides do: 5 gives 2, then 1, then 1 again.
u32 texHalf(u32 v) { return v > 1 ? v / 2 : 1; }

// Bytes of one level in GX tiles.
u32 texLevelBytes(u32 width, u32 height, u32 format) {
    // The casts to 16 bits lose nothing once readCookedTextureLayout has limited both sides to
    // 1024.
    return GXGetTexBufferSize(u16(width), u16(height), format, GX_FALSE, 0);
}

// Bytes of `levels` levels from (width, height) in GX tiles.
u32 texChainBytes(u32 width, u32 height, u32 format, u32 levels) {
    // A count of zero is possible, and levels - 1 would wrap around.
    if (levels == 0)
        return 0;
    return GXGetTexBufferSize(u16(width), u16(height), format, levels > 1 ? GX_TRUE : GX_FALSE, u8(levels - 1));
}

// Linear 32-bit bytes of `levels` levels.
u64 texLinearBytes(u32 width, u32 height, u32 levels) {
    // A 4 x 4 picture with three levels takes 64 + 16 + 4 = 84 bytes.
    u64 total = 0;
    for (u32 i = 0; i < levels; ++i) {
        total += u64(width) * height * 4u;
        width = texHalf(width);
        height = texHalf(height);
    }
    return total;
}

// The largest mip count a size allows: levels stop at 1 x 1.
u32 texMaxMips(u32 width, u32 height) {
    // The base level is not counted: 256 x 64 allows 8, as the longer side decides and the shorter
    // one waits at 1.
    u32 m = 0;
    while ((width > 1 || height > 1) && m < TexMaxMips) {
        width = texHalf(width);
        height = texHalf(height);
        ++m;
    }
    return m;
}

// The codes do not follow the strength: 1 asks for 2, 2 asks for 1, and every other code, 0
// included, gives 4.
u32 texAniso(u32 code) {
    if (code == 1)
        return GX_ANISO_2;
    if (code == 2)
        return GX_ANISO_1;
    return GX_ANISO_4;
}

// Texel memory from the second memory bank, 32-byte aligned.
void* texAllocMem2(u32 bytes, MemoryId::ZOK_ALLOCATOR_IDS category) {
    // Popped only when the push succeeded, so that the thread's flag stack stays balanced.
    const bool pushed = MEM_Manager::PushThreadFlags(MEM_FLAG_MEM2);
    void* p = Memory::alignedMallocCategory(bytes, TexAlign, category);
    if (pushed)
        MEM_Manager::PopThreadFlags();
    return p;
}

// Sampling is limited to the levels present: the highest is levels - 1, and 0 for a single level.
// The zero test keeps the subtraction from wrapping.
void texInitLod(GXTexObj* obj, const CookedTextureLayout& l, u32 levels) {
    GXInitTexObjLOD(obj, GX_LIN_MIP_LIN, GX_LINEAR, 0.f, f32(levels ? levels - 1 : 0), l.lodBias, GX_FALSE, GX_TRUE,
                    l.maxAniso);
}

} // namespace

// ---- the file

bool readCookedTextureLayout(const u8* file, u32 size, CookedTextureLayout& l, CookedTextureRefusal* why) {
    // A caller may pass no place for the cause; it then goes into a local that is dropped, and the
    // code below need not test for null.
    CookedTextureRefusal ignored;
    CookedTextureRefusal& refusal = why ? *why : ignored;
    refusal = CookedTextureRefusal::None;
    // Cleared first so that nothing from an earlier file survives. After a refusal l holds the
    // header fields read so far, which formatCookedTextureRefusal prints; its offsets and sizes
    // must not be used.
    l = CookedTextureLayout();
    if (!file || size < CookedTextureLayout::HeaderSize) {
        refusal = size == 0 ? CookedTextureRefusal::Empty : CookedTextureRefusal::NoHeader;
        return false;
    }
    l.height = texBe32(file + 12);
    l.width = texBe32(file + 16);
    l.mipCount = texBe32(file + 28);
    l.storedBias = texBeFloat(file + 32);
    l.halfAlpha = texBe32(file + 36);
    l.reduced = texBe32(file + 40);
    l.anisoCode = texBe32(file + 44);
    l.tag = texBe32(file + 84);
    // The checks run in this order because each relies on the one before: the mip limit needs
    // sides that are not zero, and the GX size calls need sides that fit their 16-bit arguments.
    if (l.width == 0 || l.height == 0) {
        refusal = CookedTextureRefusal::ZeroSide;
        return false;
    }
    if (l.width > TexMaxSide || l.height > TexMaxSide) {
        refusal = CookedTextureRefusal::TooLarge;
        return false;
    }
    if (l.mipCount > texMaxMips(l.width, l.height)) {
        refusal = CookedTextureRefusal::TooManyMips;
        return false;
    }
    // From here on the one remaining cause is missing texels, so it is set in advance and each
    // branch clears it just before returning true.
    refusal = CookedTextureRefusal::TexelsShort;
    const u32 m = l.mipCount;
    // The flags and the stored bias count only with mips.
    const bool reduced = m != 0 && l.reduced != 0;
    // Without mips the flag must be ignored: it takes one level off the alpha chain, which would
    // leave none.
    const bool halfAlpha = m != 0 && l.halfAlpha != 0;
    // A stored bias outside -4 to 3.99, or a NaN, counts as 0. The fixed 0.7 comes off in every
    // case: 1.0 becomes 0.3, and a texture without mips gets -0.7.
    l.lodBias = (m != 0 && l.storedBias >= -4.f && l.storedBias <= 3.99f) ? l.storedBias : 0.f;
    l.lodBias -= 0.7f;
    l.maxAniso = texAniso(l.anisoCode);

    // Cannot wrap, since files shorter than the header were turned away above.
    const u32 texelBytes = size - CookedTextureLayout::HeaderSize;
    l.colorWidth = l.width;
    l.colorHeight = l.height;
    l.colorLevels = m + 1;
    l.colorOffset = CookedTextureLayout::HeaderSize;
    if (l.tag == CookedTextureLayout::TagCompressed) {
        l.pixFormat = 2;
        l.colorFormat = GX_TF_CMPR;
        l.colorBytes = texChainBytes(l.width, l.height, GX_TF_CMPR, l.colorLevels);
        // Surplus bytes at the end are accepted; only a shortage refuses the file.
        if (texelBytes < l.colorBytes)
            return false;
        refusal = CookedTextureRefusal::None;
        return true;
    }
    if (l.tag == CookedTextureLayout::TagCompressedAlpha) {
        l.pixFormat = 11;
        l.colorFormat = GX_TF_CMPR;
        // The texels are two halves of equal length, colour first and alpha second. Skip and drop
        // are counted from the start of their own half.
        const u32 half = texelBytes / 2;
        // Colour: with the reduced flag only the smallest level, after the
        // levels before it (S bytes).
        u32 skip = 0;
        if (reduced) {
            // The m levels ahead of the smallest are passed over. With 64 x 64 and m = 2, the loop
            // below ends at 16 x 16, the one colour level that is sampled.
            skip = texChainBytes(l.width, l.height, GX_TF_CMPR, m);
            for (u32 i = 0; i < m; ++i) {
                l.colorWidth = texHalf(l.colorWidth);
                l.colorHeight = texHalf(l.colorHeight);
            }
            l.colorLevels = 1;
        }
        // What the graphics processor will read of the colour half, as opposed to colorBytes,
        // which is all that gets copied.
        const u32 colorSampled = texChainBytes(l.colorWidth, l.colorHeight, GX_TF_CMPR, l.colorLevels);
        // Alpha: with the half-size flag one level down, after level 0 (after
        // the colour level at index `mips` with the reduced flag as well):
        // K bytes.
        l.alphaWidth = l.width;
        l.alphaHeight = l.height;
        l.alphaLevels = m + 1;
        u32 drop = 0;
        // The alpha chain starts at half the size, so it has one level fewer, while its first
        // level still lies behind the dropped bytes.
        if (halfAlpha) {
            drop = reduced ? texLevelBytes(l.colorWidth, l.colorHeight, GX_TF_CMPR)
                           : texLevelBytes(l.width, l.height, GX_TF_CMPR);
            l.alphaWidth = texHalf(l.width);
            l.alphaHeight = texHalf(l.height);
            l.alphaLevels = m;
        }
        const u32 alphaSampled = texChainBytes(l.alphaWidth, l.alphaHeight, GX_TF_CMPR, l.alphaLevels);
        // The first two tests must come first: the subtractions are unsigned and would wrap to a
        // huge number if skip or drop exceeded the half.
        if (skip > half || drop > half || half - skip < colorSampled || half - drop < alphaSampled)
            return false;
        l.colorOffset = CookedTextureLayout::HeaderSize + skip;
        l.alphaOffset = CookedTextureLayout::HeaderSize + half + drop;
        // Everything left in the half is kept, which may be more than is sampled. The alpha texels
        // follow directly behind these bytes in the buffer, so this count also places the alpha
        // texture.
        l.colorBytes = half - skip;
        l.alphaBytes = half - drop;
        refusal = CookedTextureRefusal::None;
        return true;
    }
    // Every other tag is taken as plain 32-bit texels.
    l.pixFormat = 1;
    l.colorFormat = GX_TF_RGBA8;
    // This is the size after tiling, the room needed in the buffer. The file is measured against
    // its linear size instead, because small levels are padded to whole tiles and take more room
    // than they do in the file.
    l.colorBytes = texChainBytes(l.width, l.height, GX_TF_RGBA8, l.colorLevels);
    if (u64(texelBytes) < texLinearBytes(l.width, l.height, l.colorLevels))
        return false;
    refusal = CookedTextureRefusal::None;
    return true;
}

// Expects the layout just as the failed read left it. Long texts are cut to outSize and still end
// with a zero.
void formatCookedTextureRefusal(CookedTextureRefusal why, const CookedTextureLayout& l, char* out, u32 outSize) {
    if (!out || outSize == 0)
        return;
    switch (why) {
    case CookedTextureRefusal::None:
        std::snprintf(out, outSize, "the file reads");
        return;
    case CookedTextureRefusal::Empty:
        std::snprintf(out, outSize, "the file is empty (0 bytes)");
        return;
    case CookedTextureRefusal::NoHeader:
        std::snprintf(out, outSize, "the file is shorter than its %u-byte header", CookedTextureLayout::HeaderSize);
        return;
    case CookedTextureRefusal::ZeroSide:
        std::snprintf(out, outSize, "its header gives a size of %u x %u", l.width, l.height);
        return;
    case CookedTextureRefusal::TooLarge:
        std::snprintf(out, outSize, "it is %u x %u, larger than the %u x %u the renderer takes", l.width, l.height,
                      TexMaxSide, TexMaxSide);
        return;
    case CookedTextureRefusal::TooManyMips:
        std::snprintf(out, outSize, "its header gives %u mip levels, more than a %u x %u picture has", l.mipCount,
                      l.width, l.height);
        return;
    case CookedTextureRefusal::TexelsShort:
        std::snprintf(out, outSize, "the file is damaged or cut off: its texels are shorter than its header says");
        return;
    }
    std::snprintf(out, outSize, "the file is refused");
}

// Needs a layout that was accepted and a buffer of texelBufferBytes() bytes; nothing is checked
// again here.
void fillCookedTexels(const u8* file, const CookedTextureLayout& l, void* texels) {
    u8* out = static_cast<u8*>(texels);
    if (l.pixFormat == 1) {
        // Linear texels are rearranged into GX tiles, level by level; the compressed formats are
        // stored in tiles already and are copied as they are.
        GFXAdapter_WII::GDK_images_TileForWii(out, file + l.colorOffset, u16(l.width), u16(l.height), l.mipCount);
        return;
    }
    // Colour first and alpha right behind it, the arrangement loadTextureCooked counts on when it
    // sets up the alpha object.
    std::memcpy(out, file + l.colorOffset, l.colorBytes);
    if (l.alphaBytes)
        std::memcpy(out + l.colorBytes, file + l.alphaOffset, l.alphaBytes);
}

// ---- loading

int GFXAdapter_WII::loadTexture(Texture* texture, const char* fileName, u32) {
    // The result 0 means a failed load; 1 means there is nothing more to do, even if the texture
    // stayed empty.
    if (!texture || !fileName)
        return 0;
    if (texture->getCookedFileFound())
        return loadTextureCooked(texture, fileName);
    return 1;
}

// A file that was found but gives no texture: the texture stays empty and
// counts as loaded (drawn untextured, as for a missing file, and not read
// again), and the failure is recorded once with its cause.
void GFXAdapter_WII::failTextureRead(Texture* texture, const char* cause) {
    // The cause may point to a buffer on the caller's stack, as in loadTextureCooked, so it is
    // valid during this call only.
    ++m_refusedTextures;
    ZOK_ASSERT_MSG(ResourceManager::instance(), "textures load through the resource manager");
    if (ResourceManager* resources = ResourceManager::instance()) {
        resources->addError(texture->getID(), ResourceManager::ResourceError::LoadFailed, cause);
        resources->addResourceAsLoaded(texture);
    }
}

// Reads the whole file, checks its layout, builds the texels in a second buffer and publishes them
// under the render lock. Files that are missing or refused return 1, since another try would end
// the same way; a buffer that cannot be had returns 0.
int GFXAdapter_WII::loadTextureCooked(Texture* texture, const char* path) {
    // Old texels go before the new file is opened, so a reload that fails leaves the texture
    // empty, not with its former picture.
    if (texture->m_pixels)
        cleanupBaseTexture(texture);
    FileManager* files = FileManager::instance();
    const FileServer* server = TemplateSingleton<FileServer>::instance();
    File* file = nullptr;
    String cooked;
    if (files && server) {
        cooked = server->getCookedName(String(path), 1);
        file = files->openFile(cooked, FILE_MODE_READ);
    }
    if (!file) {
        if (files && server && files->fileExists(cooked)) {
            // Listed (in a bundle, or on the disc) but its bytes cannot be
            // had: a read failure, not a missing file.
            String8 why;
            if (!files->explainOpenFailure(cooked, why))
                why = "the file is there but does not open";
            failTextureRead(texture, why.cStr());
            return 1;
        }
        // A missing file leaves the texture empty, drawn untextured.
        if (ResourceManager* resources = ResourceManager::instance())
            resources->addResourceAsLoaded(texture);
        return 1;
    }

    const u64 length = file->getLength();
    u8* bytes = nullptr;
    // A length beyond 32 bits gets no buffer and leaves through the same exit as a failed
    // allocation, with result 0.
    if (length > 0 && length <= 0xFFFFFFFFu)
        bytes = static_cast<u8*>(Memory::alignedMallocCategory(u32(length), TexAlign, MemoryId::mId_GfxAdapter));
    if (!bytes) {
        files->closeFile(file);
        if (length == 0) {
            failTextureRead(texture, "the file is empty (0 bytes)");
            return 1;
        }
        // The file buffer was not there: the load fails and may be tried
        // again.
        return 0;
    }
    u32 got = 0;
    // A short read counts as a failure even when the call itself reports success.
    const bool read = file->read(bytes, u32(length), &got) && got == u32(length);
    files->closeFile(file);

    CookedTextureLayout l;
    CookedTextureRefusal refusal = CookedTextureRefusal::None;
    // The layout is not examined after a failed read, so the refusal is still None then and the
    // message has to come from the byte counts.
    if (!read || !readCookedTextureLayout(bytes, got, l, &refusal)) {
        Memory::alignedFree(bytes);
        char why[128];
        if (!read)
            std::snprintf(why, sizeof(why), "the file does not read whole (%u of its %llu bytes)", got,
                          (unsigned long long)length);
        else
            formatCookedTextureRefusal(refusal, l, why, sizeof(why));
        failTextureRead(texture, why);
        return 1;
    }
    void* buffer = texAllocMem2(l.texelBufferBytes(), MemoryId::mId_Texture);
    // The file buffer has to be released here too; the texture has not been touched yet.
    if (!buffer) {
        Memory::alignedFree(bytes);
        return 0;
    }
    fillCookedTexels(bytes, l, buffer);
    Memory::alignedFree(bytes);
    // The graphics processor reads main memory, not the processor's cache, so the texels must be
    // written back before a texture object points at them.
    DCFlushRange(buffer, l.texelBufferBytes());

    u8* texels = static_cast<u8*>(buffer);
    LockRendering();
    // The pointer, the format and the objects change under one lock, so the rendering thread does
    // not bind a half-made texture.
    texture->m_pixels = buffer;
    texture->m_pixFormat = Texture::PixFormat(l.pixFormat);
    texture->m_mipCount = l.mipCount;
    // The object gets the size of the level that is sampled, which may be smaller than the
    // picture's.
    GXInitTexObj(&texture->m_colorObj, texels, u16(l.colorWidth), u16(l.colorHeight), l.colorFormat, GX_REPEAT,
                 GX_REPEAT, l.colorLevels > 1 ? GX_TRUE : GX_FALSE);
    texInitLod(&texture->m_colorObj, l, l.colorLevels);
    if (l.pixFormat == Texture::PF_CMPR_ALPHA) {
        GXInitTexObj(&texture->m_alphaObj, texels + l.colorBytes, u16(l.alphaWidth), u16(l.alphaHeight), GX_TF_CMPR,
                     GX_REPEAT, GX_REPEAT, l.alphaLevels > 1 ? GX_TRUE : GX_FALSE);
        texInitLod(&texture->m_alphaObj, l, l.alphaLevels);
    }
    UnlockRendering();

    const Size size{l.width, l.height};
    // The full size from the header is recorded, so a reduced colour level changes neither the
    // reported size nor the ratio.
    setTextureSize(texture, size);
    texture->m_dataSize = size;
    updateCachedScaleValues(texture);
    ZOK_ASSERT_MSG(ResourceManager::instance(), "start-up makes the resource manager");
    if (ResourceManager* resources = ResourceManager::instance())
        resources->addResourceAsLoaded(texture);
    return 1;
}

// ---- blank textures

u32 GFXAdapter_WII::PixFormat_TO_GXTexFmt(u32 pixFormat) {
    // A blank texture of this format is not compressed: it holds RGB565 colour with a separate
    // 8-bit plane for alpha, which the frame-buffer copies can write.
    if (pixFormat == Texture::PF_CMPR_ALPHA)
        return GX_TF_RGB565;
    if (pixFormat == Texture::PF_IA8)
        return GX_TF_IA8;
    return GX_TF_RGBA8;
}

// Returns false with the texture unchanged if an argument is unusable or memory runs out. A 64 x
// 64 PF_CMPR_ALPHA texture takes 8192 bytes of colour and 4096 of alpha in one block.
bool GFXAdapter_WII::createDynamicTexture(Texture* texture, u16 width, u16 height, u32 pixFormat) {
    if (!texture || width == 0 || height == 0)
        return false;
    const u32 colorSize = GXGetTexBufferSize(width, height, PixFormat_TO_GXTexFmt(pixFormat), GX_FALSE, 0);
    const u32 alphaSize =
        pixFormat == Texture::PF_CMPR_ALPHA ? GXGetTexBufferSize(width, height, GX_TF_I8, GX_FALSE, 0) : 0;
    void* buffer = texAllocMem2(colorSize + alphaSize, MemoryId::mId_GfxAdapter);
    if (!buffer)
        return false;
    std::memset(buffer, 0, colorSize + alphaSize);
    DCFlushRange(buffer, colorSize + alphaSize);
    // The old texels are freed only after the new block is there, and before m_pixels is replaced;
    // the other way round, the cleanup would free the new block.
    if (texture->m_pixels)
        cleanupBaseTexture(texture);
    texture->m_pixels = buffer;
    initializeDynamicTexture(texture, width, height, pixFormat, colorSize, alphaSize);
    return true;
}

// Expects m_pixels to be set already and the alpha plane to start colorSize bytes into it. Render
// targets come here directly with memory of their own.
void GFXAdapter_WII::initializeDynamicTexture(Texture* texture, u16 width, u16 height, u32 pixFormat, u32 colorSize,
                                              u32 alphaSize) {
    u8* texels = static_cast<u8*>(texture->m_pixels);
    texture->m_mipCount = 0;
    texture->m_pixFormat = Texture::PixFormat(pixFormat);
    LockRendering();
    GXInitTexObj(&texture->m_colorObj, texels, width, height, PixFormat_TO_GXTexFmt(pixFormat), GX_CLAMP, GX_CLAMP,
                 GX_FALSE);
    // A single level: the range of levels is 0 to 0, so mip filtering has nothing to choose from.
    GXInitTexObjLOD(&texture->m_colorObj, GX_LINEAR, GX_LINEAR, 0.f, 0.f, 0.f, GX_FALSE, GX_FALSE, GX_ANISO_1);
    if (alphaSize) {
        GXInitTexObj(&texture->m_alphaObj, texels + colorSize, width, height, GX_TF_I8, GX_CLAMP, GX_CLAMP, GX_FALSE);
        GXInitTexObjLOD(&texture->m_alphaObj, GX_LINEAR, GX_LINEAR, 0.f, 0.f, 0.f, GX_FALSE, GX_FALSE, GX_ANISO_1);
    }
    UnlockRendering();
    const Size size{width, height};
    setTextureSize(texture, size);
    texture->m_dataSize = size;
    updateCachedScaleValues(texture);
}

// ---- binding

void GFXAdapter_WII::SetTexture(int sampler, Texture* texture, int) {
    // Nothing is loaded into the map in this case; clearing the current texture is what tells the
    // draw code there is none.
    if (!texture || !texture->m_pixels) {
        setCurrentTexture(nullptr, 0);
        return;
    }
    setCurrentTexture(texture, texture->m_pixFormat);
    const u32 map = GX_TEXMAP0 + u32(sampler);
    // GX keeps the wrap modes inside the texture object, so they are written at each bind; one
    // texture can then repeat in one draw and clamp in the next.
    GXInitTexObjWrapMode(&texture->m_colorObj, m_wrapS, m_wrapT);
    GXLoadTexObj(&texture->m_colorObj, map);
    // Such a texture takes two maps, its alpha on the one after its colour. Bound to sampler 0 it
    // fills maps 0 and 1, so a texture meant for map 1 must not be bound before it.
    if (texture->m_pixFormat == Texture::PF_CMPR_ALPHA) {
        GXInitTexObjWrapMode(&texture->m_alphaObj, m_wrapS, m_wrapT);
        GXLoadTexObj(&texture->m_alphaObj, map + 1);
    }
}

// The handle is the texture's address as an integer; zero means no texture.
void GFXAdapter_WII::SetTextureBind(int sampler, uPtr handle, int flag) {
    if (handle)
        SetTexture(sampler, reinterpret_cast<Texture*>(handle), flag);
    else
        setCurrentTexture(nullptr, 0);
}

// One pair of wrap modes serves all samplers, so the index is ignored and the setting takes effect
// at the next SetTexture. Values other than mirror and clamp repeat, and types other than the V
// address set the S mode.
void GFXAdapter_WII::setSamplerState(u32, GFX_SAMPLERSTATETYPE type, int value) {
    u32 wrap = GX_REPEAT;
    if (value == GFXTADDRESS_MIRROR)
        wrap = GX_MIRROR;
    else if (value == GFXTADDRESS_CLAMP)
        wrap = GX_CLAMP;
    if (type == GFXSAMP_ADDRESSV)
        m_wrapT = wrap;
    else
        m_wrapS = wrap;
}

void GFXAdapter_WII::setTextureSize(Texture* texture, Size size) {
    if (!texture)
        return;
    texture->m_size = size;
    // 512 x 256 gives 2. With a height of zero the former ratio stays.
    if (size.height != 0)
        texture->m_ratio = f32(size.width) / f32(size.height);
}

// ---- freeing

void GFXAdapter_WII::cleanupTexture(Texture* texture) { cleanupBaseTexture(texture); }

// Unlinks the texture from everything that refers to it, then frees its texels under the render
// lock. A second call finds no texels and frees nothing.
void GFXAdapter_WII::cleanupBaseTexture(Texture* texture) {
    if (!texture)
        return;
    // True for an after-effect target, whose texels belong to another block and must not be freed
    // here. The call can come back into this method for a converted refraction texture, and it
    // runs before the lock is taken.
    const bool borrowed = releaseTextureLinks(texture);
    // The draw code reads the current texture (finalizeTevSetting): never
    // leave it on one whose memory goes.
    if (m_currentTexture == texture)
        setCurrentTexture(nullptr, 0);
    LockRendering();
    if (!borrowed && texture->m_pixels)
        Memory::alignedFree(texture->m_pixels);
    // Cleared for borrowed texels as well, so that SetTexture treats the texture as empty.
    texture->m_pixels = nullptr;
    // Drops cached texels; otherwise a later texture at the same address could be drawn with the
    // old ones.
    GXInvalidateTexAll();
    UnlockRendering();
}

} // namespace ZOK
