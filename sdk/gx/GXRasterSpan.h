#pragma once
// The rasteriser's span loop: the pixels of one triangle, row by row over
// the exact span its edges cover, eight pixels at a time. It computes what
// the general per-pixel loop of GXRaster.cpp computes (the same float and
// integer expressions in the same order, lane by lane), so the two give the
// same bytes; GXRasterFastPathTest compares them.
//
// The draw's fixed state (TEV stages, blend, depth) is a SpanProgram, made
// once per draw; the triangle's edges, attribute planes and texture levels
// are a SpanTriangle.
#include <stddef.h>
#include <stdint.h>

namespace gxraster {

constexpr int SpanMaxAttrs = 4 + 3 * 8; // colour RGBA, then s, t, q per coordinate

// An attribute as a plane over the triangle: a0 + bx * dx + by * dy, with
// (dx, dy) the pixel centre's offset from vertex 0.
struct Plane {
    float a0, bx, by;
};

// One texture level: RGBA bytes, row by row.
struct LevelRef {
    const uint8_t* base;
    int w, h;
    // A pixel steps about one texel of this level or less (its LOD is at
    // most the level's): neighbouring pixels often read neighbouring words.
    bool dense;
    // Or null: per texel (x, y) the four words a bilinear sample from it
    // reads, repeated in both directions: (x, y), (x + 1, y), (x, y + 1),
    // (x + 1, y + 1). Set for a level sampled bilinearly, repeated in both
    // directions, sides powers of two.
    const uint8_t* quads = nullptr;
};

// The levels and weights one triangle samples a texture with (its LOD is
// one per triangle).
struct SamplePlan {
    LevelRef a, b;
    int f;       // weight of b in 1/256 when two levels are blended
    bool linear; // bilinear within a level
    bool two;
};

struct SpanStage {
    bool textured = false; // a texture and a coordinate
    int coord = 0;         // first attribute of the coordinate (s, t, q)
    uint32_t wrapS = 0, wrapT = 0;
    bool indirect = false;
    int indCoord = 0;
    uint32_t indWrapS = 0, indWrapT = 0;
    uint32_t indBias = 0; // bits: s, t, u take 128 off
    float indMtx[6] = {};
    float indScale = 1.f;
    uint8_t texSwap[4] = {0, 1, 2, 3};
    uint8_t rasSwap[4] = {0, 1, 2, 3};
    bool ras = false; // the rasterised colour is the channel (else zero)
    uint32_t cin[4] = {}, ain[4] = {};
    uint32_t cop[5] = {}, aop[5] = {}; // op, bias, scale, clamp, register
    int k[4] = {};                     // the konst colour and alpha
    // How the colour and the alpha combine (SpanOp*), and which of a, b, c
    // (bits 0 to 2) may lie outside 0..255 (a register an unclamped stage
    // wrote) and so are clamped.
    uint8_t colourKind = 0, alphaKind = 0;
    uint8_t colourClamp = 7, alphaClamp = 7;
};

// A stage's combine: any op; d = 0 with a plain op (add, no bias, unscaled,
// clamped): the lerp of a and b alone; a = b = c = 0 with a plain op and d
// within 0..255: d.
enum : uint8_t { SpanOpGeneral = 0, SpanOpLerp = 1, SpanOpD = 2 };

// Programs with a loop of their own (else every stage in turn). A texture
// mix (the screen effects' blurs): one to four stages, each a bilinear
// texel of one level; stage 0's colour is its texel, each later one's the
// previous colour mixed with its texel by the konst colour (a = CPREV,
// b = TEXC, c = KONST, plain op), all into PREV; no depth, the copy blend.
enum : uint8_t { SpanGeneric = 0, SpanModulate = 1, SpanTexMix = 2 };
constexpr uint32_t SpanMixMaxStages = 4;
// Blends with a loop of their own.
enum : uint8_t { SpanBlendGeneric = 0, SpanBlendCopy = 1, SpanBlendAlpha = 2 };

struct SpanProgram {
    // A new number each time the program is made: the band threads keep a
    // copy of it while it stays the same (GXRasterBands.cpp).
    uint64_t serial = 0;
    SpanStage stage[16];
    uint8_t shader = SpanGeneric;
    uint8_t blendKind = SpanBlendGeneric;
    uint32_t stages = 1;
    int reg[4][4] = {}; // the TEV registers when a pixel starts
    bool perspective = false;
    bool colour = false; // some stage reads the rasterised colour
    uint32_t blendType = 0, logicOp = 0;
    int blendSrc = 0, blendDst = 0;
    bool zTest = false, zWrite = false;
    uint32_t zFunc = 0;
    bool colorWrite = true;
};

struct SpanTriangle {
    int x0, y0, x1, y1;               // the box, inclusive, inside the scissor
    int64_t e0[3], ex[3], ey[3];      // edge functions at (x0, y0) and their steps
    Plane pl[SpanMaxAttrs], pw;       // attributes (times 1/w in perspective) and 1/w
    float ox, oy;                     // vertex 0
    double z0, zbx, zby;              // depth plane
    SamplePlan plan[16], indPlan[16]; // per stage
};

// Shares of the frame's rows when several threads draw one frame
// (GXRasterBands.cpp): the rows are cut into blocks of ShareRows, and block
// b is share (b % Shares)'s. A draw of a set of shares (bit s: share s)
// writes only their rows and no word past the end of any of them (an
// eight-word group that ends a row is cut at the row's end, where one
// thread drawing every row lets it run on and write the next row's first
// words back as it read them), so sets drawn at once, each with the
// triangles in their order, give one thread's bytes. The default is every
// row; none is a draw that only counts the triangle.
constexpr int ShareRows = 8;
constexpr int Shares = 16;
constexpr uint32_t AllShares = (1u << Shares) - 1;
struct RowShare {
    uint32_t mask = AllShares;
    bool whole() const { return mask == AllShares; }
    bool owns(int y) const { return (mask >> ((y / ShareRows) % Shares)) & 1; }
    // Whether rows y0 to y1 hold a row of these shares.
    bool ownsAny(int y0, int y1) const {
        if (y0 > y1)
            return false;
        for (int b = y0 / ShareRows, last = y1 / ShareRows, n = 0; b <= last && n < Shares; ++b, ++n)
            if ((mask >> (b % Shares)) & 1)
                return true;
        return false;
    }
};

// Draws the triangle's pixels into the frame buffer (EfbWidth x EfbHeight words of colour
// and of depth, each with at least 8 words of room after its end), the rows
// of `share` only.
void drawSpans(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride,
               RowShare share = RowShare());
// The same, by the threads of HostConfig::rasterThreads (GXRasterBands.cpp):
// the triangle is handed out to the shares, which the band threads draw in
// order while the drawing thread goes on with the next records.
// settleBands() waits until every triangle handed out is drawn (the drawing
// thread drawing shares meanwhile); the frame buffer is read, cleared or
// copied, and a texture a triangle may sample is changed or given up, only
// after it.
void drawSpansInBands(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride);
void settleBands();
// Other work on the frame buffer's rows y0 to y1 handed out the same way, in
// order with the triangles (a texture copy and its clear): `rows` does the
// work of the rows of `share` with a copy of the `bytes` bytes of `args`
// (at most RowArgsMost), reading nothing else that may change meanwhile.
// Without the threads, it does the work of every row at once. Its writes
// outside the frame buffer (a copy's texels) are seen by the program only
// after settleBands() (when the processor stops), or settleRowWork(), which
// settles the bands if such work was handed out since they last settled (at
// a draw-sync token or a draw-done).
constexpr size_t RowArgsMost = 128;
typedef void (*RowWork)(const void* args, RowShare share);
void runInBands(RowWork rows, const void* args, size_t bytes, int y0, int y1);
void settleRowWork();

} // namespace gxraster
