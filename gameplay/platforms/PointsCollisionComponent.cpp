/*
 * Builds polylines from template points, gives them collision bodies and optional regions, and
 * tracks which actors stand on or hang from them. onActorLoaded creates one record per template
 * entry and puts it in the world; Update then re-places the points from the actor's position,
 * angle, scale and flip. putInWorld and takeOutOfWorld are the two ends of a record's stay in the
 * world, and both the active state and the disabled state go through them. Events from characters
 * keep the user list current, so that disabling the collision can tell each listed user to detach.
 */
#include "gameplay/platforms/PointsCollisionComponent.h"

#include <cmath>

#include "core/Assert.h"
#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "engine/world/DepthRange.h"
#include "engine/world/World.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/ai/RegionsManager.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

// Both CRCs are checked at compile time, so a change to either one stops the build here.
static_assert(PointsCollisionComponent::GetClassCRCStatic() == 0x12ACE724u, "class CRC of PointsCollisionComponent");
static_assert(PointsCollisionComponent_Template::GetClassCRCStatic() == 0x421AC687u,
              "class CRC of PointsCollisionComponent_Template");

// --- template ---------------------------------------------------------------

void PolylineData::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    // The fields are touched only when the group opens; otherwise the entry keeps the values it
    // already had.
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        serializer->Serialize("points", m_points, flags);
        serializer->Serialize("gameMaterial", m_gameMaterial);
        serializer->Serialize("regionId", m_regionId);
        serializer->Serialize("loop", m_loop);
        serializer->Serialize("moving", m_moving);
        serializer->CloseObjectGroup();
    }
}

void PointsCollisionComponent_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    TemplateActorComponent::SerializeImpl(serializer, flags);
    serializer->Serialize("polylineDatas", m_polylineDatas, flags);
}

ActorComponent* PointsCollisionComponent_Template::createComponent() const {
    return new (MemoryId::mId_ConfigTemplate) PointsCollisionComponent();
}

// --- component --------------------------------------------------------------

PointsCollisionComponent::PointsCollisionComponent() : m_polylines(), m_users(), m_disabled(0), m_registered(0) {}

// The records leave the world before the deletes, because takeOutOfWorld still needs the polyline
// for its reference and the body for its removal.
PointsCollisionComponent::~PointsCollisionComponent() {
    unregisterPolylineDatas();
    // The polyline's destructor deletes its shape and gives its body back.
    for (u32 i = 0; i < m_polylines.size(); ++i)
        delete m_polylines[i].m_polyline;
    m_polylines.clear();
    m_users.clear();
}

// The cast is unchecked, so m_template has to be of this template class. A null template stays
// null, which the callers test for.
const PointsCollisionComponent_Template* PointsCollisionComponent::getPointsTemplate() const {
    return static_cast<const PointsCollisionComponent_Template*>(m_template);
}

