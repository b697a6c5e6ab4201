// ArchiveMemory throughput: appending and reading 1 MiB of mixed fields
// (u32, f32 and short texts) against a plain memcpy of the same bytes. And
// the save slot's check word over a 20 KB slot beside a plain CRC-32 loop,
// and the copy of a grown level record that each checkpoint save and load
// makes.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>
#include <vector>

#include <streambuf>
#include <string>

#if ZOK_BENCH_CEREAL
#include <cereal/archives/binary.hpp>
#include <cereal/types/string.hpp>
#include <cereal/types/vector.hpp>
#endif

#include "core/archive/ArchiveMemory.h"
#include "core/string/String8.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_GameManager.h"
#include "support/SaveContent.h"

using ZOK::ArchiveMemory;
using ZOK::String8;

namespace {

// Upper limit for an image, not its exact size: the count functions divide by it and drop the
// remainder, so an image holds whole records and ends a little below 1 MiB.
const u32 TargetBytes = 1u << 20;

// One record: two u32, two f32 and a 24-character text (44 bytes written).
struct Record {
    u32 id;
    u32 flags;
    f32 x;
    f32 y;
};

// An array, not a pointer, so sizeof gives 25 with the terminator and the size formulas subtract 1
// to get the 24 characters written.
const char SampleText[] = "actor_template_name_0001";

// Four 4-byte scalars, a 4-byte text length and 24 characters make 44 bytes, so 1048576 / 44 gives
// 23831 records and an image of 1048564 bytes. Change this sum whenever writeAll gains or loses a
// field, because BM_ArchiveRead loops by the same count.
u32 recordCount() { return TargetBytes / (4 * 4 + 4 + (sizeof(SampleText) - 1)); }

void writeAll(ArchiveMemory& a, const String8& text) {
    const u32 n = recordCount();
    for (u32 i = 0; i < n; ++i) {
        // The values go through a local record because serialize takes its argument by reference:
        // the same calls fill the fields when the archive was built over existing bytes, as in
        // BM_ArchiveRead.
        Record r = {i, i * 3u, f32(i) * 0.5f, f32(i) * -0.25f};
        a.serialize(r.id);
        a.serialize(r.flags);
        a.serializeInternal(r.x);
        a.serializeInternal(r.y);
        text.serialize(a);
    }
}

// Built on the first call and kept for the whole run, so the read, memcpy and throughput figures
// share one set of bytes. Callers may hold the reference, since the vector is not changed once
// filled.
const std::vector<u8>& image() {
    static std::vector<u8> bytes;
    if (bytes.empty()) {
        ArchiveMemory a;
        writeAll(a, String8(SampleText));
        bytes.assign(a.getData(), a.getData() + a.getSize());
    }
    return bytes;
}

void BM_ArchiveWrite(benchmark::State& state) {
    const String8 text(SampleText);
    for (auto _ : state) {
        ArchiveMemory a;
        writeAll(a, text);
        benchmark::DoNotOptimize(a.getData());
    }
    // Both factors are widened before the multiplication: at 1048564 bytes a pass, a 32-bit
    // product would wrap after 4096 iterations.
    state.SetBytesProcessed(i64(state.iterations()) * i64(image().size()));
}
BENCHMARK(BM_ArchiveWrite);

void BM_ArchiveWriteReserved(benchmark::State& state) {
    const String8 text(SampleText);
    for (auto _ : state) {
        ArchiveMemory a;
        // The archive is still new in each iteration, so the allocation stays in the timing; what
        // this takes out, compared with BM_ArchiveWrite, is the growth during the appends.
        a.reserve(u32(image().size()));
        writeAll(a, text);
        benchmark::DoNotOptimize(a.getData());
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(image().size()));
}
BENCHMARK(BM_ArchiveWriteReserved);

// Steady state: one archive rewritten from the start (its buffer stays).
void BM_ArchiveWriteReused(benchmark::State& state) {
    const String8 text(SampleText);
    ArchiveMemory a;
    // An untimed first pass brings the buffer to its full size, so the timed passes write the same
    // number of bytes over existing ones.
    writeAll(a, text);
    for (auto _ : state) {
        a.setCursor(0);
        writeAll(a, text);
        benchmark::DoNotOptimize(a.getData());
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(image().size()));
}
BENCHMARK(BM_ArchiveWriteReused);

// Reads the fields in the exact order writeAll wrote them; the format carries no tags, so a
// changed order would misread the rest of the image.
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
            // Summing the fields keeps the compiler from dropping the reads, and u32 overflow just
            // wraps. r.y is left out because it is negative from the second record on, and
            // converting a float of -1 or less to u32 is undefined.
            sum += r.id + r.flags + u32(r.x) + text.getLen();
        }
        benchmark::DoNotOptimize(sum);
    }
    // Tested once after the loop, so the check costs nothing in the timing; a failed read reports
    // an error instead of a throughput figure.
    if (a.hasFailed())
        state.SkipWithError("read failed");
    state.SetBytesProcessed(i64(state.iterations()) * i64(bytes.size()));
}
BENCHMARK(BM_ArchiveRead);

