// Mesh drawing on the console renderer: one 1,000-triangle element replayed
// from its cached display list against the same element sent index by
// index through the direct emitters; and the patch tessellator's vertices
// per second beside a memcpy of the same vertex bytes; and 100 spiky-ball
// rings a frame (the shared spikes profile once, each ring pushed out by
// it and its 66-vertex fan filled through the staging buffer into the
// ball's mesh) beside the same fans filled by a plain loop from precomputed
// rings. Goals: within 1.3x of the plain loop, the profile computed once a
// frame, no allocation once warm. And the crystal king's two beams a frame
// (its four quads rebuilt, each locked, copied and queued as a mesh) beside
// a plain fill of the same 16 vertices into the same four buffers, queued
// the same way. Goals: within 1.5x, no allocation once warm.
#include <benchmark/benchmark.h>

#include <sdk/gx/GXHost.h>
#include <sdk/host/HostConfig.h>

#include <cstring>
#include <vector>

#include "adapters/wii/GFXAdapter_WII.h"
#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/actors/Actor.h"
#include "engine/boot/Singletons.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceManager.h"
#include "game/bosses/Bor_CrystalKingAIComponent.h"
#include "game/hazards/Bor_SpikyBallComponent.h"
#include "support/AllocationCounter.h"
#include "support/ComponentLoading.h"

using namespace ZOK;
using namespace benchsupport;

