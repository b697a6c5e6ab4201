#pragma once
// A batch of textured quads on one atlas texture, drawn as one mesh: each
// quad shows one cell of the texture's UV atlas (the whole texture, inset by
// half a texel, without an atlas). Quads are collected each frame and queued
// once, in the depth-sorted world list (draw) or in a 2D layer (draw2d). The
// quad list keeps its storage from frame to frame and the vertex buffer is
// made once, so steady drawing does not allocate.
#include "core/file/Path.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

class ResourceGroup;
class Texture;

class AtlasDynamicObject {
public:
    // Vertex format and stride of the batch's vertices (VertexPCT).
    static constexpr u32 VertexFormat = 7;
    static constexpr u32 VertexStride = 24;

    AtlasDynamicObject() {}
    ~AtlasDynamicObject();
    AtlasDynamicObject(const AtlasDynamicObject&) = delete;
    AtlasDynamicObject& operator=(const AtlasDynamicObject&) = delete;

    // createTexture, then initVertexBuffer.
    void initialize(ResourceGroup* group, const Path& texture, u32 quadCapacity);
    // Adds the texture to the group (when there is one and the path is not
    // empty) and keeps its id.
    void createTexture(ResourceGroup* group, const Path& texture);
    // Room for `quadCapacity` quads: the vertex buffer (when the batch has
    // none) and one element on the renderer's shared quad index buffer.
    void initVertexBuffer(u32 quadCapacity);
    // The texture directly (tests, tools).
    void setTexture(const ResourceID& texture);
    // The texture is set and physically loaded.
    bool isValid() const;
    // The atlas cell count; 1 without atlas; -1 while the texture is not
    // loaded.
    i32 getNumIndices() const;
    // One quad of cell `cell`; corners top-left, bottom-left, bottom-right,
    // top-right. Dropped beyond the capacity (counted) or while the texture
    // is not loaded.
    void addQuad(i32 cell, const Vec2d& p0, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, f32 z, u32 color);
    // Forgets the quads added since the last draw (their storage stays).
    void resetQuads() { m_vertexCount = 0; }
    // Queues the quads in the depth-sorted list at depth z, then empties the
    // list.
    void draw(f32 z);
    // Queues the quads in the 2D layer; empties the list only when `clear`.
    void draw2d(int layer, bool clear);
    // For callers that write VertexPCT data themselves: the locked buffer
    // (null when refused), its unlock, and the queue of quadCount quads.
    void* startFillVertexBuffer();
    void endFillVertexBuffer();
    void drawVertexBuffer(f32 z, u32 quadCount);
    // Releases the vertex buffer and the mesh's elements.
    void clear();
    // The material of the mesh element (null before initVertexBuffer).
    GFX_MATERIAL* getMaterial();
    // The mesh element the quads draw with, which carries the material and
    // its texture-coordinate animation (null before initVertexBuffer).
    ZOK_MeshElement* getMeshElement();

    Color m_colorFactor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_colorFog = Color(0.f, 0.f, 0.f, 0.f);

    const ResourceID& getTexture() const { return m_texture; }
    u32 getCapacity() const { return m_capacity; }
    // Quads refused because the batch was full, since it was made.
    u32 getDroppedQuads() const { return m_droppedQuads; }
    // Quads waiting for the next draw.
    u32 getQuadCount() const { return m_vertexCount / 4; }
    // The quad list (its storage stays after a draw empties it).
    const VertexPCT* getVertices() const { return m_vertices; }
    const ZOK_Mesh& getMesh() const { return m_mesh; }
    bool isQueued() const { return m_queued; }

    ZOK_ENGINE_ALLOCATION()

private:
    Texture* loadedTexture() const;
    bool createVertexBufferIfMissing();
    // Copies the quads into the vertex buffer; false when the lock fails.
    bool upload();
    void release();

    ResourceID m_texture;
    u32 m_capacity = 0;
    VertexPCT* m_vertices = nullptr; // 4 per quad
    u32 m_vertexCount = 0;
    u32 m_vertexCapacity = 0;
    u32 m_droppedQuads = 0;
    ZOK_Mesh m_mesh;
    bool m_queued = false;
};

} // namespace ZOK
