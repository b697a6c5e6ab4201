// The rasteriser of the graphics stand-in. The emulated processor hands it
// every record it executes, in stream order; it keeps its own copy of the
// processor's state (the shadow state is the CPU's view), reads vertex
// arrays, display lists, texels and copy sources when it executes them, and
// draws into the embedded frame buffer.
//
// Pipeline: vertex fetch (direct, 8/16-bit indexed, matrix index) ->
// position matrix (ten slots) and projection -> colour channel 0 (lit with
// no lights: material x ambient) and texture-coordinate generation ->
// clipping in clip space (x, y against w, the near plane; no far clipping,
// depth clamps) -> viewport -> triangles with pixel centres at +0.5, a
// top-left fill rule and 8 bits of sub-pixel precision, inside the scissor
// -> texture sampling, TEV stages, blend, depth -> frame buffer. Lines and
// points are one pixel wide. Front faces are clockwise on the screen.
// Settings it does not draw are counted (GXRaster.h) and drawn as if they
// had their default.
#include <math.h>
#include <stdio.h>
#include <string.h>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include <vector>

#include <sdk/gx/GXRaster.h>
#include <sdk/gx/GXRasterInternal.h>
#include <sdk/gx/GXRasterSpan.h>
#include <sdk/host/HostConfig.h>
#include <sdk/host/HostWindow.h>

