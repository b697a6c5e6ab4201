#pragma once
// How an animated actor is drawn: its patches (quads whose two opposite
// edges are cubic Bezier curves through patch points riding on the bones)
// selected from the current frame and sorted by depth (AnimPatches), lit
// from the actor's lights, tessellated into meshes, one per texture run, and
// submitted to the renderer, directly or into an impostor target (AnimDraw).
// AnimMeshScene is the per-actor record the renderer's depth-sorted pass
// reaches (kind 11) and the 2D pass places through its first mesh.
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/math/AABB.h"
#include "core/math/Color.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/animation/AnimInfo.h"

namespace ZOK {

class AnimMeshScene;
class Patch32Data;
class Texture;
class ZOK_IndexBuffer;
class ZOK_Mesh;
class renderTarget;
struct AnimPatch;
struct AnimPatchPoint;
struct AnimPatchPointDyn;
struct LightInfo;

// The patches of the current frame and their depths, in drawing order.
class AnimPatches {
public:
    // Rebuilt from the patch frames unless the input is the one of the last
    // call (same selector, count, frames and template masks).
    void setPatchs(const Vector<AnimBMLInfo, MemoryId::mId_Animation>& infos,
                   const SafeArray<const AnimTrackExt*>& tracks, u32 selector);
    // The global frame (once per evaluation), the patch list, the placed
    // patch points, the depths and the sort, the split.
    void processPatchs(AnimMeshScene* scene, int);
    // Ascending depths; equal depths keep their order.
    static void sortByDepth(SafeArray<AnimPatchZ>& patches);

    SafeArray<AnimPatchZ> m_patches;
    // Set when the actor's frame has no extent on an axis (a scale of 0):
    // nothing is placed or drawn.
    int m_degenerate = 0;

private:
    Vector<AnimBMLInfo, MemoryId::mId_Animation> m_lastInfos;
    i64 m_lastSelector = -1; // -1: no input yet
};

class AnimDraw {
public:
    AnimDraw() {}
    ~AnimDraw();
    AnimDraw(const AnimDraw&) = delete;
    AnimDraw& operator=(const AnimDraw&) = delete;

    // Lights, tessellates and submits the scene's patches; false when
    // nothing could be drawn.
    bool Draw(AnimMeshScene* scene);
    void setGlobalMaterialParams(u32, u32 materialType, u32 blendMode);
    // Draws into a target of its own from now on; the target's texture.
    Texture* setImpostor(u32 width, u32 height);
    // Resizes the target when its texture's size differs from the stored one
    // and the stored one is a size a target takes (1 to 1024 a side).
    bool checkIfImpostorSizeMustChange();

    int m_impostor = 0;
    renderTarget* m_renderTarget = nullptr;
    u32 m_impostorWidth = 256, m_impostorHeight = 256;
    u32 m_blendMode = 2;
    u32 m_materialType = 0;
    u32 m_patchesLeftOut = 0; // patches the last draw could not fit into 64 meshes

    // Meshes submitted by every draw since start-up (main thread).
    static u32 s_meshesDrawn;
};

class AnimMeshScene {
public:
    static constexpr u32 MaxMeshes = 64;

    AnimMeshScene() {}
    // Empties and deletes the meshes.
    ~AnimMeshScene();
    AnimMeshScene(const AnimMeshScene&) = delete;
    AnimMeshScene& operator=(const AnimMeshScene&) = delete;

    // A scene of that vertex format (0x4005, or 7 with a colour per vertex)
    // with a first mesh on the index buffer; null when the mesh cannot be
    // had.
    static AnimMeshScene* AllocNewMesh(u32 vertexFormat, ZOK_IndexBuffer* indexBuffer, u32 vertexCount);
    // One more mesh (white, no fog, identity matrix); false at 64 meshes.
    bool AllocAddMesh(ZOK_IndexBuffer* indexBuffer, u32 vertexCount);
    // On the first mesh's index buffer; false without a first mesh.
    bool AllocAddMesh();

    u32 m_vertexFormat = 0x4005;
    AnimDraw m_draw;
    AnimPatches m_patches;
    AnimInfo m_animation;
    u32 m_drawCount = 0; // raised after each depth-sorted draw
    u32 m_flags = 0;     // reset by the 2D pass after drawing
    // The meshes, one per texture run (owned); the 2D pass places the first.
    Vector<ZOK_Mesh*> m_patchMeshes;

    ZOK_ENGINE_ALLOCATION()

private:
    ZOK_IndexBuffer* m_indexBuffer = nullptr;
    u32 m_vertexCount = 0;
};

// The 16 control points of a patch from its four placed points and their
// statics: the two position edges, then the two texture edges.
void computePatchControlPoints(Vec2d out[16], AnimPatchPointDyn* const points[4],
                               const AnimPatchPoint* const statics[4], int flip);
// Tessellates one patch into the locked mesh: nothing (false) when colours
// are given and all four alphas are 0.
bool drawPatchBones(Patch32Data* patchData, Texture* texture, AnimPatchPointDyn* const points[4],
                    const AnimPatchPoint* const statics[4], u32 hdiv, u32 vdiv, const ColorInteger* colours, f32 depth,
                    int flip);
// The colour the lights give a box at a depth (white without lights).
Color processGeneralColor(const SafeArray<LightInfo, 8, MemoryId::mId_Animation>* lights, const AABB& box, f32 depth);

} // namespace ZOK
