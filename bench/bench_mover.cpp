// The character mover: 100 movers walking to and fro on an island of 200
// wavy collision polylines (one physics island), in ns per mover update,
// beside the time of the encroachment queries such an update makes (the
// same count of circle sweeps at the movers' places). Goal: an update costs
// at most twice its queries. No allocation per frame once warm.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "gameplay/physics/StickToPolylinePhysComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Polylines = 200;
constexpr u32 Movers = 100;
constexpr u32 EdgeCount = 20;
constexpr f32 Width = 20.f;
constexpr f32 Dt = 1.f / 60.f;

struct Walker {
    Actor* actor = nullptr;
    StickToPolylinePhysComponent* mover = nullptr;
    f32 minX = 0.f, maxX = 0.f;
    f32 dir = 1.f;
};

struct MoverIsland {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    Scene scene;
    StickToPolylinePhysComponent_Template tpl;
    std::vector<std::unique_ptr<PolyLine>> lines;
    std::vector<Walker> walkers;

    MoverIsland() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        scene.setActive(1);
        for (u32 n = 0; n < Polylines; ++n) {
            const f32 x0 = f32(n % 10) * (Width + 2.f);
            const f32 y0 = f32(n / 10) * 5.f;
            std::unique_ptr<PolyLine> line(new PolyLine());
            for (u32 i = 0; i <= EdgeCount; ++i)
                line->addPoint(Vec2d(x0 + f32(i) * Width / EdgeCount, y0 + 0.3f * std::sin(f32(i + n) * 0.6f)));
            line->forceRecomputeData();
            line->onAddedToScene(&scene);
            lines.push_back(std::move(line));
        }
        world.update(Dt);
        for (u32 m = 0; m < Movers; ++m) {
            const PolyLine& on = *lines[m * 2];
            Walker w;
            w.minX = on.getPosAt(0).x + 2.f;
            w.maxX = on.getPosAt(EdgeCount).x - 2.f;
            w.dir = (m & 1) ? 1.f : -1.f;
            w.actor = new Actor();
            w.actor->setPos(Vec3d(0.5f * (w.minX + w.maxX), on.getPosAt(EdgeCount / 2).y + 1.5f, 0.f));
            w.mover = zoktest::addLoadedComponent<StickToPolylinePhysComponent>(*w.actor, tpl);
            w.mover->setFrictionMultiplier(0.01f);
            walkers.push_back(w);
        }
    }
    ~MoverIsland() {
        for (Walker& w : walkers)
            delete w.actor;
        lines.clear();
    }

    // The controller: walk at 5 m/s along the ground, turning at the ends.
    void frame() {
        for (Walker& w : walkers) {
            const f32 x = w.actor->getPos().x;
            if (x > w.maxX)
                w.dir = -1.f;
            else if (x < w.minX)
                w.dir = 1.f;
            if (w.mover->isStuck())
                w.mover->setSpeed(w.mover->getGroundDir() * (5.f * w.dir));
            w.mover->Update(Dt);
        }
    }
};

MoverIsland& island() {
    static MoverIsland* s = [] {
        MoverIsland* made = new MoverIsland();
        for (int i = 0; i < 120; ++i) // land and get going
            made->frame();
        return made;
    }();
    return *s;
}

// Queries per mover update, measured over a warm run.
f32 queriesPerUpdate() {
    MoverIsland& isle = island();
    const u32 before = StickToPolylinePhysComponent::s_queryCount;
    for (int i = 0; i < 60; ++i)
        isle.frame();
    return f32(StickToPolylinePhysComponent::s_queryCount - before) / f32(60 * Movers);
}

void BM_MoverUpdate(benchmark::State& state) {
    installCountingHooks();
    MoverIsland& isle = island();
    const f32 perUpdate = queriesPerUpdate();
    u32 stuck = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        isle.frame();
    s_counting = false;
    for (const Walker& w : isle.walkers)
        stuck += w.mover->isStuck() ? 1 : 0;
    state.SetItemsProcessed(state.iterations() * Movers);
    state.counters["queries_per_update"] = perUpdate;
    state.counters["stuck"] = double(stuck);
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_MoverUpdate)->Unit(benchmark::kMicrosecond);

// The queries alone: the measured count of circle sweeps per mover, from
// each mover's place along its speed for one frame, radius 1, filter 2.
void BM_MoverQueriesAlone(benchmark::State& state) {
    installCountingHooks();
    MoverIsland& isle = island();
    const f32 perUpdate = queriesPerUpdate();
    const u32 whole = u32(perUpdate);
    const f32 part = perUpdate - f32(whole);
    PhysShapeCircle circle(1.f);
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        u32 i = 0;
        for (const Walker& w : isle.walkers) {
            const Vec2d p = w.actor->get2DPos();
            const Vec2d q = p + w.mover->getSpeed() * Dt;
            const u32 n = whole + ((f32(i++ % 100) / 100.f) < part ? 1u : 0u);
            for (u32 k = 0; k < n; ++k) {
                contacts.clear();
                benchmark::DoNotOptimize(isle.world.checkEncroachment(p, q, 0.f, &circle, 2, 0.f, contacts));
            }
        }
        benchmark::DoNotOptimize(contacts);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Movers);
    state.counters["queries_per_update"] = perUpdate;
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_MoverQueriesAlone)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
