// The rasteriser on a frame of the renderer's kind: 4,000 textured,
// alpha-blended triangles over a 640 x 456 frame buffer, covering it about
// three times, drawn with the renderer's program 0 (channel on with the
// vertex colour as material, stage 0 = vertex colour x texture) from a
// 64 x 64 RGBA8 texture with its mips, trilinear. Each iteration records the
// frame and lets the emulated processor execute it. Beside it, in the same
// run: a plain loop that blends the same covered pixels with the same blend
// (the limit a software rasteriser can approach; the frame prints its ratio
// to it), a memset and a memcpy of the same frame buffer, the same frame
// with the rasteriser off (what the recorder alone costs), the display copy
// that ends each frame beside a plain pass over the same words, and the
// console renderer's blur and glow over a frame of the same size.
#include <benchmark/benchmark.h>

#include <stdint.h>
#include <string.h>

#include <chrono>
#include <vector>

#include <sdk/gx/GXHost.h>
#include <sdk/gx/GXRaster.h>
#include <sdk/gx/GXRasterInternal.h>
#include <sdk/host/HostConfig.h>
#include <sdk/vi/VIHost.h>

#include "BenchPeers.h"
#include "adapters/wii/GFXAdapter_WII.h"

namespace {

struct BenchVertex {
    float x, y, u, v;
    uint32_t rgba;
};

struct Scene {
    std::vector<BenchVertex> vertices;
    std::vector<uint8_t> texels;
    GXTexObj tex;
    alignas(32) uint8_t fifo[4096];
};

Scene& scene() {
    static Scene s;
    if (!s.vertices.empty())
        return s;
    // Triangles of about 220 pixels (legs of 21) on a jittered grid: 4,000
    // of them cover 640 x 456 about three times.
    uint32_t seed = 12345;
    auto next = [&seed]() {
        seed = seed * 1664525u + 1013904223u;
        return float(seed >> 8) / 16777216.f;
    };
    for (int i = 0; i < 4000; ++i) {
        const float x = next() * 620.f, y = next() * 436.f;
        const float u = next(), v = next();
        const uint32_t rgba = 0xFFFFFF00u | uint32_t(128 + (i & 127));
        s.vertices.push_back({x, y, u, v, rgba});
        s.vertices.push_back({x + 21.f, y, u + 0.5f, v, rgba});
        s.vertices.push_back({x, y + 21.f, u, v + 0.5f, rgba});
    }
    const uint32_t bytes = GXGetTexBufferSize(64, 64, GX_TF_RGBA8, GX_TRUE, 6);
    s.texels.assign(bytes + 32, 0);
    for (size_t i = 0; i < s.texels.size(); ++i)
        s.texels[i] = uint8_t(i * 37u);
    return s;
}

uint8_t* aligned(std::vector<uint8_t>& v) { return v.data() + (32 - (uintptr_t(v.data()) & 31)) % 32; }

void setUp(Scene& s, int rasterise) {
    HostSetVirtualClock(1);
    HostGetConfig()->rasterise = rasterise;
    GXInit(s.fifo, sizeof(s.fifo));
    GXSetViewport(0, 0, 640, 456, 0, 1);
    GXSetScissor(0, 0, 640, 456);
    Mtx44 p = {{2.f / 640.f, 0, 0, -1}, {0, -2.f / 456.f, 0, 1}, {0, 0, 1, -1}, {0, 0, 0, 1}};
    GXSetProjection(p, GX_ORTHOGRAPHIC);
    Mtx id = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}};
    GXLoadPosMtxImm(id, GX_PNMTX0);
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, GX_TRUE, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetChanAmbColor(GX_COLOR0A0, GXColor{255, 255, 255, 255});
    GXSetNumTexGens(1);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, GX_FALSE, GX_PTIDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_COPY);
    GXSetZMode(GX_FALSE, GX_ALWAYS, GX_FALSE);
    GXSetCullMode(GX_CULL_NONE);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXInitTexObj(&s.tex, aligned(s.texels), 64, 64, GX_TF_RGBA8, GX_REPEAT, GX_REPEAT, GX_TRUE);
    GXInitTexObjLOD(&s.tex, GX_LIN_MIP_LIN, GX_LINEAR, 0.f, 6.f, 0.f, GX_FALSE, GX_FALSE, GX_ANISO_1);
    GXLoadTexObj(&s.tex, GX_TEXMAP0);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XY, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    GXFlush();
}