namespace {

constexpr u32 Triangles = 1000;
constexpr u32 GridSide = 24; // 24 x 24 vertices, 23 x 23 x 2 = 1058 triangles of which 1000 are drawn

struct BenchRenderer {
    BenchRenderer() {
        // The virtual clock: no retrace thread is left running at exit.
        HostSetVirtualClock(1);
        gfx.setResolution(812, 456);
        gfx.init();
        const u32 count = GridSide * GridSide;
        vb = gfx.createVertexBuffer(count, 7, 24, 0, 0);
        u8* p = static_cast<u8*>(vb->m_data);
        for (u32 r = 0; r < GridSide; ++r)
            for (u32 c = 0; c < GridSide; ++c, p += 24) {
                const f32 v[3] = {f32(c) * 10.f, f32(r) * 10.f, 0.f};
                const u32 color = 0xFFFFFFFFu;
                const f32 uv[2] = {f32(c) / GridSide, f32(r) / GridSide};
                std::memcpy(p, v, 12);
                std::memcpy(p + 12, &color, 4);
                std::memcpy(p + 16, uv, 8);
            }
        std::vector<u16> idx;
        for (u32 r = 0; r + 1 < GridSide && idx.size() < Triangles * 3; ++r)
            for (u32 c = 0; c + 1 < GridSide && idx.size() < Triangles * 3; ++c) {
                const u16 v = u16(r * GridSide + c);
                for (u16 i : {v, u16(v + 1), u16(v + GridSide + 1), v, u16(v + GridSide + 1), u16(v + GridSide)})
                    idx.push_back(i);
            }
        idx.resize(Triangles * 3);
        ib = gfx.createIndexBuffer(u32(idx.size()), 0);
        std::memcpy(ib->m_data, idx.data(), idx.size() * 2);
        mesh.m_vertexBuffer = vb;
        ZOK_MeshElement& e = mesh.addElement();
        e.m_indexBuffer = ib;
        e.m_count = u32(idx.size());
        e.m_material.m_textureId = ResourceID(&texture);
    }
    ~BenchRenderer() {
        gfx.removeVertexBuffer(vb);
        gfx.removeIndexBuffer(ib);
    }
    GFXAdapter_WII gfx;
    Texture texture{Path("bench/white.tga")};
    ZOK_VertexBuffer* vb = nullptr;
    ZOK_IndexBuffer* ib = nullptr;
    ZOK_Mesh mesh;
};

void BM_Element1000Replayed(benchmark::State& state) {
    BenchRenderer r;
    r.gfx.setTev(GFXAdapter_WII::Tev_VertexColorTex);
    u32 n = 0;
    for (auto _ : state) {
        r.gfx.drawMeshElement(r.mesh, r.vb, r.mesh.m_elements[0]);
        if ((++n & 255) == 0)
            GXHostClearStream();
    }
    state.SetItemsProcessed(state.iterations() * Triangles);
    state.counters["lists"] = r.gfx.getDisplayListCache().m_builds;
}
BENCHMARK(BM_Element1000Replayed);

void BM_Element1000Direct(benchmark::State& state) {
    BenchRenderer r;
    r.gfx.setTev(GFXAdapter_WII::Tev_VertexColorTex);
    u32 n = 0;
    for (auto _ : state) {
        r.gfx.DrawIndexedVertexBuffer(GFX_TRIANGLES, r.vb, r.ib, Triangles * 3);
        if ((++n & 255) == 0)
            GXHostClearStream();
    }
    state.SetItemsProcessed(state.iterations() * Triangles);
}
BENCHMARK(BM_Element1000Direct);

// An 8 x 8 patch (81 vertices of 24 bytes) tessellated into a patch mesh
// of 8,100 vertices, refilled from the start when full.
void BM_TessellatePatchPCT(benchmark::State& state) {
    BenchRenderer r;
    ZOK_Mesh mesh;
    mesh.initStaticIndexMesh(7, nullptr, 8100);
    Patch32Data patch(7, 8100);
    patch.Init(&mesh, 7);
    Vec2d pts[16];
    for (int i = 0; i < 4; ++i) {
        pts[i] = Vec2d(f32(i), f32(i & 1));
        pts[4 + i] = Vec2d(f32(i), -2.f + f32(i & 1));
        pts[8 + i] = Vec2d(f32(i) / 3.f, 0.f);
        pts[12 + i] = Vec2d(f32(i) / 3.f, 1.f);
    }
    patch.LockVBuff();
    for (auto _ : state) {
        if (!patch.hasRoom(81)) {
            patch.UnlockVBuff();
            patch.Init(&mesh, 7);
            patch.LockVBuff();
        }
        r.gfx.drawPatch32PCT(&patch, nullptr, pts, 8, 8, ColorInteger(0xFF0000FFu), ColorInteger(0x00FF00FFu),
                             ColorInteger(0x0000FFFFu), ColorInteger(0xFFFFFFFFu), 0.f);
    }
    patch.UnlockVBuff();
    mesh.emptyIndexedMesh();
    state.SetItemsProcessed(state.iterations() * 81);
    state.SetBytesProcessed(state.iterations() * 81 * 24);
}
BENCHMARK(BM_TessellatePatchPCT);

void BM_MemcpyPatchBytes(benchmark::State& state) {
    std::vector<u8> src(81 * 24, 0x5A), dst(8100 * 24);
    u32 at = 0;
    for (auto _ : state) {
        if (at + 81 > 8100)
            at = 0;
        std::memcpy(dst.data() + at * 24, src.data(), src.size());
        at += 81;
        benchmark::DoNotOptimize(dst.data());
    }
    state.SetItemsProcessed(state.iterations() * 81);
    state.SetBytesProcessed(state.iterations() * 81 * 24);
}
BENCHMARK(BM_MemcpyPatchBytes);

constexpr u32 Balls = 100;

// The balls' meshes on the console renderer, each on its own fan index
// buffer, and their rings; the plain loop's rings computed once.
struct SpikyBalls {
    SpikyBalls() {
        for (u32 b = 0; b < Balls; ++b) {
            ib[b] = Bor_SpikeRing::createFanIndexBuffer();
            meshes[b].initStaticIndexMesh(Bor_SpikeRing::VertexFormat, ib[b], Bor_SpikeRing::MeshVertexCount);
            centers[b] = Vec3d(f32(b % 10) * 2.f, f32(b / 10) * 2.f, 0.f);
        }
        Bor_SpikyBallComponent::profile().prepareShaper();
        Bor_SpikyBallComponent::profile().computeWave();
        for (u32 b = 0; b < Balls; ++b)
            Bor_SpikeRing::computeRing(Bor_SpikyBallComponent::profile(), centers[b].truncateTo2D(), 1.f, 0.5f,
                                       plainRings[b]);
        plainVertices.resize(Bor_SpikeRing::VertexCount * Balls);
    }
    ~SpikyBalls() {
        for (u32 b = 0; b < Balls; ++b) {
            meshes[b].emptyIndexedMesh();
            r.gfx.removeIndexBuffer(ib[b]);
        }
    }
    BenchRenderer r;
    ZOK_Mesh meshes[Balls];
    ZOK_IndexBuffer* ib[Balls] = {};
    Vec3d centers[Balls];
    Vec2d rings[Balls][Bor_SpikeRing::RingPoints];
    Vec2d plainRings[Balls][Bor_SpikeRing::RingPoints];
    std::vector<VertexPCT> plainVertices;
    ResourceID texture;
};

void BM_SpikyBalls100(benchmark::State& state) {
    SpikyBalls balls;
    Bor_SpikeRing::Profile& profile = Bor_SpikyBallComponent::profile();
    installCountingHooks();
    const u32 before = profile.m_computations;
    u32 frames = 0;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        Singletons::m_this.advanceFrame();
        ++frames;
        for (u32 b = 0; b < Balls; ++b) {
            profile.computeWave();
            Bor_SpikeRing::computeRing(profile, balls.centers[b].truncateTo2D(), 1.f, 0.5f, balls.rings[b]);
            Bor_SpikeRing::fillMesh(balls.meshes[b], balls.centers[b], balls.rings[b], Color(1.f, 0.f, 0.f, 1.f),
                                    balls.texture);
        }
        benchmark::DoNotOptimize(Bor_SpikeRing::stagingVertices());
        // The frame's end: the ring's space comes back and the processor
        // has taken the frame's stream (without it the stream of locks
        // grows through the run, which is what allocated).
        balls.r.gfx.getVertexBufferManager().DynamicRingVBresetOffsets();
        GXHostClearStream();
    }
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
    state.counters["profiles_per_frame"] = frames ? double(profile.m_computations - before) / double(frames) : 0.;
    state.SetItemsProcessed(state.iterations() * Balls);
}
BENCHMARK(BM_SpikyBalls100)->Unit(benchmark::kMicrosecond);

