/*
 * Builds a ribbon behind a moving point. initData sizes a ring of points from the template and
 * initMesh then allocates vertices for that ring, so they must run in this order. addPoint writes
 * the newest point at m_head, update tapers and ages the older ones, and directDraw walks back
 * from the head to turn live points into rows of vertices. Fading is separate: startFade arms a
 * timer and fade scales the trail's colour until it runs out.
 */
#include "engine/display/Trail.h"

#include <cmath>

#include "core/serialize/SerializerObject.h"
#include "engine/adapters/GFXAdapter.h"

namespace ZOK {

namespace {

// Has to agree with the VertexPCT structure that directDraw writes into the buffer.
constexpr u32 TrailFormatPCT = 7;

f32 trailClamp01(f32 v) { return v < 0.f ? 0.f : (v > 1.f ? 1.f : v); }

// Returns a zero vector for lengths up to 0.00001 instead of dividing by almost nothing; addPoint
// relies on this when two points coincide.
Vec2d trailNormalize(const Vec2d& v) {
    const f32 len2 = v.x * v.x + v.y * v.y;
    if (len2 <= 1e-10f)
        return Vec2d(0.f, 0.f);
    return v * (1.f / std::sqrt(len2));
}

} // namespace

// ---- template

void Trail_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // The group is closed only if it was opened, which keeps the calls paired; otherwise the
    // fields keep their values.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Trail_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_texture);
    serializer->Serialize(nullptr, m_pointCount);
    serializer->Serialize(nullptr, m_fadeTime);
    serializer->Serialize(nullptr, m_startWidth);
    serializer->Serialize(nullptr, m_endWidth);
    serializer->Serialize(nullptr, m_startAlpha);
    serializer->Serialize(nullptr, m_endAlpha);
    serializer->Serialize(nullptr, m_normalSmoothing);
    serializer->Serialize(nullptr, m_fadeDistance);
    int blend = int(m_blendMode);
    serializer->SerializeEnum(nullptr, blend);
    // A value outside the known blend modes, negative ones included, is replaced by 2 on reading,
    // so m_blendMode stays below BlendModeCount.
    if (serializer->isReading())
        m_blendMode = blend >= 0 && u32(blend) < BlendModeCount ? u32(blend) : 2u;
    serializer->Serialize(nullptr, m_color);
    serializer->Serialize(nullptr, m_name);
}

// ---- trail

Trail::Trail(const Trail& other) : m_template(other.m_template) { copyFrom(other); }

Trail& Trail::operator=(const Trail& other) {
    if (this != &other) {
        m_template = other.m_template;
        copyFrom(other);
    }
    return *this;
}

// Leaves the mesh out, because each trail's destructor empties its own vertex buffer and a shared
// one would be released twice. A newly constructed copy needs its own initMesh before it can draw.
// The draw counters restart at 0.
void Trail::copyFrom(const Trail& other) {
    m_subdivisions = other.m_subdivisions;
    m_gridRows = other.m_gridRows;
    m_texture = other.m_texture;
    m_widthScale = other.m_widthScale;
    m_screenMode = other.m_screenMode;
    m_alphaMultiplier = other.m_alphaMultiplier;
    m_fadeTimer = other.m_fadeTimer;
    m_shrink = other.m_shrink;
    m_colorOverride = other.m_colorOverride;
    m_overrideColor = other.m_overrideColor;
    m_color = other.m_color;
    m_count = other.m_count;
    m_head = other.m_head;
    m_points = other.m_points;
    m_pointsWritten = 0;
    m_pointsNotDrawn = 0;
}

Trail::~Trail() {
    if (m_mesh.m_vertexBuffer && GFXAdapter::instance())
        m_mesh.emptyIndexedMesh();
    m_mesh.m_vertexBuffer = nullptr;
}

u32 Trail::ringSize() const { return m_points.size(); }

f32 Trail::effectiveWidthScale() const {
    GFXAdapter* gfx = GFXAdapter::instance();
    // In screen mode widths are fractions of the screen height: a width of 0.1 on a screen 480
    // high becomes 48. Without a renderer the factor is 1.
    return m_widthScale * (m_screenMode && gfx ? f32(gfx->getScreenHeight()) : 1.f);
}

void Trail::initData() {
    m_color = m_template ? m_template->m_color : Color(1.f, 1.f, 1.f, 1.f);
    const u32 n = m_template ? m_template->m_pointCount : 0;
    // If the resize fails the ring is left empty, and ringSize of 0 makes addPoint, update,
    // initMesh and directDraw do nothing.
    if (!m_points.resize(n))
        m_points.clear();
    for (Point& p : m_points)
        p = Point();
    m_count = 0;
    m_head = 0;
}

