#pragma once
// The game's save records, derived from the gameplay bases: per scene the
// taken teeth, seen cut scenes and relic and cage masks; per level the
// challenges, best times, spot state and passed cage-map doors; for the
// whole save the scores, the world map, the passed doors of every level,
// the returned teeth and the costumes. Registered in the game interface's
// persistent-data factory, through which the bases' maps create them.
//
// Positional: the field order of each SerializeImpl is the save format
// (after the base part). Every reader checks its counts against the bytes
// left and a spot state against its five values; a bad value fails the
// read. A map entry may be null; every walk skips it.
#include "core/container/SafeArray.h"
#include "core/id/ObjectPath.h"
#include "gameplay/gameflow/PersistentGameData.h"

namespace ZOK {

// A world-map spot's state, 32-bit in saves.
enum ESpot_State : int {
    Spot_Closed = 0,
    Spot_Open = 1,
    Spot_Locked = 2,
    Spot_Started = 3,
    Spot_Completed = 4,
};
constexpr u32 SpotStateCount = 5;

// A packed path and the level tag of the level that holds the object.
struct AbsoluteObjectPath {
    AbsoluteObjectPath() : m_levelTag(StringID::InvalidId) {}
    AbsoluteObjectPath(const PackedObjectPath& path, const StringID& levelTag)
        : m_path(path), m_levelTag(levelTag.getId()) {}

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    bool operator==(const AbsoluteObjectPath& o) const { return m_path == o.m_path && m_levelTag == o.m_levelTag; }

    PackedObjectPath m_path;
    u32 m_levelTag;
};

namespace SerializerDetail {
template <>
struct MinBytes<AbsoluteObjectPath> {
    static constexpr u32 value = 16;
};
} // namespace SerializerDetail

typedef SafeArray<PackedObjectPath> PackedObjectPathList;

class Bor_PersistentGameData_ISD : public PersistentGameData_ISD {
    ZOK_DECLARE_CLASS_CRC(Bor_PersistentGameData_ISD, PersistentGameData_ISD)
    ZOK_DECLARE_CREATE_NEW(Bor_PersistentGameData_ISD, MemoryId::mId_Factory)

public:
    Bor_PersistentGameData_ISD() : m_takenRelicMask(0), m_brokenCageMask(0) {}

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Empties the three lists and zeroes both masks.
    void clear() override;
    // The three lists and both masks of other (a scene record of the game's
    // class; nothing for another class or for this record).
    void copyFrom_Base(const PersistentGameData_ISD* other) override;

    // With taken set, appends path unless an equal one is listed; with it
    // clear, removes the equal path, moving the last one into its place.
    static void setIsObjectTaken(PackedObjectPathList& list, const PackedObjectPath& path, int taken);
    static bool isObjectTaken(const PackedObjectPathList& list, const PackedObjectPath& path);
    // The bits a scene's mask holds (the saved word): bit index % 64 of a
    // mask, of which 32 to 63 set and test nothing.
    static constexpr u32 MaskBits = 32;
    static void setMaskBit(u32& mask, u32 index, int set);
    static bool testMaskBit(u32 mask, u32 index);

    PackedObjectPathList m_markedObjects; // kept and saved; nothing adds to it
    PackedObjectPathList m_takenTeeth;
    PackedObjectPathList m_seenCutScenes;
    u32 m_takenRelicMask;
    u32 m_brokenCageMask;
};

// Seven words and a float that the game only clears, copies and saves.
struct Bor_PersistentGameData_LevelTracking {
    u32 m_value0 = 0, m_value1 = 0, m_value2 = 0, m_value3 = 0, m_value4 = 0, m_value5 = 0, m_value6 = 0;
    f32 m_floatValue = 0.f;
};

class Bor_PersistentGameData_Level : public PersistentGameData_Level {
    ZOK_DECLARE_CLASS_CRC(Bor_PersistentGameData_Level, PersistentGameData_Level)
    ZOK_DECLARE_CREATE_NEW(Bor_PersistentGameData_Level, MemoryId::mId_Factory)

public:
    static constexpr u32 NoTime = 0xFFFFFFFFu;

    Bor_PersistentGameData_Level();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The base copy of the scene records, then the level's own fields.
    void copyFrom_Base(const PersistentGameData_Level* other) override;
    // A Bor_PersistentGameData_ISD (memory category 18).
    PersistentGameData_ISD* createNewISD() const override;

    // A copy of other; with keepSeenCutScenes the seen cut scenes of this
    // record's scenes survive, added to the copied ones.
    void setFrom(const Bor_PersistentGameData_Level* other, int keepSeenCutScenes);
    void setLevelHasWarning(int warning) { m_hasWarning = warning; }

