// The narrow phase: a circle swept against a polyline of 50 edges, and box
// against box, in ns per call; beside a plain loop that only computes each
// edge's closest point to the circle. No allocation once warm.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/id/IdServer.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysShapes.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 EdgeCount = 50;

// A wavy ground of 50 edges under a circle that sweeps along it, touching
// a few edges.
struct NarrowScene {
    IdServer ids;
    PolyLine ground;
    PhysShapePolyline groundShape;
    PhysShapeCircle circle{0.5f};
    PhysSweepInfo circleSweep;
    PhysSweepInfo groundSweep;

    NarrowScene() {
        for (u32 i = 0; i <= EdgeCount; ++i)
            ground.addPoint(Vec2d(f32(i), 0.3f * std::sin(f32(i) * 0.7f)));
        ground.forceRecomputeData();
        groundShape.setPolyline(&ground);
        circleSweep.m_startPos = Vec2d(10.f, 1.f);
        PhysCollisionSolver::calculateSweepInfo(Vec2d(10.f, 1.f), Vec2d(14.f, 0.2f), 0.f, &circle, circleSweep);
        groundSweep.m_shape = &groundShape;
    }
};

void BM_CircleSweepPolyline50(benchmark::State& state) {
    installCountingHooks();
    NarrowScene scene;
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        contacts.clear();
        benchmark::DoNotOptimize(PhysCollisionSolver::collide(scene.circleSweep, scene.groundSweep, contacts));
        benchmark::DoNotOptimize(contacts);
    }
    s_counting = false;
    state.counters["contacts"] = double(contacts.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_CircleSweepPolyline50)->Unit(benchmark::kNanosecond);

// The floor: each edge's closest point to the circle's end, nothing more.
void BM_ClosestPointLoop50(benchmark::State& state) {
    NarrowScene scene;
    const Vec2d p = scene.circleSweep.m_endPos;
    for (auto _ : state) {
        f32 best = 1e30f;
        for (u32 i = 0; i < EdgeCount; ++i) {
            const PolyLineEdge& e = scene.ground.getEdgeAt(i);
            f32 k = e.m_direction.dot(p - e.m_pos);
            k = k < 0.f ? 0.f : (k > e.m_length ? e.m_length : k);
            const f32 d = (e.m_pos + e.m_direction * k - p).sqrnorm();
            best = d < best ? d : best;
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_ClosestPointLoop50)->Unit(benchmark::kNanosecond);

void BM_BoxBox(benchmark::State& state) {
    installCountingHooks();
    const PhysShapeBox box(Vec2d(1.f, 1.f));
    PhysSweepInfo a;
    a.m_shape = &box;
    a.m_angle = 0.2f;
    PhysSweepInfo b;
    b.m_shape = &box;
    b.m_endPos = Vec2d(1.8f, 0.3f);
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        contacts.clear();
        benchmark::DoNotOptimize(PhysCollisionSolver::collide(a, b, contacts));
        benchmark::DoNotOptimize(contacts);
    }
    s_counting = false;
    state.counters["contacts"] = double(contacts.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_BoxBox)->Unit(benchmark::kNanosecond);

} // namespace

BENCHMARK_MAIN();
