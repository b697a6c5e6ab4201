// StringID hashing of typical name lengths, next to the standard library's
// string hash over the same bytes, in the same run.
#include <benchmark/benchmark.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/id/StringID.h"

namespace {

// A small rotating set of names so that the loop is not one constant input.
std::vector<std::string> makeNames(size_t length) {
    static char const alphabet[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ_0123456789";
    std::vector<std::string> names;
    for (size_t n = 0; n < 16; ++n) {
        std::string s;
        for (size_t i = 0; i < length; ++i)
            s.push_back(alphabet[(i * 7 + n * 13) % (sizeof(alphabet) - 1)]);
        names.push_back(s);
    }
    return names;
}

void BM_StringID(benchmark::State& state) {
    auto const names = makeNames(size_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        std::string const& s = names[i++ & 15];
        benchmark::DoNotOptimize(ZOK::StringID(s.data(), u32(s.size())).getId());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_StringIDCString(benchmark::State& state) {
    auto const names = makeNames(size_t(state.range(0)));
    size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ZOK::StringID(names[i++ & 15].c_str()).getId());
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

void BM_StdHash(benchmark::State& state) {
    auto const names = makeNames(size_t(state.range(0)));
    std::hash<std::string_view> const hash;
    size_t i = 0;
    for (auto _ : state) {
        std::string const& s = names[i++ & 15];
        benchmark::DoNotOptimize(hash(std::string_view(s)));
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * state.range(0));
}

} // namespace

BENCHMARK(BM_StringID)->Arg(8)->Arg(16)->Arg(64);
BENCHMARK(BM_StringIDCString)->Arg(8)->Arg(16)->Arg(64);
BENCHMARK(BM_StdHash)->Arg(8)->Arg(16)->Arg(64);

BENCHMARK_MAIN();
