/*
 * Links the bodies, phantoms and force zones of one depth layer and runs their frame steps.
 * Insertion picks a body's lists from its group and static flag; the walks and removeBody then go
 * by the links alone, since a body may be in both lists, one or neither. The zone lists answer
 * point queries: gravity stops at the first hit, wind collects a record per hit. A frame is update
 * followed by postUpdate. The linked objects are not owned here.
 */
#include "engine/physics/PhysIsland.h"

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysWorld.h"

namespace ZOK {

namespace {

// The actor of a zone registration, or null when its reference no longer
// names an actor.
const Actor* islandZoneActor(const ActorForceModifier* registration) {
    // Resolved anew at each query, so a zone whose actor has gone is skipped while still
    // registered.
    return DynamicCast<Actor>(registration->m_actor.getObject());
}

// Returns right after the erase, as the iterator must not be used again. A registration inserted
// twice needs two removals.
void islandEraseFirst(PhysForceModifierList& list, ActorForceModifier* registration) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (*it == registration) {
            list.erase(it);
            return;
        }
    }
}

// Whether a collidable is linked in a list whose head is head.
bool islandListed(const PhysCollidable* object, const PhysCollidable* head) {
    // The head has no previous link, so it is recognised by comparison: a lone listed body has a
    // null prev but equals head, an unlisted one has a null prev and differs.
    return object->getPrev() != nullptr || head == object;
}

} // namespace

PhysIsland::PhysIsland(const DepthRange& range)
    : m_dynamicHead(nullptr), m_dynamicTail(nullptr), m_bodyHead(nullptr), m_bodyTail(nullptr), m_phantomHead(nullptr),
      m_phantomTail(nullptr), m_gravityModifiers(), m_windForces(), m_depthRange(range) {}

// --- membership ------------------------------------------------------------

void PhysIsland::insertBody(PhysBody* body) {
    ZOK_ASSERT(body && !body->getIsland());
    body->setIsland(this);
    // The group is read here but not on removal. A static body of the default group joins neither
    // list and only records its island.
    if (body->getCollisionGroup() != CollisionGroup_Default) {
        body->setNext(nullptr);
        body->setPrev(m_bodyTail);
        if (m_bodyTail)
            m_bodyTail->setNext(body);
        else
            m_bodyHead = body;
        m_bodyTail = body;
    }
    if (!body->isStatic()) {
        body->setNextDynamic(nullptr);
        body->setPrevDynamic(m_dynamicTail);
        if (m_dynamicTail)
            m_dynamicTail->setNextDynamic(body);
        else
            m_dynamicHead = body;
        m_dynamicTail = body;
    }
}

void PhysIsland::removeBody(PhysBody* body) {
    ZOK_ASSERT(body && body->getIsland() == this);
    // Membership is read from the links, so the body comes out of the query list even if its group
    // has changed since insertion. With A, B, C listed, removing B joins A to C, and removing C
    // makes B the tail.
    if (islandListed(body, m_bodyHead)) {
        PhysBody* prev = static_cast<PhysBody*>(body->getPrev());
        PhysBody* next = static_cast<PhysBody*>(body->getNext());
        if (prev)
            prev->setNext(next);
        else
            m_bodyHead = next;
        if (next)
            next->setPrev(prev);
        else
            m_bodyTail = prev;
    }
    if (body->getPrevDynamic() || m_dynamicHead == body) {
        PhysBody* prev = body->getPrevDynamic();
        PhysBody* next = body->getNextDynamic();
        if (prev)
            prev->setNextDynamic(next);
        else
            m_dynamicHead = next;
        if (next)
            next->setPrevDynamic(prev);
        else
            m_dynamicTail = prev;
    }
    body->setNextDynamic(nullptr);
    body->setPrevDynamic(nullptr);
    body->setNext(nullptr);
    // insertBody does not touch the query links of a default-group body, so an old prev left here
    // would make islandListed take it for listed in its next island, and update would skip its
    // startFrame.
    body->setPrev(nullptr);
    body->setIsland(nullptr);
}

// Phantoms join their list whatever their group, so removePhantom needs no membership test.
void PhysIsland::insertPhantom(PhysPhantom* phantom) {
    ZOK_ASSERT(phantom && !phantom->getIsland());
    phantom->setIsland(this);
    phantom->setNext(nullptr);
    phantom->setPrev(m_phantomTail);
    if (m_phantomTail)
        m_phantomTail->setNext(phantom);
    else
        m_phantomHead = phantom;
    m_phantomTail = phantom;
}

void PhysIsland::removePhantom(PhysPhantom* phantom) {
    ZOK_ASSERT(phantom && phantom->getIsland() == this);
    PhysPhantom* prev = static_cast<PhysPhantom*>(phantom->getPrev());
    PhysPhantom* next = static_cast<PhysPhantom*>(phantom->getNext());
    if (prev)
        prev->setNext(next);
    else if (m_phantomHead == phantom)
        m_phantomHead = next;
    if (next)
        next->setPrev(prev);
    else if (m_phantomTail == phantom)
        m_phantomTail = prev;
    phantom->setNext(nullptr);
    phantom->setPrev(nullptr);
    phantom->setIsland(nullptr);
}

