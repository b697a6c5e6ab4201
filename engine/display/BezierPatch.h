#pragma once
// A textured strip along one cubic Bezier, drawn each frame from a
// BezierPatchParams record: width, colour and alpha vary along the curve
// and the texture is stretched along it. Owners keep one patch per curve
// segment.
//
// Until the renderer's grid tessellation of patches exists, drawPatch lays
// the strip out itself as one triangle strip of 24-byte vertices (position,
// packed colour, u, v) in the patch's own array and queues that strip in
// the renderer's depth-sorted list (submitStrip, skipped when no renderer
// exists). The strip stays valid until the next draw of the same patch.
#include "core/container/SafeArray.h"
#include "core/math/Color.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/MemoryId.h"
#include "core/types.h"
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

// One vertex of the strip: the renderer's position-colour-texture layout.
struct BezierStripVertex {
    Vec3d m_pos;
    u32 m_color; // packed as GFX_packColor
    f32 m_u;
    f32 m_v;
};
static_assert(sizeof(BezierStripVertex) == Strip::VertexStride, "strip vertices are 24 bytes");

class BezierPatch {
public:
    // Cells along the curve when the caller leaves it to the drawer.
    static constexpr u32 DefaultAlongCount = 8;

    BezierPatch() {}
    // A copy is a fresh drawer: geometry is never shared.
    BezierPatch(const BezierPatch&) {}
    BezierPatch& operator=(const BezierPatch&);
    virtual ~BezierPatch();

    // Lays the strip out and queues it (nothing without a texture).
    virtual void drawPatch(const BezierPatchParams& params);

    // The width and alpha profiles at parameter t.
    static f32 widthAt(const BezierPatchParams& params, f32 t);
    static f32 alphaAt(const BezierPatchParams& params, f32 t);

    // What the last draw filled: its record, its vertices (two per step
    // along the curve) and the strip handed to the renderer.
    const BezierPatchParams& getLastParams() const { return m_params; }
    u32 getVertexCount() const { return m_vertices.size(); }
    const BezierStripVertex& getVertex(u32 i) const { return m_vertices[i]; }
    const Strip& getStrip() const { return m_strip; }
    bool isQueued() const { return m_queued; }

protected:
    // Hands the filled strip to the renderer's depth-sorted list; the seam
    // where the grid mesh of the renderer's patch routines takes over.
    virtual void submitStrip();
    void withdraw();

private:
    BezierPatchParams m_params;
    SafeArray<BezierStripVertex, 8, MemoryId::mId_GraphicVertex> m_vertices;
    Strip m_strip;
    bool m_queued = false;
};

} // namespace ZOK