// Runs once per component: with records already built, a further load returns early, so neither
// polylines nor event registrations are doubled.
void PointsCollisionComponent::onActorLoaded(Pickable::HotReloadType) {
    const PointsCollisionComponent_Template* tpl = getPointsTemplate();
    if (!m_actor || !tpl || !m_polylines.empty())
        return;
    ZOK_ASSERT_MSG(PhysWorld::instance(), "points collision is built without physics world");
    for (const PolylineData& data : tpl->m_polylineDatas) {
        PolyRecord record;
        if (!data.m_gameMaterial.isEmpty())
            World::addGameMaterialFromFile(data.m_gameMaterial, m_actor->getResourceGroup());
        PolyLine* polyline = new (MemoryId::mId_Gameplay) PolyLine();
        if (!polyline)
            continue;
        // The record only borrows polyline, shape and body. The polyline owns the other two, so
        // deleting it is the whole cleanup, also when push_back fails below.
        record.m_polyline = polyline;
        record.m_regionId = data.m_regionId;
        polyline->setOwnerActor(m_actor);
        polyline->setStandalone(0);
        // Adds zero points as placeholders, since placePoints only overwrites positions that exist
        // and never adds one.
        for (u32 i = 0; i < data.m_points.size(); ++i)
            polyline->addPoint(Vec2d());
        polyline->setLoop(data.m_loop ? 1 : 0);
        placePoints(polyline, data);
        // Every polyline gets a body so that characters can stand on it; a
        // moving one keeps last frame's points in its shape.
        PhysShapePolyline* shape = data.m_moving ? new (MemoryId::mId_Physics) PhysShapeMovingPolyline(polyline)
                                                 : new (MemoryId::mId_Physics) PhysShapePolyline(polyline);
        polyline->setPhysShape(shape);
        polyline->allocPhysBody();
        record.m_shape = shape;
        record.m_body = polyline->getPhysBody();
        polyline->setPhysicWanted(record.m_body ? 1 : 0);
        // An entry without a material file gets the null material id; otherwise the id is that of
        // the file's path.
        polyline->getPointList().setGameMaterial(data.m_gameMaterial.isEmpty()
                                                     ? GameMaterial_Template::s_nullMatID
                                                     : StringID(data.m_gameMaterial.getStringID()));
        if (!m_polylines.push_back(record)) {
            delete polyline;
            continue;
        }
        // Takes the stored copy, not the local record, because putInWorld sets m_inWorld on what
        // it is given. A later registerPolylineDatas then passes over this record instead of
        // inserting it twice.
        putInWorld(m_polylines.back());
    }

    static const u32 s_events[] = {EventStickOnPolyline::GetClassCRCStatic(),
                                   EventStickOnPolylineChangeEdge::GetClassCRCStatic(),
                                   EventHanging::GetClassCRCStatic(), EventDisableCollision::GetClassCRCStatic()};
    // These are the four events onEvent dispatches; a new kind has to be added in both places.
    for (u32 crc : s_events)
        m_actor->registerEvent(crc, this);
}

// Turns template points into world points: mirror, scale, rotate, then move to the actor. With
// scale 2 and an angle of 90 degrees, (1, 0) becomes (2, 0), then (0, 2), then the actor's
// position is added. Needs a non-null m_actor, which both callers check.
void PointsCollisionComponent::placePoints(PolyLine* polyline, const PolylineData& data) const {
    // The smaller count keeps the index inside both lists if they differ in length.
    const u32 count = data.m_points.size() < polyline->getPosCount() ? data.m_points.size() : polyline->getPosCount();
    const Vec2d origin = m_actor->get2DPos();
    const Vec2d scale = m_actor->getScale();
    const f32 c = std::cos(m_actor->getAngle()), s = std::sin(m_actor->getAngle());
    const bool flipped = m_actor->isFlipped() != 0;
    for (u32 i = 0; i < count; ++i) {
        // Flipped: mirrored and taken backwards, so the edges keep their
        // orientation (the solid side stays up).
        Vec2d p = data.m_points[flipped ? count - 1u - i : i];
        if (flipped)
            p.x = -p.x;
        p = Vec2d(p.x * scale.x, p.y * scale.y);
        polyline->getPointList().setPosAt(origin + Vec2d(p.x * c - p.y * s, p.x * s + p.y * c), i);
    }
    // Moving points leaves the polyline's derived data stale, so it is recomputed once after the
    // loop.
    polyline->executeRecomputeData();
}

void PointsCollisionComponent::Update(f32 dt) {
    const PointsCollisionComponent_Template* tpl = getPointsTemplate();
    if (m_disabled || !m_actor || !tpl)
        return;
    const Vec3d actorPos = m_actor->getPos();
    for (u32 i = 0; i < m_polylines.size() && i < tpl->m_polylineDatas.size(); ++i) {
        PolyRecord& record = m_polylines[i];
        // Null for a polyline with the plain shape, which is still re-placed below but skips the
        // two moving steps.
        PhysShapeMovingPolyline* moving = DynamicCast<PhysShapeMovingPolyline>(record.m_shape);
        // Has to come before placePoints, while the polyline still holds the points of the
        // previous update; updateMoved follows once the new ones are in.
        if (moving)
            moving->sync();
        placePoints(record.m_polyline, tpl->m_polylineDatas[i]);
        record.m_polyline->getBinding()->updateChildren(dt);
        if (record.m_body) {
            // The shape's points changed in place, so the old box is marked dirty first and then
            // rebuilt around the new ones.
            record.m_body->setAABBDirty();
            record.m_body->updateAABB();
            record.m_body->setPos3D(actorPos);
        }
        if (moving)
            moving->updateMoved();
    }
}

