/*
 * Makes copies of actors by template path, from a prototype kept in a world of its own. The first
 * declaration for a path spawns the prototype and serialises it once; createSpawnee then reads a
 * copy from that snapshot or takes one read ahead by reserveSpawnees. Generators hold a key and
 * count as references: copying adds one, destroying drops one, and the last drop removes
 * prototype, spares and snapshot. m_keys and m_items are parallel arrays, so an index found in one
 * is used in the other. No lock is taken here.
 */
#include "engine/actors/Spawner.h"

#include "core/Assert.h"
#include "core/file/Path.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/string/String8.h"
#include "core/thread/ThreadSettings.h"
#include "engine/actors/ActorsManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/ResourceGroup.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"

namespace ZOK {

// --- SpawneeGenerator --------------------------------------------------------

SpawneeGenerator::SpawneeGenerator(const SpawneeGenerator& other) : m_spawneeKey(other.m_spawneeKey) {
    // Without a spawner no item exists that a reference could be added to.
    if (m_spawneeKey != InvalidKey)
        if (Spawner* spawner = Spawner::instance())
            spawner->increaseRefCount(m_spawneeKey);
}

SpawneeGenerator& SpawneeGenerator::operator=(const SpawneeGenerator& other) {
    // Equal keys need no change of count, which also covers self-assignment.
    if (m_spawneeKey == other.m_spawneeKey)
        return *this;
    // No spawner: see the copy constructor.
    if (Spawner* spawner = Spawner::instance()) {
        // The new reference is taken before the old one is dropped. The drop reads this
        // generator's old key, so the key is overwritten only afterwards: going from key 7 to 9,
        // item 9 gains one, item 7 loses one, then 9 is stored.
        if (other.m_spawneeKey != InvalidKey)
            spawner->increaseRefCount(other.m_spawneeKey);
        spawner->declareNoLongerNeedsSpawnee(this);
    }
    m_spawneeKey = other.m_spawneeKey;
    return *this;
}

// Never makes a spawner: generators die during teardown after the spawner
// was terminated, and a new one would build a world then.
SpawneeGenerator::~SpawneeGenerator() {
    if (Spawner* spawner = Spawner::instance())
        spawner->declareNoLongerNeedsSpawnee(this);
}

u32 SpawneeGenerator::reserveSpawnees(u32 count) {
    Spawner* spawner = Spawner::instance();
    return spawner ? spawner->reserveSpawnees(m_spawneeKey, count) : 0;
}

Actor* SpawneeGenerator::getSpawnee(Scene* scene, const Vec3d& pos, f32 angle) {
    Spawner* spawner = Spawner::exists() ? Spawner::instance() : Spawner::create();
    return spawner ? spawner->createSpawnee(scene, pos, angle, m_spawneeKey) : nullptr;
}

// --- SpawnerReferenceItem ----------------------------------------------------

Spawner::SpawnerReferenceItem::~SpawnerReferenceItem() {
    for (u32 i = 0; i < m_spares.size(); ++i)
        delete m_spares[i];
    m_spares.setCapacity(0);
}

// Drops one reference and answers whether the caller must now delete the item. From 2 the count
// falls to 1 and the answer is false; from 1 it falls to 0, the prototype leaves the root scene
// and the answer is true.
bool Spawner::SpawnerReferenceItem::unrefReferenceItem(ObjectRef rootScene) {
    --m_refCount;
    if (m_refCount > 0)
        return false;
    Actor* prototype = m_prototype.getActor();
    Scene* scene = static_cast<Scene*>(rootScene.getObject());
    if (prototype && scene)
        scene->unregisterPickable(prototype, 1);
    m_prototype = ActorRef();
    return true;
}

// --- Spawner -------------------------------------------------------------------

Spawner::Spawner() { setInstance(this); }

Spawner::~Spawner() { clearInstance(this); }

Spawner* Spawner::create() {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "Spawner::create off the main thread");
    ZOK_ASSERT_MSG(!exists(), "Spawner::create with a spawner");
    Spawner* spawner = new (MemoryId::mId_Gameplay) Spawner();
    if (!spawner)
        return nullptr;
    spawner->m_keys.reserve(InitialCapacity);
    spawner->m_items.reserve(InitialCapacity);
    spawner->initialize();
    return spawner;
}

