// The physics world's queries against an island of 20, 200 and 2,000
// collision polylines of 50 edges each: a circle (r 0.5) swept 1 m with
// filter 2 (checkEncroachment) and a ray (rayCastEnvironment), in ns per
// query; beside a loop that tests every edge of the island without bounds
// (closest point of each edge to the circle). No allocation per query.
//
// The game's column and stream queries: 20 geysers in wind-tunnel mode
// with 4 actors crossing them and 10 fluid falls with stims, one frame
// each (the geysers' updates, the falls' updates and draws), beside the
// same collidePhantoms calls made by a plain loop over the same shapes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/MathConstants.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/scene/Scene.h"
#include "game/procedural/Bor_FluidFallAIComponent.h"
#include "game/procedural/Bor_GeyserPlatformAIComponent.h"
#include "gameplay/sequence/CurveComponent.h"
#include "support/AllocationCounter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 EdgeCount = 50;

// Polylines of 50 edges (10 m wide, wavy) on a grid of rows 3 m apart,
// each entered in the island of depth 0 as a static body.
struct QueryIsland {
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    Scene scene;
    std::vector<std::unique_ptr<PolyLine>> lines;

    explicit QueryIsland(u32 count) {
        scene.setActive(1);
        const u32 perRow = 10;
        for (u32 n = 0; n < count; ++n) {
            const f32 x0 = f32(n % perRow) * 11.f;
            const f32 y0 = f32(n / perRow) * 3.f;
            std::unique_ptr<PolyLine> line(new PolyLine());
            for (u32 i = 0; i <= EdgeCount; ++i)
                line->addPoint(Vec2d(x0 + f32(i) * 0.2f, y0 + 0.3f * std::sin(f32(i) * 0.7f)));
            line->forceRecomputeData();
            line->onAddedToScene(&scene);
            lines.push_back(std::move(line));
        }
        world.update(1.f / 60.f);
    }
    ~QueryIsland() {
        lines.clear(); // bodies back to the world first
    }
};

// Middle of the island: a row half way up, second polyline of the row.
Vec2d queryPoint(u32 count) {
    const u32 rows = (count + 9) / 10;
    return Vec2d(11.f + 5.f, f32(rows / 2) * 3.f);
}

void BM_CheckEncroachment(benchmark::State& state) {
    installCountingHooks();
    const u32 count = u32(state.range(0));
    QueryIsland island(count);
    const PhysShapeCircle circle(0.5f);
    const Vec2d p = queryPoint(count);
    PhysContactsContainer contacts;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        contacts.clear();
        benchmark::DoNotOptimize(island.world.checkEncroachment(p + Vec2d(-0.5f, 0.8f), p + Vec2d(0.5f, 0.2f), 0.f,
                                                                &circle, 2, 0.f, contacts));
        benchmark::DoNotOptimize(contacts);
    }
    s_counting = false;
    state.counters["contacts"] = double(contacts.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_CheckEncroachment)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kNanosecond);

void BM_RayCastEnvironment(benchmark::State& state) {
    installCountingHooks();
    const u32 count = u32(state.range(0));
    QueryIsland island(count);
    const Vec2d p = queryPoint(count);
    PhysRayCastContactsContainer rays;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        rays.clear();
        benchmark::DoNotOptimize(
            island.world.rayCastEnvironment(p + Vec2d(0.f, 1.f), p + Vec2d(0.3f, -1.f), 2, 0.f, rays));
        benchmark::DoNotOptimize(rays);
    }
    s_counting = false;
    state.counters["rays"] = double(rays.size());
    state.counters["allocations"] = double(s_allocations);
}
BENCHMARK(BM_RayCastEnvironment)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kNanosecond);

// The floor without bounds: every edge of every polyline, closest point to
// the circle's end.
void BM_EveryEdgeLoop(benchmark::State& state) {
    const u32 count = u32(state.range(0));
    QueryIsland island(count);
    const Vec2d p = queryPoint(count) + Vec2d(0.5f, 0.2f);
    for (auto _ : state) {
        f32 best = 1e30f;
        for (const auto& line : island.lines) {
            for (u32 i = 0; i < EdgeCount; ++i) {
                const PolyLineEdge& e = line->getEdgeAt(i);
                f32 k = e.m_direction.dot(p - e.m_pos);
                k = k < 0.f ? 0.f : (k > e.m_length ? e.m_length : k);
                const f32 d = (e.m_pos + e.m_direction * k - p).sqrnorm();
                best = d < best ? d : best;
            }
        }
        benchmark::DoNotOptimize(best);
    }
}
BENCHMARK(BM_EveryEdgeLoop)->Arg(20)->Arg(200)->Arg(2000)->Unit(benchmark::kNanosecond);

} // namespace

// 20 geyser columns (straight up, 6 long) 3 m apart, 4 actors walking
// across them, and 10 falls (two straight segments of 4 down, stims every
// 0.5) beside them; the actors' phantoms follow them each frame.
struct ColumnField {
    static constexpr int Geysers = 20;
    static constexpr int Walkers = 4;
    static constexpr int Falls = 10;
    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    Bor_GeyserPlatformAIComponent_Template geyserTpl;
    Bor_FluidFallAIComponent_Template fallTpl;
    PhysShapeCircle walkerShape{0.4f};
    std::vector<std::unique_ptr<Actor>> owners;
    std::vector<Bor_GeyserPlatformAIComponent*> geysers;
    std::vector<Bor_FluidFallAIComponent*> falls;
    std::vector<Actor*> walkers;
    std::vector<PhysPhantom*> phantoms;
    f32 t = 0.f;

