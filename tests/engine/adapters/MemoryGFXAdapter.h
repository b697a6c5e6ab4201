/*
 * Creating a buffer allocates a 32-byte aligned block through Memory, locking hands out a pointer
 * into it, and releasing frees it and clears the pointer. Draw calls are logged through the
 * inherited add and their data is copied into quads and meshMatrices, so it can be checked after
 * the caller has changed or dropped its own.
 */
#pragma once
// A recording back-end whose vertex and index buffers own real memory, so
// the shared mesh, grid and patch code can fill and read them; the 2D
// quads, meshes and matrices it is handed are recorded too.
#include <vector>

#include "core/memory/Memory.h"
#include "tests/engine/adapters/RecordingGFXAdapter.h"

namespace ZOK {

class MemoryGFXAdapter : public RecordingGFXAdapter {
public:
    struct Quad {
        f32 x, y, w, h, z;
        u32 color;
        Texture* texture;
        Vec2d uvStart, uvEnd;
    };
    std::vector<Quad> quads;
    std::vector<GMatrix44> meshMatrices;
    std::vector<const ZOK_IndexBuffer*> forced;

    // Buffers go here and not in a base destructor, because by then virtual calls no longer reach
    // the release overrides of this class.
    ~MemoryGFXAdapter() override {
        removeInternalBuffers();
        m_vertexBufferManager.deleteDynamicRingVB();
    }

    // An empty buffer still asks for 32 bytes.
    void createVertexBuffer(ZOK_VertexBuffer* vb) override {
        vb->m_data =
            Memory::alignedMallocCategory(vb->m_byteSize ? vb->m_byteSize : 32, 32, MemoryId::mId_VertexBuffer);
    }
    void releaseVertexBuffer(ZOK_VertexBuffer* vb) override {
        Memory::alignedFree(vb->m_data);
        vb->m_data = nullptr;
    }
    // A buffer without memory yields null instead of an offset from null. The range is recorded
    // but not checked against the buffer's size.
    void LockVertexBuffer(ZOK_VertexBuffer* vb, void** out, u32 offset, u32 size, u32) override {
        *out = vb->m_data ? static_cast<u8*>(vb->m_data) + offset : nullptr;
        vb->m_lockedOffset = offset;
        vb->m_lockedSize = size;
    }
    void UnlockVertexBuffer(ZOK_VertexBuffer* vb) override { vb->m_lockedSize = 0; }
    void createIndexBuffer(ZOK_IndexBuffer* ib) override {
        // Two bytes per index plus two spare: 3 indices take 8 bytes, and 0 indices still ask for
        // 2. Widening to u64 first keeps a large count from overflowing.
        ib->m_data = Memory::alignedMallocCategory(u64(ib->m_indexCount) * 2 + 2, 32, MemoryId::mId_IndexBuffer);
    }
    void releaseIndexBuffer(ZOK_IndexBuffer* ib) override {
        Memory::alignedFree(ib->m_data);
        ib->m_data = nullptr;
    }
    void LockIndexBuffer(ZOK_IndexBuffer* ib, void** out) override { *out = ib->m_data; }
    void ForceDeprecatedDL(ZOK_IndexBuffer* ib) override { forced.push_back(ib); }

    void drawQuad2D(f32 x, f32 y, f32 w, f32 h, f32 z, u32 color, Texture* texture, const Vec2d* a,
                    const Vec2d* b) override {
        add("drawQuad2D", texture, color);
        // Missing texture coordinates are stored as (-1, -1), so a test can tell a null pointer
        // from a given value.
        quads.push_back({x, y, w, h, z, color, texture, a ? *a : Vec2d(-1.f, -1.f), b ? *b : Vec2d(-1.f, -1.f)});
    }
    void drawMesh(ZOK_Mesh& m, int) override {
        add("drawMesh", &m);
        // The log entry holds just the mesh's address, so the matrix is copied now, before the
        // caller reuses the mesh.
        meshMatrices.push_back(m.m_matrix);
    }
    void drawMeshPT(ZOK_Mesh& m, int) override {
        add("drawMeshPT", &m);
        meshMatrices.push_back(m.m_matrix);
    }
    void init2DRender() override { add("init2DRender"); }
    void end2DRender() override { add("end2DRender"); }
};

} // namespace ZOK
