// The frame's primitive pass on 10,000 queued meshes with a back-end that
// only counts, the z-list sort against std::sort on the same depths, and the
// graphics recorder on 20,000 quads against copying the same vertex bytes.
#include <benchmark/benchmark.h>

#include <sdk/gx/GXHost.h>

#include <algorithm>
#include <cstring>
#include <random>
#include <vector>

#include "BenchPeers.h"
#include "engine/adapters/GFXAdapter.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

// The names of the benchmarks below spell these counts out as text, so a changed value needs the
// names changed with it.
constexpr u32 Primitives = 10000;
constexpr u32 Quads = 20000;

class CountingGFX : public GFXAdapter {
public:
    // Nothing resets this count, so it includes the draws of the frame that runs before the timed
    // loop.
    u64 draws = 0;
    void drawMesh(ZOK_Mesh&, int) override { ++draws; }
};

// The fixed seed gives the same depths on each call within one build, so the two sorts below work
// on identical input in the same starting order.
std::vector<f32> depths() {
    std::mt19937 rng(7);
    std::uniform_real_distribution<f32> d(-50.f, 50.f);
    std::vector<f32> out(Primitives);
    for (f32& v : out)
        v = d(rng);
    return out;
}

void BM_DrawPrimitives_10000(benchmark::State& state) {
    installCountingHooks();
    CountingGFX gfx;
    std::vector<ZOK_Mesh> meshes(Primitives);
    const std::vector<f32> z = depths();
    // The queue receives pointers into meshes, so that vector must keep its size and outlive the
    // frames.
    auto frame = [&] {
        for (u32 i = 0; i < Primitives; ++i)
            gfx.addPrimitiveInZList(&meshes[i], GFX_ITF_MESH, nullptr, z[i], 0, ObjectRef::InvalidRef);
        gfx.drawPrimitives();
    };
    frame(); // the lists grow to their size
    s_allocations = 0;
    // Counting starts only after the first frame, which keeps the growth of the lists out of the
    // warm figure.
    s_counting = true;
    u64 frames = 0;
    for (auto _ : state) {
        frame();
        ++frames;
    }
    // Counting stops before the counters are filled in, because adding entries to that map may
    // allocate.
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = double(s_allocations) / double(frames ? frames : 1);
    // The extra one is the untimed first frame: with 3 timed frames and 10,000 draws in each
    // frame, draws is 40,000 and 40,000 / 4 gives 10,000.
    state.counters["draws_per_frame"] = double(gfx.draws) / double(frames + 1);
}
BENCHMARK(BM_DrawPrimitives_10000)->Unit(benchmark::kMicrosecond);

void BM_ZListSort_10000(benchmark::State& state) {
    GFX_Zlist list;
    list.ZList_init();
    std::vector<ZOK_Mesh> meshes(Primitives);
    const std::vector<f32> z = depths();
    for (auto _ : state) {
        // Sorting changes the order, so the list is emptied and filled again before each sort,
        // with the clock paused to leave the refill out of the result.
        state.PauseTiming();
        list.ZList_reset();
        for (u32 i = 0; i < Primitives; ++i)
            list.AddPrimitiveInZList(&meshes[i], GFX_ITF_MESH, nullptr, z[i], ObjectRef::InvalidRef);
        state.ResumeTiming();
        list.sort();
        benchmark::DoNotOptimize(list.getOrdered(0));
    }
}
BENCHMARK(BM_ZListSort_10000)->Unit(benchmark::kMicrosecond);