    Actor* place(const Vec2d& at) {
        owners.push_back(std::make_unique<Actor>());
        Actor* a = owners.back().get();
        a->setPos(Vec3d(at.x, at.y, 0.f));
        a->setWorldInitialPos(Vec3d(at.x, at.y, 0.f));
        a->setWorldInitialRot(0.f);
        return a;
    }
    template <class C, class T>
    static C* load(Actor& a, const T& tpl) {
        C* c = static_cast<C*>(tpl.createComponent());
        c->setTemplate(&tpl);
        a.addComponent(c);
        c->onActorLoaded(Pickable::HotReloadType(0));
        return c;
    }
    ColumnField() {
        geyserTpl.m_angleOffset = Angle(MTH_PIBY2);
        geyserTpl.m_defaultLength = 6.f;
        geyserTpl.m_windTunnelKind = 1;
        geyserTpl.m_platformPolylineRef = StringID("top");
        geyserTpl.m_forceModifier.m_shapeType = PhysForceModifier::ShapeType_Polyline;
        geyserTpl.m_registerInAIManager = 0;
        geyserTpl.onTemplateLoaded();
        fallTpl.m_useStim = 1;
        fallTpl.m_stimStep = 0.5f;
        fallTpl.onTemplateLoaded();
        for (int i = 0; i < Geysers; ++i)
            geysers.push_back(load<Bor_GeyserPlatformAIComponent>(*place(Vec2d(f32(i) * 3.f, 0.f)), geyserTpl));
        for (int i = 0; i < Falls; ++i) {
            Actor* a = place(Vec2d(f32(i) * 6.f + 1.5f, 8.f));
            CurveComponent* curve = new CurveComponent();
            for (f32 y : {0.f, -4.f, -8.f})
                curve->getNodes().push_back(CurveComponent::TrajectoryNode(
                    Vec3d(0.f, y, 0.f), Vec3d(0.f, y + 1.3f, 0.f), Vec3d(0.f, y - 1.3f, 0.f)));
            a->addComponent(curve);
            curve->init();
            falls.push_back(load<Bor_FluidFallAIComponent>(*a, fallTpl));
        }
        for (int i = 0; i < Walkers; ++i) {
            Actor* w = place(Vec2d(f32(i) * 13.f, 0.5f + f32(i)));
            walkers.push_back(w);
            PhysPhantomInitCommonInfo info;
            info.m_pos = w->get2DPos();
            info.m_angle = 0.f;
            info.m_owner = w->getRef();
            info.m_shape = &walkerShape;
            info.m_group = CollisionGroup_Actor;
            PhysPhantom* p = world.allocPhantom(info);
            p->updateAABB();
            world.insertPhantom(p, 0.f);
            phantoms.push_back(p);
        }
    }
    ~ColumnField() {
        for (PhysPhantom* p : phantoms) {
            world.removePhantom(p);
            world.deallocPhantom(p);
        }
        owners.clear();
    }
    // The walkers one step along the row, their phantoms with them.
    void walk() {
        t += 1.f / 60.f;
        for (size_t i = 0; i < walkers.size(); ++i) {
            const Vec2d at(std::fmod(f32(i) * 13.f + t * 4.f, 60.f), 0.5f + f32(i));
            walkers[i]->setPos(Vec3d(at.x, at.y, 0.f));
            world.removePhantom(phantoms[i]);
            phantoms[i]->setPos(at);
            phantoms[i]->updateAABB();
            world.insertPhantom(phantoms[i], 0.f);
        }
    }
    void frame() {
        walk();
        step();
    }
    // The geysers' updates, the falls' updates and draws.
    void step() {
        for (Bor_GeyserPlatformAIComponent* g : geysers)
            g->Update(1.f / 60.f);
        for (Bor_FluidFallAIComponent* f : falls) {
            f->Update(1.f / 60.f);
            f->Draw();
        }
    }
    // The same collidePhantoms calls on the same shapes, by a plain loop.
    u32 bareFrame() {
        walk();
        u32 contacts = 0;
        PhysContactsContainer found;
        for (Bor_GeyserPlatformAIComponent* g : geysers) {
            const Actor* a = g->getActor();
            found.clear();
            world.collidePhantoms(a->get2DPos(), a->get2DPos(), 0.f, &g->getForceInstance().getOutline(), 0.f, 4,
                                  found);
            contacts += found.size();
        }
        PhysShapePolygon quad;
        for (Bor_FluidFallAIComponent* f : falls) {
            const Actor* a = f->getActor();
            const Vector<Vec2d>& points = f->getFall(0).m_stimPoints;
            for (u32 i = 0; i + 1 < points.size() / 2; ++i) {
                const Vec2d q[4] = {points[2 * i], points[2 * i + 2], points[2 * i + 3], points[2 * i + 1]};
                quad.setPoints(q, 4);
                found.clear();
                world.collidePhantoms(a->get2DPos(), a->get2DPos(), 0.f, &quad, 0.f, 4, found);
                contacts += found.size();
            }
        }
        return contacts;
    }
};

void BM_GeysersAndFallsFrame(benchmark::State& state) {
    installCountingHooks();
    ColumnField f;
    for (int i = 0; i < 3; ++i)
        f.frame();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        // The walkers' phantoms move outside the count: the world's, not the
        // columns' or the streams'.
        s_counting = false;
        f.walk();
        s_counting = true;
        f.step();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
}
BENCHMARK(BM_GeysersAndFallsFrame)->Unit(benchmark::kMicrosecond);

void BM_GeysersAndFallsBareQueries(benchmark::State& state) {
    ColumnField f;
    for (int i = 0; i < 3; ++i)
        f.frame();
    u64 contacts = 0;
    for (auto _ : state)
        contacts += f.bareFrame();
    benchmark::DoNotOptimize(contacts);
}
BENCHMARK(BM_GeysersAndFallsBareQueries)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
