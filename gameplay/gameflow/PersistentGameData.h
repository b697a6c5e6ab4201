#pragma once
// The bases of the save records: a universe (the root a save slot stores)
// maps level names to level records, a level maps scene-file names to
// per-scene records. The game derives its own three records from these and
// registers them in the game interface's persistent-data factory, through
// which the maps create their records by class CRC when a save is read.
//
// Positional: a level writes its scene map (count, then per entry "key",
// the record's class CRC under "NAME" and the record), a universe its level
// map the same way, then the reward session in an object group. Derived
// records call the base SerializeImpl first and append their fields.
//
// A map entry may hold null (an entry read with the invalid class CRC, or a
// record whose creation failed): every walk skips it.
#include "core/container/ContainerFwd.h"
#include "core/container/Map.h"
#include "core/id/ObjectId.h"
#include "core/id/StringID.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/SerializeFlags.h"
#include "core/serialize/SerializerObject.h"
#include "engine/managers/RewardManager.h"

namespace ZOK {

class Actor;
class CSerializerObject;
class ObjectFactory;
class Path;

// The durable name of a placed actor: its object id and the hash of the
// chain of sub-scenes that holds it. All ones until set.
struct PackedObjectPath {
    PackedObjectPath() : m_sceneId(StringID::InvalidId) {}
    PackedObjectPath(const ObjectId& id, u32 sceneId) : m_id(id), m_sceneId(sceneId) {}
    // The actor's id; the scene id hashes "|" + each holding sub-scene
    // actor's user-friendly name, innermost first (255 characters at most:
    // a name that does not fit ends the walk). A root-scene actor hashes
    // the empty text.
    explicit PackedObjectPath(const Actor* actor);

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    bool operator==(const PackedObjectPath& o) const { return m_id == o.m_id && m_sceneId == o.m_sceneId; }
    bool operator!=(const PackedObjectPath& o) const { return !(*this == o); }

    // The scene-path text of an actor (see the constructor).
    static void buildScenePathText(const Actor* actor, String8& out);

    ObjectId m_id;
    u32 m_sceneId;
};

namespace SerializerDetail {
template <>
struct MinBytes<PackedObjectPath> {
    static constexpr u32 value = 12;
};
} // namespace SerializerDetail

// The factory the maps create their records through: the game interface's
// persistent-data factory, or null (the serializer's own) without one.
ObjectFactory* persistentDataFactory();

class PersistentGameData_ISD : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(PersistentGameData_ISD, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(PersistentGameData_ISD, MemoryId::mId_Factory)

public:
    ~PersistentGameData_ISD() override {}

    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // Nothing in the base.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {}
    virtual void clear() {}
    virtual void copyFrom_Base(const PersistentGameData_ISD* other) {}

    ZOK_ENGINE_ALLOCATION()
};

class PersistentGameData_Level : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(PersistentGameData_Level, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(PersistentGameData_Level, MemoryId::mId_Factory)

public:
    typedef Map<StringID, PersistentGameData_ISD*> ISDMap;

    PersistentGameData_Level() {}
    ~PersistentGameData_Level() override;
    PersistentGameData_Level(const PersistentGameData_Level&) = delete;
    PersistentGameData_Level& operator=(const PersistentGameData_Level&) = delete;

    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The scene map.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    // destroyContent.
    virtual void clear() { destroyContent(); }
    // Nothing for this record itself; otherwise the scene records of other
    // re-created through createNewISD, each filled by its copyFrom_Base (a
    // null entry of other, or a record that cannot be made, stays a null
    // entry).
    virtual void copyFrom_Base(const PersistentGameData_Level* other);
    // Deletes every scene record and empties the map.
    virtual void destroyContent();
    // A new scene record of the game's class; null in the base.
    virtual PersistentGameData_ISD* createNewISD() const { return nullptr; }

    // The record of a scene file (keyed by its file name without the
    // folder), created and inserted when absent (null inserted when the
    // creation gives null).
    PersistentGameData_ISD* getISD(const Path& sceneFile);
    // The same lookup, creating nothing.
    const PersistentGameData_ISD* getISDConst(const Path& sceneFile) const;
    static StringID sceneKey(const Path& sceneFile);

    const ISDMap& getISDs() const { return m_isds; }
    ISDMap& getISDs() { return m_isds; }

    ZOK_ENGINE_ALLOCATION()

private:
    ISDMap m_isds; // owned, entries may be null
};

class PersistentGameData_Universe : public IRTTIObject {
    ZOK_DECLARE_CLASS_CRC(PersistentGameData_Universe, IRTTIObject)
    ZOK_DECLARE_CREATE_NEW(PersistentGameData_Universe, MemoryId::mId_Factory)

public:
    typedef Map<StringID, PersistentGameData_Level*> LevelMap;

    // The record's format number: a save slot's check word adds it, so a
    // change of the number tells old slots apart even when the layout stays.
    static constexpr u32 Version = 1;

    PersistentGameData_Universe() {}
    ~PersistentGameData_Universe() override;
    PersistentGameData_Universe(const PersistentGameData_Universe&) = delete;
    PersistentGameData_Universe& operator=(const PersistentGameData_Universe&) = delete;

    virtual void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    // The level map, then the reward session in an object group.
    virtual void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);
    // destroyContent.
    virtual void clear() { destroyContent(); }
    // Deletes every level record and empties the map.
    virtual void destroyContent();
    // A new level record of the game's class; null in the base.
    virtual PersistentGameData_Level* createNewLevel() const { return nullptr; }

    // The level record of a level name, created and inserted when absent.
    PersistentGameData_Level* getLevel(const StringID& levelName);

    const LevelMap& getLevels() const { return m_levels; }
    LevelMap& getLevels() { return m_levels; }
    RewardManager::SaveSession& getRewardSession() { return m_rewardSession; }
    const RewardManager::SaveSession& getRewardSession() const { return m_rewardSession; }

    ZOK_ENGINE_ALLOCATION()

private:
    LevelMap m_levels; // owned, entries may be null
    RewardManager::SaveSession m_rewardSession;
};

} // namespace ZOK
