// Template database: the shared-template lookup that every actor load does,
// client registration churn, and inflating a large cached template file.
// (No engine class is derived here: benchmarks build with RTTI.)
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "engine/actors/Actor_Template.h"
#include "engine/compress/Compress.h"
#include "engine/templates/TemplateDatabase.h"

using namespace ZOK;

namespace {

// The cooked bytes of a default actor template (no component).
std::vector<u8> actorBytes() {
    Actor_Template tpl;
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    tpl.Serialize(&s, ESerializeFlag_DataWrite);
    return std::vector<u8>(archive.getData(), archive.getData() + archive.getSize());
}

std::vector<u8> pack(const std::vector<u8>& bytes) {
    std::vector<u8> packed(Compress::computeSizeRequired(u32(bytes.size())));
    packed.resize(Compress::compressBuffer(packed.data(), u32(packed.size()), bytes.data(), u32(bytes.size())));
    return packed;
}

struct Setup {
    Setup() {
        db = TemplateDatabase::create();
        db->setCookedData(1);
    }
    ~Setup() { TemplateDatabase::destroy(); }
    TemplateDatabase* db;
};

// getTemplate of a template already loaded, over 1000 templates.
void BM_GetTemplateHit(benchmark::State& state) {
    Setup setup;
    const std::vector<u8> bytes = actorBytes();
    const std::vector<u8> packed = pack(bytes);
    std::vector<Path> paths;
    paths.reserve(1000);
    for (int i = 0; i < 1000; ++i) {
        const std::string name = "actor/set/a" + std::to_string(i) + ".act";
        paths.emplace_back(name.c_str());
        setup.db->addToCache(&setup, paths.back(), u32(bytes.size()), u32(packed.size()), packed.data());
        setup.db->getTemplate<Actor_Template>(&setup, paths.back());
    }
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(setup.db->getTemplate<Actor_Template>(&setup, paths[i]));
        i = (i + 1) % paths.size();
    }
}
BENCHMARK(BM_GetTemplateHit);

// One client joining and leaving a template that 16 clients use.
void BM_ClientChurn(benchmark::State& state) {
    Setup setup;
    const StringID id(0x1234u);
    int clients[16];
    for (int& c : clients)
        setup.db->addTemplateClient(id, &c);
    int extra = 0;
    for (auto _ : state) {
        setup.db->addTemplateClient(id, &extra);
        setup.db->removeTemplateClient(id, &extra);
    }
}
BENCHMARK(BM_ClientChurn);

// Inflating a cached file of 160 KB (cooked-like data: 8-byte records of a
// constant word and a counter) into a fresh reading archive.
void BM_InflateFromCache(benchmark::State& state) {
    Setup setup;
    std::vector<u8> bytes;
    for (u32 i = 0; bytes.size() < 160000; ++i)
        for (u32 w : {0xBEAFEEDEu, i})
            for (int k = 3; k >= 0; --k)
                bytes.push_back(u8(w >> (8 * k)));
    const std::vector<u8> packed = pack(bytes);
    const Path path("actor/boss.act");
    setup.db->addToCache(&setup, path, u32(bytes.size()), u32(packed.size()), packed.data());
    for (auto _ : state) {
        ArchiveMemory* archive = setup.db->getFromCache(path);
        benchmark::DoNotOptimize(archive);
        delete archive;
    }
    state.SetBytesProcessed(i64(state.iterations()) * i64(bytes.size()));
    state.counters["packed_bytes"] = double(packed.size());
}
BENCHMARK(BM_InflateFromCache)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