    // The OR of the masks over the scene records.
    u32 getBrokenCageMask() const;
    u32 getTakenRelicMask() const;
    // The taken teeth over the scene records.
    u32 getTakenToothCount() const;
    static u32 countBits(unsigned int value);

    PackedObjectPathList m_cageMapDoorsPassed;
    u32 m_challengeMask;
    ESpot_State m_spotState;
    u32 m_bestTimeAttackTime; // seconds; NoTime for none
    u32 m_bestGletAttack;
    i32 m_hasWarning;
    i32 m_skipped;
    Bor_PersistentGameData_LevelTracking m_tracking;
};

struct Bor_PersistentGameData_Score {
    Bor_PersistentGameData_Score() { reset(); }
    void reset();
    SafeArray<u32> m_perPlayer; // four entries
};

struct Bor_PersistentGameData_UniverseTracking {
    Bor_PersistentGameData_UniverseTracking() { reset(); }
    void reset();
    SafeArray<f32> m_floatPerPlayer; // four entries
    SafeArray<u32> m_uintPerPlayer;  // four entries
};

struct Bor_PersistentGameData_WorldMap {
    struct WorldInfo {
        void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
        ESpot_State m_state = Spot_Closed;
        i32 m_hasWarning = 0;
    };

    Bor_PersistentGameData_WorldMap() { reset(); }
    void reset();
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void setCurrentWorld(const ObjectPath& path, const StringID& tag) {
        m_currentWorld = path;
        m_currentWorldTag = tag;
    }
    void setCurrentLevel(const ObjectPath& path, const StringID& tag) {
        m_currentLevel = path;
        m_currentLevelTag = tag;
    }

    Map<StringID, WorldInfo> m_worldInfos;
    ObjectPath m_currentWorld;
    StringID m_currentWorldTag;
    ObjectPath m_currentLevel;
    StringID m_currentLevelTag;
    u32 m_lastBrizzleCount; // not saved
    u32 m_lastToothCount;   // not saved
};

class Bor_PersistentGameData_Universe : public PersistentGameData_Universe {
    ZOK_DECLARE_CLASS_CRC(Bor_PersistentGameData_Universe, PersistentGameData_Universe)
    ZOK_DECLARE_CREATE_NEW(Bor_PersistentGameData_Universe, MemoryId::mId_Factory)

public:
    Bor_PersistentGameData_Universe();

    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    // Back to a new game, keeping the passed doors, the used costumes and
    // the reward session; every level record is deleted.
    void clear() override;
    // A Bor_PersistentGameData_Level (memory category 18).
    PersistentGameData_Level* createNewLevel() const override;

    // The stored level of a tag as the game's class (null when absent,
    // null or of another class).
    const Bor_PersistentGameData_Level* getStoredLevel(const StringID& tag) const;

    // Sums over the stored levels; the stored level of currentTag is
    // replaced by current when both are given.
    u32 getBrokenCageCount() const;
    u32 getTotalTakenToothCount(const Bor_PersistentGameData_Level* current, const StringID& currentTag) const;
    u32 computeBrizzleCount(const Bor_PersistentGameData_Level* current, const StringID& currentTag) const;
    // The returned count becomes the teeth taken over the stored levels.
    void returnTeeth();
    // The same with the live level's records in place of its stored ones
    // (as getTotalTakenToothCount counts them): what a return run during a
    // level hands back.
    void returnTeeth(const Bor_PersistentGameData_Level* current, const StringID& currentTag);
    void addCostumeUsed(const StringID& costume);
    bool isCostumeUsed(const StringID& costume) const;
    void setWorldHasWarning(const StringID& world, int warning) {
        m_worldMap.m_worldInfos[world].m_hasWarning = warning;
    }

    // The challenge bits that earn a Brizzle.
    static constexpr u32 BrizzleChallengeMask = 0x17u;

    Bor_PersistentGameData_Score m_score;
    Bor_PersistentGameData_WorldMap m_worldMap;
    Bor_PersistentGameData_UniverseTracking m_tracking;
    SafeArray<AbsoluteObjectPath> m_passedDoors;
    u32 m_returnedTeethCount;
    StringID m_mainPlayerCostume;
    i32 m_sprintTutorialDisabled;
    u32 m_knownCostumeCount;
    SafeArray<StringID> m_usedCostumes;

private:
    template <class Visit>
    void forEachLevel(const Bor_PersistentGameData_Level* current, const StringID& currentTag, Visit visit) const;
};

} // namespace ZOK
