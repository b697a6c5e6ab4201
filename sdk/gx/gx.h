#pragma once
// Graphics stand-in. Every call appends a typed record to one command
// stream (sdk/gx/GXHost.h reads it back); getters read a shadow state; an
// emulated graphics processor executes draw-sync tokens, breakpoints and
// draw-done as it reaches them in the stream.
#include <stddef.h>
#include <stdint.h>

#include <sdk/os/OS.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef uint8_t GXBool;

typedef struct GXFifoObj {
    void* base;
    uint32_t size;
} GXFifoObj;

typedef struct GXColor {
    uint8_t r, g, b, a;
} GXColor;

// A signed colour of a TEV register (-1024..1023 a component).
typedef struct GXColorS10 {
    int16_t r, g, b, a;
} GXColorS10;

typedef struct GXTexObj {
    void* texels;
    uint16_t width, height;
    uint32_t format;
    uint32_t wrapS, wrapT;
    GXBool mipmap;
    uint32_t lodParams[4]; // min filter, mag filter, min LOD bits, max LOD bits
    float lodBias;
    uint8_t biasClamp, edgeLod, maxAniso, pad;
} GXTexObj;

typedef struct GXRenderModeObj {
    uint32_t viTVmode; // VI_TVMODE(format, scan)
    uint16_t fbWidth;
    uint16_t efbHeight;
    uint16_t xfbHeight;
    uint16_t viXOrigin, viYOrigin, viWidth, viHeight;
    uint32_t xFBmode; // 0 single field, 1 double field
    uint8_t field_rendering;
    uint8_t aa;
    uint8_t sample_pattern[12][2];
    uint8_t vfilter[7];
} GXRenderModeObj;

typedef float Mtx[3][4];
typedef float Mtx44[4][4];

// Primitives.
enum {
    GX_POINTS = 0xB8,
    GX_LINES = 0xA8,
    GX_LINESTRIP = 0xB0,
    GX_TRIANGLES = 0x90,
    GX_TRIANGLESTRIP = 0x98,
    GX_TRIANGLEFAN = 0xA0,
    GX_QUADS = 0x80
};
// Vertex attributes, in the order a vertex carries them.
enum {
    GX_VA_PNMTXIDX = 0,
    GX_VA_TEX0MTXIDX,
    GX_VA_TEX1MTXIDX,
    GX_VA_TEX2MTXIDX,
    GX_VA_TEX3MTXIDX,
    GX_VA_TEX4MTXIDX,
    GX_VA_TEX5MTXIDX,
    GX_VA_TEX6MTXIDX,
    GX_VA_TEX7MTXIDX,
    GX_VA_POS,
    GX_VA_NRM,
    GX_VA_CLR0,
    GX_VA_CLR1,
    GX_VA_TEX0,
    GX_VA_TEX1,
    GX_VA_TEX2,
    GX_VA_TEX3,
    GX_VA_TEX4,
    GX_VA_TEX5,
    GX_VA_TEX6,
    GX_VA_TEX7,
    GX_VA_MAX_ATTR
};
// How an attribute comes: none, direct, 8-bit index, 16-bit index.
enum { GX_NONE = 0, GX_DIRECT = 1, GX_INDEX8 = 2, GX_INDEX16 = 3 };
// Component counts and types.
enum { GX_POS_XY = 0, GX_POS_XYZ = 1, GX_NRM_XYZ = 0, GX_CLR_RGB = 0, GX_CLR_RGBA = 1, GX_TEX_S = 0, GX_TEX_ST = 1 };
enum {
    GX_U8 = 0,
    GX_S8 = 1,
    GX_U16 = 2,
    GX_S16 = 3,
    GX_F32 = 4,
    GX_RGB565 = 0,
    GX_RGB8 = 1,
    GX_RGBX8 = 2,
    GX_RGBA4 = 3,
    GX_RGBA6 = 4,
    GX_RGBA8 = 5
};
enum { GX_VTXFMT0 = 0 };
enum { GX_PERSPECTIVE = 0, GX_ORTHOGRAPHIC = 1 };
enum { GX_PNMTX0 = 0, GX_TEXMTX0 = 30, GX_IDENTITY = 60 };
enum { GX_CLAMP = 0, GX_REPEAT = 1, GX_MIRROR = 2 };
enum { GX_MODULATE = 0, GX_DECAL = 1, GX_BLEND = 2, GX_REPLACE = 3, GX_PASSCLR = 4 };
enum {
    GX_TF_I4 = 0,
    GX_TF_I8 = 1,
    GX_TF_IA4 = 2,
    GX_TF_IA8 = 3,
    GX_TF_RGB565 = 4,
    GX_TF_RGB5A3 = 5,
    GX_TF_RGBA8 = 6,
    GX_TF_CMPR = 14
};
enum { GX_FALSE = 0, GX_TRUE = 1 };

