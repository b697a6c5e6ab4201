/*
 * Keeps a collision polyline's points, derived bounds and static physics body in step. Point edits
 * made through this class raise m_needRecompute; executeRecomputeData then rebuilds the edges, the
 * centre and both bounds and marks the body's bounds dirty. Shape and body are made on entering a
 * scene, and m_physRegistered tells later calls whether the body is in the world. The inside tests
 * read the stored edge vectors, so they depend on the last recompute. Connections pin one
 * polyline's first point to another until clear undoes them.
 */
#include "engine/physics/PolyLine.h"

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/object/Pickable.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"

namespace ZOK {

static_assert(PolyLine::GetClassCRCStatic() == 0x732A7AA3u, "class CRC of PolyLine");

namespace {

// How ObjBinding finds the binding of a polyline from its handle.
ObjBinding* polyLineBinding(BaseObject* object) {
    PolyLine* polyline = DynamicCast<PolyLine>(object);
    return polyline ? polyline->getBinding() : nullptr;
}

void installBindingLookup() {
    static const bool installed = (ObjBinding::setPolyLineLookup(&polyLineBinding), true);
    (void)installed;
}

} // namespace

PolyLine::PolyLine()
    : m_pointList(), m_binding(), m_needRecompute(1), m_ownerActor(nullptr), m_pos(), m_depth(0.f), m_angle(0.f),
      m_relativeAABB(), m_worldAABB(), m_ownerFrise(nullptr), m_physBody(nullptr), m_physShape(nullptr),
      m_physicWanted(1), m_connection(this), m_physRegistered(0), m_standalone(1), m_listenerActor(nullptr),
      m_landingSpeedLoss(0.f) {
    m_objectType = ePolyLine;
    m_binding.setOwner(this);
    installBindingLookup();
}

PolyLine::~PolyLine() {
    // clear also resets the connection, so the linked neighbours drop their pointers to this
    // polyline. During destruction the virtual call stays at PolyLine::clear, whatever a derived
    // class overrides.
    releasePhysic();
    clear();
}

// --- record ----------------------------------------------------------------

void PolyLine::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    if (!serializer->isReading() && (u32(flags) & ESerializeFlag_DataWrite) &&
        !serializer->hasProperty(SerializerProperty_NoLoadFixups)) {
        // The relative points exist for the write only.
        PolyPointList saved;
        startSavePolyLine(saved);
        BaseObject::SerializeImpl(serializer, flags);
        if (u32(flags) & 0xF3u)
            PolyPointList::SerializePoints(serializer, saved.m_edges, flags);
        // Falling through would write the object and its points a second time, now absolute.
        return;
    }
    BaseObject::SerializeImpl(serializer, flags);
    if (u32(flags) & 0xF3u)
        PolyPointList::SerializePoints(serializer, m_pointList.m_edges, flags);
}

void PolyLine::startSavePolyLine(PolyPointList& out) const {
    out = m_pointList;
    changeEdgeDataToRelative(out);
}

// --- points ----------------------------------------------------------------

bool PolyLine::addPoint(const Vec2d& pos, i32 index) {
    m_needRecompute = 1;
    return m_pointList.addPoint(pos, index);
}

void PolyLine::setPosAt(const Vec2d& pos, u32 i) {
    m_pointList.setPosAt(pos, i);
    m_needRecompute = 1;
}

void PolyLine::executeRecomputeData() {
    // An empty list leaves the recompute flag raised, so the work is done by the first call after
    // points exist.
    if (!m_pointList.getPosCount())
        return;
    m_needRecompute = 0;
    m_pointList.checkLoop();
    m_pointList.executeRecomputeData();
    m_pos = m_pointList.getPosAt(0);
    if (m_ownerActor)
        setDepth(m_ownerActor->getDepth());
    const AABB& bounds = m_pointList.getAABB();
    // The bounds are first taken relative to the first point, then made absolute, and last made
    // relative to their centre. Points spanning (2,0)-(6,4) with first point (2,0) give relative
    // (0,0)-(4,4), world (2,0)-(6,4), centre (4,2) and final relative (-2,-2)-(2,2).
    m_relativeAABB = AABB(bounds.m_min - m_pos, bounds.m_max - m_pos);
    m_worldAABB = AABB(m_relativeAABB.m_min + m_pos, m_relativeAABB.m_max + m_pos);
    m_pos = (m_worldAABB.m_min + m_worldAABB.m_max) * 0.5f;
    m_relativeAABB = AABB(m_worldAABB.m_min - m_pos, m_worldAABB.m_max - m_pos);
    // The next physics frame refreshes the body's bounds.
    if (m_physBody)
        m_physBody->setAABBDirty();
}