void Spawner::terminate() {
    Spawner* spawner = instance();
    if (!spawner)
        return;
    // The destructor only clears the instance, so the items and the world have to go here, before
    // the delete.
    spawner->destroy();
    spawner->m_keys.setCapacity(0);
    spawner->m_items.setCapacity(0);
    delete spawner;
}

void Spawner::initialize() {
    WorldManager* worlds = WorldManager::instance();
    if (!worlds)
        return;
    m_world = worlds->createAndLoadEmptyWorld(1);
    if (World* world = static_cast<World*>(m_world.getObject()))
        if (Scene* root = world->getRootScene())
            m_rootScene = root->getRef();
}

void Spawner::destroy() {
    World* world = static_cast<World*>(m_world.getObject());
    if (world)
        world->flushPending();
    while (!m_items.empty()) {
        SpawnerReferenceItem* item = m_items[0];
        if (item) {
            // References still held are counted down here: an item with 3 is unreferenced three
            // times, and the third call takes the prototype out.
            while (item->m_refCount >= 1)
                item->unrefReferenceItem(m_rootScene);
            delete item;
        }
        removeAt(0);
    }
    // The world goes after the items, because taking out a prototype needs the root scene.
    if (world) {
        ZOK_ASSERT_MSG(WorldManager::instance(), "the world manager outlives the spawner");
        if (WorldManager* worlds = WorldManager::instance())
            worlds->deleteWorld(world);
    }
    m_world.invalidate();
    m_rootScene.invalidate();
}

i32 Spawner::findKey(u32 key) const {
    for (u32 i = 0; i < m_keys.size(); ++i)
        if (m_keys[i] == key)
            return i32(i);
    return -1;
}

Spawner::SpawnerReferenceItem* Spawner::findItem(u32 key) const {
    const i32 index = findKey(key);
    return index < 0 ? nullptr : m_items[u32(index)];
}

// Both arrays must lose the same index: with keys 7, 9, 12, removing index 0 from m_keys alone
// would pair key 9 with the item of 7.
void Spawner::removeAt(u32 index) {
    m_keys.removeAt(index);
    m_items.removeAt(index);
}

bool Spawner::declareNeedsSpawnee(Actor* owner, SpawneeGenerator* gen, const Path& path) {
    return declareNeedsSpawnee(owner ? owner->getResourceGroup() : nullptr, gen, path);
}

bool Spawner::declareNeedsSpawnee(ResourceGroup* group, SpawneeGenerator* gen, const Path& path) {
    if (!gen)
        return false;
    // A generator that is already bound succeeds at once, without comparing the path or counting
    // again.
    if (gen->m_spawneeKey != SpawneeGenerator::InvalidKey)
        return true;
    const u32 key = path.getStringID();
    const i32 index = findKey(key);
    // A key can be present with a null item; such a slot is refilled below instead of adding a
    // second entry for the key.
    SpawnerReferenceItem* item = index < 0 ? nullptr : m_items[u32(index)];
    if (!item) {
        ActorsManager* actors = ActorsManager::instance();
        Scene* root = static_cast<Scene*>(m_rootScene.getObject());
        if (!actors || !root)
            return false;
        Actor* prototype = actors->spawnActor(Vec3d::Zero, root, path, 1, nullptr);
        if (!prototype)
            return false;
        // A template that did not load gives no prototype worth cloning.
        if (!prototype->getTemplate()) {
            root->unregisterPickable(prototype, 1);
            root->processUnregisterPending();
            return false;
        }
        item = new (MemoryId::mId_Gameplay) SpawnerReferenceItem();
        if (!item) {
            root->unregisterPickable(prototype, 1);
            root->processUnregisterPending();
            return false;
        }
        item->m_prototype = ActorRef(prototype);
        {
            // The snapshot is taken once, when the item is made; later changes to the live
            // prototype do not reach the copies.
            CSerializerObjectBinary serializer(&item->m_data);
            prototype->Serialize(&serializer, ESerializeFlags(SnapshotFlags));
        }
        if (index < 0) {
            // The second push runs only if the first succeeded. If the item fails after its key
            // went in, say 5 keys to 4 items, the key is popped to keep the arrays in step; if the
            // key failed, there is nothing to pop.
            if (!m_keys.push_back(key) || !m_items.push_back(item)) {
                if (m_keys.size() > m_items.size())
                    m_keys.pop_back();
                item->unrefReferenceItem(m_rootScene);
                delete item;
                return false;
            }
        } else {
            m_items[u32(index)] = item;
        }
    }
    ++item->m_refCount;
    Actor* prototype = item->m_prototype.getActor();
    if (!prototype)
        return false;
    if (group)
        if (ResourceGroup* prototypeGroup = prototype->getResourceGroup())
            group->addResource(prototypeGroup, 1, 0);
    // The key is stored last, so a failed declaration leaves the generator unbound.
    gen->m_spawneeKey = key;
    return true;
}

