/*
 * Turns the four corners of an edge fluid into sampled lines and draws the strip, and loads and
 * compares the layer settings that drive it. The corners come first: updateData derives length,
 * angle and segment count from them, then the visual and collision lines, whose step count depends
 * on that segment count. fillPolyline copies a line into a polyline, while Draw reads the corners,
 * heights and stamps directly and hands one level to the renderer. A change of corners therefore
 * needs updateData again before either is used.
 */
#include "engine/frieze/EdgeFluid.h"

#include <cfloat>
#include <cmath>
#include <cstring>

#include "core/archive/ArchiveMemory.h"
#include "core/math/MathConstants.h"
#include "core/math/Matrix44.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/display/Texture.h"
#include "engine/frieze/FriseConfig.h"
#include "engine/physics/PolyLine.h"
#include "engine/resources/Resource.h"

namespace ZOK {

FluidFriseLayer::FluidFriseLayer()
    : m_gameMaterialHeight(MTH_HUGE), m_color(1.f, 1.f, 1.f, 1.f), m_gameMaterial(), m_backGameMaterial(),
      m_collisionHeight(-1000.f), m_collisionHeightMultiplier(1.f), m_borderMargin(0), m_mirrorBack(0),
      m_useBorderHeight(0), m_borderHeight(-MTH_HUGE), m_gameMaterialId(), m_backGameMaterialId() {}

// The order of the calls is the file format, so a field can't be moved or inserted without
// changing the data. m_collisionHeightMultiplier is not stored, so reading leaves its current
// value.
void FluidFriseLayer::serialize(ArchiveMemory& archive) {
    archive.serializeInternal(m_gameMaterialHeight);
    m_color.serialize(archive);
    m_gameMaterial.serialize(archive);
    m_backGameMaterial.serialize(archive);
    // The ids are derived from the paths here only; code that assigns a path later must set the id
    // itself.
    if (archive.isReading()) {
        m_gameMaterialId = m_gameMaterial.getStringID();
        m_backGameMaterialId = m_backGameMaterial.getStringID();
    }
    archive.serializeInternal(m_collisionHeight);
    archive.serializeInternal(m_borderMargin);
    archive.serializeInternal(m_mirrorBack);
    archive.serializeInternal(m_borderHeight);
    archive.serializeInternal(m_useBorderHeight);
}

// Leaves out the multiplier, which the file doesn't hold, and the ids, which follow from the
// paths. Floats are compared exactly.
bool FluidFriseLayer::sameData(const FluidFriseLayer& o) const {
    return m_gameMaterialHeight == o.m_gameMaterialHeight && m_color == o.m_color &&
           m_gameMaterial == o.m_gameMaterial && m_backGameMaterial == o.m_backGameMaterial &&
           m_collisionHeight == o.m_collisionHeight && m_borderMargin == o.m_borderMargin &&
           m_mirrorBack == o.m_mirrorBack && m_borderHeight == o.m_borderHeight &&
           m_useBorderHeight == o.m_useBorderHeight;
}

// --- lines -------------------------------------------------------------------------

void EdgeProcessData::set(const Vec2d& start, const Vec2d& stop, u32 count) {
    m_start = start;
    m_stop = stop;
    // A count of 0 becomes 1, which keeps the division below defined.
    m_count = count ? count : 1;
    m_step = (stop - start) / f32(m_count);
    // A step shorter than about 0.00001 has no usable direction; it gets a zero normal instead of
    // a division by almost nothing.
    m_normal = m_step.sqrnorm() > 1e-10f ? m_step.getPerpendicular() / m_step.norm() : Vec2d(0.f, 0.f);
}

u32 EdgeFluid::polylineStep(const FriseConfig* config) {
    return config->m_fluidPolylineStep < 1 ? 1u : u32(config->m_fluidPolylineStep);
}

// --- edge fluid ---------------------------------------------------------------------

EdgeFluid::EdgeFluid()
    : m_texture(), m_blendMode(GFX_BLEND_ALPHA), m_uvScroll(), m_capacity(8), m_depth(0.f), m_segmentCount(MaxSegments),
      m_length(0.f), m_heightStart(1.f), m_angle(0.f), m_levelOffset(), m_levelUvOffset(),
      m_aabb(Vec2d(FLT_MAX, FLT_MAX), Vec2d(-FLT_MAX, -FLT_MAX)) {
    std::memset(m_colors, 0, sizeof(m_colors));
}

void EdgeFluid::updateData(const FriseConfig* config, u32 flags) {
    if (flags & Update_Length) {
        const Vec2d d = m_pos[2] - m_pos[0];
        const f32 len = d.norm();
        // Coinciding corners keep the previous length and angle.
        if (len > 0.f) {
            m_length = len;
            m_angle = std::atan2(d.y, d.x);
        }
        // In floating point first: a segment length of 0 or NaN from the
        // file must not reach the integer conversion.
        f32 segments = std::ceil(m_length / config->m_fluidSegmentLength);
        // Written as a negated test so that NaN, which fails every comparison, also ends up as 1.
        // Length 0 over segment length 0 gives NaN and so 1 segment; length 300 over 0 gives
        // infinity, which the next test cuts to 128.
        if (!(segments >= 1.f))
            segments = 1.f;
        if (segments > f32(MaxSegments))
            segments = f32(MaxSegments);
        m_segmentCount = u32(segments);
        // The smallest power of two, from 8 up, that holds the segments: 8 segments give 8, 9 give
        // 16, 100 give 128.
        m_capacity = 8;
        while (m_capacity < m_segmentCount)
            m_capacity *= 2;
    }
    // The integer division drops the remainder, but the line still spans the whole edge: 128
    // segments with a step of 3 give 42 equal steps. A step larger than the segment count would
    // give 0 and is raised to 1.
    const u32 count = m_segmentCount / polylineStep(config) ? m_segmentCount / polylineStep(config) : 1u;
    if (flags & Update_Visual) {
        // 0 puts the line on the lower border, 1 on the upper one.
        const f32 t = config->m_visualOffset;
        m_visualLine.set(m_pos[0] + (m_pos[1] - m_pos[0]) * t, m_pos[2] + (m_pos[3] - m_pos[2]) * t, count);
    }
    if (flags & Update_Collision) {
        const f32 off = config->m_collision.m_offset;
        const Vec2d a = m_pos[0] + (m_pos[1] - m_pos[0]) * off;
        const Vec2d b = m_pos[2] + (m_pos[3] - m_pos[2]) * off;
        m_collisionLines[0].set(a, b, count);
        // The same line walked backwards, so its normal faces the other way.
        m_collisionLines[1].set(b, a, count);
    }
}

void EdgeFluid::fillPolyline(PolyLine* polyline, AABBBuilder* builder, u32 flags, u32 side) const {
    const EdgeProcessData* line = nullptr;
    // The visual line wins when both flags are set.
    const bool collision = !(flags & Update_Visual) && (flags & Update_Collision);
    if (flags & Update_Visual)
        line = &m_visualLine;
    else if (collision)
        line = &m_collisionLines[side ? 1 : 0];
    if (!line || !polyline)
        return;
    // A line of 4 steps adds points 0, 1 and 2; a collision line then adds its stop, so its last
    // stretch is two steps long. A line of 1 step still adds its start.
    const u32 count = line->m_count > 1 ? line->m_count - 1 : 1u;
    for (u32 k = 0; k < count; ++k) {
        polyline->addPoint(line->m_start + line->m_step * f32(k));
        polyline->setNeedRecompute();
    }
    if (collision) {
        polyline->addPoint(line->m_stop);
        polyline->setNeedRecompute();
    }
    if (builder) {
        builder->grow(line->m_start);
        if (collision)
            builder->grow(line->m_stop);
    }
}

f32 EdgeFluid::getHeightSum(u32 point, u32 layers) const {
    f32 sum = 0.f;
    for (u32 l = 0; l < layers && l < LayerCount; ++l)
        if (point < m_heights[l].size())
            sum += m_heights[l][point].y;
    return sum;
}

f32 EdgeFluidLevel::getDepth() const {
    if (!m_edgeFluid)
        return 0.f;
    const EdgeFluid& e = *m_edgeFluid;
    // Depth 2 with an offset z of 0.5 per unit and level position 3 sorts at 3.5, the same depth
    // Draw places the strip at.
    if (m_data.m_side == 0)
        return e.m_depth + e.m_levelOffset.z * m_data.m_levelPos;
    return e.m_depth + m_data.m_depthOffset + e.m_heightStart * m_data.m_levelPos * m_data.m_sizeA;
}

namespace {

// Row-vector rotations (a point times the matrix).
void rotationZ(f32 a, f32 out[3][3]) {
    const f32 c = std::cos(a), s = std::sin(a);
    const f32 m[3][3] = {{c, s, 0.f}, {-s, c, 0.f}, {0.f, 0.f, 1.f}};
    std::memcpy(out, m, sizeof(m));
}

void rotationX(f32 a, f32 out[3][3]) {
    const f32 c = std::cos(a), s = std::sin(a);
    const f32 m[3][3] = {{1.f, 0.f, 0.f}, {0.f, c, s}, {0.f, -s, c}};
    std::memcpy(out, m, sizeof(m));
}

void multiply(const f32 a[3][3], const f32 b[3][3], f32 out[3][3]) {
    // The result is built in a local array because the output may be one of the inputs, as in
    // Draw's second multiply.
    f32 r[3][3];
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 3; ++j)
            r[i][j] = a[i][0] * b[0][j] + a[i][1] * b[1][j] + a[i][2] * b[2][j];
    std::memcpy(out, r, sizeof(r));
}

} // namespace

