// After-effect records as the shared renderer code draws them: the dispatch
// by effect kind, the colour screen and the bright border's grid.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "engine/adapters/GFXAdapter.h"
#include "engine/display/AFTERFX.h"

namespace ZOK {
namespace {

// A renderer that records the after-effect calls and keeps the vertices of
// the last direct draw; its buffers are plain heap.
class AfxRecorder : public GFXAdapter {
public:
    std::vector<std::string> ops;
    // Parameters of the latest effect call that went through rec(); each such call replaces them.
    std::vector<f32> args;
    std::vector<u8> lastVertices;
    u32 lastCount = 0;
    u32 lastColor = 0;
    u32 lastBlend = 0;
    f32 quad[4] = {};

    // The resolution sets the size of the full-screen quad and the spacing of the border's grid,
    // so the numbers expected below hold for 640 x 480 only.
    AfxRecorder() {
        setResolution(640, 480);
        m_vertexBufferManager.createDynamicRingVB(64 * 1024, 32);
    }
    // The ring is deleted here, while the releaseVertexBuffer override can still be reached: once
    // this destructor has finished, virtual calls go to the base class.
    ~AfxRecorder() override { m_vertexBufferManager.deleteDynamicRingVB(); }

    // The memory comes from calloc, so releaseVertexBuffer has to give it back with free. Clearing
    // m_data there makes a second release harmless, since free accepts null.
    void createVertexBuffer(ZOK_VertexBuffer* vb) override { vb->m_data = std::calloc(1, vb->m_byteSize); }
    void releaseVertexBuffer(ZOK_VertexBuffer* vb) override {
        std::free(vb->m_data);
        vb->m_data = nullptr;
    }
    // Nothing is really locked: the caller gets a pointer straight into the heap block, offset
    // bytes from its start.
    void LockVertexBuffer(ZOK_VertexBuffer* vb, void** out, u32 offset, u32, u32) override {
        *out = static_cast<u8*>(vb->m_data) + offset;
    }

    // The effect overrides below note only some of their arguments. Those left unnamed are not
    // recorded, so a test cannot notice a change in them.
    void AFTERFX_BigBlur(f32 size, u32 limit, int, GFX_QUALITY) override { rec("blur", {size, f32(limit)}); }
    void AFTERFX_Glow(f32 a, f32 b, f32 c, GFX_BLENDMODE m) override { rec("glow", {a, b, c, f32(m)}); }
    void AFTERFX_slot85(f32 a) override { rec("85", {a}); }
    void AFTERFX_slot86(f32 a, f32, f32, f32, f32, f32, f32 g) override { rec("86", {a, g}); }
    void AFTERFX_slot87(f32 a, f32 b, f32 c) override { rec("87", {a, b, c}); }
    void AFTERFX_slot88(f32 a, f32, f32, f32 d) override { rec("88", {a, d}); }
    // A texture is noted only as present (1) or absent (0), because args holds floats.
    void AFTERFX_slot89(Texture* t) override { rec("89", {t ? 1.f : 0.f}); }
    void AFTERFX_slot90(f32 a, f32, f32, f32, f32 e) override { rec("90", {a, e}); }
    void AFTERFX_slot91(f32 a) override { rec("91", {a}); }
    void AFTERFX_slot93(int v, f32 a, f32, f32, f32 d) override { rec("93", {f32(v), a, d}); }
    void AFTERFX_slot95(const Vec3d& v, f32 a) override { rec("95", {v.x, a}); }
    void beginFullScreenEffect() override { ops.push_back("hook34"); }
    void depthTest(u32 on) override { ops.push_back(on ? "depthTest1" : "depthTest0"); }
    void depthMask(u32 on) override { ops.push_back(on ? "depthMask1" : "depthMask0"); }
    // The mode goes to lastBlend and not into the op name, so one expected list of ops serves
    // several blend modes.
    void setAlphaBlend(GFX_BLENDMODE m) override {
        ops.push_back("blend");
        lastBlend = m;
    }
    void setVertexFormat(u32 f) override { ops.push_back("format" + std::to_string(f)); }
    void drawScreenQuad(f32 x, f32 y, f32 w, f32 h, f32, u32 color, int) override {
        ops.push_back("screenQuad");
        quad[0] = x, quad[1] = y, quad[2] = w, quad[3] = h;
        lastColor = color;
    }
    // Takes a copy of the vertices, so they can be read after the source buffer is reused. A
    // vertex is 16 bytes: x at 0, y at 4, the packed colour at 12. The 1536 vertices of the border
    // make 24576 bytes.
    void DrawPrimitive(PRIMITIVETYPE type, void* v, u32 count) override {
        ops.push_back("draw" + std::to_string(u32(type)));
        lastCount = count;
        lastVertices.assign(static_cast<u8*>(v), static_cast<u8*>(v) + count * 16);
    }

