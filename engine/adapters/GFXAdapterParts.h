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
class GFXAdapter_VertexBufferManager {
public:
    GFXAdapter_VertexBufferManager() {}
    // Cleaning of the buffers of the finished frame.
    void cleanEndOfFrame() {}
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
