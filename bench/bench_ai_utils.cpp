// The AI utilities' hottest queries beside plain loops doing the same work.
// getClosestEnemy in a range and in a box, and getEnemies, over a layer of
// 8, 64 and 512 hostile actors (the faction test, the squared distance and
// the front test or the box test, nearest wins; or the list of targets),
// each beside a plain loop over the same actors: their pointers and
// factions in one array, the hunter's look from its angle, the positions
// read from the actors, the faction answered from the faction manager's
// table. The closest query is also beside the loop over the positions alone
// in one array (the tests without the actors, the faction or the look).
// hasHoleInFront with distance 10 on a 1000-edge chain beside a loop over
// the edges it covers. Goals: within 3x of each loop over the same actors;
// no allocation (up to 8 candidates for the list, whose array then grows).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchPeers.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/AABB.h"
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
    // The plain loops' array: the same actors with their factions.
    struct Candidate {
        Actor* actor;
        u32 faction;
    };
    std::vector<Candidate> candidates;

    explicit Hunters(u32 count) {
        // Faction 0 takes faction 1 as its target.
        Vector<FactionRelationContainer, MemoryId::mId_Vector> rows(2);
        rows[0].m_relations.push_back(0);
        rows[0].m_relations.push_back(Interaction_Target);
        rows[1].m_relations.push_back(0);
        rows[1].m_relations.push_back(0);
        factions.setRelations(rows);
        ai.addActor(ActorRef(&hunter), DepthRange(0.f))->m_faction = 0;
        candidates.push_back(Candidate{&hunter, 0});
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
            candidates.push_back(Candidate{a, 1});
        }
    }

    // The hunter's look, as the utilities take it: right turned by its
    // angle, negated when flipped.
    Vec2d look(int flipped) const {
        const f32 a = hunter.getAngle();
        const Vec2d v(std::cos(a), std::sin(a));
        return flipped ? -v : v;
    }
};

std::string peerName(const char* query, u32 n) { return std::string(query) + " " + std::to_string(n); }

// --- the closest enemy in a range (15, in front) ----------------------------------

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
    const double t = clock.perIteration(state);
    bench::printRatio(state, peerName("actors", n), t);
    bench::printRatio(state, peerName("positions", n), t, "of_positions");
    state.counters["found"] = double(found);
    state.counters["allocations"] = double(s_allocations);
}

// The same actors in a plain array: the faction test, the look, the squared
// distance and the front test.
void BM_ClosestEnemyActorsLoop(benchmark::State& state) {
    const u32 n = u32(state.range(0));
    Hunters h(n);
    const bench::LoopClock clock;
    for (auto _ : state) {
        const u32 mine = 0;
        const Vec2d look = h.look(0);
        const Vec2d origin = h.hunter.get2DPos();
        f32 best = 3.4028235e38f;
        Actor* result = nullptr;
        for (const Hunters::Candidate& c : h.candidates) {
            if (c.actor == &h.hunter || !h.factions.hasInteraction(mine, c.faction, Interaction_Target))
                continue;
            const Vec2d d = c.actor->get2DPos() - origin;
            if (!(d.dot(look) > 0.f))
                continue;
            const f32 d2 = d.sqrnorm();
            if (d2 < 225.f && d2 < best) {
                best = d2;
                result = c.actor;
            }
        }
        benchmark::DoNotOptimize(result);
    }
    bench::storePeerTime(peerName("actors", n), clock.perIteration(state));
}

// The positions alone in a plain array: squared distance and front test.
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
    bench::storePeerTime(peerName("positions", n), clock.perIteration(state));
}
BENCHMARK(BM_ClosestEnemyPlainLoop)->Arg(8)->Arg(64)->Arg(512);
BENCHMARK(BM_ClosestEnemyActorsLoop)->Arg(8)->Arg(64)->Arg(512);
BENCHMARK(BM_ClosestEnemy)->Arg(8)->Arg(64)->Arg(512);

// --- the closest enemy in a box ----------------------------------------------------

const AABB HuntBox(Vec2d(-2.f, -3.f), Vec2d(12.f, 3.f));

void BM_ClosestEnemyInBox(benchmark::State& state) {
    installCountingHooks();
    const u32 n = u32(state.range(0));
    Hunters h(n);
    u32 found = 0;
    s_allocations = 0;
    s_counting = true;
    const bench::LoopClock clock;
    for (auto _ : state)
        benchmark::DoNotOptimize(AIUtils::getClosestEnemy(&h.hunter, 0, HuntBox, &found));
    s_counting = false;
    bench::printRatio(state, peerName("box", n), clock.perIteration(state));
    state.counters["found"] = double(found);
    state.counters["allocations"] = double(s_allocations);
}

void BM_ClosestEnemyInBoxActorsLoop(benchmark::State& state) {
    const u32 n = u32(state.range(0));
    Hunters h(n);
    const bench::LoopClock clock;
    for (auto _ : state) {
        const u32 mine = 0;
        const Vec2d origin = h.hunter.get2DPos();
        const AABB box(HuntBox.m_min + origin, HuntBox.m_max + origin);
        f32 best = 3.4028235e38f;
        Actor* result = nullptr;
        for (const Hunters::Candidate& c : h.candidates) {
            if (c.actor == &h.hunter || !h.factions.hasInteraction(mine, c.faction, Interaction_Target))
                continue;
            const Vec2d p = c.actor->get2DPos();
            if (!(p.x >= box.m_min.x && p.x <= box.m_max.x && p.y >= box.m_min.y && p.y <= box.m_max.y))
                continue;
            const f32 d2 = (p - origin).sqrnorm();
            if (d2 < best) {
                best = d2;
                result = c.actor;
            }
        }
        benchmark::DoNotOptimize(result);
    }
    bench::storePeerTime(peerName("box", n), clock.perIteration(state));
}
BENCHMARK(BM_ClosestEnemyInBoxActorsLoop)->Arg(8)->Arg(64)->Arg(512);
BENCHMARK(BM_ClosestEnemyInBox)->Arg(8)->Arg(64)->Arg(512);

// --- the layer's targets as a list -------------------------------------------------

void BM_Enemies(benchmark::State& state) {
    installCountingHooks();
    const u32 n = u32(state.range(0));
    Hunters h(n);
    AIUtils::ActorList list;
    list.setCapacity(n + 1);
    s_allocations = 0;
    s_counting = true;
    const bench::LoopClock clock;
    for (auto _ : state) {
        list.clear();
        AIUtils::getEnemies(0, DepthRange(0.f), list);
        benchmark::DoNotOptimize(list.size());
    }
    s_counting = false;
    bench::printRatio(state, peerName("list", n), clock.perIteration(state));
    state.counters["found"] = double(list.size());
    state.counters["allocations"] = double(s_allocations);
}

void BM_EnemiesActorsLoop(benchmark::State& state) {
    const u32 n = u32(state.range(0));
    Hunters h(n);
    AIUtils::ActorList list;
    list.setCapacity(n + 1);
    const bench::LoopClock clock;
    for (auto _ : state) {
        list.clear();
        for (const Hunters::Candidate& c : h.candidates)
            if (h.factions.hasInteraction(0, c.faction, Interaction_Target))
                list.push_back(c.actor);
        benchmark::DoNotOptimize(list.size());
    }
    bench::storePeerTime(peerName("list", n), clock.perIteration(state));
}
BENCHMARK(BM_EnemiesActorsLoop)->Arg(8)->Arg(64)->Arg(512);
BENCHMARK(BM_Enemies)->Arg(8)->Arg(64)->Arg(512);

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
