// The span loop of the rasteriser (GXRasterSpan.h): eight pixels of a row at
// a time, in GCC vector types. Every lane computes what the general loop
// computes for its pixel, with the same operations in the same order (no
// contraction: the library builds with -ffp-contract=off), so the bytes are
// the same; a lane outside the span or failing the depth test is computed
// and not written. The loop is built twice, for AVX2 and for the base
// instruction set, and the processor's kind picks one at the first draw.
#include <sdk/gx/GXRaster.h>
#include <sdk/gx/GXRasterInternal.h>
#include <sdk/gx/GXRasterSpan.h>
#include <sdk/gx/gx.h>

#include <math.h>
#include <string.h>

// The loop is built twice: for the base instruction set and, by g++ on
// x86-64 (its target pragma), for AVX2. Each build has its own copy of every
// helper, so that the vector code is made for that instruction set.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define SPAN_HAS_WIDE 1
#include <immintrin.h>
#else
#define SPAN_HAS_WIDE 0
#endif

#if defined(__GNUC__) && !defined(__clang__)
// The vector helpers are always inlined; no vector crosses a call.
#pragma GCC diagnostic ignored "-Wpsabi"
#endif

namespace gxraster {

namespace {

constexpr int Lanes = 8;
typedef float vf __attribute__((vector_size(32)));
typedef int32_t vi __attribute__((vector_size(32)));
typedef double vd __attribute__((vector_size(64)));
typedef int64_t vl __attribute__((vector_size(64)));

#define SPAN_INLINE inline __attribute__((always_inline))

// Triangles drawn by the texture-mix loop and by the axis-aligned loop
// (either build).
uint64_t g_mixTriangles = 0, g_axisTriangles = 0;

// The texel columns per stage of the texture-mix and axis-aligned loops (GXRasterSpanLoop.inc), shared
// by both builds: the processor draws one triangle at a time. Not on the
// stack nor per thread: a thread may have a small stack, and a thread's
// static storage comes out of its stack.
constexpr int MixColumns = GXHOST_EFB_WIDTH + Lanes; // the frame buffer's width and a last group
struct MixTables {
    int32_t x0[SpanMixMaxStages][MixColumns], x1[SpanMixMaxStages][MixColumns], fu[SpanMixMaxStages][MixColumns];
};
MixTables g_mixTables;

// The rows of the triangle being drawn that cover pixels, and their spans
// (the packed loop, GXRasterSpanLoop.inc).
struct RowSpans {
    int y[GXHOST_EFB_HEIGHT], xa[GXHOST_EFB_HEIGHT], xb[GXHOST_EFB_HEIGHT];
};
RowSpans g_rowSpans;

namespace base {
#define SPAN_WIDE 0
#include <sdk/gx/GXRasterSpanLoop.inc>
#undef SPAN_WIDE
} // namespace base

#if SPAN_HAS_WIDE
#pragma GCC push_options
#pragma GCC target("avx2")
namespace wide {
#define SPAN_WIDE 1
#include <sdk/gx/GXRasterSpanLoop.inc>
#undef SPAN_WIDE
} // namespace wide
#pragma GCC pop_options
#endif

} // namespace

namespace {
bool g_wide = true;
uint64_t g_wideTriangles = 0;

// Whether the processor running the program has AVX2, asked once.
bool processorHasAvx2() {
#if SPAN_HAS_WIDE
    static const bool avx2 = __builtin_cpu_supports("avx2");
    return avx2;
#else
    return false;
#endif
}
} // namespace

void setWideSpans(bool on) { g_wide = on; }
bool wideSpansAvailable() { return processorHasAvx2(); }
uint64_t wideTriangleCount() { return g_wideTriangles; }
uint64_t mixTriangleCount() { return g_mixTriangles; }
uint64_t axisTriangleCount() { return g_axisTriangles; }

void drawSpans(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride) {
#if SPAN_HAS_WIDE
    if (g_wide && processorHasAvx2()) {
        ++g_wideTriangles;
        wide::drawSpansLoop(p, t, color, depth, stride);
        return;
    }
#endif
    base::drawSpansLoop(p, t, color, depth, stride);
}

} // namespace gxraster
