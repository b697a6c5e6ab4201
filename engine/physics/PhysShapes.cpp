/*
 * Reads, copies, scales and bounds the collision shapes, and keeps a polygon's edge data in step
 * with its vertices. Changes to the vertices end in buildEdges, which derives directions, normals,
 * lengths and centroid; a plain copy takes over the derived arrays instead. A box turns its extent
 * into four corners and then follows the polygon's path. If an array cannot be resized, the
 * polygon is emptied, so its arrays do not disagree in length. A moving polyline compares live and
 * copied points in updateMoved, and sync later brings the copy up to date.
 */
#include "engine/physics/PhysShapes.h"

#include <cmath>

#include "core/math/Vec2d.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/SerializerObject.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

// Cooked data names a shape's class by its CRC, so a changed value would make existing data
// unreadable. These checks turn such a change into a build error.
static_assert(PhysShape::GetClassCRCStatic() == 0x9A8F1B0Du, "class CRC of PhysShape");
static_assert(PhysShapeCircle::GetClassCRCStatic() == 0xE9CCE480u, "class CRC of PhysShapeCircle");
static_assert(PhysShapePolygon::GetClassCRCStatic() == 0xC262C210u, "class CRC of PhysShapePolygon");
static_assert(PhysShapeBox::GetClassCRCStatic() == 0xD1DD9FA9u, "class CRC of PhysShapeBox");
static_assert(PhysShapePolyline::GetClassCRCStatic() == 0xF5A6E50Fu, "class CRC of PhysShapePolyline");
static_assert(PhysShapeMovingPolyline::GetClassCRCStatic() == 0x1277923Cu, "class CRC of PhysShapeMovingPolyline");

Vec2d physNormalized(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    // Written as a negated test so that a NaN also ends in the zero vector. Callers get either a
    // unit vector or (0, 0).
    if (!(sq > PhysNormalizeEpsilon))
        return Vec2d();
    return v / std::sqrt(sq);
}

f32 physLength(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    return sq > 0.f ? std::sqrt(sq) : 0.f;
}

namespace {

// Fix-ups after a read run for the data and edit read passes, unless the
// serializer asks to skip them.
bool physShapeRunsLoadFixups(const CSerializerObject* serializer, ESerializeFlags flags) {
    return serializer->isReading() && (u32(flags) & 0x41u) != 0 &&
           !serializer->hasProperty(SerializerProperty_NoLoadFixups);
}

void physGrowBox(AABB& box, bool& first, const Vec2d& p) {
    // The first point replaces the box, because the caller's box may hold old bounds that growing
    // would keep.
    if (first) {
        box = AABB(p);
        first = false;
    } else {
        box.grow(p);
    }
}

} // namespace

// --- PhysShape -------------------------------------------------------------

void PhysShape::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // If the group does not open, the shape keeps its values and no group is closed.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void PhysShape::CopyShape(const PhysShape* src, PhysShape* dst) {
    // Equal class CRCs are what make the casts below valid. A box has its own CRC and case, so its
    // extent is copied along with its vertices.
    if (!src || !dst || src->GetObjectClassCRC() != dst->GetObjectClassCRC())
        return;
    switch (src->GetObjectClassCRC()) {
    case PhysShapeCircle::s_classCRC:
        static_cast<const PhysShapeCircle*>(src)->copyTo(static_cast<PhysShapeCircle*>(dst));
        break;
    case PhysShapePolygon::s_classCRC:
        static_cast<const PhysShapePolygon*>(src)->copyTo(static_cast<PhysShapePolygon*>(dst));
        break;
    case PhysShapeBox::s_classCRC:
        static_cast<const PhysShapeBox*>(src)->copyTo(static_cast<PhysShapeBox*>(dst));
        break;
    default:
        break;
    }
}

// Dispatches like CopyShape, but the polygon and box cases rebuild their edge data from the scaled
// sizes instead of copying it.
void PhysShape::CopyShapeScaled(const PhysShape* src, PhysShape* dst, const Vec2d& scale) {
    if (!src || !dst || src->GetObjectClassCRC() != dst->GetObjectClassCRC())
        return;
    switch (src->GetObjectClassCRC()) {
    case PhysShapeCircle::s_classCRC:
        static_cast<const PhysShapeCircle*>(src)->copyToScaled(static_cast<PhysShapeCircle*>(dst), scale);
        break;
    case PhysShapePolygon::s_classCRC:
        static_cast<const PhysShapePolygon*>(src)->copyToScaled(static_cast<PhysShapePolygon*>(dst), scale);
        break;
    case PhysShapeBox::s_classCRC:
        static_cast<const PhysShapeBox*>(src)->copyToScaled(static_cast<PhysShapeBox*>(dst), scale);
        break;
    default:
        break;
    }
}