namespace gxraster {

namespace {

// Width doubles as the stride of both frame buffer planes: pixel (x, y) lies at y * EfbWidth + x
// in the colour and the depth vector alike, in the draws, the clears and the copies. A change of
// width therefore reaches all of them through this constant.
constexpr int EfbWidth = GXHOST_EFB_WIDTH;
constexpr int EfbHeight = GXHOST_EFB_HEIGHT;
constexpr int MaxAttrs = SpanMaxAttrs;
// A side of 2048 halves down to 1 in twelve levels, and the per-level arrays of a decoded texture
// have this size. decoded() stops counting here, so a larger texture keeps twelve levels and does
// not go down to 1 x 1.
constexpr int MaxLevels = 12;
constexpr uint32_t NoMap = 0xFFFFFFFFu;

// The record carries a float as its bit pattern in a uint32 word; copying the bytes keeps the
// bits, where a cast would convert the number.
float asFloat(uint32_t w) {
    float f;
    memcpy(&f, &w, 4);
    return f;
}

// Addresses travel in a record as two words, the low half first, so that one record layout serves
// 32-bit and 64-bit hosts.
const uint8_t* ptrOf(uint32_t lo, uint32_t hi) {
    return reinterpret_cast<const uint8_t*>(uintptr_t(lo) | (uintptr_t(hi) << 32));
}

int clamp255(int v) { return v < 0 ? 0 : (v > 255 ? 255 : v); }
// A factor 0..255 as a weight 0..256: 255 is exactly one.
int weight(int c) { return c + (c == 255); }

// What the last texture load put into one of the eight map slots. The texels are borrowed from the
// program's memory and are read when a draw needs them, through decoded(), not when the load is
// executed.
struct TexMap {
    bool loaded = false;
    const uint8_t* texels = nullptr;
    uint32_t fmt = 0, w = 0, h = 0, wrapS = GX_REPEAT, wrapT = GX_REPEAT;
    bool mip = false;
    uint32_t minF = GX_LINEAR, magF = GX_LINEAR;
    float minLod = 0.f, maxLod = 0.f, bias = 0.f;
};

// A texture decoded into RGBA levels. An invalidation (or a copy) leaves
// it stale: its next use compares the texels with the bytes it was decoded
// from and decodes them again only when they differ.
struct Decoded {
    // The address, format, size and level count together are the key decoded() searches by. Wrap
    // modes and filters are left out because they change how texels are read, not the decoded
    // bytes, so two maps may share one entry.
    const uint8_t* texels = nullptr;
    uint32_t fmt = 0, w = 0, h = 0, levels = 0;
    std::vector<uint8_t> rgba;
    std::vector<uint8_t> source; // the texel bytes rgba was decoded from
    // Byte offset of each level inside rgba, with its width and height; the levels lie one after
    // another, the largest first.
    uint32_t offset[MaxLevels] = {}, lw[MaxLevels] = {}, lh[MaxLevels] = {};
    // False means the program's bytes must be compared with the kept source before rgba may be
    // used. A stale entry is also one that may be given up for another texture.
    bool fresh = false;
    // Value of Gpu::decodeClock at the last use; the smallest among the stale entries is the one
    // replaced.
    uint64_t lastUse = 0;
    // The levels' bilinear quads (LevelRef::quads), four words a texel at
    // four times a level's offset, each made at its first use after a decode.
    mutable std::vector<uint8_t> quads;
    mutable uint32_t quadsMade = 0; // bit l: level l's
};

// One TEV stage's settings. The four inputs are a, b, c and d of d + lerp(a, b, c); the defaults
// put zero in the first three and the rasterised colour in d, so an untouched stage passes the
// vertex colour through into the previous register.
struct Stage {
    uint32_t coord = GX_TEXCOORD_NULL, map = GX_TEXMAP_NULL, chan = GX_COLOR0A0;
    uint32_t cin[4] = {GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_RASC};
    uint32_t ain[4] = {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_RASA};
    uint32_t cop[5] = {GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, 1, GX_TEVPREV}; // op, bias, scale, clamp, register
    uint32_t aop[5] = {GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, 1, GX_TEVPREV};
    uint32_t ksel = GX_TEV_KCSEL_1, kasel = GX_TEV_KASEL_1, rasSwap = 0, texSwap = 0;
    // Indirect: stage, format, bias, matrix, wrap s, wrap t, add previous, unmodified LOD, alpha select.
    uint32_t ind[9] = {};
    // Set by the indirect call and cleared by the direct one; while it is false the nine words
    // above keep their old values and are not looked at.
    bool indOn = false;
};

// How one texture coordinate is made from a vertex: the function, the source, the matrix id
// (GX_IDENTITY for none), then two settings that are counted as unsupported when they leave their
// defaults.
struct TexGen {
    uint32_t func = GX_TG_MTX2x4, src = GX_TG_TEX0, mtx = GX_IDENTITY, normalize = 0, pt = GX_PTIDENTITY;
};

// Control of half a colour channel. In Gpu::chan entries 0 and 1 are the colour parts of channels
// 0 and 1, and entries 2 and 3 their alpha parts.
struct Chan {
    uint32_t enable = 0, amb = GX_SRC_REG, mat = GX_SRC_REG, lights = 0;
};

// A display frame in the program's memory, at two bytes a pixel. The height is not kept:
// decodeFrame() derives it as bytes / (2 * width), so 640 wide and 614400 bytes gives 480 lines.
struct Xfb {
    const uint8_t* base;
    uint32_t bytes, width;
};

// One attribute of the vertices being drawn, with its descriptor and format. The word count is
// what the attribute takes in the expanded vertex, so that fetchVertex() can step from one to the
// next without working it out again.
struct Slot {
    uint32_t attr, type, cnt, comp, words;
};

// The processor's state as the executed records have left it. Draws read it through prepareDraw(),
// which checks and condenses it once per batch; a setting call writes here and does not touch a
// draw already prepared.
struct Gpu {
    // One word a pixel: colour as 0x00RRGGBB, with no alpha stored, and depth as 24 bits where
    // larger is farther. Both stay empty until execute() makes them.
    std::vector<uint32_t> color, depth;
    // Ten matrices of three rows by four columns, row after row. The hardware ids count rows, so
    // id 3 * k names matrix k: id 6 is pos[2].
    float pos[10][12];
    float tex[10][12];
    float proj[16];
    uint32_t projType;
    uint32_t curMtx;
    float vp[6];
    uint32_t sc[4];
    uint32_t vtxDesc[GX_VA_MAX_ATTR];
    uint32_t vtxFmt[GX_VA_MAX_ATTR][3];
    const uint8_t* arrBase[GX_VA_MAX_ATTR];
    // The limit is the array's size in bytes; zero means that the size is not known and indices go
    // unchecked.
    uint32_t arrStride[GX_VA_MAX_ATTR], arrLimit[GX_VA_MAX_ATTR];
    uint32_t numChans, numTexGens, numStages, numInd;
    Chan chan[4];
    uint8_t matColor[2][4], ambColor[2][4];
    TexGen gen[8];
    Stage st[16];
    // The TEV registers, signed because a stage without clamping may leave -1024..1023. Entry 0 is
    // the previous register, followed by the three colour registers.
    int reg[4][4];
    uint8_t kreg[4][4];
    uint8_t swap[4][4];
    uint32_t indOrder[4][2];
    float indMtx[3][6];
    // Exponents of two, not factors; prepareDraw() turns them into factors.
    int indScale[3];
    // Blend type, source factor, destination factor and logic operation, in the order of the
    // call's arguments. The depth mode below is test enable, function and write enable; the alpha
    // compare is first function, first reference, operator, second function, second reference.
    uint32_t blend[4];
    uint32_t zmode[3];
    uint32_t alphaCmp[5];
    bool colorUpdate;
    uint32_t cull;
    uint32_t fogType, zTexOp, pixFmt;
    uint32_t dispSrc[4];
    float yScale;
    uint32_t dispDst[2];
    uint32_t copyAA, copyVf;
    uint8_t vfilter[7];
    uint32_t gamma;
    uint8_t clearColor[4];
    uint32_t clearDepth;
    // Source is left, top, width and height; destination is width, height, format and a flag that
    // copyTexture() counts as unsupported when it is set.
    uint32_t texSrc[4], texDst[4];
    TexMap map[8];
    // Entries move when the vector grows, so a pointer from decoded() holds only until the next
    // call that may add a texture.
    std::vector<Decoded> cache;
    uint64_t decodeClock;
    // Known display buffers, oldest first; registerXfb() drops the front one when a ninth arrives.
    Xfb xfb[8];
    uint32_t xfbCount;
    uint32_t videoW, videoH;
    std::vector<uint8_t> frame;
    std::vector<uint32_t> copyRow; // a display copy's filtered line
    uint32_t frameW, frameH;
    uint64_t frameHash;
    uint32_t frameNumber; // of the last frame decoded
    GXHostRasterStats stats;
    // Bits gather here while an operation runs and endOperation() moves them into the statistics.
    // Bits left without that call would be charged to the next draw or copy.
    uint32_t issues; // unsupported settings met by the current draw
};

Gpu& G() {
    static Gpu g;
    return g;
}

void identity34(float* m) {
    memset(m, 0, 12 * sizeof(float));
    m[0] = m[5] = m[10] = 1.f;
}

// Lets the picture survive resetState(): the vectors keep their pixels, and execute() then does
// not fill them because they are not empty.
bool g_keepFrameBuffer = false; // GXHostKeepFrameBufferOnReset

// Puts every setting at its start value and forgets the decoded textures, the known display
// buffers and the statistics. The video size is left as it is; callers must have settled the
// threads' work first, since the frame buffer and the cache are emptied here.
void resetState() {
    Gpu& g = G();
    // The frame buffer is made by the first record executed.
    if (!g_keepFrameBuffer) {
        // Emptying the vectors is enough: execute() sees an empty colour plane and makes both
        // again, black and at the farthest depth.
        g.color.clear();
        g.depth.clear();
    }
    for (auto& m : g.pos)
        identity34(m);
    for (auto& m : g.tex)
        identity34(m);
    memset(g.proj, 0, sizeof(g.proj));
    g.proj[0] = g.proj[5] = g.proj[10] = g.proj[15] = 1.f;
    g.projType = GX_ORTHOGRAPHIC;
    g.curMtx = 0;
    const float vp[6] = {0, 0, 640, 480, 0, 1};
    memcpy(g.vp, vp, sizeof(vp));
    g.sc[0] = g.sc[1] = 0;
    g.sc[2] = EfbWidth;
    g.sc[3] = EfbHeight;
    memset(g.vtxDesc, 0, sizeof(g.vtxDesc));
    memset(g.vtxFmt, 0, sizeof(g.vtxFmt));
    memset(g.arrBase, 0, sizeof(g.arrBase));
    memset(g.arrStride, 0, sizeof(g.arrStride));
    memset(g.arrLimit, 0, sizeof(g.arrLimit));
    g.numChans = 0;
    g.numTexGens = 1;
    g.numStages = 1;
    g.numInd = 0;
    for (auto& c : g.chan)
        c = Chan();
    // White material and black ambient: a channel that is not enabled gives the material
    // unchanged, and one that is enabled without an ambient colour gives black.
    memset(g.matColor, 255, sizeof(g.matColor));
    memset(g.ambColor, 0, sizeof(g.ambColor));
    for (auto& t : g.gen)
        t = TexGen();
    for (auto& s : g.st)
        s = Stage();
    memset(g.reg, 0, sizeof(g.reg));
    memset(g.kreg, 0, sizeof(g.kreg));
    // The first table leaves the channels in place; the other three spread red, green or blue over
    // the three colours and keep alpha.
    const uint8_t swaps[4][4] = {{0, 1, 2, 3}, {0, 0, 0, 3}, {1, 1, 1, 3}, {2, 2, 2, 3}};
    memcpy(g.swap, swaps, sizeof(swaps));
    memset(g.indOrder, 0, sizeof(g.indOrder));
    memset(g.indMtx, 0, sizeof(g.indMtx));
    memset(g.indScale, 0, sizeof(g.indScale));
    g.blend[0] = GX_BM_NONE;
    g.blend[1] = GX_BL_ONE;
    g.blend[2] = GX_BL_ZERO;
    g.blend[3] = GX_LO_COPY;
    g.zmode[0] = 1;
    g.zmode[1] = GX_LEQUAL;
    g.zmode[2] = 1;
    g.alphaCmp[0] = g.alphaCmp[3] = GX_ALWAYS;
    g.alphaCmp[1] = g.alphaCmp[4] = 0;
    g.alphaCmp[2] = GX_AOP_AND;
    g.colorUpdate = true;
    g.cull = GX_CULL_NONE;
    g.fogType = GX_FOG_NONE;
    g.zTexOp = GX_ZT_DISABLE;
    g.pixFmt = GX_PF_RGB8_Z24;
    g.dispSrc[0] = g.dispSrc[1] = 0;
    g.dispSrc[2] = 640;
    g.dispSrc[3] = 480;
    g.yScale = 1.f;
    g.dispDst[0] = 640;
    g.dispDst[1] = 480;
    g.copyAA = g.copyVf = 0;
    memset(g.vfilter, 0, sizeof(g.vfilter));
    g.gamma = GX_GM_1_0;
    memset(g.clearColor, 0, sizeof(g.clearColor));
    g.clearDepth = 0xFFFFFF;
    memset(g.texSrc, 0, sizeof(g.texSrc));
    memset(g.texDst, 0, sizeof(g.texDst));
    for (auto& m : g.map)
        m = TexMap();
    g.cache.clear();
    g.decodeClock = 0;
    g.xfbCount = 0;
    g.frame.clear();
    g.frameW = g.frameH = 0;
    g.frameHash = 0;
    g.frameNumber = 0;
    g.stats = GXHostRasterStats();
    g.issues = 0;
}

// Marks the current operation and counts nothing yet. Code outside a draw or copy has to call
// endOperation() itself after this, as the setting calls do.
void unsupported(uint32_t bits) { G().issues |= bits; }

// Closes a draw or copy: one count per draw that met anything unsupported.
void endOperation() {
    // A draw that meets three unsupported settings adds one to the count and three bits to the
    // mask; one that meets none changes nothing.
    Gpu& g = G();
    if (g.issues) {
        ++g.stats.unsupported;
        g.stats.unsupportedMask |= g.issues;
        g.issues = 0;
    }
}

// ---- textures

// Textures kept decoded; past this many, a new one takes the place of the
// stale one used longest ago.
constexpr size_t MaxDecoded = 32;

// Decodes the levels from the program's memory, where they lie directly after one another, each
// half the size of the one before and no side below 1. The space in rgba and the offsets must have
// been set by decoded() beforehand.
void decodeLevels(Decoded& d) {
    uint32_t w = d.w, h = d.h, src = 0;
    for (uint32_t l = 0; l < d.levels; ++l) {
        decodeTexLevel(d.texels + src, w, h, d.fmt, d.rgba.data() + d.offset[l]);
        src += texLevelBytes(w, h, d.fmt);
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    // At the end of the loop src is the encoded size of all levels, so the copy covers exactly
    // what was decoded; decoded() compares it with the live bytes later. Quads made from the old
    // texels are void, hence the cleared bits.
    d.source.assign(d.texels, d.texels + src);
    d.fresh = true;
    d.quadsMade = 0;
}

// Textures up to this many bytes decoded may keep quads (four times as many).
constexpr size_t MaxQuadTextureBytes = 1u << 20;

// Level l's bilinear quads, made if need be (repeated in both directions,
// sides powers of two).
const uint8_t* levelQuads(const Decoded& d, int l) {
    // Gives null for a texture that has a side that is no power of two, or that is too large; the
    // plan then goes without quads. The powers of two are needed because the neighbours below wrap
    // with a mask.
    const uint32_t w = d.lw[l], h = d.lh[l];
    if ((w & (w - 1)) != 0 || (h & (h - 1)) != 0 || d.rgba.size() > MaxQuadTextureBytes)
        return nullptr;
    // The sizes differ at the first use and after the entry was taken over by a texture of another
    // size. decoded() has settled the drawing by then, so no triangle in flight still reads the
    // buffer that is replaced here.
    if (d.quads.size() != d.rgba.size() * 4) {
        d.quads.assign(d.rgba.size() * 4, 0);
        d.quadsMade = 0;
    }
    uint8_t* quads = d.quads.data() + size_t(d.offset[l]) * 4;
    if (d.quadsMade & (1u << l))
        return quads;
    const uint8_t* texels = d.rgba.data() + d.offset[l];
    for (uint32_t y = 0; y < h; ++y) {
        const uint32_t y1 = (y + 1) & (h - 1);
        for (uint32_t x = 0; x < w; ++x) {
            const uint32_t x1 = (x + 1) & (w - 1);
            // Sixteen bytes a texel: itself, its right neighbour, the one below and the one below
            // right, so a bilinear read needs one place instead of four. In a level 4 wide, x = 3
            // has x1 = (3 + 1) & 3 = 0, the repeat across the edge.
            uint8_t* q = quads + (size_t(y) * w + x) * 16;
            memcpy(q, texels + (size_t(y) * w + x) * 4, 4);
            memcpy(q + 4, texels + (size_t(y) * w + x1) * 4, 4);
            memcpy(q + 8, texels + (size_t(y1) * w + x) * 4, 4);
            memcpy(q + 12, texels + (size_t(y1) * w + x1) * 4, 4);
        }
    }
    d.quadsMade |= 1u << l;
    return quads;
}

// Every decoded texture is checked against its texels at its next use.
void invalidateDecoded() {
    // Nothing is freed and no texel is read here, so the call is cheap. It also makes the entries
    // candidates for replacement, which fresh ones are not.
    for (Decoded& d : G().cache)
        d.fresh = false;
}

// Finds or makes the decoded form of a map's texture. A fresh match is returned at once, a stale
// one after its bytes were compared; otherwise a stale entry is taken over or a new one added. The
// map must have texels, a known format and sides above zero, which prepareDraw() checks before it
// calls.
const Decoded* decoded(const TexMap& m) {
    Gpu& g = G();
    uint32_t levels = 1;
    if (m.mip) {
        uint32_t w = m.w, h = m.h;
        // Counts the halvings down to 1 x 1: 64 x 16 gives 64, 32, 16, 8, 4, 2, 1, seven levels.
        while ((w > 1 || h > 1) && levels < MaxLevels) {
            w = w > 1 ? w / 2 : 1;
            h = h > 1 ? h / 2 : 1;
            ++levels;
        }
        // Levels past the largest LOD are not sampled and may not exist in memory, so they are not
        // read. A maximum of 2.5 asks for uint32_t(2.5) + 1 = 3 levels, 0 to 2. A negative maximum
        // counts as zero, and from 11 up the result is twelve without converting a large float.
        const float maxLod = m.maxLod > 0.f ? m.maxLod : 0.f;
        const uint32_t wanted = maxLod < 11.f ? uint32_t(maxLod) + 1u : 12u;
        if (wanted < levels)
            levels = wanted;
    }
    ++g.decodeClock;
    Decoded* reuse = nullptr;
    for (Decoded& d : g.cache) {
        if (d.texels == m.texels && d.fmt == m.fmt && d.w == m.w && d.h == m.h && d.levels == levels) {
            if (!d.fresh) {
                // A copy handed out may still be writing the texels, and a
                // triangle handed out may sample the old ones.
                settleBands();
                if (memcmp(d.source.data(), d.texels, d.source.size()) != 0)
                    decodeLevels(d);
            }
            d.fresh = true;
            d.lastUse = g.decodeClock;
            return &d;
        }
        // Only stale entries are offered, the one used longest ago first. The textures of the draw
        // being prepared were just made fresh, so a later stage cannot push out the texture of an
        // earlier one.
        if (!d.fresh && (!reuse || d.lastUse < reuse->lastUse))
            reuse = &d;
    }
    // A triangle handed out may sample the texture given up, or one that
    // the cache's growing moves.
    settleBands();
    // The cache also grows past MaxDecoded when no entry is stale, since each may be in use by the
    // current draw. Growing moves the entries, which is why prepareDraw() asks for its pointers a
    // second time.
    if (g.cache.size() < MaxDecoded || !reuse) {
        g.cache.emplace_back();
        reuse = &g.cache.back();
    }
    Decoded& d = *reuse;
    d.texels = m.texels;
    d.fmt = m.fmt;
    d.w = m.w;
    d.h = m.h;
    d.levels = levels;
    uint32_t w = m.w, h = m.h, dst = 0;
    for (uint32_t l = 0; l < levels; ++l) {
        // The levels are laid out first and decoded afterwards, because rgba has to have its full
        // size before decodeLevels() writes through pointers into it.
        d.offset[l] = dst;
        d.lw[l] = w;
        d.lh[l] = h;
        dst += w * h * 4;
        w = w > 1 ? w / 2 : 1;
        h = h > 1 ? h / 2 : 1;
    }
    d.rgba.assign(dst, 0);
    decodeLevels(d);
    d.lastUse = g.decodeClock;
    return &d;
}

inline int wrapIndex(int i, int n, uint32_t mode) {
    // For a power of two the mask also handles negatives: -1 & 7 is 7, the last texel. Other sizes
    // fall through to the remainder at the end, where -1 with n = 6 gives -1 and then 5.
    if (mode == GX_REPEAT && (n & (n - 1)) == 0)
        return i & (n - 1);
    if (mode == GX_CLAMP)
        return i < 0 ? 0 : (i >= n ? n - 1 : i);
    // Mirroring has a period of 2 * n and runs backwards in its second half. With n = 4, index 5
    // gives 2 * 4 - 1 - 5 = 2, and -1 becomes 7 and then 0, so the edge texel appears twice in a
    // row.
    if (mode == GX_MIRROR) {
        int p = i % (2 * n);
        if (p < 0)
            p += 2 * n;
        return p < n ? p : 2 * n - 1 - p;
    }
    int p = i % n;
    return p < 0 ? p + n : p;
}

// A texel coordinate in 1/256 texel, kept in a range where every
// conversion is defined.
inline int fixCoord(float v) {
    // A value that is not equal to itself is a NaN, whose conversion to int is undefined. The
    // limits of 2^22 on either side give at most 2^30 after the multiplication, which an int holds
    // with room for the rounding.
    if (!(v == v))
        return 0;
    if (v > 4194304.f)
        v = 4194304.f;
    if (v < -4194304.f)
        v = -4194304.f;
    v *= 256.f;
    return int(v >= 0.f ? v + 0.5f : v - 0.5f); // to nearest, halves away from zero
}

// Reads one level at normalised coordinates, either the nearest texel or four blended. The level
// must exist in d. The result is in the texture's own channel order; swapping is left to shade().
void sampleLevel(const Decoded& d, const TexMap& m, uint32_t l, float s, float t, bool linear, int out[4]) {
    const int w = int(d.lw[l]), h = int(d.lh[l]);
    const uint8_t* base = d.rgba.data() + d.offset[l];
    if (!linear) {
        // The shift by 8 drops the fraction and rounds down for negatives too: s = 0.5 in a level
        // 8 wide is 4.0, or 1024, and gives texel 4.
        const int x = wrapIndex(fixCoord(s * float(w)) >> 8, w, m.wrapS);
        const int y = wrapIndex(fixCoord(t * float(h)) >> 8, h, m.wrapT);
        const uint8_t* p = base + (size_t(y) * w + x) * 4;
        for (int k = 0; k < 4; ++k)
            out[k] = p[k];
        return;
    }
    // Half a texel is taken off because texel centres lie at .5. With s = 0.5 and a width of 8
    // this is 3.5, or 896: texel 3 with the fraction 128, an equal mix of texels 3 and 4.
    const int u = fixCoord(s * float(w) - 0.5f), v = fixCoord(t * float(h) - 0.5f);
    const int fu = u & 255, fv = v & 255;
    const int x0 = wrapIndex(u >> 8, w, m.wrapS), x1 = wrapIndex((u >> 8) + 1, w, m.wrapS);
    const int y0 = wrapIndex(v >> 8, h, m.wrapT), y1 = wrapIndex((v >> 8) + 1, h, m.wrapT);
    const uint8_t* p00 = base + (size_t(y0) * w + x0) * 4;
    const uint8_t* p10 = base + (size_t(y0) * w + x1) * 4;
    const uint8_t* p01 = base + (size_t(y1) * w + x0) * 4;
    const uint8_t* p11 = base + (size_t(y1) * w + x1) * 4;
    // The four weights add up to 256 * 256 = 65536, so the sum shifted by 16 stays within 0..255;
    // the 32768 added below rounds to nearest.
    const int w00 = (256 - fu) * (256 - fv), w10 = fu * (256 - fv), w01 = (256 - fu) * fv, w11 = fu * fv;
    for (int k = 0; k < 4; ++k)
        out[k] = (p00[k] * w00 + p10[k] * w10 + p01[k] * w01 + p11[k] * w11 + 32768) >> 16;
}

// lod in 1/256 of a level (log2 of texels per pixel, with the bias).
void sampleTexture(const Decoded& d, const TexMap& m, float s, float t, int lod, int out[4]) {
    // At or below zero a texel covers a pixel or more, so the base level is read with the
    // magnification filter, whatever the mip mode. planLevels() makes the same choices for the
    // span loop, and the two have to be changed together.
    if (lod <= 0) {
        const bool linear = lod <= 0 ? m.magF != GX_NEAR : m.minF != GX_NEAR;
        sampleLevel(d, m, 0, s, t, linear, out);
        return;
    }
    const bool linear = m.minF == GX_LINEAR || m.minF == GX_LIN_MIP_NEAR || m.minF == GX_LIN_MIP_LIN;
    const int top = int(d.levels) - 1;
    // A filter without mip levels stays on level 0 however small the texture appears.
    if (m.minF == GX_NEAR || m.minF == GX_LINEAR) {
        sampleLevel(d, m, 0, s, t, linear, out);
        return;
    }
    // The nearest level, with halves going up: lod 384, level 1.5, gives (384 + 128) >> 8 = 2,
    // while 383 gives 1. The last level decoded is the limit.
    if (m.minF == GX_NEAR_MIP_NEAR || m.minF == GX_LIN_MIP_NEAR) {
        int l = (lod + 128) >> 8;
        l = l > top ? top : l;
        sampleLevel(d, m, uint32_t(l), s, t, linear, out);
        return;
    }
    int l = lod >> 8;
    const int f = lod & 255;
    // At the last level there is no smaller one to mix with, so it is read alone.
    if (l >= top) {
        sampleLevel(d, m, uint32_t(top), s, t, linear, out);
        return;
    }
    // Between two levels the fraction is the weight of the smaller one: lod 384 has l = 1 and f =
    // 128, an even mix of levels 1 and 2.
    int a[4], b[4];
    sampleLevel(d, m, uint32_t(l), s, t, linear, a);
    sampleLevel(d, m, uint32_t(l + 1), s, t, linear, b);
    for (int k = 0; k < 4; ++k)
        out[k] = (a[k] * (256 - f) + b[k] * f + 128) >> 8;
}

// ---- vertices

struct InVertex {
    // The vertex as fetched, before any matrix. Attributes the batch does not carry stay zero,
    // since fetchVertex() clears the whole structure first.
    float pos[3];
    // The matrix id from the vertex itself, which wins over the current matrix when hasMtx is set.
    uint32_t mtx;
    bool hasMtx;
    uint32_t clr;
    bool hasClr;
    float tex[8][2];
};

// A vertex in clip space: x, y, z, w, and the values to interpolate. Those are the four rasterised
// colour channels in 0..255, then s, t and q for each coordinate, so coordinate n starts at a[4 +
// 3 * n].
struct ClipVertex {
    float c[4];
    float a[MaxAttrs];
};

// Size of one component in the program's vertex arrays, which hold host types. Anything that is
// not an 8-bit or 16-bit type counts as a 4-byte float.
uint32_t hostBytes(uint32_t comp) {
    switch (comp) {
    case GX_U8:
    case GX_S8:
        return 1;
    case GX_U16:
    case GX_S16:
        return 2;
    default:
        return 4;
    }
}

// Fixed point to float: the value is divided by 2^frac, so 96 with frac 6 is 1.5. The mask keeps
// the exponent within 0..31.
float scaled(uint32_t comp, int32_t v, uint32_t frac) { return ldexpf(float(v), -int(frac & 31u)); }

// A component from the recorder's word (direct data).
float wordValue(uint32_t comp, uint32_t w, uint32_t frac) {
    // The word is first narrowed to the component's type, which restores the sign: 0xFF is 255 as
    // GX_U8 and -1 as GX_S8. The fraction does not apply to floats.
    switch (comp) {
    case GX_F32:
        return asFloat(w);
    case GX_U8:
        return scaled(comp, int32_t(w & 0xFF), frac);
    case GX_S8:
        return scaled(comp, int32_t(int8_t(w)), frac);
    case GX_U16:
        return scaled(comp, int32_t(w & 0xFFFF), frac);
    default:
        return scaled(comp, int32_t(int16_t(w)), frac);
    }
}

// A component from vertex memory: host-typed values.
float memValue(uint32_t comp, const uint8_t* p, uint32_t frac) {
    // Multi-byte values are copied out, not read through a cast pointer, because a program's
    // stride may leave them unaligned.
    switch (comp) {
    case GX_F32: {
        float f;
        memcpy(&f, p, 4);
        return f;
    }
    case GX_U8:
        return scaled(comp, p[0], frac);
    case GX_S8:
        return scaled(comp, int8_t(p[0]), frac);
    case GX_U16: {
        uint16_t v;
        memcpy(&v, p, 2);
        return scaled(comp, v, frac);
    }
    default: {
        int16_t v;
        memcpy(&v, p, 2);
        return scaled(comp, v, frac);
    }
    }
}

// Reads one vertex; false drops the primitive (bad index or array).
bool fetchVertex(const Slot* slots, uint32_t n, const uint32_t* w, InVertex& v) {
    // Walks the attributes in the batch's order with w moving along the vertex's words. An indexed
    // attribute has its index in w[0] and is read from the array at this moment, so the program
    // must not have changed the array before the draw is executed.
    Gpu& g = G();
    // Zeroes stand in for what the loop does not fill, such as z of a position with two components
    // or t of a one-component coordinate.
    memset(&v, 0, sizeof(v));
    for (uint32_t i = 0; i < n; ++i) {
        const Slot& s = slots[i];
        const uint32_t a = s.attr;
        const uint32_t frac = g.vtxFmt[a][2];
        const bool indexed = s.type == GX_INDEX8 || s.type == GX_INDEX16;
        const uint8_t* mem = nullptr;
        if (indexed) {
            const uint8_t* base = g.arrBase[a];
            if (!base)
                return false;
            // The bytes one element takes, needed to check its end and not just its start: 4 for a
            // colour, 1 for a matrix index, and otherwise the component count times the component
            // size.
            uint32_t bytes;
            if (a == GX_VA_CLR0 || a == GX_VA_CLR1)
                bytes = 4;
            else if (a < GX_VA_POS)
                bytes = 1;
            else
                bytes = attrWords(a, GX_DIRECT, s.cnt) * hostBytes(s.comp);
            // The product is formed in 64 bits so that a large index cannot wrap round and pass
            // the check. Index 3 with stride 12 and 12 bytes ends at 48: a limit of 48 lets it
            // through, 47 does not.
            const uint64_t off = uint64_t(w[0]) * g.arrStride[a];
            if (g.arrLimit[a] && off + bytes > g.arrLimit[a])
                return false;
            mem = base + off;
        }
        if (a == GX_VA_PNMTXIDX) {
            v.mtx = indexed ? mem[0] : w[0];
            v.hasMtx = true;
        } else if (a < GX_VA_POS) {
            // Matrix indices for texture coordinates are counted and otherwise ignored; the
            // coordinates use the matrix set by the texture-coordinate generation.
            unsupported(GXHOST_UNSUP_VTXFMT);
        } else if (a == GX_VA_POS) {
            const uint32_t comps = s.cnt == GX_POS_XY ? 2 : 3;
            for (uint32_t k = 0; k < comps; ++k)
                v.pos[k] =
                    indexed ? memValue(s.comp, mem + k * hostBytes(s.comp), frac) : wordValue(s.comp, w[k], frac);
        } else if (a == GX_VA_CLR0) {
            // A colour in any other format is counted but still taken as one word, red in the top
            // byte and alpha in the lowest.
            if (s.comp != GX_RGBA8 && s.comp != GX_RGBX8 && s.comp != GX_RGB8)
                unsupported(GXHOST_UNSUP_VTXFMT);
            uint32_t c = w[0];
            if (indexed)
                memcpy(&c, mem, 4);
            v.clr = c;
            v.hasClr = true;
        } else if (a >= GX_VA_TEX0) {
            const uint32_t t = a - GX_VA_TEX0;
            const uint32_t comps = s.cnt == GX_TEX_S ? 1 : 2;
            for (uint32_t k = 0; k < comps; ++k)
                v.tex[t][k] =
                    indexed ? memValue(s.comp, mem + k * hostBytes(s.comp), frac) : wordValue(s.comp, w[k], frac);
        }
        // Normals and colour 1 are read and not used.
        w += s.words;
    }
    return true;
}

void mulColour(const uint8_t* a, const uint8_t* b, uint8_t* out) {
    // The weight makes 255 an exact one: 200 x 255 stays 200 and 200 x 128 gives 100, where a
    // plain product shifted by 8 would darken white.
    for (int k = 0; k < 4; ++k)
        out[k] = uint8_t((a[k] * weight(b[k])) >> 8);
}

// Position, projection, colour channel and coordinates of one vertex.
bool transformVertex(const InVertex& v, ClipVertex& o) {
    // Takes a fetched vertex to clip space and works out everything that is interpolated. False
    // means a bad matrix id, and the caller then drops the primitives that use the vertex.
    Gpu& g = G();
    const uint32_t id = v.hasMtx ? v.mtx : g.curMtx;
    // Valid ids are 0, 3, 6 up to 27, the first rows of the ten matrices; anything else would read
    // across two matrices or past the array.
    if (id % 3 || id / 3 >= 10)
        return false;
    const float* m = g.pos[id / 3];
    float e[3];
    for (int r = 0; r < 3; ++r)
        e[r] = m[4 * r] * v.pos[0] + m[4 * r + 1] * v.pos[1] + m[4 * r + 2] * v.pos[2] + m[4 * r + 3];
    // Only the entries a projection of each kind uses are read. In perspective w is -z of the eye
    // position, so points in front of the eye, which have a negative z, get a positive w.
    const float* p = g.proj;
    if (g.projType == GX_PERSPECTIVE) {
        o.c[0] = p[0] * e[0] + p[2] * e[2];
        o.c[1] = p[5] * e[1] + p[6] * e[2];
        o.c[2] = p[10] * e[2] + p[11];
        o.c[3] = -e[2];
    } else {
        o.c[0] = p[0] * e[0] + p[3];
        o.c[1] = p[5] * e[1] + p[7];
        o.c[2] = p[10] * e[2] + p[11];
        o.c[3] = 1.f;
    }
    // Colour channel 0: lit with no lights is material x ambient.
    uint8_t vc[4] = {0, 0, 0, 0};
    // Without a colour attribute the vertex colour is transparent black, which matters where the
    // channel takes its material or ambient from the vertex.
    if (v.hasClr) {
        vc[0] = uint8_t(v.clr >> 24);
        vc[1] = uint8_t(v.clr >> 16);
        vc[2] = uint8_t(v.clr >> 8);
        vc[3] = uint8_t(v.clr);
    }
    uint8_t ras[4] = {0, 0, 0, 0};
    // With no channel switched on the rasterised colour stays zero.
    if (g.numChans > 0) {
        for (int part = 0; part < 2; ++part) { // colour, then alpha
            // Colour and alpha are controlled apart: entry 0 rules red, green and blue, entry 2
            // rules alpha. Both passes compute all four bytes and keep their own part.
            const Chan& c = g.chan[part == 0 ? 0 : 2];
            uint8_t mat[4], amb[4], out[4];
            memcpy(mat, c.mat == GX_SRC_VTX ? vc : g.matColor[0], 4);
            memcpy(amb, c.amb == GX_SRC_VTX ? vc : g.ambColor[0], 4);
            if (c.enable) {
                if (c.lights)
                    unsupported(GXHOST_UNSUP_LIGHTING);
                mulColour(mat, amb, out);
            } else {
                memcpy(out, mat, 4);
            }
            if (part == 0)
                memcpy(ras, out, 3);
            else
                ras[3] = out[3];
        }
    }
    for (int k = 0; k < 4; ++k)
        o.a[k] = float(ras[k]);
    for (uint32_t t = 0; t < g.numTexGens && t < 8; ++t) {
        const TexGen& tg = g.gen[t];
        float in[4] = {0, 0, 1, 1};
        // The raw position is the source here, before the position matrix; the fourth value stays
        // 1 so that the matrix's last column acts as a translation.
        if (tg.src == GX_TG_POS) {
            in[0] = v.pos[0], in[1] = v.pos[1], in[2] = v.pos[2];
        } else if (tg.src >= GX_TG_TEX0 && tg.src <= GX_TG_TEX7) {
            in[0] = v.tex[tg.src - GX_TG_TEX0][0], in[1] = v.tex[tg.src - GX_TG_TEX0][1];
        } else {
            unsupported(GXHOST_UNSUP_TEXGEN);
        }
        if (tg.func != GX_TG_MTX2x4 && tg.func != GX_TG_MTX3x4)
            unsupported(GXHOST_UNSUP_TEXGEN);
        if (tg.normalize || tg.pt != GX_PTIDENTITY)
            unsupported(GXHOST_UNSUP_TEXGEN);
        // The third value is the divisor q. A 2x4 generation has none, so it is fixed at 1, and
        // the samplers skip the division for exactly that value.
        float out[3] = {in[0], in[1], tg.func == GX_TG_MTX3x4 ? in[2] : 1.f};
        if (tg.mtx != GX_IDENTITY) {
            // An id that names no texture matrix is counted and leaves the coordinate as it came
            // from the source.
            if (tg.mtx < GX_TEXMTX0 || tg.mtx > GX_TEXMTX9 || (tg.mtx - GX_TEXMTX0) % 3) {
                unsupported(GXHOST_UNSUP_TEXGEN);
            } else {
                const float* tm = g.tex[(tg.mtx - GX_TEXMTX0) / 3];
                for (int r = 0; r < 3; ++r)
                    out[r] = tm[4 * r] * in[0] + tm[4 * r + 1] * in[1] + tm[4 * r + 2] * in[2] + tm[4 * r + 3] * in[3];
                // All three rows are multiplied above, and for a 2x4 generation the third is
                // thrown away again, since that row may hold values from an earlier 3x4 load.
                if (tg.func != GX_TG_MTX3x4)
                    out[2] = 1.f;
            }
        }
        o.a[4 + 3 * t] = out[0];
        o.a[5 + 3 * t] = out[1];
        o.a[6 + 3 * t] = out[2];
    }
    return true;
}

// ---- drawing

struct ScreenVertex {
    // Position on the screen, with y growing downwards; project() flips it.
    float x, y; // pixels
    double z;   // depth 0..1
    // Kept because attributes are linear on the screen only after division by w; rasterTriangle()
    // interpolates a / w and 1 / w and divides the two.
    float invW; // 1/w
    float a[MaxAttrs];
};

// The checked state of one draw, filled by prepareDraw() and read by the triangle setup, the
// shader and the blend. The pointers lead into Gpu::map and Gpu::cache and are borrowed for that
// draw.
struct DrawSetup {
    uint32_t attrs = 4;
    bool perspective = false;
    int sc[4] = {0, 0, 0, 0}; // x0, y0, x1, y1 (exclusive), inside the frame buffer
    struct StageSetup {
        const Decoded* tex = nullptr;
        const TexMap* map = nullptr;
        // -1 means no coordinate is available; the stage then samples nothing and its texture
        // inputs are zero.
        int coord = -1;
        // Red, green and blue from the colour selector and alpha from the alpha selector, worked
        // out once for the draw.
        int k[4] = {0, 0, 0, 0};
        const Decoded* indTex = nullptr;
        const TexMap* indMap = nullptr;
        int indCoord = -1;
        const float* indMtx = nullptr;
        float indScale = 1.f;
    } stage[16];
    uint32_t stages = 1;
    int blendSrc = GX_BL_ONE, blendDst = GX_BL_ZERO;
    uint32_t blendType = GX_BM_NONE, logicOp = GX_LO_COPY;
    bool zTest = false, zWrite = false;
    uint32_t zFunc = GX_ALWAYS;
    bool colorWrite = true;
};

DrawSetup g_setup;
// Chooses in rasterTriangle() between the span loop and the pixel-by-pixel path through
// writePixel().
bool g_fastPaths = true;
uint64_t g_fastTriangles = 0;

// Resolves a constant selector into four values. 0 to 7 are eighths from one down to 1/8; 12 to 15
// are a whole register, for colour only; 16 to 31 spread one component of a register, so 22 gives
// 22 - 16 = 6: register 6 & 3 = 2, component 6 >> 2 = 1, green. Other values are counted and give
// zero.
void konst(uint32_t sel, const uint8_t kreg[4][4], int out[4], bool alpha) {
    static const int Fractions[8] = {255, 224, 192, 160, 128, 96, 64, 32};
    if (sel < 8) {
        for (int k = 0; k < 4; ++k)
            out[k] = Fractions[sel];
    } else if (!alpha && sel >= 12 && sel <= 15) {
        for (int k = 0; k < 4; ++k)
            out[k] = kreg[sel - 12][k];
    } else if (sel >= 16 && sel <= 31) {
        const int c = kreg[(sel - 16) & 3][(sel - 16) >> 2];
        for (int k = 0; k < 4; ++k)
            out[k] = c;
    } else {
        unsupported(GXHOST_UNSUP_TEV);
        for (int k = 0; k < 4; ++k)
            out[k] = 0;
    }
}

// The span loop's copy of the draw's state (see GXRasterSpan.h).
SpanProgram g_program;
uint64_t g_programSerial = 0;

void makeSpanProgram() {
    // Copies and classifies the draw for the span loop. It reads g_setup, so it runs as the last
    // step of prepareDraw(), when the texture pointers and the blend and depth modes are final.
    const Gpu& g = G();
    const DrawSetup& d = g_setup;
    SpanProgram& p = g_program;
    p.serial = ++g_programSerial;
    p.stages = d.stages;
    p.colour = false;
    for (uint32_t i = 0; i < d.stages; ++i) {
        const Stage& s = g.st[i];
        const DrawSetup::StageSetup& ss = d.stage[i];
        SpanStage& o = p.stage[i];
        o = SpanStage();
        o.textured = ss.tex && ss.coord >= 0;
        if (o.textured) {
            // Index of s within the attribute planes: coordinate 2 gives 4 + 3 * 2 = 10, with t
            // and q after it.
            o.coord = 4 + 3 * ss.coord;
            o.wrapS = ss.map->wrapS;
            o.wrapT = ss.map->wrapT;
            // Tied to the stage having a texture, because the indirect lookup does nothing but
            // shift that texture's coordinates.
            o.indirect = ss.indTex != nullptr;
        }
        if (o.indirect) {
            o.indCoord = 4 + 3 * ss.indCoord;
            o.indWrapS = ss.indMap->wrapS;
            o.indWrapT = ss.indMap->wrapT;
            o.indBias = s.ind[2];
            memcpy(o.indMtx, ss.indMtx, sizeof(o.indMtx));
            o.indScale = ss.indScale;
        }
        memcpy(o.texSwap, g.swap[s.texSwap & 3], 4);
        memcpy(o.rasSwap, g.swap[s.rasSwap & 3], 4);
        o.ras = s.chan == GX_COLOR0A0;
        // Stays false when no stage takes the rasterised colour, so one flag tells whether the
        // four colour planes matter at all.
        p.colour |= o.ras;
        memcpy(o.cin, s.cin, sizeof(o.cin));
        memcpy(o.ain, s.ain, sizeof(o.ain));
        memcpy(o.cop, s.cop, sizeof(o.cop));
        memcpy(o.aop, s.aop, sizeof(o.aop));
        memcpy(o.k, ss.k, sizeof(o.k));
    }
    memcpy(p.reg, g.reg, sizeof(p.reg));
    // The combines' kinds. Every input lies within -1024..1023; all but the
    // registers lie within 0..255, and a register does until a stage that
    // does not clamp writes it.
    {
        bool colourInRange[4] = {true, true, true, true}, alphaInRange[4] = {true, true, true, true};
        auto plainOp = [](const uint32_t* op) {
            return op[0] == GX_TEV_ADD && op[1] == GX_TB_ZERO && op[2] == GX_CS_SCALE_1 && op[3];
        };
        for (uint32_t i = 0; i < d.stages; ++i) {
            SpanStage& o = p.stage[i];
            // Input codes 0 to 7 are registers, the code halved being the register: even codes
            // take its colour, odd ones its alpha. So code 5 asks for the alpha of register 2.
            // Codes from GX_CC_TEXC up are textures, rasterised colours and constants.
            auto colourRange = [&](uint32_t c) {
                return c >= GX_CC_TEXC || ((c & 1) ? alphaInRange[c / 2] : colourInRange[c / 2]);
            };
            auto alphaRange = [&](uint32_t c) { return c >= GX_CA_TEXA || alphaInRange[c]; };
            o.colourClamp = o.alphaClamp = 0;
            // Bit j set means that input a, b or c may lie outside 0..255 and has to be clamped
            // before use, as combine() in shade() does for all three.
            for (int j = 0; j < 3; ++j) {
                o.colourClamp |= uint8_t(colourRange(o.cin[j]) ? 0 : 1 << j);
                o.alphaClamp |= uint8_t(alphaRange(o.ain[j]) ? 0 : 1 << j);
            }
            // With a plain operation and d zero the stage is just lerp(a, b, c), whose result
            // needs no clamp. With a, b and c zero it is d alone, provided d is in range.
            // Everything else takes the general route.
            o.colourKind = SpanOpGeneral;
            if (plainOp(o.cop) && o.cin[3] == GX_CC_ZERO)
                o.colourKind = SpanOpLerp;
            else if (plainOp(o.cop) && o.cin[0] == GX_CC_ZERO && o.cin[1] == GX_CC_ZERO && o.cin[2] == GX_CC_ZERO &&
                     colourRange(o.cin[3]))
                o.colourKind = SpanOpD;
            o.alphaKind = SpanOpGeneral;
            if (plainOp(o.aop) && o.ain[3] == GX_CA_ZERO)
                o.alphaKind = SpanOpLerp;
            else if (plainOp(o.aop) && o.ain[0] == GX_CA_ZERO && o.ain[1] == GX_CA_ZERO && o.ain[2] == GX_CA_ZERO &&
                     alphaRange(o.ain[3]))
                o.alphaKind = SpanOpD;
            // Done after the stage was classified, because a stage reads its registers before it
            // writes them. A clamping stage brings its register back into range for the stages
            // after it.
            colourInRange[o.cop[4] & 3] = o.cop[3] != 0;
            alphaInRange[o.aop[4] & 3] = o.aop[3] != 0;
        }
    }
    // One stage of vertex colour x texture (the renderer's program 0).
    const SpanStage& s0 = p.stage[0];
    // The identity table has to be met in both swaps, since the special case reads texels and
    // colours without reordering them.
    auto identity = [](const uint8_t* sw) { return sw[0] == 0 && sw[1] == 1 && sw[2] == 2 && sw[3] == 3; };
    auto plainOp = [](const uint32_t* op) {
        return op[0] == GX_TEV_ADD && op[1] == GX_TB_ZERO && op[2] == GX_CS_SCALE_1 && op[3];
    };
    // The texture input lies between zero and one by the colour: lerp(0, texture, colour). Colour
    // and alpha must also go to the same register, since the output is taken whole from the
    // register the last stage writes its colour to.
    const bool modulate = d.stages == 1 && s0.textured && s0.ras && identity(s0.rasSwap) && identity(s0.texSwap) &&
                          s0.cin[0] == GX_CC_ZERO && s0.cin[1] == GX_CC_TEXC && s0.cin[2] == GX_CC_RASC &&
                          s0.cin[3] == GX_CC_ZERO && s0.ain[0] == GX_CA_ZERO && s0.ain[1] == GX_CA_TEXA &&
                          s0.ain[2] == GX_CA_RASA && s0.ain[3] == GX_CA_ZERO && plainOp(s0.cop) && plainOp(s0.aop) &&
                          (s0.cop[4] & 3) == (s0.aop[4] & 3);
    p.shader = modulate ? SpanModulate : SpanGeneric;
    // Anything that is not a blend, a subtraction or a logic operation writes the shaded colour as
    // it is. The usual source-alpha mix has a kind of its own, and the remaining modes go through
    // the factors.
    if (d.blendType != GX_BM_BLEND && d.blendType != GX_BM_SUBTRACT && d.blendType != GX_BM_LOGIC)
        p.blendKind = SpanBlendCopy;
    else if (d.blendType == GX_BM_BLEND && d.blendSrc == GX_BL_SRCALPHA && d.blendDst == GX_BL_INVSRCALPHA)
        p.blendKind = SpanBlendAlpha;
    else
        p.blendKind = SpanBlendGeneric;
    // The screen effects' blurs: a texture mix (GXRasterSpan.h).
    bool mix =
        d.stages <= SpanMixMaxStages && !d.perspective && !d.zTest && d.colorWrite && p.blendKind == SpanBlendCopy;
    // The first stage must put its texture into the previous register and each later one mix its
    // own texture in by a constant. Alpha is not looked at: with a copying blend the frame buffer
    // takes three channels and nothing else depends on it.
    for (uint32_t i = 0; i < d.stages && mix; ++i) {
        const SpanStage& s = p.stage[i];
        const bool intoPrev = (s.cop[4] & 3) == GX_TEVPREV;
        const bool combine = i == 0 ? s.colourKind == SpanOpD && s.cin[3] == GX_CC_TEXC
                                    : s.colourKind == SpanOpLerp && s.cin[0] == GX_CC_CPREV && s.cin[1] == GX_CC_TEXC &&
                                          s.cin[2] == GX_CC_KONST && s.colourClamp == 0;
        mix = s.textured && !s.indirect && intoPrev && combine;
    }
    if (mix)
        p.shader = SpanTexMix;
    p.perspective = d.perspective;
    p.blendType = d.blendType;
    p.logicOp = d.logicOp;
    p.blendSrc = d.blendSrc;
    p.blendDst = d.blendDst;
    p.zTest = d.zTest;
    p.zWrite = d.zWrite;
    p.zFunc = d.zFunc;
    p.colorWrite = d.colorWrite;
}

// The state of the next draw, checked once.
void prepareDraw() {
    // Turns the state into g_setup and the span program. drawBatch() calls it before it transforms
    // vertices, because project() and the clipper read the attribute count from here.
    Gpu& g = G();
    DrawSetup& d = g_setup;
    // Two coordinates give 4 + 3 * 2 = 10 values. The count limits what the clipper, project() and
    // the planes handle, so no unused coordinate costs time.
    d.attrs = 4 + 3 * (g.numTexGens > 8 ? 8 : g.numTexGens);
    if (g.numTexGens > 8)
        unsupported(GXHOST_UNSUP_TEXGEN);
    d.perspective = g.projType == GX_PERSPECTIVE;
    // The sums are 64 bits wide, so a scissor with a huge width ends at the frame buffer's edge
    // and does not wrap round to a small number.
    const uint64_t x0 = g.sc[0], y0 = g.sc[1];
    const uint64_t x1 = x0 + g.sc[2], y1 = y0 + g.sc[3];
    d.sc[0] = int(x0 < EfbWidth ? x0 : EfbWidth);
    d.sc[1] = int(y0 < EfbHeight ? y0 : EfbHeight);
    d.sc[2] = int(x1 < EfbWidth ? x1 : EfbWidth);
    d.sc[3] = int(y1 < EfbHeight ? y1 : EfbHeight);
    d.stages = g.numStages < 1 ? 1 : (g.numStages > 16 ? 16 : g.numStages);
    for (uint32_t i = 0; i < d.stages; ++i) {
        const Stage& s = g.st[i];
        DrawSetup::StageSetup& ss = d.stage[i];
        ss = DrawSetup::StageSetup();
        // A stage without a loaded map keeps null pointers and reads zero for its texture, which
        // is no unsupported setting by itself.
        if (s.map < 8 && g.map[s.map].loaded) {
            ss.map = &g.map[s.map];
            // These are the conditions decoded() relies on: without them it would size a level
            // from zero or read through a null address.
            if (!texFormatKnown(ss.map->fmt) || !ss.map->texels || !ss.map->w || !ss.map->h) {
                unsupported(GXHOST_UNSUP_TEXFMT);
                ss.map = nullptr;
            } else {
                ss.tex = decoded(*ss.map);
            }
            // The coordinate must be one that transformVertex() fills, so its number has to be
            // below the count of generated coordinates.
            if (s.coord < g.numTexGens && s.coord < 8)
                ss.coord = int(s.coord);
            else
                unsupported(GXHOST_UNSUP_TEV);
        }
        if (s.chan != GX_COLOR0A0 && s.chan != GX_COLOR_ZERO && s.chan != GX_COLOR_NULL)
            unsupported(GXHOST_UNSUP_TEV);
        int kc[4], ka[4];
        konst(s.ksel, g.kreg, kc, false);
        konst(s.kasel, g.kreg, ka, true);
        ss.k[0] = kc[0], ss.k[1] = kc[1], ss.k[2] = kc[2];
        // For an alpha selector konst() writes the same value into all four places, so the first
        // will do.
        ss.k[3] = ka[0];
        if (s.indOn) {
            const uint32_t is = s.ind[0];
            // Drawn are 8-bit offsets without wrapping, without adding the previous stage's offset
            // and without a bump alpha; any other choice is counted and the stage samples its
            // texture unshifted.
            if (is >= g.numInd || is >= 4 || s.ind[1] != GX_ITF_8 || s.ind[4] || s.ind[5] || s.ind[6] || s.ind[8]) {
                unsupported(GXHOST_UNSUP_TEV);
            } else if (s.ind[3] >= GX_ITM_0 && s.ind[3] <= GX_ITM_2) {
                const uint32_t coord = g.indOrder[is][0], mapId = g.indOrder[is][1];
                if (coord < g.numTexGens && coord < 8 && mapId < 8 && g.map[mapId].loaded &&
                    texFormatKnown(g.map[mapId].fmt) && g.map[mapId].texels && g.map[mapId].w && g.map[mapId].h) {
                    ss.indMap = &g.map[mapId];
                    ss.indTex = decoded(*ss.indMap);
                    ss.indCoord = int(coord);
                    // The selector picks one of three matrices, and its exponent becomes a factor
                    // here: an exponent of -1 gives 0.5. GX_ITM_OFF falls past this branch and
                    // means no shift.
                    ss.indMtx = g.indMtx[s.ind[3] - GX_ITM_0];
                    ss.indScale = ldexpf(1.f, g.indScale[s.ind[3] - GX_ITM_0]);
                } else {
                    unsupported(GXHOST_UNSUP_TEV);
                }
            } else if (s.ind[3] != GX_ITM_OFF) {
                unsupported(GXHOST_UNSUP_TEV);
            }
        }
    }
    // Decoding may have grown the cache: take the pointers again.
    for (uint32_t i = 0; i < d.stages; ++i) {
        // All these textures were made fresh by the first pass, so this one finds them without
        // decoding or growing, and the pointers it takes stay good for the draw.
        if (d.stage[i].map)
            d.stage[i].tex = decoded(*d.stage[i].map);
        if (d.stage[i].indMap)
            d.stage[i].indTex = decoded(*d.stage[i].indMap);
    }
    d.blendType = g.blend[0];
    d.blendSrc = int(g.blend[1]);
    d.blendDst = int(g.blend[2]);
    d.logicOp = g.blend[3];
    // Other logic operations are counted, and blendInto() then writes the source colour as
    // GX_LO_COPY would.
    if (d.blendType == GX_BM_LOGIC && g.blend[3] != GX_LO_COPY && g.blend[3] != GX_LO_CLEAR &&
        g.blend[3] != GX_LO_SET && g.blend[3] != GX_LO_NOOP)
        unsupported(GXHOST_UNSUP_BLEND);
    // Depth is written only while the test is on: with the test off, the write flag has no effect
    // and the depth plane keeps its values.
    d.zTest = g.zmode[0] != 0;
    d.zFunc = g.zmode[1] & 7;
    d.zWrite = d.zTest && g.zmode[2];
    d.colorWrite = g.colorUpdate;
    // The alpha compare: only one that always passes is drawn.
    auto always = [](uint32_t c) { return c == GX_ALWAYS; };
    const uint32_t* ac = g.alphaCmp;
    // With AND both comparisons must be GX_ALWAYS, with OR one is enough. In every other case the
    // draw is counted and its fragments are written without the compare.
    const bool pass = ac[2] == GX_AOP_AND  ? (always(ac[0]) && always(ac[3]))
                      : ac[2] == GX_AOP_OR ? (always(ac[0]) || always(ac[3]))
                                           : false;
    if (!pass)
        unsupported(GXHOST_UNSUP_ALPHACMP);
    if (g.pixFmt != GX_PF_RGB8_Z24 || g.fogType != GX_FOG_NONE || g.zTexOp != GX_ZT_DISABLE)
        unsupported(GXHOST_UNSUP_PIXFMT);
    makeSpanProgram();
}

// The levels of a texture one triangle samples (its LOD is one per
// triangle), as sampleTexture() chooses them.
LevelRef levelRef(const Decoded& d, int l, int lod) {
    // The last field tells whether the triangle takes this level at one texel a pixel or closer.
    // With lod 300, level 2 (512) does and level 1 (256) does not.
    return LevelRef{d.rgba.data() + d.offset[l], int(d.lw[l]), int(d.lh[l]), lod <= 256 * l};
}

// The plan's levels read bilinearly, repeated both ways and not dense, get
// their quads.
void addQuads(const Decoded& d, const TexMap& m, SamplePlan& p, int la, int lb) {
    // The quads hold neighbours that wrap at the edges, so they give wrong texels for a clamped or
    // mirrored direction, and a nearest read has no use for them.
    if (!p.linear || m.wrapS != GX_REPEAT || m.wrapT != GX_REPEAT)
        return;
    p.a.quads = levelQuads(d, la);
    if (p.two)
        p.b.quads = levelQuads(d, lb);
}

SamplePlan planLevels(const Decoded& d, const TexMap& m, int lod, int* la, int* lb) {
    // Follows sampleTexture() branch by branch, but decides once for a triangle. It starts with
    // level 0 in both places and one level in use, and also reports the level numbers so that
    // addQuads() can find their quads.
    SamplePlan p{levelRef(d, 0, lod), levelRef(d, 0, lod), 0, true, false};
    *la = *lb = 0;
    if (lod <= 0) {
        p.linear = m.magF != GX_NEAR;
        return p;
    }
    p.linear = m.minF == GX_LINEAR || m.minF == GX_LIN_MIP_NEAR || m.minF == GX_LIN_MIP_LIN;
    const int top = int(d.levels) - 1;
    if (m.minF == GX_NEAR || m.minF == GX_LINEAR)
        return p;
    if (m.minF == GX_NEAR_MIP_NEAR || m.minF == GX_LIN_MIP_NEAR) {
        int l = (lod + 128) >> 8;
        l = l > top ? top : l;
        p.a = levelRef(d, l, lod);
        *la = l;
        return p;
    }
    const int l = lod >> 8;
    if (l >= top) {
        p.a = levelRef(d, top, lod);
        *la = top;
        return p;
    }
    // Two levels are mixed: with lod 640, l is 2 and f is 128, half of level 2 and half of level
    // 3. Level l + 1 exists, since l is below the last one here.
    p.a = levelRef(d, l, lod);
    p.b = levelRef(d, l + 1, lod);
    p.f = lod & 255;
    p.two = true;
    *la = l, *lb = l + 1;
    return p;
}

SamplePlan planSampling(const Decoded& d, const TexMap& m, int lod) {
    int la, lb;
    SamplePlan p = planLevels(d, m, lod, &la, &lb);
    addQuads(d, m, p, la, lb);
    return p;
}

// One fragment's colour through the TEV stages.
void shade(const float* attr, const int* lods, int out[4]) {
    // Used by the pixel-by-pixel path. Attributes are the interpolated values in ClipVertex order;
    // lods holds the stage textures' levels at i and the indirect ones at 16 + i. The result is
    // clamped to 0..255.
    Gpu& g = G();
    const DrawSetup& d = g_setup;
    int reg[4][4];
    // Every fragment starts from the registers as the program set them, so what one pixel's stages
    // write does not reach the next.
    memcpy(reg, g.reg, sizeof(reg));
    int ras[4];
    // Interpolation may end slightly outside the vertices' range, so the rounded value is clamped
    // before it is used as a colour.
    for (int k = 0; k < 4; ++k)
        ras[k] = clamp255(int(attr[k] + 0.5f));
    uint32_t last = GX_TEVPREV;
    for (uint32_t i = 0; i < d.stages; ++i) {
        const Stage& s = g.st[i];
        const DrawSetup::StageSetup& ss = d.stage[i];
        int tex[4] = {0, 0, 0, 0};
        if (ss.tex && ss.coord >= 0) {
            const float* tc = attr + 4 + 3 * ss.coord;
            float u = tc[0], v = tc[1];
            // A projected coordinate is divided by q. A q of zero is treated as one, which keeps
            // infinities out of the sampler.
            if (tc[2] != 1.f) {
                const float q = tc[2] != 0.f ? tc[2] : 1.f;
                u /= q, v /= q;
            }
            if (ss.indTex) {
                const float* ic = attr + 4 + 3 * ss.indCoord;
                float iu = ic[0], iv = ic[1];
                if (ic[2] != 1.f && ic[2] != 0.f)
                    iu /= ic[2], iv /= ic[2];
                int it[4];
                sampleTexture(*ss.indTex, *ss.indMap, iu, iv, lods[16 + i], it);
                // The indirect texel's alpha, blue and green are the three offsets; each bias bit
                // takes 128 from one of them, making it signed. With an alpha of 192 and bit 0 set
                // the offset is 64; a matrix entry of 0.5 and a scale of 1 move u by 64 * 0.5 /
                // 256 = 0.125.
                const uint32_t bias = s.ind[2];
                const float ts = float(it[3] - ((bias & 1) ? 128 : 0));
                const float tt = float(it[2] - ((bias & 2) ? 128 : 0));
                const float tu = float(it[1] - ((bias & 4) ? 128 : 0));
                const float* m = ss.indMtx;
                u += (m[0] * ts + m[1] * tt + m[2] * tu) * ss.indScale / 256.f;
                v += (m[3] * ts + m[4] * tt + m[5] * tu) * ss.indScale / 256.f;
            }
            int raw[4];
            sampleTexture(*ss.tex, *ss.map, u, v, lods[i], raw);
            const uint8_t* sw = g.swap[s.texSwap & 3];
            for (int k = 0; k < 4; ++k)
                tex[k] = raw[sw[k]];
        }
        int rasS[4] = {0, 0, 0, 0};
        // For the other channel selections the rasterised input is zero.
        if (s.chan == GX_COLOR0A0) {
            const uint8_t* sw = g.swap[s.rasSwap & 3];
            for (int k = 0; k < 4; ++k)
                rasS[k] = ras[sw[k]];
        }
        // Colour.
        int in[4][3];
        for (int j = 0; j < 4; ++j) {
            int* x = in[j];
            const uint32_t c = s.cin[j];
            switch (c) {
            case GX_CC_CPREV:
            case GX_CC_C0:
            case GX_CC_C1:
            case GX_CC_C2:
                // The four colour codes are the even ones, so half the code is the register; the
                // alpha codes just below are odd and give the same register by the same division.
                x[0] = reg[c / 2][0], x[1] = reg[c / 2][1], x[2] = reg[c / 2][2];
                break;
            case GX_CC_APREV:
            case GX_CC_A0:
            case GX_CC_A1:
            case GX_CC_A2:
                x[0] = x[1] = x[2] = reg[c / 2][3];
                break;
            case GX_CC_TEXC:
                x[0] = tex[0], x[1] = tex[1], x[2] = tex[2];
                break;
            case GX_CC_TEXA:
                x[0] = x[1] = x[2] = tex[3];
                break;
            case GX_CC_RASC:
                x[0] = rasS[0], x[1] = rasS[1], x[2] = rasS[2];
                break;
            case GX_CC_RASA:
                x[0] = x[1] = x[2] = rasS[3];
                break;
            case GX_CC_ONE:
                x[0] = x[1] = x[2] = 255;
                break;
            case GX_CC_HALF:
                x[0] = x[1] = x[2] = 128;
                break;
            case GX_CC_KONST:
                x[0] = ss.k[0], x[1] = ss.k[1], x[2] = ss.k[2];
                break;
            default:
                x[0] = x[1] = x[2] = 0;
                break;
            }
        }
        int ain[4];
        for (int j = 0; j < 4; ++j) {
            const uint32_t c = s.ain[j];
            switch (c) {
            case GX_CA_APREV:
            case GX_CA_A0:
            case GX_CA_A1:
            case GX_CA_A2:
                ain[j] = reg[c][3];
                break;
            case GX_CA_TEXA:
                ain[j] = tex[3];
                break;
            case GX_CA_RASA:
                ain[j] = rasS[3];
                break;
            case GX_CA_KONST:
                ain[j] = ss.k[3];
                break;
            default:
                ain[j] = 0;
                break;
            }
        }
        // One channel of a stage: a 100, b 200 and c 128 give (100 * 128 + 200 * 128) >> 8 = 150.
        // With d = 10 that is 160, and doubled 320, which ends as 255 with clamping and stays 320
        // without.
        auto combine = [](int a, int b, int c, int dd, const uint32_t* op) {
            // a, b and c are used as 8-bit values, while d keeps the registers' signed range; so a
            // register holding 300 counts as 255 in the mix but as 300 when it is added.
            a = clamp255(a), b = clamp255(b);
            const int w = weight(clamp255(c));
            const int lerp = (a * (256 - w) + b * w) >> 8;
            dd = dd < -1024 ? -1024 : (dd > 1023 ? 1023 : dd);
            int r = op[0] == GX_TEV_SUB ? dd - lerp : dd + lerp;
            r += op[1] == GX_TB_ADDHALF ? 128 : (op[1] == GX_TB_SUBHALF ? -128 : 0);
            switch (op[2]) {
            case GX_CS_SCALE_2:
                r *= 2;
                break;
            case GX_CS_SCALE_4:
                r *= 4;
                break;
            case GX_CS_DIVIDE_2:
                // Halves towards minus infinity, as an arithmetic shift would: -3 gives -((3 + 1)
                // / 2) = -2, where a plain division would give -1.
                r = r >= 0 ? r / 2 : -((-r + 1) / 2);
                break;
            default:
                break;
            }
            if (op[3])
                return clamp255(r);
            return r < -1024 ? -1024 : (r > 1023 ? 1023 : r);
        };
        // Colour and alpha may go to different registers. Both sets of inputs were gathered before
        // either is stored, so the alpha combine does not see the colour just computed.
        const uint32_t cr = s.cop[4] & 3, ar = s.aop[4] & 3;
        int res[4];
        for (int k = 0; k < 3; ++k)
            res[k] = combine(in[0][k], in[1][k], in[2][k], in[3][k], s.cop);
        res[3] = combine(ain[0], ain[1], ain[2], ain[3], s.aop);
        reg[cr][0] = res[0], reg[cr][1] = res[1], reg[cr][2] = res[2];
        reg[ar][3] = res[3];
        // The fragment's colour and alpha are both read from the register the last stage's colour
        // went to, even if that stage wrote its alpha to another.
        last = cr;
    }
    // A stage without clamping can leave values from -1024 to 1023, and blendInto() packs its
    // channels as bytes.
    for (int k = 0; k < 4; ++k)
        out[k] = clamp255(reg[last][k]);
}

// Factors run from 0 to 256, so that one leaves a channel unchanged after the shift by 8. The
// first two selections after one depend on the side: a source factor takes the destination's
// colour and a destination factor the source's.
int blendFactor(int f, bool isSrc, const int* src, const int* dst, int k) {
    switch (f) {
    case GX_BL_ZERO:
        return 0;
    case GX_BL_ONE:
        return 256;
    case GX_BL_SRCCLR: // the destination colour as a source factor
        return weight(isSrc ? dst[k] : src[k]);
    case GX_BL_INVSRCCLR:
        return 256 - weight(isSrc ? dst[k] : src[k]);
    case GX_BL_SRCALPHA:
        return weight(src[3]);
    case GX_BL_INVSRCALPHA:
        return 256 - weight(src[3]);
    case GX_BL_DSTALPHA:
        return 256; // RGB8: the frame buffer's alpha reads as one
    // The inverse of the destination's alpha ends here as well: that alpha reads as one, so its
    // inverse is zero.
    default:
        return 0;
    }
}

// Blends a shaded colour into a frame-buffer pixel.
void blendInto(uint32_t& pixel, const int src[4]) {
    // The pixel is taken apart from 0x00RRGGBB and put together again; the fourth destination
    // value is a fixed 255. Source values must already lie in 0..255.
    const DrawSetup& d = g_setup;
    const uint32_t old = pixel;
    const int dst[4] = {int(old >> 16) & 255, int(old >> 8) & 255, int(old) & 255, 255};
    int out[3];
    for (int k = 0; k < 3; ++k) {
        switch (d.blendType) {
        case GX_BM_BLEND: {
            // Source 200 over destination 100 with alpha 128 uses 128 and 256 - 128 = 128: (200 *
            // 128 + 100 * 128) >> 8 = 150. Factors of one on both sides can pass 255, hence the
            // clamp.
            const int fs = blendFactor(d.blendSrc, true, src, dst, k);
            const int fd = blendFactor(d.blendDst, false, src, dst, k);
            out[k] = clamp255((src[k] * fs + dst[k] * fd) >> 8);
            break;
        }
        case GX_BM_SUBTRACT:
            // Subtraction takes the source from the destination, stops at zero and ignores both
            // factors.
            out[k] = clamp255(dst[k] - src[k]);
            break;
        case GX_BM_LOGIC:
            out[k] = d.logicOp == GX_LO_CLEAR  ? 0
                     : d.logicOp == GX_LO_SET  ? 255
                     : d.logicOp == GX_LO_NOOP ? dst[k]
                                               : src[k];
            break;
        default:
            out[k] = src[k];
            break;
        }
    }
    pixel = (uint32_t(out[0]) << 16) | (uint32_t(out[1]) << 8) | uint32_t(out[2]);
}

inline bool depthPasses(uint32_t z24, uint32_t old) {
    // The new depth stands on the left of the comparison and the stored one on the right; nearer
    // is smaller, so GX_LESS and GX_LEQUAL keep the front surface.
    bool pass;
    switch (g_setup.zFunc) {
    case GX_NEVER:
        pass = false;
        break;
    case GX_LESS:
        pass = z24 < old;
        break;
    case GX_EQUAL:
        pass = z24 == old;
        break;
    case GX_LEQUAL:
        pass = z24 <= old;
        break;
    case GX_GREATER:
        pass = z24 > old;
        break;
    case GX_NEQUAL:
        pass = z24 != old;
        break;
    case GX_GEQUAL:
        pass = z24 >= old;
        break;
    default:
        pass = true;
        break;
    }
    return pass;
}

void writePixel(int x, int y, uint32_t z24, const float* attr, const int* lods) {
    // The pixel-by-pixel path's last step: depth first, so that a hidden pixel is not shaded, then
    // colour. The coordinates must lie inside the frame buffer, which the scissor in g_setup
    // ensures.
    Gpu& g = G();
    const DrawSetup& d = g_setup;
    const size_t at = size_t(y) * EfbWidth + x;
    if (d.zTest) {
        if (!depthPasses(z24, g.depth[at]))
            return;
        // Comes before the colour test below, so a draw with colour updates off still lays down
        // its depth.
        if (d.zWrite)
            g.depth[at] = z24;
    }
    if (!d.colorWrite)
        return;
    int src[4];
    shade(attr, lods, src);
    blendInto(g.color[at], src);
}

// Evaluates attribute i at pixel offset (dx, dy) from vertex 0.
inline float evalAttr(const Plane* p, const Plane& w, bool persp, int i, float dx, float dy) {
    // In perspective the planes hold a / w, and dividing by the interpolated 1 / w gives the
    // attribute itself. Where 1 / w is zero the undivided value is returned.
    const float v = p[i].a0 + p[i].bx * dx + p[i].by * dy;
    if (!persp)
        return v;
    const float iw = w.a0 + w.bx * dx + w.by * dy;
    return iw != 0.f ? v / iw : v;
}

int lodOf(const Plane* pl, const Plane& pw, bool persp, int coord, const TexMap& m, const Decoded& d, float cx,
          float cy) {
    // Compares the coordinate at a point with those one pixel to the right and one below, in
    // texels of level 0. The larger step decides, so a surface seen at a slant is sampled by its
    // more compressed direction.
    const int i = 4 + 3 * coord;
    auto uv = [&](float dx, float dy, float* u, float* v) {
        float s = evalAttr(pl, pw, persp, i, dx, dy), t = evalAttr(pl, pw, persp, i + 1, dx, dy);
        const float q = evalAttr(pl, pw, persp, i + 2, dx, dy);
        if (q != 1.f && q != 0.f)
            s /= q, t /= q;
        *u = s * float(m.w);
        *v = t * float(m.h);
    };
    float u0, v0, ux, vx, uy, vy;
    uv(cx, cy, &u0, &v0);
    uv(cx + 1.f, cy, &ux, &vx);
    uv(cx, cy + 1.f, &uy, &vy);
    const float lx = (ux - u0) * (ux - u0) + (vx - v0) * (vx - v0);
    const float ly = (uy - u0) * (uy - u0) + (vy - v0) * (vy - v0);
    const float rho2 = lx > ly ? lx : ly;
    // rho2 is a squared length, hence the factor of a half: four texels a pixel give 16, log2 of
    // it is 4, and the LOD is 2, returned as 512. No step at all, or one that is not a number,
    // counts as strong magnification.
    float lod = rho2 > 0.f && rho2 == rho2 ? 0.5f * log2f(rho2) : -16.f;
    if (!(lod == lod) || lod < -16.f)
        lod = -16.f;
    lod += m.bias;
    // A value at or below zero is left alone, because its sign is what selects the magnification
    // filter; the smallest LOD would otherwise push a magnified texture onto the other filter. The
    // last decoded level limits the upper end.
    if (lod > 0.f) { // minification: the object's LOD range
        float lo = m.minLod, hi = m.maxLod;
        if (hi > float(d.levels - 1))
            hi = float(d.levels - 1);
        if (lod < lo)
            lod = lo;
        if (lod > hi)
            lod = hi;
    }
    if (lod > 16.f)
        lod = 16.f;
    return int(nearbyintf(lod * 256.f));
}

// Sets up one triangle already clipped and projected: snaps it, culls it, finds its pixel box,
// edge functions and attribute planes, and then hands it to the span loop or walks the pixels
// itself. Lines and points pass false for cullable.
void rasterTriangle(const ScreenVertex* v0, const ScreenVertex* v1, const ScreenVertex* v2, bool cullable) {
    Gpu& g = G();
    const DrawSetup& d = g_setup;
    int64_t X[3], Y[3];
    const ScreenVertex* v[3] = {v0, v1, v2};
    for (int i = 0; i < 3; ++i) {
        // Corners snap to 1/256 of a pixel, and coverage is then decided in integers. Triangles
        // that share a corner get the same integers for it, so no cracks open between them.
        // project() has limited the coordinates to a million pixels, which leaves the 64-bit
        // products ample room.
        X[i] = int64_t(nearbyintf(v[i]->x * 256.f));
        Y[i] = int64_t(nearbyintf(v[i]->y * 256.f));
    }
    // Twice the signed area, positive for a clockwise triangle because y points down. Zero means
    // the corners lie on a line after snapping; leaving here also keeps the determinant below from
    // being zero.
    int64_t area = (X[1] - X[0]) * (Y[2] - Y[0]) - (X[2] - X[0]) * (Y[1] - Y[0]);
    if (area == 0)
        return;
    if (cullable) {
        if (g.cull == GX_CULL_ALL || (g.cull == GX_CULL_FRONT && area > 0) || (g.cull == GX_CULL_BACK && area < 0))
            return;
    }
    // Exchanging two corners makes the area positive, so that inside is the same sign for both
    // windings. The vertex pointers move with the coordinates to keep the attributes at their
    // corners; vertex 0 stays the origin of the planes.
    if (area < 0) {
        const ScreenVertex* t = v[1];
        v[1] = v[2];
        v[2] = t;
        int64_t tx = X[1], ty = Y[1];
        X[1] = X[2], Y[1] = Y[2];
        X[2] = tx, Y[2] = ty;
        area = -area;
    }
    int64_t minX = X[0], maxX = X[0], minY = Y[0], maxY = Y[0];
    for (int i = 1; i < 3; ++i) {
        minX = X[i] < minX ? X[i] : minX;
        maxX = X[i] > maxX ? X[i] : maxX;
        minY = Y[i] < minY ? Y[i] : minY;
        maxY = Y[i] > maxY ? Y[i] : maxY;
    }
    // Centres lie at 128/256 of a pixel, so half a pixel is taken off before rounding down. The
    // box may hold a column or row too many, which the edge functions reject, but it leaves none
    // out.
    int x0 = int((minX - 128) >> 8), x1 = int((maxX - 128) >> 8) + 1;
    int y0 = int((minY - 128) >> 8), y1 = int((maxY - 128) >> 8) + 1;
    x0 = x0 < d.sc[0] ? d.sc[0] : x0;
    y0 = y0 < d.sc[1] ? d.sc[1] : y0;
    x1 = x1 > d.sc[2] - 1 ? d.sc[2] - 1 : x1;
    y1 = y1 > d.sc[3] - 1 ? d.sc[3] - 1 : y1;
    if (x0 > x1 || y0 > y1)
        return;
    // Counted here, after culling and the scissor, so the number is that of triangles that reach
    // the pixel stage.
    ++g.stats.triangles;
    // Edge i is opposite vertex i; inside is E >= 0, with E == 0 inside only
    // on top and left edges.
    int64_t ex[3], ey[3], bias[3], e0[3];
    for (int i = 0; i < 3; ++i) {
        const int a = (i + 1) % 3, b = (i + 2) % 3;
        // With clockwise corners and y pointing down, an edge going right is a top edge and one
        // going up is a left edge. The others get a bias of -1, which turns an exact 0 into a
        // negative: a pixel centre on an edge shared by two triangles is drawn by one of them.
        const int64_t dx = X[b] - X[a], dy = Y[b] - Y[a];
        const bool topLeft = (dy == 0 && dx > 0) || dy < 0;
        bias[i] = topLeft ? 0 : -1;
        // What the edge function changes by for one pixel to the right and one down; a pixel is
        // 256 units. e0 is its value at the centre of the box's first pixel, so the loops need no
        // more than additions and products of whole steps.
        ex[i] = -dy * 256;
        ey[i] = dx * 256;
        const int64_t px = int64_t(x0) * 256 + 128, py = int64_t(y0) * 256 + 128;
        e0[i] = dx * (py - Y[a]) - dy * (px - X[a]) + bias[i];
    }
    // Attribute planes, relative to vertex 0, in pixels.
    const double fx1 = double(X[1] - X[0]) / 256.0, fy1 = double(Y[1] - Y[0]) / 256.0;
    const double fx2 = double(X[2] - X[0]) / 256.0, fy2 = double(Y[2] - Y[0]) / 256.0;
    // Solves for the gradient of a value known at three corners. The determinant is the snapped
    // area in pixels and cannot be zero at this point. Snapped positions are used so that the
    // planes fit the coverage.
    const double det = fx1 * fy2 - fx2 * fy1;
    auto plane = [&](double a0, double a1, double a2) {
        const double d1 = a1 - a0, d2 = a2 - a0;
        Plane p;
        p.a0 = float(a0);
        p.bx = float((d1 * fy2 - d2 * fy1) / det);
        p.by = float((d2 * fx1 - d1 * fx2) / det);
        return p;
    };
    const bool persp = d.perspective;
    SpanTriangle t;
    Plane* pl = t.pl;
    t.pw = plane(v[0]->invW, v[1]->invW, v[2]->invW);
    const Plane& pw = t.pw;
    // In perspective each attribute is multiplied by 1 / w first, since that product is linear on
    // the screen and the attribute itself is not.
    for (uint32_t i = 0; i < d.attrs; ++i) {
        if (persp)
            pl[i] = plane(double(v[0]->a[i]) * v[0]->invW, double(v[1]->a[i]) * v[1]->invW,
                          double(v[2]->a[i]) * v[2]->invW);
        else
            pl[i] = plane(v[0]->a[i], v[1]->a[i], v[2]->a[i]);
    }
    // Depth was divided by w in project() and is linear on the screen as it stands, so it needs no
    // correction in either projection.
    const double z0 = v[0]->z, zd1 = v[1]->z - z0, zd2 = v[2]->z - z0;
    const double zbx = (zd1 * fy2 - zd2 * fy1) / det, zby = (zd2 * fx1 - zd1 * fx2) / det;
    const float ox = float(X[0]) / 256.f, oy = float(Y[0]) / 256.f;
    // One level of detail per texture and triangle, at its centroid.
    int lods[32] = {};
    // The centroid relative to vertex 0: the sum of the two edge vectors divided by 3 and by 256,
    // hence 768.
    const float cx = float(X[1] + X[2] - 2 * X[0]) / 768.f, cy = float(Y[1] + Y[2] - 2 * Y[0]) / 768.f;
    for (uint32_t i = 0; i < d.stages; ++i) {
        const DrawSetup::StageSetup& ss = d.stage[i];
        if (ss.tex && ss.coord >= 0)
            lods[i] = lodOf(pl, pw, persp, ss.coord, *ss.map, *ss.tex, cx, cy);
        // The indirect textures' levels take the second half of the array, at 16 plus the stage.
        if (ss.indTex)
            lods[16 + i] = lodOf(pl, pw, persp, ss.indCoord, *ss.indMap, *ss.indTex, cx, cy);
    }
    // The span loop gets everything by value in the triangle except the planes of the frame buffer
    // and the texture data, to which the plans point; that is why decoded() settles the drawing
    // before it changes a texture.
    if (g_fastPaths) {
        t.x0 = x0, t.y0 = y0, t.x1 = x1, t.y1 = y1;
        for (int i = 0; i < 3; ++i)
            t.e0[i] = e0[i], t.ex[i] = ex[i], t.ey[i] = ey[i];
        t.ox = ox, t.oy = oy;
        t.z0 = z0, t.zbx = zbx, t.zby = zby;
        for (uint32_t i = 0; i < d.stages; ++i) {
            const DrawSetup::StageSetup& ss = d.stage[i];
            if (g_program.stage[i].textured)
                t.plan[i] = planSampling(*ss.tex, *ss.map, lods[i]);
            if (g_program.stage[i].indirect)
                t.indPlan[i] = planSampling(*ss.indTex, *ss.indMap, lods[16 + i]);
        }
        drawSpansInBands(g_program, t, g.color.data(), g.depth.data(), EfbWidth);
        ++g_fastTriangles;
        return;
    }
    float attr[MaxAttrs];
    for (int y = y0; y <= y1; ++y) {
        // Edge values at the start of the row; inside the row each pixel adds whole steps, and
        // being integers they gather no error.
        const int64_t r0 = e0[0] + ey[0] * (y - y0), r1 = e0[1] + ey[1] * (y - y0), r2 = e0[2] + ey[2] * (y - y0);
        const float dy = float(y) + 0.5f - oy;
        for (int x = x0; x <= x1; ++x) {
            const int64_t k = x - x0;
            const int64_t a = r0 + ex[0] * k, b = r1 + ex[1] * k, c = r2 + ex[2] * k;
            // The sign bit of the OR is set as soon as one of the three is negative, so a single
            // comparison tests all edges.
            if ((a | b | c) < 0)
                continue;
            const float dx = float(x) + 0.5f - ox;
            uint32_t z24 = 0; // read only by the depth test
            if (d.zTest) {
                double z = z0 + zbx * dx + zby * dy;
                // Nothing is clipped at the far plane, so depth beyond it is held at 1. The scale
                // maps 0..1 to 0..16777215 with rounding, and 0.5 becomes 8388608.
                z = z < 0.0 ? 0.0 : (z > 1.0 ? 1.0 : z);
                z24 = uint32_t(z * 16777215.0 + 0.5);
            }
            if (persp) {
                // The division is done once for the pixel and the result multiplied into each
                // attribute.
                const float iw = pw.a0 + pw.bx * dx + pw.by * dy;
                const float w = iw != 0.f ? 1.f / iw : 0.f;
                for (uint32_t i = 0; i < d.attrs; ++i)
                    attr[i] = (pl[i].a0 + pl[i].bx * dx + pl[i].by * dy) * w;
            } else {
                for (uint32_t i = 0; i < d.attrs; ++i)
                    attr[i] = pl[i].a0 + pl[i].bx * dx + pl[i].by * dy;
            }
            writePixel(x, y, z24, attr, lods);
        }
    }
}

bool inside(const ClipVertex& v, int plane) {
    // The planes are x and y against -w and w, then z against -w for the near side. A point
    // exactly on a plane is inside. The cases must agree with distanceTo(), which uses the same
    // numbering.
    switch (plane) {
    case 0:
        return v.c[0] + v.c[3] >= 0.f;
    case 1:
        return v.c[3] - v.c[0] >= 0.f;
    case 2:
        return v.c[1] + v.c[3] >= 0.f;
    case 3:
        return v.c[3] - v.c[1] >= 0.f;
    default:
        return v.c[2] + v.c[3] >= 0.f;
    }
}

float distanceTo(const ClipVertex& v, int plane) {
    // The signed amount by which a vertex is inside, zero on the plane. The clipper uses the ratio
    // of two of these to find where an edge crosses.
    switch (plane) {
    case 0:
        return v.c[0] + v.c[3];
    case 1:
        return v.c[3] - v.c[0];
    case 2:
        return v.c[1] + v.c[3];
    case 3:
        return v.c[3] - v.c[1];
    default:
        return v.c[2] + v.c[3];
    }
}

bool finiteBounded(const ClipVertex& v) {
    // Refuses NaN, which fails the comparison with itself, and sizes that could overflow to
    // infinity when the clipper subtracts and multiplies.
    for (float c : v.c)
        if (!(c == c) || c > 1e15f || c < -1e15f)
            return false;
    return true;
}

bool project(const ClipVertex& c, ScreenVertex& s) {
    // Divides by w and applies the viewport: with an origin of 0 and a width of 640, x / w of -1,
    // 0 and 1 lands on 0, 320 and 640. False drops the primitive.
    Gpu& g = G();
    // Clipping leaves w at zero or above, and zero itself cannot be divided by. The form of the
    // test also refuses a NaN.
    if (!(c.c[3] > 0.f))
        return false;
    const float iw = 1.f / c.c[3];
    const float nx = c.c[0] * iw, ny = c.c[1] * iw, nz = c.c[2] * iw;
    const float* vp = g.vp;
    s.x = vp[0] + vp[2] * 0.5f + nx * vp[2] * 0.5f;
    s.y = vp[1] + vp[3] * 0.5f - ny * vp[3] * 0.5f;
    // Depth within the volume runs from -w to 0: -1 after the division gives the viewport's near
    // value and 0 its far value.
    s.z = double(vp[5]) + double(nz) * (double(vp[5]) - double(vp[4]));
    s.invW = iw;
    // The bound keeps the conversion to 1/256 pixel and the products of the edge functions within
    // range. A NaN is caught by the comparisons of each value with itself.
    if (!(s.x == s.x) || !(s.y == s.y) || !(s.z == s.z) || s.x > 1e6f || s.x < -1e6f || s.y > 1e6f || s.y < -1e6f)
        return false;
    memcpy(s.a, c.a, sizeof(float) * g_setup.attrs);
    return true;
}

// Clips against the five planes and draws what is left as a fan. Counted as dropped is a triangle
// with unusable numbers, not one that lies wholly outside.
void drawTriangle(const ClipVertex& a, const ClipVertex& b, const ClipVertex& c) {
    Gpu& g = G();
    if (!finiteBounded(a) || !finiteBounded(b) || !finiteBounded(c)) {
        ++g.stats.dropped;
        return;
    }
    ClipVertex buf[2][16];
    int n = 3;
    buf[0][0] = a, buf[0][1] = b, buf[0][2] = c;
    int cur = 0;
    const uint32_t na = g_setup.attrs;
    bool all = true;
    // Most of the work is avoided when the three vertices are inside all planes; buf[0] then goes
    // to the projection as it is.
    for (int p = 0; p < 5 && all; ++p)
        all = inside(a, p) && inside(b, p) && inside(c, p);
    if (!all) {
        for (int p = 0; p < 5 && n > 0; ++p) {
            const ClipVertex* in = buf[cur];
            ClipVertex* out = buf[cur ^ 1];
            int m = 0;
            // The polygon passes from one buffer to the other, one plane at a time. An edge adds
            // at most two vertices, so stopping at 14 keeps the writes within the 16 places.
            for (int i = 0; i < n && m < 14; ++i) {
                const ClipVertex& s = in[i];
                const ClipVertex& e = in[(i + 1) % n];
                const bool si = inside(s, p), ei = inside(e, p);
                if (si)
                    out[m++] = s;
                if (si != ei) {
                    const float ds = distanceTo(s, p), de = distanceTo(e, p);
                    // One end is inside and the other outside, so the two distances differ and the
                    // division is defined. With ds = 1 and de = -3 the crossing lies at 1 / 4 of
                    // the way. Attributes are cut in the same proportion, which is right because
                    // this happens before the division by w.
                    const float t = ds / (ds - de);
                    ClipVertex& o = out[m++];
                    for (int k = 0; k < 4; ++k)
                        o.c[k] = s.c[k] + (e.c[k] - s.c[k]) * t;
                    for (uint32_t k = 0; k < na; ++k)
                        o.a[k] = s.a[k] + (e.a[k] - s.a[k]) * t;
                }
            }
            n = m;
            cur ^= 1;
        }
        if (n < 3)
            return;
    }
    ScreenVertex sv[16];
    for (int i = 0; i < n; ++i)
        if (!project(buf[cur][i], sv[i])) {
            ++g.stats.dropped;
            return;
        }
    // The polygon is convex and keeps the order of the original corners, so the fan covers it and
    // culling sees the same winding.
    for (int i = 1; i + 1 < n; ++i)
        rasterTriangle(&sv[0], &sv[i], &sv[i + 1], true);
}

// Lines and points: one pixel wide quads in screen space; a primitive
// with a vertex outside the clip volume is not drawn.
void drawWide(const ClipVertex* v, int count) {
    // Draws one vertex as a point or two as a line. An end outside the volume makes the primitive
    // vanish without a count, while unusable numbers are counted as dropped.
    Gpu& g = G();
    ScreenVertex s[2];
    for (int i = 0; i < count; ++i) {
        if (!finiteBounded(v[i])) {
            ++g.stats.dropped;
            return;
        }
        for (int p = 0; p < 5; ++p)
            if (!inside(v[i], p))
                return;
        if (!project(v[i], s[i])) {
            ++g.stats.dropped;
            return;
        }
    }
    ScreenVertex q[4];
    if (count == 1) {
        // A square of one pixel centred on the point, with all four corners taking the point's
        // depth and attributes.
        const float o[4][2] = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
        for (int i = 0; i < 4; ++i) {
            q[i] = s[0];
            q[i].x += o[i][0];
            q[i].y += o[i][1];
        }
    } else {
        const float dx = s[1].x - s[0].x, dy = s[1].y - s[0].y;
        // A line nearer to the horizontal is widened in y, a steeper one in x, half a pixel to
        // each side, so it covers about one pixel for each step along its longer direction. A step
        // of (10, 4) is widened in y.
        const bool wide = (dx < 0 ? -dx : dx) >= (dy < 0 ? -dy : dy);
        q[0] = s[0], q[1] = s[1], q[2] = s[1], q[3] = s[0];
        if (wide) {
            q[0].y -= 0.5f, q[1].y -= 0.5f, q[2].y += 0.5f, q[3].y += 0.5f;
        } else {
            q[0].x -= 0.5f, q[1].x -= 0.5f, q[2].x += 0.5f, q[3].x += 0.5f;
        }
    }
    // The two halves of the quad share the diagonal from corner 0 to corner 2. Culling is off,
    // because a line's winding would depend on the direction it was given in.
    rasterTriangle(&q[0], &q[1], &q[2], false);
    rasterTriangle(&q[0], &q[2], &q[3], false);
}

// Kept between batches so that its memory is reused. drawBatch() resizes it, so its contents do
// not outlive the batch.
std::vector<ClipVertex>& scratchVertices() {
    static std::vector<ClipVertex> v;
    return v;
}

std::vector<uint8_t>& scratchValid() {
    static std::vector<uint8_t> v;
    return v;
}

// A whole batch: `count` vertices of `perVertex` words each (the slots'
// words in order) and the primitive they form.
void drawBatch(uint32_t prim, uint32_t fmt, uint32_t count, const Slot* slots, uint32_t n, const uint32_t* words,
               uint32_t perVertex) {
    // Prepares the state, transforms each vertex once and then assembles primitives from the
    // results. Both ways in end here: executeBatch() for direct batches and executeList() for
    // display lists.
    Gpu& g = G();
    // A vertex of no attribute has no position and takes no byte of a list:
    // nothing to draw (a list would otherwise ask for 65535 vertices with
    // every three bytes).
    if (n == 0) {
        ++g.stats.dropped;
        return;
    }
    if (fmt != GX_VTXFMT0)
        unsupported(GXHOST_UNSUP_VTXFMT);
    prepareDraw();
    std::vector<ClipVertex>& cv = scratchVertices();
    std::vector<uint8_t>& ok = scratchValid();
    cv.resize(count);
    ok.resize(count);
    for (uint32_t i = 0; i < count; ++i) {
        InVertex iv;
        // A vertex that cannot be fetched or transformed is remembered as bad, so it drops just
        // the primitives that use it and not the batch. The transform is not run when the fetch
        // failed.
        ok[i] = fetchVertex(slots, n, words + size_t(i) * perVertex, iv) && transformVertex(iv, cv[i]);
    }
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        if (ok[a] && ok[b] && ok[c])
            drawTriangle(cv[a], cv[b], cv[c]);
        else
            ++g.stats.dropped;
    };
    auto wide = [&](uint32_t a, int m) {
        if (ok[a] && (m == 1 || ok[a + 1]))
            drawWide(&cv[a], m);
        else
            ++g.stats.dropped;
    };
    switch (prim) {
    case GX_TRIANGLES:
        // Vertices left over after the last whole primitive are ignored: seven vertices make two
        // triangles.
        for (uint32_t i = 0; i + 2 < count; i += 3)
            tri(i, i + 1, i + 2);
        break;
    case GX_TRIANGLESTRIP:
        // Every second triangle of a strip has the opposite winding, so its first two vertices are
        // exchanged: the second is 2, 1, 3. Without that, culling would remove half of the strip.
        for (uint32_t i = 0; i + 2 < count; ++i) {
            if (i & 1)
                tri(i + 1, i, i + 2);
            else
                tri(i, i + 1, i + 2);
        }
        break;
    case GX_TRIANGLEFAN:
        // Vertex 0 is the common corner; a bad vertex 0 therefore drops the whole fan.
        for (uint32_t i = 1; i + 1 < count; ++i)
            tri(0, i, i + 1);
        break;
    case GX_QUADS:
        // A quad is cut along the diagonal from its first to its third vertex. It is tested as a
        // whole, so one bad vertex drops both halves and counts once.
        for (uint32_t i = 0; i + 3 < count; i += 4) {
            if (ok[i] && ok[i + 1] && ok[i + 2] && ok[i + 3]) {
                drawTriangle(cv[i], cv[i + 1], cv[i + 2]);
                drawTriangle(cv[i], cv[i + 2], cv[i + 3]);
            } else {
                ++g.stats.dropped;
            }
        }
        break;
    case GX_LINES:
        for (uint32_t i = 0; i + 1 < count; i += 2)
            wide(i, 2);
        break;
    case GX_LINESTRIP:
        for (uint32_t i = 0; i + 1 < count; ++i)
            wide(i, 2);
        break;
    case GX_POINTS:
        for (uint32_t i = 0; i < count; ++i)
            wide(i, 1);
        break;
    default:
        unsupported(GXHOST_UNSUP_COMMAND);
        break;
    }
    // Closes the bits gathered since prepareDraw(), so that a batch counts once however many
    // triangles and settings were involved.
    endOperation();
}

// Checks a batch record before anything is read from it: the header, the attribute list and the
// length of the vertex data. A record that fails is counted as dropped and nothing of it is drawn.
void executeBatch(const GXHostRecord& r) {
    Gpu& g = G();
    // The attribute count is tested before it is multiplied, so 4 + 4 * n cannot overflow and the
    // slots array below is large enough.
    if (r.words < 4 || r.data[3] > GX_VA_MAX_ATTR || r.words < 4 + 4 * r.data[3]) {
        ++g.stats.dropped;
        return;
    }
    const uint32_t n = r.data[3];
    Slot slots[GX_VA_MAX_ATTR];
    uint32_t per = 0;
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t* d = r.data + 4 + 4 * i;
        // The attribute number becomes an index into the format and array tables in fetchVertex(),
        // so it must be in range.
        if (d[0] >= GX_VA_MAX_ATTR) {
            ++g.stats.dropped;
            return;
        }
        slots[i] = Slot{d[0], d[1], d[2], d[3], attrWords(d[0], d[1], d[2])};
        per += slots[i].words;
    }
    const uint32_t count = r.data[2];
    // The product is taken in 64 bits: a count and a vertex size that overflow 32 bits would
    // otherwise look small enough to fit.
    if (uint64_t(r.words - 4 - 4 * n) < uint64_t(count) * per) {
        ++g.stats.dropped; // the vertex data ends early
        return;
    }
    drawBatch(r.data[0], r.data[1], count, slots, n, r.data + 4 + 4 * n, per);
}

// The words of one attribute decoded from display-list bytes.
void decodeListAttr(const Slot& s, const uint8_t* p, uint32_t* w) {
    // Turns list bytes into the words a direct batch carries, so that fetchVertex() need not know
    // where a vertex came from. The caller has checked that the bytes lie within the list.
    auto be = [p](uint32_t at, uint32_t bytes) {
        uint32_t v = 0;
        for (uint32_t i = 0; i < bytes; ++i)
            v = (v << 8) | p[at + i];
        return v;
    };
    if (s.type == GX_INDEX8 || s.attr < GX_VA_POS) {
        w[0] = p[0];
        return;
    }
    if (s.type == GX_INDEX16) {
        w[0] = be(0, 2);
        return;
    }
    if (s.attr == GX_VA_CLR0 || s.attr == GX_VA_CLR1) {
        const uint32_t bytes = listAttrBytes(s.attr, s.type, s.cnt, s.comp);
        const uint32_t v = be(0, bytes);
        // A three-byte colour gets an opaque alpha: the bytes 10 20 30 become 0x102030FF. A
        // two-byte colour stays as it is, and fetchVertex() counts its format.
        w[0] = bytes == 4 ? v : (bytes == 3 ? (v << 8) | 0xFF : v);
        return;
    }
    // The attribute's bytes shared among its words give the size of a component: a position of
    // three 16-bit values has 6 bytes and 3 words, so 2 each.
    const uint32_t cb = listAttrBytes(s.attr, s.type, s.cnt, s.comp) / (s.words ? s.words : 1);
    for (uint32_t k = 0; k < s.words; ++k) {
        const uint32_t v = be(k * cb, cb);
        // Signed values are widened with their sign, as the recorder's words hold them; floats and
        // unsigned values keep their bits.
        if (s.comp == GX_S16)
            w[k] = uint32_t(int32_t(int16_t(v)));
        else if (s.comp == GX_S8)
            w[k] = uint32_t(int32_t(int8_t(v)));
        else
            w[k] = v;
    }
}

std::vector<uint32_t>& scratchWords() {
    static std::vector<uint32_t> v;
    return v;
}

// A display list, read from memory now: primitives on the current vertex
// descriptors, no-ops; anything else ends the list.
void executeList(const uint8_t* list, uint32_t size) {
    // The descriptors are read once before the loop, since nothing inside a list that is accepted
    // here can change them. Each primitive is expanded into words and drawn as a batch of its own.
    Gpu& g = G();
    if (!list)
        return;
    Slot slots[GX_VA_MAX_ATTR];
    uint32_t n = 0, per = 0, bytesPer = 0;
    // Attributes are taken in the order of their numbers, which is the order their bytes have in a
    // vertex. The loop also adds up the words and bytes a whole vertex takes.
    for (uint32_t a = 0; a < GX_VA_MAX_ATTR; ++a) {
        if (g.vtxDesc[a] == GX_NONE)
            continue;
        Slot& s = slots[n++];
        s = Slot{a, g.vtxDesc[a], g.vtxFmt[a][0], g.vtxFmt[a][1], attrWords(a, g.vtxDesc[a], g.vtxFmt[a][0])};
        per += s.words;
        bytesPer += listAttrBytes(s.attr, s.type, s.cnt, s.comp);
    }
    uint32_t at = 0;
    while (at < size) {
        const uint8_t op = list[at];
        if (op == 0) {
            ++at;
            continue;
        }
        // The command byte holds the primitive in its upper five bits and the vertex format in the
        // lower three: 0x90 is 0x90 with format 0, and 0x91 the same primitive with format 1.
        const uint32_t prim = op & 0xF8u;
        const bool known = prim == GX_QUADS || prim == GX_TRIANGLES || prim == GX_TRIANGLESTRIP ||
                           prim == GX_TRIANGLEFAN || prim == GX_LINES || prim == GX_LINESTRIP || prim == GX_POINTS;
        if (!known) {
            unsupported(GXHOST_UNSUP_COMMAND);
            endOperation();
            return;
        }
        // A primitive starts with three bytes, the command and a 16-bit count, and they must all
        // be there before the count is read.
        if (size - at < 3) {
            ++g.stats.dropped;
            return;
        }
        const uint32_t count = (uint32_t(list[at + 1]) << 8) | list[at + 2];
        at += 3;
        // Checked for the whole primitive at once, so the loops below can read without looking at
        // the end again.
        if (uint64_t(size - at) < uint64_t(count) * bytesPer) {
            ++g.stats.dropped; // the list ends inside the primitive
            return;
        }
        std::vector<uint32_t>& words = scratchWords();
        // The extra word keeps the buffer from being empty when the count is zero, so the pointer
        // handed on is a real one.
        words.assign(size_t(count) * per + 1, 0);
        for (uint32_t v = 0; v < count; ++v) {
            uint32_t* w = words.data() + size_t(v) * per;
            for (uint32_t i = 0; i < n; ++i) {
                decodeListAttr(slots[i], list + at, w);
                at += listAttrBytes(slots[i].attr, slots[i].type, slots[i].cnt, slots[i].comp);
                w += slots[i].words;
            }
        }
        drawBatch(prim, op & 7u, count, slots, n, words.data(), per);
    }
}

Xfb* findXfb(const uint8_t* p) {
    // Matches any address inside a buffer, not just its start, so a copy that begins some lines
    // down still finds the frame it belongs to.
    Gpu& g = G();
    for (uint32_t i = 0; i < g.xfbCount; ++i)
        if (p >= g.xfb[i].base && p < g.xfb[i].base + g.xfb[i].bytes)
            return &g.xfb[i];
    return nullptr;
}

// Records or updates a display buffer. The same base changes its size in place and keeps its age;
// a new one goes to the end. Pointers from findXfb() may mean another buffer after this, since the
// entries can move up.
void registerXfb(const uint8_t* base, uint32_t bytes, uint32_t width) {
    Gpu& g = G();
    if (!base || !bytes || !width)
        return;
    for (uint32_t i = 0; i < g.xfbCount; ++i)
        if (g.xfb[i].base == base) {
            g.xfb[i].bytes = bytes;
            g.xfb[i].width = width;
            return;
        }
    if (g.xfbCount == 8) { // forget the oldest
        memmove(g.xfb, g.xfb + 1, sizeof(Xfb) * 7);
        g.xfbCount = 7;
    }
    g.xfb[g.xfbCount++] = Xfb{base, bytes, width};
}

void clearRect(int x0, int y0, int x1, int y1) {
    Gpu& g = G();
    // The clear colour's alpha is dropped because the frame buffer stores none, and depth is cut
    // to its 24 bits.
    const uint32_t c = (uint32_t(g.clearColor[0]) << 16) | (uint32_t(g.clearColor[1]) << 8) | g.clearColor[2];
    const uint32_t z = g.clearDepth & 0xFFFFFFu;
    if (x0 >= x1 || y0 >= y1)
        return;
    // The first row word by word, the others copied from it.
    uint32_t* color0 = g.color.data() + size_t(y0) * EfbWidth + x0;
    uint32_t* depth0 = g.depth.data() + size_t(y0) * EfbWidth + x0;
    const int n = x1 - x0;
    for (int x = 0; x < n; ++x) {
        color0[x] = c;
        depth0[x] = z;
    }
    const size_t bytes = size_t(n) * sizeof(uint32_t);
    for (int y = y0 + 1; y < y1; ++y) {
        memcpy(color0 + size_t(y - y0) * EfbWidth, color0, bytes);
        memcpy(depth0 + size_t(y - y0) * EfbWidth, depth0, bytes);
    }
}

// A source rectangle clipped to the frame buffer.
void clipRect(const uint32_t* r, int* x0, int* y0, int* x1, int* y1) {
    // The far edges are summed in 64 bits before they are limited. A rectangle wholly outside
    // comes back empty, with equal edges, which clearRect() and the copy loops accept.
    const uint64_t l = r[0], t = r[1], rr = l + r[2], b = t + r[3];
    *x0 = int(l < EfbWidth ? l : EfbWidth);
    *y0 = int(t < EfbHeight ? t : EfbHeight);
    *x1 = int(rr < EfbWidth ? rr : EfbWidth);
    *y1 = int(b < EfbHeight ? b : EfbHeight);
}

// A frame pixel's bytes red, green, blue and alpha (255) in one store.
inline void storeFramePixel(uint8_t* o, uint32_t rgb) {
    // For 0x112233 the word is 0xFF332211, whose bytes in a little-endian host's memory are 11 22
    // 33 FF.
    const uint32_t word = ((rgb >> 16) & 255) | (rgb & 0xFF00) | ((rgb & 255) << 16) | 0xFF000000u;
    memcpy(o, &word, 4);
}

// Converts a display buffer to RGBA, then hashes, numbers, files and shows it. The whole buffer is
// decoded and not just the lines last copied, so a frame built from several copies is complete in
// the result.
void decodeFrame(const Xfb& x) {
    Gpu& g = G();
    const uint32_t w = x.width, h = x.bytes / (2 * x.width);
    if (g.frame.size() != size_t(w) * h * 4)
        g.frame.assign(size_t(w) * h * 4, 255); // the alpha bytes stay 255
    // The frame hash (GXHostFrameHash) is taken row by row as the rows are
    // decoded: its chain of multiplies leaves room for the decoding.
    uint64_t hash = frameHashStart(w, h);
    for (uint32_t y = 0; y < h; ++y) {
        const uint8_t* row = x.base + size_t(y) * w * 2;
        uint8_t* line = g.frame.data() + size_t(y) * w * 4;
        // Two neighbouring pixels share one group of four bytes. At an odd width the last group
        // still yields two colours, and the inner loop stores the first one alone.
        for (uint32_t px = 0; px + 1 < w + 1; px += 2) {
            uint32_t c0, c1;
            decodeYuvPair(row + 2 * px, &c0, &c1);
            for (uint32_t k = 0; k < 2 && px + k < w; ++k)
                storeFramePixel(line + (px + k) * 4, k ? c1 : c0);
        }
        // The hash runs one row behind the decoding, which leaves the last row to be added after
        // the loop. The order of the rows is part of the result.
        if (y)
            hash = frameHashBytes(hash, line - size_t(w) * 4, size_t(w) * 4);
    }
    if (h)
        hash = frameHashBytes(hash, g.frame.data() + size_t(h - 1) * w * 4, size_t(w) * 4);
    g.frameW = w;
    g.frameH = h;
    g.frameHash = hash;
    // Frames count from 1. This number is also what drawsThisFrame() looks ahead from, so it must
    // go up once for each display copy, drawn or skipped.
    const uint32_t number = ++g.stats.frames;
    g.frameNumber = number;
    const HostConfig* cfg = HostGetConfig();
    // With frameEvery at 60 the files are those of frames 60, 120 and so on, starting at the first
    // that is not below frameFilesFrom. writeFrameFile() copies the pixels into a slot of its own
    // before it returns, so the next decode may overwrite them.
    if (cfg->frameFolder && *cfg->frameFolder && cfg->frameEvery && number % cfg->frameEvery == 0 &&
        number >= cfg->frameFilesFrom) {
        char path[1024];
        snprintf(path, sizeof(path), "%s/frame_%06u.png", cfg->frameFolder, number);
        writeFrameFile(path, g.frame.data(), w, h);
    }
    if (HostWindowIsOpen())
        HostWindowPresent(g.frame.data(), w, h);
}

// Whether the frame being built is drawn: every frame, unless the host
// asks for the written frames only (HostConfig::rasteriseWrittenOnly; with
// HostConfig::drawWithoutFiles, the frames a folder would get), or for
// those before HostConfig::rasteriseFrom or after HostConfig::rasteriseUntil.
bool drawsThisFrame() {
    // Asked for each record; the answer stays the same within a frame because the count changes
    // only at its display copy. The end limit is looked at first, then the start, then the
    // written-only setting.
    const HostConfig* cfg = HostGetConfig();
    const uint32_t frame = G().stats.frames + 1;
    const bool writes = ((cfg->frameFolder && *cfg->frameFolder) || cfg->drawWithoutFiles) && cfg->frameEvery;
    // Past the end limit the frames that would be written are still drawn: with a limit of 100 and
    // every 30th written, 120 is drawn and 121 is not.
    if (cfg->rasteriseUntil && frame > cfg->rasteriseUntil)
        return writes && frame % cfg->frameEvery == 0;
    // Before the start the same exception holds: with a start of 50 and every 20th written, 40 is
    // drawn, 45 is not, and from 50 on all are.
    if (cfg->rasteriseFrom)
        return frame >= cfg->rasteriseFrom || (writes && frame % cfg->frameEvery == 0);
    // When no frame would be written the written-only setting is ignored, since it would otherwise
    // leave nothing drawn at all.
    if (!cfg->rasteriseWrittenOnly || !writes)
        return true;
    return frame % cfg->frameEvery == 0;
}

// The display copy of a frame that is not drawn: the frame is counted and
// the frame buffer cleared as the copy asks, so the next frame starts where
// a drawn one would.
void skipDisplay(bool clear) {
    // The display buffer is not written and no frame is decoded, so GXHostLastFrame() goes on
    // giving the last frame that was drawn.
    Gpu& g = G();
    if (clear) {
        int x0, y0, x1, y1;
        clipRect(g.dispSrc, &x0, &y0, &x1, &y1);
        clearRect(x0, y0, x1, y1);
    }
    ++g.stats.frames;
}

// One row of a display copy through the vertical filter: the weights of the
// row above, the row and the row below, rounded to nearest over their sum
// (by a shift when the sum is a power of two, else a division).
template <bool Shift>
void filterCopyRow(const uint32_t* const rows[3], int wp, int wm, int wn, int sum, int shift, uint32_t n,
                   uint32_t* out) {
    // The rows may be the same one at the edges of the source. The two variants of the template
    // give equal results wherever the sum is a power of two; the shift spares a division for each
    // channel.
    const uint32_t *p = rows[0], *m = rows[1], *nn = rows[2];
    uint32_t x = 0;
#if defined(__SSE2__)
    // Four words at a time in 16-bit lanes, where the weighted sum and its
    // rounding stay below 65536 (a sum of weights up to 256: the render
    // modes' 64): the same integers, and the result within 0..255 needs no
    // clamp. The words' top bytes are summed too and cleared.
    if (Shift && sum <= 256) {
        const __m128i zero = _mm_setzero_si128(), low = _mm_set1_epi32(0xFFFFFF);
        const __m128i fp = _mm_set1_epi16(int16_t(wp)), fm = _mm_set1_epi16(int16_t(wm));
        const __m128i fn = _mm_set1_epi16(int16_t(wn)), half = _mm_set1_epi16(int16_t(sum / 2));
        const __m128i by = _mm_cvtsi32_si128(shift);
        auto mix = [&](__m128i a, __m128i b, __m128i c) {
            // The largest sum of weights allowed gives 255 * 256 + 128 = 65408, which still fits
            // an unsigned 16-bit lane; that is where the limit of 256 comes from. The shift is a
            // logical one, so the top bit is no sign.
            const __m128i t =
                _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(a, fp), _mm_mullo_epi16(b, fm)), _mm_mullo_epi16(c, fn));
            return _mm_srl_epi16(_mm_add_epi16(t, half), by);
        };
        for (; x + 4 <= n; x += 4) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + x));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i*>(m + x));
            const __m128i c = _mm_loadu_si128(reinterpret_cast<const __m128i*>(nn + x));
            const __m128i lo = mix(_mm_unpacklo_epi8(a, zero), _mm_unpacklo_epi8(b, zero), _mm_unpacklo_epi8(c, zero));
            const __m128i hi = mix(_mm_unpackhi_epi8(a, zero), _mm_unpackhi_epi8(b, zero), _mm_unpackhi_epi8(c, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out + x), _mm_and_si128(_mm_packus_epi16(lo, hi), low));
        }
    }
