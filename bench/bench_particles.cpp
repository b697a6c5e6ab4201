// Particle generators in steady state: 8 complex-mode generators of 1000
// particles each (arc emission, acceleration, angular speed, two blending
// phases, atlas frames), each frame an update then a render on a renderer
// that only takes the mesh. Beside it in the same run:
// - a plain loop over the same particle records doing the same work
//   (velocity, position, angle, colour and size blend, 4 vertices written)
//   without the generator's flags, modes and calls; goal: within 2x;
// - the memory floor: a memcpy of the bytes the frame reads and writes (the
//   particle records and 96 bytes of vertices per particle);
// - allocations per warm frame (goal: 0).
// And the results stage's count displays: four displays pouring 999 Glets
// each as manual particles along their curves (each frame the generator's
// manual update, then the window of released particles not yet arrived
// moved along the curve, sized and switched on, then the render), beside
// the generator's own manual update of the same particles (the same calls
// with the positions given straight); goal: within 1.5x, the displays'
// records made once and 0 allocations per warm frame.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/ParticleRandom.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/events/ActorEvents.h"
#include "engine/events/EventManager.h"
#include "game/hud/Bor_PlayerScoreComponent.h"
#include "gameplay/links/LinkComponent.h"
#include "gameplay/sequence/BezierCurveComponent.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/ui/UITextBoxesComponent.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"
#include "tests/engine/adapters/HeapBufferGFXAdapter.h"

namespace {

using namespace ZOK;
using namespace benchsupport;

constexpr u32 Generators = 8;
constexpr u32 PerGenerator = 1000;
constexpr f32 Dt = 1.f / 60.f;

class MeshOnlyRenderer : public HeapBufferGFXAdapter {
public:
    void UnlockVertexBuffer(ZOK_VertexBuffer* vb) override { vb->m_lockedSize = 0; }
};

struct Scene {
    Scene() : texture(Path("fx/bench.tga")) {
        gfx.setResolution(812, 456);
        gfx.getVertexBufferManager().createDynamicRingVB(8u << 20, 32);
        gfx.createInternalBuffers();
        for (i32 i = 0; i < 4; ++i)
            atlas.addUV(i, UVdata(Vec2d(0.25f * f32(i), 0.f), Vec2d(0.25f * f32(i + 1), 1.f)));
        texture.m_atlas = &atlas;
        texture.setPhysicallyLoadedFlag(1);
        ParticleGeneratorParameters& p = tpl.m_params;
        p.setNumberPhase(2);
        p.m_phases[0].m_phaseTime = p.m_phases[1].m_phaseTime = 0.5f;
        p.m_phases[0].m_colorA = Color(1.f, 0.5f, 0.f, 1.f);
        p.m_phases[1].m_colorB = Color(0.f, 0.5f, 1.f, 0.5f);
        p.m_phases[1].m_sizeMax = Vec2d(2.f, 2.f);
        p.m_maxParticles = PerGenerator;
        p.m_emitCount = 0xFFFFFFFFu;
        p.m_emitPeriod = 0.001f;
        p.m_emitShape = ParticleGeneratorParameters::EmitShape_Arc;
        p.m_emitAngleMin = Angle(0.2f);
        p.m_emitAngleMax = Angle(2.9f);
        p.m_acceleration = Vec3d(0.f, -9.8f, 0.f);
        p.m_angularSpeed = Angle(1.5f);
        p.m_angularSpeedVariation = Angle(0.5f);
        p.m_disableLight = 1;
        tpl.m_animStart = 0;
        tpl.m_animEnd = 3;
        tpl.m_animFrameRate = 10.f;
        resetParticleRandom();
        for (u32 g = 0; g < Generators; ++g) {
            gens.push_back(std::make_unique<ZOK_ParticleGenerator>());
            gens.back()->init(&tpl);
            gens.back()->getParameters().m_texture = ResourceID(&texture);
            gens.back()->getParameters().m_position = Vec3d(f32(g) * 4.f, 0.f, 0.f);
        }
        for (int i = 0; i < 150; ++i)
            frame();
    }
    ~Scene() { texture.m_atlas = nullptr; }