void PolyLine::forceRecomputeData() {
    m_needRecompute = 1;
    executeRecomputeData();
}

void PolyLine::clear() {
    m_pointList.clear();
    m_connection.reset();
}

void PolyLine::copyFrom(const PolyLine& other) {
    m_pos = other.m_pos;
    m_depth = other.m_depth;
    if (&other != this)
        m_pointList = other.m_pointList;
    m_relativeAABB = other.m_relativeAABB;
    m_worldAABB = other.m_worldAABB;
    if (m_physBody)
        m_physBody->setAABBDirty();
}

void PolyLine::offsetData(const Vec2d& delta) {
    const u32 count = m_pointList.getPosCount();
    for (u32 i = 0; i < count; ++i)
        m_pointList.setPosAt(m_pointList.getPosAt(i) + delta, i);
    m_needRecompute = 1;
}

void PolyLine::onLoaded() {
    if (m_pointList.getPosCount()) {
        m_pos = m_pointList.getPosAt(0);
        m_relativeAABB = AABB();
    }
    forceRecomputeData();
}

void PolyLine::changeEdgeDataToRelative(PolyPointList& points) {
    const u32 count = points.getPosCount();
    // Starting at 1 keeps point 0 as the absolute anchor: without a loop, (10,5), (13,5), (13,9)
    // become (10,5), (3,0), (3,4). On a loop, writing the last index also writes point 0, and by
    // then the other points have been converted.
    for (u32 i = 1; i < count; ++i)
        points.setPosAt(points.getPosAt(i) - points.getPosAt(0), i);
}

const AABB& PolyLine::updateWorldAABB() const {
    m_worldAABB = AABB(m_relativeAABB.m_min + m_pos, m_relativeAABB.m_max + m_pos);
    return m_worldAABB;
}

void PolyLine::setDepth(f32 z) {
    if (z == m_depth)
        return;
    // The depth is stored before the swap because insertPhysBody inserts at m_depth.
    m_depth = z;
    // A registered body moves to the island of the new depth.
    if (m_physBody && m_physRegistered) {
        ZOK_ASSERT_MSG(PhysWorld::instance(), "a registered body is in the physics world");
        if (PhysWorld* world = PhysWorld::instance()) {
            world->removeBody(m_physBody);
            insertPhysBody();
        }
    }
}

// --- physics ---------------------------------------------------------------

void PolyLine::insertPhysBody() {
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "a polyline body is inserted without physics world");
    if (!world || !m_physBody)
        return;
    world->insertBody(m_physBody, m_depth);
    m_physBody->updateAABB();
    m_physRegistered = 1;
}

void PolyLine::onAddedToScene(Scene* scene) {
    m_needRecompute = 1;
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "a polyline enters a scene without physics world");
    if (!world)
        return;
    // An existing shape or body is reused, so entering a scene again doesn't allocate twice. The
    // shape has to come first, since allocPhysBody returns at once without one.
    if (!m_physShape)
        m_physShape = new (MemoryId::mId_Physics) PhysShapePolyline(this);
    allocPhysBody();
    // With an owner actor the body is made here but stays out of the world until registerPhysic
    // inserts it.
    if (m_physBody && !m_ownerActor && Pickable::isSceneActive(scene) && !m_physRegistered)
        insertPhysBody();
}

void PolyLine::allocPhysBody() {
    PhysWorld* world = PhysWorld::instance();
    if (m_physBody || !m_physShape || !world)
        return;
    PhysBodyInitCommonInfo info;
    info.m_static = 1;
    info.m_pos = m_pos;
    info.m_angle = m_angle;
    info.m_userValue = 1.f;
    info.m_owner = getRef();
    info.m_group = CollisionGroup_Environment;
    info.m_userFlags = 4;
    m_physBody = world->allocBody(m_physShape, info);
}

// The phantom is handed the polyline's own shape, the one its body uses. releasePhysic deletes
// that shape, so give the phantom back before the polyline is destroyed.
PhysPhantom* PolyLine::allocShapePhantom() const {
    PhysWorld* world = PhysWorld::instance();
    if (!m_physShape || !world)
        return nullptr;
    PhysPhantomInitCommonInfo info;
    info.m_pos = m_pos;
    info.m_angle = m_angle;
    info.m_owner = getRef();
    info.m_shape = m_physShape;
    info.m_group = CollisionGroup_Environment;
    PhysPhantom* phantom = world->allocPhantom(info);
    if (phantom)
        phantom->updateAABB();
    return phantom;
}

void PolyLine::registerPhysic() {
    m_physicWanted = 1;
    if (m_physBody && !m_physRegistered)
        insertPhysBody();
}

