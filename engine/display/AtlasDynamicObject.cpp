#include "engine/display/AtlasDynamicObject.h"

#include <cstring>

#include "core/id/ObjectRef.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Texture.h"
#include "engine/display/UVAtlas.h"
#include "engine/resources/ResourceGroup.h"

namespace ZOK {

AtlasDynamicObject::~AtlasDynamicObject() { release(); }

void AtlasDynamicObject::release() {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (m_queued && gfx)
        gfx->removePrimitiveFromRenderLists(GFX_ITF_MESH, &m_mesh);
    m_queued = false;
    if (m_mesh.m_vertexBuffer && gfx)
        m_mesh.emptyIndexedMesh();
    m_mesh.m_vertexBuffer = nullptr;
    m_mesh.m_elements.clear();
    Memory::free(m_vertices);
    m_vertices = nullptr;
    m_capacity = 0;
    m_quadCount = 0;
}

void AtlasDynamicObject::initialize(ResourceGroup* group, const Path& texture, u32 capacity) {
    release();
    if (group && !texture.isEmpty())
        m_texture = group->addResource(Resource::ResourceType_Texture, texture);
    if (capacity == 0)
        return;
    m_vertices = static_cast<VertexPCT*>(Memory::mallocCategory(u64(capacity) * 4 * sizeof(VertexPCT),
                                                                MemoryId::mId_GraphicVertex));
    if (m_vertices)
        m_capacity = capacity;
}

Texture* AtlasDynamicObject::loadedTexture() const {
    Resource* r = m_texture.getResource();
    if (!r || r->getType() != Resource::ResourceType_Texture || !r->isPhysicallyLoaded())
        return nullptr;
    return static_cast<Texture*>(r);
}

i32 AtlasDynamicObject::getNumIndices() const {
    const Texture* t = loadedTexture();
    if (!t)
        return -1;
    const UVAtlas* atlas = t->getAtlas();
    return atlas && atlas->getNumberUV() ? i32(atlas->getNumberUV()) : 1;
}

void AtlasDynamicObject::addQuad(i32 index, const Vec2d& tl, const Vec2d& bl, const Vec2d& br, const Vec2d& tr, f32 z,
                                 u32 color) {
    if (m_quadCount >= m_capacity || !m_vertices)
        return;
    Vec2d uv0(0.f, 0.f), uv1(1.f, 1.f);
    const Texture* t = loadedTexture();
    if (t && t->getAtlas() && t->getAtlas()->getNumberUV()) {
        const UVdata& cell = t->getAtlas()->getUVDatabyIndex(index);
        uv0 = cell.m_uv0;
        uv1 = cell.m_uv1;
    } else if (t && t->getWidth() && t->getHeight()) {
        // The whole texture, inset by half a texel.
        const f32 hu = 0.5f / f32(t->getWidth()), hv = 0.5f / f32(t->getHeight());
        uv0 = Vec2d(hu, hv);
        uv1 = Vec2d(1.f - hu, 1.f - hv);
    }
    VertexPCT* v = m_vertices + 4 * m_quadCount;
    const Vec2d corners[4] = {tl, bl, br, tr};
    const Vec2d uvs[4] = {uv0, Vec2d(uv0.x, uv1.y), uv1, Vec2d(uv1.x, uv0.y)};
    for (u32 k = 0; k < 4; ++k) {
        v[k].m_pos = Vec3d(corners[k].x, corners[k].y, z);
        v[k].m_color = color;
        v[k].m_uv = uvs[k];
    }
    ++m_quadCount;
}

void AtlasDynamicObject::draw(f32 depth) {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (m_queued && gfx)
        gfx->removePrimitiveFromRenderLists(GFX_ITF_MESH, &m_mesh);
    m_queued = false;
    const u32 quads = m_quadCount;
    m_quadCount = 0;
    if (!gfx || quads == 0 || !loadedTexture())
        return;
    if (!m_mesh.m_vertexBuffer) {
        ZOK_IndexBuffer* indices = gfx->needSpriteIndexBuffer(6 * m_capacity);
        m_mesh.initStaticIndexMesh(7, indices, 4 * m_capacity);
    }
    if (!m_mesh.m_vertexBuffer || m_mesh.m_elements.empty())
        return;
    void* data = nullptr;
    if (!gfx->getVertexBufferManager().LockVertexBuffer(m_mesh.m_vertexBuffer, &data) || !data)
        return;
    std::memcpy(data, m_vertices, sizeof(VertexPCT) * 4 * quads);
    gfx->getVertexBufferManager().UnlockVertexBufferUsage(m_mesh.m_vertexBuffer, u32(sizeof(VertexPCT) * 4 * quads));
    ZOK_MeshElement& e = m_mesh.m_elements[0];
    e.m_material.m_textureId = m_texture;
    e.m_startIndex = 0;
    e.m_count = 6 * quads;
    m_mesh.m_globalColor = m_colorFactor;
    m_mesh.m_fogColor = m_colorFog;
    gfx->addPrimitiveInZList(&m_mesh, GFX_ITF_MESH, loadedTexture(), depth, 0, ObjectRef::InvalidRef);
    m_queued = true;
}

} // namespace ZOK
