// The double-buffered streamer: draining the preload and both buffers of
// 36608-byte-buffer streamers (what a stereo music part's voice pulls) with
// AsyncReadStreamer::stream, beside memcpy of the same blocks in the same
// run. Only the drain is timed: the refill (update and the streaming
// thread's pass, run here on the one thread) is paused, and the memcpy
// pauses as often so that both carry the same timer cost. The refill and
// the drain are counted for allocations.
//
// Then a music's road: the data provider chaining three parts (each a
// prebuffer and two buffers of data read through a file stream and its
// window), every update followed by the streaming thread's pass on the same
// thread, beside the bare streamer over the same bytes given part after
// part. Both are timed whole; the provider's updates and pulls are counted
// for allocations (the file manager's open of each part's file is not).
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/sound/MusicPart.h"
#include "soundengine/ADPCMDataProvider.h"
#include "soundengine/AsyncReadStreamer.h"
#include "soundengine/Initializer.h"
#include "soundengine/MemoryBlock.h"
#include "soundengine/RiffChunk.h"
#include "soundengine/Serializer.h"
#include "soundengine/StreamingThread.h"
#include "support/AllocationCounter.h"
#include "support/MemoryFileManager.h"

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

// --- a music's three parts ---

constexpr u32 PartCount = 3;
constexpr u64 PartData = 3 * StreamBuffer; // a prebuffer and two buffers

// A part file: "fmt " (tag 2), two whole headers, "datS" of PartData bytes.
std::vector<u8> partFile(u32 index) {
    std::vector<u8> body = {'W', 'A', 'V', 'E'};
    auto chunk = [&](const char* id, const std::vector<u8>& bytes) {
        body.insert(body.end(), id, id + 4);
        const u32 n = u32(bytes.size());
        for (int shift : {24, 16, 8, 0})
            body.push_back(u8(n >> shift));
        body.insert(body.end(), bytes.begin(), bytes.end());
    };
    chunk("fmt ", {0, 2, 0, 2, 0, 0, 0x7D, 0, 0, 0, 0, 0, 0, 8, 0, 4});
    chunk("dspL", std::vector<u8>(96, 0));
    chunk("dspR", std::vector<u8>(96, 0));
    std::vector<u8> data(PartData);
    for (size_t i = 0; i < data.size(); ++i)
        data[i] = u8(i * 7 + index * 31);
    chunk("datS", data);
    std::vector<u8> file = {'R', 'I', 'F', 'F'};
    const u32 n = u32(body.size());
    for (int shift : {24, 16, 8, 0})
        file.push_back(u8(n >> shift));
    file.insert(file.end(), body.begin(), body.end());
    return file;
}

// A part file read in place (no copy per open), that seeks.
class PartFile : public ZOK::File {
public:
    explicit PartFile(const std::vector<u8>& bytes) : m_bytes(bytes) {}
    bool open(ZOK::String const&, u32, u32) override { return true; }
    bool read(void* dst, u32 n, u32* count) override {
        const u64 left = m_pos < m_bytes.size() ? m_bytes.size() - m_pos : 0;
        const u32 take = n < left ? n : u32(left);
        if (take)
            std::memcpy(dst, m_bytes.data() + m_pos, take);
        m_pos += take;
        if (count)
            *count = take;
        return true;
    }
    bool write(void const*, u32, u32* count) override {
        if (count)
            *count = 0;
        return false;
    }
    void close() override {}
    u64 getLength() override { return m_bytes.size(); }
    i64 seek(i64 offset, u16 origin) override {
        const i64 base = origin == 1 ? i64(m_pos) : origin == 2 ? i64(m_bytes.size()) : 0;
        const i64 at = base + offset;
        m_pos = at < 0 ? 0 : u64(at);
        return i64(m_pos);
    }
    void* getHandle() override { return nullptr; }

private:
    const std::vector<u8>& m_bytes;
    u64 m_pos = 0;
};

// The memory file manager, its files opened as part files.
class PartFileManager : public testsupport::MemoryFileManager {
public:
    ZOK::File* openFile(String const& path, u32) override {
        ++opens;
        auto it = files.find(key(path));
        return it == files.end() ? nullptr : new PartFile(it->second);
    }
};

// The next part of a three-part music, in turn.
class ChainInstance : public ZOK::ADPCMDataProvider::Instance {
public:
    const ZOK::MusicPart* getNextPart() override { return parts[++at % PartCount]; }
    const ZOK::MusicPart* parts[PartCount] = {};
    u32 at = 0;
};

struct ChainBench {
    PartFileManager files;
    std::vector<std::vector<u8>> bytes;
    std::vector<std::unique_ptr<ZOK::MusicPart>> parts;
    std::vector<std::unique_ptr<sorn::WaveFile>> waves;
    std::vector<std::unique_ptr<sorn::MemoryBlock>> prebuffers;
    sorn::StreamingThread thread;
    std::vector<u8> out = std::vector<u8>(PartCount * PartData);

