#pragma once
// The renderer's members that its other parts fill in: the 2D layers, the
// vertex-buffer manager, the render-target manager and the mesh record as
// the depth-sorted pass reads it. Each holds what construction, the pass
// and destruction need so far.
#include "core/container/Vector.h"
#include "core/math/Color.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class GFXAdapter;

// One 2D layer of primitives drawn by the 2D pass.
class PrimitivesContainer2d {
public:
    PrimitivesContainer2d() {}
};

// A vertex buffer: static ones own their memory (from the renderer),
// dynamic ones borrow a slice of the manager's ring while locked.
class ZOK_VertexBuffer {
public:
    ZOK_VertexBuffer() {}
    ~ZOK_VertexBuffer() { release(); }
    ZOK_VertexBuffer(const ZOK_VertexBuffer&) = delete;
    ZOK_VertexBuffer& operator=(const ZOK_VertexBuffer&) = delete;

    // The renderer releases the memory when there is some.
    void release();
    // Through the renderer directly (offset 0, the whole buffer), whatever
    // the dynamic flag.
    void Lock(void** out);
    void Unlock();

    u32 m_vertexFormat = 0;
    u32 m_vertexCount = 0;
    u32 m_stride = 0;
    void* m_data = nullptr; // own memory, or the ring's while a dynamic lock lasts
    u32 m_reserved = 0;
    u32 m_lockedOffset = 0;
    u32 m_byteSize = 0; // count x stride (the ring: its size)
    u32 m_lockedSize = 0;
    int m_streamed = 0; // written through the write-combining stream: no cache flush
    u32 m_streamedBytes = 0;
    u32 m_usage = 0;
    int m_dynamic = 0;

    ZOK_ENGINE_ALLOCATION()
};

// 16-bit indices in memory of the renderer.
class ZOK_IndexBuffer {
public:
    ZOK_IndexBuffer() {}
    ZOK_IndexBuffer(const ZOK_IndexBuffer&) = delete;
    ZOK_IndexBuffer& operator=(const ZOK_IndexBuffer&) = delete;

    // Stores both and asks the renderer for the memory.
    void createIndexBuffer(u32 count, int type);
    void Lock(void** out);
    void Unlock();

    u32 m_indexCount = 0;
    void* m_data = nullptr;
    int m_type = 0;

    ZOK_ENGINE_ALLOCATION()
};

// Owner of the static and dynamic vertex and index buffers.
//
// The dynamic ring: each lock carves the next aligned slice out of one block
// (no allocation per lock). The fence is the last ring byte of the newest
// frame the graphics processor has finished; the space from the write
// position up to the fence is free. A lock that finds no room waits for the
// processor (syncGPU); when that wait fails, or the slice is larger than the
// ring, the lock is refused (null, result 0) and the caller skips its draw.
//
// Each frame's mark (its last ring byte) travels with the frame through the
// renderer's frame queue and comes back with the report that the frame is
// drawn, so a report never moves the fence to a later frame's mark.
//
// Removing a buffer whose memory the renderer will not release yet (the
// processor did not answer a sync) keeps it registered on a deferred list;
// the end-of-frame cleaning tries again.
class GFXAdapter_VertexBufferManager {
public:
    static constexpr u32 None = 0xFFFFFFFFu;
    typedef Vector<ZOK_VertexBuffer*, MemoryId::mId_GfxAdapter> VertexBufferList;
    typedef Vector<ZOK_IndexBuffer*, MemoryId::mId_GfxAdapter> IndexBufferList;

    GFXAdapter_VertexBufferManager();
    // Deletes the ring, then frees the arrays (registered buffers are not
    // deleted).
    ~GFXAdapter_VertexBufferManager();
    GFXAdapter_VertexBufferManager(const GFXAdapter_VertexBufferManager&) = delete;
    GFXAdapter_VertexBufferManager& operator=(const GFXAdapter_VertexBufferManager&) = delete;

    void setRenderer(GFXAdapter* renderer) { m_renderer = renderer; }

