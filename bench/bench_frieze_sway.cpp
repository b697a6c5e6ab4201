// Swaying and zone friezes. Per frame: 1,000 (and 100) animated friezes
// (getvParamsMeshAnim, two sine-cosine pairs each) and as many overlay
// friezes (setMeshOverlayDataMatrix, two pairs and eight offsets each) have
// their drawing parameters computed, with the allocations of a warm frame,
// beside a loop of as many sine-cosine pairs. Builds: the Archi, Pipe and
// Overlay builds (executeRecomputeData) of a 1,000-edge frieze beside the
// Generic build of the same points.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "FriezeBenchWorld.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/math/Trigonometry.h"
#include "core/system/Time.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/frieze/FriezeMeshAnimData.h"
#include "engine/frieze/FriezeMeshStaticData.h"
#include "engine/frieze/Frise.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/frieze/MeshOverlayData.h"
#include "engine/resources/ResourceManager.h"
#include "support/AllocationCounter.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

// Shared fixture for all the frieze cases: one texture with a two-entry atlas, plus configs that
// are filled in by path. A frieze names its config by path only, so both benchmarks that use
// friezes call config() with a path before makeWave() is given the same one.
struct World : FriezeBenchWorld {
    World() {
        texture = resources->newResourceIDFromFile(Resource::ResourceType_Texture, Path("tex/sway.tga"));
        atlas.addUV(0, UVdata(Vec2d(0.f, 0.f), Vec2d(0.25f, 0.5f)));
        atlas.addUV(1, UVdata(Vec2d(0.25f, 0.f), Vec2d(0.5f, 0.25f)));
        // The texture keeps a bare pointer to the atlas member, so this World has to outlive every
        // use of the texture.
        static_cast<Texture*>(texture.getResource())->m_atlas = &atlas;
    }
    FriseConfig* config(const char* path, i32 method, bool sway) {
        FriseConfig* c = FriezeBenchWorld::config(path, method, "tex/sway.tga");
        c->m_height = 0.5f;
        c->m_textureConfigs[0].m_textureId = texture;
        // Without sway the animation fields are not written here and keep whatever the base config
        // gave them.
        if (sway) {
            c->m_vertexAnim.m_speed = 2.f;
            c->m_vertexAnim.m_phaseSpeed = 0.05f;
            c->m_vertexAnim.m_cosPhaseStep = 0.3f;
            c->m_vertexAnim.m_sinPhaseStep = 0.7f;
            c->m_vertexAnim.m_rotationStep = 0.2f;
        }
        c->m_isLoaded = 1;
        return c;
    }
    ResourceID texture;
    UVAtlas atlas;
};

// Built on first use and never deleted, so the texture and atlas stay valid for every case in the
// run.
World& world() {
    static World* w = new World();
    return *w;
}

// A gentle wave of `edges` edges (an Archi or Pipe frieze stays in zone 0).
Frise* makeWave(int edges, const char* configPath) {
    Frise* f = new Frise();
    // The bound is inclusive because n edges need n + 1 points: 2 edges give points at x = 0, 4
    // and 8. The caller owns the returned frieze.
    for (int i = 0; i <= edges; ++i)
        f->getPointsList().addPoint(Vec2d(f32(i) * 4.f, std::sin(f32(i) * 0.3f)));
    f->setFriseConfig(Path(configPath));
    return f;
}

// --- per frame -------------------------------------------------------------------

void BM_SwayParamsFrame(benchmark::State& state) {
    const int FriezeCount = int(state.range(0));
    World& w = world();
    FriseConfig* anim = w.config("fcg/bench_sway_anim.fcg", FriseConfig::Build_Generic, true);
    FriseConfig* overlay = w.config("fcg/bench_sway_overlay.fcg", FriseConfig::Build_Overlay, true);
    std::vector<Frise*> animated, overlays;
    for (int i = 0; i < FriezeCount; ++i) {
        animated.push_back(makeWave(2, "fcg/bench_sway_anim.fcg"));
        overlays.push_back(makeWave(2, "fcg/bench_sway_overlay.fcg"));
        animated.back()->forceRecomputeData();
        overlays.back()->forceRecomputeData();
        // Each frieze gets a different step, 0 to 9.99 for 1,000 friezes, so they do not all
        // compute from the same value.
        animated.back()->update(f32(i) * 0.01f);
        overlays.back()->update(f32(i) * 0.01f);
    }
    installCountingHooks();
    u64 allocations = 0;
    f32 params[4];
    f32 sum = 0.f;
    for (auto _ : state) {
        // The count restarts each frame and is switched on only around the two loops, so the setup
        // above and the bookkeeping below stay out of it.
        s_allocations = 0;
        s_counting = true;
        for (Frise* f : animated) {
            FriezeMeshAnimData* data = f->getMeshAnimData();
            // The parameters go straight into the first mesh element's material; a frieze without
            // animation data writes to the local array instead, so the call is still timed.
            f->getvParamsMeshAnim(&anim->m_vertexAnim, data ? data->m_mesh.m_elements[0].m_material.m_params : params);
        }
        for (Frise* f : overlays)
            f->setMeshOverlayDataMatrix(&overlay->m_vertexAnim);
        s_counting = false;
        allocations += s_allocations;
        benchmark::ClobberMemory();
    }
    // Reads back the last of the eight offsets of each overlay, so that the results are used.
    for (Frise* f : overlays)
        if (const MeshOverlayData* data = f->getMeshOverlayData())
            sum += data->m_patchOffsets[7].x;
    benchmark::DoNotOptimize(sum);
    // A total over all iterations, not a mean per frame: a single allocating frame makes it
    // non-zero.
    state.counters["allocations"] = double(allocations);
    // 2 when the first frieze of each kind has its mesh data; a lower value means that one kind
    // ran without it.
    state.counters["meshes"] = double(animated.front()->getMeshAnimData() != nullptr) +
                               double(overlays.front()->getMeshOverlayData() != nullptr);
    for (Frise* f : animated)
        delete f;
    for (Frise* f : overlays)
        delete f;
    for (int i = 0; i < 4; ++i)
        Frise::flushGraphicData();
}
BENCHMARK(BM_SwayParamsFrame)->Arg(1000)->Arg(100);

