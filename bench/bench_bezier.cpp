// Walking a curve by 10,000 increasing distances: the incremental form
// (segment and table entry kept between queries) beside the direct form
// from the start, the standard library's binary search over one flat table
// (what a caller would write instead), and the floor: one merge of the
// sorted distances with the flat table, every entry read once.
//
// A Bezier tree's frame (8 branches of 6 nodes, extruded double-sided
// polylines, tip caps drawn): the component's update and draw beside the
// same curves rebuilt and sampled by a plain loop over BezierCurve, with
// the allocations of a warm frame counted.
//
// A 20-unit fire of 40 sub-patches burning (every sub-patch's state, its
// damage quads against the physics world's phantoms, its strips drawn)
// beside a plain loop drawing the same 40 strips; and 10 lightning bolts
// growing (a stim request, the obstacle queries and the parts' sprites
// each).
//
// A force field locked by six enemies: its update and draw (two tether
// patches per enemy) beside the same 12 patches drawn by a plain loop, with
// the allocations of a warm frame counted.
//
// The activation-sequence beams measured and drawn beside their length
// alone.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/id/ObjectPath.h"
#include "core/math/Bezier4.h"
#include "core/math/MathConstants.h"
#include "core/math/Seeder.h"
#include "core/system/Time.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/animation/AnimSkeleton.h"
#include "engine/curves/BezierCurve.h"
#include "engine/display/AnimLightComponent.h"
#include "engine/display/BezierPatch.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/ActorEvents.h"
#include "engine/managers/SceneManager.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/world/World.h"
#include "game/hazards/Bor_ActivationSequenceVisualComponent.h"
#include "game/hazards/Bor_ForceFieldComponent.h"
#include "game/platforms/Bor_BezierTreeAIComponent.h"
#include "game/procedural/Bor_FirePatchAIComponent.h"
#include "game/procedural/Bor_LightningPatchAIComponent.h"
#include "gameplay/events/StimsManager.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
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

