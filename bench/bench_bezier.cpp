// Walking a curve by 10,000 increasing distances: the incremental form
// (segment and table entry kept between queries) beside the direct form
// from the start, the standard library's binary search over one flat table
// (what a caller would write instead), and the floor: one merge of the
// sorted distances with the flat table, every entry read once.
//
// A 20-unit fire of 40 sub-patches burning (every sub-patch's state, its
// damage quads against the physics world's phantoms, its strips drawn)
// beside a plain loop drawing the same 40 strips; and 10 lightning bolts
// growing (a stim request, the obstacle queries and the parts' sprites
// each).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Seeder.h"
#include "engine/actors/Actor.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/curves/BezierCurve.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/BezierPatch.h"
#include "engine/events/ActorEvents.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/resources/ResourceManager.h"
#include "game/procedural/Bor_FirePatchAIComponent.h"
#include "game/procedural/Bor_LightningPatchAIComponent.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Queries = 10000;
constexpr u32 Samples = 16; // table entries per segment

BezierCurve benchCurve(u32 segments) {
    BezierCurve c;
    for (u32 i = 0; i <= segments; ++i) {
        const f32 x = f32(i) * 4.f;
        const f32 y = (i % 2) ? 3.f : -3.f;
        c.m_points.push_back(
            BezierCurve::Point(Vec3d(x, y, 0.f), Vec3d(x - 1.f, -y, 0.f), Vec3d(x + 1.f, 2.f * y, 0.f)));
    }
    c.buildEdges(Samples);
    return c;
}

std::vector<f32> benchDistances(const BezierCurve& c) {
    std::vector<f32> d(Queries);
    for (u32 k = 0; k < Queries; ++k)
        d[k] = c.getTotalLength() * f32(k) / f32(Queries);
    return d;
}