// Names of the pixel pipeline's settings (the values the rasteriser reads).
enum {
    GX_PNMTX1 = 3,
    GX_PNMTX2 = 6,
    GX_PNMTX3 = 9,
    GX_PNMTX4 = 12,
    GX_PNMTX5 = 15,
    GX_PNMTX6 = 18,
    GX_PNMTX7 = 21,
    GX_PNMTX8 = 24,
    GX_PNMTX9 = 27
};
enum {
    GX_TEXMTX1 = 33,
    GX_TEXMTX2 = 36,
    GX_TEXMTX3 = 39,
    GX_TEXMTX4 = 42,
    GX_TEXMTX5 = 45,
    GX_TEXMTX6 = 48,
    GX_TEXMTX7 = 51,
    GX_TEXMTX8 = 54,
    GX_TEXMTX9 = 57
};
enum { GX_MTX3x4 = 0, GX_MTX2x4 = 1 };
enum { GX_PTIDENTITY = 125 };
// Texture-coordinate generation: function and source.
enum { GX_TG_MTX3x4 = 0, GX_TG_MTX2x4 = 1, GX_TG_BUMP0 = 2, GX_TG_SRTG = 10 };
enum {
    GX_TG_POS = 0,
    GX_TG_NRM = 1,
    GX_TG_BINRM = 2,
    GX_TG_TANGENT = 3,
    GX_TG_TEX0 = 4,
    GX_TG_TEX1 = 5,
    GX_TG_TEX2 = 6,
    GX_TG_TEX3 = 7,
    GX_TG_TEX4 = 8,
    GX_TG_TEX5 = 9,
    GX_TG_TEX6 = 10,
    GX_TG_TEX7 = 11,
    GX_TG_COLOR0 = 19,
    GX_TG_COLOR1 = 20
};
enum {
    GX_TEXCOORD0 = 0,
    GX_TEXCOORD1,
    GX_TEXCOORD2,
    GX_TEXCOORD3,
    GX_TEXCOORD4,
    GX_TEXCOORD5,
    GX_TEXCOORD6,
    GX_TEXCOORD7,
    GX_TEXCOORD_NULL = 0xFF
};
enum {
    GX_TEXMAP0 = 0,
    GX_TEXMAP1,
    GX_TEXMAP2,
    GX_TEXMAP3,
    GX_TEXMAP4,
    GX_TEXMAP5,
    GX_TEXMAP6,
    GX_TEXMAP7,
    GX_TEXMAP_NULL = 0xFF,
    GX_TEX_DISABLE = 0x100
};
// Colour channels.
enum {
    GX_COLOR0 = 0,
    GX_COLOR1 = 1,
    GX_ALPHA0 = 2,
    GX_ALPHA1 = 3,
    GX_COLOR0A0 = 4,
    GX_COLOR1A1 = 5,
    GX_COLOR_ZERO = 6,
    GX_ALPHA_BUMP = 7,
    GX_ALPHA_BUMPN = 8,
    GX_COLOR_NULL = 0xFF
};
enum { GX_SRC_REG = 0, GX_SRC_VTX = 1 };
enum { GX_LIGHT_NULL = 0 };
enum { GX_DF_NONE = 0, GX_DF_SIGN = 1, GX_DF_CLAMP = 2 };
enum { GX_AF_SPEC = 0, GX_AF_SPOT = 1, GX_AF_NONE = 2 };
// Texture environment.
enum {
    GX_TEVSTAGE0 = 0,
    GX_TEVSTAGE1,
    GX_TEVSTAGE2,
    GX_TEVSTAGE3,
    GX_TEVSTAGE4,
    GX_TEVSTAGE5,
    GX_TEVSTAGE6,
    GX_TEVSTAGE7,
    GX_MAX_TEVSTAGE = 16
};
enum {
    GX_CC_CPREV = 0,
    GX_CC_APREV,
    GX_CC_C0,
    GX_CC_A0,
    GX_CC_C1,
    GX_CC_A1,
    GX_CC_C2,
    GX_CC_A2,
    GX_CC_TEXC,
    GX_CC_TEXA,
    GX_CC_RASC,
    GX_CC_RASA,
    GX_CC_ONE,
    GX_CC_HALF,
    GX_CC_KONST,
    GX_CC_ZERO
};
enum { GX_CA_APREV = 0, GX_CA_A0, GX_CA_A1, GX_CA_A2, GX_CA_TEXA, GX_CA_RASA, GX_CA_KONST, GX_CA_ZERO };
enum { GX_TEV_ADD = 0, GX_TEV_SUB = 1 };
enum { GX_TB_ZERO = 0, GX_TB_ADDHALF = 1, GX_TB_SUBHALF = 2 };
enum { GX_CS_SCALE_1 = 0, GX_CS_SCALE_2 = 1, GX_CS_SCALE_4 = 2, GX_CS_DIVIDE_2 = 3 };
enum { GX_TEVPREV = 0, GX_TEVREG0 = 1, GX_TEVREG1 = 2, GX_TEVREG2 = 3 };
enum { GX_KCOLOR0 = 0, GX_KCOLOR1, GX_KCOLOR2, GX_KCOLOR3 };
enum {
    GX_TEV_KCSEL_1 = 0,
    GX_TEV_KCSEL_7_8,
    GX_TEV_KCSEL_3_4,
    GX_TEV_KCSEL_5_8,
    GX_TEV_KCSEL_1_2,
    GX_TEV_KCSEL_3_8,
    GX_TEV_KCSEL_1_4,
    GX_TEV_KCSEL_1_8,
    GX_TEV_KCSEL_K0 = 12,
    GX_TEV_KCSEL_K1,
    GX_TEV_KCSEL_K2,
    GX_TEV_KCSEL_K3,
    GX_TEV_KCSEL_K0_R = 16,
    GX_TEV_KCSEL_K0_G = 20,
    GX_TEV_KCSEL_K0_B = 24,
    GX_TEV_KCSEL_K0_A = 28
};
enum {
    GX_TEV_KASEL_1 = 0,
    GX_TEV_KASEL_7_8,
    GX_TEV_KASEL_3_4,
    GX_TEV_KASEL_5_8,
    GX_TEV_KASEL_1_2,
    GX_TEV_KASEL_3_8,
    GX_TEV_KASEL_1_4,
    GX_TEV_KASEL_1_8,
    GX_TEV_KASEL_K0_R = 16,
    GX_TEV_KASEL_K0_G = 20,
    GX_TEV_KASEL_K0_B = 24,
    GX_TEV_KASEL_K0_A = 28
};
enum { GX_TEV_SWAP0 = 0, GX_TEV_SWAP1, GX_TEV_SWAP2, GX_TEV_SWAP3 };
enum { GX_CH_RED = 0, GX_CH_GREEN, GX_CH_BLUE, GX_CH_ALPHA };
// Indirect texturing.
enum { GX_INDTEXSTAGE0 = 0, GX_INDTEXSTAGE1, GX_INDTEXSTAGE2, GX_INDTEXSTAGE3 };
enum { GX_ITF_8 = 0 };
enum { GX_ITB_NONE = 0, GX_ITB_S, GX_ITB_T, GX_ITB_ST, GX_ITB_U, GX_ITB_SU, GX_ITB_TU, GX_ITB_STU };
enum { GX_ITM_OFF = 0, GX_ITM_0 = 1, GX_ITM_1 = 2, GX_ITM_2 = 3 };
enum { GX_ITW_OFF = 0 };
enum { GX_ITBA_OFF = 0 };
// Blending, depth, alpha compare, culling.
enum { GX_BM_NONE = 0, GX_BM_BLEND = 1, GX_BM_LOGIC = 2, GX_BM_SUBTRACT = 3 };
enum {
    GX_BL_ZERO = 0,
    GX_BL_ONE = 1,
    GX_BL_SRCCLR = 2,
    GX_BL_INVSRCCLR = 3,
    GX_BL_SRCALPHA = 4,
    GX_BL_INVSRCALPHA = 5,
    GX_BL_DSTALPHA = 6,
    GX_BL_INVDSTALPHA = 7,
    GX_BL_DSTCLR = 2,
    GX_BL_INVDSTCLR = 3
};
enum { GX_LO_CLEAR = 0, GX_LO_COPY = 3, GX_LO_NOOP = 5, GX_LO_SET = 15 };
enum { GX_NEVER = 0, GX_LESS, GX_EQUAL, GX_LEQUAL, GX_GREATER, GX_NEQUAL, GX_GEQUAL, GX_ALWAYS };
enum { GX_AOP_AND = 0, GX_AOP_OR, GX_AOP_XOR, GX_AOP_XNOR };
enum { GX_CULL_NONE = 0, GX_CULL_FRONT = 1, GX_CULL_BACK = 2, GX_CULL_ALL = 3 };
enum { GX_ZT_DISABLE = 0 };
// Texture filters and anisotropy.
enum { GX_NEAR = 0, GX_LINEAR, GX_NEAR_MIP_NEAR, GX_LIN_MIP_NEAR, GX_NEAR_MIP_LIN, GX_LIN_MIP_LIN };
enum { GX_ANISO_1 = 0, GX_ANISO_2 = 1, GX_ANISO_4 = 2 };
// Frame-buffer formats, copy formats and gamma.
enum { GX_PF_RGB8_Z24 = 0, GX_PF_RGBA6_Z24 = 1, GX_PF_RGB565_Z16 = 2 };
enum { GX_ZC_LINEAR = 0 };
enum { GX_CTF_R8 = 0x28, GX_CTF_G8 = 0x29, GX_CTF_B8 = 0x2A, GX_CTF_RG8 = 0x2B, GX_CTF_GB8 = 0x2C };
enum { GX_GM_1_0 = 0, GX_GM_1_7 = 1, GX_GM_2_2 = 2 };
enum { GX_FOG_NONE = 0 };

