// The double-buffered streamer: draining the preload and both buffers of
// 36608-byte-buffer streamers (what a stereo music part's voice pulls) with
// AsyncReadStreamer::stream, beside memcpy of the same blocks in the same
// run. Only the drain is timed: the refill (update and the streaming
// thread's pass, run here on the one thread) is paused, and the memcpy
// pauses as often so that both carry the same timer cost. The refill and
// the drain are counted for allocations.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "soundengine/AsyncReadStreamer.h"
#include "soundengine/Serializer.h"
#include "soundengine/StreamingThread.h"
#include "support/AllocationCounter.h"

namespace {

using namespace benchsupport;

constexpr u64 StreamBuffer = 36608;
constexpr u64 DrainBytes = 3 * StreamBuffer; // the preload and both buffers

// Streamers drained per timed stretch: the timer's pause around the refill
// costs about as much as two drains, so it is spread over many.
constexpr int StreamerCount = 16;

struct StreamBench {
    std::vector<u8> bytes;
    sorn::MemoryStream source;
    sorn::StreamingThread thread;
    sorn::AsyncReadStreamer streamers[StreamerCount];
    std::vector<u8> out;

    StreamBench() : bytes(fill()), source(bytes.data(), bytes.size()), out(StreamerCount * DrainBytes) {
        for (sorn::AsyncReadStreamer& s : streamers) {
            s.allocateBuffers(StreamBuffer);
            s.setStreamingThread(&thread);
        }
    }
    static std::vector<u8> fill() {
        std::vector<u8> b(16 * StreamBuffer);
        for (size_t i = 0; i < b.size(); ++i)
            b[i] = u8(i * 13);
        return b;
    }
    // From the start, with the preload in memory and both buffers filled.
    void refill() {
        for (sorn::AsyncReadStreamer& s : streamers) {
            s.setStreamData(bytes.data(), StreamBuffer, &source, nullptr);
            s.seek(0, 0);
            for (int i = 0; i < 3; ++i) {
                s.update(true);
                thread.processPass();
            }
            s.update(true);
        }
    }
    // Bytes drained from every streamer.
    u64 drain() {
        u64 total = 0;
        for (int k = 0; k < StreamerCount; ++k) {
            u8* to = out.data() + k * DrainBytes;
            u64 got = 0;
            while (got < DrainBytes) {
                const u64 n = streamers[k].read(to + got, DrainBytes - got);
                if (!n)
                    break;
                got += n;
            }
            total += got;
        }
        return total;
    }
};

void BM_StreamerDrain(benchmark::State& state) {
    installCountingHooks();
    StreamBench b;
    b.refill();
    b.drain();
    s_allocations = 0;
    u64 bad = 0;
    for (auto _ : state) {
        state.PauseTiming();
        s_counting = true;
        b.refill();
        state.ResumeTiming();
        bad += b.drain() != StreamerCount * DrainBytes;
        s_counting = false;
        benchmark::DoNotOptimize(b.out.data());
    }
    for (int k = 0; k < StreamerCount; ++k)
        bad += std::memcmp(b.out.data() + k * DrainBytes, b.bytes.data(), DrainBytes) != 0;
    if (bad)
        state.SkipWithError("the drain did not give the source's bytes");
    state.SetBytesProcessed(i64(state.iterations() * StreamerCount * DrainBytes));
    state.counters["allocations_per_refill_and_drain"] =
        double(s_allocations) / double(state.iterations() * StreamerCount);
}
BENCHMARK(BM_StreamerDrain);

void BM_MemcpyThreeBlocks(benchmark::State& state) {
    StreamBench b;
    b.refill();
    for (auto _ : state) {
        state.PauseTiming();
        state.ResumeTiming();
        for (int k = 0; k < StreamerCount; ++k) {
            const u8* blocks[3] = {b.bytes.data(), static_cast<const u8*>(b.streamers[k].getBufferData(0)),
                                   static_cast<const u8*>(b.streamers[k].getBufferData(1))};
            for (int i = 0; i < 3; ++i)
                std::memcpy(b.out.data() + k * DrainBytes + i * StreamBuffer, blocks[i], StreamBuffer);
        }
        benchmark::ClobberMemory();
        benchmark::DoNotOptimize(b.out.data());
    }
    state.SetBytesProcessed(i64(state.iterations() * StreamerCount * DrainBytes));
}
BENCHMARK(BM_MemcpyThreeBlocks);

} // namespace

BENCHMARK_MAIN();
