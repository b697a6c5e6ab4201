#pragma once
// The renderer's members that its other parts fill in: the 2D layers, the
// vertex-buffer manager, the render-target manager, meshes and the patch
// data that the tessellators fill.
#include "core/container/Vector.h"
#include "core/math/Color.h"
#include "core/math/Matrix44.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/display/FontCall.h"

namespace ZOK {

class AFTERFX;
class AnimMeshScene;
class GFXAdapter;
class Texture;
class Trail;
class ZOK_Mesh;

// The queued records of the 2D layers.
struct PrimMeshInfo {
    Vec2d m_pos;
    Vec2d m_size;
    ZOK_Mesh* m_mesh = nullptr;
};

struct PrimAnimMeshInfo {
    Vec2d m_pos;
    Vec2d m_size;
    AnimMeshScene* m_scene = nullptr;
};

// A textured (or plain) quad of the 2D layers; x, y the top-left corner in
// screen pixels, y down.
struct Quad2DInfo {
    Texture* m_texture = nullptr;
    f32 m_width = 0.f;
    f32 m_height = 0.f;
    u32 m_color = 0xFFFFFFFF;
    Vec2d m_uvStart = Vec2d(0.f, 0.f);
    Vec2d m_uvEnd = Vec2d(1.f, 1.f);
    f32 m_x = 0.f;
    f32 m_y = 0.f;
    f32 m_z = 0.f;
};

struct PrimTrailInfo {
    Trail* m_trail = nullptr;
};

struct PrimAFXInfo {
    AFTERFX* m_afx = nullptr;
};

// The queued text copies of a 2D layer. Emptying keeps the copies made so
// far, strings and all: the next frame's texts are written over them, so
// that a text drawn every frame takes no new memory once its slot has held
// one as long (a fresh copy would allocate its string every frame).
class QueuedTexts {
public:
    u32 size() const { return m_count; }
    bool empty() const { return m_count == 0; }
    void clear() { m_count = 0; }
    void push_back(const FontCall& call) {
        if (m_count < m_slots.size())
            m_slots[m_count] = call;
        else
            m_slots.push_back(call);
        ++m_count;
    }
    const FontCall& operator[](u32 i) const { return m_slots[i]; }
    const FontCall* begin() const { return m_slots.data(); }
    const FontCall* end() const { return m_slots.data() + m_count; }

private:
    Vector<FontCall> m_slots;
    u32 m_count = 0;
};

// One 2D layer of primitives drawn by the 2D pass, one array per kind, in
// the order the pass draws them (texts and quads are copies). The arrays
// keep their storage when emptied.
class PrimitivesContainer2d {
public:
    PrimitivesContainer2d() {}

    void clear();
    bool empty() const;

    Vector<PrimMeshInfo> m_meshes;
    Vector<PrimAnimMeshInfo> m_animMeshes;
    QueuedTexts m_texts;
    Vector<Quad2DInfo> m_quads;
    Vector<PrimTrailInfo> m_trails;
    Vector<PrimAFXInfo> m_afx;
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

// One element of a mesh: an index range (or a vertex range without an
// index buffer) drawn with one material, and the material's texture-
// coordinate animation.
struct ZOK_MeshElement {
    ZOK_MeshElement() { m_uvAnim.m_matrix.setIdentity(); }

    ZOK_IndexBuffer* m_indexBuffer = nullptr;
    GFX_MATERIAL m_material;
    GFX_UVANIM m_uvAnim;
    u32 m_uvAnimOn = 0;   // nonzero: the animation is advanced and applied
    u32 m_startIndex = 0; // first index (first vertex without an index buffer)
    u32 m_count = 0;      // indices (vertices) drawn
};

// A vertex buffer shared by elements drawn in order (kind 10, and the 2D
// layers' meshes).
class ZOK_Mesh {
public:
    // 0: 24-byte vertices of format 7; 1: drawn through drawMeshPT by every
    // pass; 2: 20-byte vertices of format 0x4005; 3: 36-byte vertices of
    // format 0x3E00.
    enum VertexKind : u32 { VK_Default = 0, VK_PT1 = 1, VK_PT2 = 2, VK_PatchAnim = 3 };
    static constexpr u32 PatchOffsetCount = 8;
    static constexpr u32 DefaultVertexCount = 1500;

    ZOK_Mesh() { m_matrix.setIdentity(); }
    ZOK_Mesh(const ZOK_Mesh&) = delete;
    ZOK_Mesh& operator=(const ZOK_Mesh&) = delete;

    // Appends an element: no index buffer, the default material (blend 2),
    // an identity texture matrix, start 0, count 0.
    ZOK_MeshElement& addElement();
    // A dynamic vertex buffer of `vertexCount` vertices (0: 1500) through the
    // renderer's manager: format 7 (kind 0), 0x3E00 (kind 3) or else 0x4005
    // (kind 2); then one element on the given index buffer. Without a
    // renderer the mesh keeps no buffer.
    void initStaticIndexMesh(u32 format, ZOK_IndexBuffer* indexBuffer, u32 vertexCount);
    // Gives the vertex buffer back to the manager.
    void emptyIndexedMesh();

    u32 m_vertexKind = VK_Default;
    ZOK_VertexBuffer* m_vertexBuffer = nullptr;
    Vector<ZOK_MeshElement> m_elements;
    Color m_globalColor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_fogColor;
    GMatrix44 m_matrix;
    // Offsets of the eight extra position matrices of format 0x17 vertices
    // (matrix index k moves a vertex by offset k - 1), when set.
    Vec2d m_patchOffsets[PatchOffsetCount];
    u32 m_hasPatchOffsets = 0;

    ZOK_ENGINE_ALLOCATION()
};

// The per-vertex records of an animated patch of format 0x3E00.
struct VertexPatchAnim {
    f32 m_values[9];
};
static_assert(sizeof(VertexPatchAnim) == 36, "patch animation records are 36 bytes");

// How much of a patch mesh's dynamic vertex buffer this frame wrote; the
// tessellators append to it between LockVBuff and UnlockVBuff.
class Patch32Data {
public:
    // Format 7 and 0x3E00 stay; any other becomes 0x4005. 0x3E00 allocates
    // `count` animation records.
    Patch32Data(u32 format, u32 count);
    ~Patch32Data();
    Patch32Data(const Patch32Data&) = delete;
    Patch32Data& operator=(const Patch32Data&) = delete;

    // Takes the mesh; no vertex written yet; element 0 without texture and
    // with an empty range.
    void Init(ZOK_Mesh* mesh, u32 format);
    // The write pointer of the whole buffer (ring space for a dynamic one),
    // null when the lock is refused.
    void* LockVBuff();
    // Unlocks, giving back the ring space beyond the written vertices.
    void UnlockVBuff();

    // Room for `vertices` more in the locked buffer (and the capacity).
    bool hasRoom(u64 vertices) const;
    // The next vertex's bytes, and one written.
    u8* writePointer() const { return m_write; }
    void vertexWritten(u32 stride);

    ZOK_Mesh* m_mesh = nullptr;
    VertexPatchAnim* m_anims = nullptr;
    u32 m_usedVertices = 0;
    u32 m_capacity = 0;
    u32 m_vertexFormat = 0;
    u8* m_write = nullptr;    // next vertex while locked
    u32 m_writeLimit = 0;     // vertices the lock gave room for
    u32 m_skippedPatches = 0; // patches refused for want of room or bad subdivisions

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
