#pragma once
// Host side of the graphics stand-in: the recorded command stream, the
// shadow state and the control of the emulated graphics processor.
//
// The stream is a sequence of records, each a header {type, payload bytes}
// (two native uint32) followed by its payload of 4-byte words:
//   GXREC_STATE     call id, then the call's arguments (one word each; floats
//                   as their bits, colours packed 0xRRGGBBAA)
//   GXREC_MATRIX    kind (0 position, 1 texture, 2 projection), slot or
//                   projection type, then 12 or 16 floats; a texture
//                   matrix then its type (GX_MTX3x4, GX_MTX2x4)
//   GXREC_BATCH     primitive, format, vertex count, attribute count n, then
//                   n x {attribute, type, component count, component type},
//                   then the vertex words: per vertex, per attribute in
//                   order, its components (floats as float bits, integers
//                   and indices as words, a colour as one 0xRRGGBBAA word)
//   GXREC_TEXLOAD   map, format, width, height, texel address (low, high),
//                   wrap s, wrap t, mipmap, min filter, mag filter, min LOD,
//                   max LOD, LOD bias (float bits), edge LOD, anisotropy
//   GXREC_DLCALL    list address (low, high), size
//   GXREC_COPY      0 display / 1 texture, destination (low, high), clear
//   GXREC_TOKEN     draw-sync token
//   GXREC_DRAWDONE  (none)
//   GXREC_ERROR     error code (GXERR_*), then details
// A display list holds the processor's own encoding of primitives: a command
// byte (primitive | vertex format), the vertex count (16 bits, big-endian),
// then per vertex each attribute in descriptor order: an index as 1 or 2
// bytes, a matrix index as 1 byte, direct components big-endian at their
// type's size (f32 4, 16-bit 2, 8-bit 1; an RGBA8 colour as bytes R G B A,
// RGB8 as R G B); zero bytes (no-ops) pad it to 32 bytes. Calls other than
// vertex writes made during the capture go to the stream.
#include <stddef.h>
#include <stdint.h>

#include <sdk/gx/gx.h>

