// The water platforms' frame: 50 floating platforms with four characters
// standing on each (each platform sums its loads' weights and torques in
// the physics world's gravity, then springs its depth and tilt), and 50
// swimmers in one pool (each one's region query, its surface search and
// its two four-octave wander noises), beside plain loops of the same
// arithmetic without the components: the loads' sums and the two springs
// over arrays of the same positions, and the two noises with a box test in
// place of the region query.
// Goal: within 1.5x the plain loops; 0 allocations per warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/PerlinNoise.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/FriezeEvents.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "game/platforms/Bor_WaterFloatingPlatformComponent.h"
#include "game/platforms/Bor_WaterPerturbationComponent.h"
#include "game/registration/Bor_Registration.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/components/ObjectControllerComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr f32 Dt = 1.f / 60.f;
constexpr u32 Platforms = 50;
constexpr u32 Loads = 4;
constexpr u32 Swimmers = 50;
// The swimmers' pool: a square this far either side of the origin.
constexpr f32 PoolHalf = 30.f;
// The swim region's type, as the swimmers look for it.
constexpr u32 SwimRegion = 0x4B05AAA2u;

// The engine pieces the components reach: the ids their references
// resolve through, the physics world's gravity, the actors' events factory
// and the regions the swimmers query.
struct Level {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    RegionsManager regions;
    Scene scene;
    std::unique_ptr<PolyLine> pool;

    Level() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        registerEvents(actors.getEventsFactory());
        Seeder::resetShared(0);
        scene.setActive(1);
        pool.reset(new PolyLine());
        for (const Vec2d& p : {Vec2d(-PoolHalf, -PoolHalf), Vec2d(PoolHalf, -PoolHalf), Vec2d(PoolHalf, PoolHalf),
                               Vec2d(-PoolHalf, PoolHalf)})
            pool->addPoint(p);
        pool->getPointList().setLoop(1);
        pool->forceRecomputeData();
        pool->onAddedToScene(&scene);
        regions.addRegion(pool->getRef(), StringID(SwimRegion), DepthRange(0.f));
    }
};

Level& level() {
    static Level* s = new Level();
    return *s;
}

// Where load k of a platform stands: spread over its width (the half-width
// is 1 without a controlled frieze), half a unit above it.
Vec2d loadOffset(u32 k) { return Vec2d(-0.9f + 0.6f * f32(k), 0.5f); }

struct FloatingRow {
    Bor_WaterFloatingPlatformComponent_Template tpl;
    std::vector<std::unique_ptr<Actor>> platforms, characters;
    std::vector<Bor_WaterFloatingPlatformComponent*> components;

    FloatingRow() {
        level();
        for (u32 i = 0; i < Platforms; ++i) {
            const Vec3d at(f32(i) * 3.f, 0.f, 0.f);
            platforms.push_back(std::make_unique<Actor>());
            Actor& p = *platforms.back();
            p.setPos(at);
            p.setLocalInitialPos(at);
            p.setLocalInitialRot(0.f);
            p.addComponent(new ObjectControllerComponent());
            components.push_back(zoktest::addLoadedComponent<Bor_WaterFloatingPlatformComponent>(p, tpl));
            for (u32 k = 0; k < Loads; ++k) {
                characters.push_back(std::make_unique<Actor>());
                Actor& c = *characters.back();
                const Vec2d on = Vec2d(at.x, at.y) + loadOffset(k);
                c.setPos(Vec3d(on.x, on.y, 0.f));
                EventStickOnPolyline e;
                e.setStuck(1);
                e.setActor(c.getRef());
                e.setPosition(on);
                e.setSpeed(Vec2d(0.f, -2.f));
                e.setWeight(1.f);
                p.onEvent(&e);
            }
        }
        // Settled on their loads.
        for (int f = 0; f < 600; ++f)
            frame();
    }
    void frame() {
        for (Bor_WaterFloatingPlatformComponent* c : components)
            c->Update(Dt);
    }
};

struct SwimmerSchool {
    Bor_WaterPerturbationComponent_Template tpl;
    std::vector<std::unique_ptr<Actor>> actors;
    std::vector<Bor_WaterPerturbationComponent*> components;

    SwimmerSchool() {
        level();
        for (u32 i = 0; i < Swimmers; ++i) {
            const Vec3d at(-PoolHalf + 1.f + f32(i % 10) * 5.f, -PoolHalf + 5.f + f32(i / 10) * 10.f, 0.f);
            actors.push_back(std::make_unique<Actor>());
            Actor& a = *actors.back();
            a.setPos(at);
            a.setLocalInitialPos(at);
            a.setLocalInitialRot(0.f);
            components.push_back(zoktest::addLoadedComponent<Bor_WaterPerturbationComponent>(a, tpl));
            components.back()->onBecomeActive();
        }
        // In the water, announced, wandering.
        for (int f = 0; f < 60; ++f)
            frame();
    }
    void frame() {
        for (Bor_WaterPerturbationComponent* c : components)
            c->Update(Dt);
    }
};

FloatingRow& floatingRow() {
    static FloatingRow* s = new FloatingRow();
    return *s;
}

SwimmerSchool& school() {
    static SwimmerSchool* s = new SwimmerSchool();
    return *s;
}

