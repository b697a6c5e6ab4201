// The span loop of the rasteriser (GXRasterSpan.h): eight pixels of a row at
// a time, in GCC vector types. Every lane computes what the general loop
// computes for its pixel, with the same operations in the same order (no
// contraction: the library builds with -ffp-contract=off), so the bytes are
// the same; a lane outside the span or failing the depth test is computed
// and not written. The loop is built twice, for the base instruction set
// here and for AVX2 in GXRasterSpanWide.cpp, and the processor's kind picks
// one at the first draw.
#include <sdk/gx/GXRaster.h>
#include <sdk/gx/GXRasterInternal.h>
#include <sdk/gx/GXRasterSpanBuild.h>
#include <sdk/gx/gx.h>

#include <math.h>
#include <string.h>

namespace gxraster {

uint64_t g_mixTriangles = 0, g_axisTriangles = 0;
MixTables g_mixTables;
RowSpans g_rowSpans;
thread_local BandScratch* t_bandScratch = nullptr;

namespace {
#define SPAN_WIDE 0
#include <sdk/gx/GXRasterSpanLoop.inc>
#undef SPAN_WIDE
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

void drawSpans(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride,
               RowShare share) {
#if SPAN_HAS_WIDE
    if (g_wide && processorHasAvx2()) {
        if (countsTriangles())
            ++g_wideTriangles;
        drawSpansWide(p, t, color, depth, stride, share);
        return;
    }
#endif
    drawSpansLoop(p, t, color, depth, stride, share);
}

} // namespace gxraster
