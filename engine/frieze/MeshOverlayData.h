#pragma once
// A frieze's overlay mesh: the renderer mesh of the swaying quads (its
// eight patch offsets move the quads' top vertices), the bounds of its
// vertices and the sway state from which the offsets are recomputed each
// time it is drawn. Made by Frise::buildMesh_Overlay, released by
// Frise::clearMeshOverlayData.
#include "core/math/AABBBuilder.h"
#include "core/math/Vec2d.h"
#include "engine/adapters/GFXAdapterParts.h"

namespace ZOK {

class MeshOverlayData : public ZOK_Mesh {
public:
    MeshOverlayData() {
        for (Vec2d& offset : m_patchOffsets)
            offset = Vec2d(0.f, 0.f);
        m_hasPatchOffsets = 1;
    }

    AABBBuilder m_aabb;
    Vec2d m_swayDirection;
    Vec2d m_swayBase[PatchOffsetCount];  // (cos of the first phase, sin of the second)
    Vec2d m_swayPhase[PatchOffsetCount]; // (cos, sin) of the third phase
};

} // namespace ZOK