void drawFrame(const Scene& s) {
    GXHostClearStream();  // what was executed is dropped; the state stays
    GXInvalidateTexAll(); // as the renderer does every frame
    const uint16_t count = 3 * 1000;
    for (size_t first = 0; first < s.vertices.size(); first += count) {
        GXBegin(GX_TRIANGLES, GX_VTXFMT0, count);
        for (size_t i = first; i < first + count; ++i) {
            const BenchVertex& v = s.vertices[i];
            GXPosition2f32(v.x, v.y);
            GXColor1u32(v.rgba);
            GXTexCoord2f32(v.u, v.v);
        }
        GXEnd();
    }
    GXFlush();
}

// The covered pixels of the scene's triangles, row by row: the pixels whose
// centre lies inside, each triangle's in its drawing order.
struct Run {
    uint32_t first; // the first pixel's index in the frame buffer
    uint32_t count;
    uint32_t rgba; // the triangle's vertex colour
};

const std::vector<Run>& coveredRuns() {
    static std::vector<Run> runs;
    if (!runs.empty())
        return runs;
    const std::vector<BenchVertex>& v = scene().vertices;
    for (size_t i = 0; i < v.size(); i += 3) {
        // Legs of 21 along x and y from (x, y): inside where the centre's
        // offsets are both at least 0 and sum to less than 21.
        const float x = v[i].x, y = v[i].y;
        for (int py = int(y); py <= int(y) + 21 && py < 456; ++py) {
            const float dy = float(py) + 0.5f - y;
            if (dy < 0.f)
                continue;
            int x0 = -1, x1 = -1;
            for (int px = int(x); px <= int(x) + 21 && px < 640; ++px) {
                const float dx = float(px) + 0.5f - x;
                if (dx >= 0.f && dx + dy < 21.f) {
                    if (x0 < 0)
                        x0 = px;
                    x1 = px;
                }
            }
            if (x0 >= 0)
                runs.push_back({uint32_t(py * 640 + x0), uint32_t(x1 - x0 + 1), v[i].rgba});
        }
    }
    return runs;
}

// The frame's limit: the same covered pixels blended with the same blend
// (source alpha over inverse source alpha, in 1/256 with 255 as 256), the
// vertex colour as the source: no texture, no attribute or edge arithmetic.
void BM_PlainBlendLoop(benchmark::State& state) {
    const std::vector<Run>& runs = coveredRuns();
    static std::vector<uint32_t> fb(640 * 456, 0x406080u);
    uint64_t pixels = 0;
    for (const Run& r : runs)
        pixels += r.count;
    const bench::LoopClock clock;
    for (auto _ : state) {
        for (const Run& r : runs) {
            const uint32_t a = r.rgba & 255, fs = a + (a == 255), fd = 256 - fs;
            const uint32_t sr = (r.rgba >> 24) * fs, sg = ((r.rgba >> 16) & 255) * fs, sb = ((r.rgba >> 8) & 255) * fs;
            uint32_t* o = fb.data() + r.first;
            for (uint32_t i = 0; i < r.count; ++i) {
                const uint32_t d = o[i];
                o[i] = (((sr + ((d >> 16) & 255) * fd) >> 8) << 16) | (((sg + ((d >> 8) & 255) * fd) >> 8) << 8) |
                       ((sb + (d & 255) * fd) >> 8);
            }
        }
        benchmark::ClobberMemory();
    }
    bench::storePeerTime("plain blend", clock.perIteration(state));
    state.counters["pixels"] = double(pixels);
}
BENCHMARK(BM_PlainBlendLoop)->Unit(benchmark::kMillisecond);

// A frame's time on the wall clock (the threaded frames' measure: the
// drawing thread's processor time leaves out the band threads' and its
// waits for them), set as the iteration's manual time.
class WallClock {
public:
    WallClock() : m_start(std::chrono::steady_clock::now()) {}
    double seconds() const { return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_start).count(); }