    void rec(const char* op, std::initializer_list<f32> a) {
        ops.push_back(op);
        args.assign(a);
    }
    f32 vx(u32 i) const { return readF(i * 16); }
    f32 vy(u32 i) const { return readF(i * 16 + 4); }
    // Reads the colour as one whole number, with alpha in the lowest byte. memcpy avoids any
    // demand on the alignment of the byte vector.
    u32 vcolor(u32 i) const {
        u32 c;
        std::memcpy(&c, lastVertices.data() + i * 16 + 12, 4);
        return c;
    }
    // Takes a byte offset, not a vertex index; vx and vy do the multiplication by 16.
    f32 readF(u32 at) const {
        f32 f;
        std::memcpy(&f, lastVertices.data() + at, 4);
        return f;
    }
};

// Fills the float parameters with 1, 2, 3 and so on, so a recorded value shows which parameter it
// came from: a 4 can only be m_floatParams[3]. The vector starts at 9 and the blend mode is 17 for
// the same reason.
AFTERFX recordOf(i32 type) {
    AFTERFX fx;
    fx.m_type = type;
    for (u32 i = 0; i < AFTERFX::ParamCount; ++i)
        fx.m_floatParams[i] = f32(i + 1);
    fx.m_vectorParams[0] = Vec3d(9.f, 8.f, 7.f);
    fx.m_blendMode = GFX_BLENDMODE(17);
    return fx;
}

TEST(AfterFxDrawOne, EachKindReachesItsOperationWithItsParameters) {
    struct Case {
        i32 type;
        const char* op;
        std::vector<f32> args;
    };
    // Kinds 10 and 11 share one operation and differ in its first argument, 4 or 5. Kind 7 gives 0
    // because the record has no texture. Kinds 9 and 16 make several calls instead of one and so
    // are not in this table.
    const Case cases[] = {
        {1, "blur", {1.f, 0.f}},     {2, "glow", {1.f, 2.f, 3.f, 17.f}},
        {3, "87", {1.f, 2.f, 3.f}},  {5, "86", {1.f, 7.f}},
        {6, "88", {1.f, 4.f}},       {7, "89", {0.f}},
        {8, "90", {1.f, 5.f}},       {10, "93", {4.f, 1.f, 4.f}},
        {11, "93", {5.f, 1.f, 4.f}}, {12, "91", {1.f}},
        {13, "85", {1.f}},           {15, "95", {9.f, 1.f}},
    };
    for (const Case& c : cases) {
        AfxRecorder gfx;
        AFTERFX fx = recordOf(c.type);
        gfx.AFTERFX_drawOne(&fx);
        ASSERT_EQ(gfx.ops.size(), 1u) << c.type;
        EXPECT_EQ(gfx.ops[0], c.op) << c.type;
        EXPECT_EQ(gfx.args, c.args) << c.type;
    }
    // Kinds without an operation, including negative and large ones, must make no renderer call at
    // all.
    for (i32 type : {0, 4, 14, 17, 40, -1}) {
        AfxRecorder gfx;
        AFTERFX fx = recordOf(type);
        gfx.AFTERFX_drawOne(&fx);
        EXPECT_TRUE(gfx.ops.empty()) << type;
    }
    AfxRecorder gfx;
    gfx.AFTERFX_drawOne(nullptr);
    EXPECT_TRUE(gfx.ops.empty());
}

TEST(AfterFxColorScreen, FullScreenQuadWithClampedColourAndAtLeastAlphaBlend) {
    struct Case {
        Color color;
        u32 mode;
        u32 packed;
        u32 blend;
    };
    // Channels are clamped to 0..1, scaled by 255 and cut down, so 0.5 gives 127 (0x7F). Red is
    // the highest byte and alpha the lowest. Blend modes below 2 are raised to 2, and 6 passes
    // unchanged.
    const Case cases[] = {
        {Color(1.5f, -0.2f, 0.5f, 1.f), 0, 0xFF007FFFu, 2}, // 1.5 -> 255, -0.2 -> 0; mode 0 -> 2
        {Color(0.f, 0.f, 0.f, 0.5f), 1, 0x0000007Fu, 2},
        {Color(1.f, 1.f, 1.f, 1.f), 6, 0xFFFFFFFFu, 6},
    };
    for (const Case& c : cases) {
        AfxRecorder gfx;
        AFTERFX fx = recordOf(9);
        fx.m_colorParams[0] = c.color;
        fx.m_blendMode = GFX_BLENDMODE(c.mode);
        gfx.AFTERFX_drawOne(&fx);
        // The order counts too: depth test and depth writes are off and the blend mode is set
        // before the quad is drawn.
        const std::vector<std::string> want = {"depthTest0", "depthMask0", "hook34", "blend", "screenQuad"};
        EXPECT_EQ(gfx.ops, want);
        EXPECT_EQ(gfx.lastColor, c.packed);
        EXPECT_EQ(gfx.lastBlend, c.blend);
        EXPECT_EQ(gfx.quad[2], 640.f);
        EXPECT_EQ(gfx.quad[3], 480.f);
    }
}

// The screen is cut into 16 x 16 cells of 40 x 30 pixels, two triangles each: 256 x 6 = 1536
// vertices.
TEST(AfterFxBorderBright, GridOfTrianglesWithAlphaGrowingFromTheCentre) {
    AfxRecorder gfx;
    gfx.AFTERFX_borderBright(1.f, 1.f, Color(0.f, 0.f, 1.f, 1.f), GFX_BLENDMODE(7));
    const std::vector<std::string> want = {"depthTest0", "depthMask0", "hook34", "blend", "format3", "draw4"};
    EXPECT_EQ(gfx.ops, want);
    ASSERT_EQ(gfx.lastCount, 1536u);
    EXPECT_EQ(gfx.lastBlend, 7u);
    // First cell (x outer, y inner): (0, 0), (40, 0), (0, 30), (40, 0), (40, 30), (0, 30).
    const f32 cell[6][2] = {{0, 0}, {40, 0}, {0, 30}, {40, 0}, {40, 30}, {0, 30}};
    for (u32 i = 0; i < 6; ++i) {
        EXPECT_EQ(gfx.vx(i), cell[i][0]) << i;
        EXPECT_EQ(gfx.vy(i), cell[i][1]) << i;
    }
    // The next vertex starts the cell below, then a column later the next x.
    EXPECT_EQ(gfx.vy(6), 30.f);
    // One column is 16 cells of 6 vertices, so vertex 96 is the first of the second column.
    EXPECT_EQ(gfx.vx(16 * 6), 40.f);
    // Colour bytes come from the colour, alpha from the place: the corner
    // is fully lit, the centre (vertex (320, 240)) not at all.
    EXPECT_EQ(gfx.vcolor(0), 0x0000FFFFu);
    // The start value differs from the expected one, so the check fails if no vertex lies at the
    // centre. Several triangles share that point, and the last one found is kept.
    u32 centre = 0xFFFFFFFFu;
    for (u32 i = 0; i < 1536; ++i)
        if (gfx.vx(i) == 320.f && gfx.vy(i) == 240.f)
            centre = gfx.vcolor(i);
    EXPECT_EQ(centre, 0x0000FF00u);
    // (120, 60): nx = -0.625, ny = -0.75 x 4/3 = -1: 1.390625 clamps to 1.
    // (280, 210) at half opacity: 127 x (0.015625 + 0.027778) = 5.
    gfx.AFTERFX_borderBright(1.f, 0.5f, Color::zero(), GFX_BLENDMODE(2));
    // The point is on the grid, as 280 = 7 x 40 and 210 = 7 x 30. The sum 0.043403 x 127 is about
    // 5.51, cut to 5. The first match is enough, so the loop stops there.
    for (u32 i = 0; i < 1536; ++i) {
        if (gfx.vx(i) == 280.f && gfx.vy(i) == 210.f) {
            EXPECT_EQ(gfx.vcolor(i), 0x00000005u); // the zero colour draws black
            break;
        }
    }
}

TEST(AfterFxBorderBright, IntensityAndOpacityExtremes) {
    struct Case {
        f32 intensity, opacity;
        u32 cornerAlpha;
    };
    // At the corner nx is 1 and ny is 4/3 in size, so the squares add up to 2.7778. Intensity 0.25
    // gives 0.6944, and 255 times that is cut to 177. Intensity 1 goes over 1 and is clamped,
    // opacity 2 still ends at 255, and a negative intensity ends at 0.
    const Case cases[] = {{0.f, 1.f, 0}, {1.f, 0.f, 0}, {1.f, 2.f, 255}, {-3.f, 1.f, 0}, {0.25f, 1.f, 177}};
    for (const Case& c : cases) {
        AfxRecorder gfx;
        gfx.AFTERFX_borderBright(c.intensity, c.opacity, Color(1.f, 1.f, 1.f, 1.f), GFX_BLENDMODE(2));
        ASSERT_EQ(gfx.lastCount, 1536u);
        EXPECT_EQ(gfx.vcolor(0) & 0xFF, c.cornerAlpha) << c.intensity << " " << c.opacity;
        // Intensity and opacity act on alpha alone: the three colour bytes stay white even where
        // alpha is 0.
        EXPECT_EQ(gfx.vcolor(0) >> 8, 0xFFFFFFu);
        // With zero intensity the distance from the centre no longer matters, so the whole grid is
        // checked and not just the corner.
        if (c.intensity == 0.f) {
            for (u32 i = 0; i < 1536; ++i)
                ASSERT_EQ(gfx.vcolor(i) & 0xFF, 0u) << i;
        }
    }
}

} // namespace
} // namespace ZOK