// Numbers only: the scalar path without text objects.
void BM_ArchiveReadScalars(benchmark::State& state) {
    std::vector<u32> words(TargetBytes / 4);
    for (u32 i = 0; i < words.size(); ++i)
        words[i] = i;
    ArchiveMemory a(words.data(), u32(words.size() * 4));
    u32 sum = 0;
    for (auto _ : state) {
        a.setCursor(0);
        // One call, and so one bounds test, for each of the 262144 words. BM_ArchiveReadUnits32
        // reads the same amount in a single call, so the two figures show the cost per call.
        for (u32 i = 0; i < words.size(); ++i)
            sum += a.readU32();
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(words.size() * 4));
}
BENCHMARK(BM_ArchiveReadScalars);

// Whole runs of 32-bit values (arrays): one bounds test per run.
void BM_ArchiveReadUnits32(benchmark::State& state) {
    std::vector<u32> words(TargetBytes / 4);
    for (u32 i = 0; i < words.size(); ++i)
        words[i] = i;
    ArchiveMemory a(words.data(), u32(words.size() * 4));
    std::vector<u32> out(words.size());
    for (auto _ : state) {
        a.setCursor(0);
        a.serializeUnits32(out.data(), u32(out.size()));
        benchmark::DoNotOptimize(out.data());
        // The copied words are not used afterwards. Passing out the pointer and then clobbering
        // memory makes the compiler treat them as observed, so the copy can't be removed.
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(words.size() * 4));
}
BENCHMARK(BM_ArchiveReadUnits32);

// memcpy of a whole image: the limit every read of it is measured against.
void copyImage(benchmark::State& state, const std::vector<u8>& bytes) {
    std::vector<u8> target(bytes.size());
    for (auto _ : state) {
        std::memcpy(target.data(), bytes.data(), bytes.size());
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(bytes.size()));
}

void BM_Memcpy(benchmark::State& state) { copyImage(state, image()); }
BENCHMARK(BM_Memcpy);

// The record a user would also write with cereal: u32, f32, a text and an
// array of 8 floats. Ours: big-endian, every read bounds-checked, the array
// read as one run. cereal: its binary archive, little-endian, no checks,
// through a stream over memory (as it reads and writes every source).
struct Full {
    u32 id = 0;
    u32 flags = 0;
    f32 x = 0.f;
    f32 y = 0.f;
    std::string name;
    std::vector<f32> samples;

    // cereal calls this one template for both saving and loading, so the argument order is the
    // layout. It matches the field order of writeFull to keep the two formats comparable.
    template <class A>
    void serialize(A& ar) {
        ar(id, flags, x, y, name, samples);
    }
};

constexpr u32 Samples = 8;

// The 44 bytes of the plain record plus a 4-byte count and 8 floats make 80 bytes, so 13107
// records fit and the image takes 1048560 bytes.
u32 fullCount() { return TargetBytes / (4 * 4 + 4 + (sizeof(SampleText) - 1) + 4 + 4 * Samples); }

void writeFull(ArchiveMemory& a, const String8& text, const std::vector<f32>& samples, u32 i) {
    u32 id = i, flags = i * 3u;
    f32 x = f32(i) * 0.5f, y = f32(i) * -0.25f;
    a.serialize(id);
    a.serialize(flags);
    a.serializeInternal(x);
    a.serializeInternal(y);
    text.serialize(a);
    u32 count = u32(samples.size());
    a.serialize(count);
    // The floats pass as raw 32-bit words, which works because both types are 4 bytes wide. The
    // const_cast is needed as the call takes a writable pointer, which it fills when reading; so
    // the archive must be a writing one here, or the caller's const samples would be overwritten.
    a.serializeUnits32(const_cast<u32*>(reinterpret_cast<const u32*>(samples.data())), count);
}

