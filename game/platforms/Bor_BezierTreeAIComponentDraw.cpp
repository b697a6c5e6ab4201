// A Bezier tree branch drawn as a textured strip along the visible part of
// its live curve, one patch per edge: plain (one repeating texture that
// scrolls, anchored at the tip or the root), with a tip cap, or with a root
// and a tip cap around a body of whole repeats. Width is the renderer's
// profile over each drawn piece times the branch's width scale; alpha the
// renderer's alpha profile. u runs along the branch, v across it.
#include <algorithm>
#include <cmath>

#include "game/platforms/Bor_BezierTreeAIComponent.h"

namespace ZOK {

namespace {

// Shortest length worth drawing. It also keeps renderer_draw from dividing by a span near zero.
constexpr f32 MinPiece = 1e-5f;
constexpr u32 AcrossCells = 4;
constexpr u32 AlongCellsMax = 128;
constexpr u32 StripBlendMode = 2;

f32 clampUnit(f32 v) { return std::clamp(v, 0.f, 1.f); }

// u per unit of length for a texture span over a length; 0 (no repeat)
// where the span has no extent.
f32 repeatsOver(f32 length, f32 unitLength) {
    // A negative unit length passes and gives negative repeats, so a texture rectangle whose u
    // runs backwards keeps its direction.
    if (!(unitLength != 0.f) || !std::isfinite(unitLength))
        return 0.f;
    const f32 r = length / unitLength;
    return std::isfinite(r) ? r : 0.f;
}

} // namespace

void Bor_BezierTreeAIComponent::Draw() {
    if (!m_actor)
        return;
    Texture* texture = getTexture();
    // The two flips cancel: a flipped texture on a flipped actor is drawn unflipped.
    const int flip = (m_flipTexture ? 1 : 0) ^ (m_actor->isFlipped() ? 1 : 0);
    for (Branch& branch : m_branches) {
        switch (m_drawMode) {
        case DrawMode_Plain:
            branch.draw(this, texture, flip);
            break;
        case DrawMode_End:
            branch.draw_end(this, texture, flip);
            break;
        case DrawMode_StartEnd:
            branch.draw_startEnd(this, texture, flip);
            break;
        }
    }
}

// The tile length of the body: the renderer's, stretched with the branch
// when the template asks.
static f32 bodyTileLength(const Bor_BezierTreeAIComponent* owner, const Bor_BezierTreeAIComponent::Branch& branch) {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    f32 t = owner->m_renderer.m_uvTileLength;
    // Keeps the number of repeats constant while the branch stretches: tile length 2, rest length
    // 10 and live length 12 give 2.4, still five repeats over the full branch. An inverse rest
    // length of 0 gives a tile of 0, which repeatsOver turns into no repeats.
    if (tpl && tpl->m_stretchTexture)
        t *= branch.m_curve.getTotalLength() * branch.m_invRestLength;
    return t;
}

void Bor_BezierTreeAIComponent::Branch::draw(Bor_BezierTreeAIComponent* owner, Texture* texture, int flip) {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    if (!tpl || !checkNodeCount(owner) || m_visibleLength < MinPiece)
        return;
    owner->m_renderer.m_z = owner->getActor()->getDepth();
    const f32 span = repeatsOver(m_visibleLength, bodyTileLength(owner, *this));
    // The anchored end has u = 0 before scrolling, so the pattern stays fixed there while the
    // other end gains or loses texture. With 6 visible and a tile of 2, a tip anchor gives u from
    // -3 to 0.
    f32 uRoot = tpl->m_anchorTextureAtTip ? -span : 0.f;
    f32 uTip = tpl->m_anchorTextureAtTip ? 0.f : span;
    // Both ends shift by the same amount, so the density is unchanged and a positive scroll
    // carries the pattern towards the tip.
    uRoot -= owner->m_uvScroll;
    uTip -= owner->m_uvScroll;
    renderer_draw(owner->m_renderer, 0.f, m_visibleLength, Vec2d(uRoot, 0.f), Vec2d(uTip, 1.f), texture, m_patches,
                  m_curve, flip);
}

void Bor_BezierTreeAIComponent::Branch::draw_end(Bor_BezierTreeAIComponent* owner, Texture* texture, int flip) {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    if (!tpl || !checkNodeCount(owner) || m_visibleLength < MinPiece)
        return;
    owner->m_renderer.m_startColor = owner->getColorFactor();
    owner->m_renderer.m_z = owner->getActor()->getDepth();
    const f32 e = tpl->m_endLength;
    const Vec2d* body = owner->m_bodyUV;
    if (m_visibleLength > e) {
        const f32 t = bodyTileLength(owner, *this);
        // The body's u is counted back from the seam with the cap, so the seam shows the same
        // texture column at any length and growth appears at the root.
        const f32 u0 = body[0].x - repeatsOver(m_visibleLength - e, t * (body[1].x - body[0].x));
        renderer_draw(owner->m_renderer, 0.f, m_visibleLength - e, Vec2d(u0, body[0].y), Vec2d(body[0].x, body[1].y),
                      texture, m_patches, m_curve, flip);
    }
    const Vec2d* end = owner->m_endUV;
    f32 uStart = end[0].x;
    // A branch shorter than its cap shows the cap's outer part: with e = 4 and 1 visible, u starts
    // three quarters of the way in. The tip thus emerges first, unsquashed.
    if (m_visibleLength < e && e > 0.f)
        uStart = end[0].x + (end[1].x - end[0].x) * (e - m_visibleLength) / e;
    renderer_draw(owner->m_renderer, std::max(0.f, m_visibleLength - e), m_visibleLength, Vec2d(uStart, end[0].y),
                  Vec2d(end[1].x, end[1].y), texture, m_endPatches, m_curve, flip);
}

void Bor_BezierTreeAIComponent::Branch::draw_startEnd(Bor_BezierTreeAIComponent* owner, Texture* texture, int flip) {
    const Bor_BezierTreeAIComponent_Template* tpl = owner->getTreeTemplate();
    if (!tpl || !checkNodeCount(owner) || m_visibleLength < MinPiece)
        return;
    owner->m_renderer.m_startColor = owner->getColorFactor();
    owner->m_renderer.m_z = owner->getActor()->getDepth();
    const f32 s = tpl->m_startLength;
    const f32 e = tpl->m_endLength;
    const Vec2d* body = owner->m_bodyUV;
    if (m_visibleLength > s + e) {
        // Whole repeats from the rest shape: the body does not slide while
        // the branch moves.
        const f32 repeats =
            repeatsOver(getRestLength() - s - e, owner->m_renderer.m_uvTileLength * (body[1].x - body[0].x));
        // Rounded to the nearest whole number, so the body meets both caps at the same phase. Rest
        // length 10, caps of 1 and a unit of 3 give 2.67, hence k = 3. The same count also spans a
        // half-grown body, with shorter repeats.
        const f32 k = std::floor(0.5f + repeats);
        renderer_draw(owner->m_renderer, s, m_visibleLength - e, Vec2d(body[0].x - k, body[0].y),
                      Vec2d(body[0].x, body[1].y), texture, m_patches, m_curve, flip);
    }
    // Pieces appear from the tip backwards: up to length e the tip cap alone, then the root cap,
    // and the body beyond s + e.
    if (m_visibleLength > e) {
        const Vec2d* start = owner->m_startUV;
        f32 uStart = start[0].x;
        // A partly visible root cap keeps the end that joins the tip cap: with s = 2, e = 1 and 2
        // visible, half of it shows and u starts at its middle.
        if (m_visibleLength < s + e && s > 0.f)
            uStart = start[0].x + (start[1].x - start[0].x) * (1.f - (m_visibleLength - e) / s);
        // Each piece has its own patch list because patches are indexed by edge, and a seam inside
        // an edge makes two pieces share that edge.
        renderer_draw(owner->m_renderer, 0.f, std::min(s, m_visibleLength - e), Vec2d(uStart, start[0].y),
                      Vec2d(start[1].x, start[1].y), texture, m_startPatches, m_curve, flip);
    }
    const Vec2d* end = owner->m_endUV;
    f32 uStart = end[0].x;
    if (m_visibleLength < e && e > 0.f)
        uStart = end[0].x + (end[1].x - end[0].x) * (e - m_visibleLength) / e;
    renderer_draw(owner->m_renderer, std::max(0.f, m_visibleLength - e), m_visibleLength, Vec2d(uStart, end[0].y),
                  Vec2d(end[1].x, end[1].y), texture, m_endPatches, m_curve, flip);
}

// Draws the stretch d0 to d1 of the curve, one patch per edge it touches, cutting the edges at its
// ends. Distances named s, sa and sb count from d0; the edges' own starts count from the root.
void Bor_BezierTreeAIComponent::Branch::renderer_draw(const BezierCurveRenderer& renderer, f32 d0, f32 d1,
                                                      const Vec2d& uvStart, const Vec2d& uvEnd, Texture* texture,
                                                      PatchList& patches, const BezierCurve& curve, int flip) const {
    const u32 edges = curve.getEdgeCount();
    if (!texture || edges == 0 || !(d1 - d0 >= MinPiece))
        return;
    const f32 span = d1 - d0;

    BezierPatchParams common;
    common.m_startColor = renderer.m_startColor;
    // Both ends take the renderer's start colour, with alpha set per patch below. Its end colour
    // serves as the fog colour and its blend mode as the patch's uv mode.
    common.m_endColor = renderer.m_startColor;
    common.m_fogColor = renderer.m_endColor;
    common.m_blendMode = StripBlendMode;
    common.m_uvMode = i32(renderer.m_blendMode);
    common.m_texture = texture;
    common.m_z = renderer.m_z;
    common.m_acrossCount = AcrossCells;
    common.m_alongLimit = AlongCellsMax;
    common.m_alongCount = BezierPatchParams::DrawerChoice;
    // Flipping swaps v alone, mirroring the strip across its width and leaving the run along the
    // branch as it is.
    const f32 v0 = flip ? uvEnd.y : uvStart.y;
    const f32 v1 = flip ? uvStart.y : uvEnd.y;
    const f32 du = (uvEnd.x - uvStart.x) / span;

    const f32 cornerA = renderer.m_fadeInLength;
    const f32 cornerB = span - renderer.m_fadeOutLength;
    // The profile is read relative to the piece, but the branch's width scale needs the distance
    // from the root, hence d0 + s.
    const auto widthAt = [&](f32 s) { return renderer.getWidthAt(s, span) * getScale(d0 + s); };
    const auto alphaAt = [&](f32 s) { return clampUnit(renderer.getAlphaAt(s, span)); };

    for (u32 i = 0; i < edges; ++i) {
        const BezierCurve::Edge& edge = curve.m_edges[i];
        const f32 start = edge.m_start;
        const f32 end = edge.m_start + edge.m_length;
        if (edge.m_length < MinPiece || end <= d0)
            continue;
        // Edges follow one another along the curve, so no later one can reach back into the
        // stretch.
        if (start >= d1)
            break;
        if (i >= u32(patches.size()))
            break;
        // One scratch edge serves all cuts, so piece is valid for this pass of the loop and the
        // next cut overwrites it.
        BezierCurve::Edge& cut = m_cut;
        const BezierCurve::Edge* piece = &edge;
        if (start < d0 && end > d1) {
            edge.getSegment(d0, d1, cut);
            piece = &cut;
        } else if (start < d0) {
            edge.getSegmentRight(d0, cut);
            piece = &cut;
        } else if (end > d1) {
            edge.getSegmentLeft(d1, cut);
            piece = &cut;
        }
        // The edge's share of the stretch. For d0 = 2 and d1 = 9, an edge from 0 to 5 gives 0 to 3
        // and the next, from 5 to 10, gives 3 to 7. Neighbours share the value at their joint, so
        // u, width and alpha meet there.
        const f32 sa = std::max(start, d0) - d0;
        const f32 sb = std::min(end, d1) - d0;

        BezierPatchParams params = common;
        params.m_points[0] = piece->m_p0.truncateTo2D();
        params.m_points[1] = piece->m_p1.truncateTo2D();
        params.m_points[2] = piece->m_p2.truncateTo2D();
        params.m_points[3] = piece->m_p3.truncateTo2D();
        params.m_uvStart = Vec2d(uvStart.x + sa * du, v0);
        params.m_uvEnd = Vec2d(uvStart.x + sb * du, v1);
        const f32 w0 = widthAt(sa), w1 = widthAt(sb);
        const f32 a0 = alphaAt(sa), a1 = alphaAt(sb);
        params.m_startTipWidth = params.m_startWidth = w0;
        params.m_endTipWidth = params.m_endWidth = w1;
        params.m_startTipAlpha = a0;
        params.m_endTipAlpha = a1;
        params.m_startColor.setAlpha(a0);
        params.m_endColor.setAlpha(a1);
        // Ramps of no extent at either end: without a profile corner inside the edge, the two end
        // values describe the whole patch.
        params.m_widthRampEnd = params.m_alphaRampEnd = 0.f;
        params.m_widthRampStart = params.m_alphaRampStart = 1.f;
        // The fade-in ends inside this edge, which samples at its ends alone would miss. The tip
        // values stay at the edge's start and the inner values are taken at the corner. A corner
        // exactly on a joint needs no ramp, as an end sample already falls on it.
        if (sa < cornerA && cornerA < sb) {
            f32 t = piece->getTAtDistance(d0 + cornerA);
            // A negative t from the lookup is replaced by 1, which stretches the ramp over the
            // whole edge.
            params.m_widthRampEnd = params.m_alphaRampEnd = t < 0.f ? 1.f : t;
            params.m_startWidth = widthAt(cornerA);
            params.m_startColor.setAlpha(alphaAt(cornerA));
        }
        if (sa < cornerB && cornerB < sb) {
            f32 t = piece->getTAtDistance(d0 + cornerB);
            params.m_widthRampStart = params.m_alphaRampStart = t < 0.f ? 1.f : t;
            params.m_endWidth = widthAt(cornerB);
            params.m_endColor.setAlpha(alphaAt(cornerB));
        }
        if (renderer.m_tessellationDensity > 0.f) {
            const f32 n = (sb - sa) * renderer.m_tessellationDensity;
            // Truncated and kept from 1 to the limit: length 3.7 at density 2 gives 7 cells. The
            // limit is tested before the conversion, because a float too large for u32 has no
            // defined result.
            const u32 count = n >= 1.f ? (n >= f32(AlongCellsMax) ? AlongCellsMax : u32(n)) : 1u;
            params.m_alongCount = std::min(count, AlongCellsMax);
        }
        patches[i].drawPatch(params);
    }
}

} // namespace ZOK