// --- PhysShapeCircle -------------------------------------------------------

void PhysShapeCircle::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->Serialize(nullptr, m_radius);
}

void PhysShapeCircle::calculateAABB(const Vec2d& pos, const Vec2d& lastPos, f32, AABB& aabb) const {
    const Vec2d r(m_radius, m_radius);
    aabb = AABB(pos - r, pos + r);
    // The union covers the whole straight path: radius 1 going from (0, 0) to (4, 0) gives a box
    // from (-1, -1) to (5, 1).
    aabb.grow(AABB(lastPos - r, lastPos + r));
}

void PhysShapeCircle::copyToScaled(PhysShapeCircle* dst, const Vec2d& scale) const {
    // A circle cannot become an ellipse, so one factor has to serve: (2, 3) triples the radius,
    // and the mirroring scale (-1, 1) leaves it unchanged.
    dst->m_radius = m_radius * (scale.x > scale.y ? scale.x : scale.y);
}

// --- PhysShapePolygon ------------------------------------------------------

PhysShapePolygon::PhysShapePolygon(const PhysShapePolygon& other)
    : PhysShape(), m_points(other.m_points), m_normals(other.m_normals), m_edgeDirs(other.m_edgeDirs),
      m_lengths(other.m_lengths), m_centroid(other.m_centroid), m_flipped(other.m_flipped) {}

void PhysShapePolygon::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_points, flags);
    // When the fix-ups are skipped, the edge arrays keep their earlier content until buildEdges is
    // called.
    if (physShapeRunsLoadFixups(serializer, flags))
        buildEdges();
}

void PhysShapePolygon::calculateAABB(const Vec2d& pos, const Vec2d& lastPos, f32 angle, AABB& aabb) const {
    const bool twoPlaces = lastPos != pos;
    const u32 count = m_points.size();
    if (!count) {
        aabb = AABB(pos);
        if (twoPlaces)
            aabb.grow(lastPos);
        return;
    }
    // One angle serves both places, so each vertex is turned once and then placed once or twice. A
    // quarter turn takes (2, 1) to (-1, 2).
    const f32 c = std::cos(angle);
    const f32 s = std::sin(angle);
    bool first = true;
    for (u32 i = 0; i < count; ++i) {
        const Vec2d& v = m_points[i];
        const Vec2d r(c * v.x - s * v.y, s * v.x + c * v.y);
        physGrowBox(aabb, first, r + pos);
        if (twoPlaces)
            physGrowBox(aabb, first, r + lastPos);
    }
}

void PhysShapePolygon::setPoints(const Vec2d* points, u32 count) {
    if (!m_points.resize(count)) {
        clear();
        return;
    }
    for (u32 i = 0; i < count; ++i)
        m_points[i] = points[i];
    buildEdges();
}

void PhysShapePolygon::clear() {
    m_points.clear();
    m_normals.clear();
    m_edgeDirs.clear();
    m_lengths.clear();
}

// Turns about the local origin, not the centroid; with y up a positive angle is counterclockwise.
void PhysShapePolygon::Rotate(f32 angle) {
    const f32 c = std::cos(angle);
    const f32 s = std::sin(angle);
    for (u32 i = 0; i < m_points.size(); ++i) {
        const Vec2d v = m_points[i];
        m_points[i] = Vec2d(c * v.x - s * v.y, s * v.x + c * v.y);
    }
    buildEdges();
}

void PhysShapePolygon::Translate(const Vec2d& offset) {
    for (u32 i = 0; i < m_points.size(); ++i)
        m_points[i] += offset;
    // Only the centroid really shifts; the directions and lengths come out the same apart from
    // rounding.
    buildEdges();
}