// --- world ------------------------------------------------------------------

void PointsCollisionComponent::putInWorld(PolyRecord& record) {
    if (record.m_inWorld || !m_actor)
        return;
    const f32 z = m_actor->getDepth();
    if (record.m_body) {
        ZOK_ASSERT_MSG(PhysWorld::instance(), "the record makes the physics world");
        if (PhysWorld* world = PhysWorld::instance()) {
            world->insertBody(record.m_body, z);
            record.m_polyline->setPhysRegistered(1);
        }
    }
    // Independent of the body: a record without one can still file a region, at the actor's depth
    // at this moment.
    if (record.m_regionId.isValid()) {
        RegionsManager* regions = RegionsManager::instance();
        ZOK_ASSERT_MSG(regions, "a region polyline without regions manager");
        if (regions)
            regions->addRegion(record.m_polyline->getRef(), record.m_regionId, DepthRange(z));
    }
    // Also set for a record with neither body nor region; it says that this step has run, not what
    // was inserted.
    record.m_inWorld = 1;
}

// Undoes putInWorld under the same two conditions. The region is found by the polyline's
// reference, so the polyline must still exist.
void PointsCollisionComponent::takeOutOfWorld(PolyRecord& record) {
    if (!record.m_inWorld)
        return;
    if (record.m_body) {
        ZOK_ASSERT_MSG(PhysWorld::instance(), "the body is in the physics world");
        if (PhysWorld* world = PhysWorld::instance()) {
            world->removeBody(record.m_body);
            record.m_polyline->setPhysRegistered(0);
        }
    }
    if (record.m_regionId.isValid()) {
        ZOK_ASSERT_MSG(RegionsManager::instance(), "the region was filed with the regions manager");
        if (RegionsManager* regions = RegionsManager::instance())
            regions->removeRegion(record.m_polyline->getRef());
    }
    record.m_inWorld = 0;
}

void PointsCollisionComponent::registerPolylineDatas() {
    // Set before the disabled test, so that a later setDisabled(0) knows the component is active
    // and puts the polylines in.
    m_registered = 1;
    // A disabled collision stays out of the world until it is enabled.
    if (m_disabled)
        return;
    for (u32 i = 0; i < m_polylines.size(); ++i)
        putInWorld(m_polylines[i]);
}

// Only the world entries go; records, users and the disabled flag stay, so registerPolylineDatas
// can bring the same polylines back.
void PointsCollisionComponent::unregisterPolylineDatas() {
    for (u32 i = 0; i < m_polylines.size(); ++i)
        takeOutOfWorld(m_polylines[i]);
    m_registered = 0;
}

void PointsCollisionComponent::setDisabled(i32 disabled) {
    // Reduced to 0 or 1 so the comparison below works: 5 after 1 counts as no change.
    disabled = disabled ? 1 : 0;
    if (disabled == m_disabled)
        return;
    m_disabled = disabled;
    if (disabled) {
        for (u32 i = 0; i < m_polylines.size(); ++i)
            takeOutOfWorld(m_polylines[i]);
        detachAndClearUsers();
    } else if (m_registered) {
        // An inactive component's bodies come back when it becomes active.
        for (u32 i = 0; i < m_polylines.size(); ++i)
            putInWorld(m_polylines[i]);
    }
}