private:
    std::chrono::steady_clock::time_point m_start;
};

// threads: the rasteriser's bands (HostConfig::rasterThreads), 1 the
// drawing thread alone. Timed on the wall clock, with the drawing thread's
// processor time beside it (the counter cpu_ms).
void BM_GxFrame(benchmark::State& state) {
    Scene& s = scene();
    const int rasterise = int(state.range(0));
    const int threads = int(state.range(1));
    setUp(s, rasterise);
    HostGetConfig()->rasterThreads = threads;
    const bench::LoopClock clock;
    double wall = 0.0;
    for (auto _ : state) {
        const WallClock frame;
        drawFrame(s);
        const double t = frame.seconds();
        state.SetIterationTime(t);
        wall += t;
    }
    const double perFrame = state.iterations() ? wall / double(state.iterations()) : 0.0;
    state.counters["cpu_ms"] = clock.perIteration(state) * 1e3;
    if (rasterise) {
        if (threads == 1)
            bench::storePeerTime("frame", perFrame);
        bench::printRatio(state, "plain blend", perFrame);
    }
    const GXHostRasterStats* st = GXHostGetRasterStats();
    state.counters["unsupported"] = double(st->unsupported);
    HostGetConfig()->rasterise = 0;
    HostGetConfig()->rasterThreads = 0;
    GXHostReset();
}
BENCHMARK(BM_GxFrame)
    ->Args({1, 1})
    ->Args({1, 4})
    ->Args({0, 1})
    ->ArgNames({"rasterise", "threads"})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

std::vector<uint32_t>& frameBuffer() {
    static std::vector<uint32_t> fb(640 * 456), other(640 * 456);
    return fb;
}

