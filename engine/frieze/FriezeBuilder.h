#pragma once
// The shared record of the frieze build (Frise::m_recomputeData): scratch
// for the build running now, shared by every frieze, so builds run one at
// a time. Also the routing of texture configurations to mesh elements.
#include "core/container/Map.h"
#include "core/types.h"

namespace ZOK {

// Where a texture configuration's triangles go: the static (0) or animated
// (1) mesh, and the element (and index list) inside it.
struct MeshElementRouter {
    u32 m_meshKind = 0;
    u32 m_elementIndex = 0;
};

// Routing tables of the keys (table << 16) | texture index.
enum : u8 {
    Routing_StaticEdge = 0, // an edge texture drawn in the static mesh
    Routing_AnimEdge = 1,   // an edge texture drawn in the animated mesh
    Routing_Fill = 2        // the filling texture
};

struct FriezeRecomputeData_Static {
    u32 m_edgeListCount = 0;    // valid edges of the working edge list
    u32 m_edgeListCountMax = 0; // insertions stop there
    f32 m_uvStep = 1.f;
    u32 m_isVertexAnim = 0;
    f32 m_flipSign = 1.f;
    f32 m_vertexAnimWork[3] = {0.f, 0.f, 0.f};
    u32 m_hasAlphaExtremity = 0;
    f32 m_height = 2.f;  // strip height, at least 0.01 after the clamps
    f32 m_uvScale = 2.f; // strip length of one unit of U
    f32 m_zUp = 0.f;
    f32 m_zDown = 0.f;
    u32 m_stripOpen = 0;
    f32 m_skipTolerance = 0.75f;
    f32 m_heightInv = 1.f;
    u32 m_uvYFlip = 1;
    u32 m_visualHolesAllowed = 1;
    Map<u32, MeshElementRouter> m_routing;
    u32 m_staticElementCount = 0;
    u32 m_animElementCount = 0;
    f32 m_uvXStart = 0.f;
    f32 m_uvYStart = 0.f;
};

} // namespace ZOK