namespace {

constexpr u32 TreeBranches = 8;
constexpr u32 TreeNodes = 6;

// Node k of branch b: a wavy stem fanning out from the actor.
Vec2d treeNode(u32 b, u32 k, u32 frame) {
    const f32 spread = (f32(b) - 3.5f) * 0.3f;
    const f32 r = 1.5f * f32(k + 1);
    const f32 sway = 0.1f * std::sin(0.05f * f32(frame) + f32(k));
    return Vec2d(std::sin(spread) * r + sway, std::cos(spread) * r);
}

struct TreeWorld {
    TreeWorld() : texture(Path("bench/vine.tga")) {
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        atlas.addUV(0, UVdata(Vec2d(0.f, 0.f), Vec2d(0.5f, 1.f)));
        atlas.addUV(1, UVdata(Vec2d(0.5f, 0.f), Vec2d(0.75f, 1.f)));
        atlas.addUV(2, UVdata(Vec2d(0.75f, 0.f), Vec2d(1.f, 1.f)));
        texture.m_atlas = &atlas;
        tpl.m_polylineMode = Bor_BezierTreeAIComponent::PolylineMode_DoubleSided;
        tpl.m_polylineWidth = tpl.m_polylineStartWidth = tpl.m_polylineEndWidth = 0.4f;
        tpl.m_polylineSegmentLength = 0.5f;
        tpl.m_startLength = 0.f; // tip caps only
        tpl.onTemplateLoaded();
        owner = new Actor();
        owner->setLocalInitialPos(Vec3d(0.f, 0.f, 0.f));
        owner->setLocalInitialRot(0.f);
        tree = static_cast<Bor_BezierTreeAIComponent*>(tpl.createComponent());
        tree->setTemplate(&tpl);
        for (u32 b = 0; b < TreeBranches; ++b) {
            Bor_BezierTreeAIComponent::Branch branch;
            for (u32 k = 0; k < TreeNodes; ++k) {
                Bor_BezierTreeAIComponent::Node n;
                n.m_pos = Vec3d(treeNode(b, k, 0), 0.f);
                n.m_angle = MTH_PIBY2;
                n.m_tangentLength = 0.5f;
                branch.m_nodes.push_back(n);
            }
            tree->m_branches.push_back(branch);
        }
        owner->addComponent(tree);
        tree->onActorLoaded(Pickable::HotReloadType(0));
        tree->m_renderer.m_textureId = ResourceID(&texture);
        tree->onResourceReady();
    }
    ~TreeWorld() {
        delete owner;
        texture.m_atlas = nullptr;
    }
    void frame(u32 n) {
        // The nodes sway as tweens would move them.
        for (u32 b = 0; b < TreeBranches; ++b)
            for (u32 k = 0; k < TreeNodes; ++k)
                tree->m_branches[b].m_nodes[k].m_pos = Vec3d(treeNode(b, k, n), 0.f);
        tree->Update(1.f / 60.f);
        tree->Draw();
    }

    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld world;
    ActorsManager actors;
    Texture texture;
    UVAtlas atlas;
    Bor_BezierTreeAIComponent_Template tpl;
    Actor* owner = nullptr;
    Bor_BezierTreeAIComponent* tree = nullptr;
};

void BM_BezierTreeFrame(benchmark::State& state) {
    installCountingHooks();
    TreeWorld w;
    u32 n = 0;
    w.frame(n++); // the first frame finds everything sized
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        w.frame(n++);
    s_counting = false;
    benchmark::DoNotOptimize(w.tree->m_branches[0].m_visibleLength);
    state.counters["allocations"] = f64(s_allocations);
    state.counters["segments"] = f64(w.tree->m_branches[0].m_segmentCount);
}
BENCHMARK(BM_BezierTreeFrame);

// The same curves rebuilt and walked without the component: the points
// through the placement, 5 samples per edge, the polyline's points by
// continued cursors on both sides, 3 box samples per edge.
void BM_BezierCurvesPlainLoop(benchmark::State& state) {
    installCountingHooks();
    BezierCurve curves[TreeBranches];
    std::vector<Vec2d> points(2 * 64 + 3);
    u32 n = 0;
    const auto rebuild = [&](u32 frame) {
        f32 acc = 0.f;
        for (u32 b = 0; b < TreeBranches; ++b) {
            BezierCurve& c = curves[b];
            c.m_points.resize(TreeNodes + 1);
            c.m_points[0] = BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 1.f, 0.f));
            for (u32 k = 0; k < TreeNodes; ++k) {
                const Vec3d p(treeNode(b, k, frame), 0.f);
                c.m_points[k + 1] = BezierCurve::Point(p, p - Vec3d(0.f, 0.5f, 0.f), p + Vec3d(0.f, 0.5f, 0.f));
            }
            c.buildEdges(5);
            const f32 length = c.getTotalLength();
            const u32 segments = std::min<u32>(64, std::max<u32>(1, u32(length * 2.f)));
            u32 edge = 0, sample = 0;
            for (u32 i = 0; i <= segments; ++i) {
                const f32 d = length * f32(i) / f32(segments);
                c.getEdgeIndexAtDistance(edge, sample, d);
                const u32 e = edge == BezierCurve::InvalidIndex ? c.getEdgeCount() - 1 : edge;
                f32 t = c.m_edges[e].getTAtDistance(sample, d);
                t = t < 0.f ? 1.f : t;
                const Vec3d pos = c.m_edges[e].getPos(t);
                const Vec3d tan = c.m_edges[e].getTangent(t);
                const f32 l = std::sqrt(tan.sqrnorm());
                const Vec2d nrm = l > 0.f ? Vec2d(-tan.y / l, tan.x / l) * 0.2f : Vec2d(0.f, 0.f);
                points[i] = pos.truncateTo2D() + nrm;
                points[2 * segments + 1 - i] = pos.truncateTo2D() - nrm;
            }
            for (const BezierCurve::Edge& e : c.m_edges)
                for (f32 t = 0.f; t < 1.f; t += 0.34f)
                    acc += e.getPos(t).x;
        }
        benchmark::DoNotOptimize(points.data());
        return acc;
    };
    rebuild(n++);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        benchmark::DoNotOptimize(rebuild(n++));
    s_counting = false;
    state.counters["allocations"] = f64(s_allocations);
}
BENCHMARK(BM_BezierCurvesPlainLoop);

} // namespace