void PolyLine::unregisterPhysic() {
    m_physicWanted = 0;
    if (m_physBody && m_physRegistered) {
        ZOK_ASSERT_MSG(PhysWorld::instance(), "a registered body is in the physics world");
        if (PhysWorld* world = PhysWorld::instance())
            world->removeBody(m_physBody);
        // The body stays allocated, so registerPhysic can insert it again without making a new
        // one. The flag drops even when the world is gone.
        m_physRegistered = 0;
    }
}

void PolyLine::onRemovedFromScene(Scene*, i32) {
    if (m_physBody && !m_ownerActor && m_physRegistered) {
        ZOK_ASSERT_MSG(PhysWorld::instance(), "a registered body is in the physics world");
        if (PhysWorld* world = PhysWorld::instance())
            world->removeBody(m_physBody);
        m_physRegistered = 0;
    }
}

void PolyLine::releasePhysic() {
    if (m_ownerFrise)
        unregisterPhysic();
    if (m_physBody) {
        // The body is the world's: without a world it went with its pool.
        if (PhysWorld* world = PhysWorld::instance())
            world->deallocBody(m_physBody);
        m_physBody = nullptr;
        m_physRegistered = 0;
    }
    // The shape goes after the body that was allocated with it. Both pointers end null, so a
    // second call finds nothing to free.
    delete m_physShape;
    m_physShape = nullptr;
}

void PolyLine::recomputeFirstEdge() {
    if (m_pointList.getPosCount() < 2)
        return;
    PolyLineEdge& first = m_pointList.getEdgeAt(0);
    const Vec2d& next = m_pointList.getPosAt(1);
    // The box can only grow here, so the place a moved point has left stays covered until the full
    // recompute that the callers request through m_needRecompute. With bounds (0,0)-(4,2), pinning
    // the first point at (-1,0) gives (-1,0)-(4,2); moving it back to (0,0) leaves them so.
    m_pointList.m_aabb.grow(first.m_pos);
    m_pointList.m_aabb.grow(next);
    first.computeEdgeTo(next);
}

// --- inside tests ----------------------------------------------------------

bool PolyLine::isPointInside(const Vec2d& p) {
    updateWorldAABB();
    const f32 right = m_worldAABB.m_max.x - p.x;
    const f32 up = m_worldAABB.m_max.y - p.y;
    const f32 left = p.x - m_worldAABB.m_min.x;
    const f32 down = p.y - m_worldAABB.m_min.y;
    if (right < 0.f || up < 0.f || left < 0.f || down < 0.f)
        return false;
    // Nearest side; on a tie the later of right, up, left, down wins.
    int side = 0;
    // For bounds (0,0)-(10,4) and point (5,2) the distances are right 5, up 2, left 5, down 2: up
    // replaces right, then down replaces up because the comparison accepts equality, and the ray
    // goes down.
    f32 best = right;
    const f32 others[3] = {up, left, down};
    for (int i = 0; i < 3; ++i) {
        if (others[i] <= best) {
            best = others[i];
            side = i + 1;
        }
    }
    switch (side) {
    case 0:
        return isPointInside_right(p);
    case 1:
        return isPointInside_up(p);
    case 2:
        return isPointInside_left(p);
    default:
        return isPointInside_down(p);
    }
}