#endif
    // Finishes the pixels the groups of four left over, or does the whole row where the vector
    // path does not apply.
    for (; x < n; ++x) {
        uint32_t c = 0;
        for (int k = 0; k < 3; ++k) {
            const int sh = 16 - 8 * k;
            const int t = int((p[x] >> sh) & 255) * wp + int((m[x] >> sh) & 255) * wm + int((nn[x] >> sh) & 255) * wn;
            // Half the sum is added to round: weights 16, 32, 16 over 10, 20, 30 give 1280, plus
            // 32 is 1312, and shifted by 6 that is 20.
            const int v = Shift ? (t + sum / 2) >> shift : (t + sum / 2) / sum;
            c |= uint32_t(clamp255(v)) << sh;
        }
        out[x] = c;
    }
}

// Scales, filters and encodes the source rectangle into the program's display buffer, clears it if
// asked, and then decodes the result as a finished frame. execute() has settled the threads' work
// before, because rows are read here that other threads may have been drawing.
void copyDisplay(uint8_t* dest, bool clear) {
    Gpu& g = G();
    int x0, y0, x1, y1;
    clipRect(g.dispSrc, &x0, &y0, &x1, &y1);
    const uint32_t srcH = g.dispSrc[3];
    const float lf = float(srcH) * g.yScale;
    // The first test is written so that a NaN from the scale also fails it; the second bounds the
    // value before it is converted to an integer.
    if (!(lf >= 0.f) || lf > 4096.f) {
        unsupported(GXHOST_UNSUP_COPY);
        endOperation();
        return;
    }
    uint32_t lines = uint32_t(lf);
    if (lines > g.dispDst[1])
        lines = g.dispDst[1];
    const uint32_t dstW = g.dispDst[0];
    if (!dest || !dstW) {
        unsupported(GXHOST_UNSUP_COPY);
        endOperation();
        return;
    }
    if (g.gamma != GX_GM_1_0 || g.pixFmt != GX_PF_RGB8_Z24 || g.copyAA)
        unsupported(GXHOST_UNSUP_PIXFMT);
    const size_t stride = size_t(dstW) * 2;
    Xfb* x = findXfb(dest);
    // An address not seen before is taken as the start of a buffer: of the video mode's full size
    // when the width agrees, otherwise just as large as this copy.
    if (!x) {
        const bool video = g.videoW == dstW && g.videoH;
        registerXfb(dest, video ? g.videoW * g.videoH * 2 : uint32_t(stride * lines), dstW);
        x = findXfb(dest);
    }
    if (x) { // nothing past the frame buffer's end
        // The lines left from the destination address to the buffer's end, so a copy that starts
        // halfway down a 480-line buffer writes no more than 240.
        const size_t room = size_t(x->base + x->bytes - dest) / stride;
        if (lines > room)
            lines = uint32_t(room);
    }
    // Without the filter the row itself has the whole weight, 64 of 64, and goes through the same
    // code unchanged.
    int wp = 0, wm = 64, wn = 0;
    if (g.copyVf) {
        // The seven taps fall on three rows: the first two on the row above, the middle three on
        // the row itself and the last two on the row below. Taps that are all zero are replaced by
        // the unfiltered weights, which avoids a division by zero.
        wp = g.vfilter[0] + g.vfilter[1];
        wm = g.vfilter[2] + g.vfilter[3] + g.vfilter[4];
        wn = g.vfilter[5] + g.vfilter[6];
        if (wp + wm + wn == 0)
            wp = wn = 0, wm = 64;
    }
    const int sum = wp + wm + wn;
    // (v + sum / 2) / sum by a shift when sum is a power of two (the render
    // modes' filters add up to 64).
    int shift = -1;
    // For a sum of 64 the shift is 6; it stays -1 for a sum such as 60, which selects the dividing
    // variant.
    for (int b = 0; b < 16; ++b)
        if (sum == 1 << b)
            shift = b;
    const int top = int(g.dispSrc[1]);
    std::vector<uint32_t>& row = g.copyRow;
    row.resize(dstW);
    for (uint32_t j = 0; j < lines && srcH; ++j) {
        const int sy = top + int(uint64_t(j) * srcH / (lines ? lines : 1));
        if (sy < y0 || sy >= y1)
            continue;
        // At the top and bottom of the source the row itself stands in for the missing neighbour,
        // so nothing outside the rectangle bleeds in.
        const int ya = sy - 1 < y0 ? y0 : sy - 1, yb = sy + 1 >= y1 ? y1 - 1 : sy + 1;
        // The row's pixels: within the destination, the source and the
        // frame buffer's right edge.
        uint32_t xs = dstW < g.dispSrc[2] ? dstW : g.dispSrc[2];
        const int64_t room = int64_t(x1) - int64_t(g.dispSrc[0]);
        if (room < int64_t(xs))
            xs = room < 0 ? 0 : uint32_t(room);
        const uint32_t* rows[3] = {g.color.data() + size_t(ya) * EfbWidth + g.dispSrc[0],
                                   g.color.data() + size_t(sy) * EfbWidth + g.dispSrc[0],
                                   g.color.data() + size_t(yb) * EfbWidth + g.dispSrc[0]};
        if (shift >= 0)
            filterCopyRow<true>(rows, wp, wm, wn, sum, shift, xs, row.data());
        else
            filterCopyRow<false>(rows, wp, wm, wn, sum, shift, xs, row.data());
        uint8_t* out = dest + j * stride;
        // Pixels are encoded in pairs, and an odd last pixel is paired with itself.
        for (uint32_t px = 0; px < xs; px += 2)
            encodeYuvPair(row[px], row[px + 1 < xs ? px + 1 : px], out + 2 * px);
    }
    // The clear has to follow the copy, since it overwrites the very rows that were read.
    if (clear)
        clearRect(x0, y0, x1, y1);
    // The lines just written may lie in memory a texture was decoded from, so each entry is
    // compared again at its next use.
    invalidateDecoded();
    endOperation();
    x = findXfb(dest);
    if (x)
        decodeFrame(*x);
}

