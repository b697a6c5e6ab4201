#include "engine/display/BezierPatch.h"

#include <cmath>

#include "core/id/ObjectRef.h"
#include "core/math/Bezier4.h"
#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

namespace {

f32 patchLerp(f32 a, f32 b, f32 k) { return a + (b - a) * k; }

// A three-part profile: start tip to `start` below rampEnd, `start` to
// `end` between the ramps, `end` to the end tip above rampStart. Empty
// ramps divide by nothing: their end value holds.
f32 patchProfile(f32 t, f32 rampEnd, f32 rampStart, f32 startTip, f32 start, f32 end, f32 endTip) {
    if (t < rampEnd)
        return rampEnd > 0.f ? patchLerp(startTip, start, t / rampEnd) : start;
    if (t > rampStart)
        return rampStart < 1.f ? patchLerp(end, endTip, (t - rampStart) / (1.f - rampStart)) : end;
    const f32 span = rampStart - rampEnd;
    return span > 0.f ? patchLerp(start, end, (t - rampEnd) / span) : start;
}

f32 patchDistance(const Vec2d& a, const Vec2d& b) { return (b - a).norm(); }

} // namespace

BezierPatch& BezierPatch::operator=(const BezierPatch& other) {
    if (this != &other) {
        withdraw();
        m_vertices.clear();
        m_strip = Strip();
        m_params = BezierPatchParams();
    }
    return *this;
}

BezierPatch::~BezierPatch() { withdraw(); }

f32 BezierPatch::widthAt(const BezierPatchParams& p, f32 t) {
    return patchProfile(t, p.m_widthRampEnd, p.m_widthRampStart, p.m_startTipWidth, p.m_startWidth, p.m_endWidth,
                        p.m_endTipWidth);
}

f32 BezierPatch::alphaAt(const BezierPatchParams& p, f32 t) {
    return patchProfile(t, p.m_alphaRampEnd, p.m_alphaRampStart, p.m_startTipAlpha, p.m_startColor.getAlpha(),
                        p.m_endColor.getAlpha(), p.m_endTipAlpha);
}

void BezierPatch::drawPatch(const BezierPatchParams& params) {
    m_params = params;
    if (!params.m_texture)
        return;
    u32 along = params.m_alongCount == BezierPatchParams::DrawerChoice ? DefaultAlongCount : params.m_alongCount;
    if (along > params.m_alongLimit)
        along = params.m_alongLimit;
    if (along == 0)
        return;

    const Bezier4<Vec2d> curve(params.m_points[0], params.m_points[1], params.m_points[2], params.m_points[3]);
    // Texture u follows its own cubic: evenly by parameter (mode 1), or in
    // proportion to the control polygon's legs.
    const f32 u0 = params.m_uvStart.x, u3 = params.m_uvEnd.x;
    f32 u1, u2;
    if (params.m_uvMode == 1) {
        u1 = u2 = (u0 + u3) * 0.5f;
    } else {
        const f32 l0 = patchDistance(curve.m_p0, curve.m_p1);
        const f32 l1 = patchDistance(curve.m_p1, curve.m_p2);
        const f32 l2 = patchDistance(curve.m_p2, curve.m_p3);
        const f32 sum = l0 + l1 + l2;
        const f32 k = sum > 0.f ? std::fabs(u3 - u0) / sum : 0.f;
        u1 = u0 + l0 * k;
        u2 = u3 - l2 * k;
    }
    const Bezier4<Vec2d> uCurve(Vec2d(u0, 0.f), Vec2d(u1, 0.f), Vec2d(u2, 0.f), Vec2d(u3, 0.f));

    if (!m_vertices.resize((along + 1) * 2)) {
        m_vertices.clear();
        return;
    }
    // Across direction when the tangent vanishes: the chord's normal, or y.
    Vec2d fallback = curve.m_p3 - curve.m_p0;
    fallback = fallback.sqrnorm() > 1e-10f ? Vec2d(-fallback.y, fallback.x) * (1.f / fallback.norm()) : Vec2d(0.f, 1.f);
    for (u32 i = 0; i <= along; ++i) {
        const f32 t = f32(i) / f32(along);
        const Vec2d pos = curve.getPos(t);
        const Vec2d tangent = curve.getTangent(t);
        const f32 len = tangent.norm();
        const Vec2d normal = len > 1e-5f ? Vec2d(-tangent.y, tangent.x) * (1.f / len) : fallback;
        const Vec2d half = normal * (widthAt(params, t) * 0.5f);
        Color c(patchLerp(params.m_startColor.getRed(), params.m_endColor.getRed(), t),
                patchLerp(params.m_startColor.getGreen(), params.m_endColor.getGreen(), t),
                patchLerp(params.m_startColor.getBlue(), params.m_endColor.getBlue(), t), alphaAt(params, t));
        const u32 packed = GFX_packColor(c);
        const f32 u = uCurve.getPos(t).x;
        m_vertices[2 * i] = BezierStripVertex{Vec3d(pos + half, params.m_z), packed, u, params.m_uvStart.y};
        m_vertices[2 * i + 1] = BezierStripVertex{Vec3d(pos - half, params.m_z), packed, u, params.m_uvEnd.y};
    }
    m_strip = Strip();
    m_strip.m_vertices = m_vertices.data();
    m_strip.m_vertexCount = m_vertices.size();
    m_strip.m_count = m_vertices.size();
    submitStrip();
}

void BezierPatch::submitStrip() {
    // Without a renderer (tools, tests of the layout) the strip is only
    // filled.
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx)
        return;
    gfx->addPrimitiveInZList(&m_strip, GFX_TRIANGLE_STRIP, m_params.m_texture, m_params.m_z, 0, ObjectRef::InvalidRef);
    m_queued = true;
}

void BezierPatch::withdraw() {
    if (!m_queued)
        return;
    m_queued = false;
    ZOK_ASSERT_MSG(GFXAdapter::instance(), "a queued strip went through the renderer, which outlives it");
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->removePrimitiveFromRenderLists(GFX_TRIANGLE_STRIP, &m_strip);
}

} // namespace ZOK
