#include "engine/display/BezierPatch.h"

#include <cmath>

#include "core/id/ObjectRef.h"
#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

namespace {

constexpr u32 BezierFormatPCT = 7;
constexpr u32 BezierFormatPT = 0x4005;
// Rows of the renderer's long grid, asked for when the exact grid is not one
// it keeps.
constexpr u32 BezierLongGridRows = 128;

f32 patchClamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

ColorInteger patchPack(const Color& c) {
    return ColorInteger(u8(patchClamp01(c.getRed()) * 255.f), u8(patchClamp01(c.getGreen()) * 255.f),
                        u8(patchClamp01(c.getBlue()) * 255.f), u8(patchClamp01(c.getAlpha()) * 255.f));
}

} // namespace

BezierPatch::BezierPatch() {}

BezierPatch::BezierPatch(const BezierPatch&) {}

BezierPatch& BezierPatch::operator=(const BezierPatch& other) {
    if (this != &other) {
        release();
        m_params = BezierPatchParams();
        m_vertexCount = 0;
        m_routine = Routine_None;
    }
    return *this;
}

BezierPatch::~BezierPatch() { release(); }

void BezierPatch::withdraw() {
    if (!m_queued)
        return;
    m_queued = false;
    ZOK_ASSERT_MSG(GFXAdapter::instance(), "a queued strip went through the renderer, which outlives it");
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->removePrimitiveFromRenderLists(GFX_ITF_MESH, &m_mesh);
}

void BezierPatch::release() {
    withdraw();
    GFXAdapter* gfx = GFXAdapter::instance();
    if (m_patchData && gfx)
        gfx->syncGPU();
    if (m_mesh.m_vertexBuffer && gfx)
        m_mesh.emptyIndexedMesh();
    m_mesh.m_vertexBuffer = nullptr;
    m_mesh.m_elements.clear();
    m_mesh.m_globalColor = Color(1.f, 1.f, 1.f, 1.f);
    m_mesh.m_fogColor = Color(0.f, 0.f, 0.f, 0.f);
    delete m_patchData;
    m_patchData = nullptr;
    m_meshFormat = 0;
    m_meshVertexRoom = 0;
}

void BezierPatch::drawPatch(const BezierPatchParams& params) {
    const ColorInteger colours[2] = {patchPack(params.m_startColor), patchPack(params.m_endColor)};
    const f32 across = params.m_uvEnd.y - params.m_uvStart.y;
    const f32 widths[4] = {params.m_startWidth, params.m_endWidth, across, across};
    const f32 widthProfile[4] = {params.m_widthRampEnd, params.m_widthRampStart, params.m_startTipWidth,
                                 params.m_endTipWidth};
    const f32 alphaProfile[4] = {params.m_alphaRampEnd, params.m_alphaRampStart, params.m_startTipAlpha,
                                 params.m_endTipAlpha};
    const f32 u0 = params.m_uvStart.x, u3 = params.m_uvEnd.x;
    const f32 vm = 0.5f * (params.m_uvStart.y + params.m_uvEnd.y);
    const Vec2d* p = params.m_points;
    const f32 l0 = (p[1] - p[0]).norm(), l1 = (p[2] - p[1]).norm(), l2 = (p[3] - p[2]).norm();
    const f32 total = l0 + l1 + l2;
    Vec2d points[8] = {p[0], p[1], p[2], p[3]};
    if (params.m_uvMode == 1 || !(total > 0.f)) {
        // Evenly by parameter; also for a control polygon of no length.
        const f32 um = 0.5f * (u0 + u3);
        points[4] = Vec2d(u0, vm);
        points[5] = Vec2d(um, vm);
        points[6] = Vec2d(um, vm);
        points[7] = Vec2d(u3, vm);
    } else {
        const f32 k = std::fabs(u3 - u0) / total;
        points[4] = Vec2d(u0, vm);
        points[5] = Vec2d(u0 + l0 * k, vm);
        points[6] = Vec2d(u3 - l2 * k, vm);
        points[7] = Vec2d(u3, vm);
    }
    for (u32 i = 0; i < 4; ++i)
        m_uvPoints[i] = points[4 + i];
    Draw(points, widths, widthProfile, alphaProfile, colours, params);
}