// ---- start, FIFO and synchronisation
GXFifoObj* GXInit(void* base, uint32_t size);
GXFifoObj* GXGetCPUFifo(void);
void GXGetFifoPtrs(GXFifoObj* fifo, void** readPtr, void** writePtr);
void GXFlush(void);
typedef void (*GXBreakPtCallback)(void);
GXBreakPtCallback GXSetBreakPtCallback(GXBreakPtCallback cb);
void GXEnableBreakPt(void* writePtr);
void GXDisableBreakPt(void);
void GXSetDrawSync(uint16_t token);
uint16_t GXReadDrawSync(void);
typedef void (*GXDrawDoneCallback)(void);
GXDrawDoneCallback GXSetDrawDoneCallback(GXDrawDoneCallback cb);
void GXSetDrawDone(void);
void GXWaitDrawDone(void);
void GXDrawDone(void);
OSThread* GXSetCurrentGXThread(void);
OSThread* GXGetCurrentGXThread(void);

// ---- display copy
void GXSetDispCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height);
float GXGetYScaleFactor(uint16_t efbHeight, uint16_t xfbHeight);
uint32_t GXSetDispCopyYScale(float scale);
void GXSetDispCopyDst(uint16_t width, uint16_t height);
void GXSetCopyFilter(GXBool aa, const uint8_t pattern[12][2], GXBool vf, const uint8_t vfilter[7]);
void GXSetDispCopyGamma(uint32_t gamma);
void GXSetCopyClear(GXColor color, uint32_t depth);
void GXSetPixelFmt(uint32_t pixelFmt, uint32_t zFmt);
void GXSetFieldMode(GXBool fieldMode, GXBool halfAspect);
void GXCopyDisp(void* dest, GXBool clear);