// Only bare floats are moved here, with no mesh pointer or other data attached to a depth.
void BM_StdSortDepths_10000(benchmark::State& state) {
    const std::vector<f32> z = depths();
    std::vector<f32> work(Primitives);
    for (auto _ : state) {
        state.PauseTiming();
        // Restores the unsorted order; without it, each pass after the first would sort sorted
        // data. The sizes match, so the assignment reuses the storage of work.
        work = z;
        state.ResumeTiming();
        std::sort(work.begin(), work.end());
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_StdSortDepths_10000)->Unit(benchmark::kMicrosecond);

// Position takes 12 bytes, colour 4 and texture coordinate 8, which makes the 24 per vertex used
// in the byte counts. The recording loop must send the attributes of each vertex in this same
// order.
void describeQuads() {
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XYZ, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
}

// The same vertex bytes (position, colour, texture coordinate: 24 per vertex)
// copied into a buffer as one block (the recorder prints its ratio to it),
// and written vertex by vertex (below).
void BM_CopyVertexBytes_20000Quads(benchmark::State& state) {
    // 20,000 quads * 4 vertices * 24 bytes = 1,920,000 bytes per iteration.
    const size_t bytes = size_t(Quads) * 4 * 24;
    std::vector<u8> src(bytes, 1), dst(bytes);
    const bench::LoopClock clock;
    for (auto _ : state) {
        std::memcpy(dst.data(), src.data(), bytes);
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    // The recorder's benchmark looks this time up by the same label, so the two strings must match
    // and this benchmark must be registered ahead of that one.
    bench::storePeerTime("vertex copy", clock.perIteration(state));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
}
BENCHMARK(BM_CopyVertexBytes_20000Quads)->Unit(benchmark::kMicrosecond);

// One quad per GXBegin, as the renderer's 2D quads are sent.
void BM_GXRecord_20000Quads(benchmark::State& state) {
    static u8 fifo[327680];
    GXInit(fifo, sizeof(fifo));
    describeQuads();
    const bench::LoopClock clock;
    for (auto _ : state) {
        // Each iteration records its quads from a cleared stream, so the work does not depend on
        // how many iterations ran before.
        GXHostClearStream();
        for (u32 q = 0; q < Quads; ++q) {
            const f32 x = f32(q);
            // The count of 4 must equal the number of position, colour and texture coordinate
            // groups sent before GXEnd.
            GXBegin(GX_QUADS, GX_VTXFMT0, 4);
            GXPosition3f32(x, 0.f, 1.f);
            GXColor1u32(0xFFFFFFFFu);
            GXTexCoord2f32(0.f, 0.f);
            GXPosition3f32(x + 1.f, 0.f, 1.f);
            GXColor1u32(0xFFFFFFFFu);
            GXTexCoord2f32(1.f, 0.f);
            GXPosition3f32(x + 1.f, 1.f, 1.f);
            GXColor1u32(0xFFFFFFFFu);
            GXTexCoord2f32(1.f, 1.f);
            GXPosition3f32(x, 1.f, 1.f);
            GXColor1u32(0xFFFFFFFFu);
            GXTexCoord2f32(0.f, 1.f);
            GXEnd();
        }
        benchmark::DoNotOptimize(GXHostStreamData());
    }
    bench::printRatio(state, "vertex copy", clock.perIteration(state));
    state.SetBytesProcessed(int64_t(state.iterations()) * Quads * 4 * 24);
    GXHostReset();
}
BENCHMARK(BM_GXRecord_20000Quads)->Unit(benchmark::kMicrosecond);

void BM_WriteVertexFields_20000Quads(benchmark::State& state) {
    // Six four-byte fields leave no padding, so the struct is the same 24 bytes as a recorded
    // vertex.
    struct V {
        f32 x, y, z;
        u32 c;
        f32 u, v;
    };
    std::vector<V> dst(size_t(Quads) * 4);
    for (auto _ : state) {
        // Writing restarts at the front each iteration; 4 vertices for each of 20,000 quads fill
        // the 80,000 elements exactly.
        V* o = dst.data();
        for (u32 q = 0; q < Quads; ++q) {
            const f32 x = f32(q);
            *o++ = V{x, 0.f, 1.f, 0xFFFFFFFFu, 0.f, 0.f};
            *o++ = V{x + 1.f, 0.f, 1.f, 0xFFFFFFFFu, 1.f, 0.f};
            *o++ = V{x + 1.f, 1.f, 1.f, 0xFFFFFFFFu, 1.f, 1.f};
            *o++ = V{x, 1.f, 1.f, 0xFFFFFFFFu, 0.f, 1.f};
        }
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * Quads * 4 * 24);
}
BENCHMARK(BM_WriteVertexFields_20000Quads)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