namespace {

constexpr u32 FieldLocks = 6;

// The one world the locks' link paths look through.
struct FieldPathWorld : SceneObjectPathWorlds {
    World* world = nullptr;
    u32 getWorldCount() const override { return world ? 1u : 0u; }
    World* getWorldAt(u32) const override { return world; }
};

// A force field linked "Lock" to six live enemies around it (bare actors:
// nobody answers their dead queries), locked for good.
struct FieldWorld : FieldPathWorld {
    FieldWorld() {
        objectIds.setTimeFunction(&getConsoleTime);
        BaseObjectFactory::create();
        SceneManager::create();
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        scene = Scene::CreateNewObjectStatic();
        scene->setPath(Path("world/bench/field.isc"));
        world = World::CreateNewObjectStatic();
        world->addScene(scene);
        SceneObjectPathUtils::setWorlds(this);
        owner = add("field", Vec2d(0.f, 0.f));
        LinkComponent* link = new LinkComponent();
        owner->addComponent(link);
        for (u32 i = 0; i < FieldLocks; ++i) {
            const f32 a = MTH_2PI * f32(i) / f32(FieldLocks);
            char name[16];
            std::snprintf(name, sizeof name, "lock_%u", i);
            add(name, Vec2d(4.f * std::cos(a), 3.f + 2.f * std::sin(a)));
            link->getChildren().push_back(ChildEntry(ObjectPath(name)));
            link->getChildren().back().addTag(StringID("Lock"), String8(""));
        }
        scene->flushPending(0);
        tpl.m_fieldRadius = 0.5f;
        tpl.m_tetherSegmentLength = 0.1f;
        field = static_cast<Bor_ForceFieldComponent*>(tpl.createComponent());
        field->setTemplate(&tpl);
        owner->addComponent(field);
        field->onActorLoaded(Pickable::HotReloadType(0));
    }
    ~FieldWorld() {
        SceneObjectPathUtils::setWorlds(nullptr);
        delete world;
        delete scene;
        SceneManager::destroy();
        BaseObjectFactory::destroy();
    }
    Actor* add(const char* name, const Vec2d& at) {
        Actor* a = new Actor();
        a->setUserFriendly(String8(name));
        a->setLocalInitialPos(Vec3d(at.x, at.y, 0.f));
        a->setPos(Vec3d(at.x, at.y, 0.f));
        scene->registerPickable(a);
        return a;
    }
    void frame() {
        field->Update(1.f / 60.f);
        field->Draw();
    }