// A texture copy's work on the frame buffer, row by row (each row's texels
// lie in bytes of the tiles apart from every other row's), for the rows of
// a share (runInBands): the source rectangle's rows encoded into the
// destination, then the rectangle's rows cleared if asked for.
struct TexCopy {
    // All a texture copy needs, by value: the work may run after later records have changed the
    // state it was taken from. The destination and the two planes are borrowed pointers.
    uint8_t* dest;
    uint32_t* color;
    uint32_t* depth;
    uint32_t src[4]; // x, y, width, height
    uint32_t w, h, fmt;
    int x0, y0, x1, y1; // the source clipped to the frame buffer
    uint32_t clearColor, clearDepth;
    // The two jobs are independent: a copy in a format that cannot be encoded still clears its
    // source when asked.
    bool encode, clear;
};
static_assert(sizeof(TexCopy) <= RowArgsMost, "a copy's arguments go with it to the rasteriser's threads");

void copyTextureRows(const void* args, RowShare share) {
    // Each share handles the rows it owns by their frame buffer number, encoding first and
    // clearing after. As a row is encoded and cleared by the same share, no share has to wait for
    // another before it clears.
    const TexCopy& c = *static_cast<const TexCopy*>(args);
    if (c.encode && c.fmt == GX_TF_RGBA8) {
        // Whole rows: encodeCopyTexel's layout (4 x 4 tiles, the A R pairs
        // then the G B pairs) without its per-texel tile arithmetic.
        const uint32_t tilesX = (c.w + 3) / 4, sx = c.src[0];
        // The columns to encode: limited by the destination, the source width and the frame
        // buffer's right edge. Texels beyond them keep what the destination held.
        uint32_t cols = c.w < c.src[2] ? c.w : c.src[2];
        const uint32_t inside = sx < uint32_t(c.x1) ? uint32_t(c.x1) - sx : 0;
        cols = cols < inside ? cols : inside;
        for (uint32_t y = 0; y < c.h && y < c.src[3]; ++y) {
            const int ey = int(c.src[1]) + int(y);
            if (ey >= c.y1 || !share.owns(ey))
                continue;
            const uint32_t* src = c.color + size_t(ey) * EfbWidth + sx;
            // A 4 x 4 tile takes 64 bytes, and one of its rows has 8 bytes in each half. For a
            // copy 8 wide, row 5 lies in the second line of tiles: 1 * 2 * 64 + 1 * 8 = 136.
            uint8_t* rowTiles = c.dest + size_t(y / 4) * tilesX * 64 + (y & 3) * 8;
            uint32_t x = 0;
#if defined(__SSE2__)
            // A tile row's four texels at a time: per texel the pair A R
            // (255, red) and the pair G B, packed four pairs to 8 bytes each.
            const __m128i byte = _mm_set1_epi32(0xFF), high = _mm_set1_epi32(0xFF00);
            for (; x + 4 <= cols; x += 4) {
                uint8_t* t = rowTiles + size_t(x / 4) * 64;
                const __m128i v0 = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x));
                const __m128i ar = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v0, 8), high), byte);
                const __m128i gb = _mm_or_si128(_mm_and_si128(_mm_srli_epi32(v0, 8), byte),
                                                _mm_slli_epi32(_mm_and_si128(v0, byte), 8));
                __m128i v = _mm_or_si128(ar, _mm_slli_epi32(gb, 16));
                // After the merge the lanes alternate between A R and G B pairs. The two shuffles
                // bring the four A R pairs into the low 8 bytes and the four G B pairs into the
                // high 8, which are stored 32 bytes apart.
                v = _mm_shufflehi_epi16(_mm_shufflelo_epi16(v, _MM_SHUFFLE(3, 1, 2, 0)), _MM_SHUFFLE(3, 1, 2, 0));
                v = _mm_shuffle_epi32(v, _MM_SHUFFLE(3, 1, 2, 0));
                _mm_storel_epi64(reinterpret_cast<__m128i*>(t), v);
                _mm_storel_epi64(reinterpret_cast<__m128i*>(t + 32), _mm_unpackhi_epi64(v, v));
            }
