#pragma once
// What lives on one depth layer of the physics world: its bodies (a
// dynamic list of the simulated ones and a query list of those queries may
// find, i.e. whose group is not the default one), its phantoms and the
// gravity and wind zones registered at its depth. Bodies, phantoms and
// zones never meet across layers. Lists are intrusive (the collidables'
// own links); zone lists keep registration order.
//
// Main thread only.
#include "core/container/FixedArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/world/DepthRange.h"

namespace ZOK {

class PhysBody;
class PhysPhantom;
struct ActorForceModifier;
struct PhysActorForce;

constexpr u32 PhysMaxWindForces = 10;
typedef FixedArray<PhysActorForce, PhysMaxWindForces> PhysActorForcesContainer;

typedef Vector<ActorForceModifier*, MemoryId::mId_Physics> PhysForceModifierList;

class PhysIsland {
public:
    explicit PhysIsland(const DepthRange& range);

    PhysIsland(const PhysIsland&) = delete;
    PhysIsland& operator=(const PhysIsland&) = delete;

    // The body records the island; bodies of a group other than the default
    // one join the query list, non-static ones the dynamic list.
    void insertBody(PhysBody* body);
    // Out of both lists; links and island cleared.
    void removeBody(PhysBody* body);
    void insertPhantom(PhysPhantom* phantom);
    void removePhantom(PhysPhantom* phantom);

    void insertGravityModifier(ActorForceModifier* registration);
    // Erases the first node holding it; nothing when absent.
    void removeGravityModifier(ActorForceModifier* registration);
    void insertWindForce(ActorForceModifier* registration);
    void removeWindForce(ActorForceModifier* registration);

    // The first zone, in registration order, whose actor still resolves and
    // that contains pos: its gravity and speed multiplier, true. Otherwise
    // false and nothing written.
    bool getGravityModifier(const Vec2d& pos, Vec2d& gravity, Vec2d& speedMultiplier) const;
    // Appends one record per zone containing pos (for a mover at speed),
    // in registration order, until the list is full.
    void getWindForces(const Vec2d& pos, const Vec2d& speed, PhysActorForcesContainer& forces) const;

    // Frame start (bounds refresh of every listed body), then the dynamic
    // bodies' update.
    void update(f32 dt);
    // Every body's postUpdate once, then the phantoms' synchronisation.
    void postUpdate(f32 dt);
    // The update (post = false) or postUpdate (post = true) of the dynamic
    // bodies whose owner is owner.
    void iterateSystem(const ObjectRef& owner, bool post, f32 dt);

    const DepthRange& getDepthRange() const { return m_depthRange; }
    PhysBody* getDynamicHead() const { return m_dynamicHead; }
    PhysBody* getBodyHead() const { return m_bodyHead; }
    PhysPhantom* getPhantomHead() const { return m_phantomHead; }
    const PhysForceModifierList& getGravityModifiers() const { return m_gravityModifiers; }
    const PhysForceModifierList& getWindForceModifiers() const { return m_windForces; }
    // Counts by walking the lists (tests and reports).
    u32 getBodyCount() const;
    u32 getDynamicCount() const;
    u32 getPhantomCount() const;

private:
    PhysBody* m_dynamicHead; // non-static bodies (m_nextDynamic / m_prevDynamic)
    PhysBody* m_dynamicTail;
    PhysBody* m_bodyHead; // query list: group other than the default (m_next / m_prev)
    PhysBody* m_bodyTail;
    PhysPhantom* m_phantomHead;
    PhysPhantom* m_phantomTail;
    PhysForceModifierList m_gravityModifiers;
    PhysForceModifierList m_windForces;
    DepthRange m_depthRange;
};

} // namespace ZOK
