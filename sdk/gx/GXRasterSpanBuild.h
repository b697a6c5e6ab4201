#pragma once
// What the span loop's two builds share (GXRasterSpan.cpp for the base
// instruction set, GXRasterSpanWide.cpp for AVX2): the vector types, the
// tables the texture-mix, axis-aligned and packed loops fill per triangle,
// the triangle counts, and the AVX2 build's entry point. Included only by
// those two files, before GXRasterSpanLoop.inc.
#include <sdk/gx/GXRaster.h>
#include <sdk/gx/GXRasterSpan.h>

#include <stdint.h>

// The AVX2 build exists where g++ builds for x86-64 (its target pragma).
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define SPAN_HAS_WIDE 1
#else
#define SPAN_HAS_WIDE 0
#endif

#if defined(__GNUC__) && !defined(__clang__)
// The vector helpers are always inlined; no vector crosses a call.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

#define SPAN_INLINE inline __attribute__((always_inline))

namespace gxraster {

constexpr int Lanes = 8;
typedef float vf __attribute__((vector_size(32)));
typedef int32_t vi __attribute__((vector_size(32)));
typedef double vd __attribute__((vector_size(64)));
typedef int64_t vl __attribute__((vector_size(64)));

// Triangles drawn by the texture-mix loop and by the axis-aligned loop
// (either build).
extern uint64_t g_mixTriangles, g_axisTriangles;

// The texel columns per stage of the texture-mix and axis-aligned loops,
// shared by both builds: the drawing thread draws one triangle at a time
// (a band thread has its own, BandScratch below). Not on
// the stack nor per thread: a thread may have a small stack, and a thread's
// static storage comes out of its stack.
constexpr int MixColumns = GXHOST_EFB_WIDTH + Lanes; // the frame buffer's width and a last group
struct MixTables {
    int32_t x0[SpanMixMaxStages][MixColumns], x1[SpanMixMaxStages][MixColumns], fu[SpanMixMaxStages][MixColumns];
};
extern MixTables g_mixTables;

// The rows of the triangle being drawn that cover pixels, and their spans
// (the packed loop).
struct RowSpans {
    int y[GXHOST_EFB_HEIGHT], xa[GXHOST_EFB_HEIGHT], xb[GXHOST_EFB_HEIGHT];
};
extern RowSpans g_rowSpans;

// A band thread's own tables (GXRasterBands.cpp: it draws shares of the
// rows beside the drawing thread), and the drawing thread's while it draws
// shares itself; null on the drawing thread otherwise, which uses the ones
// above. A draw of shares counts no triangle: the drawing thread counts
// each once as it hands it out.
struct BandScratch {
    MixTables mix;
    RowSpans rows;
};
extern thread_local BandScratch* t_bandScratch;
inline MixTables& mixTables() { return t_bandScratch ? t_bandScratch->mix : g_mixTables; }
inline RowSpans& rowSpans() { return t_bandScratch ? t_bandScratch->rows : g_rowSpans; }
inline bool countsTriangles() { return t_bandScratch == nullptr; }

#if SPAN_HAS_WIDE
// drawSpans() by the AVX2 build (GXRasterSpanWide.cpp); the processor must
// have AVX2.
void drawSpansWide(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride,
                   RowShare share);
#endif

} // namespace gxraster
