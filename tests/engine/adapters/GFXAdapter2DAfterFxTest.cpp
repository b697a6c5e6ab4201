// After-effects queued in the 2D layers: drawn after the layer's own
// primitives, each between its prepare and end steps with the flag of its
// kind, layers still from 15 down to 0; the screen fade's 2D record.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/display/AFTERFX.h"
#include "engine/display/AfterFxHandler.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

namespace ZOK {
namespace {

// Each override logs one entry with a single number: the size cut to an integer for blur and glow,
// the packed colour for a screen quad, the vertex count for a direct draw. That lets the tests
// compare whole sequences as text.
class AfxLayerRecorder : public MemoryGFXAdapter {
public:
    void AFTERFX_BigBlur(f32 size, u32, int, GFX_QUALITY) override { add("blur", nullptr, u32(size)); }
    void AFTERFX_Glow(f32 size, f32, f32, GFX_BLENDMODE) override { add("glow", nullptr, u32(size)); }
    void drawScreenQuad(f32, f32, f32, f32, f32, u32 color, int) override { add("screenQuad", nullptr, color); }
    void DrawPrimitive(PRIMITIVETYPE, void*, u32 count) override { add("DrawPrimitive", nullptr, count); }
};

// Sets just the first float and the first colour. White packs to 0xFFFFFFFF, which is the
// 4294967295 that a colour screen reports.
AFTERFX layerFx(i32 type, f32 param, u32 blend) {
    AFTERFX fx;
    fx.m_type = type;
    fx.m_floatParams[0] = param;
    fx.m_blendMode = GFX_BLENDMODE(blend);
    fx.m_colorParams[0] = Color(1.f, 1.f, 1.f, 1.f);
    return fx;
}

// Keeps the after-effect steps and the draws in call order and drops the rest of the log. An entry
// reads op:value, so a blur of size 7 becomes blur:7.
std::vector<std::string> afxOps(const AfxLayerRecorder& gfx) {
    std::vector<std::string> out;
    for (const auto& c : gfx.calls)
        if (c.op == "prepareAfterFx" || c.op == "endAfterfx" || c.op == "blur" || c.op == "glow" ||
            c.op == "screenQuad" || c.op == "drawQuad2D" || c.op == "DrawPrimitive")
            out.push_back(c.op + ":" + std::to_string(c.value));
    return out;
}

TEST(Layers2DAfterFx, AfterEffectsComeLastInTheirLayerWithTheFlagOfTheirKind) {
    AfxLayerRecorder gfx;
    gfx.setResolution(640, 480);
    gfx.getVertexBufferManager().createDynamicRingVB(64 * 1024, 32);
    // The five blend modes all differ and come back as the value of endAfterfx, so each end step
    // tells which record it closes.
    AFTERFX blur = layerFx(1, 7.f, 1), glow = layerFx(2, 5.f, 17), screen = layerFx(9, 0.f, 2),
            border = layerFx(16, 1.f, 6), nothing = layerFx(4, 0.f, 3);
    Quad2DInfo quad;
    quad.m_color = 0x11u;
    const Vec2d p(0.f, 0.f), s(1.f, 1.f);
    gfx.addPrimitive2d(p, s, 2, GFX_ITF_AFTERFX, nullptr, nullptr, nullptr, &blur, 1);
    gfx.addPrimitive2d(p, s, 2, GFX_QUADS, nullptr, nullptr, &quad, nullptr, 1); // queued after, drawn before
    gfx.addPrimitive2d(p, s, 2, GFX_ITF_AFTERFX, nullptr, nullptr, nullptr, &glow, 1);
    gfx.addPrimitive2d(p, s, 40, GFX_ITF_AFTERFX, nullptr, nullptr, nullptr, &screen, 1); // layer 15: first
    gfx.addPrimitive2d(p, s, -1, GFX_ITF_AFTERFX, nullptr, nullptr, nullptr, &border, 1); // layer 0: last
    gfx.addPrimitive2d(p, s, 0, GFX_ITF_AFTERFX, nullptr, nullptr, nullptr, &nothing, 1);
    gfx.addPrimitive2d(p, s, 0, GFX_ITF_AFTERFX, nullptr, nullptr, nullptr, nullptr, 1); // no record: ignored
    gfx.render2D();
    // Layer 40 clamps to 15 and -1 to 0, which gives the screen, then layer 2 with quad, blur and
    // glow, then layer 0 with border and kind 4. The 17 of drawQuad2D is the quad colour 0x11,
    // while the 17 of endAfterfx is the glow's blend mode.
    const std::vector<std::string> want = {
        "prepareAfterFx:1", "screenQuad:4294967295",
        "endAfterfx:2", // colour screen: flag 1
        "drawQuad2D:17",    "prepareAfterFx:0",
        "blur:7",           "endAfterfx:1", // blur: flag 0
        "prepareAfterFx:1", "glow:5",
        "endAfterfx:17", // glow: flag 1
        "prepareAfterFx:1", "DrawPrimitive:1536",
        "endAfterfx:6",                     // border: flag 1
        "prepareAfterFx:0", "endAfterfx:3", // kind 4 draws nothing
    };
    EXPECT_EQ(afxOps(gfx), want);
    for (u32 l = 0; l < GFXAdapter::LayerCount; ++l)
        EXPECT_TRUE(gfx.getLayer2d(l).empty()) << l;
}

TEST(Layers2DAfterFx, TheScreenFadeGoesToTheTopLayer) {
    AfxLayerRecorder gfx;
    gfx.setResolution(640, 480);
    AfterFxHandler fade;
    fade.init();
    fade.startFade(Color(0.f, 0.f, 0.f, 0.f), Color(0.f, 0.f, 0.f, 1.f), 1.f, 1);
    fade.update(0.5f);
    fade.draw();
    // The fade's draw() just queues: its record waits in layer 0, drawn last and so on top, until
    // render2D() runs. The size is asserted first because the next check indexes the entry.
    ASSERT_EQ(gfx.getLayer2d(0).m_afx.size(), 1u);
    EXPECT_EQ(gfx.getLayer2d(0).m_afx[0].m_afx, fade.getAfterFx());
    gfx.render2D();
    // The drawn colour still packs to 0, the transparent start colour of the fade, after this
    // single update.
    EXPECT_EQ(afxOps(gfx), (std::vector<std::string>{"prepareAfterFx:1", "screenQuad:0", "endAfterfx:1"}));
}

} // namespace
} // namespace ZOK