template <class Group>
void runFrames(benchmark::State& state, Group& group, u32 items) {
    installCountingHooks();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        group.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * items);
    state.counters["allocations_per_frame"] =
        double(s_allocations) / double(state.iterations() ? state.iterations() : 1);
}

void BM_FloatingPlatforms50With4Characters(benchmark::State& state) { runFrames(state, floatingRow(), Platforms); }
BENCHMARK(BM_FloatingPlatforms50With4Characters)->Unit(benchmark::kMicrosecond);

// The same sums and springs over plain arrays: the loads' offsets turned
// into the platform's frame, their share of torque and sink along a fixed
// gravity, the tilt and depth springs and the platform's new place.
void BM_PlainFloatSprings(benchmark::State& state) {
    const Bor_WaterFloatingPlatformComponent_Template tpl;
    struct Plain {
        Vec2d pos, origin, loads[Loads];
        f32 angle = 0.f, tilt = 0.f, tiltSpeed = 0.f, depth = 0.f, depthSpeed = 0.f;
    };
    std::vector<Plain> rows(Platforms);
    for (u32 i = 0; i < Platforms; ++i) {
        rows[i].origin = rows[i].pos = Vec2d(f32(i) * 3.f, 0.f);
        for (u32 k = 0; k < Loads; ++k)
            rows[i].loads[k] = rows[i].origin + loadOffset(k);
    }
    const Vec2d g = Vec2d(0.f, -1.f);
    const Vec2d across(-g.y, g.x);
    for (auto _ : state) {
        for (Plain& p : rows) {
            f32 torque = 0.f, sink = 0.f;
            const f32 c = std::cos(p.angle), s = std::sin(p.angle);
            for (const Vec2d& at : p.loads) {
                const Vec2d d = at - p.pos;
                const Vec2d r(c * d.x + s * d.y, -s * d.x + c * d.y);
                f32 k = r.dot(across);
                k = k > 1.f ? 1.f : (k < -1.f ? -1.f : k);
                torque += tpl.m_weightFactor * k;
                sink += tpl.m_weightFactor * (1.f - std::fabs(k));
            }
            const f32 most = tpl.m_maxTilt.ToRadians();
            const f32 wanted = torque * tpl.m_tiltPerTorque;
            const f32 targetTilt = wanted > most ? most : (wanted < -most ? -most : wanted);
            const f32 depth = sink * tpl.m_sinkPerWeight;
            const f32 targetDepth = depth < tpl.m_maxSinkDepth ? depth : tpl.m_maxSinkDepth;
            p.tiltSpeed += ((targetTilt - p.tilt) * tpl.m_stiffness - p.tiltSpeed * tpl.m_damping) * Dt;
            p.tilt += p.tiltSpeed * Dt;
            p.angle = -p.tilt;
            p.depthSpeed += ((targetDepth - p.depth) * tpl.m_stiffness - p.depthSpeed * tpl.m_damping) * Dt;
            p.depth += p.depthSpeed * Dt;
            p.pos = Vec2d(p.origin.x, p.origin.y - p.depth);
        }
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Platforms);
}
BENCHMARK(BM_PlainFloatSprings)->Unit(benchmark::kMicrosecond);

void BM_Swimmers50(benchmark::State& state) { runFrames(state, school(), Swimmers); }
BENCHMARK(BM_Swimmers50)->Unit(benchmark::kMicrosecond);

// The swimmers' two four-octave noises and their wander over plain arrays,
// a box test standing for the region query.
void BM_PlainSwimmerNoise(benchmark::State& state) {
    const Bor_WaterPerturbationComponent_Template tpl;
    struct Plain {
        PerlinNoise x, y;
        Vec2d origin, pos;
        f32 time = 0.f;
    };
    std::vector<Plain> rows(Swimmers);
    Seeder seeder(0);
    for (u32 i = 0; i < Swimmers; ++i) {
        Plain& p = rows[i];
        for (PerlinNoise* n : {&p.x, &p.y}) {
            n->setPersistence(tpl.m_wanderPersistenceX);
            n->setOctaveCount(tpl.m_wanderOctavesX);
            n->setFrequency(tpl.m_wanderFrequencyX);
            n->drawOffsets();
            n->reseedFrom(seeder);
        }
        p.origin = p.pos = Vec2d(-PoolHalf + 1.f + f32(i % 10) * 5.f, -PoolHalf + 5.f + f32(i / 10) * 10.f);
    }
    for (auto _ : state) {
        for (Plain& p : rows) {
            const bool inside = std::fabs(p.pos.x) < PoolHalf && std::fabs(p.pos.y) < PoolHalf;
            if (inside) {
                f32 x = p.x.Get(p.time) * tpl.m_wanderRangeX;
                f32 y = p.y.Get(p.time) * tpl.m_wanderRangeY;
                if (std::fabs(x) >= tpl.m_wanderRangeX || std::fabs(y) >= tpl.m_wanderRangeY) {
                    x *= 1.f - Dt;
                    y *= 1.f - Dt;
                }
                p.pos = p.origin + Vec2d(x, y);
            }
            p.time += Dt * tpl.m_wanderSpeed;
        }
        benchmark::DoNotOptimize(rows.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Swimmers);
}
BENCHMARK(BM_PlainSwimmerNoise)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
