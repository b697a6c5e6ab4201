// The polyline component's animation update: one actor whose animation shows
// 4 polylines of 20 points that move every frame; each iteration fills the
// frame's points (as the animation does) and sends the animation update, in
// which the component moves its 4 collision polylines, recomputes their
// edges and bounds and replaces their bodies. Beside it, a plain loop that
// copies the same 80 points into 4 flat arrays and computes each edge's
// vector, length and direction and the bounds (the least the update must
// do). Allocations are counted through the engine's memory hooks and the
// global operator new once a first frame has run.
#include <benchmark/benchmark.h>

#include <cmath>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimPolyline.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/platforms/PolylineComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Polylines = 4;
constexpr u32 Points = 20;
const char* const PolylineNames[Polylines] = {"p0", "p1", "p2", "p3"};

// The frame's points: a wave moving along each polyline.
void fillPoints(Vec2d* out, u32 polyline, u32 frame) {
    for (u32 i = 0; i < Points; ++i)
        out[i] = Vec2d(f32(i) * 0.5f, f32(polyline) * 3.f + 0.25f * std::sin(0.1f * f32(frame + i)));
}

struct Scene {
    Scene() {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        skeleton.addBone(StringID("root"));
        AnimPolylineBank* bank = new AnimPolylineBank();
        for (u32 p = 0; p < Polylines; ++p) {
            AnimPolyline polyline;
            polyline.m_name = StringID(PolylineNames[p]);
            polyline.m_points.resize(Points);
            bank->addPolyline(polyline);
        }
        skeleton.setPolylineBank(bank);
        owner = new Actor();
        anim = new AnimLightComponent();
        owner->addComponent(anim);
        anim->setActor(owner);
        anim->setSkeleton(&skeleton);
        anim->setLoaded(1);
        tpl.m_polylineParams.push_back(PolylineParameters());
        component = static_cast<PolylineComponent*>(tpl.createComponent());
        component->setTemplate(&tpl);
        owner->addComponent(component);
        component->setActor(owner);
        component->onActorLoaded(Pickable::HotReloadType(0));
        component->onResourceReady();
        component->onBecomeActive();
    }
    ~Scene() { delete owner; }

    void frame(u32 n) {
        anim->beginPolylineFrame();
        Vec2d points[Points];
        for (u32 p = 0; p < Polylines; ++p) {
            fillPoints(points, p, n);
            anim->addCurrentPolyline(StringID(PolylineNames[p]), points, Points);
        }
        EventAnimUpdated updated;
        updated.setDt(1.f / 60.f);
        owner->onEvent(&updated);
    }

    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    RegionsManager regions;
    AnimSkeleton skeleton;
    PolylineComponent_Template tpl;
    Actor* owner = nullptr;
    AnimLightComponent* anim = nullptr;
    PolylineComponent* component = nullptr;
};

void BM_PolylineComponentAnimUpdate(benchmark::State& state) {
    installCountingHooks();
    Scene scene;
    u32 n = 0;
    scene.frame(n++); // the first frame builds the polylines
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        scene.frame(n++);
    s_counting = false;
    benchmark::DoNotOptimize(scene.component->getPolylineFromAnimRef(StringID("p0"))->getPosAt(3));
    state.counters["allocations"] = f64(s_allocations);
    state.counters["polylines"] = f64(scene.component->getProcPolylines().size());
}
BENCHMARK(BM_PolylineComponentAnimUpdate);

// The least work: the points copied and each edge's vector, length,
// direction and the bounds computed.
void BM_PlainPolylineCopy(benchmark::State& state) {
    struct Edge {
        Vec2d pos, vector, direction;
        f32 length;
    };
    static Edge edges[Polylines][Points];
    static Vec2d bounds[Polylines][2];
    u32 n = 0;
    for (auto _ : state) {
        Vec2d points[Points];
        for (u32 p = 0; p < Polylines; ++p) {
            fillPoints(points, p, n);
            Vec2d lo = points[0], hi = points[0];
            for (u32 i = 0; i < Points; ++i) {
                edges[p][i].pos = points[i];
                lo = Vec2d(std::fmin(lo.x, points[i].x), std::fmin(lo.y, points[i].y));
                hi = Vec2d(std::fmax(hi.x, points[i].x), std::fmax(hi.y, points[i].y));
            }
            for (u32 i = 0; i + 1 < Points; ++i) {
                Edge& e = edges[p][i];
                e.vector = edges[p][i + 1].pos - e.pos;
                e.length = std::sqrt(e.vector.sqrnorm());
                e.direction = e.length > 0.f ? e.vector / e.length : Vec2d();
            }
            bounds[p][0] = lo;
            bounds[p][1] = hi;
        }
        ++n;
        benchmark::DoNotOptimize(edges);
        benchmark::DoNotOptimize(bounds);
    }
}
BENCHMARK(BM_PlainPolylineCopy);

} // namespace

BENCHMARK_MAIN();
