// The six patch tessellators: cubic-edged patches (animated characters,
// trails) and Bezier ribbons, written vertex by vertex into a locked patch
// mesh without an intermediate array.
#include <cmath>
#include <cstring>

#include "core/math/Color.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Texture.h"

namespace ZOK {

namespace {

// Turns curved patches and ribbons into grids of vertices written straight into the locked vertex
// buffer of a patch mesh. Each public draw call first goes through patchBegin, which checks
// subdivisions and room, sets the texture and adds the indices, and then through patchGrid for a
// surface between two cubic edges or bezierRibbon for a strip around one centre curve. Both write
// the (h + 1) * (v + 1) vertices that patchBegin asked room for. The write position lives in
// Patch32Data, so the buffer must be locked beforehand, and successive patches append to one
// another.
constexpr u32 StridePT = 20;
constexpr u32 StridePCT = 24;
// One more than the subdivision limit, because h intervals have h + 1 points. It sizes the stack
// arrays of patchGrid, so h must be checked against the limit before that function runs.
constexpr u32 Samples = GFXAdapter::MaxPatchSubdivisions + 1;

// The vertical scale of a texture's UVs (1 for ordinary textures).
f32 patchUVRatio(const Texture* texture) { return texture ? texture->getUVRatioV() : 1.f; }

void patchPutPT(Patch32Data* patch, f32 x, f32 y, f32 z, f32 u, f32 v) {
    const f32 w[5] = {x, y, z, u, v};
    std::memcpy(patch->writePointer(), w, sizeof w);
    patch->vertexWritten(StridePT);
}

void patchPutPCT(Patch32Data* patch, f32 x, f32 y, f32 z, u32 color, f32 u, f32 v) {
    u8* p = patch->writePointer();
    const f32 pos[3] = {x, y, z};
    const f32 uv[2] = {u, v};
    std::memcpy(p, pos, sizeof pos);
    // Position fills bytes 0 to 11, colour 12 to 15 and UV 16 to 23, which together make the
    // 24-byte stride.
    std::memcpy(p + 12, &color, 4);
    std::memcpy(p + 16, uv, sizeof uv);
    patch->vertexWritten(StridePCT);
}

// Sets the first element's texture and grows its range by the grid's
// indices; false (a skipped patch) when the grid cannot be written.
bool patchBegin(Patch32Data* patch, Texture* texture, u32 h, u32 v, u32 maxH) {
    if (!patch)
        return false;
    ZOK_Mesh* mesh = patch->m_mesh;
    // The counts are widened to 64 bits before the sum and product, so huge subdivisions cannot
    // wrap to a small number and pass the room check. All tests come before the element is
    // touched: a refused patch leaves its texture and count unchanged.
    if (h == 0 || v == 0 || h > maxH || !mesh || mesh->m_elements.empty() ||
        !patch->hasRoom((u64(h) + 1) * (u64(v) + 1))) {
        ++patch->m_skippedPatches;
        return false;
    }
    ZOK_MeshElement& e = mesh->m_elements[0];
    // The element has a single material, so the latest patch's texture applies to its whole range,
    // including patches added earlier.
    e.m_material.m_textureId = texture ? ResourceID(texture) : ResourceID();
    // Six indices per cell: h = 4 and v = 2 add 48 indices for 15 vertices. The count grows before
    // any vertex exists, so the caller must go on to write the full grid.
    e.m_count += h * v * 6;
    return true;
}

// h + 1 samples of a cubic: the end points exact, the closed-form midpoint
// for h = 2, B(t) with t accumulated by 1/h otherwise.
void patchSampleCurve(const Vec2d* p, u32 h, Vec2d* out) {
    // Copying the end points keeps rounding out of them, and for h = 1 they are the whole result.
    out[0] = p[0];
    out[h] = p[3];
    if (h == 2) {
        out[1] = (p[0] + p[1] * 3.f + p[2] * 3.f + p[3]) * 0.125f;
    } else if (h > 2) {
        const f32 step = 1.f / f32(h);
        // The curve is rewritten as p0 + a*t + b*t^2 + c*t^3, so the coefficients are computed
        // once for all samples.
        const Vec2d a = (p[1] - p[0]) * 3.f;
        const Vec2d b = (p[2] - p[1] * 2.f + p[0]) * 3.f;
        const Vec2d c = p[3] - p[2] * 3.f + p[1] * 3.f - p[0];
        f32 t = step;
        for (u32 k = 1; k < h; ++k, t += step)
            out[k] = p[0] + a * t + b * (t * t) + c * (t * t * t);
    }
}

void patchEdgeColors(u32 left, u32 right, u32 h, u32* out) {
    out[0] = left;
    out[h] = right;
    if (h == 2) {
        // The mask drops the bit that each channel's shift pushes into its neighbour. Halving
        // before adding also loses the low bits: 0xFF with 0xFF gives 0xFE.
        out[1] = ((left >> 1) & 0x7F7F7F7Fu) + ((right >> 1) & 0x7F7F7F7Fu);
    } else if (h > 2) {
        for (u32 k = 1; k < h; ++k)
            out[k] = GFXAdapter::blendColor(left, right, u32(256.f * (f32(k) / f32(h))));
    }
}

// The mode also picks the vertex layout: PatchNoColor writes 20-byte vertices, the other two
// 24-byte ones.
enum PatchColorMode { PatchNoColor, PatchCorners, PatchOneColor };

// `points` holds four cubics of four points each: top edge, bottom edge, then the UVs of both.
// Corners run top left, top right, bottom left, bottom right. Vertices come out row by row from
// the top, h + 1 to a row.
void patchGrid(Patch32Data* patch, Texture* texture, const Vec2d* points, u32 h, u32 v, PatchColorMode mode,
               const u32 corners[4], u32 one, f32 z) {
    Vec2d top[Samples], bottom[Samples], uvTop[Samples], uvBottom[Samples];
    patchSampleCurve(points, h, top);
    patchSampleCurve(points + 4, h, bottom);
    patchSampleCurve(points + 8, h, uvTop);
    patchSampleCurve(points + 12, h, uvBottom);
    const f32 ratio = patchUVRatio(texture);
    for (u32 k = 0; k <= h; ++k) {
        uvTop[k].y *= ratio;
        uvBottom[k].y *= ratio;
    }
    u32 cTop[Samples], cBottom[Samples];
    if (mode == PatchCorners) {
        patchEdgeColors(corners[0], corners[1], h, cTop);
        patchEdgeColors(corners[2], corners[3], h, cBottom);
    } else {
        for (u32 k = 0; k <= h; ++k)
            cTop[k] = cBottom[k] = one;
    }
    auto put = [&](const Vec2d& pos, const Vec2d& uv, u32 color) {
        if (mode == PatchNoColor)
            patchPutPT(patch, pos.x, pos.y, z, uv.x, uv.y);
        else
            patchPutPCT(patch, pos.x, pos.y, z, color, uv.x, uv.y);
    };
    for (u32 k = 0; k <= h; ++k)
        put(top[k], uvTop[k], cTop[k]);
    // Only inner rows are interpolated, so v = 1 writes just the two edges. The bottom row comes
    // from its own samples, which keeps the rounding accumulated in s away from it.
    const f32 step = 1.f / f32(v);
    f32 s = step;
    for (u32 i = 1; i < v; ++i, s += step) {
        const u32 f = u32(255.f * s);
        for (u32 k = 0; k <= h; ++k) {
            const Vec2d pos = top[k] * (1.f - s) + bottom[k] * s;
            const Vec2d uv = uvTop[k] * (1.f - s) + uvBottom[k] * s;
            put(pos, uv, mode == PatchCorners ? GFXAdapter::blendColor(cTop[k], cBottom[k], f) : one);
        }
    }
    for (u32 k = 0; k <= h; ++k)
        put(bottom[k], uvBottom[k], cBottom[k]);
}

f32 patchLerp(f32 a, f32 b, f32 k) { return a + (b - a) * k; }

// (t - from) / span, or 0 when the span is empty (0 / 0 takes the start).
f32 patchRatio(f32 t, f32 from, f32 span) { return span != 0.f ? (t - from) / span : 0.f; }

// Unit vector with one refined reciprocal square root; zero when tiny.
Vec2d patchNormalize(const Vec2d& v) {
    const f32 len2 = v.x * v.x + v.y * v.y;
    // A vanishing tangent has no direction; the zero result makes the ribbon column collapse onto
    // its centre curve instead of dividing by zero.
    if (len2 <= 0.0000000001f)
        return Vec2d(0.f, 0.f);
    const f32 e = 1.f / std::sqrt(len2);
    const f32 r = e * 0.5f * (3.f - len2 * e * e);
    return v * r;
}

f32 patchClamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Alpha is the lowest byte, and the scaled value is truncated: 0.5 becomes 127.
u32 patchWithAlpha(u32 c, f32 alpha) { return (c & 0xFFFFFF00u) | (u32(255.f * patchClamp01(alpha)) & 0xFFu); }

// The colour of a ribbon column at t (PCT variant).
u32 bezierColumnColor(const f32* alpha, u32 start, u32 end, f32 t) {
    // alpha[0] and alpha[1] bound the middle stretch in t; alpha[2] and alpha[3] are the opacities
    // at the two tips. Outside the middle only the alpha byte changes, meeting the colour's own
    // alpha at the bound.
    if (t < alpha[0])
        return patchWithAlpha(start, patchLerp(alpha[2], f32(start & 0xFFu) / 255.f, patchRatio(t, 0.f, alpha[0])));
    if (t > alpha[1])
        return patchWithAlpha(end,
                              patchLerp(f32(end & 0xFFu) / 255.f, alpha[3], patchRatio(t, alpha[1], 1.f - alpha[1])));
    const f32 f = patchRatio(t, alpha[0], alpha[1] - alpha[0]);
    if (start == end)
        return start;
    if (f >= 0.98f)
        return end;
    if (f <= 0.02f)
        return start;
    const u32 q = u32(std::lround(256.f * f));
    // Mask k clears the low k bits of each byte, so the shift by k cannot spill into the next
    // channel.
    static const u32 BitMasks[8] = {0,           0xFEFEFEFEu, 0xFCFCFCFCu, 0xF8F8F8F8u,
                                    0xF0F0F0F0u, 0xE0E0E0E0u, 0xC0C0C0C0u, 0x80808080u};
    u32 sum = 0;
    // Bits 7 down to 1 of q choose which colour supplies the 1/2, 1/4 ... 1/128 shares. With f =
    // 0.5, q is 128: `end` gives the half and `start` the rest. The shares add up to 127/128 and
    // each is truncated, so a channel at 255 in both colours yields 247.
    for (u32 k = 1; k <= 7; ++k) {
        const u32 c = (q >> (8 - k)) & 1u ? end : start;
        sum += (c & BitMasks[k]) >> k;
    }
    return sum;
}

// PatchCorners here is the two-colour form (start and end, faded by the
// alpha profile); PatchOneColor writes `start` everywhere.
void bezierRibbon(Patch32Data* patch, const Vec2d* points, const f32* widths, const f32* shape, const f32* alpha, u32 h,
                  u32 v, PatchColorMode mode, u32 start, u32 end, f32 z) {
    const f32 stepT = 1.f / f32(h), stepS = 1.f / f32(v);
    f32 t = 0.f;
    for (u32 i = 0; i <= h; ++i) {
        const f32 u = 1.f - t;
        const f32 b0 = u * u * u, b1 = 3.f * t * u * u, b2 = 3.f * t * t * u, b3 = t * t * t;
        // These are the derivative weights without their common factor of 3, which normalising
        // would cancel anyway.
        const f32 d0 = -(u * u), d1 = u * u - 2.f * t * u, d2 = 2.f * t * u - t * t, d3 = t * t;
        const Vec2d P = points[0] * b0 + points[1] * b1 + points[2] * b2 + points[3] * b3;
        const Vec2d Q = points[4] * b0 + points[5] * b1 + points[6] * b2 + points[7] * b3;
        const Vec2d T = patchNormalize(points[0] * d0 + points[1] * d1 + points[2] * d2 + points[3] * d3);
        const Vec2d S = patchNormalize(points[4] * d0 + points[5] * d1 + points[6] * d2 + points[7] * d3);
        // The width runs from shape[2] at t = 0 to widths[0] at shape[0], on to widths[1] at
        // shape[1], and ends at shape[3].
        f32 width;
        if (t < shape[0])
            width = patchLerp(shape[2], widths[0], patchRatio(t, 0.f, shape[0]));
        else if (t > shape[1])
            width = patchLerp(widths[1], shape[3], patchRatio(t, shape[1], 1.f - shape[1]));
        else
            width = patchLerp(widths[0], widths[1], patchRatio(t, shape[0], shape[1] - shape[0]));
        // The tangent turned a quarter circle gives the direction across the ribbon. For tangent
        // (1, 0) and width 10, s = 0 lands 5 below the centre in y and s = 1 lands 5 above it in
        // value.
        const Vec2d N = Vec2d(-T.y, T.x) * width;
        const Vec2d M = Vec2d(-S.y, S.x) * patchLerp(widths[2], widths[3], t);
        const u32 color = mode == PatchCorners ? bezierColumnColor(alpha, start, end, t) : start;
        f32 s = 0.f;
        // Vertices go out column by column, v + 1 at a time, unlike the rows of patchGrid.
        for (u32 j = 0; j <= v; ++j) {
            const Vec2d pos = P + N * (s - 0.5f);
            const Vec2d uv = Q + M * (0.5f - s);
            if (mode == PatchNoColor)
                patchPutPT(patch, pos.x, pos.y, z, uv.x, uv.y);
            else
                patchPutPCT(patch, pos.x, pos.y, z, color, uv.x, uv.y);
            s += stepS;
        }
        t += stepT;
        // Accumulated steps can overshoot, as ten additions of 0.1f do, and t beyond 1 would
        // extrapolate the curve.
        if (t > 1.f)
            t = 1.f;
    }
}

} // namespace

u32 GFXAdapter::blendColor(u32 a, u32 b, u32 f) {
    // The weights sum to 255 but the division is by 256, so blending 0xFF with 0xFF gives 0xFE. f
    // must not exceed 255, or g wraps. Two channels share each multiplication, since 255 * 255
    // still fits in 16 bits.
    const u32 g = 255u - f;
    return ((((a & 0x00FF00FFu) * g + (b & 0x00FF00FFu) * f) & 0xFF00FF00u) >> 8) +
           ((((a >> 8) & 0x00FF00FFu) * g + ((b >> 8) & 0x00FF00FFu) * f) & 0xFF00FF00u);
}

void GFXAdapter::drawPatch32PT(Patch32Data* patch, Texture* texture, const Vec2d* points, u32 h, u32 v, f32 z) {
    if (!patchBegin(patch, texture, h, v, MaxPatchSubdivisions))
        return;
    patchGrid(patch, texture, points, h, v, PatchNoColor, nullptr, 0, z);
}

void GFXAdapter::drawPatch32PCT(Patch32Data* patch, Texture* texture, const Vec2d* points, u32 h, u32 v,
                                const ColorInteger& topLeft, const ColorInteger& topRight,
                                const ColorInteger& bottomLeft, const ColorInteger& bottomRight, f32 z) {
    if (!patchBegin(patch, texture, h, v, MaxPatchSubdivisions))
        return;
    const u32 corners[4] = {topLeft.getAsU32(), topRight.getAsU32(), bottomLeft.getAsU32(), bottomRight.getAsU32()};
    patchGrid(patch, texture, points, h, v, PatchCorners, corners, 0, z);
}

void GFXAdapter::drawPatch32PCTOneColor(Patch32Data* patch, Texture* texture, const Vec2d* points, u32 h, u32 v,
                                        u32 color, f32 z) {
    if (!patchBegin(patch, texture, h, v, MaxPatchSubdivisions))
        return;
    patchGrid(patch, texture, points, h, v, PatchOneColor, nullptr, color, z);
}

void GFXAdapter::drawBezierPatch32PT(Patch32Data* patch, Texture* texture, const Vec2d* points, const f32* widths,
                                     const f32* shape, const f32* alpha, u32 h, u32 v, f32 z) {
    // Ribbons use no sample arrays, so the patch subdivision limit does not apply. The ceiling
    // excludes 0xFFFFFFFF, for which the column loop's i <= h would always hold.
    if (!patchBegin(patch, texture, h, v, 0xFFFFFFFEu))
        return;
    bezierRibbon(patch, points, widths, shape, alpha, h, v, PatchNoColor, 0, 0, z);
}

void GFXAdapter::drawBezierPatch32PCT(Patch32Data* patch, Texture* texture, const Vec2d* points, const f32* widths,
                                      const f32* shape, const f32* alpha, u32 h, u32 v, const ColorInteger& start,
                                      const ColorInteger& end, f32 z) {
    if (!patchBegin(patch, texture, h, v, 0xFFFFFFFEu))
        return;
    bezierRibbon(patch, points, widths, shape, alpha, h, v, PatchCorners, start.getAsU32(), end.getAsU32(), z);
}

void GFXAdapter::drawBezierPatch32PCTOneColor(Patch32Data* patch, Texture* texture, const Vec2d* points,
                                              const f32* widths, const f32* shape, const f32* alpha, u32 h, u32 v,
                                              u32 color, f32 z) {
    if (!patchBegin(patch, texture, h, v, 0xFFFFFFFEu))
        return;
    bezierRibbon(patch, points, widths, shape, alpha, h, v, PatchOneColor, color, color, z);
}

} // namespace ZOK
