/*
 * Collects textured quads in main memory and submits them as one mesh. initialize sets the
 * texture, the vertex buffer and the mesh element; addQuad then appends four vertices per quad,
 * and draw or draw2d uploads them and queues the mesh. A second path skips the quad list:
 * startFillVertexBuffer hands out the locked buffer, endFillVertexBuffer unlocks it and
 * drawVertexBuffer queues it. The render lists are given the address of m_mesh, so release takes
 * it out of them before the buffer goes.
 */
#include "engine/display/AtlasDynamicObject.h"

#include <cstring>

#include "core/id/ObjectRef.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/resources/ResourceGroup.h"

namespace ZOK {

namespace {
// The batch's vertex buffers come from the dynamic-mesh pool.
constexpr u32 DbTypeDynamicMesh = 6;
} // namespace

// The quad list is freed here and not in release, so a cleared batch keeps its memory for reuse.
AtlasDynamicObject::~AtlasDynamicObject() {
    release();
    Memory::free(m_vertices);
    m_vertices = nullptr;
}

void AtlasDynamicObject::release() {
    GFXAdapter* gfx = GFXAdapter::instance();
    // A batch going away must not stay in this frame's lists.
    if (m_queued && gfx)
        gfx->removePrimitiveFromRenderLists(GFX_ITF_MESH, &m_mesh);
    // The flag is set when a draw queues the mesh and is reset only here, so it means queued at
    // some time since the last release.
    m_queued = false;
    if (m_mesh.m_vertexBuffer && gfx)
        gfx->removeVertexBuffer(m_mesh.m_vertexBuffer);
    m_mesh.m_vertexBuffer = nullptr;
    m_mesh.m_elements.clear();
}

// Texture, capacity and collected quads survive. The mesh element does not, so nothing can be
// drawn until initVertexBuffer adds one again.
void AtlasDynamicObject::clear() { release(); }

void AtlasDynamicObject::initialize(ResourceGroup* group, const Path& texture, u32 quadCapacity) {
    // The texture must come first, because initVertexBuffer copies m_texture into the new
    // element's material.
    createTexture(group, texture);
    initVertexBuffer(quadCapacity);
}

void AtlasDynamicObject::createTexture(ResourceGroup* group, const Path& texture) {
    // Without a group or a path the previous texture id stays in place.
    if (group && !texture.isEmpty())
        m_texture = group->addResource(Resource::ResourceType_Texture, texture);
}

void AtlasDynamicObject::setTexture(const ResourceID& texture) {
    m_texture = texture;
    // The elements hold their own copy of the id, so changing m_texture alone would leave the old
    // texture on screen.
    for (ZOK_MeshElement& e : m_mesh.m_elements)
        e.m_material.m_textureId = texture;
}

// Called at setup and again before each upload or fill, so a buffer that could not be created at
// first is tried again later. A capacity of 0 never creates one.
bool AtlasDynamicObject::createVertexBufferIfMissing() {
    if (m_mesh.m_vertexBuffer)
        return true;
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || m_capacity == 0)
        return false;
    m_mesh.m_vertexBuffer = gfx->createVertexBuffer(4 * m_capacity, VertexFormat, VertexStride, 1, DbTypeDynamicMesh);
    return m_mesh.m_vertexBuffer != nullptr;
}

void AtlasDynamicObject::initVertexBuffer(u32 quadCapacity) {
    m_capacity = quadCapacity;
    createVertexBufferIfMissing();
    // The quad list is reserved here once for the whole capacity, so that
    // the first frames do not grow it quad by quad.
    if (m_vertexCapacity < 4 * u64(quadCapacity) && u64(quadCapacity) * 4 * sizeof(VertexPCT) < 0x80000000ull) {
        VertexPCT* room = static_cast<VertexPCT*>(
            Memory::mallocCategory(u64(quadCapacity) * 4 * sizeof(VertexPCT), MemoryId::mId_GraphicVertex));
        if (room) {
            if (m_vertices) {
                std::memcpy(room, m_vertices, sizeof(VertexPCT) * m_vertexCount);
                Memory::free(m_vertices);
            }
            m_vertices = room;
            m_vertexCapacity = 4 * quadCapacity;
        }
    }
    ZOK_MeshElement& e = m_mesh.addElement();
    // Each quad is two triangles, so 6 indices for its 4 vertices: a capacity of 10 needs 60
    // indices and 40 vertices.
    if (GFXAdapter* gfx = GFXAdapter::instance())
        e.m_indexBuffer = gfx->needSpriteIndexBuffer(6 * quadCapacity);
    e.m_startIndex = 0;
    e.m_count = 0;
    e.m_material.m_textureId = m_texture;
}