void PhysIsland::insertGravityModifier(ActorForceModifier* registration) { m_gravityModifiers.push_back(registration); }
void PhysIsland::removeGravityModifier(ActorForceModifier* registration) {
    islandEraseFirst(m_gravityModifiers, registration);
}
void PhysIsland::insertWindForce(ActorForceModifier* registration) { m_windForces.push_back(registration); }
void PhysIsland::removeWindForce(ActorForceModifier* registration) { islandEraseFirst(m_windForces, registration); }

// --- zones -----------------------------------------------------------------

bool PhysIsland::getGravityModifier(const Vec2d& pos, Vec2d& gravity, Vec2d& speedMultiplier) const {
    for (const ActorForceModifier* registration : m_gravityModifiers) {
        const Actor* actor = islandZoneActor(registration);
        if (!actor || !registration->m_modifier)
            continue;
        // checkForce can write straight into the caller's variables because it writes only on a
        // hit, and the first hit ends the search. Overlapping gravity zones do not add up: the
        // earliest registered one wins.
        if (registration->m_modifier->checkForce(actor->get2DPos(), actor->getAngle(), pos, Vec2d(), gravity,
                                                 speedMultiplier))
            return true;
    }
    return false;
}

void PhysIsland::getWindForces(const Vec2d& pos, const Vec2d& speed, PhysActorForcesContainer& forces) const {
    Vec2d force;
    Vec2d speedMultiplier;
    for (const ActorForceModifier* registration : m_windForces) {
        // The first ten in registration order stay.
        if (forces.full())
            return;
        const Actor* actor = islandZoneActor(registration);
        if (!actor || !registration->m_modifier)
            continue;
        // Overlapping winds each give a record and are not summed here. The two locals are shared
        // by all zones, so they are read only after a hit has written them.
        if (registration->m_modifier->checkForce(actor->get2DPos(), actor->getAngle(), pos, speed, force,
                                                 speedMultiplier)) {
            PhysActorForce record;
            record.m_actor = registration->m_actor;
            record.m_force = force;
            record.m_speedMultiplier = speedMultiplier;
            forces.push_back(record);
        }
    }
}

// --- frame -----------------------------------------------------------------

void PhysIsland::update(f32 dt) {
    // All frame starts come before the first update, so no body is updated while another listed
    // one still awaits its refresh.
    for (PhysBody* body = m_bodyHead; body; body = static_cast<PhysBody*>(body->getNext()))
        body->startFrame();
    // A dynamic body also in the query list was refreshed above.
    for (PhysBody* body = m_dynamicHead; body; body = body->getNextDynamic())
        if (!islandListed(body, m_bodyHead))
            body->startFrame();
    // The next link is read after update returns, so update must not take the body out of this
    // island: removeBody clears that link and the walk would end there.
    for (PhysBody* body = m_dynamicHead; body; body = body->getNextDynamic())
        body->update(dt);
}

void PhysIsland::postUpdate(f32 dt) {
    for (PhysBody* body = m_bodyHead; body; body = static_cast<PhysBody*>(body->getNext()))
        body->postUpdate(dt);
    // Each body once: a second postUpdate would find it synchronised and
    // read its speed as (0, 0).
    for (PhysBody* body = m_dynamicHead; body; body = body->getNextDynamic())
        if (!islandListed(body, m_bodyHead))
            body->postUpdate(dt);
    for (PhysPhantom* phantom = m_phantomHead; phantom; phantom = static_cast<PhysPhantom*>(phantom->getNext()))
        phantom->synchronizePos();
}

// Steps one owner's bodies apart from the island's frame: startFrame is not run, and static bodies
// and phantoms are left out even when their owner matches.
void PhysIsland::iterateSystem(const ObjectRef& owner, bool post, f32 dt) {
    for (PhysBody* body = m_dynamicHead; body; body = body->getNextDynamic()) {
        if (body->getOwner() != owner)
            continue;
        if (post)
            body->postUpdate(dt);
        else
            body->update(dt);
    }
}

// Covers the query list only. A dynamic body of a non-default group is in getDynamicCount too, so
// the two counts do not add up to a total.
u32 PhysIsland::getBodyCount() const {
    u32 n = 0;
    for (const PhysCollidable* body = m_bodyHead; body; body = body->getNext())
        ++n;
    return n;
}

u32 PhysIsland::getDynamicCount() const {
    u32 n = 0;
    for (const PhysBody* body = m_dynamicHead; body; body = body->getNextDynamic())
        ++n;
    return n;
}

u32 PhysIsland::getPhantomCount() const {
    u32 n = 0;
    for (const PhysCollidable* phantom = m_phantomHead; phantom; phantom = phantom->getNext())
        ++n;
    return n;
}

} // namespace ZOK
