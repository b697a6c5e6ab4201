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
class ZOK_Mesh;

class AnimDraw {
public:
    // Draws the scene's patches at once.
    void Draw(AnimMeshScene* scene);
};

class AnimMeshScene {
public:
    AnimDraw m_draw;
    u32 m_drawCount = 0; // raised after each depth-sorted draw
    u32 m_flags = 0;     // reset by the 2D pass after drawing
    // The patch meshes the draw fills; the 2D pass places the first one.
    Vector<ZOK_Mesh*> m_patchMeshes;

    ZOK_ENGINE_ALLOCATION()
};

} // namespace ZOK
