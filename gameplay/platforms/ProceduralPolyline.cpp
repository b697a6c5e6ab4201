/*
 * Takes one collision polyline from building through activation to deletion. Until init has run
 * m_polyline is null, and activation, point changes, updates and events then do nothing. m_active
 * and m_phantomRegistered record separately what was put into the physics world, so that neither
 * is inserted or removed twice. New points are stored at once, but the data derived from them and
 * the phantom's bounds follow in update, which works only while active. Stick and hang events fill
 * m_users, and deactivate walks that list to send the detach events.
 */
#include "gameplay/platforms/ProceduralPolyline.h"

#include "core/Assert.h"
#include "core/id/IdServer.h"
#include "core/id/StringID.h"
#include "engine/actors/Actor.h"
#include "engine/materials/GameMaterial_Template.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

ProceduralPolyline::ProceduralPolyline()
    : m_polyline(nullptr), m_phantom(nullptr), m_active(0), m_phantomRegistered(0),
      m_gameMaterial(GameMaterial_Template::nullMatName), m_users() {}

ProceduralPolyline::~ProceduralPolyline() { clear(); }

// The order matters: the shape is made over the polyline and set before the body is allocated, and
// the phantom comes last because createPolylinePhantom needs the polyline. A call while a polyline
// exists leaves it as it is.
void ProceduralPolyline::init(Actor* actor, IEventListener* listener, i32 withPhantom) {
    ZOK_ASSERT_MSG(!m_polyline, "a procedural polyline is initialised twice");
    if (m_polyline)
        return;
    m_polyline = new (MemoryId::mId_Gameplay) PolyLine();
    if (!m_polyline)
        return;
    if (actor) {
        actor->registerEvent(EventStickOnPolyline::GetClassCRCStatic(), listener);
        actor->registerEvent(EventHanging::GetClassCRCStatic(), listener);
    }
    m_polyline->setOwnerActor(actor);
    m_polyline->setStandalone(0);

    PhysShapePolyline* shape = new (MemoryId::mId_Physics) PhysShapePolyline(m_polyline);
    m_polyline->setPhysShape(shape);
    ZOK_ASSERT_MSG(PhysWorld::instance(), "a procedural polyline is made without physics world");
    m_polyline->allocPhysBody();
    applyGameMaterial();
    if (withPhantom)
        createPolylinePhantom();
}

// The material id is written to the points that exist now. Points added later do not have it, so
// setPoints calls this again after refilling the list.
void ProceduralPolyline::applyGameMaterial() {
    if (m_polyline)
        m_polyline->getPointList().setGameMaterial(StringID(m_gameMaterial.getStringID()));
}

void ProceduralPolyline::setGameMaterial(const Path& path) {
    m_gameMaterial = path;
    applyGameMaterial();
}

void ProceduralPolyline::createPolylinePhantom() {
    if (m_phantom || !m_polyline)
        return;
    // The phantom is only allocated here. It enters the world in activate, which is why its flag
    // starts at 0.
    m_phantom = m_polyline->allocShapePhantom();
    m_phantomRegistered = 0;
}

void ProceduralPolyline::deletePolylinePhantom() {
    if (!m_phantom)
        return;
    PhysWorld* world = PhysWorld::instance();
    // A registered phantom leaves the world before it is given back; otherwise the world would
    // still list a phantom that is gone.
    if (m_phantomRegistered) {
        if (world)
            world->removePhantom(m_phantom);
        m_phantomRegistered = 0;
    }
    // Without a world the phantom went with its pool.
    if (world)
        world->deallocPhantom(m_phantom);
    m_phantom = nullptr;
}

void ProceduralPolyline::activate() {
    if (m_active || !m_polyline)
        return;
    m_active = 1;
    PhysWorld* world = PhysWorld::instance();
    ZOK_ASSERT_MSG(world, "a procedural polyline is activated without physics world");
    if (!world)
        return;
    const Actor* owner = m_polyline->getOwnerActor();
    // The owner's depth wins; the polyline's own depth counts only without an owner.
    const f32 z = owner ? owner->getDepth() : m_polyline->getDepth();
    if (PhysBody* body = m_polyline->getPhysBody()) {
        world->insertBody(body, z);
        m_polyline->setPhysRegistered(1);
    }
    if (m_phantom && !m_phantomRegistered) {
        world->insertPhantom(m_phantom, z);
        m_phantomRegistered = 1;
    }
}

