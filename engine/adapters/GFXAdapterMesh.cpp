// Meshes, patch data and the renderer's shared grid and sprite index
// buffers.
#include <cstring>

#include "core/Assert.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

namespace {

constexpr u32 FormatPT = 5;
constexpr u32 FormatPTGlobal = 0x4005;
constexpr u32 FormatPCT = 7;
constexpr u32 FormatPatchAnim = 0x3E00;
constexpr u32 GridCopies = 16;
// Five floats per grid vertex: position x, y, z and then a texture pair.
constexpr u32 GridStride = 20;
constexpr int DbTypeDynamicMesh = 6;
constexpr int DbTypeGrid = 8;

} // namespace

// ---- meshes

ZOK_MeshElement& ZOK_Mesh::addElement() {
    m_elements.emplace_back();
    return m_elements.back();
}

// Makes a dynamic vertex buffer for the format and adds one element that uses the given index
// buffer. A zero vertexCount takes the default, and an unknown format falls back to FormatPTGlobal
// with 20-byte vertices. An existing m_vertexBuffer is overwritten, so call emptyIndexedMesh first
// when reusing a mesh.
void ZOK_Mesh::initStaticIndexMesh(u32 format, ZOK_IndexBuffer* indexBuffer, u32 vertexCount) {
    if (vertexCount == 0)
        vertexCount = DefaultVertexCount;
    u32 stride;
    if (format == FormatPCT) {
        stride = 24;
        m_vertexKind = VK_Default;
    } else if (format == FormatPatchAnim) {
        stride = 36;
        m_vertexKind = VK_PatchAnim;
    } else {
        format = FormatPTGlobal;
        stride = 20;
        m_vertexKind = VK_PT2;
    }
    ZOK_ASSERT_MSG(GFXAdapter::instance(), "start-up makes the renderer");
    if (GFXAdapter* gfx = GFXAdapter::instance())
        m_vertexBuffer = gfx->createVertexBuffer(vertexCount, format, stride, 1, DbTypeDynamicMesh);
    addElement().m_indexBuffer = indexBuffer;
}

// Releases the vertex buffer only; the elements and the index buffers they point to are left
// alone. Clearing the pointer makes a second call do nothing.
void ZOK_Mesh::emptyIndexedMesh() {
    if (!m_vertexBuffer)
        return;
    ZOK_ASSERT_MSG(GFXAdapter::instance(), "the renderer that made the vertex buffer outlives the mesh");
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->removeVertexBuffer(m_vertexBuffer);
    m_vertexBuffer = nullptr;
}

// ---- patch data

Patch32Data::Patch32Data(u32 format, u32 count) : m_capacity(count) {
    if (format == FormatPCT) {
        m_vertexFormat = FormatPCT;
    } else if (format == FormatPatchAnim) {
        m_vertexFormat = FormatPatchAnim;
        // Only this format carries the per-vertex animation array, which the destructor frees.
        m_anims = static_cast<VertexPatchAnim*>(
            Memory::mallocCategory(u64(count) * sizeof(VertexPatchAnim), MemoryId::mId_GraphicVertex));
        if (m_anims)
            for (u32 i = 0; i < count; ++i)
                std::memset(m_anims[i].m_values, 0, 8 * sizeof(f32));
    } else {
        m_vertexFormat = FormatPTGlobal;
    }
}

Patch32Data::~Patch32Data() { Memory::free(m_anims); }

// Starts a new fill and must come before LockVBuff, which finds the vertex buffer through m_mesh.
// The capacity and the animation array stay as the constructor set them. The mesh is only pointed
// to, not owned.
void Patch32Data::Init(ZOK_Mesh* mesh, u32 format) {
    m_mesh = mesh;
    m_vertexFormat = format;
    m_usedVertices = 0;
    if (mesh && !mesh->m_elements.empty()) {
        ZOK_MeshElement& e = mesh->m_elements[0];
        e.m_material.m_textureId = ResourceID();
        e.m_startIndex = 0;
        e.m_count = 0;
    }
}

// Opens the mesh's vertex buffer for writing. The cursor and limit are cleared first, so after a
// failed lock hasRoom answers false.
void* Patch32Data::LockVBuff() {
    m_write = nullptr;
    m_writeLimit = 0;
    GFXAdapter* gfx = GFXAdapter::instance();
    ZOK_VertexBuffer* vb = m_mesh ? m_mesh->m_vertexBuffer : nullptr;
    if (!gfx || !vb)
        return nullptr;
    void* p = nullptr;
    if (!gfx->getVertexBufferManager().LockVertexBuffer(vb, &p) || !p)
        return nullptr;
    m_write = static_cast<u8*>(p);
    const u32 stride = vb->m_stride;
    const u32 room = stride ? (vb->m_dynamic ? vb->m_lockedSize : vb->m_byteSize) / stride : 0;
    // The limit is in whole vertices, the smaller of what the memory holds and what the buffer was
    // made for. With 1000 locked bytes, a stride of 36 and a vertex count of 20, room is 27 and
    // the limit is 20.
    m_writeLimit = room < vb->m_vertexCount ? room : vb->m_vertexCount;
    return p;
}