#endif
            // The columns left over after the groups of four, in the same layout: two bytes in the
            // first half of the tile and two in the second.
            for (; x < cols; ++x) {
                uint8_t* t = rowTiles + size_t(x / 4) * 64 + (x & 3) * 2;
                const uint32_t v = src[x];
                t[0] = 255; // the frame buffer has no alpha
                t[1] = uint8_t(v >> 16);
                t[32] = uint8_t(v >> 8);
                t[33] = uint8_t(v);
            }
        }
    } else if (c.encode) {
        // The other formats go texel by texel through encodeCopyTexel(), with the same limits on
        // rows and columns.
        for (uint32_t y = 0; y < c.h && y < c.src[3]; ++y) {
            const int ey = int(c.src[1]) + int(y);
            if (ey >= c.y1 || !share.owns(ey))
                continue;
            for (uint32_t x = 0; x < c.w && x < c.src[2]; ++x) {
                const int ex = int(c.src[0]) + int(x);
                if (ex >= c.x1)
                    continue;
                encodeCopyTexel(c.dest, c.w, x, y, c.fmt, c.color[size_t(ey) * EfbWidth + ex]);
            }
        }
    }
    // The clear covers the clipped source rectangle, which may be larger than what was encoded
    // when the destination is smaller than the source.
    if (!c.clear || c.x0 >= c.x1)
        return;
    for (int y = c.y0; y < c.y1; ++y) {
        if (!share.owns(y))
            continue;
        uint32_t* color = c.color + size_t(y) * EfbWidth;
        uint32_t* depth = c.depth + size_t(y) * EfbWidth;
        for (int x = c.x0; x < c.x1; ++x) {
            color[x] = c.clearColor;
            depth[x] = c.clearDepth;
        }
    }
}

