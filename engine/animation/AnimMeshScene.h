#pragma once
// An animated mesh scene as the depth-sorted pass reaches it (kind 11): its
// draw record and the counter of its depth-sorted draws. The patches and
// their tessellation come with the animation drawing; until then
// AnimDraw::Draw draws nothing.
#include "core/container/Vector.h"
#include "core/memory/Memory.h"
#include "core/types.h"

namespace ZOK {

class AnimMeshScene;
class ZOK_IndexBuffer;
class ZOK_Mesh;

class AnimDraw {
public:
    // Draws the scene's patches at once.
    void Draw(AnimMeshScene* scene);
};

class AnimMeshScene {
public:
    // A scene of `kind` drawn over a shared index buffer (friezes ask for
    // kind 7 on the 2 x 2 grid buffer for their texture animations).
    static AnimMeshScene* AllocNewMesh(u32 kind, ZOK_IndexBuffer* indexBuffer, u32 flags);

    u32 m_kind = 0;
    ZOK_IndexBuffer* m_indexBuffer = nullptr;
    u32 m_patchDivisionsX = 0;
    u32 m_patchDivisionsY = 0;
    AnimDraw m_draw;
    u32 m_drawCount = 0; // raised after each depth-sorted draw
    u32 m_flags = 0;     // reset by the 2D pass after drawing
    // The patch meshes the draw fills; the 2D pass places the first one.
    Vector<ZOK_Mesh*> m_patchMeshes;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
