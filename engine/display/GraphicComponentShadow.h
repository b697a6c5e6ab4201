#pragma once
// The drop shadow of a graphic component: a ribbon of up to four quads laid
// on the ground polyline under the actor. Points 1 to 3 are its left end,
// centre and right end on the ground edge; points 0 and 4 are used when it
// bends onto the previous or the next edge. The vertex cache is written in
// Update and copied into the mesh's dynamic vertex buffer in Draw. Fixed
// size: nothing is allocated after creation but the renderer's buffers.
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/adapters/GFXTypes.h"
#include "engine/resources/ResourceID.h"

namespace ZOK {

struct GraphicShadow {
    static constexpr u32 VertexCount = 10;
    static constexpr u32 IndexCount = 24;
    static constexpr u32 PointCount = 5;

    ZOK_Mesh m_mesh;
    VertexPCT m_cache[VertexCount];
    ResourceID m_texture;
    Vec3d m_points[PointCount];
    i32 m_firstPoint = 1;
    i32 m_lastPoint = 3;
    i32 m_visible = 0;
    f32 m_attenuation = 1.f;  // 1 - the hit's fraction of the ray
    f32 m_lengthFactor = 1.f; // set by the playing sub-animation

    // Segments drawn: last - first.
    u32 getSegmentCount() const { return u32(m_lastPoint - m_firstPoint); }

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
