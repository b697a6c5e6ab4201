/*
 * Apart from setAlphaBlend and drawFluid, the overrides append a Call through add, so calls keeps
 * them in order of arrival. Those two write to blendAndFluid instead, and a few calls also leave
 * their full arguments in members of their own. Nothing is drawn.
 */
#pragma once
// A renderer back-end that records the calls the shared code makes, with
// the current primitive depth at each call.
#include <string>
#include <utility>
#include <vector>

#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

class RecordingGFXAdapter : public GFXAdapter {
public:
    // The pointer is a bare address for comparing, neither owned nor kept alive. What value means
    // depends on op: a packed colour, a flag, a blend mode or a handle, and 0 where nothing was
    // passed.
    struct Call {
        std::string op;
        const void* ptr = nullptr;
        f32 depth = 0.f;
        u32 value = 0;
    };

    std::vector<Call> calls;
    Color lastGlobalColor;

    // The depth is read at the moment of the call, so later changes to it do not alter earlier
    // entries.
    void add(const char* op, const void* p = nullptr, u32 v = 0) {
        calls.push_back({op, p, m_currentPrimitiveDepth, v});
    }
    // Names alone, in call order, for comparing a whole sequence at once.
    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            out.push_back(c.op);
        return out;
    }

    void drawTriangle(const void* a, const void* b, const void* c, Texture*, int) override {
        // The log takes the first vertex only; the entry in triangles has all three.
        add("tri", a);
        triangles.push_back({a, b, c});
    }
    void draw3DQuad(GFX_3DQUAD* q) override { add("draw3DQuad", q); }
    // Only the low 32 bits of the handle are kept, and the first argument is not recorded.
    void SetTextureBind(int s, uPtr h, int) override { add("SetTextureBind", nullptr, u32(h)); }
    void SetTexture(int, Texture* t, int) override { add("SetTexture", t); }
    // Logged as "hook34", so a search for the method's name finds nothing; drawReserved21 likewise
    // logs "draw21".
    void beginFullScreenEffect() override { add("hook34"); }
    void drawMesh(ZOK_Mesh& m, int) override { add("drawMesh", &m); }
    void drawMeshPT(ZOK_Mesh& m, int) override { add("drawMeshPT", &m); }
    void restoreDefaultShader() override { add("restoreDefaultShader"); }
    void AFTERFX_startRenderTarget(Color) override { add("AFTERFX_startRenderTarget"); }
    void prepareAfterFx(int flag) override { add("prepareAfterFx", nullptr, u32(flag)); }
    // Records the blend mode and drops the flag, unlike prepareAfterFx, which records its flag.
    void endAfterfx(int flag, GFX_BLENDMODE m) override { add("endAfterfx", nullptr, u32(m)); }
    void prepareInternalRT() override { add("prepareInternalRT"); }
    void endInternalRT() override { add("endInternalRT"); }
    void AFTERFX_draw(AFX_Group* g) override { add("AFTERFX_draw", g); }
    void drawReserved21(void* p) override { add("draw21", p); }
    void setGlobalColor(Color c) override {
        // The colour is kept as passed, since the log entry has only its packed form.
        lastGlobalColor = c;
        add("setGlobalColor", nullptr, GFX_packColor(c));
    }
    void setFogColor(Color c) override { add("setFogColor", nullptr, GFX_packColor(c)); }
    // Type and value share one number: type 2 with value 1 gives 0x201. A value above 255 would
    // run into the type's bits. The sampler index is not recorded.
    void setSamplerState(u32 s, GFX_SAMPLERSTATETYPE t, int v) override {
        add("setSamplerState", nullptr, u32(t) << 8 | u32(v));
    }

    // The last fluid strip drawn, whole.
    struct FluidCall {
        GMatrix44 frame{};
        Texture* texture = nullptr;
        u32 colors[12] = {};
        std::vector<Vec2d> points;
        Vec2d uvs[4];
        u32 side = 0;
        f32 slant0 = 0.f, slant1 = 0.f, segments = 0.f;
    };
    // Overwritten by each drawFluid; only the point counts of earlier strips survive, in
    // blendAndFluid.
    FluidCall lastFluid;
    // Blend modes and fluid draws in their order, kept apart from calls (the
    // text and after-effect passes set blend modes too).
    std::vector<std::pair<std::string, u32>> blendAndFluid;
    void setAlphaBlend(GFX_BLENDMODE mode) override { blendAndFluid.push_back({"setAlphaBlend", u32(mode)}); }
    void drawFluid(GMatrix44* matrix, Texture* texture, u32 c0, u32 c1, u32 c2, u32 c3, u32 c4, u32 c5, u32 c6, u32 c7,
                   u32 c8, u32 c9, u32 c10, u32 c11, Vec2d* points, u32 count, Vec2d a, Vec2d b, Vec2d c, Vec2d d,
                   u32 side, f32 f0, f32 f1, f32 f2) override {
        blendAndFluid.push_back({"drawFluid", count});
        lastFluid.frame = *matrix;
        lastFluid.texture = texture;
        const u32 colors[12] = {c0, c1, c2, c3, c4, c5, c6, c7, c8, c9, c10, c11};
        for (int i = 0; i < 12; ++i)
            lastFluid.colors[i] = colors[i];
        // Copies count points, so the caller may reuse its array afterwards; points must hold at
        // least that many.
        lastFluid.points.assign(points, points + count);
        lastFluid.uvs[0] = a;
        lastFluid.uvs[1] = b;
        lastFluid.uvs[2] = c;
        lastFluid.uvs[3] = d;
        lastFluid.side = side;
        lastFluid.slant0 = f0;
        lastFluid.slant1 = f1;
        lastFluid.segments = f2;
    }

    // Vertex addresses only; the vertices themselves are not copied.
    struct Tri {
        const void* a;
        const void* b;
        const void* c;
    };
    std::vector<Tri> triangles;
};

} // namespace ZOK
