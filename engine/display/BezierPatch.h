#pragma once
// A textured strip along one cubic Bezier, drawn each frame from a
// BezierPatchParams record: width, colour and alpha vary along the curve
// and the texture is stretched along it. Owners keep one patch per curve
// segment.
//
// The renderer's Bezier patch routines tessellate the strip into a grid
// (along the curve by across it) in the patch's own mesh, which is then
// queued as one mesh primitive in the depth-sorted list. The mesh and its
// patch work buffer are made on the first draw and remade when the colour
// layout changes or a draw needs more vertices than the mesh holds; a copy
// is a fresh, empty drawer.
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "core/types.h"
#include "engine/adapters/GFXAdapterParts.h"
#include "engine/adapters/GFXTypes.h"

namespace ZOK {

class Texture;

struct BezierPatchParams {
    static constexpr u32 DrawerChoice = 0xFFFFFFFFu; // along count left to the drawer

    Vec2d m_points[4];                 // p0 .. p3
    Vec2d m_uvStart = Vec2d(0.f, 0.f); // u along the curve from start to end,
    Vec2d m_uvEnd = Vec2d(1.f, 1.f);   // v across it from start to end
    f32 m_startWidth = 1.f;            // width at the start and end of the
    f32 m_endWidth = 1.f;              // main part of the curve
    f32 m_widthRampEnd = 0.f;          // parameter where the start tip ends
    f32 m_startTipWidth = 1.f;         // width at t = 0
    f32 m_widthRampStart = 1.f;        // parameter where the end tip starts
    f32 m_endTipWidth = 1.f;           // width at t = 1
    Color m_startColor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_endColor = Color(1.f, 1.f, 1.f, 1.f);
    Color m_fogColor = Color(0.f, 0.f, 0.f, 0.f);
    f32 m_alphaRampEnd = 0.f;  // the same profile for alpha; between the
    f32 m_startTipAlpha = 1.f; // ramps alpha is that of the colours
    f32 m_alphaRampStart = 1.f;
    f32 m_endTipAlpha = 1.f;
    u32 m_blendMode = GFX_BLEND_ALPHA;
    i32 m_uvMode = 0;             // 1: u evenly by parameter; else by control-polygon length
    Texture* m_texture = nullptr; // nothing is drawn without one
    f32 m_z = 0.f;
    u32 m_acrossCount = 4;
    u32 m_alongCount = DrawerChoice;
    u32 m_alongLimit = 128;
};

class BezierPatch {
public:
    // Cells along the curve when the caller leaves it to the drawer.
    static constexpr u32 DefaultAlongCount = 8;
    // Vertices the patch work buffer holds.
    static constexpr u32 PatchCapacity = 1500;
    // The renderer routine of the last draw.
    enum Routine : u32 { Routine_None = 0, Routine_PT, Routine_PCT, Routine_PCTOneColor };

    BezierPatch();
    // A copy is a fresh drawer: geometry is never shared.
    BezierPatch(const BezierPatch&);
    BezierPatch& operator=(const BezierPatch&);
    virtual ~BezierPatch();

    // Prepares the colour, width, alpha and texture-coordinate arrays and
    // draws (nothing without a texture).
    void drawPatch(const BezierPatchParams& params);
    // points: the 4 control points, then the 4 texture-coordinate control
    // points; colours: start and end (null: the uncoloured layout).
    void Draw(const Vec2d* points, const f32* widths, const f32* widthProfile, const f32* alphaProfile,
              const ColorInteger* colours, const BezierPatchParams& params);

    // What the last draw did: its record, the vertices written, the grid
    // tessellated, the routine used; and how often the mesh was made.
    const BezierPatchParams& getLastParams() const { return m_params; }
    u32 getVertexCount() const { return m_vertexCount; }
    u32 getAcross() const { return m_across; }
    u32 getAlong() const { return m_along; }
    Routine getLastRoutine() const { return m_routine; }
    u32 getMeshBuilds() const { return m_meshBuilds; }
    const ZOK_Mesh& getMesh() const { return m_mesh; }
    const Patch32Data* getPatchData() const { return m_patchData; }
    bool isQueued() const { return m_queued; }
    // The texture-coordinate control points of the last drawPatch.
    const Vec2d* getUVPoints() const { return m_uvPoints; }

private:
    void withdraw();
    void release();

    BezierPatchParams m_params;
    ZOK_Mesh m_mesh;
    Patch32Data* m_patchData = nullptr;
    u32 m_meshFormat = 0;     // 0: none yet; 7 coloured, 0x4005 uncoloured
    u32 m_meshVertexRoom = 0; // vertices the mesh holds
    u32 m_vertexCount = 0;
    u32 m_across = 0;
    u32 m_along = 0;
    Routine m_routine = Routine_None;
    u32 m_meshBuilds = 0;
    Vec2d m_uvPoints[4];
    bool m_queued = false;
};

} // namespace ZOK
