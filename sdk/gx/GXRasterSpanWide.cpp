// The span loop's AVX2 build (GXRasterSpanLoop.inc under g++'s target
// pragma), apart from its base build in GXRasterSpan.cpp so that each is a
// translation unit of its own: they compile in parallel, and the sanitizer
// build may give this one flags of its own (CMakeLists.txt).
#include <sdk/gx/GXRaster.h>
#include <sdk/gx/GXRasterInternal.h>
#include <sdk/gx/GXRasterSpanBuild.h>
#include <sdk/gx/gx.h>

#include <math.h>
#include <string.h>

#if SPAN_HAS_WIDE
#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2")
namespace gxraster {
namespace {
#define SPAN_WIDE 1
#include <sdk/gx/GXRasterSpanLoop.inc>
#undef SPAN_WIDE
} // namespace

void drawSpansWide(const SpanProgram& p, const SpanTriangle& t, uint32_t* color, uint32_t* depth, int stride,
                   RowShare share) {
    drawSpansLoop(p, t, color, depth, stride, share);
}
} // namespace gxraster
#pragma GCC pop_options
#endif
