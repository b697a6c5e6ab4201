#pragma once
// A batch of textured quads on one atlas texture, queued as one mesh in the
// depth-sorted list: each quad shows one cell of the texture's UV atlas
// (the whole texture, inset by half a texel, without an atlas). Quads are
// added each frame and drawn once; the batch then starts empty again.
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
    AtlasDynamicObject() {}
    ~AtlasDynamicObject();
    AtlasDynamicObject(const AtlasDynamicObject&) = delete;
    AtlasDynamicObject& operator=(const AtlasDynamicObject&) = delete;

    // Takes the texture through the group (when there is one) and room for
    // `capacity` quads.
    void initialize(ResourceGroup* group, const Path& texture, u32 capacity);
    // The texture directly (tests, tools).
    void setTexture(const ResourceID& texture) { m_texture = texture; }
    // The atlas cell count; 1 without atlas; -1 while the texture is not
    // loaded.
    i32 getNumIndices() const;
    // One quad of cell `index`; corners top-left, bottom-left, bottom-right,
    // top-right. Nothing beyond the capacity.
    void addQuad(i32 index, const Vec2d& tl, const Vec2d& bl, const Vec2d& br, const Vec2d& tr, f32 z, u32 color);
    // Queues the quads added since the last draw at that depth.
    void draw(f32 depth);

    Color m_colorFactor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_colorFog = Color(0.f, 0.f, 0.f, 0.f);

    const ResourceID& getTexture() const { return m_texture; }
    u32 getQuadCount() const { return m_quadCount; }
    const VertexPCT* getVertices() const { return m_vertices; }
    const ZOK_Mesh& getMesh() const { return m_mesh; }
    bool isQueued() const { return m_queued; }

    ZOK_ENGINE_ALLOCATION()

private:
    Texture* loadedTexture() const;
    void release();

    ResourceID m_texture;
    u32 m_capacity = 0;
    u32 m_quadCount = 0;
    VertexPCT* m_vertices = nullptr; // 4 per quad
    ZOK_Mesh m_mesh;
    bool m_queued = false;
};

} // namespace ZOK
