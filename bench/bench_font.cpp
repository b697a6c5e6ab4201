// Bitmap-font text: a 200-character styled box over two page textures,
// drawn every frame through its text call on a renderer that keeps vertex
// buffers in memory and draws nothing. Unchanged, each frame redraws the
// cached buffers; moved each frame, each frame builds the glyph quads
// again (and the cache ages as at the end of every frame).
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/memory/Memory.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Font.h"
#include "engine/display/FontCall.h"
#include "engine/display/FontResource.h"
#include "engine/display/Texture.h"
#include "support/AllocationCounter.h"

namespace {

using namespace ZOK;
using namespace benchsupport;

// Static buffers own aligned memory; draws are counted, not recorded.
class BenchFontGFX : public GFXAdapter {
public:
    BenchFontGFX() { setResolution(812, 456); }
    void createVertexBuffer(ZOK_VertexBuffer* vb) override {
        vb->m_data =
            Memory::alignedMallocCategory(vb->m_byteSize ? vb->m_byteSize : 32, 32, MemoryId::mId_VertexBuffer);
    }
    void releaseVertexBuffer(ZOK_VertexBuffer* vb) override {
        Memory::alignedFree(vb->m_data);
        vb->m_data = nullptr;
    }
    void LockVertexBuffer(ZOK_VertexBuffer* vb, void** out, u32 offset, u32, u32) override {
        *out = vb->m_data ? static_cast<u8*>(vb->m_data) + offset : nullptr;
    }
    void DrawVertexBuffer(u32, ZOK_VertexBuffer*, u32, u32 count) override { m_vertices += count; }
    u64 m_vertices = 0;
};

// 64 glyphs on two pages (even codes on page 1), 20-unit lines.
struct BenchFont {
    BenchFont() : page0(Path("bench/f_0.tga")), page1(Path("bench/f_1.tga")), resource(Path("bench/f.fnt")) {
        page0.setPhysicallyLoadedFlag(1);
        page1.setPhysicallyLoadedFlag(1);
        font.m_lineHeight = 20;
        font.m_base = 16;
        font.m_scaleW = font.m_scaleH = 256;
        font.m_resolutionScaling = 0;
        font.m_pages.push_back(ResourceID(&page0));
        font.m_pages.push_back(ResourceID(&page1));
        for (int c = 32; c < 127; ++c) {
            Font::Glyph g;
            g.m_x = i16((c % 16) * 16);
            g.m_y = i16((c / 16) * 16);
            g.m_width = c == 32 ? 0 : 9;
            g.m_height = c == 32 ? 0 : 14;
            g.m_xoffset = 1;
            g.m_yoffset = 2;
            g.m_xadvance = 10;
            g.m_page = i16(c % 2);
            font.addGlyph(c, g);
        }
        resource.setFont(&font);
        // 200 characters in two style runs, wrapped in a box 400 wide.
        const char* words = "the quick brown fox jumps over the lazy dog ";
        std::string text;
        while (text.size() < 200)
            text += words;
        text.resize(200);
        TextInfo first, second;
        first.m_text = String(text.substr(0, 120).c_str());
        first.m_color = 0xFFFFFFFFu;
        first.m_size = 20.f;
        second.m_text = String(text.substr(120).c_str());
        second.m_color = 0xFFC040FFu;
        second.m_size = 24.f;
        runs.push_back(first);
        runs.push_back(second);
        call.m_font = ResourceID(&resource);
        call.m_boxMode = 1;
        call.m_styles = &runs;
        call.m_boxWidth = 400.f;
        call.m_position = Vec3d(20.f, 40.f, 0.f);
        call.m_fontSettingA = 0;
        call.m_shadowOffset = Vec2d(1.f, 1.f);
    }
    ~BenchFont() {
        resource.setFont(nullptr);
        font.cleanFontCache();
        font.m_pages.clear();
    }
    Texture page0, page1;
    Font font;
    FontResource resource;
    Vector<TextInfo> runs;
    FontCall call;
};

void BM_FontBoxCached(benchmark::State& state) {
    installCountingHooks();
    BenchFontGFX gfx;
    BenchFont f;
    f.call.write(); // builds once
    f.font.manageFontCache();
    const u32 builds = f.font.m_cacheBuilds;
    s_allocations = 0;
    s_counting = true;
    for (auto _ : state) {
        f.call.write();
        f.font.manageFontCache();
    }
    s_counting = false;
    state.counters["allocations_per_frame"] = double(s_allocations) / double(state.iterations());
    state.counters["builds"] = double(f.font.m_cacheBuilds - builds);
    state.counters["quads_per_frame"] = double(gfx.m_vertices) / 6.0 / double(state.iterations() + 1);
}
BENCHMARK(BM_FontBoxCached)->Unit(benchmark::kMicrosecond);

void BM_FontBoxMoved(benchmark::State& state) {
    installCountingHooks();
    BenchFontGFX gfx;
    BenchFont f;
    f32 x = 0.f;
    for (auto _ : state) {
        f.call.m_position.x = 20.f + x;
        x = x > 100.f ? 0.f : x + 1.f; // never within 0.09 of the last ten
        f.call.write();
        f.font.manageFontCache();
    }
    state.counters["builds_per_frame"] = double(f.font.m_cacheBuilds) / double(state.iterations());
}
BENCHMARK(BM_FontBoxMoved)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
