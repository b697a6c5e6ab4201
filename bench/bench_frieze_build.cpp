// The frieze edge list: copyEdgeFromPolyline and buildEdgeList on 100,
// 1,000 and 10,000 points, as a gentle wave (no merge) and as a zig-zag
// whose short edges snap, with ns per point, the iterations and the
// allocations per call besides the list; beside them, a plain loop that
// copies the same points into edge records with their direction and
// normal. And 1,000 built static friezes over 100 world frames: frieze
// updates and allocations.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/resources/ResourceManager.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

struct World {
    World() {
        ids = new IdServer();
        objectIds = new ObjectIdServer();
        objectIds->setTimeFunction(&getConsoleTime);
        resources = new ResourceManager();
        ResourceID id = resources->newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path("fcg/bench.fcg"));
        config = static_cast<FriseConfig*>(id.getResource());
        config->m_height = 0.05f;
        config->m_textureConfigs.resize(1);
        config->m_textureConfigs[0].m_path = String("tex/a.tga");
        config->m_textureConfigIndexByAngle.assign(17, 0);
        config->m_isLoaded = 1;
    }
    ~World() {
        resources->flushPendingOps();
        delete resources;
        delete objectIds;
        delete ids;
    }
    IdServer* ids;
    ObjectIdServer* objectIds;
    ResourceManager* resources;
    FriseConfig* config;
};

World& world() {
    static World w;
    return w;
}

Frise* makeFrieze(int n, bool zigzag) {
    world();
    Frise* f = new Frise();
    for (int i = 0; i < n; ++i) {
        // The zig-zag alternates long and 0.05-long edges that snap.
        const Vec2d p = zigzag ? Vec2d(f32(i / 2) * 2.f + (i % 2) * 0.05f, (i % 2) ? 0.05f : 0.f)
                               : Vec2d(f32(i), std::sin(f32(i) * 0.05f));
        f->getPointsList().addPoint(p);
    }
    f->getPointsList().executeRecomputeData();
    f->setFriseConfig(Path("fcg/bench.fcg"));
    f->initDatas();
    f->checkDataConsistency();
    return f;
}

void BM_EdgeList(benchmark::State& state, bool zigzag) {
    const int n = int(state.range(0));
    Frise* f = makeFrieze(n, zigzag);
    installCountingHooks();
    Frise::EdgeList list;
    list.reserve(u32(n));
    u64 allocations = 0;
    u64 calls = 0;
    for (auto _ : state) {
        list.clear();
        s_allocations = 0;
        s_counting = true;
        f->copyEdgeFromPolyline(list);
        f->buildEdgeList(list, 1);
        s_counting = false;
        allocations += s_allocations;
        ++calls;
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["ns_per_point"] =
        benchmark::Counter(double(n) * double(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["iterations"] = double(Frise::getLastEdgeIterations());
    state.counters["allocations_per_call"] = calls ? double(allocations) / double(calls) : 0.0;
    state.counters["edges"] = double(Frise::m_recomputeData.m_edgeListCount);
    delete f;
}

void BM_EdgeListWave(benchmark::State& state) { BM_EdgeList(state, false); }
void BM_EdgeListZigZag(benchmark::State& state) { BM_EdgeList(state, true); }
BENCHMARK(BM_EdgeListWave)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_EdgeListZigZag)->Arg(100)->Arg(1000)->Arg(10000);

// The peer: the same points into edge records with direction and normal.
void BM_PlainEdgeCopy(benchmark::State& state) {
    const int n = int(state.range(0));
    Frise* f = makeFrieze(n, false);
    const PolyPointList& points = f->getPointsList();
    std::vector<Frise::edgeFrieze> list;
    list.reserve(size_t(n));
    for (auto _ : state) {
        list.clear();
        for (u32 i = 0; i + 1 < points.getPosCount(); ++i) {
            Frise::edgeFrieze e;
            e.m_pos = points.getPosAt(i);
            e.m_vector = points.getPosAt(i + 1) - e.m_pos;
            const f32 l = std::sqrt(e.m_vector.x * e.m_vector.x + e.m_vector.y * e.m_vector.y);
            e.m_direction = l > 0.f ? e.m_vector * (1.f / l) : Vec2d();
            e.m_normal = Vec2d(-e.m_direction.y, e.m_direction.x);
            list.push_back(e);
        }
        benchmark::DoNotOptimize(list.data());
    }
    state.counters["ns_per_point"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    delete f;
}
BENCHMARK(BM_PlainEdgeCopy)->Arg(100)->Arg(1000)->Arg(10000);

// 1,000 built static friezes: a world frame asks each whether it joins an
// update group; none does, and nothing allocates.
void BM_StaticFriezesFrames(benchmark::State& state) {
    std::vector<Frise*> friezes;
    for (int i = 0; i < 1000; ++i) {
        Frise* f = makeFrieze(4, false);
        f->forceRecomputeData();
        friezes.push_back(f);
    }
    installCountingHooks();
    u64 joined = 0;
    u64 allocations = 0;
    for (auto _ : state) {
        s_allocations = 0;
        s_counting = true;
        for (int frame = 0; frame < 100; ++frame)
            for (Frise* f : friezes)
                joined += f->addObjectInGroupForUpdate(nullptr, 1) != 2;
        s_counting = false;
        allocations += s_allocations;
    }
    state.counters["frieze_updates"] = double(joined);
    state.counters["allocations"] = double(allocations);
    for (Frise* f : friezes)
        delete f;
}
BENCHMARK(BM_StaticFriezesFrames);

} // namespace

BENCHMARK_MAIN();
