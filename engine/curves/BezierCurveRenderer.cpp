/*
 * Turns a curve into a run of textured strip patches whose width, alpha and texture u carry on
 * from one segment to the next. onLoaded copies the template's values into the renderer, and draw
 * then walks the curve's edges in order, keeping a running distance, u, width and alpha so that
 * neighbouring patches meet with the same values at their shared end. Width and alpha share one
 * three-part profile, measured in distance along the whole curve. draw depends on the texture id
 * stored by onLoaded and changes nothing in the renderer itself.
 */
#include "engine/curves/BezierCurveRenderer.h"

#include "core/math/Transform3d.h"
#include "core/serialize/SerializerObject.h"
#include "engine/curves/BezierCurve.h"
#include "engine/display/Texture.h"
#include "engine/resources/ResourceGroup.h"

namespace ZOK {

namespace {

const CSerializerObject::EnumValue s_bezierRendererBlendModes[] = {{0, nullptr}, {1, nullptr}};

f32 curveClampUnit(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Subdivisions of a segment: max(1, length x density), kept within what a
// u32 holds for any density.
u32 curveSubdivisions(f32 length, f32 density) {
    const f32 n = length * density;
    // Written as a negated test so that a NaN product also ends here instead of reaching the cast
    // below.
    if (!(n >= 1.f))
        return 1;
    if (n >= 1048576.f)
        return 1048576;
    // The cast drops the fraction: length 2.55 at density 10 gives 25.5, so 25 subdivisions.
    return u32(n);
}

} // namespace

void BezierCurveRenderer_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // If the group does not open, the fields keep the values they had and there is no group to
    // close.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void BezierCurveRenderer_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_fadeInLength);
    serializer->Serialize(nullptr, m_fadeOutLength);
    serializer->Serialize(nullptr, m_startWidth);
    serializer->Serialize(nullptr, m_midWidth);
    serializer->Serialize(nullptr, m_endWidth);
    serializer->Serialize(nullptr, m_startAlpha);
    serializer->Serialize(nullptr, m_midAlpha);
    serializer->Serialize(nullptr, m_endAlpha);
    serializer->Serialize(nullptr, m_uvStart);
    serializer->Serialize(nullptr, m_uvTileLength);
    serializer->Serialize(nullptr, m_startColor);
    serializer->Serialize(nullptr, m_endColor);
    serializer->Serialize(nullptr, m_texture);
    // The last argument is the number of entries in the table, so a new blend mode has to change
    // both.
    serializer->SerializeEnum(nullptr, m_blendMode, s_bezierRendererBlendModes, 2);
    serializer->Serialize(nullptr, m_tessellationLength);
}

void BezierCurveRenderer::onLoaded(const BezierCurveRenderer_Template* tpl, ResourceGroup* group) {
    if (!tpl)
        return;
    if (group && !tpl->m_texture.isEmpty())
        m_textureId = group->addResource(Resource::ResourceType_Texture, tpl->m_texture);
    m_fadeInLength = tpl->m_fadeInLength;
    m_fadeOutLength = tpl->m_fadeOutLength;
    m_startWidth = tpl->m_startWidth;
    m_midWidth = tpl->m_midWidth;
    m_endWidth = tpl->m_endWidth;
    m_startAlpha = tpl->m_startAlpha;
    m_midAlpha = tpl->m_midAlpha;
    m_endAlpha = tpl->m_endAlpha;
    m_uvStart = tpl->m_uvStart;
    m_uvTileLength = tpl->m_uvTileLength;
    m_startColor = tpl->m_startColor;
    m_endColor = tpl->m_endColor;
    m_blendMode = u32(tpl->m_blendMode);
    // A tessellation length of 0.1 becomes a density of 10 per unit. With 0 or less there is no
    // division and the density keeps its value.
    if (tpl->m_tessellationLength > 0.f)
        m_tessellationDensity = 1.f / tpl->m_tessellationLength;
}

// Expects s between 0 and length. The fade-in is tested first, so it wins where the two fades
// overlap on a short curve; with a fade-in length of 0 the first test fails for such an s and
// nothing is divided by 0.
f32 BezierCurveRenderer::profileAt(f32 s, f32 length, f32 start, f32 mid, f32 end) const {
    if (s < m_fadeInLength)
        return start + (s / m_fadeInLength) * (mid - start);
    // Without a fade-out the end value never shows (and nothing divides by
    // its length).
    if (!(m_fadeOutLength > 0.f) || s <= length - m_fadeOutLength)
        return mid;
    // On a curve of length 10 with a fade-out of 2, s = 9 gives 1 - 1 / 2 = 0.5, half way from mid
    // to end; s = 10 gives end exactly.
    return mid + (1.f - (length - s) / m_fadeOutLength) * (end - mid);
}

f32 BezierCurveRenderer::getWidthAt(f32 s, f32 length) const {
    return profileAt(s, length, m_startWidth, m_midWidth, m_endWidth);
}

f32 BezierCurveRenderer::getAlphaAt(f32 s, f32 length) const {
    // The template's alphas are not limited when read, so the result is clamped here to 0..1;
    // widths are left as they come.
    return curveClampUnit(profileAt(s, length, m_startAlpha, m_midAlpha, m_endAlpha));
}

void BezierCurveRenderer::draw(Vector<BezierPatch>& patches, const BezierCurve& curve, const Transform3d* transform,
                               bool flip) const {
    Texture* texture = DynamicCast<Texture>(m_textureId.getResource());
    const u32 count = curve.getEdgeCount();
    const f32 length = curve.getTotalLength();
    // The negated comparison also turns away a NaN length.
    if (!texture || count == 0 || !(length >= MinLength))
        return;

    BezierPatchParams common;
    common.m_texture = texture;
    common.m_blendMode = m_blendMode;
    common.m_z = m_z;
    common.m_startColor = m_startColor;
    // Both ends take the start colour and differ just in the alpha set per segment below; the
    // renderer's end colour travels as the patch's fog colour.
    common.m_endColor = m_startColor;
    common.m_fogColor = m_endColor;
    const f32 vStart = flip ? m_vEnd : m_vStart;
    const f32 vEnd = flip ? m_vStart : m_vEnd;

    f32 u = m_uvStart;
    f32 distance = 0.f;
    // Without a fade-in the strip begins at the middle value, so the first patch does not ramp up
    // from the start value.
    f32 width = m_fadeInLength == 0.f ? m_midWidth : m_startWidth;
    f32 alpha = m_fadeInLength == 0.f ? m_midAlpha : m_startAlpha;
    const f32 fadeInEnd = m_fadeInLength;
    const f32 fadeOutStart = length - m_fadeOutLength;

    for (u32 i = 0; i < count; ++i) {
        const BezierCurve::Edge& edge = curve.m_edges[i];
        const f32 u0 = u;
        // A tile length of 0 or less has no repetition to follow: u stays.
        const f32 u1 = m_uvTileLength > 0.f ? u0 + edge.m_length / m_uvTileLength : u0;
        u = u1;
        const f32 s0 = distance;
        const f32 s1 = distance + edge.m_length;
        distance = s1;
        const f32 width0 = width, alpha0 = alpha;
        width = getWidthAt(s1, length);
        alpha = getAlphaAt(s1, length);
        // Skipping comes after the running values have moved on, so the next drawn segment still
        // starts at the right distance, u, width and alpha.
        if (edge.m_length < MinLength || i >= u32(patches.size()))
            continue;

        BezierPatchParams params = common;
        const Vec3d* controls[4] = {&edge.m_p0, &edge.m_p1, &edge.m_p2, &edge.m_p3};
        for (u32 k = 0; k < 4; ++k) {
            // The control points lose their z here; the strip's depth comes from m_z.
            const Vec2d p = controls[k]->truncateTo2D();
            params.m_points[k] = transform ? transform->transformPos(p) : p;
        }
        params.m_uvStart = Vec2d(u0, vStart);
        params.m_uvEnd = Vec2d(u1, vEnd);
        // Tip and inner values start out equal, which means no ramp at that end; the two blocks
        // below part them when a fade boundary lies inside the segment.
        params.m_startTipWidth = params.m_startWidth = width0;
        params.m_endTipWidth = params.m_endWidth = width;
        params.m_startTipAlpha = alpha0;
        params.m_startColor.setAlpha(alpha0);
        params.m_endTipAlpha = alpha;
        params.m_endColor.setAlpha(alpha);
        // With a fade-in of 2 and a segment from 1 to 4, the tip keeps the width at 1, the inner
        // width becomes the one at 2, and the ramp ends at 2. A boundary exactly on a segment's
        // end needs no ramp, hence the strict tests.
        if (s0 < fadeInEnd && fadeInEnd < s1) {
            params.m_widthRampEnd = params.m_alphaRampEnd = edge.getTAtDistance(fadeInEnd);
            params.m_startWidth = getWidthAt(fadeInEnd, length);
            params.m_startColor.setAlpha(getAlphaAt(fadeInEnd, length));
        }
        // The mirror case at the other end. A single segment of length 10 with both fades at 2
        // gets both ramps, ending at 2 and starting at 8.
        if (m_fadeOutLength > 0.f && s0 < fadeOutStart && fadeOutStart < s1) {
            params.m_widthRampStart = params.m_alphaRampStart = edge.getTAtDistance(fadeOutStart);
            params.m_endWidth = getWidthAt(fadeOutStart, length);
            params.m_endColor.setAlpha(getAlphaAt(fadeOutStart, length));
        }
        if (m_tessellationDensity > 0.f)
            params.m_alongCount = curveSubdivisions(edge.m_length, m_tessellationDensity);
        patches[i].drawPatch(params);
    }
}

} // namespace ZOK