void PointsCollisionComponent::detachAndClearUsers() {
    // Copied first: a user may answer the detach with its unstick event,
    // which edits the list.
    UserList users = m_users;
    // Emptied before any event is sent, so an unstick that comes back during the loop finds
    // nothing to remove.
    m_users.clear();
    for (u32 i = 0; i < users.size(); ++i)
        if (Actor* actor = AIUtils::getActor(users[i].m_actor)) {
            EventDetach detach;
            detach.setPolyline(users[i].m_polyline);
            detach.setEdgeIndex(users[i].m_edgeIndex);
            detach.setSender(m_actor ? m_actor->getRef() : ObjectRef());
            actor->onEvent(&detach);
        }
    // Drops whoever was added again while the detach events were being answered.
    m_users.clear();
}

// --- users ------------------------------------------------------------------

PolyLine* PointsCollisionComponent::getPolyline(const ObjectRef& ref) const {
    for (u32 i = 0; i < m_polylines.size(); ++i)
        if (m_polylines[i].m_polyline && m_polylines[i].m_polyline->getRef() == ref)
            return m_polylines[i].m_polyline;
    return nullptr;
}

void PointsCollisionComponent::onEvent(Event* event) {
    if (!event)
        return;
    if (EventStickOnPolyline* e = DynamicCast<EventStickOnPolyline>(event))
        processNewUser(e);
    else if (EventStickOnPolylineChangeEdge* e = DynamicCast<EventStickOnPolylineChangeEdge>(event))
        processUserEdgeChange(e);
    else if (EventHanging* e = DynamicCast<EventHanging>(event))
        processHanging(e);
    else if (EventDisableCollision* e = DynamicCast<EventDisableCollision>(event))
        setDisabled(e->getDisable());
}

// Keeps one entry per actor: an actor on edge 3 of one polyline that sticks to edge 0 of another
// has its entry overwritten. With 4 points, edges 0 to 3 are accepted; a foreign polyline or a
// larger index leaves the list as it was.
void PointsCollisionComponent::addUser(const ObjectRef& actor, const ObjectRef& polylineRef, u32 edgeIndex) {
    const PolyLine* polyline = getPolyline(polylineRef);
    if (!polyline || edgeIndex >= polyline->getPosCount())
        return;
    for (u32 i = 0; i < m_users.size(); ++i)
        if (m_users[i].m_actor == actor) {
            m_users[i].m_polyline = polylineRef;
            m_users[i].m_edgeIndex = edgeIndex;
            return;
        }
    PolyUsers user;
    user.m_actor = actor;
    user.m_polyline = polylineRef;
    user.m_edgeIndex = edgeIndex;
    m_users.push_back(user);
}

// Matches by actor alone and stops at the first hit, which is enough because addUser never stores
// an actor twice. An unknown actor changes nothing.
void PointsCollisionComponent::removeUser(const ObjectRef& actor) {
    for (u32 i = 0; i < m_users.size(); ++i)
        if (m_users[i].m_actor == actor) {
            m_users.removeAt(i);
            return;
        }
}

void PointsCollisionComponent::processNewUser(EventStickOnPolyline* event) {
    if (!event->getStuck())
        removeUser(event->getActor());
    else
        addUser(event->getActor(), event->getPolyline(), event->getEdgeIndex());
}

// Only updates an actor already listed; unlike addUser it never adds one, so an edge change
// arriving after the unstick is ignored.
void PointsCollisionComponent::processUserEdgeChange(EventStickOnPolylineChangeEdge* event) {
    const PolyLine* polyline = getPolyline(event->getPolyline());
    if (!polyline || event->getEdgeIndex() >= polyline->getPosCount())
        return;
    for (u32 i = 0; i < m_users.size(); ++i)
        if (m_users[i].m_actor == event->getActor()) {
            m_users[i].m_polyline = event->getPolyline();
            m_users[i].m_edgeIndex = event->getEdgeIndex();
            return;
        }
}

// Hanging actors share the list with standing ones, so going from one to the other reuses the same
// entry, and disabling detaches both kinds.
void PointsCollisionComponent::processHanging(EventHanging* event) {
    if (!event->getHanging())
        removeUser(event->getActor());
    else
        addUser(event->getActor(), event->getPolyline(), event->getEdgeIndex());
}

} // namespace ZOK
