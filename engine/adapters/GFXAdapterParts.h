#pragma once
// The renderer's members that its other parts fill in: the 2D layers, the
// vertex-buffer manager, the render-target manager and the mesh record as
// the depth-sorted pass reads it. Each holds what construction, the pass
// and destruction need so far.
#include "core/math/Color.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class ZOK_VertexBuffer;
class ZOK_IndexBuffer;

// One 2D layer of primitives drawn by the 2D pass.
class PrimitivesContainer2d {
public:
    PrimitivesContainer2d() {}
};

// Owner of the static and dynamic vertex and index buffers.
//
// The dynamic ring buffer: one block that each frame's dynamic vertices are
// written into after the previous frame's. Its frame fence keeps, per frame
// recorded but not yet drawn by the graphics processor, the ring position at
// which that frame's vertices end: the main thread marks a frame's end
// (DynamicRingVBendFrame), the renderer's clean-up thread reports the oldest
// marked frame drawn (DynamicRingVBendDraw), and the ring space up to that
// frame's end is free again. The two counters are read from any thread.
class GFXAdapter_VertexBufferManager {
public:
    static constexpr u32 RingFenceCapacity = 8;

    GFXAdapter_VertexBufferManager() {}
    ~GFXAdapter_VertexBufferManager() { destroyDynamicRingVB(); }
    GFXAdapter_VertexBufferManager(const GFXAdapter_VertexBufferManager&) = delete;
    GFXAdapter_VertexBufferManager& operator=(const GFXAdapter_VertexBufferManager&) = delete;

    // Cleaning of the buffers of the finished frame.
    void cleanEndOfFrame() {}

    // Allocates the ring (memory category 36, with the caller's forced
    // memory flags); false when the allocation fails. A second call keeps
    // the first ring.
    bool createDynamicRingVB(u32 size, u32 align);
    void destroyDynamicRingVB();
    void* getDynamicRingData() const { return m_ringData; }
    u32 getDynamicRingSize() const { return m_ringSize; }

    // Main thread: the current frame's dynamic vertices end here.
    void DynamicRingVBendFrame();
    // Clean-up thread: the oldest marked frame is drawn. A report with no
    // frame marked is refused (asserts) and changes nothing.
    void DynamicRingVBendDraw();
    u32 getDynamicRingFramesEnded() const { return __atomic_load_n(&m_framesEnded, __ATOMIC_ACQUIRE); }
    u32 getDynamicRingFramesDrawn() const { return __atomic_load_n(&m_framesDrawn, __ATOMIC_ACQUIRE); }
    // The ring position up to which the drawn frames' space is free.
    u32 getDynamicRingFreeEnd() const { return __atomic_load_n(&m_ringFreeEnd, __ATOMIC_ACQUIRE); }

private:
    void* m_ringData = nullptr;
    u32 m_ringSize = 0;
    u32 m_ringWrite = 0; // where the next dynamic vertices go (main thread)
    u32 m_ringFreeEnd = 0;
    u32 m_fence[RingFenceCapacity] = {};
    u32 m_framesEnded = 0;
    u32 m_framesDrawn = 0;
};

// Owner of the render targets; deleting it destroys those still registered.
class RenderTargetManager {
public:
    RenderTargetManager() {}
    ZOK_ENGINE_ALLOCATION()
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
