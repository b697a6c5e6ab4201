#pragma once
// Pre-created actors of one template, handed out and taken back so that
// frequently fired objects are never created or destroyed during play.
// Pooled actors carry a PoolActorComponent, which vetoes their destruction
// and sends them back to the pool's owner instead (EventPoolActorRecycle);
// the owner's component forwards that event to onEvent.
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec3d.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"

namespace ZOK {

class Event;
class Path;

class ActorPool {
public:
    // Takes its id from the program-wide counter.
    ActorPool();
    // destroy().
    virtual ~ActorPool();

    ActorPool(const ActorPool&) = delete;
    ActorPool& operator=(const ActorPool&) = delete;

    // Nothing without an owner. Declares the path for the owner, then
    // creates count actors.
    void initialize(Actor* owner, u32 count, const Path& path, int growWhenEmpty, int loadResourcesAtCreation);
    // The top of the free stack placed at pos with angle and enabled; null
    // when the popped reference is stale (dropped) or the pool is empty and
    // may not grow.
    Actor* getActor(const Vec3d& pos, f32 angle);
    // An EventPoolActorRecycle of this pool recycles its actor.
    void onEvent(Event* event);
    // The actor (when it exists) is disabled and leaves the cells; its
    // reference goes back on the free stack unless it is already there.
    void recycleActor(const ObjectRef& ref);
    // Every actor that still exists forgets the pool and is asked to be
    // destroyed; the lists are emptied.
    void destroy();

    u32 getPoolId() const { return m_poolId; }
    u32 getInitialCount() const { return m_initialCount; }
    const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray>& getAllActors() const { return m_allActors; }
    const SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray>& getFreeActors() const { return m_freeActors; }

    // The counter the next pool takes its id from (tests set it to check
    // the wrap).
    static u32 getNextPoolId();
    static void setNextPoolId(u32 id);

private:
    void createActor();

    SpawneeGenerator m_generator;
    ActorRef m_owner;
    u32 m_poolId;
    i32 m_growWhenEmpty = 0;
    u32 m_initialCount = 0;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> m_allActors;
    SafeArray<ObjectRef, 8, MemoryId::mId_SafeArray> m_freeActors; // a stack
    i32 m_loadResourcesAtCreation = 0;
};

} // namespace ZOK