    void frame() {
        for (auto& g : gens) {
            g->update(Dt, 0);
            g->render();
        }
        // The renderer takes the meshes and ends its frame.
        gfx.getMainZList().ZList_reset();
        GFXAdapter_VertexBufferManager& m = gfx.getVertexBufferManager();
        m.DynamicRingVBendFrame();
        m.DynamicRingVBendDraw(m.getDynamicRingFrameMark());
    }
    u32 live() const {
        u32 n = 0;
        for (const auto& g : gens)
            n += g->getLiveCount();
        return n;
    }

    MeshOnlyRenderer gfx;
    UVAtlas atlas;
    Texture texture;
    ZOK_ParticleGenerator_Template tpl;
    std::vector<std::unique_ptr<ZOK_ParticleGenerator>> gens;
};

Scene& scene() {
    static Scene* s = new Scene();
    return *s;
}

void BM_ParticleGenerators(benchmark::State& state) {
    installCountingHooks();
    Scene& s = scene();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        s.frame();
    s_counting = false;
    state.SetItemsProcessed(state.iterations() * s.live());
    state.counters["particles"] = double(s.live());
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
    state.counters["ns/particle"] = benchmark::Counter(double(s.live()), benchmark::Counter::kIsIterationInvariantRate |
                                                                             benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleGenerators)->Unit(benchmark::kMicrosecond);

// The same records, the same work, in a plain loop: no flags, modes, phases
// or calls.
void BM_PlainParticleLoop(benchmark::State& state) {
    const u32 n = Generators * PerGenerator;
    std::vector<ZOK_Particle> particles(n);
    for (u32 i = 0; i < n; ++i) {
        ZOK_Particle& p = particles[i];
        p.m_vel = Vec3d(std::cos(f32(i)), std::sin(f32(i)), 0.f);
        p.m_startColor = ParColor{255, 128, 0, 255};
        p.m_endColor = ParColor{0, 128, 255, 127};
        p.m_startSize = Vec2d(1.f, 1.f);
        p.m_endSize = Vec2d(2.f, 2.f);
        p.m_phaseDuration = 0.5f;
        p.m_angularSpeed = 1.5f;
        p.m_phaseStart = -0.25f * f32(i % 2);
    }
    std::vector<VertexPCT> vertices(4 * n);
    const Vec3d accel(0.f, -9.8f, 0.f);
    f32 t = 0.f;
    for (auto _ : state) {
        t += Dt;
        VertexPCT* out = vertices.data();
        for (ZOK_Particle& p : particles) {
            p.m_vel = p.m_vel + accel * Dt;
            p.m_pos = p.m_pos + p.m_vel * Dt;
            p.m_angle += Dt * p.m_angularSpeed;
            const f32 u = std::fmod(t - p.m_phaseStart, 0.5f) / p.m_phaseDuration;
            p.m_color.r = u8(f32(p.m_startColor.r) + (f32(p.m_endColor.r) - f32(p.m_startColor.r)) * u);
            p.m_color.g = u8(f32(p.m_startColor.g) + (f32(p.m_endColor.g) - f32(p.m_startColor.g)) * u);
            p.m_color.b = u8(f32(p.m_startColor.b) + (f32(p.m_endColor.b) - f32(p.m_startColor.b)) * u);
            p.m_color.a = u8(f32(p.m_startColor.a) + (f32(p.m_endColor.a) - f32(p.m_startColor.a)) * u);
            p.m_size = p.m_startSize + (p.m_endSize - p.m_startSize) * u;
            const UVdata uv(Vec2d(0.25f * f32(p.m_frame & 3), 0.f), Vec2d(0.25f * f32((p.m_frame & 3) + 1), 1.f));
            Quad_ToVB(out, p.m_angle, p.m_color.packed(), p.m_pos, p.m_size, uv, Vec2d(1.f, 1.f));
            out += 4;
        }
        benchmark::DoNotOptimize(vertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
    state.counters["ns/particle"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PlainParticleLoop)->Unit(benchmark::kMicrosecond);

// The bytes the frame reads and writes: the particle records (read and
// written back) and 96 bytes of vertices per particle.
void BM_ParticleMemoryFloor(benchmark::State& state) {
    const u32 n = Generators * PerGenerator;
    const size_t bytes = size_t(n) * (2 * sizeof(ZOK_Particle) + 4 * sizeof(VertexPCT));
    std::vector<u8> from(bytes, 1), to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::DoNotOptimize(to.data());
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * i64(bytes));
    state.counters["bytes/frame"] = double(bytes);
    state.counters["ns/particle"] =
        benchmark::Counter(double(n), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ParticleMemoryFloor)->Unit(benchmark::kMicrosecond);

// --- the results stage's count displays ----------------------------------------------

constexpr u32 Displays = 4;
constexpr u32 PouredGlets = Bor_PlayerScoreComponent::MaxShownScore;
// Long enough that no Glet arrives while the benchmark runs: every
// particle released stays in the window each frame moves.
constexpr f32 CurveLength = 1.0e6f;

struct Stage {
    Stage() : texture(Path("fx/glet.tga")) {
        EventManager::create();
        GameplayFactoryFiller::fillEventComponents(actors.getEventsFactory());
        gfx.setResolution(812, 456);
        gfx.getVertexBufferManager().createDynamicRingVB(8u << 20, 32);
        gfx.createInternalBuffers();
        texture.setPhysicallyLoadedFlag(1);
        ParticleGeneratorParameters& p = scoreTpl.m_particleGenerator.m_params;
        p.setNumberPhase(1);
        p.m_phases[0].m_phaseTime = 1000.f;
        p.m_maxParticles = PouredGlets;
        p.m_emitCount = 0;
        p.m_emitPeriod = 0.f;
        p.m_disableLight = 1;
        // All 999 out within a second.
        scoreTpl.m_releaseRate = 1200.f;
        for (u32 d = 0; d < Displays; ++d) {
            Actor* a = Actor::CreateNewObjectStatic();
            a->setPos(Vec3d(f32(d) * 3.f, 0.f, 0.f));
            zoktest::addLoadedComponent<UITextBoxesComponent>(*a, textTpl);
            BezierCurveComponent* curve = zoktest::addLoadedComponent<BezierCurveComponent>(*a, curveTpl);
            const f32 l = CurveLength;
            curve->getCurve().m_points.push_back(
                BezierCurve::Point(Vec3d(0.f, 0.f, 0.f), Vec3d(0.f, 0.f, 0.f), Vec3d(l / 3.f, l / 6.f, 0.f)));
            curve->getCurve().m_points.push_back(
                BezierCurve::Point(Vec3d(l, 0.f, 0.f), Vec3d(2.f * l / 3.f, l / 6.f, 0.f), Vec3d(l, 0.f, 0.f)));
            curve->init();
            zoktest::addLoadedComponent<LinkComponent>(*a, linkTpl);
            Bor_PlayerScoreComponent* score = zoktest::addLoadedComponent<Bor_PlayerScoreComponent>(*a, scoreTpl);
            score->getGenerator().getParameters().m_texture = ResourceID(&texture);
            score->setRankedPlayerCount(Displays);
            score->showPlayer(d, PouredGlets);
            EventTrigger pour;
            pour.m_activated = 1;
            a->onEvent(&pour);
            owners.push_back(a);
            displays.push_back(score);
        }
        // Every Glet out and on its way.
        for (int i = 0; i < 90; ++i)
            frame();
    }
    ~Stage() {
        for (Actor* a : owners)
            delete a;
        EventManager::destroy();
    }
    void frame() {
        for (Bor_PlayerScoreComponent* d : displays) {
            d->Update(Dt);
            d->Draw();
        }
        endFrame();
    }
    void endFrame() {
        gfx.getMainZList().ZList_reset();
        GFXAdapter_VertexBufferManager& m = gfx.getVertexBufferManager();
        m.DynamicRingVBendFrame();
        m.DynamicRingVBendDraw(m.getDynamicRingFrameMark());
    }
    u32 moving() const {
        u32 n = 0;
        for (const Bor_PlayerScoreComponent* d : displays)
            n += d->getReleasedCount() - d->getArrivedCount();
        return n;
    }

    IdServer ids;
    ObjectIdServer objectIds;
    ActorsManager actors;
    MeshOnlyRenderer gfx;
    Texture texture;
    UITextBoxesComponent_Template textTpl;
    BezierCurveComponent_Template curveTpl;
    LinkComponent_Template linkTpl;
    Bor_PlayerScoreComponent_Template scoreTpl;
    std::vector<Actor*> owners;
    std::vector<Bor_PlayerScoreComponent*> displays;
};

Stage& stage() {
    static Stage* s = new Stage();
    return *s;
}

void BM_ScoreDisplaysPouring(benchmark::State& state) {
    installCountingHooks();
    Stage& s = stage();
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state)
        s.frame();
    s_counting = false;
    u32 records = 0;
    for (const Bor_PlayerScoreComponent* d : s.displays)
        records += d->getParticleAllocations();
    state.SetItemsProcessed(state.iterations() * s.moving());
    state.counters["glets"] = double(s.moving());
    state.counters["allocations/frame"] = double(s_allocations) / double(state.iterations());
    state.counters["record_allocations"] = double(records);
    state.counters["ns/glet"] = benchmark::Counter(double(s.moving()), benchmark::Counter::kIsIterationInvariantRate |
                                                                           benchmark::Counter::kInvert);
}
BENCHMARK(BM_ScoreDisplaysPouring)->Unit(benchmark::kMicrosecond);

// The generator's own manual update of the same particles: four generators
// of 999 manual particles, each frame its update, then each particle sized,
// switched on and moved to a position and an angle given straight, then the
// render.
void BM_ManualParticlesPlain(benchmark::State& state) {
    Stage& s = stage();
    ZOK_ParticleGenerator gens[Displays];
    for (u32 d = 0; d < Displays; ++d) {
        gens[d].init(&s.scoreTpl.m_particleGenerator);
        gens[d].getParameters().m_texture = ResourceID(&s.texture);
        gens[d].getParameters().m_updateMode = ParticleGeneratorParameters::UpdateMode_Manual;
        gens[d].spawnNParticle(PouredGlets, 0.f);
    }
    f32 t = 0.f;
    for (auto _ : state) {
        t += Dt;
        for (u32 d = 0; d < Displays; ++d) {
            ZOK_ParticleGenerator& g = gens[d];
            g.startManualUpdate(Vec3d(f32(d) * 3.f, 0.f, 0.f));
            g.update(Dt, 0);
            for (u32 i = 0; i < PouredGlets; ++i) {
                const f32 x = t * 10.f + f32(i) * 0.01f;
                g.changeManualParticleSize(i, 1.f);
                g.changeManualParticleState(i, 1);
                // Each its own angle, turning from frame to frame, as the
                // displays' Glets along their curves.
                g.updateManualParticle(i, Vec3d(x, 0.5f * x, 0.f), Vec3d(0.9f, 0.45f, 0.f),
                                       0.46f + 0.001f * f32(i) + t);
            }
            g.render();
        }
        s.endFrame();
    }
    state.SetItemsProcessed(state.iterations() * Displays * PouredGlets);
    state.counters["ns/glet"] = benchmark::Counter(
        double(Displays * PouredGlets), benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_ManualParticlesPlain)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