void PhysShapePolygon::setFlipped(i32 flipped) {
    // Only zero or non-zero counts, so passing 2 when 1 is stored changes nothing.
    if ((flipped != 0) == (m_flipped != 0))
        return;
    const u32 n = m_points.size();
    if (n) {
        // Mirroring alone would reverse the winding. The triangle (0, 0), (1, 2), (3, 0) becomes
        // (0, 0), (-3, 0), (-1, 2), which is still clockwise.
        m_points[0].x = -m_points[0].x;
        // Vertices 1 to n - 1 are reversed and mirrored, which keeps the
        // winding and so the outward normals.
        u32 lo = 1;
        u32 hi = n - 1;
        while (lo < hi) {
            const Vec2d a = m_points[lo];
            const Vec2d b = m_points[hi];
            m_points[lo] = Vec2d(-b.x, b.y);
            m_points[hi] = Vec2d(-a.x, a.y);
            ++lo;
            --hi;
        }
        // With an even count one vertex is left in the middle, such as vertex 2 of 4, and is
        // mirrored in place.
        if (lo == hi)
            m_points[lo].x = -m_points[lo].x;
    }
    buildEdges();
    m_flipped = flipped;
}

void PhysShapePolygon::buildEdges() {
    const u32 n = m_points.size();
    m_centroid = Vec2d();
    // All three arrays get their size before anything is written. On failure the vertices go too,
    // so code that indexes edge data by vertex number stays in range.
    if (!m_edgeDirs.resize(n) || !m_normals.resize(n) || !m_lengths.resize(n)) {
        clear();
        return;
    }
    for (u32 i = 0; i < n; ++i) {
        const Vec2d& v = m_points[i];
        const Vec2d e = m_points[i + 1 < n ? i + 1 : 0] - v;
        const f32 sq = e.sqrnorm();
        const f32 length = sq > 0.f ? std::sqrt(sq) : 0.f;
        // A side too short to normalise gets a zero direction and normal. In isPointInside its dot
        // product is then 0, so it rules out no point.
        const Vec2d d = sq > PhysNormalizeEpsilon ? e / length : Vec2d();
        m_lengths[i] = length;
        m_edgeDirs[i] = d;
        // A quarter turn counterclockwise: the left side of a box runs up, (0, 1), and gets (-1,
        // 0), which points out.
        m_normals[i] = Vec2d(-d.y, d.x);
        m_centroid += v;
    }
    // An empty polygon keeps its centroid at (0, 0).
    if (n)
        m_centroid /= f32(n);
}

bool PhysShapePolygon::isPointInside(const Vec2d& point) const {
    // Points and normals can differ in number when a read skipped the fix-ups, so only the indices
    // both have are used.
    const u32 n = m_normals.size() < m_points.size() ? m_normals.size() : m_points.size();
    for (u32 i = 0; i < n; ++i) {
        const Vec2d u = physNormalized(point - m_points[i]);
        // One side with the point in front of it is enough to reject. For a box of half size 1 and
        // the point (2, 0), the right side gives about 0.71. An empty polygon rejects nothing and
        // returns true.
        if (m_normals[i].dot(u) > 0.f)
            return false;
    }
    return true;
}

namespace {
// A copy into an array with room for it keeps its storage (a pooled shape
// copied over and over allocates only when a larger one comes).
template <typename List>
void copyKeepingRoom(List& dst, const List& src) {
    // Too little room, or a failed resize, falls back to plain assignment. Otherwise the elements
    // need no initial value, since the loop overwrites each of them.
    if (dst.capacity() < src.size() || !dst.resizeNoInit(src.size())) {
        dst = src;
        return;
    }
    for (u32 i = 0; i < src.size(); ++i)
        dst[i] = src[i];
}
} // namespace

void PhysShapePolygon::reserveVertices(u32 count) {
    // All four arrays are reserved alike because copyTo checks the room of each one separately.
    m_points.reserve(count);
    m_normals.reserve(count);
    m_edgeDirs.reserve(count);
    m_lengths.reserve(count);
}

void PhysShapePolygon::copyTo(PhysShapePolygon* dst) const {
    if (dst == this)
        return;
    copyKeepingRoom(dst->m_points, m_points);
    copyKeepingRoom(dst->m_normals, m_normals);
    copyKeepingRoom(dst->m_edgeDirs, m_edgeDirs);
    copyKeepingRoom(dst->m_lengths, m_lengths);
    dst->m_centroid = m_centroid;
    dst->m_flipped = m_flipped;
}

void PhysShapePolygon::copyToScaled(PhysShapePolygon* dst, const Vec2d& scale) const {
    const u32 n = m_points.size();
    if (!dst->m_points.resize(n)) {
        dst->clear();
        return;
    }
    for (u32 i = 0; i < n; ++i)
        dst->m_points[i] = Vec2d(m_points[i].x * scale.x, m_points[i].y * scale.y);
    // Unequal factors change directions as well as lengths: with (2, 1) the side (1, 1) becomes
    // (2, 1). The vertex order is kept, so normals stay outward only while both factors have the
    // same sign.
    dst->buildEdges();
}

