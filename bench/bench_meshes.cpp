// Mesh drawing on the console renderer: one 1,000-triangle element replayed
// from its cached display list against the same element sent index by
// index through the direct emitters; and the patch tessellator's vertices
// per second beside a memcpy of the same vertex bytes.
#include <benchmark/benchmark.h>

#include <sdk/gx/GXHost.h>
#include <sdk/host/HostConfig.h>

#include <cstring>
#include <vector>

#include "adapters/wii/GFXAdapter_WII.h"
#include "core/file/Path.h"
#include "core/math/Color.h"
#include "engine/display/Texture.h"

using namespace ZOK;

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

} // namespace

BENCHMARK_MAIN();