    ChainBench() {
        sorn::EngineInitializer::createSingleton();
        sorn::EngineInitializer::singleton()->setStreamBufferSizeDuration(1.f); // 36608 bytes for two channels
        sorn::RiffChunkManager::createSingleton();
        sorn::RiffChunkManager::singleton()->m_loadData = false;
        for (u32 i = 0; i < PartCount; ++i) {
            const std::string name = "music/part_" + std::to_string(i) + ".wav";
            bytes.push_back(partFile(i));
            files.files[name] = bytes.back();
            parts.emplace_back(new ZOK::MusicPart(ZOK::Path(name.c_str())));
            waves.emplace_back(new sorn::WaveFile());
            sorn::MemoryStream stream(bytes.back().data(), bytes.back().size());
            sorn::Serializer serializer(&stream);
            waves.back()->read(serializer);
            prebuffers.emplace_back(new sorn::MemoryBlock());
            prebuffers.back()->allocateBuffer(StreamBuffer, sorn::MemoryBlock::KindPlain, sorn::Memory::TypeSampleData);
            std::memcpy(prebuffers.back()->getBuffer(), data(i), StreamBuffer);
            ZOK::MusicPart& p = *parts.back();
            p.setWaveFile(waves.back().get());
            p.setPrebuffer(prebuffers.back().get(), u32(StreamBuffer));
            p.setData(true, u32(PartData), u32(PartData * 14 / 16));
        }
    }
    ~ChainBench() {
        for (auto& p : parts) {
            p->setWaveFile(nullptr);
            p->setPrebuffer(nullptr, 0);
        }
    }
    const u8* data(u32 i) const { return bytes[i].data() + bytes[i].size() - PartData; }
};

// Pulls what has arrived; an update and a pass of the thread whenever the
// streamer is dry.
template <class Update, class Pull>
u64 pullPart(u8* to, u64 size, Update update, Pull pull) {
    u64 got = 0;
    for (int guard = 0; got < size && guard < 64; ++guard) {
        update();
        while (got < size) {
            const u64 n = pull(to + got, size - got);
            if (!n)
                break;
            got += n;
        }
    }
    return got;
}

void BM_ProviderChainsThreeParts(benchmark::State& state) {
    installCountingHooks();
    ChainBench b;
    ZOK::ADPCMDataProvider provider(2);
    provider.setStreamingThread(&b.thread);
    ChainInstance instance;
    for (u32 i = 0; i < PartCount; ++i)
        instance.parts[i] = b.parts[i].get();
    u64 bad = 0, counted = 0;
    s_allocations = 0;
    for (auto _ : state) {
        instance.at = 0;
        provider.init(&instance, b.parts[0].get(), nullptr);
        for (u32 k = 0; k < PartCount; ++k) {
            const u64 got = pullPart(
                b.out.data() + k * PartData, PartData,
                [&] {
                    s_counting = true;
                    provider.update(true);
                    s_counting = false;
                    b.thread.processPass();
                    s_counting = true;
                    provider.update(true);
                    s_counting = false;
                    ++counted;
                },
                [&](u8* to, u64 n) {
                    s_counting = true;
                    const u64 r = provider.pullData(to, n);
                    s_counting = false;
                    return r;
                });
            bad += got != PartData;
            if (k + 1 < PartCount) {
                provider.prefetchNextStream();
                provider.setNextStreamNow();
            }
        }
        benchmark::DoNotOptimize(b.out.data());
    }
    for (u32 k = 0; k < PartCount; ++k)
        bad += std::memcmp(b.out.data() + k * PartData, b.data(k), PartData) != 0;
    provider.reinit();
    if (bad)
        state.SkipWithError("the chain did not give the parts' bytes");
    state.SetBytesProcessed(i64(state.iterations() * PartCount * PartData));
    state.counters["allocations_per_update"] = counted ? double(s_allocations) / double(counted) : 0.0;
}
BENCHMARK(BM_ProviderChainsThreeParts);

void BM_BareStreamerThreeParts(benchmark::State& state) {
    ChainBench b;
    std::vector<std::unique_ptr<sorn::MemoryStream>> sources;
    for (u32 i = 0; i < PartCount; ++i)
        sources.emplace_back(new sorn::MemoryStream(b.data(i), PartData));
    sorn::AsyncReadStreamer streamer;
    streamer.allocateBuffers(StreamBuffer);
    streamer.setStreamingThread(&b.thread);
    u64 bad = 0;
    for (auto _ : state) {
        streamer.reinit();
        for (u32 k = 0; k < PartCount; ++k) {
            streamer.setStreamData(b.prebuffers[k]->getBuffer(), StreamBuffer, sources[k].get(), nullptr);
            streamer.seek(0, 0);
            const u64 got = pullPart(
                b.out.data() + k * PartData, PartData,
                [&] {
                    streamer.update(true);
                    b.thread.processPass();
                    streamer.update(true);
                },
                [&](u8* to, u64 n) { return streamer.read(to, n); });
            bad += got != PartData;
        }
        benchmark::DoNotOptimize(b.out.data());
    }
    for (u32 k = 0; k < PartCount; ++k)
        bad += std::memcmp(b.out.data() + k * PartData, b.data(k), PartData) != 0;
    streamer.reinit();
    if (bad)
        state.SkipWithError("the chain did not give the parts' bytes");
    state.SetBytesProcessed(i64(state.iterations() * PartCount * PartData));
}
BENCHMARK(BM_BareStreamerThreeParts);

} // namespace

BENCHMARK_MAIN();
