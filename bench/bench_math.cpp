// Triangulation and trigonometry costs.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/math/FillNgon.h"
#include "core/math/Trigonometry.h"

using namespace ZOK;

namespace {

// A star: every other point is reflex, so the diagonals are tested in full.
std::vector<Vec2d> star(u32 points) {
    std::vector<Vec2d> v;
    for (u32 k = 0; k < points; ++k) {
        const f64 a = 2.0 * 3.14159265358979 * k / points;
        const f64 r = (k % 2) ? 6.0 : 10.0;
        v.push_back(Vec2d(f32(r * std::cos(a)), f32(r * std::sin(a))));
    }
    return v;
}

void BM_FillNgonStar(benchmark::State& state) {
    const std::vector<Vec2d> pts = star(u32(state.range(0)));
    std::vector<u16> idx(3 * pts.size());
    for (auto _ : state) {
        const u32 n = FillNgon(pts.data(), u32(pts.size()), idx.data());
        benchmark::DoNotOptimize(n);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_FillNgonStar)->Arg(16)->Arg(64)->Arg(256)->Arg(1024)->Complexity();

void BM_CosSinAccurate(benchmark::State& state) {
    f32 x = 0.f, acc = 0.f;
    for (auto _ : state) {
        f32 c, s;
        CosSin_0_2pi_a(x, &c, &s);
        acc += c + s;
        x += 0.01f;
    }
    benchmark::DoNotOptimize(acc);
}
BENCHMARK(BM_CosSinAccurate);

void BM_CosSinFast(benchmark::State& state) {
    f32 x = 0.f, acc = 0.f;
    for (auto _ : state) {
        f32 c, s;
        CosSin_0_2pi_f(x, &c, &s);
        acc += c + s;
        x += 0.01f;
    }
    benchmark::DoNotOptimize(acc);
}
BENCHMARK(BM_CosSinFast);

void BM_StdCosSin(benchmark::State& state) {
    f32 x = 0.f, acc = 0.f;
    for (auto _ : state) {
        acc += std::cos(x) + std::sin(x);
        x += 0.01f;
    }
    benchmark::DoNotOptimize(acc);
}
BENCHMARK(BM_StdCosSin);

} // namespace

BENCHMARK_MAIN();
