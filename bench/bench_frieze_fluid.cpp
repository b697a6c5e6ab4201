// Water and string surfaces. Per frame: a water frieze of 10 edge fluids of
// 128 segments with 3 layers and 4 actors standing in it
// (ProcessEdgeFluidList_InFluid), the same surface as a string
// (ProcessEdgeFluidList_InString), and the wave step alone
// (handlePropagation), with the allocations of a warm frame; beside them a
// plain loop running the same update(n, m) arithmetic over flat arrays of
// the same points.
//
// String waves, in a world of one scene: a string of 40 edges with 3 fluid
// layers and a string-wave generator running 8 bump waves (the generator's
// Update, then the string's frame), beside the same 8 shapers registered on
// the same string and moved by a plain loop (then the string's frame); and
// a world of 200 friezes none of which is a string with 20 generators, whose
// search for a string runs once every 30 frames against the same search run
// every frame.
#include <benchmark/benchmark.h>

#include <vector>

#include "FriezeBenchWorld.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/frieze/DataFluid.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/managers/SceneManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/hazards/Bor_FluidShaper_Bump.h"
#include "game/hazards/Bor_StringWaveGeneratorComponent.h"
#include "support/AllocationCounter.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"
#include "tests/support/ComponentLoading.h"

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

// --- string waves ----------------------------------------------------------------------

constexpr u32 StringEdges = 40;
constexpr u32 Waves = 8;
constexpr u32 PlainFriezes = 200;
constexpr u32 Generators = 20;
constexpr f32 Frame = 1.f / 60.f;

typedef Bor_StringWaveGeneratorComponent Generator;

// The least world a generator searches: the scene manager, a world holding
// one scene, actors and friezes registered in it.
struct WaveWorld {
    ZOK::World* m_world = nullptr;
    Scene* m_scene = nullptr;
    std::vector<Actor*> m_actors;
    Bor_StringWaveGeneratorComponent_Template m_tpl;

    WaveWorld() {
        SceneManager::create();
        m_world = new ZOK::World();
        m_scene = new Scene();
        m_world->addScene(m_scene);
        m_tpl.m_spawnOnEvent = 1;
        m_tpl.m_maxWaves = Waves;
        m_tpl.m_stopWhenInactive = 0;
    }
    ~WaveWorld() {
        delete m_scene;
        delete m_world;
        SceneManager::destroy();
    }
    Frise* frieze(const char* config, const std::vector<Vec2d>& points) {
        Frise* f = new Frise();
        for (const Vec2d& p : points)
            f->getPointsList().addPoint(p);
        f->setFriseConfig(Path(config));
        m_scene->registerPickable(f);
        m_scene->flushPending(0);
        f->forceRecomputeData();
        return f;
    }
    Generator* generator(const Vec2d& at) {
        Actor* a = new Actor();
        a->setPos(Vec3d(at, 0.f));
        a->setWorldInitialPos(Vec3d(at, 0.f));
        m_scene->registerPickable(a);
        m_scene->flushPending(0);
        m_actors.push_back(a);
        return zoktest::addLoadedComponent<Generator>(*a, m_tpl);
    }
    static void nextFrame() { Singletons::m_this.advanceFrame(); }
};

// The surfaces' configuration as a string (collision on both sides).
void stringConfig() { world().config("fcg/bench_wave_string.fcg", FriseConfig::Build_String); }

// A bent string of 40 edges of 1, rising and falling by a tenth.
std::vector<Vec2d> stringPoints() {
    std::vector<Vec2d> points;
    for (u32 i = 0; i <= StringEdges; ++i)
        points.push_back(Vec2d(f32(i), (i % 2) ? 0.1f : 0.f));
    return points;
}

// The generator in the string's middle, its 8 bump waves spawned in turn
// (alternately left and right, slowly, so that they stay on the string for
// the run), and a second of frames so that it is on and every wave is
// registered.
void BM_StringWaveGenerator(benchmark::State& state) {
    stringConfig();
    WaveWorld w;
    Frise* string = w.frieze("fcg/bench_wave_string.fcg", stringPoints());
    Generator* g = w.generator(Vec2d(20.f, 0.f));
    w.nextFrame();
    g->Update(Frame);
    for (u32 i = 0; i < Waves; ++i)
        g->createNewWave(Generator::Wave_Bump, (i % 2 ? 0.002f : -0.002f) * f32(i + 1), 0.f, 0);
    DataFluid* fluid = string->getMeshFluidData();
    for (int i = 0; i < 60; ++i) {
        w.nextFrame();
        g->Update(Frame);
        fluid->ProcessEdgeFluidList_InString(Frame);
    }
    installCountingHooks();
    u64 allocations = 0;
    for (auto _ : state) {
        s_allocations = 0;
        s_counting = true;
        w.nextFrame();
        g->Update(Frame);
        fluid->ProcessEdgeFluidList_InString(Frame);
        s_counting = false;
        allocations += s_allocations;
    }
    state.counters["allocations"] = double(allocations);
    state.counters["waves"] = double(g->getWaveCount());
    state.counters["registered"] = double(g->getApplicationCount());
}
BENCHMARK(BM_StringWaveGenerator);