// ---- vertices
void GXClearVtxDesc(void);
void GXSetVtxDesc(uint32_t attr, uint32_t type);
// The description set for an attribute (GX_NONE after GXClearVtxDesc).
void GXGetVtxDesc(uint32_t attr, uint32_t* type);
void GXSetVtxAttrFmt(uint32_t fmt, uint32_t attr, uint32_t cnt, uint32_t type, uint8_t frac);
void GXSetArray(uint32_t attr, const void* base, uint8_t stride);
void GXInvalidateVtxCache(void);
// Vertex writes are inline, as they are on the console: a write that is the
// next one the open batch expects goes straight into the stream; anything
// else takes the checking path, which records the error. A batch of the
// same primitive, format and vertex count as the last one, which ended
// whole, also starts inline: the last header again, after the last batch.
typedef struct GXHostVertexWriter {
    uint32_t* cur; // next word of the batch's vertex data
    uint32_t at;   // the write expected next, in __GXHostExpected
    uint16_t count;
    uint32_t primitive, format;
    uint32_t* header; // the open batch's header
    uint32_t* done;   // where the open batch ends whole; null: no inline start after it
    uint32_t* room;   // the end of the stream's storage
    uint32_t headerWords, vertexWords;
} GXHostVertexWriter;
extern GXHostVertexWriter __GXHostWriter;
// The code of each expected write; entry 0 (no batch, or the checking path
// takes every write) and entry 1 (the batch has ended) hold 0, which no
// write matches.
extern uint16_t __GXHostExpected[];
// The checking path: takes the writer's place as it stands and answers it
// as it is after the write.
typedef struct GXHostWritePlace {
    uint32_t* cur;
    uint32_t at;
} GXHostWritePlace;
GXHostWritePlace __GXHostVertexSlow(uint32_t* cur, uint32_t at, uint32_t code, uint32_t n, uint32_t a, uint32_t b,
                                    uint32_t c);