GFX_MATERIAL* AtlasDynamicObject::getMaterial() {
    ZOK_MeshElement* e = getMeshElement();
    return e ? &e->m_material : nullptr;
}

ZOK_MeshElement* AtlasDynamicObject::getMeshElement() {
    return m_mesh.m_elements.empty() ? nullptr : &m_mesh.m_elements[0];
}

Texture* AtlasDynamicObject::loadedTexture() const {
    Resource* r = m_texture.getResource();
    // The type is checked before the cast, and a resource that is known but not yet loaded counts
    // as no texture.
    if (!r || r->getType() != Resource::ResourceType_Texture || !r->isPhysicallyLoaded())
        return nullptr;
    return static_cast<Texture*>(r);
}

bool AtlasDynamicObject::isValid() const { return loadedTexture() != nullptr; }

i32 AtlasDynamicObject::getNumIndices() const {
    const Texture* t = loadedTexture();
    // -1 tells a texture that is not loaded from one without an atlas, which counts as a single
    // cell.
    if (!t)
        return -1;
    const UVAtlas* atlas = t->getAtlas();
    return atlas ? i32(atlas->getNumberUV()) : 1;
}

void AtlasDynamicObject::addQuad(i32 cell, const Vec2d& p0, const Vec2d& p1, const Vec2d& p2, const Vec2d& p3, f32 z,
                                 u32 color) {
    // The capacity limits the quads waiting at one time. With a capacity of 1, a second quad added
    // before draw empties the list is dropped and counted; a quad skipped for want of a texture is
    // not counted.
    if (m_vertexCount >= 4 * m_capacity) {
        ++m_droppedQuads;
        return;
    }
    const Texture* t = loadedTexture();
    if (!t)
        return;
    Vec2d uv[4];
    if (const UVAtlas* atlas = t->getAtlas()) {
        atlas->get4UVAt(cell, uv);
    } else {
        // The whole texture, inset by half a texel.
        const f32 w = f32(t->getWidth()), h = f32(t->getHeight());
        // Sampling from texel centre to texel centre keeps filtering from reaching past the edge.
        // For a width of 256, u runs from about 0.002 to 0.998.
        const f32 uA = 0.5f / w, uB = 1.f - 0.5f / w, vA = 0.5f / h, vB = 1.f - 0.5f / h;
        uv[0] = Vec2d(uA, vA);
        uv[1] = Vec2d(uA, vB);
        uv[2] = Vec2d(uB, vB);
        uv[3] = Vec2d(uB, vA);
    }
    if (m_vertexCount + 4 > m_vertexCapacity) {
        // Grows to a little more than double, so room goes 4, 12, 28 when starting from nothing.
        // If the allocation fails, this quad is left out and the earlier ones are kept.
        const u32 grown = 2 * m_vertexCount + 4;
        VertexPCT* bigger = static_cast<VertexPCT*>(
            Memory::mallocCategory(u64(grown) * sizeof(VertexPCT), MemoryId::mId_GraphicVertex));
        if (!bigger)
            return;
        if (m_vertices) {
            std::memcpy(bigger, m_vertices, sizeof(VertexPCT) * m_vertexCount);
            Memory::free(m_vertices);
        }
        m_vertices = bigger;
        m_vertexCapacity = grown;
    }
    // Written around the quad from the top-left corner: p0, p3, p2, p1.
    const Vec2d* const corners[4] = {&p0, &p3, &p2, &p1};
    // Must stay the same permutation as corners above, so that each corner keeps its own texture
    // coordinate: p3 takes uv[3], not uv[1].
    const u32 uvOf[4] = {0, 3, 2, 1};
    VertexPCT* v = m_vertices + m_vertexCount;
    for (u32 k = 0; k < 4; ++k) {
        v[k].m_pos = Vec3d(corners[k]->x, corners[k]->y, z);
        v[k].m_color = color;
        v[k].m_uv = uv[uvOf[k]];
    }
    m_vertexCount += 4;
}