void Trail::initMesh() {
    GFXAdapter* gfx = GFXAdapter::instance();
    // The old buffer is released first, so this can be called again after the ring size changes.
    if (m_mesh.m_vertexBuffer && gfx)
        m_mesh.emptyIndexedMesh();
    m_mesh.m_vertexBuffer = nullptr;
    m_mesh.m_elements.clear();
    if (!gfx || ringSize() == 0)
        return;
    ZOK_IndexBuffer* indices = gfx->getIndexBuffer(m_subdivisions, m_gridRows);
    // One row of vertices per ring point: 32 points with 2 subdivisions need 32 * 3 = 96.
    m_mesh.initStaticIndexMesh(TrailFormatPCT, indices, ringSize() * (m_subdivisions + 1));
}

void Trail::addPoint(const Vec3d& position, f32 angle) {
    const u32 n = ringSize();
    if (n == 0 || !m_template)
        return;
    const f32 widthScale = effectiveWidthScale();
    const u32 previous = m_head;
    // The head moves before writing. Once the ring is full this slot holds the oldest point, which
    // is overwritten while m_count stays at n.
    m_head = (m_head + 1) % n;
    if (m_count < n)
        ++m_count;
    Point& p = m_points[m_head];
    p.m_pos = position;
    p.m_life = i32(n);
    if (m_count == 1) {
        // The first point has no predecessor to give a direction, so the angle supplies it. Angle
        // 0 gives the normal (0, 1), the same as a step along positive x below.
        p.m_normal = Vec2d(-std::sin(angle), std::cos(angle));
    } else {
        const Point& before = m_points[previous];
        const Vec3d d = position - before.m_pos;
        // The step turned by a quarter: moving by (1, 0) gives the normal (0, 1). Depth is
        // ignored.
        Vec2d normal = trailNormalize(Vec2d(-d.y, d.x));
        const f32 smoothing = m_template->m_normalSmoothing;
        // Smoothing 0 takes the new normal alone and 1 keeps the previous one.
        normal = normal * (1.f - smoothing) + before.m_normal * smoothing;
        // The ribbon keeps its side: a reversal does not flip it.
        if (normal.x * before.m_normal.x + normal.y * before.m_normal.y < 0.f)
            normal = normal * -1.f;
        // Happens when the point has not moved and smoothing is 0, or when opposite normals cancel
        // out. The previous normal keeps the ribbon from collapsing to zero width.
        if (normal.x * normal.x + normal.y * normal.y < 1e-5f)
            normal = before.m_normal;
        p.m_normal = trailNormalize(normal);
    }
    p.m_width = widthScale * m_template->m_startWidth;
    p.m_uv0 = Vec2d(0.f, 0.f);
    p.m_uv1 = Vec2d(0.f, 1.f);
    p.m_alpha = m_template->m_startAlpha;
}

void Trail::update() {
    const u32 n = ringSize();
    const u32 c = m_count;
    // Nothing before the first point.
    if (c == 0 || n == 0 || !m_template)
        return;
    const Trail_Template& t = *m_template;
    const f32 dW = (t.m_endWidth - t.m_startWidth) / f32(c);
    const f32 dA = (t.m_endAlpha - t.m_startAlpha) / f32(c);
    const f32 widthScale = effectiveWidthScale();
    // Starts at 1 because the newest point keeps the values addPoint gave it and does not age
    // until another point follows it.
    for (u32 k = 1; k < c; ++k) {
        // Counts back from the head. Adding n first avoids unsigned underflow: with n 8, head 1
        // and k 3 the slot is 6.
        Point& p = m_points[(m_head + n - k) % n];
        // Older points have aged at least as much as newer ones, so the first expired point ends
        // the walk.
        if (p.m_life <= 0)
            break;
        if (m_shrink)
            --p.m_life;
        p.m_width = widthScale * t.m_startWidth + dW * f32(k);
        // With start alpha 1, end alpha 0 and four points, the older ones get 0.75, 0.5 and 0.25.
        p.m_alpha = t.m_startAlpha + dA * f32(k);
        const f32 u = f32(k) / f32(c);
        p.m_uv0 = Vec2d(u, 0.f);
        p.m_uv1 = Vec2d(u, 1.f);
    }
}

void Trail::updateAABB(AABB& box) const {
    // Scans the whole ring without looking at m_count, so unused and cleared slots are excluded
    // only by their life of 0.
    for (const Point& p : m_points) {
        if (p.m_life <= 0)
            continue;
        const Vec2d pos(p.m_pos.x, p.m_pos.y);
        const Vec2d half = p.m_normal * (0.5f * p.m_width);
        box.grow(pos - half);
        box.grow(pos + half);
    }
}

