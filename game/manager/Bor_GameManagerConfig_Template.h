#pragma once
// The game's configuration ("gameconfig"): the generic configuration's
// fields, then the game's own: hit-point rules, reward actors, the tunings of
// the transition sequences, the power-up tunings, one MapConfig per level tag
// and one MissionConfig per map type. Positional: the field order of each
// SerializeImpl is the file format.
//
// Read once through the template database and shared read-only. After the
// missions are read (unless the serializer asks for no load fix-ups) the
// tag index and the lock conditions are built; the lookups go through them.
//
// Bad data: every array count is checked against the bytes left, and a
// spot's default state outside its five values fails the read.
#include "core/container/Map.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/LocalisationId.h"
#include "core/id/ObjectPath.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/object/ClassCRC.h"
#include "core/serialize/SerializerObject.h"
#include "core/sound/Volume.h"
#include "core/string/String8.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_PowerUpManager_Template.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"

namespace ZOK {

// One Brizzle medal a level of a mission's type offers.
struct MedalSlotConfig {
    // The declared kinds; the medal behaviour also accepts 3.
    enum EKind : int {
        Kind_Cage = 0,
        Kind_TimeAttack = 1,
        Kind_GletAttack = 2,
    };

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    EKind m_kind = Kind_Cage;
    i32 m_value1 = 0; // cage index (kind 0), first threshold (kinds 1 and 2)
    i32 m_value2 = 0; // second time-attack threshold
};

// The medals of one map type.
struct MissionConfig {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_type;
    Vector<MedalSlotConfig> m_medalSlots; // in display order
    Path m_medalPath;
    i32 m_gletAttackThresholdLast = 2147483647; // rank 2 when the map sets none
};

// One level or world spot, keyed by its tag.
struct MapConfig {
    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    StringID m_tag;
    StringID m_worldTag;
    StringID m_mapType; // GameIds::WorldMapType: a world spot; else selects a mission
    StringID m_music;
    StringID m_powerUp; // enabled for every player once the spot is completed
    ESpot_State m_defaultState = Spot_Closed;
    String8 m_label; // kept, not consulted
    LocalisationId m_titleId;
    Path m_path;
    Path m_loadingScreen;
    u32 m_minTeeth = 0;
    u32 m_minBrizzles = 0;
    Vector<StringID> m_unlocks;  // spots locked until this one is completed
    Vector<StringID> m_requires; // spots to complete before this one opens
    i32 m_isLastLevel = 0;
    i32 m_extraFlag = 0; // kept, not consulted
    Volume m_musicVolume;
    i32 m_gletAttackThreshold0 = -1; // -1: the mission's
    i32 m_gletAttackThreshold1 = -1;
    i32 m_gletAttackThreshold2 = -1;
    i32 m_timeAttackThreshold = -1; // -1: the mission's
    i32 m_timeAttackThreshold2 = -1;
    u32 m_richPresenceIndex = 0;
    i32 m_noEndLevelRewards = 0;
    i32 m_menuToWorldMapDisabled = 0;
    i32 m_isSkippable = 1;
};

// Least stream bytes of one record, so that a count read from the data is
// checked against the bytes left before anything is allocated.
namespace SerializerDetail {
template <>
struct MinBytes<MedalSlotConfig> {
    static constexpr u32 value = 12;
};
template <>
struct MinBytes<MissionConfig> {
    static constexpr u32 value = 24;
};
template <>
struct MinBytes<MapConfig> {
    static constexpr u32 value = 120;
};
} // namespace SerializerDetail

class Bor_GameManagerConfig_Template : public GameManagerConfig_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_GameManagerConfig_Template, GameManagerConfig_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_GameManagerConfig_Template, MemoryId::mId_Factory)

