// The physics world's queries against an island of 20, 200 and 2,000
// collision polylines of 50 edges each: a circle (r 0.5) swept 1 m with
// filter 2 (checkEncroachment) and a ray (rayCastEnvironment), in ns per
// query; beside a loop that tests every edge of the island without bounds
// (closest point of each edge to the circle). No allocation per query.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 EdgeCount = 50;

// Polylines of 50 edges (10 m wide, wavy) on a grid of rows 3 m apart,
// each entered in the island of depth 0 as a static body.
struct QueryIsland {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    Scene scene;
    std::vector<std::unique_ptr<PolyLine>> lines;

    explicit QueryIsland(u32 count) {
        scene.setActive(1);
        const u32 perRow = 10;
        for (u32 n = 0; n < count; ++n) {
            const f32 x0 = f32(n % perRow) * 11.f;
            const f32 y0 = f32(n / perRow) * 3.f;
            std::unique_ptr<PolyLine> line(new PolyLine());
            for (u32 i = 0; i <= EdgeCount; ++i)
                line->addPoint(Vec2d(x0 + f32(i) * 0.2f, y0 + 0.3f * std::sin(f32(i) * 0.7f)));
            line->forceRecomputeData();
            line->onAddedToScene(&scene);
            lines.push_back(std::move(line));
        }
        world.update(1.f / 60.f);
    }
    ~QueryIsland() {
        lines.clear(); // bodies back to the world first
    }
};

// Middle of the island: a row half way up, second polyline of the row.
Vec2d queryPoint(u32 count) {
    const u32 rows = (count + 9) / 10;
    return Vec2d(11.f + 5.f, f32(rows / 2) * 3.f);
}

void BM_CheckEncroachment(benchmark::State& state) {
    installCountingHooks();
    const u32 count = u32(state.range(0));
    QueryIsland island(count);
    const PhysShapeCircle circle(0.5f);
    const Vec2d p = queryPoint(count);
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        contacts.clear();
        benchmark::DoNotOptimize(island.world.checkEncroachment(p + Vec2d(-0.5f, 0.8f), p + Vec2d(0.5f, 0.2f), 0.f,
                                                                &circle, 2, 0.f, contacts));
        benchmark::DoNotOptimize(contacts);
    }
    s_counting = false;
    state.counters["contacts"] = double(contacts.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_CheckEncroachment)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kNanosecond);

void BM_RayCastEnvironment(benchmark::State& state) {
    installCountingHooks();
    const u32 count = u32(state.range(0));
    QueryIsland island(count);
    const Vec2d p = queryPoint(count);
    PhysRayCastContactsContainer rays;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        rays.clear();
        benchmark::DoNotOptimize(
            island.world.rayCastEnvironment(p + Vec2d(0.f, 1.f), p + Vec2d(0.3f, -1.f), 2, 0.f, rays));
        benchmark::DoNotOptimize(rays);
    }
    s_counting = false;
    state.counters["rays"] = double(rays.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_RayCastEnvironment)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kNanosecond);

// The floor without bounds: every edge of every polyline, closest point to
// the circle's end.
void BM_EveryEdgeLoop(benchmark::State& state) {
    const u32 count = u32(state.range(0));
    QueryIsland island(count);
    const Vec2d p = queryPoint(count) + Vec2d(0.5f, 0.2f);
    for (auto _ : state) {
        f32 best = 1e30f;
        for (const auto& line : island.lines) {
            for (u32 i = 0; i < EdgeCount; ++i) {
                const PolyLineEdge& e = line->getEdgeAt(i);
                f32 k = e.m_direction.dot(p - e.m_pos);
                k = k < 0.f ? 0.f : (k > e.m_length ? e.m_length : k);
                const f32 d = (e.m_pos + e.m_direction * k - p).sqrnorm();
                best = d < best ? d : best;
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_EveryEdgeLoop)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
