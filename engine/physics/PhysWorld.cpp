/*
 * Hands out physics objects from chunked free lists, keeps them in islands by depth, and runs the
 * frame steps and spatial queries over those islands. An object's prev and next links serve its
 * chunk's free list while it is free and a membership list while it is inserted, so it has to
 * leave one before it joins the other. A query looks up the island of its depth, gathers
 * candidates by group and bounds, and passes them to the collision solver with the caller's result
 * list. The frame update and the settling of a single owner go through the same stages in the same
 * order. Zone registrations are owned by the world's lists while islands refer to them too, so
 * both sides have to change together.
 */
#include "engine/physics/PhysWorld.h"

#include <new>

#include "core/Assert.h"
#include "core/memory/Memory.h"
#include "core/object/ObjectFactory.h"
#include "engine/clock/FrameClock.h"
#include "engine/physics/PhysBody.h"
#include "engine/physics/PhysConstraint.h"
#include "engine/physics/PhysForceModifier.h"
#include "engine/physics/PhysPhantom.h"
#include "engine/physics/PhysShapes.h"

namespace ZOK {

namespace {

// The free-list links of pooled objects: collidables link through their
// island links, typed as collidables.
template <class T>
T* physPoolNext(T* object) {
    // The downcast holds because a chunk's free list links only objects of that chunk, which are
    // all of type T.
    return static_cast<T*>(object->getNext());
}
template <class T>
T* physPoolPrev(T* object) {
    return static_cast<T*>(object->getPrev());
}

// A chunk of count objects constructed together and linked in array order.
template <class T>
bool physPoolMakeChunk(PhysPoolChunk<T>& chunk, u32 index, u32 count) {
    // One raw block holds the whole chunk, so a single object can never be deleted on its own:
    // physPoolDestroyChunk runs the destructors and then frees the block in one go.
    void* block = Memory::mallocCategory(sizeof(T) * count, MemoryId::mId_Physics);
    if (!block)
        return false;
    T* base = static_cast<T*>(block);
    for (u32 i = 0; i < count; ++i)
        new (base + i) T();
    // Linking is a second pass so that each stored pointer refers to an object already
    // constructed. With a count of 300, object 0 gets a null prev and object 299 a null next.
    for (u32 i = 0; i < count; ++i) {
        base[i].setPoolIndex(index);
        base[i].setPrev(i ? base + i - 1 : nullptr);
        base[i].setNext(i + 1 < count ? base + i + 1 : nullptr);
    }
    chunk.m_base = base;
    chunk.m_freeCount = count;
    chunk.m_index = index;
    chunk.m_freeHead = base;
    // Needs a count of at least 1, or the tail would point before the block.
    chunk.m_freeTail = base + count - 1;
    return true;
}

// Clearing m_base makes a second call on the same record do nothing. The other fields keep their
// old values, so the caller has to drop or overwrite the record.
template <class T>
void physPoolDestroyChunk(PhysPoolChunk<T>& chunk, u32 count) {
    if (!chunk.m_base)
        return;
    for (u32 i = 0; i < count; ++i)
        chunk.m_base[i].~T();
    Memory::free(chunk.m_base);
    chunk.m_base = nullptr;
}

// The first chunk in chunk order with a free object, or a new one; the
// free list's head is popped. Null only when memory ran out.
template <class T, class Pools>
T* physPoolTake(Pools& pools, u32& chunkCounter, u32 chunkSize) {
    PhysPoolChunk<T>* chunk = nullptr;
    // Searching from the front fills the earlier chunks first, which gives later ones a chance to
    // become wholly free and be released.
    for (u32 i = 0; i < pools.size(); ++i) {
        if (pools[i].m_freeHead) {
            chunk = &pools[i];
            break;
        }
    }
    if (!chunk) {
        PhysPoolChunk<T> made;
        if (!physPoolMakeChunk(made, chunkCounter, chunkSize))
            return nullptr;
        // The record has no destructor, so a chunk that could not be stored has to be destroyed by
        // hand here or its block would be lost.
        if (!pools.push_back(made)) {
            physPoolDestroyChunk(made, chunkSize);
            return nullptr;
        }
        // The counter goes up for each stored chunk and never down, so an index is not used twice.
        // With chunks 0, 1 and 2, releasing chunk 1 leaves indexes 0 and 2 at positions 0 and 1,
        // and the next chunk made gets index 3.
        ++chunkCounter;
        // From here on the stored record is used instead of the local one, since the pop below has
        // to change the free list that the pool keeps.
        chunk = &pools.back();
    }
    T* object = chunk->m_freeHead;
    --chunk->m_freeCount;
    T* next = physPoolNext(object);
    // Taking the last free object leaves head and tail both null, which is how the search above
    // recognises a full chunk and how physPoolGive knows to set the head again.
    chunk->m_freeHead = next;
    if (next)
        next->setPrev(nullptr);
    else
        chunk->m_freeTail = nullptr;
    // The object still points into the free list at this moment; an insertion or removal that
    // trusted such links would tie free objects into a live list.
    object->setNext(nullptr);
    object->setPrev(nullptr);
    return object;
}

// Back at the tail of its chunk's free list; a chunk other than chunk 0
// that is wholly free goes, the last record taking its place.
template <class T, class Pools>
void physPoolGive(Pools& pools, T* object, u32 chunkSize) {
    // The chunk is looked up by its stored index, not by position, because releasing a chunk can
    // move the last record into another slot.
    u32 i = 0;
    while (i < pools.size() && pools[i].m_index != object->getPoolIndex())
        ++i;
    ZOK_ASSERT_MSG(i < pools.size(), "object returned to a pool it does not come from");
    if (i >= pools.size())
        return;
    PhysPoolChunk<T>& chunk = pools[i];
    ZOK_ASSERT(chunk.m_freeCount < chunkSize);
    ++chunk.m_freeCount;
    // Objects are taken from the head and returned to the tail, so a freed object is reused only
    // after the others that were already free in its chunk.
    object->setNext(nullptr);
    object->setPrev(chunk.m_freeTail);
    if (chunk.m_freeTail)
        chunk.m_freeTail->setNext(object);
    else
        chunk.m_freeHead = object;
    chunk.m_freeTail = object;
    // Chunk 0 is kept even when empty, so a pool that moves between none and a few objects does
    // not allocate and free a block each time.
    if (chunk.m_index != 0 && chunk.m_freeCount == chunkSize) {
        // The returned object lies inside this block, so it no longer exists after this call. The
        // chunk reference names slot i, which may hold a different record after the copy below, so
        // it must not be used past that point.
        physPoolDestroyChunk(chunk, chunkSize);
        const u32 last = pools.size() - 1;
        if (i != last)
            pools[i] = pools[last];
        // With three records and i equal to 1, record 2 is copied into slot 1 and the duplicate at
        // the end is dropped. Dropping it frees nothing, as a record does not release its block by
        // itself.
        pools.pop_back();
    }
}

// Two chunks of 300 with 10 and 295 free objects give 290 + 5 = 295 in use.
template <class Pools>
u32 physPoolInUse(const Pools& pools, u32 chunkSize) {
    u32 n = 0;
    for (u32 i = 0; i < pools.size(); ++i)
        n += chunkSize - pools[i].m_freeCount;
    return n;
}

} // namespace

void PhysBroadphase::collide(const AABB& aabb, const PhysCollidable* first, ECollisionFilter filter,
                             PhysCollidableCandidates& candidates) {
    // A filter of 6 accepts groups 2 and 4 and skips group 1, as 6 & 1 is 0. Once the candidate
    // list is full the walk ends, so collidables further along the island's list are not
    // considered.
    for (const PhysCollidable* c = first; c && !candidates.full(); c = c->getNext()) {
        if (!(filter & c->getCollisionGroup()))
            continue;
        const AABB& box = c->getAABB();
        if (aabb.m_min.x <= box.m_max.x && aabb.m_min.y <= box.m_max.y && aabb.m_max.x >= box.m_min.x &&
            aabb.m_max.y >= box.m_min.y)
            candidates.push_back(const_cast<PhysCollidable*>(c));
    }
}

// --- construction ----------------------------------------------------------

PhysWorld::PhysWorld()
    : m_bodyPools(), m_phantomPools(), m_constraintPools(), m_constraintHead(nullptr), m_constraintTail(nullptr),
      m_gravityModifiers(), m_windForces(), m_islands(), m_solver(), m_shapeFactory(nullptr), m_gravity(0.f, -40.f),
      m_bodyChunkCount(0), m_phantomChunkCount(0), m_constraintChunkCount(0) {
    // Set before the chunks are built, so that anything the constructors of pooled objects ask of
    // the instance already finds this world.
    setInstance(this);
    m_shapeFactory = new (MemoryId::mId_Physics) ObjectFactory();
    if (m_shapeFactory)
        registerPhysShapeClasses(*m_shapeFactory);
    // Chunk 0 of each pool stays for the whole run.
    PhysPoolChunk<PhysBody> bodies;
    // The counter rises only when the chunk was stored. If that fails, the next chunk made by
    // physPoolTake still gets index 0 and becomes the one that is never released.
    if (physPoolMakeChunk(bodies, m_bodyChunkCount, BodiesPerChunk) && m_bodyPools.push_back(bodies))
        ++m_bodyChunkCount;
    PhysPoolChunk<PhysPhantom> phantoms;
    if (physPoolMakeChunk(phantoms, m_phantomChunkCount, PhantomsPerChunk) && m_phantomPools.push_back(phantoms))
        ++m_phantomChunkCount;
    PhysPoolChunk<PhysConstraint> constraints;
    if (physPoolMakeChunk(constraints, m_constraintChunkCount, ConstraintsPerChunk) &&
        m_constraintPools.push_back(constraints))
        ++m_constraintChunkCount;
}

PhysWorld::~PhysWorld() {
    // Islands go before the pools, so none is left holding links into freed chunks.
    for (PhysIsland* island : m_islands)
        delete island;
    m_islands.clear();
    for (u32 i = 0; i < m_bodyPools.size(); ++i)
        physPoolDestroyChunk(m_bodyPools[i], BodiesPerChunk);
    m_bodyPools.setCapacity(0);
    for (u32 i = 0; i < m_phantomPools.size(); ++i)
        physPoolDestroyChunk(m_phantomPools[i], PhantomsPerChunk);
    m_phantomPools.setCapacity(0);
    for (u32 i = 0; i < m_constraintPools.size(); ++i)
        physPoolDestroyChunk(m_constraintPools[i], ConstraintsPerChunk);
    m_constraintPools.setCapacity(0);
    delete m_shapeFactory;
    m_shapeFactory = nullptr;
    // The islands these registrations point to are already deleted, so they are freed directly;
    // removeZone would call into those islands.
    for (ActorForceModifier* registration : m_gravityModifiers)
        delete registration;
    m_gravityModifiers.clear();
    for (ActorForceModifier* registration : m_windForces)
        delete registration;
    m_windForces.clear();
    // Cleared last, so the instance can still be reached while the objects above are being
    // destroyed.
    clearInstance(this);
}

// --- pools -----------------------------------------------------------------

PhysBody* PhysWorld::allocBody(const PhysShape* shape, const PhysBodyInitCommonInfo& info) {
    PhysBody* body = physPoolTake<PhysBody>(m_bodyPools, m_bodyChunkCount, BodiesPerChunk);
    if (!body)
        return nullptr;
    // A reused object has had neither destructor nor constructor run since its previous use, so
    // init has to overwrite whatever state that use left behind.
    body->init(shape, info);
    return body;
}

PhysPhantom* PhysWorld::allocPhantom(const PhysPhantomInitCommonInfo& info) {
    PhysPhantom* phantom = physPoolTake<PhysPhantom>(m_phantomPools, m_phantomChunkCount, PhantomsPerChunk);
    if (!phantom)
        return nullptr;
    phantom->init(info);
    return phantom;
}

PhysConstraint* PhysWorld::allocConstraint(const PhysConstraintInitCommonInfo& info) {
    PhysConstraint* constraint =
        physPoolTake<PhysConstraint>(m_constraintPools, m_constraintChunkCount, ConstraintsPerChunk);
    if (!constraint)
        return nullptr;
    constraint->init(info);
    // insertConstraint and removeConstraint take a null prev on anything but the list head to mean
    // "not in the list", so a fresh constraint has to leave here with null links.
    constraint->setNext(nullptr);
    constraint->setPrev(nullptr);
    return constraint;
}

void PhysWorld::deallocBody(PhysBody* body) {
    if (!body)
        return;
    // The free list reuses the island links: leave no island pointing here.
    if (body->getIsland())
        removeBody(body);
    physPoolGive(m_bodyPools, body, BodiesPerChunk);
}

void PhysWorld::deallocPhantom(PhysPhantom* phantom) {
    if (!phantom)
        return;
    if (phantom->getIsland())
        removePhantom(phantom);
    physPoolGive(m_phantomPools, phantom, PhantomsPerChunk);
}

void PhysWorld::deallocConstraint(PhysConstraint* constraint) {
    if (!constraint)
        return;
    // No membership check is needed, as removeConstraint ignores a constraint outside the list. It
    // has to run before the return to the pool, which overwrites both links.
    removeConstraint(constraint);
    physPoolGive(m_constraintPools, constraint, ConstraintsPerChunk);
}

// --- membership ------------------------------------------------------------

PhysIsland* PhysWorld::getIsland(const DepthRange& range) const {
    for (PhysIsland* island : m_islands)
        if (island->getDepthRange() == range)
            return island;
    return nullptr;
}

// Islands made here stay until the world is destroyed, even when they become empty, which is why
// zone registrations can keep a plain pointer to theirs.
PhysIsland* PhysWorld::getOrCreateIsland(f32 z) {
    const DepthRange range(z);
    if (PhysIsland* island = getIsland(range))
        return island;
    PhysIsland* island = new (MemoryId::mId_Physics) PhysIsland(range);
    if (island)
        m_islands.push_back(island);
    return island;
}

void PhysWorld::insertBody(PhysBody* body, f32 z) {
    if (!body)
        return;
    // A collidable has a single pair of links and can be in only one island, so it leaves the old
    // one first. If the new island cannot be made, it ends up in none.
    if (body->getIsland())
        removeBody(body);
    if (PhysIsland* island = getOrCreateIsland(z))
        island->insertBody(body);
}

void PhysWorld::insertPhantom(PhysPhantom* phantom, f32 z) {
    if (!phantom)
        return;
    if (phantom->getIsland())
        removePhantom(phantom);
    if (PhysIsland* island = getOrCreateIsland(z))
        island->insertPhantom(phantom);
}

void PhysWorld::removeBody(PhysBody* body) {
    if (body && body->getIsland())
        body->getIsland()->removeBody(body);
}

void PhysWorld::removePhantom(PhysPhantom* phantom) {
    if (phantom && phantom->getIsland())
        phantom->getIsland()->removePhantom(phantom);
}

void PhysWorld::insertConstraint(PhysConstraint* constraint) {
    if (!constraint)
        return;
    // A null prev alone does not prove that a constraint is outside the list, since the first one
    // has a null prev too; hence the extra test against the head.
    ZOK_ASSERT_MSG(!constraint->getPrev() && m_constraintHead != constraint, "constraint inserted twice");
    constraint->setNext(nullptr);
    // Appending at the tail keeps insertion order, which is also the order in which constraints
    // are solved.
    constraint->setPrev(m_constraintTail);
    if (m_constraintTail)
        m_constraintTail->setNext(constraint);
    else
        m_constraintHead = constraint;
    m_constraintTail = constraint;
}

void PhysWorld::removeConstraint(PhysConstraint* constraint) {
    if (!constraint || (!constraint->getPrev() && m_constraintHead != constraint))
        return;
    // Both neighbours are read before any link changes. Removing the only constraint takes both
    // else branches and leaves head and tail null.
    PhysConstraint* prev = constraint->getPrev();
    PhysConstraint* next = constraint->getNext();
    if (prev)
        prev->setNext(next);
    else
        m_constraintHead = next;
    if (next)
        next->setPrev(prev);
    else
        m_constraintTail = prev;
    constraint->setNext(nullptr);
    constraint->setPrev(nullptr);
}

// --- zones -----------------------------------------------------------------

void PhysWorld::addZone(PhysForceModifierList& worldList, bool gravity, const ObjectRef& actor,
                        const PhysForceModifier_Instance* modifier, f32 z) {
    // The island is settled before the registration is allocated, so a failure here leaves nothing
    // to undo.
    PhysIsland* island = getOrCreateIsland(z);
    if (!island)
        return;
    ActorForceModifier* registration = new (MemoryId::mId_Physics) ActorForceModifier;
    if (!registration)
        return;
    registration->m_actor = actor;
    // Remembering the island lets removeZone work without a depth.
    registration->m_island = island;
    registration->m_modifier = modifier;
    worldList.push_back(registration);
    if (gravity)
        island->insertGravityModifier(registration);
    else
        island->insertWindForce(registration);
}

void PhysWorld::removeZone(PhysForceModifierList& worldList, bool gravity, const ObjectRef& actor,
                           const PhysForceModifier_Instance* modifier) {
    for (auto it = worldList.begin(); it != worldList.end(); ++it) {
        ActorForceModifier* registration = *it;
        // The modifier is compared by address. Only the first match is removed, so a zone
        // registered twice has to be removed twice.
        if (!(registration->m_actor == actor) || registration->m_modifier != modifier)
            continue;
        // The island has to let go of the registration before it is deleted, or it would keep a
        // pointer to freed memory.
        if (gravity)
            registration->m_island->removeGravityModifier(registration);
        else
            registration->m_island->removeWindForce(registration);
        delete registration;
        worldList.erase(it);
        // Erasing ends the use of the iterator, so the loop must not continue after it.
        return;
    }
}

void PhysWorld::addGravityModifier(const ObjectRef& actor, const PhysForceModifier_Instance* modifier, f32 z) {
    addZone(m_gravityModifiers, true, actor, modifier, z);
}
void PhysWorld::addWindForce(const ObjectRef& actor, const PhysForceModifier_Instance* modifier, f32 z) {
    addZone(m_windForces, false, actor, modifier, z);
}
void PhysWorld::removeGravityModifier(const ObjectRef& actor, const PhysForceModifier_Instance* modifier) {
    removeZone(m_gravityModifiers, true, actor, modifier);
}
void PhysWorld::removeWindForce(const ObjectRef& actor, const PhysForceModifier_Instance* modifier) {
    removeZone(m_windForces, false, actor, modifier);
}

// A lookup never creates an island, so asking at an unused depth simply gives the default gravity.
// The zone's speed multiplier is fetched because the island's call requires it, and is then
// dropped.
Vec2d PhysWorld::getGravity(const Vec2d& pos, f32 z) const {
    if (const PhysIsland* island = getIsland(DepthRange(z))) {
        Vec2d gravity;
        Vec2d speedMultiplier;
        if (island->getGravityModifier(pos, gravity, speedMultiplier))
            return gravity;
    }
    return m_gravity;
}

void PhysWorld::getWindForces(const Vec2d& pos, const Vec2d& speed, f32 z, PhysActorForcesContainer& forces) const {
    if (const PhysIsland* island = getIsland(DepthRange(z)))
        island->getWindForces(pos, speed, forces);
}

// --- frame -----------------------------------------------------------------

void PhysWorld::update(f32 dt) {
    // A frame of no time leaves every body as it is.
    if (dt == 0.f)
        return;
    // Each loop reads the next link after the call on the current constraint. Removing that
    // constraint from inside the call would clear its link and end the walk early.
    for (PhysConstraint* c = m_constraintHead; c; c = c->getNext())
        c->preUpdate(dt);
    for (PhysIsland* island : m_islands)
        island->update(dt);
    // Runs after the update loop has finished, so bodies of all islands have moved before the
    // first constraint is solved, and postUpdate then sees the solved result.
    solveConstraints();
    for (PhysIsland* island : m_islands)
        island->postUpdate(dt);
}

void PhysWorld::solveConstraints() {
    // Two constraints A and B are solved as A, B, A, B, so the second pass lets A respond to what
    // B changed.
    for (u32 pass = 0; pass < SolveIterations; ++pass)
        for (PhysConstraint* c = m_constraintHead; c; c = c->getNext())
            c->solve();
}

void PhysWorld::iterateSystem(const ObjectRef& owner) {
    // Read once and used for each step. At a frame time of 1/60 s, 750 steps simulate 12.5 s
    // within this one call.
    const f32 dt = FrameClock::main().getFrameTime();
    auto owned = [&owner](const PhysConstraint* c) {
        // Both bodies must exist and belong to the owner. A constraint that ties one of them to
        // another owner's body, or has only one body, is left out, as solving it could move
        // something outside the system.
        return c->getBodyA() && c->getBodyB() && c->getBodyA()->getOwner() == owner &&
               c->getBodyB()->getOwner() == owner;
    };
    for (u32 step = 0; step < SettleIterations; ++step) {
        for (PhysConstraint* c = m_constraintHead; c; c = c->getNext())
            if (owned(c))
                c->preUpdate(dt);
        // The flag is false at the point where update() calls the islands' update and true where
        // it calls their postUpdate.
        for (PhysIsland* island : m_islands)
            island->iterateSystem(owner, false, dt);
        // The same passes as solveConstraints, but limited to the owner, so an owned constraint is
        // solved 1500 times in total.
        for (u32 pass = 0; pass < SolveIterations; ++pass)
            for (PhysConstraint* c = m_constraintHead; c; c = c->getNext())
                if (owned(c))
                    c->solve();
        for (PhysIsland* island : m_islands)
            island->iterateSystem(owner, true, dt);
    }
}

// --- queries ---------------------------------------------------------------

bool PhysWorld::checkEncroachment(const Vec2d& start, const Vec2d& end, f32 angle, const PhysShape* shape,
                                  ECollisionFilter filter, f32 z, PhysContactsContainer& contacts) const {
    // Records already in the list count toward the result, so a caller that wants the answer for
    // this sweep alone has to pass an empty list.
    const PhysIsland* island = getIsland(DepthRange(z));
    if (!island || !shape)
        return !contacts.empty();
    AABB bounds;
    shape->calculateAABB(end, start, angle, bounds);
    PhysCollidableCandidates candidates;
    PhysBroadphase::collide(bounds, island->getBodyHead(), filter, candidates);
    return PhysCollisionSolver::checkCollideables(start, end, angle, shape, candidates, contacts);
}

// Same steps as checkEncroachment, but over the island's phantom list. Here z comes before filter,
// the reverse of checkEncroachment; f32 and u32 convert implicitly, so check the argument order at
// each call.
bool PhysWorld::collidePhantoms(const Vec2d& start, const Vec2d& end, f32 angle, const PhysShape* shape, f32 z,
                                ECollisionFilter filter, PhysContactsContainer& contacts) const {
    const PhysIsland* island = getIsland(DepthRange(z));
    if (!island || !shape)
        return !contacts.empty();
    AABB bounds;
    shape->calculateAABB(end, start, angle, bounds);
    PhysCollidableCandidates candidates;
    PhysBroadphase::collide(bounds, island->getPhantomHead(), filter, candidates);
    return PhysCollisionSolver::checkCollideables(start, end, angle, shape, candidates, contacts);
}

namespace {

// Sorts each axis separately, as a ray can run in any direction: (5, 1) to (2, 4) gives min (2, 1)
// and max (5, 4). A vertical ray gives a box of zero width, which still overlaps because the
// broadphase comparisons include equality.
AABB physRayBounds(const Vec2d& p0, const Vec2d& p1) {
    return AABB(Vec2d(p0.x < p1.x ? p0.x : p1.x, p0.y < p1.y ? p0.y : p1.y),
                Vec2d(p0.x > p1.x ? p0.x : p1.x, p0.y > p1.y ? p0.y : p1.y));
}

} // namespace

// Walks all bodies of the island; only the filter limits the result to a group such as the
// collision polylines.
bool PhysWorld::rayCastEnvironment(const Vec2d& p0, const Vec2d& p1, ECollisionFilter filter, f32 z,
                                   PhysRayCastContactsContainer& rays) const {
    const PhysIsland* island = getIsland(DepthRange(z));
    if (!island)
        return !rays.empty();
    PhysCollidableCandidates candidates;
    PhysBroadphase::collide(physRayBounds(p0, p1), island->getBodyHead(), filter, candidates);
    return PhysCollisionSolver::rayCastCollideables(p0, p1, candidates, rays);
}

// Differs from rayCastEnvironment only in the list it walks, so a change to one usually belongs in
// the other.
bool PhysWorld::rayCastPhantoms(const Vec2d& p0, const Vec2d& p1, ECollisionFilter filter, f32 z,
                                PhysRayCastContactsContainer& rays) const {
    const PhysIsland* island = getIsland(DepthRange(z));
    if (!island)
        return !rays.empty();
    PhysCollidableCandidates candidates;
    PhysBroadphase::collide(physRayBounds(p0, p1), island->getPhantomHead(), filter, candidates);
    return PhysCollisionSolver::rayCastCollideables(p0, p1, candidates, rays);
}

// --- report ----------------------------------------------------------------

u32 PhysWorld::getBodiesInUse() const { return physPoolInUse(m_bodyPools, BodiesPerChunk); }
u32 PhysWorld::getPhantomsInUse() const { return physPoolInUse(m_phantomPools, PhantomsPerChunk); }

String8 PhysWorld::getReportText() const {
    String8 text;
    // The size is cast because a variable argument is not converted to match the format, and %u
    // needs an unsigned int.
    text.setTextFormat("bodies %u islands %u", getBodiesInUse(), u32(m_islands.size()));
    return text;
}

// --- services for the bodies -------------------------------------------------

Vec2d PhysWorld::getBodyGravity(const PhysBody& body, const Vec2d& pos) {
    // Uses the island recorded in the body, which saves the search by depth. When no zone contains
    // the point, the default is returned directly, since getGravity would only look through zones
    // again.
    if (const PhysIsland* island = body.getIsland()) {
        Vec2d gravity;
        Vec2d speedMultiplier;
        if (island->getGravityModifier(pos, gravity, speedMultiplier))
            return gravity;
        return m_gravity;
    }
    return getGravity(pos, 0.f);
}

Vec2d PhysWorld::getBodyWindForce(const PhysBody& body, const Vec2d& pos, const Vec2d& speed) {
    const PhysIsland* island = body.getIsland();
    if (!island)
        return Vec2d();
    PhysActorForcesContainer forces;
    island->getWindForces(pos, speed, forces);
    // Overlapping wind zones add up: (3, 0) and (-1, 2) give (2, 2). Only the forces are summed;
    // their speed multipliers are not used here.
    Vec2d sum;
    for (const PhysActorForce& force : forces)
        sum += force.m_force;
    return sum;
}

f32 PhysWorld::getIslandDepthRange(const PhysIsland& island) { return island.getDepthRange().getValue(); }

// Only the island membership changes: the body keeps its pool slot, so pointers to it stay valid.
void PhysWorld::moveBodyToDepth(PhysBody& body, f32 z) {
    removeBody(&body);
    insertBody(&body, z);
}

void PhysWorld::movePhantomToDepth(PhysPhantom& phantom, f32 z) {
    removePhantom(&phantom);
    insertPhantom(&phantom, z);
}

} // namespace ZOK