void EdgeFluid::Draw(EdgeData* data, const Vec2d& friezePos, const Vector<FluidFriseLayer>& layers) {
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!gfx || !data || layers.empty())
        return;
    // Clamped again because n + 1 points must fit the fixed buffer below.
    const u32 n = m_segmentCount < 1 ? 1u : (m_segmentCount > MaxSegments ? MaxSegments : m_segmentCount);
    const u32 layerCount = layers.size() < LayerCount ? u32(layers.size()) : LayerCount;

    // Corners; a level's size B moves the upper border.
    const Vec2d l0 = m_pos[0], l1 = m_pos[2];
    Vec2d u0 = m_pos[1], u1 = m_pos[3];
    // 0 means the corners stay as they are, not a flat strip; 0.5 halves the distance between the
    // borders.
    if (data->m_sizeB != 0.f) {
        u0 = l0 + (m_pos[1] - l0) * data->m_sizeB;
        u1 = l1 + (m_pos[3] - l1) * data->m_sizeB;
    }

    // Points: the draw stamp and the weighted surface height, the sum of the
    // drawn layers as the collision line takes it, so that a wave shaped on
    // layer 1 or 2 shows where characters feel it.
    Vec2d points[DrawPointCount];
    const f32 w = data->m_side == 1 ? -data->m_weight : data->m_weight;
    for (u32 i = 0; i <= n; ++i) {
        // Points without a stamp draw as layer 0.
        const f32 stamp = i < m_stampA.size() ? f32(m_stampA[i]) : 0.f;
        points[i] = Vec2d(stamp, getHeightSum(i, layerCount) * w);
    }

    // End slants.
    const Vec2d e = l1 - l0;
    const f32 len2 = m_length * m_length;
    f32 f0 = 0.f, f1 = 0.f;
    if (len2 > 0.f) {
        // How far the end border leans along the edge, as a fraction of the edge length over 128,
        // growing with the surface height at that end. An upper corner leaning 2 along an edge of
        // length 10 gives 0.2 / 128; a border square to the edge gives 0.
        f0 = ((u0 - l0).dot(e) / len2) / 128.f * (1.f + getHeightSum(0, layerCount));
        f1 = ((u1 - l1).dot(e) / len2) / 128.f * (1.f + getHeightSum(n, layerCount));
    }

    // Frame: across the strip (downwards), along the edge, depth.
    const f32 s = std::sin(m_angle), c = std::cos(m_angle);
    const f32 height = m_heightStart * data->m_sizeA;
    // 1/128 of this is one segment: length 32 in 64 segments gives 64, and 64 / 128 = 0.5.
    const f32 along = 128.f * m_length / f32(n);
    GMatrix44 frame;
    frame.setIdentity();
    if (data->m_side == 0) {
        frame.m[0][0] = s * height;
        frame.m[0][1] = -c * height;
        frame.m[0][2] = 0.f;
        frame.m[1][0] = c * along;
        frame.m[1][1] = s * along;
        frame.m[1][2] = 0.f;
        // The origin is the top of the strip, since row 0 points down. With angle 0 and height 2,
        // row 0 is (0, -2, 0) and the origin lies 2 above the lower start corner.
        const Vec2d t =
            l0 + Vec2d(-s, c) * height + Vec2d(m_levelOffset.x, m_levelOffset.y) * data->m_levelPos + friezePos;
        frame.m[3][0] = t.x;
        frame.m[3][1] = t.y;
        frame.m[3][2] = m_depth + m_levelOffset.z * data->m_levelPos;
    } else {
        // The strip stands in depth along the edge.
        f32 rz[3][3], rx[3][3], re[3][3], r[3][3];
        rotationZ(-MTH_PI * 0.5f, rz);
        rotationX(f32(data->m_side) * -MTH_PI * 0.5f, rx);
        rotationZ(m_angle, re);
        // The order matters with row vectors: the strip is first turned into depth, then by the
        // edge's angle. For angle 0 and side 1 the scaled rows are (0, 0, height), (along, 0, 0)
        // and (0, m_heightStart, 0).
        multiply(rz, rx, r);
        multiply(r, re, r);
        const f32 scales[3] = {height, along, m_heightStart};
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                frame.m[i][j] = r[i][j] * scales[i];
        const Vec2d dir(c, s);
        const Vec2d up = u0 - l0;
        // Removes the part of the border that runs along the edge, so the origin sits square above
        // the start corner; the lean travels separately in f0 and f1.
        const Vec2d t = l0 + (up - dir * up.dot(dir)) + friezePos;
        frame.m[3][0] = t.x;
        frame.m[3][1] = t.y;
        frame.m[3][2] = m_depth + data->m_depthOffset;
    }

    // Texture coordinates.
    Vec2d uvs[4] = {m_uv[0], m_uv[1], m_uv[2], m_uv[3]};
    if (data->m_side == 0)
        for (Vec2d& uv : uvs)
            uv += m_levelUvOffset * data->m_levelPos;
    // The strip and its side levels share the texture, half each, and meet at the middle. With v
    // from 0 to 1 the strip runs from 0 to 0.5 and a side level from 1 back to 0.5. Only the local
    // copies change.
    if (data->m_hasSideLevels) {
        for (int k = 0; k < 4; k += 2) {
            const f32 vLow = uvs[k].y, vHigh = uvs[k + 1].y;
            const f32 mid = (vLow + vHigh) * 0.5f;
            if (data->m_side == 0) {
                uvs[k + 1].y = mid;
            } else {
                uvs[k].y = vHigh;
                uvs[k + 1].y = mid;
            }
        }
    }

    Resource* resource = m_texture.getResource();
    // A resource that is absent or of another type is passed on as a null texture; the draw call
    // is still made.
    Texture* texture =
        resource && resource->getType() == Resource::ResourceType_Texture ? static_cast<Texture*>(resource) : nullptr;
    gfx->setAlphaBlend(m_blendMode);
    gfx->drawFluid(&frame, texture, m_colors[0], m_colors[1], m_colors[2], m_colors[3], m_colors[4], m_colors[5],
                   m_colors[6], m_colors[7], m_colors[8], m_colors[9], m_colors[10], m_colors[11], points, n + 1,
                   uvs[0], uvs[1], uvs[2], uvs[3], u32(data->m_side), f0, f1, f32(n));
}

} // namespace ZOK
