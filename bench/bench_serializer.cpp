// Write and read of a 1 MiB positional stream of records with mixed fields,
// against a memcpy of the same bytes in the same run.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/container/Vector.h"
#include "core/id/StringID.h"
#include "core/math/Color.h"
#include "core/math/Vec3d.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String8.h"

using namespace ZOK;

namespace {

struct Mixed {
    int count = 0;
    float speed = 0.f;
    unsigned int flags = 0;
    StringID id;
    Vec3d pos;
    bool active = false;
    String8 name;
    Vector<float> samples;
    Color color;

    // One body serves both writing and reading, so fields come back in the order they went out.
    // The names are null, so moving a line changes the layout on both sides at once.
    void Serialize(CSerializerObject* s, ESerializeFlags f) {
        // When the group does not open, the fields and the matching close are both skipped.
        if (s->OpenObjectGroup(nullptr, 0)) {
            s->Serialize(nullptr, count);
            s->Serialize(nullptr, speed);
            s->Serialize(nullptr, flags);
            s->Serialize(nullptr, id);
            s->Serialize(nullptr, pos);
            s->Serialize(nullptr, active);
            s->Serialize(nullptr, name);
            s->Serialize(nullptr, samples, f);
            s->Serialize(nullptr, color);
            s->CloseObjectGroup();
        }
    }
};

constexpr u32 StreamBytes = 1u << 20;

struct Fixture {
    std::vector<Mixed> records;
    ArchiveMemory stream;

    Fixture() {
        // Fill records until the stream reaches 1 MiB.
        CSerializerObjectBinary w(&stream);
        // The size is tested before a record is written, so the last one can run past 1 MiB; the
        // extra 4096 bytes leave room for it.
        stream.reserve(StreamBytes + 4096);
        int i = 0;
        while (stream.getSize() < StreamBytes) {
            Mixed m;
            m.count = i;
            m.speed = float(i) * 0.5f;
            // Unsigned arithmetic wraps modulo 2^32: record 2 gets 5308871522 - 4294967296 =
            // 1013904226.
            m.flags = u32(i) * 2654435761u;
            m.id = StringID(u32(i) * 7u);
            m.pos = Vec3d(float(i), 2.f, -1.f);
            m.active = (i & 1) != 0;
            m.name = "record_name_0123";
            m.samples.assign(16, float(i));
            m.color = Color(0.1f, 0.2f, 0.3f, 1.f);
            m.Serialize(&w, ESerializeFlag_DataWrite);
            // Records are kept in stream order, so writing them again in sequence repeats the same
            // stream.
            records.push_back(m);
            ++i;
        }
    }
};

Fixture& fixture() {
    // Built on the first call and then shared; each caller asks for it before its timed loop,
    // which keeps the filling out of the measurement.
    static Fixture f;
    return f;
}

void BM_Memcpy(benchmark::State& state) {
    Fixture& f = fixture();
    const u32 n = f.stream.getSize();
    std::vector<u8> dst(n);
    for (auto _ : state) {
        memcpy(dst.data(), f.stream.getData(), n);
        // Without this and the clobber below, the compiler could drop a copy whose result is never
        // read.
        benchmark::DoNotOptimize(dst.data());
        benchmark::ClobberMemory();
    }
    // The cast widens the product: 4096 passes over 1 MiB already make 2^32 bytes, too many for a
    // u32.
    state.SetBytesProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_Memcpy);

void BM_SerializerWrite(benchmark::State& state) {
    Fixture& f = fixture();
    const u32 n = f.stream.getSize();
    ArchiveMemory out;
    out.reserve(n);
    for (auto _ : state) {
        out.setCursor(0);
        CSerializerObjectBinary w(&out);
        for (Mixed& m : f.records)
            m.Serialize(&w, ESerializeFlag_DataWrite);
        benchmark::DoNotOptimize(out.getData());
    }
    // Compares lengths only, once the timing is over.
    if (out.getSize() != n)
        state.SkipWithError("write size differs");
    state.SetBytesProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_SerializerWrite);

void BM_SerializerRead(benchmark::State& state) {
    Fixture& f = fixture();
    const u32 n = f.stream.getSize();
    ArchiveMemory in(f.stream.getData(), n);
    // The stream holds no record count of its own, so the number to read is taken from the
    // fixture. The same objects are refilled on every pass.
    std::vector<Mixed> back(f.records.size());
    for (auto _ : state) {
        in.setCursor(0);
        CSerializerObjectBinary r(&in);
        for (Mixed& m : back)
            m.Serialize(&r, ESerializeFlag_DataRead);
        // The reader is new on each pass, so its failure state has to be checked before it goes
        // out of scope.
        if (r.hasFailed())
            state.SkipWithError("read failed");
        benchmark::DoNotOptimize(back.data());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_SerializerRead);

// The same 1 MiB as one counted array of floats: the run path of plain
// number arrays.
void BM_SerializerReadFloatArray(benchmark::State& state) {
    // 262143 floats take 1048572 bytes, leaving four bytes of the 1 MiB for the count.
    Vector<float> values(StreamBytes / 4 - 1, 1.5f);
    ArchiveMemory out;
    CSerializerObjectBinary w(&out);
    w.Serialize(nullptr, values, ESerializeFlag_DataWrite);
    const u32 n = out.getSize();
    ArchiveMemory in(out.getData(), n);
    // Declared outside the loop, so passes after the first read into an array that is already
    // filled.
    Vector<float> back;
    for (auto _ : state) {
        in.setCursor(0);
        CSerializerObjectBinary r(&in);
        r.Serialize(nullptr, back, ESerializeFlag_DataRead);
        benchmark::DoNotOptimize(back.data());
    }
    if (back.size() != values.size())
        state.SkipWithError("read failed");
    state.SetBytesProcessed(int64_t(state.iterations()) * n);
}
BENCHMARK(BM_SerializerReadFloatArray);

} // namespace

// Stays outside the unnamed namespace because it defines main, which must be global.
BENCHMARK_MAIN();
