#pragma once
// A plain back-end whose vertex and index buffers are zeroed heap memory, so
// the vertex-buffer manager and its ring can lock, fill and read them.
#include <cstdlib>

#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

class HeapBufferGFXAdapter : public GFXAdapter {
public:
    void createVertexBuffer(ZOK_VertexBuffer* vb) override { vb->m_data = std::calloc(1, vb->m_byteSize); }
    void releaseVertexBuffer(ZOK_VertexBuffer* vb) override {
        std::free(vb->m_data);
        vb->m_data = nullptr;
    }
    void LockVertexBuffer(ZOK_VertexBuffer* vb, void** out, u32 offset, u32 size, u32) override {
        *out = static_cast<u8*>(vb->m_data) + offset;
        vb->m_lockedOffset = offset;
        vb->m_lockedSize = size;
    }
    void createIndexBuffer(ZOK_IndexBuffer* ib) override { ib->m_data = std::calloc(ib->m_indexCount, 2); }
    void releaseIndexBuffer(ZOK_IndexBuffer* ib) override {
        std::free(ib->m_data);
        ib->m_data = nullptr;
    }
    void LockIndexBuffer(ZOK_IndexBuffer* ib, void** out) override { *out = ib->m_data; }
};

} // namespace ZOK
