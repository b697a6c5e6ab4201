#pragma once
// A texture's UV atlas: numbered cells of the texture, each a rectangle of
// texture coordinates. The file reader and the manager of atlases come with
// the atlas resource; a texture holds its atlas through Texture::getAtlas.
#include "core/container/Map.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

// One cell: its two corners (u0, v0) and (u1, v1).
struct UVdata {
    UVdata() = default;
    UVdata(const Vec2d& uv0, const Vec2d& uv1) : m_uv0(uv0), m_uv1(uv1) {}
    Vec2d m_uv0;
    Vec2d m_uv1;
};

class UVAtlas {
public:
    // Adds or replaces the cell of that index.
    void addUV(i32 index, const UVdata& data) { m_uvMap[index] = data; }
    u32 getNumberUV() const { return u32(m_uvMap.size()); }
    // The cell of that index; a zero cell when the atlas has none of it.
    const UVdata& getUVDatabyIndex(i32 index) const;
    void clear() { m_uvMap.clear(); }

    ZOK_ENGINE_ALLOCATION()

private:
    Map<i32, UVdata> m_uvMap; // ordered by cell index
};

} // namespace ZOK
