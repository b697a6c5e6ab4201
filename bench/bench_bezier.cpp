// Walking a curve by 10,000 increasing distances: the incremental form
// (segment and table entry kept between queries) beside the direct form
// from the start, the standard library's binary search over one flat table
// (what a caller would write instead), and the floor: one merge of the
// sorted distances with the flat table, every entry read once. Then the
// activation-sequence beams measured and drawn beside their length alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/math/Bezier4.h"
#include "engine/curves/BezierCurve.h"
#include "engine/display/BezierPatch.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "support/AllocationCounter.h"

using namespace ZOK;

namespace {

constexpr u32 Queries = 10000;
constexpr u32 Samples = 16; // table entries per segment

BezierCurve benchCurve(u32 segments) {
    BezierCurve c;
    for (u32 i = 0; i <= segments; ++i) {
        const f32 x = f32(i) * 4.f;
        const f32 y = (i % 2) ? 3.f : -3.f;
        c.m_points.push_back(
            BezierCurve::Point(Vec3d(x, y, 0.f), Vec3d(x - 1.f, -y, 0.f), Vec3d(x + 1.f, 2.f * y, 0.f)));
    }
    c.buildEdges(Samples);
    return c;
}

std::vector<f32> benchDistances(const BezierCurve& c) {
    std::vector<f32> d(Queries);
    for (u32 k = 0; k < Queries; ++k)
        d[k] = c.getTotalLength() * f32(k) / f32(Queries);
    return d;
}

void BM_WalkIncremental(benchmark::State& state) {
    const BezierCurve c = benchCurve(u32(state.range(0)));
    const std::vector<f32> d = benchDistances(c);
    for (auto _ : state) {
        u32 edge = 0, sample = 0;
        f32 acc = 0.f;
        for (f32 x : d) {
            c.getEdgeIndexAtDistance(edge, sample, x);
            if (edge != BezierCurve::InvalidIndex)
                acc += c.m_edges[edge].getTAtDistance(sample, x);
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_WalkIncremental)->Arg(100)->Arg(1000);

void BM_WalkDirect(benchmark::State& state) {
    const BezierCurve c = benchCurve(u32(state.range(0)));
    const std::vector<f32> d = benchDistances(c);
    for (auto _ : state) {
        f32 acc = 0.f;
        for (f32 x : d) {
            const u32 edge = c.getEdgeIndexAtDistance(x);
            acc += c.getTAtDistance(x, edge);
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_WalkDirect)->Arg(100)->Arg(1000);

// The whole curve's table as one sorted array of distances.
std::vector<f32> flatTable(const BezierCurve& c) {
    std::vector<f32> flat;
    for (const BezierCurve::Edge& e : c.m_edges)
        for (u32 i = 0; i < e.getSampleCount(); ++i)
            flat.push_back(e.m_samples[i]);
    return flat;
}

void BM_WalkStdUpperBound(benchmark::State& state) {
    const BezierCurve c = benchCurve(u32(state.range(0)));
    const std::vector<f32> d = benchDistances(c);
    const std::vector<f32> flat = flatTable(c);
    for (auto _ : state) {
        f32 acc = 0.f;
        for (f32 x : d) {
            const auto it = std::lower_bound(flat.begin(), flat.end(), x);
            const size_t i = size_t(it - flat.begin());
            const f32 previous = i ? flat[i - 1] : 0.f;
            const f32 span = *it - previous;
            acc += f32(i % Samples) + (span > 0.f ? (x - previous) / span : 1.f);
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_WalkStdUpperBound)->Arg(100)->Arg(1000);

void BM_WalkFlatMerge(benchmark::State& state) {
    const BezierCurve c = benchCurve(u32(state.range(0)));
    const std::vector<f32> d = benchDistances(c);
    const std::vector<f32> flat = flatTable(c);
    for (auto _ : state) {
        f32 acc = 0.f;
        size_t i = 0;
        for (f32 x : d) {
            while (flat[i] < x)
                ++i;
            const f32 previous = i ? flat[i - 1] : 0.f;
            const f32 span = flat[i] - previous;
            acc += f32(i % Samples) + (span > 0.f ? (x - previous) / span : 1.f);
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_WalkFlatMerge)->Arg(100)->Arg(1000);

} // namespace

// Eight activation-sequence beams measured and drawn per frame (their
// control points, the 100-chord length, the strip record and the drawer),
// beside the 100-chord length alone on the same control points: the beams
// should cost within 1.5x of the length, with no allocation once warm.
namespace {

constexpr u32 Beams = 8;

struct BeamFrame {
    BeamFrame() {
        m_tpl.m_swingPeriod1 = 0.9f;
        for (u32 i = 0; i < Beams; ++i) {
            m_visuals[i].setTemplate(&m_tpl);
            m_visuals[i].setBeamEnds(Vec2d(f32(i) * 3.f, 4.f), Vec2d(f32(i) * 3.f + 1.5f, 0.f));
        }
    }
    f32 frame() {
        f32 sum = 0.f;
        for (u32 i = 0; i < Beams; ++i) {
            const BezierPatchParams params = m_visuals[i].makePatchParams();
            m_patches[i].drawPatch(params);
            sum += params.m_uvEnd.x;
        }
        return sum;
    }
    Bor_ActivationSequenceVisualComponent_Template m_tpl;
    Bor_ActivationSequenceVisualComponent m_visuals[Beams];
    BezierPatch m_patches[Beams];
};

void BM_ActivationBeamsFrame(benchmark::State& state) {
    benchsupport::installCountingHooks();
    BeamFrame beams;
    f32 sum = beams.frame(); // warm
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    for (auto _ : state) {
        sum += beams.frame();
        benchmark::DoNotOptimize(sum);
    }
    benchsupport::s_counting = false;
    state.SetItemsProcessed(state.iterations() * Beams);
    state.counters["allocations"] = double(benchsupport::s_allocations);
}
BENCHMARK(BM_ActivationBeamsFrame);

void BM_ActivationBeamsLengthOnly(benchmark::State& state) {
    BeamFrame beams;
    Bezier4<Vec2d> curves[Beams];
    for (u32 i = 0; i < Beams; ++i) {
        Vec2d p[4];
        beams.m_visuals[i].computeControlPoints(p);
        curves[i] = Bezier4<Vec2d>(p[0], p[1], p[2], p[3]);
    }
    f32 sum = 0.f;
    for (auto _ : state) {
        for (u32 i = 0; i < Beams; ++i)
            sum += curves[i].getLength(Bor_ActivationSequenceVisualComponent::LengthSteps);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Beams);
}
BENCHMARK(BM_ActivationBeamsLengthOnly);

} // namespace

BENCHMARK_MAIN();
