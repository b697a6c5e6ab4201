// The AI utilities' two hottest queries beside plain loops doing the same
// work. getClosestEnemy over a layer of 8 and of 64 hostile actors (the
// faction test, the squared distance and the front test, nearest wins)
// beside a loop over the same positions with the squared distance and the
// front test only; hasHoleInFront with distance 10 on a 1000-edge chain
// beside a loop over the edges it covers. Goals: within 3x of each loop;
// no allocation up to 8 candidates.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "bench/BenchPeers.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Vec2d.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "gameplay/ai/AIManager.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/FactionManager.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

struct Hunters {
    IdServer ids;
    ObjectIdServer objectIds;
    AIManager ai;
    FactionManager factions;
    Actor hunter;
    std::vector<std::unique_ptr<Actor>> prey;
    std::vector<Vec2d> positions;

    explicit Hunters(u32 count) {
        // Faction 0 takes faction 1 as its target.
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(2);
        rows[0].m_relations.push_back(0);
        rows[0].m_relations.push_back(Interaction_Target);
        rows[1].m_relations.push_back(0);
        rows[1].m_relations.push_back(0);
        factions.setRelations(rows);
        ai.addActor(ActorRef(&hunter), DepthRange(0.f))->m_faction = 0;
        u32 seed = 12345u;
        for (u32 i = 0; i < count; ++i) {
            seed = seed * 1664525u + 1013904223u;
            const f32 x = f32(seed % 4000u) / 100.f - 20.f;
            seed = seed * 1664525u + 1013904223u;
            const f32 y = f32(seed % 600u) / 100.f - 3.f;
            Actor* a = new Actor();
            a->set2DPos(Vec2d(x, y));
            prey.emplace_back(a);
            positions.push_back(Vec2d(x, y));
            ai.addActor(ActorRef(a), DepthRange(0.f))->m_faction = 1;
        }
    }
};

const char* peerName(u32 n) { return n == 8 ? "loop 8" : "loop 64"; }

void BM_ClosestEnemy(benchmark::State& state) {
    installCountingHooks();
    const u32 n = u32(state.range(0));
    Hunters h(n);
    u32 found = 0;
    s_allocations = 0;
    s_counting = true;
    const bench::LoopClock clock;
    for (auto _ : state) {
        benchmark::DoNotOptimize(AIUtils::getClosestEnemy(&h.hunter, 0, 15.f, 0, &found, 0));
    }
    s_counting = false;
    bench::printRatio(state, peerName(n), clock.perIteration(state));
    state.counters["found"] = double(found);
    state.counters["allocations"] = double(s_allocations);
}

// The same positions in a plain array: squared distance and front test.
void BM_ClosestEnemyPlainLoop(benchmark::State& state) {
    const u32 n = u32(state.range(0));
    Hunters h(n);
    const Vec2d look(1.f, 0.f);
    const bench::LoopClock clock;
    for (auto _ : state) {
        f32 best = 3.4028235e38f;
        i32 result = -1;
        for (u32 i = 0; i < h.positions.size(); ++i) {
            const Vec2d d = h.positions[i];
            if (!(d.dot(look) > 0.f))
                continue;
            const f32 d2 = d.sqrnorm();
            if (d2 < 225.f && d2 < best) {
                best = d2;
                result = i32(i);
            }
        }
        benchmark::DoNotOptimize(result);
    }
    bench::storePeerTime(peerName(n), clock.perIteration(state));
}
BENCHMARK(BM_ClosestEnemyPlainLoop)->Arg(8)->Arg(64);
BENCHMARK(BM_ClosestEnemy)->Arg(8)->Arg(64);

struct Chain {
    IdServer ids;
    ObjectIdServer objectIds;
    PolyLine poly;
    Actor walker;

    Chain() {
        // 1000 unit edges, gently up and down, a drop at the far end.
        for (u32 i = 0; i <= 1000; ++i)
            poly.addPoint(Vec2d(f32(i), (i % 2) ? 0.1f : 0.f));
        poly.forceRecomputeData();
        walker.set2DPos(Vec2d(0.5f, 1.f));
    }
};

void BM_HoleInFrontLoop(benchmark::State& state) {
    Chain c;
    const Vec2d ref(1.f, 0.f);
    const bench::LoopClock clock;
    for (auto _ : state) {
        // The edges 10 units cover, their angle to the ground.
        f32 covered = 0.5f, steepest = 0.f;
        for (u32 i = 1; covered < 10.f; ++i) {
            const PolyLineEdge& e = c.poly.getEdgeAt(i);
            const f32 a = std::acos(ref.dot(e.getDirection()));
            if (a > steepest)
                steepest = a;
            covered += e.getLength();
        }
        benchmark::DoNotOptimize(steepest);
    }
    bench::storePeerTime("edge loop", clock.perIteration(state));
}
BENCHMARK(BM_HoleInFrontLoop);

void BM_HoleInFront(benchmark::State& state) {
    installCountingHooks();
    Chain c;
    f32 depth = 0.f;
    s_allocations = 0;
    s_counting = true;
    const bench::LoopClock clock;
    for (auto _ : state)
        benchmark::DoNotOptimize(AIUtils::hasHoleInFront(&c.walker, 0, &c.poly, 0, 10.f, 1.f, Vec2d(0.f, -1.f), depth));
    s_counting = false;
    bench::printRatio(state, "edge loop", clock.perIteration(state));
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_HoleInFront);

} // namespace

BENCHMARK_MAIN();