void copyTexture(uint8_t* dest, bool clear) {
    // Gathers the arguments and hands the rows to the rasteriser's threads; the memory is not
    // complete when this returns. Readers have to settle first, as decoded() does before it
    // compares texels and execute() at a token or a draw-done.
    Gpu& g = G();
    TexCopy c;
    clipRect(g.texSrc, &c.x0, &c.y0, &c.x1, &c.y1);
    c.dest = dest;
    c.color = g.color.data();
    c.depth = g.depth.data();
    memcpy(c.src, g.texSrc, sizeof(c.src));
    c.w = g.texDst[0];
    c.h = g.texDst[1];
    c.fmt = g.texDst[2];
    c.clearColor = (uint32_t(g.clearColor[0]) << 16) | (uint32_t(g.clearColor[1]) << 8) | g.clearColor[2];
    c.clearDepth = g.clearDepth & 0xFFFFFFu;
    c.clear = clear;
    if (g.texDst[3])
        unsupported(GXHOST_UNSUP_COPY);
    // Without a known format or a destination the copy is counted, and runInBands() is still
    // called for the clear.
    c.encode = copyFormatKnown(c.fmt) && dest;
    if (!c.encode)
        unsupported(dest ? GXHOST_UNSUP_TEXFMT : GXHOST_UNSUP_COPY);
    // In order with the triangles before it, by the rasteriser's threads.
    runInBands(copyTextureRows, &c, sizeof(c), c.y0, c.y1 - 1);
    invalidateDecoded(); // the copy may have written a texture that is in use
    endOperation();
}