public:
    Bor_GameManagerConfig_Template();
    explicit Bor_GameManagerConfig_Template(const Path& path);

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags) override;
    // The base's fields, then the 48 of the game. A read that fails keeps
    // no identity, map, mission or index.
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    // Rebuilds the tag index (first record of a tag wins) and the lock
    // conditions from the maps.
    void fillLevelsInfo();

    // --- lookups by level tag; each answers its default without a record ---
    const MapConfig* getMapConfig(const StringID& tag) const; // null
    const Path& getLevelPath(const StringID& tag) const;      // empty path
    const Path& getLoadingScreen(const StringID& tag) const;  // empty path
    StringID getMapConfigType(const StringID& tag) const;     // invalid id
    StringID getLevelWorldTag(const StringID& tag) const;     // invalid id
    LocalisationId getTitleId(const StringID& tag) const;     // invalid id
    StringID getMapConfigMusic(const StringID& tag) const;    // invalid id
    u32 getMinTeeth(const StringID& tag) const;               // 0
    u32 getMinBrizzles(const StringID& tag) const;            // 0
    ESpot_State getDefaultState(const StringID& tag) const;   // closed
    i32 isLastLevel(const StringID& tag) const;               // 0
    i32 isSkippable(const StringID& tag) const;               // 0
    Volume getMusicVolume(const StringID& tag) const;         // 1.0
    bool isMenuToWMEnable(const StringID& tag) const;         // true
    u32 getRichPresenceIndex(const StringID& tag) const;      // 0

    // The first mission of that type; with fallback non-zero and none of
    // that type, the first of the default mission type; else null.
    const MissionConfig* findMissionConfigByType(const StringID& mapType, i32 fallback) const;

    // The map's time-attack time (its second value when second), when it is
    // 0 or more; else the first time-attack slot of its mission; -1 without
    // a map record, a mission or a slot.
    i32 getTimeAttackThreshold(const StringID& tag, bool second) const;
    // The map's Glet-attack score of rank 0, 1 or 2, when it is 0 or more;
    // else the mission's (rank 2: its last threshold; ranks 0 and 1: the
    // rank-th Glet-attack slot); -1 without a map record or for a rank above
    // 2, 2147483647 without a mission or slot.
    i32 getGletAttackThreshold(const StringID& tag, u32 rank) const;

    // The spots that must be completed before tag opens; null when none.
    const Vector<StringID>* getLockConditions(const StringID& tag) const;
    const Map<StringID, u32>& getMapIndexByTag() const { return m_mapIndexByTag; }
    const Map<StringID, Vector<StringID>>& getLockConditionsMap() const { return m_lockConditions; }

    u32 getMapCount() const { return u32(m_maps.size()); }
    u32 getMissionCount() const { return u32(m_missions.size()); }
    const Vector<MapConfig>& getMaps() const { return m_maps; }
    const Vector<MissionConfig>& getMissions() const { return m_missions; }
    const Bor_PowerUpManager_Template& getPowerUps() const { return m_powerUps; }

    u32 getMaxHitPointsLowerBound() const { return m_maxHitPointsLowerBound; }
    u32 getMaxHitPointsUpperBound() const { return m_maxHitPointsUpperBound; }
    u32 getStartHitPoints() const { return m_startHitPoints; }
    u32 getReviveHitPoints() const { return m_reviveHitPoints; }
    u32 getDefaultMaxHitPoints() const { return m_defaultMaxHitPoints; }
    i32 getUseSaveSystem() const { return m_useSaveSystem; }

    // The fields are public for the writers of tools and tests.
    u32 m_maxHitPointsLowerBound;           // 1
    u32 m_maxHitPointsUpperBound;           // 2
    u32 m_startHitPoints;                   // 3
    u32 m_reviveHitPoints;                  // 4
    u32 m_defaultMaxHitPoints;              // 5
    f32 m_hiddenAreaEntryWaitTime;          // 6
    f32 m_hiddenAreaWaitTime;               // 7
    f32 m_checkpointSequenceTime;           // 8
    Path m_rewardGletPath;                  // 9
    f32 m_rewardGletCircleRadius;           // 10
    Path m_rewardHeartPath;                 // 11
    Path m_gletMusicConfigPath;             // 12
    Path m_extraPath;                       // 13, kept, not consulted
    i32 m_useSaveSystem;                    // 14
    f32 m_stargateWaitTime;                 // 15
    f32 m_stargateStartRadius;              // 16
    f32 m_stargateStartAngleStep;           // 17
    f32 m_stargateStartDepthOffset;         // 18
    f32 m_stargateApproachTimeFactor;       // 19
    Vec3d m_stargateCameraOffset;           // 20
    f32 m_scaleDoorGatherTime;              // 21
    f32 m_scaleDoorSpringStiffness;         // 22
    f32 m_scaleDoorSpringDamping;           // 23
    f32 m_bounceToLayerSpreadRadius;        // 24
    f32 m_bounceToLayerSpreadAngleStep;     // 25
    Vec3d m_returnTeethOffsetA;             // 26
    Vec3d m_returnTeethOffsetB;             // 27
    Vec2d m_returnTeethParam;               // 28
    Bor_PowerUpManager_Template m_powerUps; // 29
    Vector<MapConfig> m_maps;               // 30
    Vector<MissionConfig> m_missions;       // 31
    u32 m_sprintTutorialReloads;            // 32
    f32 m_sprintTutorialThreshold;          // 33
    StringID m_restoreDeathFade;            // 34
    StringID m_changePageFade;              // 35
    StringID m_hiddenAreaFade;              // 36
    StringID m_teleportCheatFade;           // 37
    StringID m_changeRoomFade;              // 38
    StringID m_loadMapFade;                 // 39
    StringID m_changePageWithAnimFade;      // 40
    StringID m_worldMapTeleportFade;        // 41
    StringID m_fxScreenFade;                // 42
    StringID m_newGameFade;                 // 43
    ObjectPath m_startWorldPath;            // 44
    u32 m_worldMapLoadingParam;             // 45
    u32 m_deathMaxCountA;                   // 46
    u32 m_deathMaxCountB;                   // 47
    Vec3d m_endGameOffset;                  // 48

private:
    void initGameDefaults();

    Map<StringID, u32> m_mapIndexByTag;
    Map<StringID, Vector<StringID>> m_lockConditions;
};

} // namespace ZOK
