#pragma once
// The physics world: pools of bodies, phantoms and constraints, the list of
// inserted constraints, the islands (one per depth layer), the gravity and
// wind zone registrations, the default gravity and the shape factory.
//
// Once per frame the world manager calls update, which moves the dynamic
// bodies and solves the constraints; at any time the movers and gameplay
// code call the queries (sweeps and ray casts against bodies or phantoms,
// gravity and wind at a point), each of which looks only in the island of
// the depth it is given.
//
// Pools grow by chunks (300 bodies, 300 phantoms, 200 constraints) and give
// a chunk other than the first back once all its objects are free. Objects
// are constructed with their chunk and reused through init. Nothing here
// allocates per frame or per query.
//
// One instance (TemplateSingleton), made by the Singletons record; bodies
// and phantoms reach it through PhysWorld::instance(). Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/string/String8.h"
#include "core/types.h"
#include "engine/physics/PhysCollisionSolver.h"
#include "engine/physics/PhysIsland.h"
#include "engine/physics/PhysTypes.h"

namespace ZOK {

class ObjectFactory;
class PhysBody;
class PhysConstraint;
class PhysForceModifier_Instance;
class PhysPhantom;
class PhysShape;
struct PhysBodyInitCommonInfo;
struct PhysConstraintInitCommonInfo;
struct PhysPhantomInitCommonInfo;

// One zone registration.
struct ActorForceModifier {
    ObjectRef m_actor;    // the actor owning the zone
    PhysIsland* m_island; // the island of its depth
    const PhysForceModifier_Instance* m_modifier;
};

// One wind force found at a point.
struct PhysActorForce {
    ObjectRef m_actor;
    Vec2d m_force;
    Vec2d m_speedMultiplier;
};

// One block of a pool: objects constructed together, a free list through
// their own links.
template <class T>
struct PhysPoolChunk {
    T* m_base = nullptr;
    u32 m_freeCount = 0;
    u32 m_index = 0; // stored in each object's pool index
    T* m_freeHead = nullptr;
    T* m_freeTail = nullptr;
};

// The candidate walk of the queries: from first through the island links,
// the collidables whose group passes the filter and whose stored bounds
// overlap (touching counts), in walk order, until the list is full.
class PhysBroadphase {
public:
    static void collide(const AABB& aabb, const PhysCollidable* first, ECollisionFilter filter,
                        PhysCollidableCandidates& candidates);
};

class PhysWorld : public TemplateSingleton<PhysWorld> {
public:
    static constexpr u32 BodiesPerChunk = 300;
    static constexpr u32 PhantomsPerChunk = 300;
    static constexpr u32 ConstraintsPerChunk = 200;
    // Constraint passes per frame, and steps of iterateSystem.
    static constexpr u32 SolveIterations = 2;
    static constexpr u32 SettleIterations = 750;

    typedef SafeArray<PhysPoolChunk<PhysBody>, 8, MemoryId::mId_Physics> BodyPools;
    typedef SafeArray<PhysPoolChunk<PhysPhantom>, 8, MemoryId::mId_Physics> PhantomPools;
    typedef SafeArray<PhysPoolChunk<PhysConstraint>, 8, MemoryId::mId_Physics> ConstraintPools;
    typedef Vector<PhysIsland*, MemoryId::mId_Physics> IslandList;

    // Sets the instance; chunk 0 of each pool, the shape factory, gravity
    // (0, -40).
    PhysWorld();
    virtual ~PhysWorld();

    PhysWorld(const PhysWorld&) = delete;
    PhysWorld& operator=(const PhysWorld&) = delete;

    // --- pools ---
    // Initialised, links null, inserted nowhere.
    PhysBody* allocBody(const PhysShape* shape, const PhysBodyInitCommonInfo& info);
    PhysPhantom* allocPhantom(const PhysPhantomInitCommonInfo& info);
    PhysConstraint* allocConstraint(const PhysConstraintInitCommonInfo& info);
    // Back to its chunk (null ignored). An object still in an island, or a
    // constraint still in the list, is taken out first so that no list
    // keeps a free object.
    void deallocBody(PhysBody* body);
    void deallocPhantom(PhysPhantom* phantom);
    void deallocConstraint(PhysConstraint* constraint);

    // --- membership ---
    // Into the island of DepthRange(z), made when missing.
    void insertBody(PhysBody* body, f32 z);
    void insertPhantom(PhysPhantom* phantom, f32 z);
    // From the island the object records; nothing without one.
    void removeBody(PhysBody* body);
    void removePhantom(PhysPhantom* phantom);
    void insertConstraint(PhysConstraint* constraint);
    // Unlinked, links cleared; nothing for a constraint not in the list.
    void removeConstraint(PhysConstraint* constraint);