void BM_WalkIncremental(benchmark::State& state) {
    const BezierCurve c = benchCurve(u32(state.range(0)));
    const std::vector<f32> d = benchDistances(c);
    for (auto _ : state) {
        u32 edge = 0, sample = 0;
        f32 acc = 0.f;
        for (f32 x : d) {
            c.getEdgeIndexAtDistance(edge, sample, x);
            if (edge != BezierCurve::InvalidIndex)
                acc += c.m_edges[edge].getTAtDistance(sample, x);
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_WalkIncremental)->Arg(100)->Arg(1000);

void BM_WalkDirect(benchmark::State& state) {
    const BezierCurve c = benchCurve(u32(state.range(0)));
    const std::vector<f32> d = benchDistances(c);
    for (auto _ : state) {
        f32 acc = 0.f;
        for (f32 x : d) {
            const u32 edge = c.getEdgeIndexAtDistance(x);
            acc += c.getTAtDistance(x, edge);
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_WalkDirect)->Arg(100)->Arg(1000);

// The whole curve's table as one sorted array of distances.
std::vector<f32> flatTable(const BezierCurve& c) {
    std::vector<f32> flat;
    for (const BezierCurve::Edge& e : c.m_edges)
        for (u32 i = 0; i < e.getSampleCount(); ++i)
            flat.push_back(e.m_samples[i]);
    return flat;
}

void BM_WalkStdUpperBound(benchmark::State& state) {
    const BezierCurve c = benchCurve(u32(state.range(0)));
    const std::vector<f32> d = benchDistances(c);
    const std::vector<f32> flat = flatTable(c);
    for (auto _ : state) {
        f32 acc = 0.f;
        for (f32 x : d) {
            const auto it = std::lower_bound(flat.begin(), flat.end(), x);
            const size_t i = size_t(it - flat.begin());
            const f32 previous = i ? flat[i - 1] : 0.f;
            const f32 span = *it - previous;
            acc += f32(i % Samples) + (span > 0.f ? (x - previous) / span : 1.f);
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_WalkStdUpperBound)->Arg(100)->Arg(1000);

void BM_WalkFlatMerge(benchmark::State& state) {
    const BezierCurve c = benchCurve(u32(state.range(0)));
    const std::vector<f32> d = benchDistances(c);
    const std::vector<f32> flat = flatTable(c);
    for (auto _ : state) {
        f32 acc = 0.f;
        size_t i = 0;
        for (f32 x : d) {
            while (flat[i] < x)
                ++i;
            const f32 previous = i ? flat[i - 1] : 0.f;
            const f32 span = flat[i] - previous;
            acc += f32(i % Samples) + (span > 0.f ? (x - previous) / span : 1.f);
        }
        benchmark::DoNotOptimize(acc);
    }
    state.SetItemsProcessed(state.iterations() * Queries);
}
BENCHMARK(BM_WalkFlatMerge)->Arg(100)->Arg(1000);

// --- the fire and the bolts ------------------------------------------------------------

constexpr f32 Dt = 1.f / 60.f;

// Takes the meshes and ends the frame; nothing reaches a screen.
class PatchOnlyRenderer : public HeapBufferGFXAdapter {
public:
    void UnlockVertexBuffer(ZOK_VertexBuffer* vb) override { vb->m_lockedSize = 0; }
    void endFrame() {
        getMainZList().ZList_reset();
        GFXAdapter_VertexBufferManager& m = getVertexBufferManager();
        m.DynamicRingVBendFrame();
        m.DynamicRingVBendDraw(m.getDynamicRingFrameMark());
    }
};

// Ids, the resource manager (the strips' texture), the renderer, the
// physics world with a row of actors' phantoms along the fire, the stims.
struct FireLevel {
    FireLevel() {
        gfx.setResolution(812, 456);
        gfx.getVertexBufferManager().createDynamicRingVB(8u << 20, 32);
        gfx.createInternalBuffers();
        for (int i = 0; i < 20; ++i) {
            owners.push_back(new Actor());
            PhysPhantomInitCommonInfo info;
            info.m_pos = Vec2d(f32(i) + 0.5f, (i % 3) ? 0.3f : 3.f);
            info.m_owner = owners.back()->getRef();
            info.m_shape = &phantomShape;
            info.m_group = CollisionGroup_Actor;
            PhysPhantom* p = world.allocPhantom(info);
            p->updateAABB();
            world.insertPhantom(p, 0.f);
        }
    }
    IdServer ids;
    ObjectIdServer objectIds;
    ResourceManager resources;
    PatchOnlyRenderer gfx;
    PhysWorld world;
    StimsManager stims;
    PhysShapeCircle phantomShape{0.3f};
    std::vector<Actor*> owners;
};

FireLevel& fireLevel() {
    static FireLevel* l = new FireLevel();
    return *l;
}

// A straight 20.5 units at a spacing of 0.5: 40 one-unit sub-patches; the
// damage shape at its default step of 2 (10 quads).
struct FireScene {
    FireScene() {
        fireLevel();
        Seeder::resetShared(0);
        tpl.m_patchSpacing = 0.5f;
        tpl.m_offsetMin = -0.1f;
        tpl.m_offsetMax = 0.1f;
        tpl.m_framePeriodMin = 2;
        tpl.m_framePeriodMax = 4;
        tpl.m_fireStartLast = 4;
        tpl.m_fireLoopFirst = 4;
        tpl.m_fireLoopLast = 8;
        tpl.m_fireTexture = Path("tex/bench_fire.tga");
        auto* curve = new BezierCurveComponent();
        curve->getCurve().m_points.push_back(
            BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(7.f, 0.f, 0.f)));
        curve->getCurve().m_points.push_back(
            BezierCurve::Point(Vec3d(20.5f, 0.f, 0.f), Vec3d(13.5f, 0.f, 0.f), Vec3d(20.5f, 0.f, 0.f)));
        actor.addComponent(curve);
        curve->init();
        fire = zoktest::addLoadedComponent<Bor_FirePatchAIComponent>(actor, tpl);
        fire->onBecomeActive();
        fire->receiveEvent(1);
        while (fire->getState() != Bor_FirePatchAIComponent::FireState_Burning)
            frame();
        for (int i = 0; i < 60; ++i)
            frame();
    }
    void frame() {
        fire->Update(Dt);
        fire->Draw();
        fireLevel().gfx.endFrame();
    }
    Actor actor;
    Bor_FirePatchAIComponent_Template tpl;
    Bor_FirePatchAIComponent* fire = nullptr;
};

void BM_FirePatchBurning40(benchmark::State& state) {
    installCountingHooks();
    FireScene s;
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.frame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
    state.counters["sub_patches"] = double(s.fire->getFirePatches().size());
    state.counters["stims_per_frame"] = frames ? double(s.fire->getStimsSent()) / double(frames + 60) : 0.0;
}
BENCHMARK(BM_FirePatchBurning40)->Unit(benchmark::kMicrosecond);

// The same 40 strips, their records taken from the fire's last draw, drawn
// by a plain loop.
void BM_PlainPatches40(benchmark::State& state) {
    installCountingHooks();
    FireScene s;
    std::vector<BezierPatchParams> params;
    for (const Bor_FirePatchAIComponent::SubPatch& p : s.fire->getFirePatches())
        params.push_back(p.m_lastParams);
    std::vector<BezierPatch> drawers(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        drawers[i].drawPatch(params[i]);
    fireLevel().gfx.endFrame();
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        for (size_t i = 0; i < params.size(); ++i)
            drawers[i].drawPatch(params[i]);
        fireLevel().gfx.endFrame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
}
BENCHMARK(BM_PlainPatches40)->Unit(benchmark::kMicrosecond);

// Ten bolts side by side, each opened again once it has reached its
// maximum length, so that every frame grows them.
struct BoltScene {
    BoltScene() {
        fireLevel();
        const i32 root = skeleton.addBone(StringID("root"));
        skeleton.addBone(StringID("bolt"), root);
        tpl.m_startBone = StringID("bolt");
        tpl.m_boltGrowSpeed = 20.f;
        for (u32 i = 0; i < Bolts; ++i) {
            Actor& a = actors[i];
            a.setPos(Vec3d(f32(i) * 2.f, 10.f, 0.f));
            a.setFlag(Pickable::Flag_PhysicalReady, true);
            auto* anim = new AnimLightComponent();
            a.addComponent(anim);
            anim->setSkeleton(&skeleton);
            anim->setLoaded(1);
            anim->getBones()[1].m_pos = Vec2d(f32(i) * 2.f, 10.f);
            anim->getBones()[1].m_posEnd = Vec2d(f32(i) * 2.f + 1.f, 9.f);
            bolts[i] = zoktest::addLoadedComponent<Bor_LightningPatchAIComponent>(a, tpl);
            bolts[i]->Update(Dt);
            bolts[i]->open();
        }
        for (int i = 0; i < 60; ++i)
            frame();
    }
    void frame() {
        for (Bor_LightningPatchAIComponent* b : bolts) {
            if (b->getBoltLength() >= tpl.m_maxLength)
                b->open();
            b->Update(Dt);
            b->Draw();
        }
        fireLevel().stims.update(Dt);
        fireLevel().gfx.endFrame();
    }
    static constexpr u32 Bolts = 10;
    AnimSkeleton skeleton;
    Bor_LightningPatchAIComponent_Template tpl;
    Actor actors[Bolts];
    Bor_LightningPatchAIComponent* bolts[Bolts] = {};
};

void BM_LightningBoltsGrowing10(benchmark::State& state) {
    installCountingHooks();
    BoltScene s;
    u64 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        s.frame();
        ++frames;
    }
    s_counting = false;
    state.counters["allocations_per_frame_warm"] = frames ? double(s_allocations) / double(frames) : 0.0;
}
BENCHMARK(BM_LightningBoltsGrowing10)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