void ProceduralPolyline::deactivate() {
    if (!m_active || !m_polyline)
        return;
    // Cleared before the detach events go out, so a user that causes another deactivate while
    // being told finds the polyline already inactive and the call returns.
    m_active = 0;
    PhysWorld* world = PhysWorld::instance();
    if (world && m_polyline->getPhysBody())
        world->removeBody(m_polyline->getPhysBody());
    m_polyline->setPhysRegistered(0);
    if (m_phantomRegistered) {
        if (world)
            world->removePhantom(m_phantom);
        m_phantomRegistered = 0;
    }
    // Users that let go remove themselves from m_users while they are told:
    // the walk goes over a copy, so every one of them hears it.
    const UserList users = m_users;
    IdServer* ids = IdServer::instance();
    for (u32 i = 0; i < users.size(); ++i) {
        // Users are kept as references and looked up now, since an actor may have gone since it
        // stuck. A reference that finds nothing, or something other than an actor, is skipped.
        BaseObject* object = ids ? ids->getObject(users[i]) : nullptr;
        Actor* actor = DynamicCast<Actor>(object);
        if (!actor)
            continue;
        EventDetach detach;
        detach.setPolyline(m_polyline->getRef());
        detach.setEdgeIndex(0xFFFFFFFFu);
        detach.setSender(ObjectRef());
        actor->onEvent(&detach);
    }
}

void ProceduralPolyline::setPoints(const PointArray& points) {
    if (!m_polyline)
        return;
    m_polyline->clear();
    for (u32 i = 0; i < points.size(); ++i)
        m_polyline->addPoint(points[i]);
    // Only a mark: several setPoints calls before the next update cost one recompute.
    m_polyline->setNeedRecompute();
    applyGameMaterial();
}

void ProceduralPolyline::update(f32 dt) {
    if (!m_active || !m_polyline)
        return;
    applyGameMaterial();
    if (const Actor* owner = m_polyline->getOwnerActor())
        m_polyline->setDepth(owner->getDepth());
    // An empty polyline recomputes nothing (and keeps asking).
    if (m_polyline->needsRecompute())
        m_polyline->executeRecomputeData();
    // Bound children and the phantom's bounds come after the recompute, so that they work from the
    // new points.
    m_polyline->getBinding()->updateChildren(dt);
    if (m_phantom && m_phantomRegistered) {
        m_phantom->setAABBDirty();
        m_phantom->updateAABB();
    }
}

void ProceduralPolyline::addUser(const ObjectRef& actor) {
    // An actor is listed once however many events name it, so it gets one detach event.
    if (m_users.find(actor) < 0)
        m_users.push_back(actor);
}

void ProceduralPolyline::removeUser(const ObjectRef& actor) {
    const i32 at = m_users.find(actor);
    if (at >= 0)
        m_users.removeAtUnordered(u32(at));
}

void ProceduralPolyline::onEvent(Event* event) {
    if (!event || !m_polyline)
        return;
    if (EventStickOnPolyline* stick = DynamicCast<EventStickOnPolyline>(event)) {
        // The actor may carry other polylines whose events arrive here too; only those that name
        // this one count.
        if (stick->getPolyline() != m_polyline->getRef())
            return;
        if (stick->getStuck())
            addUser(stick->getActor());
        else
            removeUser(stick->getActor());
    } else if (EventHanging* hang = DynamicCast<EventHanging>(event)) {
        if (hang->getPolyline() != m_polyline->getRef())
            return;
        if (hang->getHanging())
            addUser(hang->getActor());
        else
            removeUser(hang->getActor());
    }
}

void ProceduralPolyline::clear() {
    // With the phantom gone first, its flag is 0 and deactivate does not touch it again.
    deletePolylinePhantom();
    if (m_polyline) {
        // Must run while the polyline still exists: it takes the body out of the world and puts
        // the polyline's reference into the detach events.
        deactivate();
        // The polyline's destructor deletes its shape and gives its body
        // back: they are deleted there, once.
        delete m_polyline;
        m_polyline = nullptr;
    }
}

} // namespace ZOK
