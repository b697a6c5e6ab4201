// Dynamic ring locks: 10,000 lock and unlock pairs of 256 bytes in a frame,
// beside a 256-byte memcpy in the same run.
#include <benchmark/benchmark.h>

#include <cstring>

#include <sdk/gx/GXHost.h>
#include <sdk/gx/gx.h>

#include "engine/adapters/GFXAdapter.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"

namespace {

using namespace ZOK;

// Heap memory for the ring; the processor always answers.
class BenchRingRenderer : public HeapBufferGFXAdapter {
public:
    void UnlockVertexBuffer(ZOK_VertexBuffer* vb) override { vb->m_lockedSize = 0; }
};

void BM_RingLockUnlock256(benchmark::State& state) {
    BenchRingRenderer gfx;
    GFXAdapter_VertexBufferManager& m = gfx.getVertexBufferManager();
    m.createDynamicRingVB(1560576, 32);
    ZOK_VertexBuffer* vb = m.createVertexBuffer(0, 7, 24, 1, 0);
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            void* p = nullptr;
            m.LockDynamicRingVB(256, vb, &p);
            benchmark::DoNotOptimize(p);
            m.UnlockDynamicRingVB(vb);
        }
        m.DynamicRingVBendFrame();
        m.DynamicRingVBendDraw(m.getDynamicRingFrameMark());
        // The stand-in records each stream redirection; the record is not
        // what is measured, so it does not pile up across frames.
        state.PauseTiming();
        GXHostClearStream();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
    m.removeVertexBuffer(vb);
    m.deleteDynamicRingVB();
}
BENCHMARK(BM_RingLockUnlock256);

void BM_Memcpy256(benchmark::State& state) {
    // Into successive 256-byte slots of a 64 KiB block, as the ring's
    // slices follow each other.
    alignas(32) static u8 src[256], dst[65536];
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            u8* to = dst + (u32(i) & 255u) * 256u;
            benchmark::DoNotOptimize(to);
            std::memcpy(to, src, 256);
            benchmark::ClobberMemory();
        }
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_Memcpy256);

} // namespace

// The stand-in's recording of the two stream redirections each pair makes
// (register writes on the console).
void BM_StreamRedirectPair(benchmark::State& state) {
    alignas(32) static u8 slot[256];
    for (auto _ : state) {
        for (int i = 0; i < 10000; ++i) {
            GXRedirectWriteGatherPipe(slot);
            GXRestoreWriteGatherPipe();
        }
        state.PauseTiming();
        GXHostClearStream();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 10000);
}
BENCHMARK(BM_StreamRedirectPair);

BENCHMARK_MAIN();
