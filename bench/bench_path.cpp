// Cost of making paths (normalise, split, intern the directory), of copying
// them and of cooked-name building; interning from several threads at once.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "core/file/FileServer.h"
#include "core/file/Path.h"
#include "core/string/String.h"

using namespace ZOK;

namespace {

// Directories already interned: lookup only.
void BM_PathSetKnownDirectory(benchmark::State& state) {
    Path warm("World/Level1/Actors/enemy.act");
    for (auto _ : state) {
        Path p("World/Level1/Actors/enemy.act");
        benchmark::DoNotOptimize(p.getDirectoryEntry());
    }
}
BENCHMARK(BM_PathSetKnownDirectory)->ThreadRange(1, 8);

void BM_PathSetFromString(benchmark::State& state) {
    String const text("world/level1/actors/enemy.act");
    for (auto _ : state) {
        Path p(text);
        benchmark::DoNotOptimize(p.getDirectoryEntry());
    }
}
BENCHMARK(BM_PathSetFromString);

void BM_PathCopyAndCompare(benchmark::State& state) {
    Path const a("world/level1/actors/enemy.act");
    (void)a.getStringID();
    for (auto _ : state) {
        Path b(a);
        benchmark::DoNotOptimize(b == a);
    }
}
BENCHMARK(BM_PathCopyAndCompare);

void BM_CookedName(benchmark::State& state) {
    FileServer server;
    server.rebuildCookDepot(String("WII"));
    String const path("world/level1/actors/enemy.act");
    for (auto _ : state) {
        String cooked = server.getCookedName(path, 1);
        benchmark::DoNotOptimize(cooked.cStr());
    }
}
BENCHMARK(BM_CookedName);

} // namespace

BENCHMARK_MAIN();
