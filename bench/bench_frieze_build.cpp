// The frieze edge list: copyEdgeFromPolyline and buildEdgeList on 100,
// 1,000 and 10,000 points, as a gentle wave (no merge) and as a zig-zag
// whose short edges snap, with ns per point, the iterations and the
// allocations per call besides the list; beside them, a plain loop that
// copies the same points into edge records with their direction and
// normal. And 1,000 built static friezes over 100 world frames: frieze
// updates and allocations.
//
// Whole builds (executeRecomputeData) of the Generic and Extremity methods
// on 100- and 1,000-edge friezes, in vertices per second, beside a plain
// loop that writes as many VertexPCT vertices and 16-bit indices into
// arrays (the memory-write limit). And 1,000 static friezes drawn per
// frame beside 1,000 plain addPrimitiveInZList calls of the same meshes,
// with the allocations of a warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/system/Time.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/FriezeConnectionResult.h"
#include "support/AllocationCounter.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

// Owns the servers and the resource manager that friezes work with, plus a config it only points
// at. The ID servers are made before the resource manager. The config's fields are filled in by
// hand and m_isLoaded is set last, once they hold their values.
struct World {
    World() {
        ids = new IdServer();
        objectIds = new ObjectIdServer();
        objectIds->setTimeFunction(&getConsoleTime);
        resources = new ResourceManager();
        ResourceID id = resources->newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path("fcg/bench.fcg"));
        config = static_cast<FriseConfig*>(id.getResource());
        config->m_height = 0.05f;
        config->m_textureConfigs.resize(1);
        config->m_textureConfigs[0].m_path = String("tex/a.tga");
        // All 17 entries are 0, the only valid index into m_textureConfigs after the resize to one
        // element. An entry of 1 would need a second texture config.
        config->m_textureConfigIndexByAngle.assign(17, 0);
        config->m_isLoaded = 1;
    }
    // Pending resource operations are flushed while the manager still exists, then the objects go
    // in the reverse order of their creation. The config is not deleted here, since it was
    // obtained through the resource manager.
    ~World() {
        resources->flushPendingOps();
        delete resources;
        delete objectIds;
        delete ids;
    }
    IdServer* ids;
    ObjectIdServer* objectIds;
    ResourceManager* resources;
    FriseConfig* config;
};

// Built on the first call and shared by every later one, so the setup happens once per process.
// Code that creates a frieze calls this first, directly or through drawnConfig, so that the
// servers are there.
World& world() {
    static World w;
    return w;
}

// Returns a frieze that the caller must delete. It has n points, so an open line gives n - 1
// edges. The zig-zag starts (0, 0), (0.05, 0.05), (2, 0), (2.05, 0.05): each pair of points lies
// 0.05 apart on both axes, and the pairs begin 2 apart. The last calls ready the data for
// copyEdgeFromPolyline without running a whole build.
Frise* makeFrieze(int n, bool zigzag) {
    world();
    Frise* f = new Frise();
    for (int i = 0; i < n; ++i) {
        // The zig-zag alternates long and 0.05-long edges that snap.
        const Vec2d p = zigzag ? Vec2d(f32(i / 2) * 2.f + (i % 2) * 0.05f, (i % 2) ? 0.05f : 0.f)
                               : Vec2d(f32(i), std::sin(f32(i) * 0.05f));
        f->getPointsList().addPoint(p);
    }
    f->getPointsList().executeRecomputeData();
    f->setFriseConfig(Path("fcg/bench.fcg"));
    f->initDatas();
    f->checkDataConsistency();
    return f;
}