void setStageOp(uint32_t stage, uint32_t mode) {
    // Writes one of the preset modes into a stage's inputs. The first stage mixes with the
    // rasterised colour, later ones with the previous stage's result, which lets the same mode be
    // used at any stage.
    Stage& s = G().st[stage];
    const uint32_t c = stage == 0 ? GX_CC_RASC : GX_CC_CPREV, a = stage == 0 ? GX_CA_RASA : GX_CA_APREV;
    auto set = [&s](std::initializer_list<uint32_t> ci, std::initializer_list<uint32_t> ai) {
        int i = 0;
        for (uint32_t v : ci)
            s.cin[i++] = v;
        i = 0;
        for (uint32_t v : ai)
            s.ain[i++] = v;
    };
    switch (mode) {
    // lerp(0, texture, c) is the product of the two, for colour and for alpha.
    case GX_MODULATE:
        set({GX_CC_ZERO, GX_CC_TEXC, c, GX_CC_ZERO}, {GX_CA_ZERO, GX_CA_TEXA, a, GX_CA_ZERO});
        break;
    // The texture's alpha chooses between the incoming colour and the texel; alpha itself passes
    // through unchanged.
    case GX_DECAL:
        set({c, GX_CC_TEXC, GX_CC_TEXA, GX_CC_ZERO}, {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, a});
        break;
    // The texture chooses between the incoming colour and white; alpha is the product.
    case GX_BLEND:
        set({c, GX_CC_ONE, GX_CC_TEXC, GX_CC_ZERO}, {GX_CA_ZERO, GX_CA_TEXA, a, GX_CA_ZERO});
        break;
    case GX_REPLACE:
        set({GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, GX_CC_TEXC}, {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, GX_CA_TEXA});
        break;
    // Any other mode passes the incoming colour and alpha on without the texture.
    default:
        set({GX_CC_ZERO, GX_CC_ZERO, GX_CC_ZERO, c}, {GX_CA_ZERO, GX_CA_ZERO, GX_CA_ZERO, a});
        break;
    }
    // A preset also resets the operations, so bias, scale and destination set for the stage
    // earlier do not linger.
    const uint32_t op[5] = {GX_TEV_ADD, GX_TB_ZERO, GX_CS_SCALE_1, 1, GX_TEVPREV};
    memcpy(s.cop, op, sizeof(op));
    memcpy(s.aop, op, sizeof(op));
}

void unpackColour(uint32_t c, uint8_t* out) {
    out[0] = uint8_t(c >> 24), out[1] = uint8_t(c >> 16), out[2] = uint8_t(c >> 8), out[3] = uint8_t(c);
}

// Out-of-range indices of a setting are counted and the call ignored.
bool inRange(uint32_t v, uint32_t n, uint32_t bits) {
    // Closes the operation itself, because a setting call has no draw around it that would do so.
    // The caller must skip its write when this returns false.
    if (v < n)
        return true;
    unsupported(bits);
    endOperation();
    return false;
}

