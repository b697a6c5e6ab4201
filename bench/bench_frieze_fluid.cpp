// Water and string surfaces. Per frame: a water frieze of 10 edge fluids of
// 128 segments with 3 layers and 4 actors standing in it
// (ProcessEdgeFluidList_InFluid), the same surface as a string
// (ProcessEdgeFluidList_InString), and the wave step alone
// (handlePropagation), with the allocations of a warm frame; beside them a
// plain loop running the same update(n, m) arithmetic over flat arrays of
// the same points.
#include <benchmark/benchmark.h>

#include <vector>

#include "FriezeBenchWorld.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "support/AllocationCounter.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 EdgeFluids = 10;
constexpr u32 Layers = 3;
constexpr u32 Actors = 4;

struct World : FriezeBenchWorld {
    FriseConfig* config(const char* path, i32 method) {
        FriseConfig* c = FriezeBenchWorld::config(path, method, "tex/water.tga");
        c->m_collision.m_build = 1;
        c->m_fluidSegmentLength = 0.2f;
        c->m_fluidLayers.resize(Layers);
        c->m_fluidLayerCount = i32(Layers);
        c->m_stringCollisionSides = 2;
        c->m_fluidAbsorbStart = 0.5f;
        c->m_fluidAbsorbLength = 2.f;
        c->m_isLoaded = 1;
        return c;
    }
};

World& world() {
    static World* w = new World();
    return *w;
}

// 10 straight edges of 30 (128 segments each), 4 actors standing on them,
// and a first frame that makes the height arrays.
struct Surface {
    Frise frieze;
    std::vector<Actor*> actors;
    explicit Surface(i32 method) {
        const char* path = method == FriseConfig::Build_Fluid ? "fcg/bench_water.fcg" : "fcg/bench_string.fcg";
        world().config(path, method);
        for (u32 i = 0; i <= EdgeFluids; ++i)
            frieze.getPointsList().addPoint(Vec2d(30.f * f32(i), 0.f));
        frieze.setFriseConfig(Path(path));
        frieze.forceRecomputeData();
        DataFluid* fluid = frieze.getMeshFluidData();
        for (u32 a = 0; a < Actors; ++a) {
            Actor* actor = new Actor();
            actor->setPos(Vec3d(45.f + 60.f * f32(a), 1.f, 0.f));
            actors.push_back(actor);
            fluid->addActor(actor->getRef(), Vec2d(0.f, 0.f), 1.f, 1.f, 1.f, 0);
        }
        step();
    }
    ~Surface() {
        frieze.clearComputedData();
        for (Actor* a : actors)
            delete a;
    }
    void step() {
        DataFluid* fluid = frieze.getMeshFluidData();
        if (frieze.getConfig()->m_buildMethod == FriseConfig::Build_Fluid)
            fluid->ProcessEdgeFluidList_InFluid(1.f / 60.f);
        else
            fluid->ProcessEdgeFluidList_InString(1.f / 60.f);
    }
};

void countedFrames(benchmark::State& state, Surface& s, bool propagationOnly) {
    installCountingHooks();
    DataFluid* fluid = s.frieze.getMeshFluidData();
    u64 allocations = 0;
    for (auto _ : state) {
        s_allocations = 0;
        s_counting = true;
        if (propagationOnly)
            fluid->handlePropagation(&s.frieze, s.frieze.getConfig());
        else
            s.step();
        s_counting = false;
        allocations += s_allocations;
    }
    state.counters["allocations"] = double(allocations);
    state.counters["edge_fluids"] = double(fluid->m_edgeFluids.size());
    state.counters["segments"] = double(fluid->m_edgeFluids[0].m_segmentCount);
    state.counters["points_per_s"] =
        benchmark::Counter(double(state.iterations()) * double(EdgeFluids * (EdgeFluid::MaxSegments + 1) * Layers),
                           benchmark::Counter::kIsRate);
}

void BM_ProcessEdgeFluidList_InFluid(benchmark::State& state) {
    Surface s(FriseConfig::Build_Fluid);
    countedFrames(state, s, false);
}
BENCHMARK(BM_ProcessEdgeFluidList_InFluid);

void BM_ProcessEdgeFluidList_InString(benchmark::State& state) {
    Surface s(FriseConfig::Build_String);
    countedFrames(state, s, false);
}
BENCHMARK(BM_ProcessEdgeFluidList_InString);

void BM_HandlePropagation(benchmark::State& state) {
    Surface s(FriseConfig::Build_Fluid);
    countedFrames(state, s, true);
}
BENCHMARK(BM_HandlePropagation);

// The same update(n, m) over flat arrays of the same points: both passes,
// each edge fluid joined to the next.
void BM_FlatPropagationLoop(benchmark::State& state) {
    constexpr u32 N = EdgeFluid::MaxSegments;
    std::vector<f32> v(EdgeFluids * (N + 1) * Layers, 0.f), h(EdgeFluids * (N + 1) * Layers, 0.5f);
    h[100] = 0.7f;
    const f32 damping = 0.98f, speed = 0.04f, restoring = 0.05f, propagation = 0.01f;
    auto update = [&](u32 n, u32 m, f32 sgn, f32 rest) {
        v[n] = v[n] * damping + (h[m] - h[n]) + restoring * (rest - h[n]);
        h[n] = h[n] + v[n] * speed;
        v[m] = v[m] + sgn * v[n] * propagation;
    };
    for (auto _ : state) {
        for (u32 l = 0; l < Layers; ++l) {
            const f32 rest = l == 0 ? 0.5f : 0.f;
            const u32 base = l * EdgeFluids * (N + 1);
            for (u32 e = 0; e < EdgeFluids; ++e) {
                const u32 at = base + e * (N + 1);
                for (u32 i = 0; i < N; ++i)
                    update(at + i, at + i + 1, 1.f, rest);
                if (e + 1 < EdgeFluids) {
                    update(at + N, at + N + 2, 1.f, rest);
                    v[at + N + 1] = v[at + N];
                    h[at + N + 1] = h[at + N];
                } else {
                    update(at + N, at + N - 1, -1.f, rest);
                }
            }
            for (u32 e = EdgeFluids; e-- > 0;) {
                const u32 at = base + e * (N + 1);
                for (u32 i = N - 1; i >= 1; --i)
                    update(at + i, at + i - 1, 1.f, rest);
                if (e > 0) {
                    update(at, at - 2, 1.f, rest);
                    v[at - 1] = v[at];
                    h[at - 1] = h[at];
                } else {
                    update(at, at + 1, -1.f, rest);
                }
            }
        }
        benchmark::DoNotOptimize(h.data());
    }
    state.counters["points_per_s"] = benchmark::Counter(
        double(state.iterations()) * double(EdgeFluids * (N + 1) * Layers), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_FlatPropagationLoop);

} // namespace

BENCHMARK_MAIN();
