#pragma once
// A memory-backed recording renderer for the drawing of fonts, trails and
// Bezier strips: ring and shared grid buffers ready, and each immediate
// vertex-buffer draw recorded with a copy of its vertices, the world
// matrix, the global colour and the texture bound at the time.
#include <vector>

#include "engine/adapters/GFXTypes.h"
#include "tests/engine/adapters/MemoryGFXAdapter.h"

namespace ZOK {

class DisplayTestGFX : public MemoryGFXAdapter {
public:
    struct BufferDraw {
        std::vector<VertexPCT> vertices;
        GMatrix44 matrix;
        u32 color;
        Texture* texture;
    };
    std::vector<BufferDraw> draws;
    std::vector<int> fontShaders;
    GMatrix44 world;
    Texture* bound = nullptr;
    Color global = Color(1.f, 1.f, 1.f, 1.f);

    DisplayTestGFX() {
        world.setIdentity();
        setResolution(812, 456);
        getVertexBufferManager().createDynamicRingVB(1u << 20, 32);
        createInternalBuffers();
    }

    void SetTexture(int s, Texture* t, int f) override {
        bound = t;
        RecordingGFXAdapter::SetTexture(s, t, f);
    }
    void setMatrixTransform(MATRIXMODE, const GMatrix44* m) override { world = *m; }
    void setGlobalColor(Color c) override {
        global = c;
        RecordingGFXAdapter::setGlobalColor(c);
    }
    void setShaderForFont(int mode) override { fontShaders.push_back(mode); }
    void DrawVertexBuffer(u32, ZOK_VertexBuffer* vb, u32 start, u32 count) override {
        BufferDraw d;
        const VertexPCT* v = static_cast<const VertexPCT*>(vb->m_data);
        for (u32 i = start; v && i < start + count; ++i)
            d.vertices.push_back(v[i]);
        d.matrix = world;
        d.color = GFX_packColor(global);
        d.texture = bound;
        draws.push_back(d);
        add("DrawVertexBuffer", vb, count);
    }
    u32 quadsDrawn() const {
        u32 n = 0;
        for (const BufferDraw& d : draws)
            n += u32(d.vertices.size()) / 6;
        return n;
    }
};

} // namespace ZOK