void BezierPatch::Draw(const Vec2d* points, const f32* widths, const f32* widthProfile, const f32* alphaProfile,
                       const ColorInteger* colours, const BezierPatchParams& params) {
    m_params = params;
    m_vertexCount = 0;
    m_routine = Routine_None;
    withdraw();
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!params.m_texture || !gfx)
        return;
    u32 across = params.m_acrossCount;
    u32 along = params.m_alongCount == BezierPatchParams::DrawerChoice ? DefaultAlongCount : params.m_alongCount;
    if (along > params.m_alongLimit)
        along = params.m_alongLimit;
    if (across == 0 || along == 0)
        return;

    // The grid whose indices the mesh draws: the exact one, else the long
    // grid of that width; what the renderer keeps bounds the counts.
    u32 columns = across, rows = along;
    ZOK_IndexBuffer* indices = gfx->getIndexBuffer(columns, rows);
    if (columns != across || rows < along) {
        columns = across;
        rows = BezierLongGridRows;
        indices = gfx->getIndexBuffer(columns, rows);
    }
    if (columns != across || rows < along) {
        across = columns;
        if (along > rows)
            along = rows;
    }
    // The patch buffer holds 1500 vertices: fewer cells along until they fit.
    while (along > 1 && (across + 1) * (along + 1) > PatchCapacity)
        --along;
    if ((across + 1) * (along + 1) > PatchCapacity)
        return;
    const u32 vertices = (across + 1) * (along + 1);

    const ColorInteger white(0xFFFFFFFFu);
    const bool plain =
        !colours || (colours[0] == white && colours[1] == white && alphaProfile[2] == 1.f && alphaProfile[3] == 1.f);
    const u32 format = plain ? BezierFormatPT : BezierFormatPCT;
    if (format != m_meshFormat || vertices > m_meshVertexRoom) {
        if (m_patchData)
            gfx->syncGPU();
        if (m_mesh.m_vertexBuffer)
            m_mesh.emptyIndexedMesh();
        m_mesh.m_elements.clear();
        m_mesh.initStaticIndexMesh(format, indices, vertices);
        m_meshFormat = format;
        m_meshVertexRoom = vertices;
        ++m_meshBuilds;
        if (!m_patchData)
            m_patchData = new (MemoryId::mId_Animation) Patch32Data(format, PatchCapacity);
    }
    if (!m_patchData || !m_mesh.m_vertexBuffer)
        return;
    if (!m_mesh.m_elements.empty())
        m_mesh.m_elements[0].m_indexBuffer = indices;
    m_patchData->Init(&m_mesh, format);
    if (!m_patchData->LockVBuff())
        return;
    if (plain) {
        gfx->drawBezierPatch32PT(m_patchData, params.m_texture, points, widths, widthProfile, alphaProfile, along,
                                 across, params.m_z);
        m_routine = Routine_PT;
    } else if (colours[0] == colours[1] && alphaProfile[2] == f32(colours[0].getAlpha()) / 255.f &&
               alphaProfile[3] == f32(colours[0].getAlpha()) / 255.f) {
        gfx->drawBezierPatch32PCTOneColor(m_patchData, params.m_texture, points, widths, widthProfile, alphaProfile,
                                          along, across, colours[0].getAsU32(), params.m_z);
        m_routine = Routine_PCTOneColor;
    } else {
        gfx->drawBezierPatch32PCT(m_patchData, params.m_texture, points, widths, widthProfile, alphaProfile, along,
                                  across, colours[0], colours[1], params.m_z);
        m_routine = Routine_PCT;
    }
    m_vertexCount = m_patchData->m_usedVertices;
    m_patchData->UnlockVBuff();
    m_across = across;
    m_along = along;
    if (m_vertexCount == 0)
        return;
    if (!m_mesh.m_elements.empty())
        m_mesh.m_elements[0].m_material.m_blendMode = params.m_blendMode;
    m_mesh.m_fogColor = params.m_fogColor;
    gfx->addPrimitiveInZList(&m_mesh, GFX_ITF_MESH, nullptr, params.m_z, 0, ObjectRef::InvalidRef);
    m_queued = true;
}

} // namespace ZOK