    // The ring's descriptor and its memory from the renderer; false when
    // either allocation fails. A second call keeps the first ring.
    bool createDynamicRingVB(u32 size, u32 align);
    // Releases the ring through the renderer; the memory it would not
    // release yet (the processor did not answer) is returned, else null.
    void* deleteDynamicRingVB();
    void DynamicRingVBresetOffsets();

    ZOK_VertexBuffer* createVertexBuffer(u32 count, u32 format, u32 stride, int dynamic, u32 usage);
    void removeVertexBuffer(ZOK_VertexBuffer* buffer);
    ZOK_IndexBuffer* createIndexBuffer(u32 count, int type);
    void removeIndexBuffer(ZOK_IndexBuffer* buffer);

    // 1 with *out the buffer's memory; 0 (out null) when refused.
    int LockVertexBuffer(ZOK_VertexBuffer* buffer, void** out);
    void UnlockVertexBuffer(ZOK_VertexBuffer* buffer);
    // A dynamic buffer gives back the part of its slice it did not use;
    // more than it locked counts as all of it.
    void UnlockVertexBufferUsage(ZOK_VertexBuffer* buffer, u32 usedBytes);

    int LockDynamicRingVB(u32 size, ZOK_VertexBuffer* buffer, void** out);
    void UnlockDynamicRingVB(ZOK_VertexBuffer* buffer);
    // Waits for the processor; on success no frame holds ring space.
    bool DynamicRingVBsyncGPU();
    // Main thread, end of the CPU frame: the frame's mark.
    void DynamicRingVBendFrame();
    // The clean-up thread: the frame with this mark is drawn.
    void DynamicRingVBendDraw(u32 frameMark);
    void cleanEndOfFrame();

    void* getDynamicRingData() const { return m_ring ? m_ring->m_data : nullptr; }
    u32 getDynamicRingSize() const { return m_ring ? m_ring->m_byteSize : 0; }
    u32 getDynamicRingWritePos() const { return m_writePos; }
    u32 getDynamicRingFence() const { return __atomic_load_n(&m_fence, __ATOMIC_ACQUIRE); }
    u32 getDynamicRingFrameMark() const { return m_frameMark; }
    u32 getDynamicRingFramesEnded() const { return __atomic_load_n(&m_framesEnded, __ATOMIC_ACQUIRE); }
    u32 getDynamicRingFramesDrawn() const { return __atomic_load_n(&m_framesDrawn, __ATOMIC_ACQUIRE); }
    // Locks refused (too large, or no room and the processor did not answer).
    u32 getDynamicRingRefusals() const { return m_refusedLocks; }
    u32 getDynamicRingSyncs() const { return m_syncs; }
    const VertexBufferList& getVertexBuffers() const { return m_vertexBuffers; }
    const IndexBufferList& getIndexBuffers() const { return m_indexBuffers; }
    const VertexBufferList& getDeferredVertexReleases() const { return m_deferredVertex; }
    const IndexBufferList& getDeferredIndexReleases() const { return m_deferredIndex; }

private:
    bool tryRemoveVertexBuffer(ZOK_VertexBuffer* buffer);
    bool tryRemoveIndexBuffer(ZOK_IndexBuffer* buffer);

    VertexBufferList m_vertexBuffers;
    IndexBufferList m_indexBuffers;
    VertexBufferList m_deferredVertex;
    IndexBufferList m_deferredIndex;
    ZOK_VertexBuffer* m_ring = nullptr;
    u32 m_align = 32;
    u32 m_writePos = 0;
    u32 m_fence = None;     // written by the clean-up thread
    u32 m_frameMark = None; // main thread
    u32 m_framesEnded = 0;
    u32 m_framesDrawn = 0;
    u32 m_refusedLocks = 0;
    u32 m_syncs = 0;
    GFXAdapter* m_renderer = nullptr;
};

// A mesh as the depth-sorted pass draws it (kind 10).
class ZOK_Mesh {
public:
    enum VertexKind : u32 { VK_Default = 0, VK_PT1 = 1, VK_PT2 = 2 };
    Color m_fogColor;
    Color m_globalColor = Color(1.f, 1.f, 1.f, 1.f);
    u32 m_vertexKind = VK_Default; // 1 or 2: drawn through drawMeshPT
};

} // namespace ZOK