// Passes on the number of bytes used, then closes the cursor. m_usedVertices keeps its value until
// the next Init.
void Patch32Data::UnlockVBuff() {
    GFXAdapter* gfx = GFXAdapter::instance();
    ZOK_VertexBuffer* vb = m_mesh ? m_mesh->m_vertexBuffer : nullptr;
    if (!gfx || !vb || !m_write)
        return;
    gfx->getVertexBufferManager().UnlockVertexBufferUsage(vb, m_usedVertices * vb->m_stride);
    m_write = nullptr;
    m_writeLimit = 0;
}

bool Patch32Data::hasRoom(u64 vertices) const {
    if (!m_write)
        return false;
    // Added in 64 bits so that a large 32-bit request cannot wrap round to a small total.
    const u64 total = u64(m_usedVertices) + vertices;
    return total <= m_writeLimit && total <= m_capacity;
}

// Call once after each vertex is written at m_write. Nothing is checked here, so hasRoom has to be
// asked beforehand.
void Patch32Data::vertexWritten(u32 stride) {
    m_write += stride;
    ++m_usedVertices;
    if (ZOK_VertexBuffer* vb = m_mesh ? m_mesh->m_vertexBuffer : nullptr)
        vb->m_streamedBytes += stride;
}

// ---- shared grid buffers

const GFXAdapter::BufferType GFXAdapter::bufferTypes[GFXAdapter::BufferTypeCount] = {
    {2, 2}, {4, 1}, {4, 128}, {128, 4}};

namespace {

// Whole patches that fit an index budget, at six indices per quad. A 2 x 2 grid gives 32736 / 24 =
// 1364 patches, 4 x 1 gives 341, and the two long grids give 2 each. The highest vertex number,
// 12275, fits a 16-bit index.
u32 gridPatches(u32 w, u32 h) { return (w == 2 && h == 2 ? 32736u : 8192u) / (6u * w * h); }

} // namespace

void GFXAdapter::createInternalBuffers() {
    if (!m_internalIndexBuffers || !m_internalVertexBuffers)
        return;
    for (u32 t = 0; t < BufferTypeCount; ++t) {
        if (m_internalIndexBuffers[t] || m_internalVertexBuffers[t])
            continue; // a second start keeps the first buffers
        const u32 w = bufferTypes[t].columns, h = bufferTypes[t].rows;
        // Index buffer: patch p starts at vertex p x (w + 1)(h + 1); each
        // quad is two triangles.
        const u32 patches = gridPatches(w, h);
        ZOK_IndexBuffer* ib = m_vertexBufferManager.createIndexBuffer(patches * 6 * w * h, 0);
        m_internalIndexBuffers[t] = ib;
        if (ib && ib->m_data) {
            u16* out = static_cast<u16*>(ib->m_data);
            for (u32 p = 0; p < patches; ++p) {
                const u32 b = p * (w + 1) * (h + 1);
                for (u32 r = 0; r < h; ++r)
                    for (u32 c = 0; c < w; ++c) {
                        // For the 2 x 2 grid, patch 1 starts at vertex 9; its row 1, column 0
                        // gives v = 12 and the indices 12, 13, 16, 12, 16, 15.
                        const u32 v = b + r * (w + 1) + c;
                        const u16 q[6] = {u16(v), u16(v + 1), u16(v + w + 2), u16(v), u16(v + w + 2), u16(v + w + 1)};
                        std::memcpy(out, q, sizeof q);
                        out += 6;
                    }
            }
            ib->Unlock();
        }
        // Vertex buffer: 16 copies of the unit grid, copy k at depth k.
        const u32 perCopy = (w + 1) * (h + 1);
        ZOK_VertexBuffer* vb =
            m_vertexBufferManager.createVertexBuffer(GridCopies * perCopy, FormatPT, GridStride, 0, DbTypeGrid);
        m_internalVertexBuffers[t] = vb;
        void* data = nullptr;
        if (vb && m_vertexBufferManager.LockVertexBuffer(vb, &data) && data) {
            u8* out = static_cast<u8*>(data);
            // The column and row counts in bufferTypes are powers of two, so the steps add up
            // exactly and the last row and column land on 1.
            const f32 dx = 1.f / f32(w), dy = 1.f / f32(h);
            for (u32 k = 0; k < GridCopies; ++k) {
                f32 y = 0.f;
                for (u32 r = 0; r <= h; ++r, y += dy) {
                    f32 x = 0.f;
                    for (u32 c = 0; c <= w; ++c, x += dx) {
                        // The texture pair repeats x and y, so the texture spans the grid once.
                        const f32 v[5] = {x, y, f32(k), x, y};
                        std::memcpy(out, v, sizeof v);
                        out += GridStride;
                    }
                }
            }
            m_vertexBufferManager.UnlockVertexBuffer(vb);
        }
    }
}