    // --- zones ---
    void addGravityModifier(const ObjectRef& actor, const PhysForceModifier_Instance* modifier, f32 z);
    void addWindForce(const ObjectRef& actor, const PhysForceModifier_Instance* modifier, f32 z);
    // The first registration of that actor and modifier.
    void removeGravityModifier(const ObjectRef& actor, const PhysForceModifier_Instance* modifier);
    void removeWindForce(const ObjectRef& actor, const PhysForceModifier_Instance* modifier);

    // --- frame ---
    // Nothing for dt 0. Constraints' springs, islands' update, constraint
    // passes, islands' postUpdate.
    void update(f32 dt);
    void solveConstraints();
    // Steps the owner's dynamic bodies and constraints on their own, 750
    // times over the engine's frame period; nothing else moves.
    void iterateSystem(const ObjectRef& owner);

    // --- queries (only the island of z; none there finds nothing) ---
    // True when the list holds any record after the call.
    bool checkEncroachment(const Vec2d& start, const Vec2d& end, f32 angle, const PhysShape* shape,
                           ECollisionFilter filter, f32 z, PhysContactsContainer& contacts) const;
    bool collidePhantoms(const Vec2d& start, const Vec2d& end, f32 angle, const PhysShape* shape, f32 z,
                         ECollisionFilter filter, PhysContactsContainer& contacts) const;
    bool rayCastEnvironment(const Vec2d& p0, const Vec2d& p1, ECollisionFilter filter, f32 z,
                            PhysRayCastContactsContainer& rays) const;
    bool rayCastPhantoms(const Vec2d& p0, const Vec2d& p1, ECollisionFilter filter, f32 z,
                         PhysRayCastContactsContainer& rays) const;
    // The first gravity zone of z's island containing pos, else m_gravity.
    Vec2d getGravity(const Vec2d& pos, f32 z) const;
    void getWindForces(const Vec2d& pos, const Vec2d& speed, f32 z, PhysActorForcesContainer& forces) const;
    // The first island in creation order of that layer, or null.
    PhysIsland* getIsland(const DepthRange& range) const;

    // --- state ---
    const Vec2d& getDefaultGravity() const { return m_gravity; }
    void setDefaultGravity(const Vec2d& gravity) { m_gravity = gravity; }
    ObjectFactory* getShapeFactory() const { return m_shapeFactory; }
    const IslandList& getIslands() const { return m_islands; }
    const BodyPools& getBodyPools() const { return m_bodyPools; }
    const PhantomPools& getPhantomPools() const { return m_phantomPools; }
    const ConstraintPools& getConstraintPools() const { return m_constraintPools; }
    u32 getBodyChunkCount() const { return m_bodyChunkCount; }
    u32 getPhantomChunkCount() const { return m_phantomChunkCount; }
    u32 getConstraintChunkCount() const { return m_constraintChunkCount; }
    PhysConstraint* getConstraintHead() const { return m_constraintHead; }
    const PhysForceModifierList& getGravityModifiers() const { return m_gravityModifiers; }
    const PhysForceModifierList& getWindForceModifiers() const { return m_windForces; }
    // Objects handed out and not returned.
    u32 getBodiesInUse() const;
    u32 getPhantomsInUse() const;
    // The frame report's text: "bodies B islands I" (bodies in use, islands
    // made).
    String8 getReportText() const;

    // --- what bodies and phantoms ask ---
    // Gravity acting on the body at pos: its island's gravity zones, else
    // the world's gravity at the island's depth (depth 0 without island).
    Vec2d getBodyGravity(const PhysBody& body, const Vec2d& pos);
    // The sum of the wind forces of the body's island at pos for speed (at
    // most 10 forces); (0, 0) without island.
    Vec2d getBodyWindForce(const PhysBody& body, const Vec2d& pos, const Vec2d& speed);
    // The depth layer (DepthRange value) of an island.
    f32 getIslandDepthRange(const PhysIsland& island);
    // Takes the collidable out of its island and inserts it at depth z.
    void moveBodyToDepth(PhysBody& body, f32 z);
    void movePhantomToDepth(PhysPhantom& phantom, f32 z);

private:
    PhysIsland* getOrCreateIsland(f32 z);
    void addZone(PhysForceModifierList& worldList, bool gravity, const ObjectRef& actor,
                 const PhysForceModifier_Instance* modifier, f32 z);
    void removeZone(PhysForceModifierList& worldList, bool gravity, const ObjectRef& actor,
                    const PhysForceModifier_Instance* modifier);

    BodyPools m_bodyPools;
    PhantomPools m_phantomPools;
    ConstraintPools m_constraintPools;
    PhysConstraint* m_constraintHead; // inserted constraints, in insertion order
    PhysConstraint* m_constraintTail;
    PhysForceModifierList m_gravityModifiers; // every registration, in order
    PhysForceModifierList m_windForces;
    IslandList m_islands; // in creation order
    PhysCollisionSolver m_solver;
    ObjectFactory* m_shapeFactory;
    Vec2d m_gravity;
    u32 m_bodyChunkCount;
    u32 m_phantomChunkCount;
    u32 m_constraintChunkCount;
};

} // namespace ZOK
