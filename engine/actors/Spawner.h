#pragma once
// Run-time spawning without file reads. For every spawnable template that a
// loaded object declares (SpawneeGenerator), the spawner keeps one loaded
// prototype actor in a private world together with a snapshot of it taken
// right after it loaded; a spawn clones that snapshot into the target scene.
//
// A declarer that knows how many it will spawn may have that many copies
// read from the snapshot ahead (reserveSpawnees, at its set-up): a spawn
// then takes one instead of reading the snapshot. The read depends on the
// snapshot alone, so a copy taken is what a read at the spawn would give;
// its object id, scene registration, placement and load are the spawn's,
// in the same order as for a copy read then. A spawn with none left reads
// the snapshot as before. Copies are never taken back: a spawned actor's
// components hold its state from the load on and leave with it.
//
// The spawner is made on first use (a declaration or a spawn) and
// terminated by the singletons record at shutdown. Releasing a generator
// never makes it: with no spawner there is nothing to release.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/archive/ArchiveMemory.h"
#include "core/container/SafeArray.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/actors/Actor.h"

namespace ZOK {

class Path;
class ResourceGroup;
class Scene;

// What a gameplay object holds to declare a template it spawns and to spawn
// it. A value: copying adds a reference to the template, destroying removes
// one.
class SpawneeGenerator {
public:
    static constexpr u32 InvalidKey = 0xFFFFFFFFu;

    SpawneeGenerator() : m_spawneeKey(InvalidKey) {}
    // The key is copied; a valid one adds a reference.
    SpawneeGenerator(const SpawneeGenerator& other);
    // Nothing when both keys are equal (itself included); otherwise the new
    // template's count is raised before the old one is released, so two
    // templates that share a prototype never drop it in between.
    SpawneeGenerator& operator=(const SpawneeGenerator& other);
    // Releases the template when a spawner exists.
    ~SpawneeGenerator();

    // A new actor cloned from the prototype, or null (no or unknown key).
    // Makes the spawner when there is none.
    Actor* getSpawnee(Scene* scene, const Vec3d& pos, f32 angle);
    // Copies of the template read ahead, up to count waiting (see above);
    // nothing without a spawner or a key. How many wait afterwards.
    u32 reserveSpawnees(u32 count);

    u32 getKey() const { return m_spawneeKey; }
    bool isValid() const { return m_spawneeKey != InvalidKey; }

private:
    friend class Spawner;
    u32 m_spawneeKey;
};

class Spawner : public TemplateSingleton<Spawner> {
public:
    static constexpr u32 InitialCapacity = 64;
    // The snapshot's write pass.
    static constexpr u32 SnapshotFlags = 0x80;
    // The most copies of one template read ahead.
    static constexpr u32 MaxSpares = 64;

    // One declared template: its prototype, the live declarations and the
    // prototype's snapshot.
    class SpawnerReferenceItem {
    public:
        SpawnerReferenceItem() : m_refCount(0) {}
        // The spares go with the item.
        ~SpawnerReferenceItem();

        // One declaration less; at 0 or below the prototype leaves the root
        // scene (deleted there) and is forgotten. Whether it was the last.
        bool unrefReferenceItem(ObjectRef rootScene);

        ActorRef m_prototype;
        i32 m_refCount;
        ArchiveMemory m_data;
        // Copies read from m_data ahead, in no scene, not loaded.
        SafeArray<Actor*, 8, MemoryId::mId_Gameplay> m_spares;

        ZOK_ENGINE_ALLOCATION()
    };

    // Makes the spawner (memory category 18) with its private world; answers
    // it, or null when it could not be allocated. Callers test exists()
    // first.
    static Spawner* create();
    // When it exists: destroy, then the spawner goes.
    static void terminate();

    // Releases every item and deletes the private world.
    void destroy();

    // See Spawner.cpp. True when the generator holds a key afterwards.
    bool declareNeedsSpawnee(Actor* owner, SpawneeGenerator* gen, const Path& path);
    bool declareNeedsSpawnee(ResourceGroup* group, SpawneeGenerator* gen, const Path& path);
    // One more declaration of a known key; nothing for an unknown one.
    void increaseRefCount(u32 key);
    // One declaration less of the generator's key (kept in the generator).
    void declareNoLongerNeedsSpawnee(SpawneeGenerator* gen);
    // A copy of the key's prototype in the scene, placed and loaded; null
    // for an unknown key or a snapshot that does not read.
    Actor* createSpawnee(Scene* scene, const Vec3d& pos, f32 angle, u32 key);
    // Reads copies of the key's snapshot until count (at most MaxSpares)
    // wait; answers how many wait, 0 for an unknown key.
    u32 reserveSpawnees(u32 key, u32 count);
    // The copies of a key waiting to be spawned.
    u32 getSpareCount(u32 key) const;

    // --- inspection ---
    u32 getItemCount() const { return m_items.size(); }
    // The live declarations of a key, 0 when it has no item.
    i32 getRefCount(u32 key) const;
    // The prototype of a key, or null.
    Actor* getPrototype(u32 key) const;
    // The snapshot of a key's prototype, or null (benchmarks compare a
    // spawn with reading it by hand).
    ArchiveMemory* getSnapshot(u32 key) const;
    const ObjectRef& getWorld() const { return m_world; }
    const ObjectRef& getRootScene() const { return m_rootScene; }

    ZOK_ENGINE_ALLOCATION()

private:
    Spawner();
    ~Spawner();
    Spawner(const Spawner&) = delete;
    Spawner& operator=(const Spawner&) = delete;

    void initialize();
    // Index of the key in m_keys, or -1.
    i32 findKey(u32 key) const;
    SpawnerReferenceItem* findItem(u32 key) const;
    void removeAt(u32 index);

    SafeArray<u32, 8, MemoryId::mId_Gameplay> m_keys;
    SafeArray<SpawnerReferenceItem*, 8, MemoryId::mId_Gameplay> m_items;
    ObjectRef m_world;
    ObjectRef m_rootScene;
};

} // namespace ZOK