// The same 8 bump shapers registered on the same string's layer 1 once,
// moved by a plain loop each frame along the string's axis.
void BM_StringWavePlainShapers(benchmark::State& state) {
    stringConfig();
    WaveWorld w;
    Frise* string = w.frieze("fcg/bench_wave_string.fcg", stringPoints());
    std::vector<Bor_FluidShaper_Bump*> shapers;
    std::vector<f32> offsets(Waves, 0.f), speeds(Waves, 0.f);
    for (u32 i = 0; i < Waves; ++i) {
        Bor_FluidShaper_Bump* s = new Bor_FluidShaper_Bump();
        s->addRef(); // the loop's own hold
        s->setAxis(Vec2d(1.f, 0.f));
        s->setRadius(1.f);
        s->setYScale(1.f);
        s->setMarksDrawLayer(1);
        s->setMarksCollisionLayer(1);
        string->registerFluidShaper(Generator::BumpLayer, s);
        shapers.push_back(s);
        speeds[i] = (i % 2 ? 0.002f : -0.002f) * f32(i + 1);
    }
    DataFluid* fluid = string->getMeshFluidData();
    auto frame = [&]() {
        w.nextFrame();
        for (u32 i = 0; i < Waves; ++i) {
            offsets[i] += speeds[i] * Frame;
            shapers[i]->setPosition(Vec2d(20.f + offsets[i], 0.f));
        }
        fluid->ProcessEdgeFluidList_InString(Frame);
    };
    for (int i = 0; i < 60; ++i)
        frame();
    installCountingHooks();
    u64 allocations = 0;
    for (auto _ : state) {
        s_allocations = 0;
        s_counting = true;
        frame();
        s_counting = false;
        allocations += s_allocations;
    }
    state.counters["allocations"] = double(allocations);
    for (Bor_FluidShaper_Bump* s : shapers) {
        string->unregisterFluidShaper(Generator::BumpLayer, s);
        s->release();
    }
}
BENCHMARK(BM_StringWavePlainShapers);

// 200 Generic friezes (none a string) and 20 generators among them that
// find none: their frame, the search once every 30 frames (arg 0) or every
// frame (arg 1).
void BM_StringSearchWithoutString(benchmark::State& state) {
    FriseConfig* plain = world().config("fcg/bench_wave_plain.fcg", FriseConfig::Build_Fluid);
    plain->m_buildMethod = FriseConfig::Build_Generic;
    WaveWorld w;
    for (u32 i = 0; i < PlainFriezes; ++i)
        w.frieze("fcg/bench_wave_plain.fcg", {Vec2d(f32(i) * 3.f, 0.f), Vec2d(f32(i) * 3.f + 2.f, 0.f)});
    std::vector<Generator*> generators;
    for (u32 i = 0; i < Generators; ++i)
        generators.push_back(w.generator(Vec2d(f32(i) * 30.f + 1.f, 0.f)));
    const bool everyFrame = state.range(0) != 0;
    for (Generator* g : generators)
        g->setSearchEveryFrame(everyFrame);
    for (int i = 0; i < 60; ++i) {
        w.nextFrame();
        for (Generator* g : generators)
            g->Update(Frame);
    }
    installCountingHooks();
    const u32 searchesBefore = generators[0]->getSearchCount();
    u64 allocations = 0;
    for (auto _ : state) {
        s_allocations = 0;
        s_counting = true;
        w.nextFrame();
        for (Generator* g : generators)
            g->Update(Frame);
        s_counting = false;
        allocations += s_allocations;
    }
    state.counters["allocations"] = double(allocations);
    state.counters["searches_per_frame"] =
        double(generators[0]->getSearchCount() - searchesBefore) / double(state.iterations());
}
BENCHMARK(BM_StringSearchWithoutString)->Arg(0)->Arg(1);

} // namespace

BENCHMARK_MAIN();