// Fills the mesh for this frame and returns 1 if there is at least one segment to draw, otherwise
// 0. An early 0 can leave the previous frame's index count in the mesh element, so the result has
// to be checked.
int Trail::directDraw() {
    m_pointsWritten = 0;
    m_pointsNotDrawn = 0;
    const u32 n = ringSize();
    const u32 c = m_count;
    if (c < 2 || n == 0 || !m_template)
        return 0;
    ZOK_VertexBuffer* vb = m_mesh.m_vertexBuffer;
    GFXAdapter* gfx = GFXAdapter::instance();
    if (!vb || !gfx || m_mesh.m_elements.empty())
        return 0;
    const u32 across = m_subdivisions + 1;
    // The grid has m_gridRows rows: at most one more point than that.
    u32 limit = c < n ? c : n;
    if (limit > m_gridRows + 1) {
        // The walk starts at the newest point, so the oldest are dropped: 50 points on a grid of
        // 31 rows draw 32 and leave 18.
        m_pointsNotDrawn = limit - (m_gridRows + 1);
        limit = m_gridRows + 1;
    }
    if (across * limit == 0)
        return 0;
    void* data = nullptr;
    if (!gfx->getVertexBufferManager().LockVertexBuffer(vb, &data) || !data)
        return 0;
    VertexPCT* out = static_cast<VertexPCT*>(data);
    const u32 room = vb->m_vertexCount;
    const f32 fadeDistance = m_template->m_fadeDistance;
    u32 written = 0;
    Vec3d previous;
    for (u32 k = 0; k < limit; ++k) {
        const Point& p = m_points[(m_head + n - k) % n];
        if (p.m_life <= 0)
            break;
        // Stops before a row that would run past the end of the buffer. The loop breaks rather
        // than returns, so the unlock below is still reached.
        if ((written + 1) * across > room)
            break;
        f32 alpha = p.m_alpha;
        // Points closer together than the fade distance become more transparent: a gap of 0.5 with
        // a fade distance of 2 keeps a quarter of the alpha. The first point has no predecessor
        // and is left alone.
        if (fadeDistance > 0.f && written > 0) {
            const Vec3d d = p.m_pos - previous;
            const f32 dist = std::sqrt(d.x * d.x + d.y * d.y + d.z * d.z);
            if (dist < fadeDistance)
                alpha *= dist / fadeDistance;
        }
        // White with the alpha in the lowest byte; clamping first keeps the product within 0 to
        // 255. The trail's own colour goes into m_globalColor instead.
        const u32 colour = 0xFFFFFF00u | (u32(255.f * trailClamp01(alpha)) & 0xFFu);
        const Vec2d half = p.m_normal * (0.5f * p.m_width);
        for (u32 j = 0; j < across; ++j) {
            // Runs from 0 to 1 across the ribbon, from one edge to the other; the test avoids
            // dividing by 0 subdivisions.
            const f32 s = m_subdivisions ? f32(j) / f32(m_subdivisions) : 0.f;
            VertexPCT& v = out[written * across + j];
            v.m_pos = Vec3d(p.m_pos.x - half.x + 2.f * half.x * s, p.m_pos.y - half.y + 2.f * half.y * s, p.m_pos.z);
            v.m_color = colour;
            v.m_uv = p.m_uv0 + (p.m_uv1 - p.m_uv0) * s;
        }
        previous = p.m_pos;
        ++written;
    }
    gfx->getVertexBufferManager().UnlockVertexBufferUsage(vb, written * across * u32(sizeof(VertexPCT)));
    m_pointsWritten = written;
    Color meshColor = m_color;
    meshColor.setAlpha(meshColor.getAlpha() * m_alphaMultiplier);
    m_mesh.m_globalColor = meshColor;
    ZOK_MeshElement& e = m_mesh.m_elements[0];
    e.m_material.m_textureId = m_texture;
    e.m_material.m_blendMode = m_template->m_blendMode;
    e.m_startIndex = 0;
    // Only the points written this frame are drawn.
    e.m_count = written >= 2 ? 6 * m_subdivisions * (written - 1) : 0;
    return written >= 2 ? 1 : 0;
}

// Stored twice because fade overwrites m_color and needs the unfaded colour to start from at each
// step.
void Trail::setColor(const Color& color) {
    m_colorOverride = 1;
    m_overrideColor = color;
    m_color = color;
}

void Trail::startFade() { m_fadeTimer = m_template ? m_template->m_fadeTime : 0.f; }

// Call startFade first. Returns 1 while fading and 0 once finished; with a fade time of 2, a first
// step of 0.5 leaves a ratio of 0.75.
int Trail::fade(f32 dt) {
    m_fadeTimer -= dt;
    const f32 fadeTime = m_template ? m_template->m_fadeTime : 0.f;
    // A fade time of 0 or less fades out at once.
    if (!(fadeTime > 0.f))
        return 0;
    const f32 ratio = m_fadeTimer / fadeTime;
    if (ratio < 0.f)
        return 0;
    // Starts from the full colour every time; scaling m_color itself would multiply the ratios
    // together and fade too fast.
    Color c = m_colorOverride ? m_overrideColor : (m_template ? m_template->m_color : Color(1.f, 1.f, 1.f, 1.f));
    c.setAlpha(c.getAlpha() * ratio);
    m_color = c;
    return 1;
}

// Keeps the ring's memory and head position. With the count at 0 the next addPoint takes its
// normal from the angle, so the new ribbon is not joined to the old one.
void Trail::clear() {
    m_count = 0;
    for (Point& p : m_points)
        p.m_life = 0;
    m_color = m_template ? m_template->m_color : Color(1.f, 1.f, 1.f, 1.f);
}

} // namespace ZOK