void __GXHostBegin(uint32_t primitive, uint32_t fmt, uint16_t count);

static inline void GXBegin(uint32_t primitive, uint32_t fmt, uint16_t count) {
    GXHostVertexWriter* x = &__GXHostWriter;
    uint32_t* h = x->cur;
    const uint32_t headerWords = x->headerWords, vertexWords = x->vertexWords;
    // The header goes in pieces of four words, the last one into the
    // vertices' space or the room after it.
    if (h && h == x->done && count == x->count && primitive == x->primitive && fmt == x->format &&
        (size_t)(x->room - h) >= headerWords + vertexWords + 4) {
        const uint32_t* last = x->header;
        for (uint32_t i = 0; i < headerWords; i += 4)
            __builtin_memcpy(h + i, last + i, 16);
        uint32_t* data = h + headerWords;
        x->header = h;
        x->cur = data;
        x->done = data + vertexWords;
        x->at = 2; // the first expected write
    } else {
        __GXHostBegin(primitive, fmt, count);
    }
}

// The batch is closed by the next call that records (its checks, its
// header's payload): the end only turns later writes away.
static inline void GXEnd(void) { __GXHostWriter.at = 1; }

// code: attribute class x 16 + (0 direct, 1 8-bit index, 2 16-bit index) x 4
// + words; classes 1 position, 2 normal, 3 colour, 4 texture, 5 matrix index.
// The n (1 to 3) words are a, b, c. The writer is stored after each write
// with the value both paths agree on, and neither the stores (words) nor the
// code's load (16 bits) can touch it, so consecutive writes keep it in
// registers.
static inline void __GXHostVertex(uint32_t code, uint32_t n, uint32_t a, uint32_t b, uint32_t c) {
    uint32_t* cur = __GXHostWriter.cur;
    uint32_t at = __GXHostWriter.at;
    if (__GXHostExpected[at] == code) {
        cur[0] = a;
        if (n > 1)
            cur[1] = b;
        if (n > 2)
            cur[2] = c;
        cur += n;
        ++at;
    } else {
        const GXHostWritePlace p = __GXHostVertexSlow(cur, at, code, n, a, b, c);
        cur = p.cur;
        at = p.at;
    }
    __GXHostWriter.cur = cur;
    __GXHostWriter.at = at;
}
static inline uint32_t __GXHostBits(float f) {
    uint32_t w;
    __builtin_memcpy(&w, &f, 4);
    return w;
}
static inline uint32_t __GXHostS16(int16_t v) { return (uint32_t)(int32_t)v; }
static inline void GXPosition3f32(float x, float y, float z) {
    __GXHostVertex(1 * 16 + 3, 3, __GXHostBits(x), __GXHostBits(y), __GXHostBits(z));
}
static inline void GXPosition2f32(float x, float y) {
    __GXHostVertex(1 * 16 + 2, 2, __GXHostBits(x), __GXHostBits(y), 0);
}
static inline void GXPosition3s16(int16_t x, int16_t y, int16_t z) {
    __GXHostVertex(1 * 16 + 3, 3, __GXHostS16(x), __GXHostS16(y), __GXHostS16(z));
}
static inline void GXPosition1x8(uint8_t i) { __GXHostVertex(1 * 16 + 4 + 1, 1, i, 0, 0); }
static inline void GXPosition1x16(uint16_t i) { __GXHostVertex(1 * 16 + 8 + 1, 1, i, 0, 0); }
static inline void GXNormal3f32(float x, float y, float z) {
    __GXHostVertex(2 * 16 + 3, 3, __GXHostBits(x), __GXHostBits(y), __GXHostBits(z));
}
static inline void GXColor1u32(uint32_t rgba) { __GXHostVertex(3 * 16 + 1, 1, rgba, 0, 0); }
static inline void GXColor4u8(uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
    __GXHostVertex(3 * 16 + 1, 1, ((uint32_t)r << 24) | ((uint32_t)g << 16) | ((uint32_t)b << 8) | a, 0, 0);
}
static inline void GXColor1x8(uint8_t i) { __GXHostVertex(3 * 16 + 4 + 1, 1, i, 0, 0); }
static inline void GXColor1x16(uint16_t i) { __GXHostVertex(3 * 16 + 8 + 1, 1, i, 0, 0); }
static inline void GXTexCoord2f32(float s, float t) {
    __GXHostVertex(4 * 16 + 2, 2, __GXHostBits(s), __GXHostBits(t), 0);
}
static inline void GXTexCoord2s16(int16_t s, int16_t t) {
    __GXHostVertex(4 * 16 + 2, 2, __GXHostS16(s), __GXHostS16(t), 0);
}
static inline void GXTexCoord1x8(uint8_t i) { __GXHostVertex(4 * 16 + 4 + 1, 1, i, 0, 0); }
static inline void GXTexCoord1x16(uint16_t i) { __GXHostVertex(4 * 16 + 8 + 1, 1, i, 0, 0); }
static inline void GXMatrixIndex1x8(uint8_t i) { __GXHostVertex(5 * 16 + 1, 1, i, 0, 0); }
void GXBeginDisplayList(void* list, uint32_t size);
uint32_t GXEndDisplayList(void);
void GXCallDisplayList(const void* list, uint32_t size);
void GXRedirectWriteGatherPipe(void* to);
void GXRestoreWriteGatherPipe(void);