// Copies the collected quads to the start of the vertex buffer and sets the element to cover
// exactly those. It leaves m_vertexCount alone; the callers decide when the list is emptied.
bool AtlasDynamicObject::upload() {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || !createVertexBufferIfMissing() || m_mesh.m_elements.empty())
        return false;
    void* data = nullptr;
    if (!gfx->getVertexBufferManager().LockVertexBuffer(m_mesh.m_vertexBuffer, &data) || !data)
        return false;
    std::memcpy(data, m_vertices, sizeof(VertexPCT) * m_vertexCount);
    gfx->getVertexBufferManager().UnlockVertexBufferUsage(m_mesh.m_vertexBuffer,
                                                          u32(sizeof(VertexPCT) * m_vertexCount));
    ZOK_MeshElement& e = m_mesh.m_elements[0];
    e.m_startIndex = 0;
    // Four vertices become six indices: 8 collected vertices are 2 quads and give a count of 12.
    e.m_count = (m_vertexCount / 4) * 6;
    return true;
}

void AtlasDynamicObject::draw(f32 z) {
    if (m_vertexCount == 0)
        return;
    m_mesh.m_globalColor = m_colorFactor;
    m_mesh.m_fogColor = m_colorFog;
    if (upload()) {
        GFXAdapter::instance()->addPrimitiveInZList(&m_mesh, GFX_ITF_MESH, nullptr, z, 0, ObjectRef::InvalidRef);
        m_queued = true;
    }
    // Emptied even when the upload failed, so the quads of a failed frame are lost instead of
    // piling up into the next.
    m_vertexCount = 0;
}

void AtlasDynamicObject::draw2d(int layer, bool clear) {
    if (m_vertexCount == 0)
        return;
    if (upload()) {
        GFXAdapter::instance()->addPrimitive2d(Vec2d(0.f, 0.f), Vec2d(1.f, 1.f), layer, GFX_ITF_MESH, &m_mesh, nullptr,
                                               nullptr, nullptr, 1);
        m_queued = true;
    }
    // With clear false the quads stay collected, and the next call uploads and queues them again
    // without another addQuad.
    if (clear)
        m_vertexCount = 0;
}

// The caller writes vertices straight into the buffer in the VertexPCT layout, four per quad.
// m_vertexCount is not touched, so these quads are shown by drawVertexBuffer and not by draw. An
// upload in between would overwrite them from the start of the buffer.
void* AtlasDynamicObject::startFillVertexBuffer() {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || !createVertexBufferIfMissing())
        return nullptr;
    void* data = nullptr;
    if (!gfx->getVertexBufferManager().LockVertexBuffer(m_mesh.m_vertexBuffer, &data))
        return nullptr;
    return data;
}

void AtlasDynamicObject::endFillVertexBuffer() {
    if (GFXAdapter* gfx = GFXAdapter::instance())
        if (m_mesh.m_vertexBuffer)
            gfx->getVertexBufferManager().UnlockVertexBuffer(m_mesh.m_vertexBuffer);
}

// Call it after endFillVertexBuffer. The number of quads comes from the caller, because nothing
// here records how many were written.
void AtlasDynamicObject::drawVertexBuffer(f32 z, u32 quadCount) {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || !m_mesh.m_vertexBuffer || m_mesh.m_elements.empty())
        return;
    // Never more than the buffer holds.
    if (quadCount > m_capacity)
        quadCount = m_capacity;
    ZOK_MeshElement& e = m_mesh.m_elements[0];
    e.m_startIndex = 0;
    e.m_count = quadCount * 6;
    m_mesh.m_globalColor = m_colorFactor;
    m_mesh.m_fogColor = m_colorFog;
    gfx->addPrimitiveInZList(&m_mesh, GFX_ITF_MESH, nullptr, z, 0, ObjectRef::InvalidRef);
    m_queued = true;
}

} // namespace ZOK
