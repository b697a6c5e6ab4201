// The suction pipe's frame: four travellers carried along a 200-edge pipe
// frieze (the pipe finds the frieze's edges nearest its mouth and exit every
// frame it carries someone, then walks each traveller's distance along the
// edges), beside the plain walk a user would write: the same edges with
// their lengths added up once, each traveller's distance walked edge by
// edge. An idle pipe builds no walker (the counter says so).
// Goal: within 3x the plain walk; 0 allocations per warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/display/PhysComponent.h"
#include "engine/frieze/Frise.h"
#include "game/platforms/Bor_AspiNetworkComponent.h"
#include "gameplay/triggers/DetectorComponent.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"
#include "support/HandedPipe.h"

namespace {

using namespace ZOK;
using namespace benchsupport;

constexpr u32 Edges = 200;
constexpr u32 Travellers = 4;
constexpr f32 Dt = 1.f / 60.f;

typedef zoktest::HandedPipe BenchPipe;

struct PipeLevel {
    PipeLevel() {
        // A zigzag of 200 edges of length 1 rising to the right.
        for (u32 i = 0; i <= Edges; ++i)
            frieze.getPointsList().addPoint(Vec2d(f32(i) * 0.8f, (i & 1) ? 0.6f : 0.f));
        frieze.getPointsList().executeRecomputeData();
        exit.setPos(Vec3d(f32(Edges) * 0.8f, 0.f, 0.f));
        pipeActor.setPos(Vec3d(0.f, 0.f, 0.f));
        detector = zoktest::addLoadedComponent<DetectorComponent>(pipeActor, detectorTpl);
        // Slow enough that the travellers stay in the pipe for the whole run.
        tpl.m_suctionDuration = 0.f;
        tpl.m_pipeSpeed = 0.002f;
        pipe = new BenchPipe();
        pipe->setTemplate(&tpl);
        pipeActor.addComponent(pipe);
        pipe->onActorLoaded(Pickable::HotReloadType(0));
        pipe->m_frieze = &frieze;
        pipe->m_exit = &exit;
        for (u32 i = 0; i < Travellers; ++i) {
            riders.push_back(std::make_unique<Actor>());
            riders.back()->setPos(Vec3d(-1.f, f32(i), 0.f));
            riders.back()->addComponent(new PhysComponent());
            detector->getActorsInside().push_back(ActorRef(riders.back().get()));
        }
        // Taken in, then carried some way along so that each frame walks
        // edges (a minute of frames at this speed).
        for (int i = 0; i < 3600; ++i)
            pipe->Update(Dt * 600.f);
    }
    IdServer ids;
    ObjectIdServer objectIds;
    Frise frieze;
    Actor exit, pipeActor;
    DetectorComponent_Template detectorTpl;
    DetectorComponent* detector = nullptr;
    Bor_AspiNetworkComponent_Template tpl;
    BenchPipe* pipe = nullptr;
    std::vector<std::unique_ptr<Actor>> riders;
};

PipeLevel& level() {
    static PipeLevel* s = new PipeLevel();
    return *s;
}

// The timed frames of the shared pipe, its exit nudged every frame when
// asked (which makes the pipe build its walker again).
void runPipeFrames(benchmark::State& state, bool moveExit) {
    installCountingHooks();
    PipeLevel& l = level();
    const u32 buildsBefore = Bor_AspiNetworkComponent::FriseFollower::s_builds;
    s_allocations = 0;
    s_counting = true;
    u32 n = 0;
    for (auto _ : state) {
        if (moveExit)
            l.exit.setPos(Vec3d(f32(Edges) * 0.8f + ((++n & 1) ? 0.01f : 0.f), 0.f, 0.f));
        l.pipe->Update(Dt);
    }
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * Travellers);
    state.counters["allocations"] = double(s_allocations);
    state.counters["travellers"] = double(l.pipe->getTravelerCount());
    state.counters["walkers_per_frame"] = double(Bor_AspiNetworkComponent::FriseFollower::s_builds - buildsBefore) /
                                          double(state.iterations() ? state.iterations() : 1);
}

void BM_PipeFourTravellers(benchmark::State& state) { runPipeFrames(state, false); }
BENCHMARK(BM_PipeFourTravellers)->Unit(benchmark::kMicrosecond);

// The same while the exit moves every frame: the walker is built again each
// frame (two nearest-edge searches over the 200 edges).
void BM_PipeFourTravellersExitMoving(benchmark::State& state) { runPipeFrames(state, true); }
BENCHMARK(BM_PipeFourTravellersExitMoving)->Unit(benchmark::kMicrosecond);

// The plain walk: lengths added up once, four distances walked edge by edge.
void BM_PlainWalkOfTheSameEdges(benchmark::State& state) {
    PipeLevel& l = level();
    const PolyPointList& points = l.frieze.getPointsList();
    std::vector<f32> lengths(Edges);
    for (u32 i = 0; i < Edges; ++i)
        lengths[i] = points.getEdgeAt(i).getLength();
    // Where the pipe's travellers are (a minute at 600 times the frame, at 0.002).
    f32 distance[Travellers] = {72.f, 72.f, 72.f, 72.f};
    for (auto _ : state) {
        for (u32 t = 0; t < Travellers; ++t) {
            f32 d = distance[t];
            Vec2d at;
            for (u32 i = 0; i < Edges; ++i) {
                if (d <= lengths[i]) {
                    const PolyLineEdge& e = points.getEdgeAt(i);
                    at = e.getPos() + e.getDirection() * d;
                    break;
                }
                d -= lengths[i];
            }
            benchmark::DoNotOptimize(at);
            distance[t] += 0.002f * Dt;
        }
    }
    state.SetItemsProcessed(state.iterations() * Travellers);
}
BENCHMARK(BM_PlainWalkOfTheSameEdges)->Unit(benchmark::kMicrosecond);

// The pipe with nobody in it or entering: no walker is built. (Run last:
// it empties the shared pipe.)
void BM_IdlePipe(benchmark::State& state) {
    installCountingHooks();
    PipeLevel& l = level();
    l.detector->getActorsInside().clear();
    l.pipe->dropTravelers();
    l.pipe->Update(Dt);
    const u32 buildsBefore = Bor_AspiNetworkComponent::FriseFollower::s_builds;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        l.pipe->Update(Dt);
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
    state.counters["walkers_built"] = double(Bor_AspiNetworkComponent::FriseFollower::s_builds - buildsBefore);
}
BENCHMARK(BM_IdlePipe)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