void BM_FrameMemset(benchmark::State& state) {
    std::vector<uint32_t>& fb = frameBuffer();
    for (auto _ : state) {
        memset(fb.data(), int(state.iterations() & 255), fb.size() * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameMemset)->Unit(benchmark::kMicrosecond);

void BM_FrameMemcpy(benchmark::State& state) {
    std::vector<uint32_t>& fb = frameBuffer();
    static std::vector<uint32_t> other(640 * 456, 7u);
    for (auto _ : state) {
        memcpy(fb.data(), other.data(), fb.size() * 4);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);

// The display copy of the same frame, as every drawn frame ends: the frame
// buffer through the render mode's vertical filter (weights 8, 8, 10, 12,
// 10, 8, 8) into the video frame's YUV pairs, the frame buffer cleared, the
// video frame decoded back into RGBA and hashed (GXHostLastFrame). Beside
// it, the plain loop it is compared with: one pass that reads each word of
// the frame buffer and writes a word per pixel to two frames (the copy and
// the decoded frame), then clears the frame buffer with a memset; the copy
// prints its ratio to it.
std::vector<uint8_t>& videoFrame() {
    static std::vector<uint8_t> xfb(640 * 456 * 2 + 64);
    return xfb;
}

void BM_PlainCopyLoop(benchmark::State& state) {
    std::vector<uint32_t>& fb = frameBuffer();
    static std::vector<uint32_t> copy(640 * 456), frame(640 * 456);
    for (size_t i = 0; i < fb.size(); ++i)
        fb[i] = uint32_t(i * 2654435761u) & 0xFFFFFFu;
    const bench::LoopClock clock;
    for (auto _ : state) {
        for (size_t i = 0; i < fb.size(); ++i) {
            const uint32_t c = fb[i];
            copy[i] = c ^ 0x800080u;
            frame[i] = c | 0xFF000000u;
        }
        memset(fb.data(), 0, fb.size() * 4);
        benchmark::ClobberMemory();
    }
    bench::storePeerTime("plain copy", clock.perIteration(state));
}
BENCHMARK(BM_PlainCopyLoop)->Unit(benchmark::kMicrosecond);

void BM_DisplayCopy(benchmark::State& state) {
    Scene& s = scene();
    setUp(s, 1);
    drawFrame(s);
    static const uint8_t deflicker[7] = {8, 8, 10, 12, 10, 8, 8};
    uint8_t* xfb = aligned(videoFrame());
    const bench::LoopClock clock;
    for (auto _ : state) {
        GXHostClearStream();
        GXSetDispCopySrc(0, 0, 640, 456);
        GXSetDispCopyDst(640, 456);
        GXSetDispCopyYScale(1.f);
        GXSetCopyFilter(GX_FALSE, nullptr, GX_TRUE, deflicker);
        GXCopyDisp(xfb, GX_TRUE);
        GXFlush();
    }
    bench::printRatio(state, "plain copy", clock.perIteration(state));
    HostGetConfig()->rasterise = 0;
    GXHostReset();
}
BENCHMARK(BM_DisplayCopy)->Unit(benchmark::kMicrosecond);

// The console renderer's screen after-effects on the same 640 x 456 frame
// buffer: a picture of two rectangles, then a big blur of size 1000 (ten
// half-resolution passes) put back over the screen, then a glow of the same
// size, each iteration rasterised to the end. Goal: at most twice the frame
// above (BM_GxFrame/rasterise:1/threads:1); it prints its ratio to it. On
// four threads (the rasteriser's bands) the goal is under 6 ms, so that the
// window's 60 Hz keeps room for the engine's frame. Timed on the wall clock
// as the frame is, the drawing thread's processor time in cpu_ms.
void BM_AfterFxFrame(benchmark::State& state) {
    HostSetVirtualClock(1);
    HostGetConfig()->rasterise = 1;
    HostGetConfig()->rasterThreads = int(state.range(0));
    HostGetConfig()->aspectRatio = 1;
    GXHostReset();
    VIHostReset();
    {
        ZOK::GFXAdapter_WII gfx;
        gfx.setResolution(640, 456);
        gfx.init();
        gfx.setFakeAAState(0xFFFFu);
        // The processor executes the adapter's set-up (its swap tables among
        // it) before the first frame's stream is cleared.
        GXFlush();
        const uint64_t mixBefore = gxraster::mixTriangleCount(), axisBefore = gxraster::axisTriangleCount();
        const bench::LoopClock clock;
        double wall = 0.0;
        for (auto _ : state) {
            const WallClock frame;
            GXHostClearStream();
            gfx.init2DRender();
            gfx.setAlphaBlend(ZOK::GFX_BLEND_COPY);
            gfx.drawScreenQuad(0.f, 0.f, 640.f, 456.f, 0.f, 0x304050FFu, 1);
            gfx.drawScreenQuad(200.f, 150.f, 240.f, 150.f, 0.f, 0xF0E0A0FFu, 1);
            gfx.prepareAfterFx(0);
            gfx.AFTERFX_BigBlur(1000.f, 0, 1, ZOK::GFX_QUALITY_MEDIUM);
            gfx.endAfterfx(0, ZOK::GFX_BLEND_COPY);
            gfx.prepareAfterFx(1);
            gfx.AFTERFX_Glow(1000.f, 1.f, 1.f, ZOK::GFX_BLEND_COPY);
            gfx.endAfterfx(1, ZOK::GFX_BLEND_COPY);
            GXFlush();
            const double t = frame.seconds();
            state.SetIterationTime(t);
            wall += t;
        }
        bench::printRatio(state, "frame", state.iterations() ? wall / double(state.iterations()) : 0.0);
        state.counters["cpu_ms"] = clock.perIteration(state) * 1e3;
        state.counters["passes"] = double(gfx.getLastBlurPasses());
        // Triangles a frame that the texture-mix loop drew (the blurs' passes).
        state.counters["mixed"] = double(gxraster::mixTriangleCount() - mixBefore) / double(state.iterations());
        // And those the axis-aligned loop drew (the image put back, the glow's sum).
        state.counters["axis"] = double(gxraster::axisTriangleCount() - axisBefore) / double(state.iterations());
        const GXHostRasterStats* st = GXHostGetRasterStats();
        state.counters["unsupported"] = double(st->unsupported);
        gfx.destroyResources();
    }
    HostGetConfig()->rasterise = 0;
    HostGetConfig()->rasterThreads = 0;
    GXHostReset();
    VIHostReset();
}
BENCHMARK(BM_AfterFxFrame)->Arg(1)->Arg(2)->Arg(4)->ArgName("threads")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