const std::vector<u8>& fullImage() {
    static std::vector<u8> bytes;
    if (bytes.empty()) {
        ArchiveMemory a;
        const String8 text(SampleText);
        const std::vector<f32> samples(Samples, 1.25f);
        for (u32 i = 0; i < fullCount(); ++i)
            writeFull(a, text, samples, i);
        bytes.assign(a.getData(), a.getData() + a.getSize());
    }
    return bytes;
}

void BM_FullWrite(benchmark::State& state) {
    const String8 text(SampleText);
    const std::vector<f32> samples(Samples, 1.25f);
    ArchiveMemory a;
    a.reserve(u32(fullImage().size()));
    for (auto _ : state) {
        a.setCursor(0);
        for (u32 i = 0; i < fullCount(); ++i)
            writeFull(a, text, samples, i);
        benchmark::DoNotOptimize(a.getData());
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(fullImage().size()));
}
BENCHMARK(BM_FullWrite);

void BM_FullRead(benchmark::State& state) {
    const std::vector<u8>& bytes = fullImage();
    ArchiveMemory a(bytes.data(), u32(bytes.size()));
    const u32 n = fullCount();
    String8 text;
    u32 samples[Samples];
    u32 sum = 0;
    for (auto _ : state) {
        a.setCursor(0);
        for (u32 i = 0; i < n; ++i) {
            u32 id, flags, count;
            f32 x, y;
            a.serialize(id);
            a.serialize(flags);
            a.serializeInternal(x);
            a.serializeInternal(y);
            text.serialize(a);
            a.serialize(count);
            // The count comes from the data while samples has room for 8 words, so a count of 9
            // would write past the array. It must be tested before the run is read. The break
            // leaves just the record loop; the flag set here is reported after timing.
            if (count > Samples) {
                a.setFailed();
                break;
            }
            a.serializeUnits32(samples, count);
            // samples[0] is added as the float's bit pattern, not its value, so this sum differs
            // from the one in BM_CerealRead; neither is compared with anything.
            sum += id + flags + u32(x) + text.getLen() + samples[0];
        }
        benchmark::DoNotOptimize(sum);
    }
    if (a.hasFailed())
        state.SkipWithError("read failed");
    state.SetBytesProcessed(i64(state.iterations()) * i64(bytes.size()));
}
BENCHMARK(BM_FullRead);

void BM_FullMemcpy(benchmark::State& state) { copyImage(state, fullImage()); }
BENCHMARK(BM_FullMemcpy);

// A slot's data area, filled with a pattern.
std::vector<u8> slotBytes() {
    std::vector<u8> bytes(20192);
    // i * 31 alone repeats every 256 bytes as a u8; the shifted term adds 1 per 128 bytes, so byte
    // 0 is 0 and byte 256 is 2.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = u8(i * 31u + (i >> 7));
    return bytes;
}

void BM_SaveDataCRC(benchmark::State& state) {
    const std::vector<u8> bytes = slotBytes();
    for (auto _ : state)
        benchmark::DoNotOptimize(ZOK::Bor_GameManager::computeSaveDataCRC(bytes.data(), u32(bytes.size())));
    state.SetBytesProcessed(i64(state.iterations()) * i64(bytes.size()));
}
BENCHMARK(BM_SaveDataCRC);

// The loop a user would write: one table of 256 words, a byte at a time,
// most significant bit first (the same parameters).
void BM_PlainCRC32Loop(benchmark::State& state) {
    u32 table[256];
    for (u32 i = 0; i < 256; ++i) {
        // Each entry is the effect of one byte in the top position after eight shifts. Entry 1
        // starts as 0x01000000, reaches 0x80000000 after seven shifts, and the eighth drops that
        // bit and leaves 0x04C11DB7. The table is built before timing starts.
        u32 c = i << 24;
        for (int k = 0; k < 8; ++k)
            c = (c & 0x80000000u) ? (c << 1) ^ 0x04C11DB7u : c << 1;
        table[i] = c;
    }
    const std::vector<u8> bytes = slotBytes();
    for (auto _ : state) {
        // Starts with all bits set and is inverted at the end. The first slot byte is 0, so the
        // first lookup uses index 0xFF.
        u32 crc = 0xFFFFFFFFu;
        for (u8 b : bytes)
            crc = (crc << 8) ^ table[((crc >> 24) ^ b) & 0xFFu];
        benchmark::DoNotOptimize(~crc);
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(bytes.size()));
}
BENCHMARK(BM_PlainCRC32Loop);

