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
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/adapters/GFXAdapter.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/ParticleRandom.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "support/AllocationCounter.h"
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

} // namespace

BENCHMARK_MAIN();
