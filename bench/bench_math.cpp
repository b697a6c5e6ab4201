// Triangulation and trigonometry costs.
#include <benchmark/benchmark.h>

#include <time.h>

#include <cmath>
#include <vector>

#include "core/math/FillNgon.h"
#include "core/math/Trigonometry.h"

using namespace ZOK;

namespace {

// A star: every other point is reflex, so the diagonals are tested in full.
// `scale` multiplies the radii (6 and 10).
std::vector<Vec2d> star(u32 points, f64 scale = 1.0) {
    std::vector<Vec2d> v;
    for (u32 k = 0; k < points; ++k) {
        const f64 a = 2.0 * 3.14159265358979 * k / points;
        const f64 r = ((k % 2) ? 6.0 : 10.0) * scale;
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

// The goals, timed in the same iterations: the 1,024-point star above within
// 1 ms ("of_1ms" is its time over 1 ms), and from 256 to 4,096 points a time
// that grows at most as n log n, by 16 x 12 / 8 = 24 ("growth" is the time
// ratio, "of_nlogn" that ratio over 24). The cut test's tolerance is an area,
// so a star with more points is made larger, by (n / 1024)^1.5, to keep the
// gaps between its points the same for the test (a 4,096-point star of
// radius 10 has no ear at all); the 256-point star is weighed 16 times.
void BM_FillNgonGoals(benchmark::State& state) {
    const std::vector<Vec2d> small = star(256, 0.125), mid = star(1024), large = star(4096, 8.0);
    std::vector<u16> idx(3 * large.size());
    // The thread's CPU time: the machine is shared.
    auto now = [] {
        timespec t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
        return f64(t.tv_sec) + 1e-9 * f64(t.tv_nsec);
    };
    f64 smallTime = 0.0, midTime = 0.0, largeTime = 0.0;
    bool complete = true;
    for (auto _ : state) {
        const f64 t0 = now();
        for (int r = 0; r < 16; ++r)
            complete &= FillNgonLarge(small.data(), u32(small.size()), idx.data()) == small.size() - 2;
        const f64 t1 = now();
        complete &= FillNgon(mid.data(), u32(mid.size()), idx.data()) == mid.size() - 2;
        const f64 t2 = now();
        complete &= FillNgonLarge(large.data(), u32(large.size()), idx.data()) == large.size() - 2;
        const f64 t3 = now();
        smallTime += (t1 - t0) / 16.0;
        midTime += t2 - t1;
        largeTime += t3 - t2;
    }
    if (!complete)
        state.SkipWithError("a star was not triangulated whole");
    const f64 iterations = f64(state.iterations());
    const f64 growth = largeTime / smallTime;
    state.counters["us_256"] = smallTime / iterations * 1e6;
    state.counters["us_1024"] = midTime / iterations * 1e6;
    state.counters["us_4096"] = largeTime / iterations * 1e6;
    state.counters["of_1ms"] = midTime / iterations / 1e-3;
    state.counters["growth"] = growth;
    state.counters["of_nlogn"] = growth / ((4096.0 * 12.0) / (256.0 * 8.0));
}
BENCHMARK(BM_FillNgonGoals)->Unit(benchmark::kMillisecond);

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