// --- PhysShapeBox ----------------------------------------------------------

void PhysShapeBox::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_extent);
    if (physShapeRunsLoadFixups(serializer, flags))
        postLoad();
}

void PhysShapeBox::setExtent(const Vec2d& extent) {
    // A new box holds (0, 0), so giving it that extent leaves it without vertices.
    if (extent == m_extent)
        return;
    m_extent = extent;
    buildCorners();
}

// The extent just read equals the stored one, so setExtent would build
// nothing: the corners are made from it directly. An extent of (0, 0)
// leaves the box without vertices.
void PhysShapeBox::postLoad() {
    if (m_extent == Vec2d()) {
        // A box that is read again may still hold corners from before, which must not outlive a
        // zero extent.
        clear();
        return;
    }
    buildCorners();
}

void PhysShapeBox::buildCorners() {
    if (!m_points.resize(4)) {
        clear();
        return;
    }
    const f32 x = m_extent.x;
    const f32 y = m_extent.y;
    // Clockwise from the lower left, as outward normals need. An extent of (2, 1) gives a box 4
    // wide and 2 high.
    m_points[0] = Vec2d(-x, -y);
    m_points[1] = Vec2d(-x, y);
    m_points[2] = Vec2d(x, y);
    m_points[3] = Vec2d(x, -y);
    buildEdges();
}

void PhysShapeBox::copyTo(PhysShapeBox* dst) const {
    // The extent has to travel with the corners, because a later setExtent compares against it to
    // decide whether to rebuild.
    dst->m_extent = m_extent;
    PhysShapePolygon::copyTo(dst);
}

void PhysShapeBox::copyToScaled(PhysShapeBox* dst, const Vec2d& scale) const {
    dst->setExtent(Vec2d(m_extent.x * scale.x, m_extent.y * scale.y));
}

// --- PhysShapePolyline -----------------------------------------------------

void PhysShapePolyline::calculateAABB(const Vec2d&, const Vec2d&, f32, AABB& aabb) const {
    if (!m_polyline) {
        aabb = AABB();
        return;
    }
    aabb = m_polyline->updateWorldAABB();
}

void PhysShapeMovingPolyline::calculateAABB(const Vec2d&, const Vec2d&, f32, AABB& aabb) const {
    // The triangles an edge sweeps have their corners among the previous and live points or on an
    // edge between them, so this union encloses the swept area.
    aabb = m_previousCopy.updateWorldAABB();
    if (m_polyline)
        aabb.grow(m_polyline->updateWorldAABB());
}

void PhysShapeMovingPolyline::setPolyline(const PolyLine* polyline) {
    m_polyline = polyline;
    // With a null pointer the copy keeps its old points, and they still count in calculateAABB.
    if (polyline)
        m_previousCopy.copyFrom(*polyline);
    m_moved = 0;
}

void PhysShapeMovingPolyline::updateMoved() {
    m_moved = 0;
    if (!m_polyline)
        return;
    const u32 count = m_polyline->getPosCount();
    // Comparing the counts first also keeps the index below valid for both point sets.
    if (count != m_previousCopy.getPosCount()) {
        m_moved = 1;
        return;
    }
    for (u32 i = 0; i < count; ++i) {
        // The comparison has no tolerance of its own here: the first point reported as different
        // settles it.
        if (m_polyline->getPosAt(i) != m_previousCopy.getPosAt(i)) {
            m_moved = 1;
            return;
        }
    }
}

// Belongs after the collision tests of the frame. Run between updateMoved and those tests, it
// would make both point sets equal and clear the flag, and the swept area would be lost. It relies
// on updateMoved, since a clear flag means nothing is copied.
void PhysShapeMovingPolyline::sync() {
    if (!m_moved)
        return;
    if (m_polyline)
        m_previousCopy.copyFrom(*m_polyline);
    m_moved = 0;
}

// --- factory ---------------------------------------------------------------

void registerPhysShapeClasses(ObjectFactory& factory) {
    // A further class that data may name needs its entry here, and a case in both copy functions
    // if templates with it are to be copied.
    factory.RegisterObject<PhysShapeCircle>();
    factory.RegisterObject<PhysShapePolygon>();
    factory.RegisterObject<PhysShapeBox>();
    factory.RegisterObject<PhysShapePolyline>();
}

} // namespace ZOK
