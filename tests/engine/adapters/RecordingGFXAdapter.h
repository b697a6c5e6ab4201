#pragma once
// A renderer back-end that records the calls the shared code makes, with
// the current primitive depth at each call.
#include <string>
#include <vector>

#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

class RecordingGFXAdapter : public GFXAdapter {
public:
    struct Call {
        std::string op;
        const void* ptr = nullptr;
        f32 depth = 0.f;
        u32 value = 0;
    };

    std::vector<Call> calls;
    Color lastGlobalColor;

    void add(const char* op, const void* p = nullptr, u32 v = 0) {
        calls.push_back({op, p, m_currentPrimitiveDepth, v});
    }
    std::vector<std::string> ops() const {
        std::vector<std::string> out;
        for (const Call& c : calls)
            out.push_back(c.op);
        return out;
    }

    void drawTriangle(const void* a, const void* b, const void* c, Texture*, int) override {
        add("tri", a);
        triangles.push_back({a, b, c});
    }
    void draw3DQuad(GFX_3DQUAD* q) override { add("draw3DQuad", q); }
    void SetTextureBind(int s, uPtr h, int) override { add("SetTextureBind", nullptr, u32(h)); }
    void SetTexture(int, Texture* t, int) override { add("SetTexture", t); }
    void beginFullScreenEffect() override { add("hook34"); }
    void drawMesh(ZOK_Mesh& m, int) override { add("drawMesh", &m); }
    void drawMeshPT(ZOK_Mesh& m, int) override { add("drawMeshPT", &m); }
    void restoreDefaultShader() override { add("restoreDefaultShader"); }
    void AFTERFX_startRenderTarget(Color) override { add("AFTERFX_startRenderTarget"); }
    void prepareAfterFx(int flag) override { add("prepareAfterFx", nullptr, u32(flag)); }
    void endAfterfx(int flag, GFX_BLENDMODE m) override { add("endAfterfx", nullptr, u32(m)); }
    void prepareInternalRT() override { add("prepareInternalRT"); }
    void endInternalRT() override { add("endInternalRT"); }
    void AFTERFX_draw(AFX_Group* g) override { add("AFTERFX_draw", g); }
    void drawReserved21(void* p) override { add("draw21", p); }
    void setGlobalColor(Color c) override {
        lastGlobalColor = c;
        add("setGlobalColor", nullptr, GFX_packColor(c));
    }
    void setFogColor(Color c) override { add("setFogColor", nullptr, GFX_packColor(c)); }
    void setSamplerState(u32 s, GFX_SAMPLERSTATETYPE t, int v) override {
        add("setSamplerState", nullptr, u32(t) << 8 | u32(v));
    }

    struct Tri {
        const void* a;
        const void* b;
        const void* c;
    };
    std::vector<Tri> triangles;
};

} // namespace ZOK