// The peer: as many sine-cosine pairs as the frame above (2 per animated
// frieze, 2 per overlay frieze).
void BM_SinCosPairs(benchmark::State& state) {
    const int FriezeCount = int(state.range(0));
    // Four angles for each animated and overlay pair: 1,000 friezes of each kind give 4,000 angles
    // and 8,000 output floats.
    std::vector<f32> angles(2 * u32(FriezeCount) * 2);
    for (u32 i = 0; i < angles.size(); ++i)
        angles[i] = f32(i) * 0.01f;
    std::vector<f32> out(2 * angles.size());
    for (auto _ : state) {
        for (u32 i = 0; i < angles.size(); ++i)
            CosSin_0_2pi_a(angles[i], &out[2 * i], &out[2 * i + 1]);
        benchmark::ClobberMemory();
    }
    benchmark::DoNotOptimize(out.data());
}
BENCHMARK(BM_SinCosPairs)->Arg(1000)->Arg(100);

// --- builds ----------------------------------------------------------------------

void BM_Build(benchmark::State& state, const char* path, i32 method, bool sway, f32 density = 1.f) {
    // The config is completed before the frieze is made and first built; density must be set here
    // because config() does not touch it.
    world().config(path, method, sway)->m_overlayScaleY = density;
    Frise* f = makeWave(1000, path);
    u64 vertices = 0;
    for (auto _ : state) {
        f->forceRecomputeData();
        // The two kinds of mesh are tested separately, as which one exists depends on the build
        // method; a build that left both would add both.
        if (f->getMeshStaticData())
            vertices += f->getMeshStaticData()->m_mesh.m_vertexBuffer->m_vertexCount;
        if (f->getMeshOverlayData())
            vertices += f->getMeshOverlayData()->m_vertexBuffer->m_vertexCount;
        // Inside the timed loop, so the flush is part of each measured rebuild.
        Frise::flushGraphicData();
    }
    state.counters["vertices_per_s"] = benchmark::Counter(double(vertices), benchmark::Counter::kIsRate);
    // Static state shared by all friezes, so it describes the latest rebuild, which here is this
    // frieze's.
    state.counters["edges"] = double(Frise::m_recomputeData.m_edgeListCount);
    state.counters["vertices"] =
        double(f->getMeshStaticData()    ? f->getMeshStaticData()->m_mesh.m_vertexBuffer->m_vertexCount
               : f->getMeshOverlayData() ? f->getMeshOverlayData()->m_vertexBuffer->m_vertexCount
                                         : 0u);
    // Deleted only now, since the vertex counter above reads the frieze's meshes.
    delete f;
    for (int i = 0; i < 4; ++i)
        Frise::flushGraphicData();
}
void BM_BuildGeneric1000(benchmark::State& s) {
    BM_Build(s, "fcg/bench_zone_generic.fcg", FriseConfig::Build_Generic, false);
}
void BM_BuildArchi1000(benchmark::State& s) {
    BM_Build(s, "fcg/bench_zone_archi.fcg", FriseConfig::Build_Archi, false);
}
void BM_BuildPipe1000(benchmark::State& s) { BM_Build(s, "fcg/bench_zone_pipe.fcg", FriseConfig::Build_Pipe, false); }
// The one build with sway on and a density of 0. At four vertices a quad, 1,000 edges come to
// about 16,000 vertices.
void BM_BuildOverlay1000(benchmark::State& s) {
    // Quads a random step apart (about 4 per edge): one mesh below the
    // 65,536 vertices of 16-bit indices.
    BM_Build(s, "fcg/bench_zone_overlay.fcg", FriseConfig::Build_Overlay, true, 0.f);
}
BENCHMARK(BM_BuildGeneric1000);
BENCHMARK(BM_BuildArchi1000);
BENCHMARK(BM_BuildPipe1000);
BENCHMARK(BM_BuildOverlay1000);

} // namespace

// Kept outside the unnamed namespace because it defines the program's main.
BENCHMARK_MAIN();