void Spawner::increaseRefCount(u32 key) {
    if (SpawnerReferenceItem* item = findItem(key))
        ++item->m_refCount;
}

// The generator keeps its key here: assignment overwrites it next and a dying generator needs it
// no more. Any other caller must not drop the same reference twice.
void Spawner::declareNoLongerNeedsSpawnee(SpawneeGenerator* gen) {
    if (!gen || gen->m_spawneeKey == SpawneeGenerator::InvalidKey)
        return;
    const i32 index = findKey(gen->m_spawneeKey);
    if (index < 0)
        return;
    SpawnerReferenceItem* item = m_items[u32(index)];
    if (!item)
        return;
    if (item->unrefReferenceItem(m_rootScene)) {
        delete item;
        removeAt(u32(index));
    }
}

Actor* Spawner::createSpawnee(Scene* scene, const Vec3d& pos, f32 angle, u32 key) {
    SpawnerReferenceItem* item = findItem(key);
    if (!item)
        return nullptr;
    Actor* actor = nullptr;
    // Spares are taken from the end, so nothing has to move. A spare was read without a scene and
    // is added to one here, while a fresh read is given the scene directly.
    if (!item->m_spares.empty()) {
        actor = item->m_spares[item->m_spares.size() - 1];
        item->m_spares.pop_back();
        Actor::addReadActorToScene(actor, scene);
    } else {
        // The reads share one archive, so its position is set back to the start before each.
        item->m_data.rewindForReading();
        actor = Actor::createFromDataArchive(item->m_data, scene, 0, 0);
    }
    if (!actor)
        return nullptr;
    actor->setActorFlag(Actor::ActorFlag_Spawned, true);
    actor->setWorldInitialPos(pos);
    actor->forceMove(pos);
    actor->setWorldInitialRot(angle);
    actor->setAngle(angle);
    actor->setRegisterSerializableData(0);
    // A clone is no level data: a saved or cloned scene leaves it out, and
    // whoever removes it destroys it instead of disabling it.
    actor->setSerializable(0);
    actor->resetCurrentInfos();
    // The prototype's name cut at its first "@", then "@", the time and a
    // running counter.
    actor->generateNewUserFriendly(String8());
    // Loading comes after placement and flags, so onLoaded already finds the copy's own values.
    actor->onLoaded(Pickable::HotReload_None);
    return actor;
}

u32 Spawner::reserveSpawnees(u32 key, u32 count) {
    SpawnerReferenceItem* item = findItem(key);
    if (!item)
        return 0;
    if (count > MaxSpares)
        count = MaxSpares;
    // Room is made first for all the spares wanted; on failure the existing ones are kept and
    // counted.
    if (!item->m_spares.reserve(count))
        return item->m_spares.size();
    // The count is a wanted total, not an addition: with 2 spares and count 5, three are read;
    // with count 1, none is read and the answer is 2.
    while (item->m_spares.size() < count) {
        item->m_data.rewindForReading();
        Actor* actor = Actor::readFromDataArchive(item->m_data, 0);
        if (!actor)
            break;
        item->m_spares.push_back(actor);
    }
    return item->m_spares.size();
}

u32 Spawner::getSpareCount(u32 key) const {
    const SpawnerReferenceItem* item = findItem(key);
    return item ? item->m_spares.size() : 0;
}

i32 Spawner::getRefCount(u32 key) const {
    const SpawnerReferenceItem* item = findItem(key);
    return item ? item->m_refCount : 0;
}

// The archive is part of the item, so the pointer ends with the item's last reference.
ArchiveMemory* Spawner::getSnapshot(u32 key) const {
    SpawnerReferenceItem* item = findItem(key);
    return item ? &item->m_data : nullptr;
}

Actor* Spawner::getPrototype(u32 key) const {
    const SpawnerReferenceItem* item = findItem(key);
    return item ? item->m_prototype.getActor() : nullptr;
}

} // namespace ZOK