void GFXAdapter::removeInternalBuffers() {
    for (u32 t = 0; m_internalIndexBuffers && m_internalVertexBuffers && t < BufferTypeCount; ++t) {
        if (m_internalIndexBuffers[t])
            m_vertexBufferManager.removeIndexBuffer(m_internalIndexBuffers[t]);
        if (m_internalVertexBuffers[t])
            m_vertexBufferManager.removeVertexBuffer(m_internalVertexBuffers[t]);
        // Cleared slots let createInternalBuffers fill them again, since it skips any type that
        // still has a buffer.
        m_internalIndexBuffers[t] = nullptr;
        m_internalVertexBuffers[t] = nullptr;
    }
    // The sprite index buffer goes with the other shared buffers.
    if (m_spriteIndexBuffer) {
        m_vertexBufferManager.removeIndexBuffer(m_spriteIndexBuffer);
        m_spriteIndexBuffer = nullptr;
        m_spriteIndexCapacity = 0;
    }
}

namespace {

// Finds the buffer type for a grid size. An unlisted size, such as 3 x 3, is rewritten to 2 x 2 in
// the caller's own variables, so callers must use columns and rows as they stand after the call.
u32 gridSlot(u32& columns, u32& rows) {
    for (u32 t = 0; t < GFXAdapter::BufferTypeCount; ++t)
        if (GFXAdapter::bufferTypes[t].columns == columns && GFXAdapter::bufferTypes[t].rows == rows)
            return t;
    columns = rows = 2;
    return 0;
}

} // namespace

ZOK_IndexBuffer* GFXAdapter::getIndexBuffer(u32& columns, u32& rows) {
    const u32 t = gridSlot(columns, rows);
    // Null until the buffer arrays exist, though columns and rows may already have been rewritten.
    return m_internalIndexBuffers ? m_internalIndexBuffers[t] : nullptr;
}

ZOK_VertexBuffer* GFXAdapter::getVertexBuffer(u32& columns, u32& rows) {
    const u32 t = gridSlot(columns, rows);
    return m_internalVertexBuffers ? m_internalVertexBuffers[t] : nullptr;
}

// ---- sprite index buffer

ZOK_IndexBuffer* GFXAdapter::needSpriteIndexBuffer(u32 indexCount) {
    bool created = false;
    if (!m_spriteIndexBuffer) {
        m_spriteIndexBuffer = m_vertexBufferManager.createIndexBuffer(indexCount, 0);
        if (!m_spriteIndexBuffer)
            return nullptr;
        m_spriteIndexCapacity = indexCount;
        created = true;
    } else if (m_spriteIndexCapacity < indexCount) {
        // Lists recorded from the old indices go with their memory.
        ForceDeprecatedDL(m_spriteIndexBuffer);
        releaseIndexBuffer(m_spriteIndexBuffer);
        // The buffer returned here is still the smaller one, and m_spriteIndexCapacity keeps its
        // old count to show it.
        if (m_spriteIndexBuffer->m_data)
            return m_spriteIndexBuffer; // the processor still reads it: grown later
        m_spriteIndexBuffer->createIndexBuffer(indexCount, 0);
        m_spriteIndexCapacity = indexCount;
        created = true;
    }
    if (created) {
        if (!m_spriteIndexBuffer->m_data) {
            m_spriteIndexCapacity = 0; // no memory: the next request tries again
            return m_spriteIndexBuffer;
        }
        u16* out = static_cast<u16*>(m_spriteIndexBuffer->m_data);
        const u32 quads = indexCount / 6;
        for (u32 q = 0; q < quads; ++q) {
            // Four vertices per quad in 16-bit indices reach at most 16384 quads, or 98304
            // indices.
            const u16 v = u16(4 * q);
            // Quad 1 gives 4, 5, 6, 6, 7, 4: two triangles sharing the diagonal between its first
            // and third corners.
            const u16 six[6] = {v, u16(v + 1), u16(v + 2), u16(v + 2), u16(v + 3), v};
            std::memcpy(out + 6 * q, six, sizeof six);
        }
        // The tail that makes no whole quad is zeroed, not left as it was.
        for (u32 i = quads * 6; i < indexCount; ++i)
            out[i] = 0;
        m_spriteIndexBuffer->Unlock();
    }
    return m_spriteIndexBuffer;
}

} // namespace ZOK