namespace {

// One crossing test of a directed ray. `along` picks the axis of the span
// (0: x, 1: y); the ray runs along the other axis, toward larger values when
// `positive`, else toward smaller ones. outsideSpan is its first step: the
// point's coordinate on the span axis beyond both ends of the edge.
bool outsideSpan(const Vec2d& p, const Vec2d& a, const Vec2d& v, int along) {
    const f32 pa = along == 0 ? p.x : p.y;
    const f32 aa = along == 0 ? a.x : a.y;
    const f32 ba = aa + (along == 0 ? v.x : v.y);
    // Both comparisons are strict, so a coordinate equal to an end counts as within the span: for
    // ends 0 and 4, 4 is within and 5 is outside.
    return (pa < aa && pa < ba) || (pa > aa && pa > ba);
}

// The rest of the test, for an edge whose span holds the point.
bool crossesWithinSpan(const Vec2d& p, const Vec2d& a, const Vec2d& v, int along, bool positive) {
    const f32 pa = along == 0 ? p.x : p.y; // coordinate on the span axis
    const f32 pr = along == 0 ? p.y : p.x; // coordinate on the ray axis
    const f32 aa = along == 0 ? a.x : a.y;
    const f32 ar = along == 0 ? a.y : a.x;
    const f32 va = along == 0 ? v.x : v.y;
    const f32 vr = along == 0 ? v.y : v.x;
    const f32 br = ar + vr;
    if (positive ? (pr > ar && pr > br) : (pr < ar && pr < br))
        return false;
    // Interpolates the edge at the point's span coordinate; callers must have ruled out va == 0.
    // For a = (0,0), v = (4,4) and p = (1,3) on the x span, cross is 1, so the upward ray misses
    // and the downward ray hits. A point lying on the edge counts as a crossing in both
    // directions.
    const f32 cross = ar + vr * (pa - aa) / va;
    return positive ? !(cross < pr) : !(cross > pr);
}

bool crosses(const Vec2d& p, const Vec2d& a, const Vec2d& v, int along, bool positive) {
    return !outsideSpan(p, a, v, along) && crossesWithinSpan(p, a, v, along, positive);
}

// An odd number of crossings means inside. In the square (0,0), (4,0), (4,4), (0,4), the upward
// ray from (1,2) has the bottom edge behind it, misses the span of the right edge, crosses the top
// edge and skips the vertical closing edge: one crossing, inside.
bool insideDirected(const PolyPointList& list, const Vec2d& point, int along, bool positive) {
    const u32 count = list.getPosCount();
    if (count < 2)
        return false;
    u32 crossings = 0;
    // The point and the edges' address read once (through the list each
    // edge asked again where its storage is), and the span tested before the
    // edge's direction: most edges of a long outline miss the span, and an
    // edge along the ray (direction 0 on the span axis) is skipped either way.
    const Vec2d p = point;
    const PolyLineEdge* edges = &list.getEdgeAt(0);
    for (u32 i = 0; i + 1 < count; ++i) {
        const PolyLineEdge& e = edges[i];
        if (outsideSpan(p, e.m_pos, e.m_vector, along))
            continue;
        const f32 d = along == 0 ? e.m_direction.x : e.m_direction.y;
        if (d == 0.f)
            continue;
        if (crossesWithinSpan(p, e.m_pos, e.m_vector, along, positive))
            ++crossings;
    }
    // Closes the outline from the last point to the first, which no stored edge vector is read
    // for. When the two coincide, d is (0,0) and nothing is added; with two points the closing
    // edge would only retrace the single edge.
    if (count >= 3) {
        const Vec2d& first = list.getPosAt(0);
        const Vec2d& last = list.getPosAt(count - 1);
        const Vec2d d = first - last;
        if ((along == 0 ? d.x : d.y) != 0.f && crosses(p, last, d, along, positive))
            ++crossings;
    }
    return (crossings & 1u) != 0;
}

} // namespace

// Up and down rays test spans on x, right and left rays on y. Called directly, these skip the
// bounds rejection of isPointInside.
bool PolyLine::isPointInside_up(const Vec2d& p) const { return insideDirected(m_pointList, p, 0, true); }
bool PolyLine::isPointInside_down(const Vec2d& p) const { return insideDirected(m_pointList, p, 0, false); }
bool PolyLine::isPointInside_right(const Vec2d& p) const { return insideDirected(m_pointList, p, 1, true); }
bool PolyLine::isPointInside_left(const Vec2d& p) const { return insideDirected(m_pointList, p, 1, false); }

// --- connection ------------------------------------------------------------

void PolyLine::Connection::setPrevious(PolyLine* prev, const Vec2d& pos) {
    m_previous = prev;
    if (prev)
        prev->m_connection.m_next = m_owner;
    PolyPointList& points = m_owner->m_pointList;
    if (!points.getPosCount())
        return;
    // Saved before the overwrite, since the disconnect restores from this value: a first point at
    // (5,0) pinned to (4,0) returns to (5,0).
    m_savedFirstPos = points.getPosAt(0);
    points.setPosAt(pos, 0);
    m_owner->m_needRecompute = 1;
    m_owner->recomputeFirstEdge();
}

void PolyLine::Connection::setPrevious_DontConnectPoints(PolyLine* prev) {
    m_previous = prev;
    if (prev)
        prev->m_connection.m_next = m_owner;
}

void PolyLine::Connection::disconnectPoints(PolyLine* next) {
    if (!next || !next->m_pointList.getPosCount())
        return;
    // The saved position is read from next's own record, because setPrevious stored it in the
    // polyline whose point it moved.
    next->m_pointList.setPosAt(next->m_connection.m_savedFirstPos, 0);
    next->m_needRecompute = 1;
    next->recomputeFirstEdge();
}

void PolyLine::Connection::reset() {
    // The previous side is only unlinked: the owner's first point stays where it is, while the
    // next polyline has its point restored.
    if (m_previous) {
        m_previous->m_connection.m_next = nullptr;
        m_previous = nullptr;
    }
    if (m_next) {
        PolyLine* next = m_next;
        disconnectPoints(next);
        next->m_connection.m_previous = nullptr;
        m_next = nullptr;
    }
}

} // namespace ZOK
