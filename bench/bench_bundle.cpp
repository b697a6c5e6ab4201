// Reading every file of a 32 MiB bundle through the bundle manager (open,
// one whole read, close, in table order) against reading the same byte
// ranges of the same host file with plain pread(), and with one disc file
// (hwFile, the layer every bundle read goes through). Raw entries with and
// without the read-ahead cache, and compressed entries for reference.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <sdk/dvd/DVDHost.h>
#include <sdk/host/HostConfig.h>

#include "core/bundle/BundleManager.h"
#include "core/bundle/BundleServices.h"
#include "core/bundle/Filepack.h"
#include "core/file/hwFile.h"
#include "core/string/String.h"
#include "engine/compress/Compress.h"
#include "tools/bundle_writer/BundleWriter.h"

namespace {

constexpr size_t BundleBytes = 32u << 20;
constexpr size_t FileSize = 64u << 10;
constexpr size_t FileCount = BundleBytes / FileSize;

// Packed files inflate through the engine's inflate, as under the file
// manager.
class EngineInflate : public ZOK::BundleServices {
public:
    u32 inflate(u8* dst, u32 dstSize, u8 const* src, u32 srcSize) override {
        return ZOK::Compress::uncompressBuffer(dst, dstSize, src, srcSize);
    }
};

struct Fixture {
    EngineInflate bundleServices;
    std::string root;
    std::vector<std::string> paths;
    std::vector<ZOK::String> names;
    std::vector<ZOK::tools::BundleWriter::Placement> rawPlacements;
    std::vector<ZOK::tools::BundleWriter::Placement> packedPlacements;

    Fixture() {
        char tmpl[] = "/tmp/zok_bench_bundle_XXXXXX";
        root = mkdtemp(tmpl);
        HostGetConfig()->discRoot = root.c_str();
        ZOK::tools::BundleWriter raw;
        ZOK::tools::BundleWriter packed;
        std::vector<u8> data(FileSize);
        u32 x = 1;
        for (size_t i = 0; i < FileCount; ++i) {
            for (size_t k = 0; k < data.size(); ++k) {
                x = x * 1103515245u + 12345u;
                // Half random, half repeated: compresses about 2:1.
                data[k] = (k & 64) ? static_cast<u8>(x >> 24) : static_cast<u8>(k);
            }
            paths.push_back("zok_cooked/wii/world/bench/file" + std::to_string(i) + ".act.ckd");
            names.emplace_back(paths.back().c_str());
            raw.addFile(paths.back(), data);
            packed.addFile(paths.back(), data, true);
        }
        raw.writeFile(root + "/raw_WII.ipk");
        packed.writeFile(root + "/packed_WII.ipk");
        rawPlacements = raw.getPlacements();
        packedPlacements = packed.getPlacements();
        DVDHostReset();
        ZOK::BundleServices::install(&bundleServices);
    }
    ~Fixture() {
        ZOK::BundleServices::install(nullptr);
        HostGetConfig()->discRoot = nullptr;
        DVDHostReset();
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    }
};

Fixture& fixture() {
    static Fixture f;
    return f;
}

void readThroughManager(benchmark::State& state, char const* bundle, int useCache) {
    Fixture& f = fixture();
    ZOK::BundleManager manager;
    if (!manager.registerBundle(ZOK::String(bundle), useCache, ZOK::BundlePriority_Normal, nullptr) ||
        manager.loadBundles() != 1) {
        state.SkipWithError("bundle did not open");
        return;
    }
    std::vector<u8> buffer(FileSize);
    for (auto _ : state) {
        for (ZOK::String const& name : f.names) {
            std::unique_ptr<ZOK::Filepack> file(manager.fileOpen(name));
            u32 count = 0;
            if (!file || !file->read(buffer.data(), static_cast<u32>(file->getLength()), &count) || count != FileSize) {
                state.SkipWithError("read failed");
                break;
            }
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * BundleBytes);
    manager.unloadBundles();
}

void BM_BundleRaw(benchmark::State& state) { readThroughManager(state, "raw", 0); }
void BM_BundleRawCached(benchmark::State& state) { readThroughManager(state, "raw", 1); }
void BM_BundleCompressed(benchmark::State& state) { readThroughManager(state, "packed", 0); }

// pread() of each entry's stored range of one bundle, straight from the
// host file: the floor of reading through the bundle layer.
template <class Placements>
void preadEntries(benchmark::State& state, const char* bundle, Placements const& placements) {
    Fixture& f = fixture();
    int const fd = ::open((f.root + "/" + bundle).c_str(), O_RDONLY);
    if (fd < 0) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<u8> buffer(FileSize);
    for (auto _ : state) {
        for (auto const& p : placements) {
            if (::pread(fd, buffer.data(), p.storedLength, static_cast<off_t>(p.positions[0])) !=
                static_cast<ssize_t>(p.storedLength)) {
                state.SkipWithError("read failed");
                break;
            }
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * BundleBytes);
    ::close(fd);
}

void BM_PlainRead(benchmark::State& state) { preadEntries(state, "raw_WII.ipk", fixture().rawPlacements); }

// pread() of the packed entries' ranges: the reading part of the floor of
// the compressed case.
void BM_PlainReadPacked(benchmark::State& state) { preadEntries(state, "packed_WII.ipk", fixture().packedPlacements); }

// zlib alone inflating every packed entry from memory (the entries read
// beforehand): the inflating part of the floor of the compressed case.
void BM_InflateOnly(benchmark::State& state) {
    Fixture& f = fixture();
    int const fd = ::open((f.root + "/packed_WII.ipk").c_str(), O_RDONLY);
    if (fd < 0) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<std::vector<u8>> packed;
    for (auto const& p : f.packedPlacements) {
        packed.emplace_back(p.storedLength);
        if (::pread(fd, packed.back().data(), p.storedLength, static_cast<off_t>(p.positions[0])) !=
            static_cast<ssize_t>(p.storedLength)) {
            state.SkipWithError("read failed");
            ::close(fd);
            return;
        }
    }
    ::close(fd);
    std::vector<u8> buffer(FileSize);
    for (auto _ : state) {
        for (auto const& src : packed) {
            uLongf produced = static_cast<uLongf>(buffer.size());
            if (::uncompress(buffer.data(), &produced, src.data(), static_cast<uLong>(src.size())) != Z_OK ||
                produced != FileSize) {
                state.SkipWithError("inflate failed");
                break;
            }
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * BundleBytes);
}

// The same ranges through one disc file: the floor of any bundle read.
void BM_DiscFileRead(benchmark::State& state) {
    Fixture& f = fixture();
    ZOK::hwFile file;
    if (!file.open(ZOK::String("raw_WII.ipk"), 2, 0)) {
        state.SkipWithError("open failed");
        return;
    }
    std::vector<u8> buffer(FileSize);
    for (auto _ : state) {
        for (auto const& p : f.rawPlacements) {
            u32 count = 0;
            file.seek(static_cast<i64>(p.positions[0]), 0);
            if (!file.read(buffer.data(), p.storedLength, &count) || count != p.storedLength) {
                state.SkipWithError("read failed");
                break;
            }
            benchmark::DoNotOptimize(buffer.data());
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * BundleBytes);
}

} // namespace

BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DiscFileRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BundleRaw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BundleRawCached)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BundleCompressed)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainReadPacked)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_InflateOnly)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
