// ArchiveMemory throughput: appending and reading 1 MiB of mixed fields
// (u32, f32 and short texts) against a plain memcpy of the same bytes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/string/String8.h"

using ZOK::ArchiveMemory;
using ZOK::String8;

namespace {

const u32 kTarget = 1u << 20;

// One record: two u32, two f32 and a 24-character text (44 bytes written).
struct Record {
    u32 id;
    u32 flags;
    f32 x;
    f32 y;
};

const char kText[] = "actor_template_name_0001";

u32 recordCount() { return kTarget / (4 * 4 + 4 + (sizeof(kText) - 1)); }

void writeAll(ArchiveMemory& a, const String8& text) {
    const u32 n = recordCount();
    for (u32 i = 0; i < n; ++i) {
        Record r = {i, i * 3u, f32(i) * 0.5f, f32(i) * -0.25f};
        a.serialize(r.id);
        a.serialize(r.flags);
        a.serializeInternal(r.x);
        a.serializeInternal(r.y);
        text.serialize(a);
    }
}

const std::vector<u8>& image() {
    static std::vector<u8> bytes;
    if (bytes.empty()) {
        ArchiveMemory a;
        writeAll(a, String8(kText));
        bytes.assign(a.getData(), a.getData() + a.getSize());
    }
    return bytes;
}

void BM_ArchiveWrite(benchmark::State& state) {
    const String8 text(kText);
    for (auto _ : state) {
        ArchiveMemory a;
        writeAll(a, text);
        benchmark::DoNotOptimize(a.getData());
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(image().size()));
}
BENCHMARK(BM_ArchiveWrite);

void BM_ArchiveWriteReserved(benchmark::State& state) {
    const String8 text(kText);
    for (auto _ : state) {
        ArchiveMemory a;
        a.reserve(u32(image().size()));
        writeAll(a, text);
        benchmark::DoNotOptimize(a.getData());
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(image().size()));
}
BENCHMARK(BM_ArchiveWriteReserved);

// Steady state: one archive rewritten from the start (its buffer stays).
void BM_ArchiveWriteReused(benchmark::State& state) {
    const String8 text(kText);
    ArchiveMemory a;
    writeAll(a, text);
    for (auto _ : state) {
        a.setCursor(0);
        writeAll(a, text);
        benchmark::DoNotOptimize(a.getData());
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(image().size()));
}
BENCHMARK(BM_ArchiveWriteReused);

void BM_ArchiveRead(benchmark::State& state) {
    const std::vector<u8>& bytes = image();
    ArchiveMemory a(bytes.data(), u32(bytes.size()));
    const u32 n = recordCount();
    String8 text;
    u32 sum = 0;
    for (auto _ : state) {
        a.setCursor(0);
        for (u32 i = 0; i < n; ++i) {
            Record r;
            a.serialize(r.id);
            a.serialize(r.flags);
            a.serializeInternal(r.x);
            a.serializeInternal(r.y);
            text.serialize(a);
            sum += r.id + r.flags + u32(r.x) + text.getLen();
        }
        benchmark::DoNotOptimize(sum);
    }
    if (a.isFailed())
        state.SkipWithError("read failed");
    state.SetBytesProcessed(i64(state.iterations()) * i64(bytes.size()));
}
BENCHMARK(BM_ArchiveRead);

// Numbers only: the scalar path without text objects.
void BM_ArchiveReadScalars(benchmark::State& state) {
    std::vector<u32> words(kTarget / 4);
    for (u32 i = 0; i < words.size(); ++i)
        words[i] = i;
    ArchiveMemory a(words.data(), u32(words.size() * 4));
    u32 sum = 0;
    for (auto _ : state) {
        a.setCursor(0);
        for (u32 i = 0; i < words.size(); ++i)
            sum += a.readU32();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(words.size() * 4));
}
BENCHMARK(BM_ArchiveReadScalars);

// Whole runs of 32-bit values (arrays): one bounds test per run.
void BM_ArchiveReadUnits32(benchmark::State& state) {
    std::vector<u32> words(kTarget / 4);
    for (u32 i = 0; i < words.size(); ++i)
        words[i] = i;
    ArchiveMemory a(words.data(), u32(words.size() * 4));
    std::vector<u32> out(words.size());
    for (auto _ : state) {
        a.setCursor(0);
        a.serializeUnits32(out.data(), u32(out.size()));
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(words.size() * 4));
}
BENCHMARK(BM_ArchiveReadUnits32);

void BM_Memcpy(benchmark::State& state) {
    const std::vector<u8>& bytes = image();
    std::vector<u8> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(bytes.size()));
}
BENCHMARK(BM_Memcpy);

} // namespace

BENCHMARK_MAIN();
