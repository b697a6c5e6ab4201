/*
 * Turns what characters do on a structure of linked physics bodies into accelerations on those
 * bodies. init builds bodies first, then constraints, then polyline and phantom, since each stage
 * reads the one before; clear tears the build down, and registerPhysics inserts it into the
 * physics world or takes it out. Events reaching onEvent edit the user and hanger lists or push at
 * once, while update refreshes gravity and the polyline and then loads the bodies again for the
 * listed actors. Apart from rope swings and bounces, pushes go through applyForce, which also
 * tells the owner's bound parent. One index runs through it: body i, polyline point i and edge i
 * belong together.
 */
#include "gameplay/platforms/SoftPlatform.h"

#include <cmath>

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/events/FriezeEvents.h"
#include "engine/events/PhysicsEvents.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysConstraint.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"
#include "engine/physics/PhysWorld.h"
#include "engine/physics/PolyLine.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/events/GameplayStims.h"
#include "gameplay/events/PolylineEvents.h"

namespace ZOK {

namespace {

// The seven event classes a soft platform listens to, in registration order.
u32 softPlatformEventClass(u32 i) {
    // Index 6 and anything above it land in the default case, so an added class needs a case of
    // its own and a higher SoftPlatformEventCount.
    switch (i) {
    case 0:
        return EventStickOnPolyline::GetClassCRCStatic();
    case 1:
        return EventStickOnPolylineChangeEdge::GetClassCRCStatic();
    case 2:
        return EventHanging::GetClassCRCStatic();
    case 3:
        return EventHangUpdate::GetClassCRCStatic();
    case 4:
        return HitStim::GetClassCRCStatic();
    case 5:
        return EventRopeSwingImpulse::GetClassCRCStatic();
    default:
        return EventBouncedOnPolyline::GetClassCRCStatic();
    }
}
// Both loops in setOwner run to this count, so what was registered with an owner is also what gets
// unregistered.
constexpr u32 SoftPlatformEventCount = 7;

// Still returns null after the assertion; callers test the result and skip their physics work.
PhysWorld* softPlatformWorld() {
    ZOK_ASSERT_MSG(PhysWorld::instance(), "a soft platform is used without physics world");
    return PhysWorld::instance();
}

} // namespace

// The gravity set here holds until the first update asks the world for the real one. With
// m_physicsRegistered at 0, bodies built by init stay out of the world until
// registerPhysics(true).
SoftPlatform::SoftPlatform()
    : m_users(), m_hangers(), m_owner(nullptr), m_bodies(), m_constraints(), m_depth(0.f), m_gravity(0.f, -40.f),
      m_phantom(nullptr), m_polyline(nullptr), m_movingPolylineForceFactor(0.f), m_weightFactor(1.f),
      m_landForceFactor(1.f), m_hitForceFactor(1.f), m_impulseFactor(1.f), m_physicsRegistered(0) {}

SoftPlatform::~SoftPlatform() {
    clear();
    // Takes this listener off the owner, which would otherwise keep a pointer to a destroyed
    // object. Called from a destructor, so SoftPlatform's own setOwner runs even if a subclass
    // overrides it.
    setOwner(nullptr);
}

Vec2d SoftPlatform::normalizeVec(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    // The negated test also sends a NaN to (0, 0). The limit on the squared length equals a length
    // of 1e-5.
    if (!(sq > 1e-10f))
        return Vec2d();
    return v / std::sqrt(sq);
}

f32 SoftPlatform::lengthOf(const Vec2d& v) {
    const f32 sq = v.sqrnorm();
    // A NaN fails the comparison and gives 0 as well.
    return sq > 0.f ? std::sqrt(sq) : 0.f;
}

// Setting the same actor again returns early, so nothing is registered twice; null just
// unregisters. Bodies and polyline received their owner in init and are not touched here, so a
// change of owner reaches them with the next init.
void SoftPlatform::setOwner(Actor* actor) {
    if (actor == m_owner)
        return;
    if (m_owner)
        for (u32 i = 0; i < SoftPlatformEventCount; ++i)
            m_owner->unregisterEvent(softPlatformEventClass(i), this);
    m_owner = actor;
    if (m_owner)
        for (u32 i = 0; i < SoftPlatformEventCount; ++i)
            m_owner->registerEvent(softPlatformEventClass(i), this);
}

void SoftPlatform::init(const SoftPlatformInitData& data) {
    // Comes before the world test: without a world the platform ends up empty, with its earlier
    // depth and factors. m_physicsRegistered survives clear, so a rebuild of an active platform
    // goes straight back into the world.
    clear();
    PhysWorld* world = softPlatformWorld();
    if (!world)
        return;
    // Components call setOwner before init; without an owner the bodies get
    // no owner reference and the phantom stands at the origin.
    ZOK_ASSERT_MSG(m_owner, "a soft platform is initialised before its owner is set");
    const ObjectRef ownerRef = m_owner ? m_owner->getRef() : ObjectRef();
    const Vec2d ownerPos = m_owner ? m_owner->get2DPos() : Vec2d();

    const u32 bodyCount = data.m_bodies.size();
    // Every record gets a slot, even if its body cannot be allocated, because constraints,
    // polyline points and edge indices all count by this index.
    m_bodies.resize(bodyCount);
    for (u32 i = 0; i < bodyCount; ++i) {
        const BodyInitData& rec = data.m_bodies[i];
        BodyInfo& info = m_bodies[i];
        info = BodyInfo();
        // Kept in the slot because clear has to delete it, which happens after the body has gone
        // back to the world.
        info.m_shape = new (MemoryId::mId_Physics) PhysShapeCircle(0.f);
        PhysBodyInitCommonInfo init;
        init.m_static = rec.m_static;
        init.m_pos = rec.m_pos;
        init.m_angle = 0.f;
        init.m_userValue = 1.f;
        init.m_owner = ownerRef;
        init.m_group = CollisionGroup_Default;
        init.m_userFlags = 0;
        info.m_body = world->allocBody(info.m_shape, init);
        if (info.m_body) {
            info.m_body->setGravityMultiplier(rec.m_gravityMultiplier);
            info.m_body->setWindMultiplier(rec.m_windMultiplier);
            // Uses data.m_depth, as m_depth still holds the value of the previous build until the
            // end of init.
            if (m_physicsRegistered)
                world->insertBody(info.m_body, data.m_depth);
        }
    }

    const u32 constraintCount = data.m_constraints.size();
    m_constraints.resize(constraintCount);
    for (u32 c = 0; c < constraintCount; ++c) {
        const ConstraintInitData& rec = data.m_constraints[c];
        ConstraintInfo& info = m_constraints[c];
        info = ConstraintInfo();
        info.m_bodyA = rec.m_bodyA;
        info.m_bodyB = rec.m_bodyB;
        // NoIndex, which the component passes for a bone name it cannot find, is caught here too.
        // The slot stays, with a null constraint, so later constraints keep their numbers.
        if (rec.m_bodyA >= bodyCount || rec.m_bodyB >= bodyCount)
            continue;
        PhysBody* a = m_bodies[rec.m_bodyA].m_body;
        PhysBody* b = m_bodies[rec.m_bodyB].m_body;
        if (!a || !b)
            continue;
        // The first constraint starting at a body decides which body is next, and with it the edge
        // used for forces. With constraints 0 to 1 and 0 to 4 in that order, body 0 has body 1 as
        // its next; the second one still binds body 4 physically.
        if (m_bodies[rec.m_bodyA].m_firstConstraint == NoIndex)
            m_bodies[rec.m_bodyA].m_firstConstraint = c;
        PhysConstraintInitCommonInfo ci;
        ci.m_bodyA = a;
        ci.m_bodyB = b;
        // Measured from where the bodies were placed: (0, 0) and (3, 4) give a length of 5.
        ci.m_length = lengthOf(b->getPos() - a->getPos());
        ci.m_minAngle = rec.m_minAngle;
        ci.m_maxAngle = rec.m_maxAngle;
        ci.m_minLengthOffset = rec.m_minLengthOffset;
        ci.m_maxLengthOffset = rec.m_maxLengthOffset;
        ci.m_stiffness = rec.m_stiffness;
        ci.m_damping = rec.m_damping;
        ci.m_limitAngle = rec.m_limitAngle;
        ci.m_limitLength = rec.m_limitLength;
        info.m_constraint = world->allocConstraint(ci);
        if (info.m_constraint && m_physicsRegistered)
            world->insertConstraint(info.m_constraint);
    }

    // Movers are found through the phantom, which needs the polyline's shape, so a drag factor
    // other than 0 builds both even when m_usePolyline is 0.
    if (data.m_usePolyline || data.m_movingPolylineForceFactor != 0.f) {
        m_polyline = new (MemoryId::mId_Gameplay) PolyLine();
        PhysShapePolyline* shape = new (MemoryId::mId_Physics) PhysShapePolyline(m_polyline);
        m_polyline->setPhysShape(shape);
        m_polyline->setPhysicWanted(0);
        m_polyline->setStandalone(0);
        m_polyline->setOwnerActor(m_owner);
        // A slot without a body still adds a point, at (0, 0); leaving it out would shift the
        // later points and make edge indices name the wrong bodies.
        for (u32 i = 0; i < bodyCount; ++i)
            m_polyline->addPoint(m_bodies[i].m_body ? m_bodies[i].m_body->getPos() : Vec2d());
        m_polyline->setNeedRecompute();
        m_polyline->getPointList().setGameMaterial(data.m_gameMaterial);
        // Movers sweep against the bodies of the environment group: the
        // polyline also stands in the world as a static body, entering and
        // leaving it with the platform's bodies.
        m_polyline->setDepth(data.m_depth);
        // Recomputed now rather than in the first update, because the phantom below takes its
        // angle from the polyline.
        m_polyline->executeRecomputeData();
        m_polyline->allocPhysBody();
        if (m_physicsRegistered)
            setPolylineBodyRegistered(world, true, data.m_depth);

        // The phantom names the polyline as its owner, where the bodies name the actor. It also
        // uses the polyline's own shape, so it must be given back before that shape is deleted.
        PhysPhantomInitCommonInfo pi;
        pi.m_pos = ownerPos;
        pi.m_angle = m_polyline->getAngle();
        pi.m_owner = m_polyline->getRef();
        pi.m_shape = shape;
        pi.m_group = CollisionGroup_Environment;
        m_phantom = world->allocPhantom(pi);
        if (m_phantom) {
            m_phantom->setAABBDirty();
            m_phantom->updateAABB();
            if (m_physicsRegistered)
                world->insertPhantom(m_phantom, data.m_depth);
        }
    }

    // Stored last; code added above this point has to read data, not the members.
    m_depth = data.m_depth;
    m_movingPolylineForceFactor = data.m_movingPolylineForceFactor;
    m_weightFactor = data.m_weightFactor;
    m_landForceFactor = data.m_landForceFactor;
    m_hitForceFactor = data.m_hitForceFactor;
    m_impulseFactor = data.m_impulseFactor;
}

// Copies the references before sending anything: an actor that answers with an unstick event makes
// processNewUser remove an entry, which would shift the list under the loop. Users are taken first
// and hangers fill the rest, so with 30 users and 5 hangers two hangers are told. The lists
// themselves are left as they are.
void SoftPlatform::detachUsersAndHangers() {
    ObjectRef refs[MaxDetached];
    u32 count = 0;
    for (u32 i = 0; i < m_users.size() && count < MaxDetached; ++i)
        refs[count++] = m_users[i].m_actor;
    for (u32 i = 0; i < m_hangers.size() && count < MaxDetached; ++i)
        refs[count++] = m_hangers[i].m_actor;
    for (u32 i = 0; i < count; ++i) {
        Actor* actor = AIUtils::getActor(refs[i]);
        if (!actor)
            continue;
        EventDetach detach;
        detach.setPolyline(ObjectRef());
        detach.setEdgeIndex(NoIndex);
        actor->onEvent(&detach);
    }
}

// Actors are told first, while m_polyline exists, because an unstick event sent in answer passes
// isForMe only until then.
void SoftPlatform::clear() {
    detachUsersAndHangers();
    // Asks for the instance directly, so running without a world raises no assertion here. The
    // world's objects are then just forgotten, while shapes and polyline are still deleted.
    PhysWorld* world = PhysWorld::instance();
    for (u32 i = 0; i < m_bodies.size(); ++i) {
        BodyInfo& info = m_bodies[i];
        if (info.m_body && world) {
            // Removal applies to inserted bodies alone and has to precede the deallocation.
            if (m_physicsRegistered)
                world->removeBody(info.m_body);
            world->deallocBody(info.m_body);
        }
        delete info.m_shape;
        info.m_shape = nullptr;
        info.m_body = nullptr;
    }
    for (u32 c = 0; c < m_constraints.size(); ++c) {
        ConstraintInfo& info = m_constraints[c];
        if (info.m_constraint && world) {
            if (m_physicsRegistered)
                world->removeConstraint(info.m_constraint);
            world->deallocConstraint(info.m_constraint);
        }
        info.m_constraint = nullptr;
    }
    m_bodies.clear();
    m_constraints.clear();
    // The phantom goes before the polyline block below, which deletes the shape it was built on.
    if (m_phantom) {
        if (world) {
            if (m_physicsRegistered)
                world->removePhantom(m_phantom);
            world->deallocPhantom(m_phantom);
        }
        m_phantom = nullptr;
    }
    if (m_polyline) {
        // init allocated the shape apart from the polyline, so it needs its own delete.
        delete m_polyline->getPhysShape();
        m_polyline->setPhysShape(nullptr);
        delete m_polyline;
        m_polyline = nullptr;
    }
}

void SoftPlatform::registerPhysics(bool on) {
    const i32 flag = on ? 1 : 0;
    // Makes repeated calls harmless: without it a second registerPhysics(true) would insert the
    // same bodies again.
    if (flag == m_physicsRegistered)
        return;
    PhysWorld* world = softPlatformWorld();
    if (world) {
        for (u32 i = 0; i < m_bodies.size(); ++i) {
            if (!m_bodies[i].m_body)
                continue;
            if (on)
                world->insertBody(m_bodies[i].m_body, m_depth);
            else
                world->removeBody(m_bodies[i].m_body);
        }
        for (u32 c = 0; c < m_constraints.size(); ++c) {
            if (!m_constraints[c].m_constraint)
                continue;
            if (on)
                world->insertConstraint(m_constraints[c].m_constraint);
            else
                world->removeConstraint(m_constraints[c].m_constraint);
        }
        if (m_phantom) {
            if (on)
                world->insertPhantom(m_phantom, m_depth);
            else
                world->removePhantom(m_phantom);
        }
        setPolylineBodyRegistered(world, on, m_depth);
    }
    // Set even if nothing has been built yet. An owner that becomes active before init relies on
    // this: init sees the flag and inserts what it builds.
    m_physicsRegistered = flag;
    if (!on)
        detachUsersAndHangers();
}

void SoftPlatform::setPolylineBodyRegistered(PhysWorld* world, bool on, f32 depth) {
    PhysBody* body = m_polyline ? m_polyline->getPhysBody() : nullptr;
    // The polyline holds its own registered flag, so a request for the state it already has ends
    // here; so does a platform without a polyline body.
    if (!body || !world || (m_polyline->isPhysRegistered() != 0) == on)
        return;
    if (on) {
        m_polyline->setDepth(depth);
        world->insertBody(body, depth);
        body->setAABBDirty();
        body->updateAABB();
    } else {
        world->removeBody(body);
    }
    m_polyline->setPhysRegistered(on ? 1 : 0);
}

// Without moveBodies this just stores the depth for later insertions, gravity queries and contact
// tests, which suits a caller that has placed the bodies itself.
void SoftPlatform::setDepth(f32 depth, bool moveBodies) {
    m_depth = depth;
    if (!moveBodies)
        return;
    for (u32 i = 0; i < m_bodies.size(); ++i)
        if (PhysBody* body = m_bodies[i].m_body)
            body->setPos3D(Vec3d(body->getPos().x, body->getPos().y, depth));
    // The phantom takes the owner's whole position, depth included, so the owner has to be moved
    // before this call.
    if (m_phantom && m_owner)
        m_phantom->setPos3D(m_owner->getPos());
}

PhysBody* SoftPlatform::getNextBody(u32 i) const {
    if (i >= m_bodies.size())
        return nullptr;
    // A body that starts no constraint holds NoIndex and fails the range test below. In a chain 0
    // to 1, 1 to 2 that is body 2: it has no next body and so no edge of its own.
    const u32 c = m_bodies[i].m_firstConstraint;
    if (c >= m_constraints.size() || !m_constraints[c].m_constraint)
        return nullptr;
    return getBody(m_constraints[c].m_bodyB);
}

// Leaves a and b untouched when it returns false, so callers must test the result. The far end
// comes from the body's first constraint; it agrees with polyline edge i as long as that
// constraint leads to body i + 1.
bool SoftPlatform::getEdgeSegment(u32 i, Vec2d& a, Vec2d& b) const {
    const PhysBody* body = getBody(i);
    const PhysBody* next = getNextBody(i);
    if (!body || !next)
        return false;
    a = body->getPos();
    b = next->getPos();
    return true;
}

// False for any reference while there is no polyline, so a platform built without one ignores
// stick, hang, rope and bounce events.
bool SoftPlatform::isForMe(const ObjectRef& polyline) const { return m_polyline && polyline == m_polyline->getRef(); }

// Gravity comes first because the weight of users and hangers is scaled by it, and the polyline
// and phantom are moved before addForces tests the phantom for contacts.
void SoftPlatform::update(f32 dt) {
    if (PhysWorld* world = softPlatformWorld())
        m_gravity = world->getGravity(m_owner ? m_owner->get2DPos() : Vec2d(), m_depth);
    if (m_polyline)
        updatePolyline(dt);
    addForces(dt);
}

void SoftPlatform::updatePolyline(f32 dt) {
    // The smaller of the two counts keeps both index ranges valid.
    const u32 count = m_bodies.size() < m_polyline->getPosCount() ? m_bodies.size() : m_polyline->getPosCount();
    for (u32 i = 0; i < count; ++i)
        if (const PhysBody* body = m_bodies[i].m_body)
            m_polyline->setPosAt(body->getPos(), i);
    m_polyline->setNeedRecompute();
    if (m_phantom) {
        if (m_owner)
            m_phantom->setPos3D(m_owner->getPos());
        m_phantom->setAABBDirty();
        m_phantom->updateAABB();
    }
    if (m_polyline->needsRecompute())
        m_polyline->executeRecomputeData();
    // Placed after the recompute so that the static body takes the position belonging to this
    // frame's points.
    if (PhysBody* body = m_polyline->getPhysBody()) {
        body->setPos(m_polyline->getPos());
        body->synchronizePos();
        body->setAABBDirty();
        body->updateAABB();
    }
    // Runs last, once the points are up to date, so what is bound to the polyline follows its
    // present shape.
    m_polyline->getBinding()->updateChildren(dt);
}

// The dt handed on is not used by the callees: they add accelerations, which need no scaling by
// frame time here.
void SoftPlatform::addForces(f32 dt) {
    addUserForces();
    addHangingForces(dt);
    addMovingPolylineForces(dt);
}

void SoftPlatform::addUserForces() {
    for (u32 i = 0; i < m_users.size(); ++i) {
        const User& user = m_users[i];
        const Actor* actor = AIUtils::getActor(user.m_actor);
        // An entry whose actor no longer resolves adds no weight, but it stays listed until an
        // unstick event removes it.
        if (!actor)
            continue;
        Vec2d a, b;
        if (!getEdgeSegment(user.m_edgeIndex, a, b))
            continue;
        const Vec2d d = normalizeVec(b - a);
        // Projects the actor onto the line of the edge. With a (0, 0), b (4, 0) and the actor at
        // (1, 2), d is (1, 0) and p is (1, 0). The result is not limited to the edge's ends, and
        // an edge of no length gives p = a.
        const Vec2d p = a + d * d.dot(actor->get2DPos() - a);
        applyForce(user.m_edgeIndex, m_gravity * (user.m_weight * m_weightFactor), p);
    }
}

void SoftPlatform::addHangingForces(f32) {
    for (u32 i = 0; i < m_hangers.size(); ++i) {
        const Hanging& hanger = m_hangers[i];
        Vec2d a, b;
        if (!getEdgeSegment(hanger.m_edgeIndex, a, b))
            continue;
        // Built from the stored fraction, so no actor lookup is needed: 0.25 on an edge from (0,
        // 0) to (4, 0) gives (1, 0). processHangingUpdate keeps the fraction current.
        const Vec2d p = a + (b - a) * hanger.m_edgePos;
        applyForce(hanger.m_edgeIndex, m_gravity * (hanger.m_weight * m_weightFactor), p);
    }
}

void SoftPlatform::addMovingPolylineForces(f32) {
    if (!m_phantom || m_movingPolylineForceFactor == 0.f)
        return;
    PhysWorld* world = softPlatformWorld();
    if (!world)
        return;
    PhysContactsContainer contacts;
    // Start and end position are the same, so this asks what touches the shape now instead of
    // sweeping it along a path. The filter limits the answer to the actor group.
    world->collidePhantoms(m_phantom->getPos(), m_phantom->getPos(), m_phantom->getAngle(), m_phantom->getShape(),
                           m_depth, ECollisionFilter(CollisionGroup_Actor), contacts);
    for (u32 i = 0; i < contacts.size(); ++i) {
        const SCollidableContact& contact = contacts[i];
        if (contact.m_edgeIndex == NoIndex)
            continue;
        Actor* actor = AIUtils::getActor(contact.m_owner);
        if (!actor)
            continue;
        // The actor fills in the query during onEvent, so its speed can be read right after the
        // call. Contacts are handled one by one: an actor touching two edges drags both.
        EventQueryPhysicsData query;
        actor->onEvent(&query);
        const Vec2d speed = query.getWorldSpeed();
        if (speed.x == 0.f && speed.y == 0.f)
            continue;
        applyForce(contact.m_edgeIndex, speed * m_movingPolylineForceFactor, actor->get2DPos());
    }
}

void SoftPlatform::applyForce(u32 i, const Vec2d& force, const Vec2d& point) {
    PhysBody* body = getBody(i);
    if (!body)
        return; // an edge index of another build, or of no body
    // The edge's first body takes the whole force, and it is added as an acceleration, with no
    // division by mass here.
    body->addAcceleration(force);
    Vec2d a, b;
    if (getEdgeSegment(i, a, b)) {
        const Vec2d u = normalizeVec(point - a);
        const Vec2d v = normalizeVec(b - a);
        // The share falls to 0 as the point nears the line of the edge. With a (0, 0), b (4, 0)
        // and a force of length 10, the point (3, 0) gives u = v, share 0, and nothing for the
        // next body. The point (0, 2) gives a dot product of 0 and share 10, so the next body
        // receives (0, -2) * 10 = (0, -20).
        const f32 share = (1.f - std::fabs(u.dot(v))) * lengthOf(force);
        // getNextBody cannot be null here, since getEdgeSegment has just found that body.
        getNextBody(i)->addAcceleration((a - point) * share);
    }
    notifyParent(point, force);
}

// The event lives on the stack for the length of the call, so the parent must not keep a pointer
// to it.
void SoftPlatform::notifyParent(const Vec2d& point, const Vec2d& force) const {
    if (!m_owner)
        return;
    Actor* parent = m_owner->getBoundParent();
    if (!parent)
        return;
    EventForceOnActor event;
    event.setTarget(m_owner->getRef());
    event.setApplicationPoint(point);
    event.setForce(force);
    parent->onEvent(&event);
}

void SoftPlatform::onEvent(Event* event) {
    if (!event)
        return;
    // A class outside this chain is dropped silently. The component depends on that, as it passes
    // on its animation and teleport events too.
    if (EventStickOnPolyline* e = DynamicCast<EventStickOnPolyline>(event))
        processNewUser(e);
    else if (EventStickOnPolylineChangeEdge* e = DynamicCast<EventStickOnPolylineChangeEdge>(event))
        processUserEdgeChange(e);
    else if (EventHanging* e = DynamicCast<EventHanging>(event))
        processHangingNew(e);
    else if (EventHangUpdate* e = DynamicCast<EventHangUpdate>(event))
        processHangingUpdate(e);
    else if (HitStim* s = DynamicCast<HitStim>(event))
        processHitStim(s);
    else if (EventRopeSwingImpulse* e = DynamicCast<EventRopeSwingImpulse>(event))
        processRopeSwingImpulse(e);
    else if (EventBouncedOnPolyline* e = DynamicCast<EventBouncedOnPolyline>(event))
        processBounceEvent(e);
}

void SoftPlatform::processNewUser(EventStickOnPolyline* e) {
    if (!isForMe(e->getPolyline()))
        return;
    if (e->getStuck()) {
        // Added without a search for an older entry: an actor that sticks twice weighs twice and
        // needs two unstick events to be gone.
        User user;
        user.m_actor = e->getActor();
        user.m_edgeIndex = e->getEdgeIndex();
        user.m_weight = e->getWeight();
        m_users.push_back(user);
        // A single push for the landing, on top of the weight update adds per frame. Speed (0, -5)
        // with land factor 2, weight 3 and weight factor 0.5 gives (0, -15).
        applyForce(user.m_edgeIndex, e->getSpeed() * (m_landForceFactor * e->getWeight() * m_weightFactor),
                   e->getPosition());
        return;
    }
    for (u32 i = 0; i < m_users.size(); ++i)
        if (m_users[i].m_actor == e->getActor()) {
            // Returns at once, because the removal changes the list being walked.
            m_users.removeAt(i);
            return;
        }
}

void SoftPlatform::processUserEdgeChange(EventStickOnPolylineChangeEdge* e) {
    if (!isForMe(e->getPolyline()))
        return;
    for (u32 i = 0; i < m_users.size(); ++i)
        if (m_users[i].m_actor == e->getActor()) {
            // Moves the load to another body from the next update on; the weight stays as it was
            // at landing.
            m_users[i].m_edgeIndex = e->getEdgeIndex();
            return;
        }
}

void SoftPlatform::processHangingNew(EventHanging* e) {
    if (!isForMe(e->getPolyline()))
        return;
    if (e->getHanging()) {
        Hanging hanger;
        hanger.m_actor = e->getActor();
        hanger.m_edgeIndex = e->getEdgeIndex();
        hanger.m_weight = e->getWeight();
        hanger.m_edgePos = e->getEnd();
        // The event carries the speed in its position field.
        if (const Actor* actor = AIUtils::getActor(e->getActor()))
            applyForce(hanger.m_edgeIndex, e->getPosition() * (m_landForceFactor * e->getWeight() * m_weightFactor),
                       actor->get2DPos());
        // Listed even if the actor did not resolve; then just the push of the grab is missing.
        m_hangers.push_back(hanger);
        return;
    }
    for (u32 i = 0; i < m_hangers.size(); ++i)
        if (m_hangers[i].m_actor == e->getActor()) {
            m_hangers.removeAt(i);
            return;
        }
}

// Matched by actor alone, without isForMe; an update from an actor that does not hang here finds
// no entry and changes nothing.
void SoftPlatform::processHangingUpdate(EventHangUpdate* e) {
    for (u32 i = 0; i < m_hangers.size(); ++i)
        if (m_hangers[i].m_actor == e->getActor()) {
            m_hangers[i].m_edgeIndex = e->getEdgeIndex();
            m_hangers[i].m_edgePos = e->getPositionOnEdge();
            m_hangers[i].m_weight = e->getWeight();
            return;
        }
}

void SoftPlatform::processHitStim(HitStim* s) {
    if (!m_polyline)
        return;
    for (u32 i = 0; i < s->getContactCount(); ++i) {
        const SCollidableContact& contact = s->getContact(i);
        if (contact.m_owner != m_polyline->getRef())
            continue;
        // Level 0 still pushes with factor 1. Level 2 with a hit factor of 2 gives (1 + 2) * 2 = 6
        // times the direction. The return below limits a stim to one push, at its first contact
        // with this polyline.
        const Vec2d force = s->getDirection() * (f32(1u + s->getLevel()) * m_hitForceFactor);
        applyForce(contact.m_edgeIndex, force, s->getPos());
        return;
    }
}

void SoftPlatform::processRopeSwingImpulse(EventRopeSwingImpulse* e) {
    if (!isForMe(e->getPolyline()) || e->getEdgeIndex() == NoIndex)
        return;
    PhysBody* body = getBody(e->getEdgeIndex());
    // A weight that is not above 0 would make an infinite push.
    if (!body || !(e->getWeight() > 0.f))
        return;
    // Split by the position on the edge: impulse (8, 0), weight 2 and factor 1 make (4, 0), and at
    // t = 0.25 the first body gets (3, 0) and the next one (1, 0). Without a next body its part is
    // dropped.
    const Vec2d impulse = e->getImpulse() * ((1.f / e->getWeight()) * m_impulseFactor);
    const f32 t = e->getPositionOnEdge();
    body->addAcceleration(impulse * std::fabs(1.f - t));
    if (PhysBody* next = getNextBody(e->getEdgeIndex()))
        next->addAcceleration(impulse * std::fabs(t));
    // Reported once with the undivided impulse, which is why the two bodies are pushed directly
    // and not through applyForce.
    notifyParent(body->getPos(), impulse);
}

void SoftPlatform::processBounceEvent(EventBouncedOnPolyline* e) {
    if (!isForMe(e->getPolyline()) || e->getEdgeIndex() == NoIndex)
        return;
    // Loads the edge's first body alone, opposite to the bouncer's impulse: (0, 6) with factor 0.5
    // adds (0, -3). Neither a weight nor the bound parent comes into it.
    if (PhysBody* body = getBody(e->getEdgeIndex()))
        body->addAcceleration(-e->getImpulse() * m_impulseFactor);
}

} // namespace ZOK
