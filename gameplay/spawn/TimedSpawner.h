#pragma once
// A spawn clock owned by value by its users: an initial delay, then spawns
// an interval apart, grouped in bursts of a size separated by a burst delay,
// for a number of bursts; any count may be unlimited (negative). It spawns
// one template at its owner's position, or in request-only mode only raises
// a flag for the frame in which a spawn was due so that its user spawns.
//
// Comparisons: strict (>) for the delay and the interval, non-strict (>=)
// for the burst delay.
#include "core/id/ObjectRef.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "engine/actors/Spawner.h"

namespace ZOK {

class CSerializerObject;
class Event;
class Path;

// Serialised as its own object, in this order.
struct TimedSpawnerData {
    f32 m_delay = 0.f;      // seconds before the first spawn
    f32 m_interval = 1.f;   // seconds between two spawns of a burst
    i32 m_perBurst = -1;    // spawns per burst; negative: unlimited
    i32 m_bursts = -1;      // negative: unlimited
    f32 m_burstDelay = 0.f; // seconds between a burst's end and the next's start

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The five fields, inline (no object group).
    void serializeFields(CSerializerObject* serializer);
    bool operator==(const TimedSpawnerData& o) const {
        return m_delay == o.m_delay && m_interval == o.m_interval && m_perBurst == o.m_perBurst &&
               m_bursts == o.m_bursts && m_burstDelay == o.m_burstDelay;
    }
};

class TimedSpawner {
public:
    // Called after every spawn attempt; spawned is null when it failed.
    typedef void (*SpawnCallback)(Actor* owner, Actor* spawned);

    TimedSpawner() {}
    // The spawn event's clone goes with it.
    virtual ~TimedSpawner();

    TimedSpawner(const TimedSpawner&) = delete;
    TimedSpawner& operator=(const TimedSpawner&) = delete;

    // Nothing without an owner. Keeps owner and data (the data stays the
    // user's), clones the spawn event when one is given, then reset.
    virtual void initialize(Actor* owner, const TimedSpawnerData* data, const Event* spawnEvent);
    // See the .cpp.
    virtual void update(f32 dt);
    // Unless request only or an empty path: declares the path for the owner
    // (making the spawner when needed); declared takes the result.
    virtual void declareSpawnee(const Path& path);

    // Ignored until owner and data are set; a change to active with
    // resetIfStarting resets first.
    void setActivate(int active, int resetIfStarting);
    void reset();
    bool isBurstFinished() const;

    bool isActive() const { return m_active; }
    bool isFinished() const { return m_finished; }
    bool isDeclared() const { return m_declared; }
    // What the last update did: the actor it spawned (or null) and whether
    // a spawn was due in request-only mode.
    Actor* getLastSpawned() const { return m_lastSpawned; }
    bool isSpawnRequested() const { return m_spawnRequested; }
    const TimedSpawnerData* getData() const { return m_data; }
    void setData(const TimedSpawnerData* data) { m_data = data; }
    const Event* getSpawnEvent() const { return m_spawnEvent; }
    i32 getSpawnsInBurst() const { return m_spawnsInBurst; }
    // The spawns made (or requested) since the last reset.
    u32 getSpawnCount() const { return m_spawnCount; }
    i32 getBurstIndex() const { return m_burstIndex; }
    const ActorRef& getReusedActor() const { return m_reusedActor; }
    // Seconds since the clock started, and since its last spawn.
    f32 getElapsed() const { return m_elapsed; }
    f32 getTimeSinceSpawn() const { return m_spawnTimer; }

    // Settings its users set directly.
    bool m_reuseActor = false;
    bool m_inheritScale = false;
    bool m_requestOnly = false;
    SpawnCallback m_spawnCallback = nullptr;

private:
    Actor* createSpawnee();

    SpawneeGenerator m_generator;
    ActorRef m_reusedActor;
    bool m_declared = false;
    bool m_finished = false;
    f32 m_elapsed = 0.f;
    f32 m_spawnTimer = 0.f;
    f32 m_burstTimer = 0.f;
    i32 m_spawnsInBurst = 0;
    i32 m_burstIndex = 0;
    u32 m_spawnCount = 0;
    bool m_active = false;
    bool m_spawnRequested = false;
    Event* m_spawnEvent = nullptr; // owned clone
    const TimedSpawnerData* m_data = nullptr;
    Actor* m_owner = nullptr;
    Actor* m_lastSpawned = nullptr;
};

} // namespace ZOK