void executeState(const uint32_t* a, uint32_t n) {
    // Carries one setting call into the processor's state. w[0] is the call id and x points at its
    // first argument.
    Gpu& g = G();
    // A fixed, zeroed copy lets the cases read their arguments without checking the record's
    // length: a short record supplies zeros and a long one is cut at 24 words.
    uint32_t w[24] = {};
    memcpy(w, a, sizeof(uint32_t) * (n < 24 ? n : 24));
    const uint32_t* x = w + 1;
    switch (w[0]) {
    case GXCALL_SetDispCopySrc:
        memcpy(g.dispSrc, x, 16);
        break;
    case GXCALL_SetDispCopyYScale:
        g.yScale = asFloat(x[0]);
        break;
    case GXCALL_SetDispCopyDst:
        g.dispDst[0] = x[0], g.dispDst[1] = x[1];
        break;
    case GXCALL_SetCopyFilter:
        g.copyAA = x[0];
        g.copyVf = x[1];
        // The seven filter weights are packed a byte each, lowest byte first: four in the third
        // argument and three in the fourth.
        for (int i = 0; i < 4; ++i)
            g.vfilter[i] = uint8_t(x[2] >> (8 * i));
        for (int i = 0; i < 3; ++i)
            g.vfilter[4 + i] = uint8_t(x[3] >> (8 * i));
        break;
    case GXCALL_SetDispCopyGamma:
        g.gamma = x[0];
        break;
    case GXCALL_SetCopyClear:
        unpackColour(x[0], g.clearColor);
        g.clearDepth = x[1];
        break;
    case GXCALL_SetPixelFmt:
        g.pixFmt = x[0];
        break;
    case GXCALL_ClearVtxDesc:
        memset(g.vtxDesc, 0, sizeof(g.vtxDesc));
        break;
    case GXCALL_SetVtxDesc:
        if (x[0] < GX_VA_MAX_ATTR)
            g.vtxDesc[x[0]] = x[1] & 3u;
        break;
    case GXCALL_SetVtxAttrFmt:
        if (x[1] < GX_VA_MAX_ATTR) {
            g.vtxFmt[x[1]][0] = x[2];
            g.vtxFmt[x[1]][1] = x[3];
            g.vtxFmt[x[1]][2] = x[4] & 31u;
        }
        // The tables hold a single vertex format. Another one is counted, but its values were
        // stored all the same and apply to the draws that follow.
        if (x[0] != GX_VTXFMT0) {
            unsupported(GXHOST_UNSUP_VTXFMT);
            endOperation();
        }
        break;
    case GXCALL_SetArray:
        // The address is kept and not followed here; fetchVertex() reads the array at each draw.
        if (x[0] < GX_VA_MAX_ATTR) {
            g.arrBase[x[0]] = ptrOf(x[1], x[2]);
            g.arrStride[x[0]] = x[3];
            g.arrLimit[x[0]] = x[4];
        }
        break;
    case GXCALL_SetCurrentMtx:
        g.curMtx = x[0];
        break;
    case GXCALL_SetTexCoordGen2:
        if (inRange(x[0], 8, GXHOST_UNSUP_TEXGEN))
            g.gen[x[0]] = TexGen{x[1], x[2], x[3], x[4], x[5]};
        break;
    case GXCALL_SetViewport:
    case GXCALL_SetViewportJitter:
        for (int i = 0; i < 6; ++i)
            g.vp[i] = asFloat(x[i]);
        if (w[0] == GXCALL_SetViewportJitter && x[6] == 0)
            g.vp[1] -= 0.5f; // the other field: half a line up
        break;
    case GXCALL_SetScissor:
        memcpy(g.sc, x, 16);
        break;
    case GXCALL_SetNumChans:
        g.numChans = x[0];
        if (x[0] > 1) {
            unsupported(GXHOST_UNSUP_LIGHTING);
            endOperation();
        }
        break;
    case GXCALL_SetChanCtrl: {
        const Chan c{x[1], x[2], x[3], x[4]};
        // The combined ids set colour and alpha at once: the first channel goes to entries 0 and
        // 2, the second to 1 and 3. A single id is the entry's number itself.
        if (x[0] == GX_COLOR0A0 || x[0] == GX_COLOR1A1) {
            g.chan[x[0] - GX_COLOR0A0] = c;
            g.chan[x[0] - GX_COLOR0A0 + 2] = c;
        } else if (inRange(x[0], 4, GXHOST_UNSUP_LIGHTING)) {
            g.chan[x[0]] = c;
        }
        break;
    }
    case GXCALL_SetChanMatColor:
    case GXCALL_SetChanAmbColor: {
        uint8_t(*dst)[4] = w[0] == GXCALL_SetChanMatColor ? g.matColor : g.ambColor;
        uint8_t c[4];
        unpackColour(x[1], c);
        const uint32_t ch = x[0];
        // Row 0 belongs to the first channel and row 1 to the second. A colour id leaves the
        // stored alpha alone, and an alpha id leaves the three colours.
        const uint32_t i = (ch == GX_COLOR1 || ch == GX_ALPHA1 || ch == GX_COLOR1A1) ? 1 : 0;
        if (ch == GX_COLOR0 || ch == GX_COLOR1)
            memcpy(dst[i], c, 3);
        else if (ch == GX_ALPHA0 || ch == GX_ALPHA1)
            dst[i][3] = c[3];
        else if (ch == GX_COLOR0A0 || ch == GX_COLOR1A1)
            memcpy(dst[i], c, 4);
        break;
    }
    case GXCALL_SetNumTexGens:
        g.numTexGens = x[0];
        break;
    case GXCALL_SetNumTevStages:
        g.numStages = x[0];
        break;
    case GXCALL_SetTevOp:
        if (inRange(x[0], 16, GXHOST_UNSUP_TEV))
            setStageOp(x[0], x[1]);
        break;
    case GXCALL_SetTevOrder:
        if (inRange(x[0], 16, GXHOST_UNSUP_TEV)) {
            Stage& s = g.st[x[0]];
            s.coord = x[1];
            // A map number may carry a disable flag above the map bits: 0x102 passes the mask as
            // 258, is not below 8 and so becomes no map at all.
            s.map = x[2] == GX_TEX_DISABLE ? uint32_t(GX_TEXMAP_NULL) : x[2] & 0x1FFu;
            if (s.map != GX_TEXMAP_NULL && s.map >= 8)
                s.map = GX_TEXMAP_NULL;
            s.chan = x[3];
        }
        break;
    case GXCALL_SetTevColor:
        if (inRange(x[0], 4, GXHOST_UNSUP_TEV)) {
            uint8_t c[4];
            unpackColour(x[1], c);
            for (int k = 0; k < 4; ++k)
                g.reg[x[0]][k] = c[k];
        }
        break;
    case GXCALL_SetTevColorS10:
        if (inRange(x[0], 4, GXHOST_UNSUP_TEV))
            for (int k = 0; k < 4; ++k) {
                // Ten-bit signed values: unlike the 8-bit call above, this one can leave a
                // register negative or above 255.
                const int32_t v = int32_t(x[1 + k]);
                g.reg[x[0]][k] = v < -1024 ? -1024 : (v > 1023 ? 1023 : v);
            }
        break;
    case GXCALL_SetTevColorIn:
    case GXCALL_SetTevAlphaIn:
        if (inRange(x[0], 16, GXHOST_UNSUP_TEV)) {
            uint32_t* in = w[0] == GXCALL_SetTevColorIn ? g.st[x[0]].cin : g.st[x[0]].ain;
            const uint32_t lim = w[0] == GXCALL_SetTevColorIn ? 16 : 8;
            // A code past the end of its list becomes the last one, 15 for colour and 7 for alpha,
            // which is the zero input. The switches in shade() and the tables in makeSpanProgram()
            // thus see known codes.
            for (int i = 0; i < 4; ++i)
                in[i] = x[1 + i] < lim ? x[1 + i] : (lim - 1);
        }
        break;
    case GXCALL_SetTevColorOp:
    case GXCALL_SetTevAlphaOp:
        if (inRange(x[0], 16, GXHOST_UNSUP_TEV)) {
            uint32_t* op = w[0] == GXCALL_SetTevColorOp ? g.st[x[0]].cop : g.st[x[0]].aop;
            // The words are stored before the check. An operation outside add and subtract is
            // counted and drawn as an addition, and an unknown bias as none.
            for (int i = 0; i < 5; ++i)
                op[i] = x[1 + i];
            if (x[1] > GX_TEV_SUB || x[2] > GX_TB_SUBHALF) {
                unsupported(GXHOST_UNSUP_TEV);
                endOperation();
            }
        }
        break;
    case GXCALL_SetTevKColor:
        if (inRange(x[0], 4, GXHOST_UNSUP_TEV))
            unpackColour(x[1], g.kreg[x[0]]);
        break;
    case GXCALL_SetTevKColorSel:
        if (inRange(x[0], 16, GXHOST_UNSUP_TEV))
            g.st[x[0]].ksel = x[1];
        break;
    case GXCALL_SetTevKAlphaSel:
        if (inRange(x[0], 16, GXHOST_UNSUP_TEV))
            g.st[x[0]].kasel = x[1];
        break;
    case GXCALL_SetTevDirect:
        // Switches the indirect lookup off and keeps its settings, which the next indirect call
        // overwrites as a whole.
        if (inRange(x[0], 16, GXHOST_UNSUP_TEV))
            g.st[x[0]].indOn = false;
        break;
    case GXCALL_SetNumIndStages:
        g.numInd = x[0];
        break;
    case GXCALL_SetTevIndirect:
        if (inRange(x[0], 16, GXHOST_UNSUP_TEV)) {
            Stage& s = g.st[x[0]];
            for (int i = 0; i < 9; ++i)
                s.ind[i] = x[1 + i];
            s.indOn = true;
        }
        break;
    case GXCALL_SetIndTexOrder:
        if (inRange(x[0], 4, GXHOST_UNSUP_TEV))
            g.indOrder[x[0]][0] = x[1], g.indOrder[x[0]][1] = x[2];
        break;
    case GXCALL_SetIndTexMtx:
        if (x[0] >= GX_ITM_0 && x[0] <= GX_ITM_2) {
            for (int i = 0; i < 6; ++i)
                g.indMtx[x[0] - GX_ITM_0][i] = asFloat(x[1 + i]);
            const int e = int32_t(x[7]);
            // Limiting the exponent to 32 either way keeps the factor made from it a normal float.
            g.indScale[x[0] - GX_ITM_0] = e < -32 ? -32 : (e > 32 ? 32 : e);
        } else {
            unsupported(GXHOST_UNSUP_TEV);
            endOperation();
        }
        break;
    case GXCALL_SetBlendMode:
        memcpy(g.blend, x, 16);
        break;
    case GXCALL_SetZMode:
        memcpy(g.zmode, x, 12);
        break;
    case GXCALL_SetAlphaCompare:
        memcpy(g.alphaCmp, x, 20);
        break;
    case GXCALL_SetColorUpdate:
        g.colorUpdate = x[0] != 0;
        break;
    case GXCALL_SetCullMode:
        g.cull = x[0];
        break;
    case GXCALL_SetFog:
        g.fogType = x[0];
        break;
    case GXCALL_InvalidateTexAll:
        invalidateDecoded();
        break;
    case GXCALL_SetTexCopySrc:
        memcpy(g.texSrc, x, 16);
        break;
    case GXCALL_SetTexCopyDst:
        memcpy(g.texDst, x, 16);
        break;
    case GXCALL_SetTevSwapMode:
        if (inRange(x[0], 16, GXHOST_UNSUP_TEV))
            g.st[x[0]].rasSwap = x[1] & 3u, g.st[x[0]].texSwap = x[2] & 3u;
        break;
    case GXCALL_SetTevSwapModeTable:
        if (inRange(x[0], 4, GXHOST_UNSUP_TEV))
            for (int i = 0; i < 4; ++i)
                g.swap[x[0]][i] = uint8_t(x[1 + i] & 3u);
        break;
    case GXCALL_SetZTexture:
        g.zTexOp = x[0];
        break;
    default: // alpha update (no alpha is stored), dither, field mode, vertex cache, threads
        break;
    }
}

void executeMatrix(const GXHostRecord& r) {
    Gpu& g = G();
    // The record has the kind, the slot or projection type and at least twelve floats, so 14
    // words; a projection has sixteen floats and needs 18. Shorter records change nothing.
    if (r.words < 14)
        return;
    const uint32_t kind = r.data[0], id = r.data[1];
    if (kind == 2) {
        if (r.words < 18)
            return;
        g.projType = id;
        for (int i = 0; i < 16; ++i)
            g.proj[i] = asFloat(r.data[2 + i]);
        return;
    }
    float* m = nullptr;
    // Ids are accepted by the same rule transformVertex() uses to look them up: multiples of 3
    // from the first matrix, ten matrices of each kind.
    if (kind == 0 && id % 3 == 0 && id / 3 < 10)
        m = g.pos[id / 3];
    else if (kind == 1 && id >= GX_TEXMTX0 && id <= GX_TEXMTX9 && (id - GX_TEXMTX0) % 3 == 0)
        m = g.tex[(id - GX_TEXMTX0) / 3];
    if (!m) {
        unsupported(GXHOST_UNSUP_TEXGEN);
        endOperation();
        return;
    }
    // A 2x4 texture matrix fills two rows of four; the third row keeps what an earlier load left
    // there.
    const int rows = (kind == 1 && r.words >= 15 && r.data[14] == GX_MTX2x4) ? 8 : 12;
    for (int i = 0; i < rows; ++i)
        m[i] = asFloat(r.data[2 + i]);
}

void executeTexLoad(const GXHostRecord& r) {
    Gpu& g = G();
    // Fills a map slot. Nothing is decoded here, so loading a map that no stage uses costs next to
    // nothing.
    if (r.words < 6)
        return;
    const uint32_t mapId = r.data[0];
    if (mapId >= 8) {
        unsupported(GXHOST_UNSUP_TEV);
        endOperation();
        return;
    }
    TexMap& m = g.map[mapId];
    // Starting from defaults means that a short record, which has no sampler words, gives repeat
    // and linear filtering, not the settings of the texture that was there before.
    m = TexMap();
    m.loaded = true;
    m.fmt = r.data[1];
    m.w = r.data[2] & 0xFFFF;
    m.h = r.data[3] & 0xFFFF;
    m.texels = ptrOf(r.data[4], r.data[5]);
    if (r.words >= 16) {
        m.wrapS = r.data[6];
        m.wrapT = r.data[7];
        m.mip = r.data[8] != 0;
        m.minF = r.data[9];
        m.magF = r.data[10];
        m.minLod = asFloat(r.data[11]);
        m.maxLod = asFloat(r.data[12]);
        m.bias = asFloat(r.data[13]);
        // NaN limits become zero, and a bias that is NaN or beyond 16 levels is dropped, so
        // lodOf() and the level count in decoded() work with ordinary numbers.
        if (!(m.minLod == m.minLod))
            m.minLod = 0.f;
        if (!(m.maxLod == m.maxLod))
            m.maxLod = 0.f;
        if (!(m.bias == m.bias) || m.bias > 16.f || m.bias < -16.f)
            m.bias = 0.f;
    }
    // An unknown wrap mode becomes repeat and an unknown filter linear; the texture is still
    // drawn, and the load is counted once.
    if (m.wrapS > GX_MIRROR || m.wrapT > GX_MIRROR || m.minF > GX_LIN_MIP_LIN || m.magF > GX_LINEAR) {
        unsupported(GXHOST_UNSUP_TEXFMT);
        endOperation();
        m.wrapS = m.wrapS > GX_MIRROR ? uint32_t(GX_REPEAT) : m.wrapS;
        m.wrapT = m.wrapT > GX_MIRROR ? uint32_t(GX_REPEAT) : m.wrapT;
        m.minF = m.minF > GX_LIN_MIP_LIN ? uint32_t(GX_LINEAR) : m.minF;
        m.magF = m.magF > GX_LINEAR ? uint32_t(GX_LINEAR) : m.magF;
    }
}

} // namespace

void execute(const GXHostRecord& r) {
    // The way in for each record, in stream order. Settings act at once, triangles and texture
    // copies may be handed to threads, and the points where someone else reads their results
    // settle that work first.
    Gpu& g = G();
    if (g.color.empty()) {
        // Room after the end for the span loop's eight-pixel reads.
        g.color.assign(size_t(EfbWidth) * EfbHeight + 8, 0u);
        // Both planes are made together and with the same size, so a test of the colour plane
        // alone tells whether they exist.
        g.depth.assign(size_t(EfbWidth) * EfbHeight + 8, 0xFFFFFFu);
    }
    // A frame that is not drawn keeps every setting (they carry over into
    // the next frame) and skips the draws and the copies.
    const bool draw = drawsThisFrame();
    switch (r.type) {
    case GXREC_STATE:
        if (r.words >= 1)
            executeState(r.data, r.words);
        break;
    case GXREC_MATRIX:
        executeMatrix(r);
        break;
    case GXREC_BATCH:
        if (draw)
            executeBatch(r);
        break;
    case GXREC_TEXLOAD:
        executeTexLoad(r);
        break;
    case GXREC_DLCALL:
        if (draw && r.words >= 3)
            executeList(ptrOf(r.data[0], r.data[1]), r.data[2]);
        break;
    case GXREC_COPY:
        // A display copy reads rows around each row and writes the frame
        // the program reads; a texture copy is handed out as the triangles are.
        if (r.words < 1 || r.data[0] == 0)
            settleBands();
        // A copy with fewer than four words is ignored, and so does not end a frame or change the
        // frame count.
        if (r.words >= 4) {
            uint8_t* dest = const_cast<uint8_t*>(ptrOf(r.data[1], r.data[2]));
            if (r.data[0] != 0) {
                if (draw)
                    copyTexture(dest, r.data[3] != 0);
            } else if (draw) {
                copyDisplay(dest, r.data[3] != 0);
            } else {
                // A display copy of a frame that is not drawn must still be passed on, since it is
                // what moves the frame count forward.
                skipDisplay(r.data[3] != 0);
            }
        }
        break;
    case GXREC_TOKEN:
    case GXREC_DRAWDONE:
        settleRowWork(); // the program may read what a copy wrote once it sees these
        break;
    default:
        break;
    }
}

void reset() {
    // The threads may still be writing the planes and reading the texture cache that resetState()
    // empties, so they have to finish first.
    settleBands();
    // The video size is set from outside and not by a record, so it is carried over the reset.
    const uint32_t w = G().videoW, h = G().videoH;
    resetState();
    G().videoW = w;
    G().videoH = h;
}

void setFastPaths(bool on) {
    // The pixel-by-pixel path writes the planes from the calling thread, so triangles already
    // handed out must be done before the path changes.
    settleBands();
    g_fastPaths = on;
}

// Triangles given to the span loop since the program started; neither reset() nor clearing the
// statistics sets it back.
uint64_t fastTriangleCount() { return g_fastTriangles; }

void setVideoFrameSize(uint32_t width, uint32_t height) {
    // Both values change with interrupts off, so that a display copy run from an interrupt does
    // not see a new width with an old height.
    OSInterruptsOff off;
    G().videoW = width;
    G().videoH = height;
}

} // namespace gxraster

extern "C" {

// The address of the live counters and not a copy: the numbers go on changing as records are
// executed.
const GXHostRasterStats* GXHostGetRasterStats(void) { return &gxraster::G().stats; }

void GXHostKeepFrameBufferOnReset(int keep) { gxraster::g_keepFrameBuffer = keep != 0; }

void GXHostClearRasterStats(void) {
    // The frame count is kept because it numbers the frames; setting it to zero would repeat file
    // names and shift which frames drawsThisFrame() lets through.
    const uint32_t frames = gxraster::G().stats.frames;
    gxraster::G().stats = GXHostRasterStats();
    gxraster::G().stats.frames = frames;
}

uint32_t GXHostEfbColor(uint32_t x, uint32_t y) {
    // Triangles and clears handed out earlier may still be on their way to this pixel.
    gxraster::settleBands();
    gxraster::Gpu& g = gxraster::G();
    // Gives 0, which is also black, outside the frame buffer and before the first record has made
    // it.
    if (x >= uint32_t(gxraster::EfbWidth) || y >= uint32_t(gxraster::EfbHeight) || g.color.empty())
        return 0;
    return g.color[size_t(y) * gxraster::EfbWidth + x];
}

uint32_t GXHostEfbDepth(uint32_t x, uint32_t y) {
    gxraster::settleBands();
    gxraster::Gpu& g = gxraster::G();
    // Zero is the nearest depth; a cleared pixel gives the clear depth instead, 0xFFFFFF by
    // default.
    if (x >= uint32_t(gxraster::EfbWidth) || y >= uint32_t(gxraster::EfbHeight) || g.depth.empty())
        return 0;
    return g.depth[size_t(y) * gxraster::EfbWidth + x];
}

// The pixels are not copied: the pointer leads into the frame that the next drawn display copy
// overwrites, and a caller that keeps them longer needs a copy. Before the first frame the number
// is 0 and the pointer null.
GXHostFrame GXHostLastFrame(void) {
    gxraster::Gpu& g = gxraster::G();
    GXHostFrame f;
    f.number = g.frame.empty() ? 0 : g.frameNumber;
    f.width = g.frameW;
    f.height = g.frameH;
    f.hash = g.frameHash;
    f.rgba = g.frame.empty() ? nullptr : g.frame.data();
    return f;
}

void GXHostRegisterFrameBuffer(const void* base, uint32_t bytes, uint32_t width) {
    // Tells copyDisplay() a buffer's true extent before the first copy into it, so that a copy of
    // part of the frame still has the whole buffer decoded. Interrupts are off while the table's
    // entries move.
    OSInterruptsOff off;
    gxraster::registerXfb(static_cast<const uint8_t*>(base), bytes, width);
}

} // extern "C"