#ifdef __cplusplus
extern "C" {
#endif

enum {
    GXREC_STATE = 1,
    GXREC_MATRIX = 2,
    GXREC_BATCH = 3,
    GXREC_TEXLOAD = 4,
    GXREC_DLCALL = 5,
    GXREC_COPY = 6,
    GXREC_TOKEN = 7,
    GXREC_DRAWDONE = 8,
    GXREC_ERROR = 9,
};

enum {
    GXERR_VERTEX_UNEXPECTED = 1, // attribute written, its expected attribute, vertex
    GXERR_VERTEX_COUNT = 2,      // words expected, words written
    GXERR_VERTEX_OUTSIDE = 3,    // attribute written outside GXBegin
    GXERR_DISPLAY_LIST_FULL = 4, // buffer size, bytes wanted
};

// The call id that opens a GXREC_STATE record.
enum {
    GXCALL_SetDispCopySrc = 1,
    GXCALL_SetDispCopyYScale = 2,
    GXCALL_SetDispCopyDst = 3,
    GXCALL_SetCopyFilter = 4,
    GXCALL_SetDispCopyGamma = 5,
    GXCALL_SetCopyClear = 6,
    GXCALL_SetPixelFmt = 7,
    GXCALL_SetFieldMode = 8,
    GXCALL_ClearVtxDesc = 9,
    GXCALL_SetVtxDesc = 10,
    GXCALL_SetVtxAttrFmt = 11,
    GXCALL_SetArray = 12,
    GXCALL_InvalidateVtxCache = 13,
    GXCALL_RedirectWriteGatherPipe = 14,
    GXCALL_RestoreWriteGatherPipe = 15,
    GXCALL_SetCurrentMtx = 16,
    GXCALL_SetTexCoordGen2 = 17,
    GXCALL_SetViewport = 18,
    GXCALL_SetViewportJitter = 19,
    GXCALL_SetScissor = 20,
    GXCALL_SetNumChans = 21,
    GXCALL_SetChanCtrl = 22,
    GXCALL_SetChanMatColor = 23,
    GXCALL_SetChanAmbColor = 24,
    GXCALL_SetNumTexGens = 25,
    GXCALL_SetNumTevStages = 26,
    GXCALL_SetTevOp = 27,
    GXCALL_SetTevOrder = 28,
    GXCALL_SetTevColor = 29,
    GXCALL_SetTevColorIn = 30,
    GXCALL_SetTevAlphaIn = 31,
    GXCALL_SetTevColorOp = 32,
    GXCALL_SetTevAlphaOp = 33,
    GXCALL_SetTevKColor = 34,
    GXCALL_SetTevKColorSel = 35,
    GXCALL_SetTevKAlphaSel = 36,
    GXCALL_SetTevDirect = 37,
    GXCALL_SetNumIndStages = 38,
    GXCALL_SetTevIndirect = 39,
    GXCALL_SetIndTexOrder = 40,
    GXCALL_SetIndTexMtx = 41,
    GXCALL_SetBlendMode = 42,
    GXCALL_SetZMode = 43,
    GXCALL_SetZCompLoc = 44,
    GXCALL_SetAlphaCompare = 45,
    GXCALL_SetColorUpdate = 46,
    GXCALL_SetAlphaUpdate = 47,
    GXCALL_SetCullMode = 48,
    GXCALL_SetDither = 49,
    GXCALL_SetFog = 50,
    GXCALL_InvalidateTexAll = 51,
    GXCALL_SetTexCopySrc = 52,
    GXCALL_SetTexCopyDst = 53,
    GXCALL_SetCurrentGXThread = 54,
    GXCALL_SetTevSwapMode = 55,
    GXCALL_SetTevSwapModeTable = 56,
    GXCALL_SetZTexture = 57,
    GXCALL_SetTevColorS10 = 58, // register, then r, g, b, a as signed words
};

typedef struct GXHostRecord {
    uint32_t type;
    uint32_t words;       // payload words
    const uint32_t* data; // payload
} GXHostRecord;

// The stream recorded since start or the last clear; once it holds
// GXHOST_STREAM_KEEP_BYTES, what the processor has executed is dropped from
// its front. The bound is small enough that a level's stream reaches its
// largest size within its first seconds, after which recording allocates
// nothing.
#define GXHOST_STREAM_KEEP_BYTES (2u << 20)
const uint8_t* GXHostStreamData(void);
size_t GXHostStreamSize(void);
void GXHostClearStream(void);
// Walks records of a stream or of a display list: fills *out and moves
// *offset past the record; 0 at the end or on a malformed record.
int GXHostNextRecord(const uint8_t* data, size_t size, size_t* offset, GXHostRecord* out);
// Errors recorded since the last clear.
uint32_t GXHostErrorCount(void);
// The CPU time (ns) the rasteriser has taken on the calling thread since
// start (0 while frames are not rasterised).
uint64_t GXHostRasterThreadNs(void);

// Word w (0-based) of vertex v, attribute slot a (the n-th attribute of the
// batch, in the batch's order) of a batch record; 0 when out of range.
uint32_t GXHostBatchWord(const GXHostRecord* batch, uint32_t vertex, uint32_t slot, uint32_t component);
uint32_t GXHostBatchVertexWords(const GXHostRecord* batch);

// The emulated processor: runs (the default) executes what is flushed up
// to an armed breakpoint; held executes only when stepped; stalled never
// executes (draw-sync tokens never arrive).
enum { GXHOST_GPU_RUN = 0, GXHOST_GPU_HOLD = 1, GXHOST_GPU_STALL = 2 };
void GXHostSetGpuMode(int mode);
// Executes up to `bytes` more bytes of the stream (held mode); the bytes
// executed.
size_t GXHostStepGpu(size_t bytes);
// Bytes written and executed so far (since GXInit).
uint64_t GXHostWritePos(void);
uint64_t GXHostReadPos(void);
int GXHostAtBreakpoint(void);
// Resets the whole stand-in (stream, shadow, processor, callbacks).
void GXHostReset(void);

typedef struct GXHostShadow {
    float viewport[6];
    uint32_t scissor[4];
    float projection[7];
    uint32_t currentMtx;
    uint32_t vtxDesc[GX_VA_MAX_ATTR];
    uint32_t vtxFmt[GX_VA_MAX_ATTR][3];
    const void* arrayBase[GX_VA_MAX_ATTR];
    uint8_t arrayStride[GX_VA_MAX_ATTR];
    GXColor copyClear;
    uint32_t copyClearDepth;
    uint16_t lastToken;
    int drawDone;
    int breakPtEnabled;
    void* breakPtAddr;
    OSThread* gxThread;
    uint32_t pokeBlend[4]; // GXPokeBlendMode
    uint32_t cullMode;     // GXSetCullMode
} GXHostShadow;
const GXHostShadow* GXHostGetShadow(void);

#ifdef __cplusplus
}
#endif