void BM_PlainFans100(benchmark::State& state) {
    SpikyBalls balls;
    for (auto _ : state) {
        VertexPCT* out = balls.plainVertices.data();
        for (u32 b = 0; b < Balls; ++b) {
            out->m_pos = balls.centers[b];
            out->m_color = 0xFF0000FFu;
            out->m_uv = Vec2d(0.f, 1.f);
            ++out;
            for (u32 k = 0; k < Bor_SpikeRing::RingPoints; ++k, ++out) {
                out->m_pos = Vec3d(balls.plainRings[b][k].x, balls.plainRings[b][k].y, 0.f);
                out->m_color = 0xFF0000FFu;
                out->m_uv = Vec2d(f32(k) / 64.f, 0.f);
            }
        }
        benchmark::DoNotOptimize(balls.plainVertices.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Balls);
}
BENCHMARK(BM_PlainFans100)->Unit(benchmark::kMicrosecond);

// The crystal king in state 3 on the console renderer: its beam texture
// known to the resource manager (never loaded: the draw needs only its
// id), its target 6 units away.
struct KingBeams {
    KingBeams() {
        tpl.m_texturePath = Path("bench/beam.tga");
        tpl.m_origin = Vec3d(0.f, 0.2f, 0.f);
        tpl.m_beamVector = Vec3d(-1.2f, 2.4f, 0.f);
        tpl.m_beamOuterWidth = 0.7f;
        tpl.m_beamInnerWidth = 0.35f;
        tpl.m_scrollSpeed = 0.8f;
        actor.setPos(Vec3d(1.f, 2.f, 0.f));
        king = zoktest::addLoadedComponent<Bor_CrystalKingAIComponent>(actor, tpl);
        king->Update(0.f); // its first update chooses state 0 without a save
        king->changeState(3);
        for (u32 i = 0; i < Bor_CrystalKingAIComponent::MeshCount; ++i)
            buffers[i] = king->getMesh(i).m_vertexBuffer;
    }
    ~KingBeams() { king->onActorClearComponents(); }
    // The frame's end: the ring's space comes back, the processor has taken
    // the stream, the lists are drawn.
    void endFrame() {
        r.gfx.getVertexBufferManager().DynamicRingVBresetOffsets();
        r.gfx.getMainZList().ZList_reset();
        GXHostClearStream();
    }
    BenchRenderer r;
    ResourceManager resources;
    Bor_CrystalKingAIComponent_Template tpl;
    Actor actor;
    Bor_CrystalKingAIComponent* king = nullptr;
    ZOK_VertexBuffer* buffers[Bor_CrystalKingAIComponent::MeshCount] = {};
};

void BM_CrystalKingBeams(benchmark::State& state) {
    KingBeams beams;
    installCountingHooks();
    s_allocations = 0;
    s_counting = true;
    u32 quads = 0;
    for (auto _ : state) {
        beams.king->Update(1.f / 60.f);
        beams.king->Draw();
        quads += beams.king->getQuadsDrawn();
        beams.endFrame();
    }
    s_counting = false;
    state.counters["allocations"] = double(s_allocations);
    state.counters["quads_per_frame"] = state.iterations() ? double(quads) / double(state.iterations()) : 0.;
}
BENCHMARK(BM_CrystalKingBeams);

// The same 16 vertices, four quads along two fixed segments, written
// straight into the king's four buffers and queued the same way.
void BM_PlainBeamFill16(benchmark::State& state) {
    KingBeams beams;
    GFXAdapter_VertexBufferManager& manager = beams.r.gfx.getVertexBufferManager();
    f32 scroll = 0.f;
    for (auto _ : state) {
        scroll += 0.8f / 60.f;
        for (u32 i = 0; i < Bor_CrystalKingAIComponent::MeshCount; ++i) {
            void* out = nullptr;
            if (!manager.LockVertexBuffer(beams.buffers[i], &out) || !out)
                continue;
            VertexPCT* v = static_cast<VertexPCT*>(out);
            const f32 x0 = f32(i), x1 = f32(i) + 1.f;
            v[0].m_pos = Vec3d(x0, 2.5f, 0.f);
            v[1].m_pos = Vec3d(x1, 2.25f, 0.f);
            v[2].m_pos = Vec3d(x1, 1.75f, 0.f);
            v[3].m_pos = Vec3d(x0, 1.5f, 0.f);
            for (u32 k = 0; k < 4; ++k)
                v[k].m_color = k == 0 || k == 3 ? 0xFFFFFF00u : 0xFFFFFFFFu;
            v[0].m_uv = Vec2d(scroll, 0.f);
            v[1].m_uv = Vec2d(scroll + 1.f, 0.f);
            v[2].m_uv = Vec2d(scroll + 1.f, 1.f);
            v[3].m_uv = Vec2d(scroll, 1.f);
            manager.UnlockVertexBuffer(beams.buffers[i]);
            beams.r.gfx.addPrimitiveInZList(const_cast<ZOK_Mesh*>(&beams.king->getMesh(i)), GFX_ITF_MESH, nullptr, 0.f,
                                            0, beams.actor.getRef());
        }
        beams.endFrame();
    }
}
BENCHMARK(BM_PlainBeamFill16);

} // namespace

BENCHMARK_MAIN();