// The checkpoint save's copy of the grown universe's first level into a
// record that already holds one.
void BM_GrownLevelCopy(benchmark::State& state) {
    std::unique_ptr<ZOK::Bor_PersistentGameData_Universe> universe = testsupport::grownUniverse();
    const ZOK::Bor_PersistentGameData_Level* level = universe->getStoredLevel(ZOK::StringID("level_1"));
    ZOK::Bor_PersistentGameData_Level copy;
    // The first copy is made before timing, so the loop measures overwriting a filled record, not
    // filling an empty one. level is a bare pointer obtained from universe, which therefore stays
    // alive for the whole function.
    copy.setFrom(level, 0);
    for (auto _ : state) {
        copy.setFrom(level, 0);
        benchmark::DoNotOptimize(copy.m_challengeMask);
    }
}
BENCHMARK(BM_GrownLevelCopy);

#if ZOK_BENCH_CEREAL
// A stream over a fixed buffer, for cereal to read from and write into.
struct MemoryBuffer : std::streambuf {
    // Both areas span the same bytes and start at the front, so building a new buffer is how the
    // benchmarks rewind. It doesn't own the memory, and with no overflow or underflow override, a
    // transfer past the end fails instead of growing.
    MemoryBuffer(char* data, size_t n) {
        setg(data, data, data + n);
        setp(data, data + n);
    }
};

std::vector<Full> cerealRecords() {
    std::vector<Full> records(fullCount());
    for (u32 i = 0; i < records.size(); ++i) {
        Full& r = records[i];
        r.id = i;
        r.flags = i * 3u;
        r.x = f32(i) * 0.5f;
        r.y = f32(i) * -0.25f;
        r.name = SampleText;
        r.samples.assign(Samples, 1.25f);
    }
    return records;
}

// cereal stores the text and array lengths as 8 bytes by default, so a record takes 88 bytes
// against 80 in the archive format, 1153416 in all. The buffer can't grow, so a value too small
// here would make the write fail.
size_t cerealImageSize() { return fullCount() * (16 + 8 + (sizeof(SampleText) - 1) + 8 + 4 * Samples); }

void BM_CerealWrite(benchmark::State& state) {
    const std::vector<Full> records = cerealRecords();
    std::vector<char> out(cerealImageSize());
    for (auto _ : state) {
        // Buffer, stream and archive are rebuilt in each iteration, so their setup is timed, but
        // it is spread over 13107 records.
        MemoryBuffer buffer(out.data(), out.size());
        std::ostream os(&buffer);
        cereal::BinaryOutputArchive ar(os);
        for (const Full& r : records)
            ar(r);
        benchmark::DoNotOptimize(out.data());
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(out.size()));
}
BENCHMARK(BM_CerealWrite);

void BM_CerealRead(benchmark::State& state) {
    const std::vector<Full> records = cerealRecords();
    std::vector<char> image(cerealImageSize());
    {
        MemoryBuffer buffer(image.data(), image.size());
        std::ostream os(&buffer);
        cereal::BinaryOutputArchive ar(os);
        for (const Full& r : records)
            ar(r);
    }
    // One record is reused for all reads, so its string and vector can keep their storage from one
    // record to the next, as text does in BM_FullRead.
    Full r;
    u32 sum = 0;
    for (auto _ : state) {
        MemoryBuffer buffer(image.data(), image.size());
        std::istream is(&buffer);
        cereal::BinaryInputArchive ar(is);
        for (size_t i = 0; i < records.size(); ++i) {
            ar(r);
            sum += r.id + r.flags + u32(r.x) + u32(r.name.size()) + u32(r.samples[0]);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(image.size()));
}
BENCHMARK(BM_CerealRead);
#endif

} // namespace

// Stands outside the unnamed namespace because it defines main, which must be the program's global
// one. It runs the benchmarks that the BENCHMARK lines registered during static initialization.
BENCHMARK_MAIN();