    IdServer ids;
    ObjectIdServer objectIds;
    PhysWorld physics;
    ActorsManager actors;
    Scene* scene = nullptr;
    Bor_ForceFieldComponent_Template tpl;
    Actor* owner = nullptr;
    Bor_ForceFieldComponent* field = nullptr;
};

// The field's frame: the lock list and each lock's alive tests, the push's
// phantom query, and per living lock its tether (two 11-point lengths) and
// its two patches drawn.
void BM_ForceFieldFrame(benchmark::State& state) {
    installCountingHooks();
    FieldWorld w;
    w.frame(); // the first frame locks it and sizes everything
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        w.frame();
    s_counting = false;
    benchmark::DoNotOptimize(w.field->getTime());
    state.counters["allocations"] = f64(s_allocations);
    state.counters["locked"] = f64(w.field->isLocked());
    state.counters["locks"] = f64(w.field->getLockData().size());
}
BENCHMARK(BM_ForceFieldFrame);

// Its draw alone: the alive test and the tether of each lock, the patches.
void BM_ForceFieldDraw(benchmark::State& state) {
    installCountingHooks();
    FieldWorld w;
    w.frame();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        w.field->Draw();
    s_counting = false;
    state.counters["allocations"] = f64(s_allocations);
}
BENCHMARK(BM_ForceFieldDraw);

// The same 12 patches (their parameters computed once, from the field's
// own tethers) drawn by a plain loop.
void BM_ForceFieldPatchesPlainLoop(benchmark::State& state) {
    installCountingHooks();
    FieldWorld w;
    w.frame();
    std::vector<BezierPatchParams> params;
    for (const Bor_ForceFieldComponent::LockData& lock : w.field->getLockData()) {
        Bor_ForceFieldComponent::TetherParts tether;
        if (Actor* enemy = lock.m_lock.getActor(); enemy && w.field->computeTether(lock, enemy->get2DPos(), tether))
            for (const BezierPatchParams& part : tether.m_parts)
                params.push_back(part);
    }
    std::vector<BezierPatch> patches(params.size());
    for (size_t i = 0; i < params.size(); ++i)
        patches[i].drawPatch(params[i]);
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        for (size_t i = 0; i < params.size(); ++i)
            patches[i].drawPatch(params[i]);
    s_counting = false;
    benchmark::DoNotOptimize(patches.data());
    state.counters["allocations"] = f64(s_allocations);
    state.counters["patches"] = f64(params.size());
}
BENCHMARK(BM_ForceFieldPatchesPlainLoop);

} // namespace

// Eight activation-sequence beams measured and drawn per frame (their
// control points, the 100-chord length, the strip record and the drawer),
// beside the 100-chord length alone on the same control points: the beams
// should cost within 1.5x of the length, with no allocation once warm.
namespace {

constexpr u32 Beams = 8;

struct BeamFrame {
    BeamFrame() {
        m_tpl.m_swingPeriod1 = 0.9f;
        for (u32 i = 0; i < Beams; ++i) {
            m_visuals[i].setTemplate(&m_tpl);
            m_visuals[i].setBeamEnds(Vec2d(f32(i) * 3.f, 4.f), Vec2d(f32(i) * 3.f + 1.5f, 0.f));
        }
    }
    f32 frame() {
        f32 sum = 0.f;
        for (u32 i = 0; i < Beams; ++i) {
            const BezierPatchParams params = m_visuals[i].makePatchParams();
            m_patches[i].drawPatch(params);
            sum += params.m_uvEnd.x;
        }
        return sum;
    }
    Bor_ActivationSequenceVisualComponent_Template m_tpl;
    Bor_ActivationSequenceVisualComponent m_visuals[Beams];
    BezierPatch m_patches[Beams];
};

void BM_ActivationBeamsFrame(benchmark::State& state) {
    benchsupport::installCountingHooks();
    BeamFrame beams;
    f32 sum = beams.frame(); // warm
    benchsupport::s_allocations = 0;
    benchsupport::s_counting = true;
    for (auto _ : state) {
        sum += beams.frame();
        benchmark::DoNotOptimize(sum);
    }
    benchsupport::s_counting = false;
    state.SetItemsProcessed(state.iterations() * Beams);
    state.counters["allocations"] = double(benchsupport::s_allocations);
}
BENCHMARK(BM_ActivationBeamsFrame);

void BM_ActivationBeamsLengthOnly(benchmark::State& state) {
    BeamFrame beams;
    Bezier4<Vec2d> curves[Beams];
    for (u32 i = 0; i < Beams; ++i) {
        Vec2d p[4];
        beams.m_visuals[i].computeControlPoints(p);
        curves[i] = Bezier4<Vec2d>(p[0], p[1], p[2], p[3]);
    }
    f32 sum = 0.f;
    for (auto _ : state) {
        for (u32 i = 0; i < Beams; ++i)
            sum += curves[i].getLength(Bor_ActivationSequenceVisualComponent::LengthSteps);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * Beams);
}
BENCHMARK(BM_ActivationBeamsLengthOnly);

} // namespace

BENCHMARK_MAIN();