// ---- transforms
void GXSetProjection(const Mtx44 m, uint32_t type);
void GXGetProjectionv(float* p);
void GXSetProjectionv(const float* p);
void GXLoadPosMtxImm(const Mtx m, uint32_t id);
void GXSetCurrentMtx(uint32_t id);
void GXLoadTexMtxImm(const Mtx m, uint32_t id, uint32_t type);
void GXSetTexCoordGen2(uint32_t dst, uint32_t func, uint32_t src, uint32_t mtx, GXBool normalize, uint32_t pt);
void GXSetViewport(float left, float top, float width, float height, float nearZ, float farZ);
void GXSetViewportJitter(float left, float top, float width, float height, float nearZ, float farZ, uint32_t field);
void GXGetViewportv(float* viewport);
void GXSetScissor(uint32_t left, uint32_t top, uint32_t width, uint32_t height);
void GXGetScissor(uint32_t* left, uint32_t* top, uint32_t* width, uint32_t* height);

// ---- pixels and textures
void GXSetNumChans(uint8_t n);
void GXSetChanCtrl(uint32_t chan, GXBool enable, uint32_t ambSrc, uint32_t matSrc, uint32_t lightMask, uint32_t diffFn,
                   uint32_t attnFn);
void GXSetChanMatColor(uint32_t chan, GXColor color);
void GXSetChanAmbColor(uint32_t chan, GXColor color);
void GXSetNumTexGens(uint8_t n);
void GXSetNumTevStages(uint8_t n);
void GXSetTevOp(uint32_t stage, uint32_t mode);
void GXSetTevOrder(uint32_t stage, uint32_t coord, uint32_t map, uint32_t color);
void GXSetTevColor(uint32_t reg, GXColor color);
void GXSetTevColorS10(uint32_t reg, GXColorS10 color);
void GXSetTevColorIn(uint32_t stage, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
void GXSetTevAlphaIn(uint32_t stage, uint32_t a, uint32_t b, uint32_t c, uint32_t d);
void GXSetTevColorOp(uint32_t stage, uint32_t op, uint32_t bias, uint32_t scale, GXBool clamp, uint32_t reg);
void GXSetTevAlphaOp(uint32_t stage, uint32_t op, uint32_t bias, uint32_t scale, GXBool clamp, uint32_t reg);
void GXSetTevKColor(uint32_t reg, GXColor color);
void GXSetTevKColorSel(uint32_t stage, uint32_t sel);
void GXSetTevKAlphaSel(uint32_t stage, uint32_t sel);
void GXSetTevDirect(uint32_t stage);
void GXSetNumIndStages(uint8_t n);
void GXSetTevIndirect(uint32_t stage, uint32_t indStage, uint32_t format, uint32_t bias, uint32_t matrix,
                      uint32_t wrapS, uint32_t wrapT, GXBool addPrev, GXBool utcLod, uint32_t alphaSel);
void GXSetIndTexOrder(uint32_t indStage, uint32_t coord, uint32_t map);
void GXSetIndTexMtx(uint32_t id, const float offset[2][3], int8_t scaleExp);
void GXSetBlendMode(uint32_t type, uint32_t src, uint32_t dst, uint32_t op);
void GXSetZMode(GXBool compare, uint32_t func, GXBool update);
void GXSetZCompLoc(GXBool beforeTex);
void GXSetAlphaCompare(uint32_t comp0, uint8_t ref0, uint32_t op, uint32_t comp1, uint8_t ref1);
void GXSetColorUpdate(GXBool update);
void GXSetAlphaUpdate(GXBool update);
void GXSetCullMode(uint32_t mode);
void GXGetCullMode(uint32_t* mode);
void GXSetDither(GXBool dither);
void GXSetFog(uint32_t type, float startZ, float endZ, float nearZ, float farZ, GXColor color);
void GXInvalidateTexAll(void);
void GXInitTexObj(GXTexObj* obj, void* texels, uint16_t width, uint16_t height, uint32_t format, uint32_t wrapS,
                  uint32_t wrapT, GXBool mipmap);
void GXInitTexObjLOD(GXTexObj* obj, uint32_t minFilt, uint32_t magFilt, float minLod, float maxLod, float lodBias,
                     GXBool biasClamp, GXBool edgeLod, uint32_t maxAniso);
void GXLoadTexObj(const GXTexObj* obj, uint32_t map);
void GXCopyTex(void* dest, GXBool clear);
void GXSetTexCopySrc(uint16_t left, uint16_t top, uint16_t width, uint16_t height);
void GXSetTexCopyDst(uint16_t width, uint16_t height, uint32_t format, GXBool mipmap);
void GXSetTevSwapMode(uint32_t stage, uint32_t rasSel, uint32_t texSel);
void GXSetTevSwapModeTable(uint32_t table, uint32_t red, uint32_t green, uint32_t blue, uint32_t alpha);
// The blend of CPU writes into the frame buffer: no CPU writes here, so it
// is only kept.
void GXPokeBlendMode(uint32_t type, uint32_t src, uint32_t dst, uint32_t op);
void GXSetZTexture(uint32_t op, uint32_t format, uint32_t bias);
void GXInitTexObjWrapMode(GXTexObj* obj, uint32_t wrapS, uint32_t wrapT);
// Bytes of a texture in the processor's tiled layout: whole tiles per
// level; with mipmap, maxLod + 1 levels (at most down to 1 x 1).
uint32_t GXGetTexBufferSize(uint16_t width, uint16_t height, uint32_t format, GXBool mipmap, uint8_t maxLod);
void GXPixModeSync(void);

// Render modes of the video modes.
extern GXRenderModeObj GXNtsc480IntDf;
extern GXRenderModeObj GXNtsc480ProgSoft;
extern GXRenderModeObj GXMpal480IntDf;
extern GXRenderModeObj GXMpal480ProgSoft;
extern GXRenderModeObj GXEurgb60Hz480IntDf;
extern GXRenderModeObj GXEurgb60Hz480ProgSoft;
extern GXRenderModeObj GXPal528IntDf;

#ifdef __cplusplus
}
#endif