// Times the two edge-list steps on one frieze made beforehand. The list has room for n edges
// before counting starts, so its growth to that size stays out of the allocation figure. The
// library may call this function several times with different iteration counts, so all totals are
// local and start from zero.
void BM_EdgeList(benchmark::State& state, bool zigzag) {
    const int n = int(state.range(0));
    Frise* f = makeFrieze(n, zigzag);
    installCountingHooks();
    Frise::EdgeList list;
    list.reserve(u32(n));
    u64 allocations = 0;
    u64 calls = 0;
    for (auto _ : state) {
        list.clear();
        s_allocations = 0;
        // Counting is on only around the two measured calls, which keeps the benchmark library's
        // own allocations out. The order matters, as buildEdgeList works on the list that
        // copyEdgeFromPolyline has just filled.
        s_counting = true;
        f->copyEdgeFromPolyline(list);
        f->buildEdgeList(list, 1);
        s_counting = false;
        allocations += s_allocations;
        ++calls;
        benchmark::DoNotOptimize(list.data());
    }
    // kIsRate divides the points handled by the elapsed time and kInvert turns that into seconds
    // per point. For example, 100 points over 1,000 calls in 1 ms is 100,000,000 points per
    // second, or 0.00000001 s, which reads as 10 ns.
    state.counters["ns_per_point"] =
        benchmark::Counter(double(n) * double(calls), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // This and the edge count below come from static state of Frise, not from f, so they must be
    // read before another frieze is processed. They describe the last call, not a sum over the
    // iterations.
    state.counters["iterations"] = double(Frise::getLastEdgeIterations());
    state.counters["allocations_per_call"] = calls ? double(allocations) / double(calls) : 0.0;
    state.counters["edges"] = double(Frise::m_recomputeData.m_edgeListCount);
    delete f;
}

void BM_EdgeListWave(benchmark::State& state) { BM_EdgeList(state, false); }
void BM_EdgeListZigZag(benchmark::State& state) { BM_EdgeList(state, true); }
BENCHMARK(BM_EdgeListWave)->Arg(100)->Arg(1000)->Arg(10000);
BENCHMARK(BM_EdgeListZigZag)->Arg(100)->Arg(1000)->Arg(10000);

// The peer: the same points into edge records with direction and normal.
void BM_PlainEdgeCopy(benchmark::State& state) {
    const int n = int(state.range(0));
    Frise* f = makeFrieze(n, false);
    const PolyPointList& points = f->getPointsList();
    std::vector<Frise::edgeFrieze> list;
    list.reserve(size_t(n));
    for (auto _ : state) {
        list.clear();
        // Written as i + 1 < count because the count is unsigned: count - 1 would wrap to a huge
        // value for an empty list. With 100 points, 99 edges are written.
        for (u32 i = 0; i + 1 < points.getPosCount(); ++i) {
            Frise::edgeFrieze e;
            e.m_pos = points.getPosAt(i);
            e.m_vector = points.getPosAt(i + 1) - e.m_pos;
            const f32 l = std::sqrt(e.m_vector.x * e.m_vector.x + e.m_vector.y * e.m_vector.y);
            // A zero-length edge takes the default vector instead of dividing by zero. The normal
            // is the direction turned a quarter turn to the left, so (1, 0) gives (0, 1).
            e.m_direction = l > 0.f ? e.m_vector * (1.f / l) : Vec2d();
            e.m_normal = Vec2d(-e.m_direction.y, e.m_direction.x);
            list.push_back(e);
        }
        benchmark::DoNotOptimize(list.data());
    }
    // Divides by points rather than by the n - 1 edges written, so that the figure compares
    // directly with the one from BM_EdgeList.
    state.counters["ns_per_point"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    delete f;
}
BENCHMARK(BM_PlainEdgeCopy)->Arg(100)->Arg(1000)->Arg(10000);

// 1,000 built static friezes: a world frame asks each whether it joins an
// update group; none does, and nothing allocates.
void BM_StaticFriezesFrames(benchmark::State& state) {
    std::vector<Frise*> friezes;
    for (int i = 0; i < 1000; ++i) {
        Frise* f = makeFrieze(4, false);
        // The build is finished here, before the timed loop, so the frames see only friezes that
        // are already built.
        f->forceRecomputeData();
        friezes.push_back(f);
    }
    installCountingHooks();
    u64 joined = 0;
    u64 allocations = 0;
    for (auto _ : state) {
        s_allocations = 0;
        s_counting = true;
        // One iteration is 100 frames over 1,000 friezes, so 100,000 calls. The comparison binds
        // tighter than the addition, so joined grows by one for each result other than 2, and it
        // sums over all iterations.
        for (int frame = 0; frame < 100; ++frame)
            for (Frise* f : friezes)
                joined += f->addObjectInGroupForUpdate(nullptr, 1) != 2;
        s_counting = false;
        allocations += s_allocations;
    }
    state.counters["frieze_updates"] = double(joined);
    state.counters["allocations"] = double(allocations);
    for (Frise* f : friezes)
        delete f;
}
BENCHMARK(BM_StaticFriezesFrames);

// --- builds and draws with a renderer --------------------------------------------

MemoryGFXAdapter& renderer() {
    // Created on first use and never deleted, so the adapter stays valid while other static
    // objects are destroyed at exit.
    static MemoryGFXAdapter* gfx = new MemoryGFXAdapter();
    return *gfx;
}

// Fills the config for one path with the given build method and a single texture. Callers run it
// before a frieze takes the same path in setFriseConfig, so the frieze meets a completed config.
FriseConfig* drawnConfig(const char* path, i32 method) {
    world();
    ResourceID id = world().resources->newResourceIDFromFile(Resource::ResourceType_FriseConfig, Path(path));
    FriseConfig* c = static_cast<FriseConfig*>(id.getResource());
    c->m_buildMethod = method;
    c->m_textureConfigs.resize(1);
    c->m_textureConfigs[0].m_path = String("tex/a.tga");
    c->m_textureConfigIndexByAngle.assign(17, 0);
    c->m_isLoaded = 1;
    return c;
}

// m straight edges along x (no corner: 2 (m + 1) strip vertices).
Frise* makeLine(int edges, const char* configPath) {
    // The inclusive loop gives edges + 1 points, 4 apart: 100 edges need 101 points and end at x =
    // 400. Nothing is built yet; the caller runs forceRecomputeData and owns the frieze.
    Frise* f = new Frise();
    for (int i = 0; i <= edges; ++i)
        f->getPointsList().addPoint(Vec2d(f32(i) * 4.f, 0.f));
    f->setFriseConfig(Path(configPath));
    return f;
}

void BM_Build(benchmark::State& state, const char* path, i32 method) {
    renderer();
    drawnConfig(path, method);
    const int edges = int(state.range(0));
    Frise* f = makeLine(edges, path);
    u64 vertices = 0;
    for (auto _ : state) {
        f->forceRecomputeData();
        // Reads through the mesh and its vertex buffer without a null check, so the build just
        // above must have produced both.
        vertices += f->getMeshStaticData()->m_mesh.m_vertexBuffer->m_vertexCount;
        // This flush lies inside the timed loop, so the vertex rate covers it as well as the
        // build.
        Frise::flushGraphicData();
    }
    state.counters["vertices_per_s"] = benchmark::Counter(double(vertices), benchmark::Counter::kIsRate);
    state.counters["vertices"] = double(f->getMeshStaticData()->m_mesh.m_vertexBuffer->m_vertexCount);
    delete f;
    for (int i = 0; i < 4; ++i)
        Frise::flushGraphicData();
}
void BM_BuildGeneric(benchmark::State& state) { BM_Build(state, "fcg/bench_generic.fcg", FriseConfig::Build_Generic); }
void BM_BuildExtremity(benchmark::State& state) {
    BM_Build(state, "fcg/bench_extremity.fcg", FriseConfig::Build_Extremity);
}
BENCHMARK(BM_BuildGeneric)->Arg(100)->Arg(1000);
BENCHMARK(BM_BuildExtremity)->Arg(100)->Arg(1000);

// The collision and filling steps of the same Generic frieze, alone, on its
// built edge list (the build above holds both and its mesh): polyline
// points left, and allocations per call.
FriseConfig* groundConfig(const char* path) {
    FriseConfig* c = drawnConfig(path, FriseConfig::Build_Generic);
    c->m_collision.m_build = 1;
    c->m_textureConfigs[0].m_collision.m_build = 1;
    // Growing to two entries keeps the settings of entry 0 made above. Entry 1 has to exist before
    // it gets its path and before m_fillTextureIndex names it.
    c->m_textureConfigs.resize(2);
    c->m_textureConfigs[1].m_path = String("tex/fill.tga");
    c->m_fillTextureIndex = 1;
    c->m_fillScale = Vec2d(4.f, 4.f);
    return c;
}

// Input for the steps that are timed alone. The frieze is a plain pointer with no destructor
// behind it, so each benchmark deletes it itself.
struct BuiltEdges {
    Frise* frieze = nullptr;
    Frise::EdgeList edges;
    Frise::EdgeRunList runs;
};

// A built frieze, straight or a closed circle, and its edge list as the
// build left it (one run of texture 0).
void buildEdges(BuiltEdges& b, const char* path, int edges, bool closed) {
    renderer();
    groundConfig(path);
    b.frieze = new Frise();
    if (closed) {
        // A looped circle of `edges` edges 4 long.
        const f32 radius = f32(edges) * 4.f / 6.2831853f;
        // Stops one step before the full turn, so the first point is not added twice: with 100
        // edges the last point lies at 99/100 of the circle. setLoop then marks the list as
        // closed.
        for (int i = 0; i < edges; ++i) {
            const f32 a = 6.2831853f * f32(i) / f32(edges);
            b.frieze->getPointsList().addPoint(Vec2d(radius * std::cos(a), radius * std::sin(a)));
        }
        b.frieze->getPointsList().setLoop(1);
    } else {
        for (int i = 0; i <= edges; ++i)
            b.frieze->getPointsList().addPoint(Vec2d(f32(i) * 4.f, 0.f));
    }
    b.frieze->setFriseConfig(Path(path));
    // The full build runs first, so the frieze holds its built data. The calls after it then make
    // the edge list again, this time into b.edges, where the benchmark can keep it.
    b.frieze->forceRecomputeData();
    b.frieze->initDatas();
    b.frieze->checkDataConsistency();
    b.frieze->copyEdgeFromPolyline(b.edges);
    b.frieze->buildEdgeList(b.edges, 1);
    // The run starts at edge 0 and takes its length from the static count, so it must be made
    // straight after buildEdgeList, before another frieze can change that count.
    b.runs.push_back(Frise::edgeRun{0, Frise::m_recomputeData.m_edgeListCount, 0, 0, 1.f});
}

void BM_CollisionSteps(benchmark::State& state) {
    BuiltEdges b;
    buildEdges(b, "fcg/bench_collision.fcg", int(state.range(0)), false);
    Frise::CollisionRunList collisionRuns;
    installCountingHooks();
    u64 allocations = 0;
    u64 calls = 0;
    for (auto _ : state) {
        s_allocations = 0;
        s_counting = true;
        // The run list decides whether there is anything to build: on a false result the two later
        // steps are skipped. Otherwise the collision is built from the runs and then finalized, in
        // that order.
        if (b.frieze->buildCollisionRunList(b.edges, b.runs, collisionRuns)) {
            b.frieze->buildCollision_EdgeRunList(b.edges, b.runs, collisionRuns);
            b.frieze->finalizeCollisionList();
        }
        s_counting = false;
        allocations += s_allocations;
        ++calls;
    }
    const SafeArray<PolyLine*>* polylines = b.frieze->getStaticCollisions();
    state.counters["polylines"] = polylines ? double(polylines->size()) : 0.0;
    // Gives the point count of the first polyline only, and 0 when the list is null or empty, so
    // that element 0 is never read from an empty list.
    state.counters["points"] = polylines && polylines->size() ? double((*polylines)[0]->getPosCount()) : 0.0;
    state.counters["allocations_per_call"] = calls ? double(allocations) / double(calls) : 0.0;
    delete b.frieze;
    for (int i = 0; i < 4; ++i)
        Frise::flushGraphicData();
}
BENCHMARK(BM_CollisionSteps)->Arg(100)->Arg(1000);

void BM_FillingStep(benchmark::State& state) {
    BuiltEdges b;
    buildEdges(b, "fcg/bench_filling.fcg", int(state.range(0)), true);
    Frise::StaticVertexList vertices;
    // Sized from the static element count that buildEdges has just left. buildFilling receives
    // only a raw pointer to these lists and no length, so the vector must be large enough
    // beforehand.
    std::vector<Frise::IndexList> lists(Frise::m_recomputeData.m_staticElementCount + 1);
    installCountingHooks();
    u64 allocations = 0;
    u64 calls = 0;
    for (auto _ : state) {
        // Each pass starts from empty output; otherwise vertices would pile up and the reported
        // count would grow with the iterations. The clearing is timed but not counted for
        // allocations.
        vertices.clear();
        for (Frise::IndexList& l : lists)
            l.clear();
        s_allocations = 0;
        s_counting = true;
        benchmark::DoNotOptimize(b.frieze->buildFilling(b.edges, b.runs, vertices, lists.data()));
        s_counting = false;
        allocations += s_allocations;
        ++calls;
    }
    state.counters["vertices"] = double(vertices.size());
    state.counters["allocations_per_call"] = calls ? double(allocations) / double(calls) : 0.0;
    delete b.frieze;
    for (int i = 0; i < 4; ++i)
        Frise::flushGraphicData();
}
BENCHMARK(BM_FillingStep)->Arg(100)->Arg(1000);

// 1,000 friezes laid end to end: the junction search, beside a loop over the
// same frieze pairs that only tests their boxes (the pruning floor).
std::vector<Frise*> endToEnd(int count) {
    renderer();
    // Replaces the index 1 set by groundConfig with -1, which names no texture entry. These
    // friezes are single straight edges and enclose no area to fill.
    groundConfig("fcg/bench_connect.fcg")->m_fillTextureIndex = -1;
    std::vector<Frise*> friezes;
    for (int i = 0; i < count; ++i) {
        Frise* f = new Frise();
        // Frieze i runs from 4i to 4(i + 1), so its end is exactly the start of the next: frieze 0
        // covers 0 to 4 and frieze 1 covers 4 to 8. A thousand friezes share 999 such points.
        f->getPointsList().addPoint(Vec2d(f32(i) * 4.f, 0.f));
        f->getPointsList().addPoint(Vec2d(f32(i + 1) * 4.f, 0.f));
        f->setFriseConfig(Path("fcg/bench_connect.fcg"));
        f->forceRecomputeData();
        friezes.push_back(f);
    }
    return friezes;
}

// Deletes the friezes but leaves their pointers in the vector, so callers must not use it
// afterwards.
void release(std::vector<Frise*>& friezes) {
    for (Frise* f : friezes)
        delete f;
    for (int i = 0; i < 4; ++i)
        Frise::flushGraphicData();
}

void BM_CheckConnections(benchmark::State& state) {
    std::vector<Frise*> friezes = endToEnd(1000);
    // checkConnections takes an array of Pickable pointers, and an array of Frise pointers cannot
    // stand in for one. The range constructor converts each pointer once, outside the timing.
    std::vector<Pickable*> list(friezes.begin(), friezes.end());
    Vector<FriezeConnectionResult> results;
    results.reserve(1000);
    installCountingHooks();
    u64 allocations = 0;
    u64 calls = 0;
    for (auto _ : state) {
        results.clear();
        s_allocations = 0;
        s_counting = true;
        Frise::checkConnections(list.data(), u32(list.size()), results);
        s_counting = false;
        allocations += s_allocations;
        ++calls;
    }
    state.counters["junctions"] = double(results.size());
    state.counters["allocations_per_call"] = calls ? double(allocations) / double(calls) : 0.0;
    release(friezes);
}
BENCHMARK(BM_CheckConnections);

void BM_FriezePairBoxes(benchmark::State& state) {
    std::vector<Frise*> friezes = endToEnd(1000);
    for (auto _ : state) {
        u32 overlaps = 0;
        for (Frise* a : friezes) {
            AABB boxA = a->updateAbsoluteAABB();
            // Only the first box of a pair is grown, which is enough to make touching neighbours
            // overlap: a box ending at x = 4 now reaches 4.1, past a neighbour that begins at 4.
            boxA.m_min -= Vec2d(0.1f, 0.1f);
            boxA.m_max += Vec2d(0.1f, 0.1f);
            // Each pair is tested from both sides and a frieze is never tested against itself, so
            // 1,000 friezes make 999,000 box tests per iteration.
            for (Frise* b : friezes)
                overlaps += b != a && boxA.checkOverlap(b->updateAbsoluteAABB());
        }
        benchmark::DoNotOptimize(overlaps);
    }
    release(friezes);
}
BENCHMARK(BM_FriezePairBoxes);

// The limit: 2 (m + 1) vertices and 6 m indices written into arrays.
void BM_PlainVertexWrite(benchmark::State& state) {
    const u32 edges = u32(state.range(0));
    std::vector<VertexPCT> vertices(2 * (edges + 1));
    std::vector<u16> indices(6 * edges);
    u64 written = 0;
    for (auto _ : state) {
        for (u32 i = 0; i <= edges; ++i) {
            VertexPCT& down = vertices[2 * i];
            VertexPCT& up = vertices[2 * i + 1];
            down.m_pos = Vec3d(f32(i) * 4.f, -1.f, 0.f);
            up.m_pos = Vec3d(f32(i) * 4.f, 1.f, 0.f);
            down.m_color = up.m_color = 0xFFFFFFFFu;
            down.m_uv = Vec2d(f32(i), 1.f);
            up.m_uv = Vec2d(f32(i), 0.f);
        }
        for (u32 i = 0; i < edges; ++i) {
            // Indices are 16 bits wide. The highest is 2 * edges + 1, which is 2,001 for 1,000
            // edges; beyond 32,767 edges the casts would wrap.
            const u16 d0 = u16(2 * i), u0 = u16(2 * i + 1), d1 = u16(2 * i + 2), u1 = u16(2 * i + 3);
            u16* q = &indices[6 * i];
            // Two triangles per edge share the diagonal from d0 to u1. Edge 0 writes 0, 1, 3 and
            // 0, 3, 2.
            q[0] = d0, q[1] = u0, q[2] = u1, q[3] = d0, q[4] = u1, q[5] = d1;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::DoNotOptimize(indices.data());
        written += vertices.size();
    }
    state.counters["vertices_per_s"] = benchmark::Counter(double(written), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PlainVertexWrite)->Arg(100)->Arg(1000);

// One view with a camera and 1,000 built friezes, shared by both draw benchmarks. The renderer and
// the config come first because the friezes depend on them, and every frieze is built here so that
// the benchmarks time no builds.
struct DrawScene {
    DrawScene() {
        renderer();
        drawnConfig("fcg/bench_draw.fcg", FriseConfig::Build_Generic);
        view = View::createView("bench_frieze_draw", 1, 0);
        view->createCamera();
        view->getCamera()->forcePosition(Vec3d(0.f, 0.f, 50.f));
        view->getCamera()->startFrame();
        for (int i = 0; i < 1000; ++i) {
            Frise* f = makeLine(4, "fcg/bench_draw.fcg");
            // Places the friezes on a grid of 40 columns and 25 rows around the origin: number 0
            // sits at (-20, -12) and number 999 at (19, 12).
            f->setPos(Vec3d(f32(i % 40) - 20.f, f32(i / 40) - 12.f, 0.f));
            f->forceRecomputeData();
            friezes.push_back(f);
        }
    }
    View* view;
    std::vector<Frise*> friezes;
};

DrawScene& drawScene() {
    static DrawScene scene;
    return scene;
}

void BM_DrawStaticFriezes(benchmark::State& state) {
    DrawScene& scene = drawScene();
    GFX_Zlist& list = renderer().getMainZList();
    installCountingHooks();
    u64 allocations = 0;
    u64 frames = 0;
    for (auto _ : state) {
        s_allocations = 0;
        s_counting = true;
        for (Frise* f : scene.friezes)
            f->draw();
        s_counting = false;
        // The bookkeeping below is kept out of the timing. The queue count must be read before the
        // reset empties the list, and without the reset each frame would add its primitives to
        // those of the frames before.
        state.PauseTiming();
        if (frames)
            allocations += s_allocations; // the first frame warms the lists
        ++frames;
        state.counters["queued"] = double(list.getCount());
        list.ZList_reset();
        Frise::UpdateAllAnimations(1.f / 60.f);
        state.ResumeTiming();
    }
    // The first frame was left out of the sum, so the divisor is frames - 1: 101 frames give an
    // average over 100. With a single frame the result is 0 instead of a division by zero.
    state.counters["allocations_per_warm_frame"] = frames > 1 ? double(allocations) / double(frames - 1) : 0.0;
}
BENCHMARK(BM_DrawStaticFriezes);

// The peer: the same meshes queued directly.
void BM_QueueMeshesDirectly(benchmark::State& state) {
    DrawScene& scene = drawScene();
    GFX_Zlist& list = renderer().getMainZList();
    MemoryGFXAdapter& gfx = renderer();
    // Bypasses Frise::draw and hands over the address of each built mesh, so the difference from
    // BM_DrawStaticFriezes is the cost of the frieze's own draw path. The queue is emptied outside
    // the timing here too.
    for (auto _ : state) {
        for (Frise* f : scene.friezes)
            gfx.addPrimitiveInZList(&f->getMeshStaticData()->m_mesh, GFX_ITF_MESH, nullptr, 0.f, 0, f->getRef());
        state.PauseTiming();
        list.ZList_reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_QueueMeshesDirectly);

} // namespace

// Expands to the definition of main, so it has to stand outside the unnamed namespace.
BENCHMARK_MAIN();
