// The 2D layers: clamping, kind order inside a layer, layer order, the
// matrices the pass gives meshes and animated scenes, chained texts with
// their backgrounds, and the refused front set.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/file/Path.h"
#include "engine/animation/AnimMeshScene.h"
#include "engine/display/Font.h"
#include "engine/display/FontCall.h"
#include "engine/display/FontResource.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

namespace ZOK {
namespace {

class Layer2DFont : public Font {
public:
    std::vector<f32> xs;
    f32 write(u32, f32 x, f32, f32, const String&, int, u32, int) override {
        xs.push_back(x);
        return 10.f;
    }
};

Quad2DInfo layerQuad(u32 color) {
    Quad2DInfo q;
    q.m_color = color;
    q.m_width = 4.f;
    q.m_height = 2.f;
    return q;
}

std::vector<std::string> drawOps(const MemoryGFXAdapter& gfx) {
    std::vector<std::string> out;
    for (const auto& c : gfx.calls)
        if (c.op == "drawQuad2D" || c.op == "drawMesh" || c.op == "drawMeshPT")
            out.push_back(c.op + (c.op == "drawQuad2D" ? ":" + std::to_string(c.value) : ""));
    return out;
}

TEST(Layers2D, LayersClampAndDrawFifteenDownToZeroKindByKind) {
    MemoryGFXAdapter gfx;
    gfx.setResolution(640, 480);
    ZOK_Mesh mesh, meshPT;
    meshPT.m_vertexKind = ZOK_Mesh::VK_PT1;
    ZOK_Mesh meshKind2;
    meshKind2.m_vertexKind = ZOK_Mesh::VK_PT2; // the 2D pass draws only kind 1 through drawMeshPT
    const Vec2d p(0.f, 0.f), s(1.f, 1.f);
    const Quad2DInfo top = layerQuad(1), clampedHigh = layerQuad(2), middle = layerQuad(3);
    gfx.addPrimitive2d(p, s, -3, GFX_QUADS, nullptr, nullptr, &top, nullptr, 1);
    gfx.addPrimitive2d(p, s, 20, GFX_QUADS, nullptr, nullptr, &clampedHigh, nullptr, 1);
    // Within layer 15 the quad came first but the mesh is drawn before it.
    gfx.addPrimitive2d(p, s, 15, GFX_ITF_MESH, &mesh, nullptr, nullptr, nullptr, 1);
    gfx.addPrimitive2d(p, s, 7, GFX_QUADS, nullptr, nullptr, &middle, nullptr, 1);
    gfx.addPrimitive2d(p, s, 7, GFX_ITF_MESH, &meshPT, nullptr, nullptr, nullptr, 1);
    gfx.addPrimitive2d(p, s, 7, GFX_ITF_MESH, &meshKind2, nullptr, nullptr, nullptr, 1);
    // Kinds the layers do not hold, and the spare set, add nothing.
    for (PRIMITIVETYPE kind : {GFX_ITF_AFTERFX_START, GFX_ITF_AFTERFX_GROUP, GFX_ITF_3DQUAD, GFX_ITF_FLUID})
        gfx.addPrimitive2d(p, s, 3, kind, &mesh, nullptr, &top, nullptr, 1);
    gfx.addPrimitive2d(p, s, 3, GFX_QUADS, nullptr, nullptr, &top, nullptr, 0);
    EXPECT_TRUE(gfx.getLayer2d(3).empty());

    gfx.render2D();
    EXPECT_EQ(drawOps(gfx), (std::vector<std::string>{"drawMesh", "drawQuad2D:2", "drawMeshPT", "drawMesh",
                                                      "drawQuad2D:3", "drawQuad2D:1"}));
    EXPECT_EQ(gfx.calls.front().op, "init2DRender");
    EXPECT_EQ(gfx.calls.back().op, "end2DRender");
    for (u32 l = 0; l < GFXAdapter::LayerCount; ++l)
        EXPECT_TRUE(gfx.getLayer2d(l).empty()) << l;
    // The queues keep their storage for the next frame.
    EXPECT_GE(gfx.getLayer2d(15).m_quads.capacity(), 1u);

    // A second pass draws nothing: everything went with the first.
    gfx.calls.clear();
    gfx.render2D();
    EXPECT_TRUE(drawOps(gfx).empty());
}

TEST(Layers2D, MeshesAndScenesArePlacedFromTheTopLeft) {
    MemoryGFXAdapter gfx;
    gfx.setResolution(640, 480);
    ZOK_Mesh mesh;
    AnimMeshScene scene, empty;
    ZOK_Mesh& scenePatch = *new ZOK_Mesh(); // owned by the scene
    scene.m_patchMeshes.push_back(&scenePatch);
    scene.m_flags = 7;
    empty.m_flags = 5;
    gfx.addPrimitive2d(Vec2d(100.f, 50.f), Vec2d(10.f, 20.f), 0, GFX_ITF_MESH, &mesh, nullptr, nullptr, nullptr, 1);
    gfx.addPrimitive2d(Vec2d(100.f, 50.f), Vec2d(10.f, 20.f), 0, GFX_ITF_ANIMSCENE, &scene, nullptr, nullptr, nullptr,
                       1);
    gfx.addPrimitive2d(Vec2d(1.f, 2.f), Vec2d(3.f, 4.f), 0, GFX_ITF_ANIMSCENE, &empty, nullptr, nullptr, nullptr, 1);
    gfx.render2D();
    const GMatrix44& m = mesh.m_matrix;
    EXPECT_EQ(m.m[0][0], 10.f);
    EXPECT_EQ(m.m[1][1], -20.f); // y flipped
    EXPECT_EQ(m.m[2][2], 1.f);
    EXPECT_EQ(m.m[3][0], 100.f);
    EXPECT_EQ(m.m[3][1], 430.f);
    EXPECT_EQ(m.m[3][2], 0.f);
    const GMatrix44& a = scenePatch.m_matrix;
    EXPECT_EQ(a.m[1][1], 20.f); // not flipped
    EXPECT_EQ(a.m[3][1], 430.f);
    EXPECT_EQ(scene.m_flags, 0u);
    // A scene without a patch mesh is left alone.
    EXPECT_EQ(empty.m_flags, 5u);
}

TEST(Layers2D, TextsChainAcrossLayersAfterTheirBackgrounds) {
    MemoryGFXAdapter gfx;
    gfx.setResolution(640, 480);
    FontResource resource{Path("fonts/a.fnt")};
    Layer2DFont font;
    resource.setFont(&font);
    Texture* backgroundTexture = reinterpret_cast<Texture*>(&resource); // only compared
    struct Case {
        int layer;
        f32 x;
        int append;
    } cases[] = {{9, 5.f, 0}, {9, 1.f, 1}, {2, 2.f, 1}}; // the third continues on a later layer
    for (const Case& c : cases) {
        FontCall call;
        call.m_font = ResourceID(&resource);
        call.m_position = Vec3d(c.x, 0.f, 0.f);
        call.m_append = c.append;
        call.m_text = String("text that the layer copies");
        gfx.addPrimitive2d(Vec2d(), Vec2d(1.f, 1.f), c.layer, GFX_ITF_FONT, nullptr, &call, nullptr, nullptr, 1);
    }
    FontCall boxed;
    boxed.m_font = ResourceID(&resource);
    boxed.m_position = Vec3d(50.f, 60.f, 0.5f);
    boxed.m_background = 1;
    boxed.m_backgroundTexture = backgroundTexture;
    boxed.m_boxWidth = 100.f;
    boxed.m_boxHeight = 30.f;
    boxed.m_backgroundOffset = Vec2d(-4.f, 0.f);
    boxed.m_backgroundColor = 0x11223344u;
    gfx.addPrimitive2d(Vec2d(), Vec2d(1.f, 1.f), 1, GFX_ITF_FONT, nullptr, &boxed, nullptr, nullptr, 1);
    FontCall plain = boxed;
    plain.m_backgroundTexture = nullptr;
    gfx.addPrimitive2d(Vec2d(), Vec2d(1.f, 1.f), 1, GFX_ITF_FONT, nullptr, &plain, nullptr, nullptr, 1);

    gfx.render2D();
    // 5; then the running 15 shifted by 1; then the running 25 shifted by 2;
    // then each boxed call at its own x.
    EXPECT_EQ(font.xs, (std::vector<f32>{5.f, 16.f, 27.f, 50.f, 50.f}));
    ASSERT_EQ(gfx.quads.size(), 2u);
    EXPECT_EQ(gfx.quads[0].x, 46.f);
    EXPECT_EQ(gfx.quads[0].y, 60.f);
    EXPECT_EQ(gfx.quads[0].w, 114.f); // (100 + 4) + 10 x margin 1
    EXPECT_EQ(gfx.quads[0].h, 30.f);
    EXPECT_EQ(gfx.quads[0].z, 0.5f);
    EXPECT_EQ(gfx.quads[0].color, 0x11223344u);
    EXPECT_EQ(gfx.quads[0].texture, backgroundTexture);
    EXPECT_EQ(gfx.quads[1].w, 100.f); // untextured: the box width
    // The background comes before its text, each text followed by the
    // default shader.
    std::vector<std::string> tail;
    for (const auto& c : gfx.calls)
        if (c.op == "drawQuad2D" || c.op == "restoreDefaultShader")
            tail.push_back(c.op);
    EXPECT_EQ(tail,
              (std::vector<std::string>{"restoreDefaultShader", "restoreDefaultShader", "restoreDefaultShader",
                                        "drawQuad2D", "restoreDefaultShader", "drawQuad2D", "restoreDefaultShader"}));
}

TEST(Layers2D, QuadsKeepTheirFieldsAndDefaultUVs) {
    MemoryGFXAdapter gfx;
    gfx.setResolution(640, 480);
    Quad2DInfo q;
    q.m_x = 3.f;
    q.m_y = 4.f;
    q.m_z = 0.25f;
    q.m_width = 5.f;
    q.m_height = 6.f;
    q.m_color = 0xABCDEF01u;
    q.m_uvStart = Vec2d(0.25f, 0.5f);
    q.m_uvEnd = Vec2d(0.75f, 1.f);
    gfx.addPrimitive2d(Vec2d(), Vec2d(), 0, GFX_QUADS, nullptr, nullptr, &q, nullptr, 1);
    q.m_color = 0; // the layer holds a copy
    gfx.render2D();
    ASSERT_EQ(gfx.quads.size(), 1u);
    const MemoryGFXAdapter::Quad& d = gfx.quads[0];
    EXPECT_EQ(d.x, 3.f);
    EXPECT_EQ(d.y, 4.f);
    EXPECT_EQ(d.w, 5.f);
    EXPECT_EQ(d.h, 6.f);
    EXPECT_EQ(d.z, 0.25f);
    EXPECT_EQ(d.color, 0xABCDEF01u);
    EXPECT_EQ(d.uvStart.x, 0.25f);
    EXPECT_EQ(d.uvEnd.y, 1.f);
}

} // namespace
} // namespace ZOK
