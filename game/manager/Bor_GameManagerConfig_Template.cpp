/*
 * Loads the game-wide settings record with its lists of maps and missions, then answers questions
 * about a map from its tag. Constructors set defaults, SerializeImpl passes the fields through the
 * serializer in a fixed order, and on a data read fillLevelsInfo derives two indices from the map
 * list: tag to position, and tag to the tags that lock it. The per-map getters go through
 * getMapConfig and give a neutral value for an unknown tag. The two threshold getters try the
 * map's own value first, then the mission config matching the map's type. Pointers and references
 * handed out point into the loaded lists, so they must not be kept across another read.
 */
#include "game/manager/Bor_GameManagerConfig_Template.h"

#include "core/archive/ReadFailure.h"
#include "game/manager/Bor_GameIds.h"

namespace ZOK {

namespace {

// The array is sized by SpotStateCount, so a state added to the enum without a row here still
// compiles and leaves a zeroed entry at the end.
const CSerializerObject::EnumValue SpotStates[SpotStateCount] = {
    {Spot_Closed, "Spot_Closed"},   {Spot_Open, "Spot_Open"},           {Spot_Locked, "Spot_Locked"},
    {Spot_Started, "Spot_Started"}, {Spot_Completed, "Spot_Completed"},
};

const CSerializerObject::EnumValue MedalKinds[] = {
    {MedalSlotConfig::Kind_Cage, "Kind_Cage"},
    {MedalSlotConfig::Kind_TimeAttack, "Kind_TimeAttack"},
    {MedalSlotConfig::Kind_GletAttack, "Kind_GletAttack"},
};

// This is the largest i32, so no i32 score can exceed it. It marks a known map without a threshold
// for the rank, whereas an unknown map or rank gives -1.
constexpr i32 NoGletAttackThreshold = 2147483647;

// Getters that return a Path by reference need an object that outlives the call when the tag is
// unknown; a temporary would dangle.
const Path EmptyPath;

// Brackets one record's fields in an object group. The group is closed only if it was opened, and
// when it does not open the record keeps the values it had.
template <class T>
void serializeInGroup(CSerializerObject* serializer, T& record, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        record.SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

} // namespace

void MedalSlotConfig::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializeInGroup(serializer, *this, flags);
}

// What the two values mean depends on the kind. For Kind_TimeAttack they are the first and second
// thresholds, picked by the bool of getTimeAttackThreshold; for Kind_GletAttack,
// getGletAttackThreshold uses m_value1 alone.
void MedalSlotConfig::SerializeImpl(CSerializerObject* serializer, ESerializeFlags) {
    serializer->SerializeEnum(nullptr, m_kind, MedalKinds, u32(sizeof(MedalKinds) / sizeof(MedalKinds[0])));
    serializer->Serialize(nullptr, m_value1);
    serializer->Serialize(nullptr, m_value2);
}

void MissionConfig::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializeInGroup(serializer, *this, flags);
}

// Fields go through without names, so the order of calls is what tells them apart; moving one
// changes how existing data is read. The order of m_medalSlots matters too, because glet attack
// ranks 0 and 1 are found by counting slots.
void MissionConfig::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_type);
    serializer->Serialize(nullptr, m_medalSlots, flags);
    serializer->Serialize(nullptr, m_medalPath);
    serializer->Serialize(nullptr, m_gletAttackThresholdLast);
}

void MapConfig::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    serializeInGroup(serializer, *this, flags);
}

// The call order is the record's layout, as in MissionConfig. A new field in the middle would
// shift the ones after it.
void MapConfig::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    serializer->Serialize(nullptr, m_tag);
    serializer->Serialize(nullptr, m_worldTag);
    serializer->Serialize(nullptr, m_mapType);
    serializer->Serialize(nullptr, m_music);
    serializer->Serialize(nullptr, m_powerUp);
    serializer->SerializeEnum(nullptr, m_defaultState, SpotStates, SpotStateCount);
    // The world map indexes its per-state tables by this value: one outside
    // the five states fails the read (and reads as closed).
    if (serializer->isReading() && u32(m_defaultState) >= SpotStateCount) {
        // The unsigned cast lets one comparison reject negative values as well: -1 becomes
        // 4294967295, far above the last state. The raw value is reported first, because the next
        // line overwrites it.
        serializer->failRead(ReadFailureCause::BadValue, u32(m_defaultState), 4);
        m_defaultState = Spot_Closed;
    }
    serializer->Serialize(nullptr, m_label);
    serializer->Serialize(nullptr, m_titleId);
    serializer->Serialize(nullptr, m_path);
    serializer->Serialize(nullptr, m_loadingScreen);
    serializer->Serialize(nullptr, m_minTeeth);
    serializer->Serialize(nullptr, m_minBrizzles);
    serializer->Serialize(nullptr, m_unlocks, flags);
    serializer->Serialize(nullptr, m_requires, flags);
    serializer->Serialize(nullptr, m_isLastLevel);
    serializer->Serialize(nullptr, m_extraFlag);
    serializer->Serialize(nullptr, m_musicVolume);
    // In these three thresholds and the two time attack ones below, a negative value means the map
    // has none of its own and the mission config decides. Zero counts as a real threshold.
    serializer->Serialize(nullptr, m_gletAttackThreshold0);
    serializer->Serialize(nullptr, m_gletAttackThreshold1);
    serializer->Serialize(nullptr, m_gletAttackThreshold2);
    serializer->Serialize(nullptr, m_timeAttackThreshold);
    serializer->Serialize(nullptr, m_timeAttackThreshold2);
    serializer->Serialize(nullptr, m_richPresenceIndex);
    serializer->Serialize(nullptr, m_noEndLevelRewards);
    serializer->Serialize(nullptr, m_menuToWorldMapDisabled);
    serializer->Serialize(nullptr, m_isSkippable);
}

Bor_GameManagerConfig_Template::Bor_GameManagerConfig_Template() { initGameDefaults(); }

// Neither constructor delegates to the other, so each has to call initGameDefaults itself; a
// further constructor would need to do the same.
Bor_GameManagerConfig_Template::Bor_GameManagerConfig_Template(const Path& path) : GameManagerConfig_Template(path) {
    initGameDefaults();
}

// Gives the plain fields a value before any read, so an object that is never loaded is still
// usable. The hit point defaults are in order: lower bound 1, revive 3, start 5, default maximum
// 8, upper bound 12. Keep that order when changing one.
void Bor_GameManagerConfig_Template::initGameDefaults() {
    m_maxHitPointsLowerBound = 1;
    m_maxHitPointsUpperBound = 12;
    m_startHitPoints = 5;
    m_reviveHitPoints = 3;
    m_defaultMaxHitPoints = 8;
    m_hiddenAreaEntryWaitTime = 3.f;
    m_hiddenAreaWaitTime = 1.f;
    m_checkpointSequenceTime = 3.f;
    m_rewardGletCircleRadius = 1.f;
    m_useSaveSystem = 0;
    m_stargateWaitTime = 2.f;
    m_stargateStartRadius = 4.f;
    m_stargateStartAngleStep = 0.3f;
    m_stargateStartDepthOffset = 3.f;
    m_stargateApproachTimeFactor = 3.f;
    m_stargateCameraOffset = Vec3d(0.f, 0.f, 10.f);
    m_scaleDoorGatherTime = 2.f;
    m_scaleDoorSpringStiffness = 100.f;
    m_scaleDoorSpringDamping = 20.f;
    m_bounceToLayerSpreadRadius = 2.f;
    m_bounceToLayerSpreadAngleStep = 0.3f;
    m_returnTeethOffsetA = Vec3d(0.f, 0.f, 0.f);
    m_returnTeethOffsetB = Vec3d(0.f, 0.f, 0.f);
    m_returnTeethParam = Vec2d(7.f, 1.5f);
    m_sprintTutorialReloads = 5;
    m_sprintTutorialThreshold = 2.f;
    m_restoreDeathFade = GameIds::DefaultFade;
    m_changePageFade = GameIds::DefaultFade;
    m_hiddenAreaFade = GameIds::DefaultFade;
    m_teleportCheatFade = GameIds::DefaultFade;
    m_changeRoomFade = GameIds::DefaultFade;
    m_loadMapFade = GameIds::DefaultFade;
    m_changePageWithAnimFade = GameIds::DefaultFade;
    m_worldMapTeleportFade = GameIds::DefaultFade;
    // Unlike the fades above, these two start with the invalid id, not the default fade.
    m_fxScreenFade = StringID::Invalid;
    m_newGameFade = StringID::Invalid;
    m_worldMapLoadingParam = 0;
    m_deathMaxCountA = 8;
    m_deathMaxCountB = 4;
    m_endGameOffset = Vec3d(0.f, 0.f, 0.f);
}

void Bor_GameManagerConfig_Template::Serialize(CSerializerObject* serializer, ESerializeFlags flags) {
    if (serializer->OpenObjectGroup(nullptr, 0)) {
        SerializeImpl(serializer, flags);
        serializer->CloseObjectGroup();
    }
}

void Bor_GameManagerConfig_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    // The base class fields come first in the record, so this call must stay ahead of the fields
    // below.
    GameManagerConfig_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_maxHitPointsLowerBound);
    serializer->Serialize(nullptr, m_maxHitPointsUpperBound);
    serializer->Serialize(nullptr, m_startHitPoints);
    serializer->Serialize(nullptr, m_reviveHitPoints);
    serializer->Serialize(nullptr, m_defaultMaxHitPoints);
    serializer->Serialize(nullptr, m_hiddenAreaEntryWaitTime);
    serializer->Serialize(nullptr, m_hiddenAreaWaitTime);
    serializer->Serialize(nullptr, m_checkpointSequenceTime);
    serializer->Serialize(nullptr, m_rewardGletPath);
    serializer->Serialize(nullptr, m_rewardGletCircleRadius);
    serializer->Serialize(nullptr, m_rewardHeartPath);
    serializer->Serialize(nullptr, m_gletMusicConfigPath);
    serializer->Serialize(nullptr, m_extraPath);
    serializer->Serialize(nullptr, m_useSaveSystem);
    serializer->Serialize(nullptr, m_stargateWaitTime);
    serializer->Serialize(nullptr, m_stargateStartRadius);
    serializer->Serialize(nullptr, m_stargateStartAngleStep);
    serializer->Serialize(nullptr, m_stargateStartDepthOffset);
    serializer->Serialize(nullptr, m_stargateApproachTimeFactor);
    serializer->Serialize(nullptr, m_stargateCameraOffset);
    serializer->Serialize(nullptr, m_scaleDoorGatherTime);
    serializer->Serialize(nullptr, m_scaleDoorSpringStiffness);
    serializer->Serialize(nullptr, m_scaleDoorSpringDamping);
    serializer->Serialize(nullptr, m_bounceToLayerSpreadRadius);
    serializer->Serialize(nullptr, m_bounceToLayerSpreadAngleStep);
    serializer->Serialize(nullptr, m_returnTeethOffsetA);
    serializer->Serialize(nullptr, m_returnTeethOffsetB);
    serializer->Serialize(nullptr, m_returnTeethParam);
    m_powerUps.Serialize(serializer, flags);
    serializer->Serialize(nullptr, m_maps, flags);
    serializer->Serialize(nullptr, m_missions, flags);
    // The indices are built only when data is being read, and only after m_maps has been filled.
    // With the no-fixups property they stay as they were, so on a fresh object tag lookups find
    // nothing even though the maps are loaded.
    if ((flags & ESerializeFlag_DataRead) && !serializer->hasProperty(SerializerProperty_NoLoadFixups))
        fillLevelsInfo();
    serializer->Serialize(nullptr, m_sprintTutorialReloads);
    serializer->Serialize(nullptr, m_sprintTutorialThreshold);
    serializer->Serialize(nullptr, m_restoreDeathFade);
    serializer->Serialize(nullptr, m_changePageFade);
    serializer->Serialize(nullptr, m_hiddenAreaFade);
    serializer->Serialize(nullptr, m_teleportCheatFade);
    serializer->Serialize(nullptr, m_changeRoomFade);
    serializer->Serialize(nullptr, m_loadMapFade);
    serializer->Serialize(nullptr, m_changePageWithAnimFade);
    serializer->Serialize(nullptr, m_worldMapTeleportFade);
    serializer->Serialize(nullptr, m_fxScreenFade);
    serializer->Serialize(nullptr, m_newGameFade);
    serializer->Serialize(nullptr, m_startWorldPath);
    serializer->Serialize(nullptr, m_worldMapLoadingParam);
    serializer->Serialize(nullptr, m_deathMaxCountA);
    serializer->Serialize(nullptr, m_deathMaxCountB);
    serializer->Serialize(nullptr, m_endGameOffset);
    // A record that failed anywhere keeps no list half read.
    if (serializer->isReading() && serializer->hasFailed()) {
        // The check sits at the end so that a failure in the fields after the lists is caught too.
        // Both indices are emptied along with m_maps because they were derived from it; plain
        // fields keep whatever they hold by then.
        deletePlayerIDInfos();
        m_maps.clear();
        m_missions.clear();
        m_mapIndexByTag.clear();
        m_lockConditions.clear();
    }
}

// The indices are rebuilt from scratch, so that a second read of the same
// record leaves no entry of the first behind and no lock listed twice.
void Bor_GameManagerConfig_Template::fillLevelsInfo() {
    m_mapIndexByTag.clear();
    m_lockConditions.clear();
    for (u32 i = 0; i < u32(m_maps.size()); ++i) {
        const MapConfig& map = m_maps[i];
        // When two maps share a tag the first one wins, and the later one adds neither its unlocks
        // nor its requirements.
        if (m_mapIndexByTag.find(map.m_tag) != m_mapIndexByTag.end())
            continue;
        m_mapIndexByTag[map.m_tag] = i;
        // Locks can be declared from either end and are merged under the locked map's tag. If A
        // unlocks B, and B requires C, the list for B becomes A, C when A comes first in m_maps.
        // An unlocked tag gets a list even if no map carries it.
        for (const StringID& unlocked : map.m_unlocks)
            if (unlocked.isValid())
                m_lockConditions[unlocked].push_back(map.m_tag);
        for (const StringID& required : map.m_requires)
            if (required.isValid())
                m_lockConditions[map.m_tag].push_back(required);
    }
}

const MapConfig* Bor_GameManagerConfig_Template::getMapConfig(const StringID& tag) const {
    const auto it = m_mapIndexByTag.find(tag);
    // The position is checked against the current list, since the index is not rebuilt on every
    // read. A leftover position 7 with only 5 maps gives null, not an access past the end.
    if (it == m_mapIndexByTag.end() || it->second >= u32(m_maps.size()))
        return nullptr;
    return &m_maps[it->second];
}

// The reference points into m_maps or to the shared EmptyPath; copy it if it must survive a
// reload.
const Path& Bor_GameManagerConfig_Template::getLevelPath(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_path : EmptyPath;
}

const Path& Bor_GameManagerConfig_Template::getLoadingScreen(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_loadingScreen : EmptyPath;
}

StringID Bor_GameManagerConfig_Template::getMapConfigType(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_mapType : StringID::Invalid;
}

StringID Bor_GameManagerConfig_Template::getLevelWorldTag(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_worldTag : StringID::Invalid;
}

LocalisationId Bor_GameManagerConfig_Template::getTitleId(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_titleId : LocalisationId();
}

StringID Bor_GameManagerConfig_Template::getMapConfigMusic(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_music : StringID::Invalid;
}

// Zero is returned both for an unknown tag and for a map that asks for none; use getMapConfig to
// tell them apart.
u32 Bor_GameManagerConfig_Template::getMinTeeth(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_minTeeth : 0;
}

u32 Bor_GameManagerConfig_Template::getMinBrizzles(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_minBrizzles : 0;
}

// An unknown map reads as closed, the same state a bad stored value falls back to.
ESpot_State Bor_GameManagerConfig_Template::getDefaultState(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_defaultState : Spot_Closed;
}

i32 Bor_GameManagerConfig_Template::isLastLevel(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_isLastLevel : 0;
}

i32 Bor_GameManagerConfig_Template::isSkippable(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_isSkippable : 0;
}

Volume Bor_GameManagerConfig_Template::getMusicVolume(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_musicVolume : Volume(1.f);
}

// The stored flag says disabled, so it is inverted here. An unknown tag therefore gives true.
bool Bor_GameManagerConfig_Template::isMenuToWMEnable(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return !(map && map->m_menuToWorldMapDisabled);
}

u32 Bor_GameManagerConfig_Template::getRichPresenceIndex(const StringID& tag) const {
    const MapConfig* map = getMapConfig(tag);
    return map ? map->m_richPresenceIndex : 0;
}

// Two passes let an exact match anywhere in the list beat the default mission, even if the default
// is listed earlier. With fallback 0, only an exact match counts. Null remains possible with the
// fallback on, when there is no default mission either.
const MissionConfig* Bor_GameManagerConfig_Template::findMissionConfigByType(const StringID& mapType,
                                                                             i32 fallback) const {
    for (const MissionConfig& mission : m_missions)
        if (mission.m_type == mapType)
            return &mission;
    if (!fallback)
        return nullptr;
    for (const MissionConfig& mission : m_missions)
        if (mission.m_type == GameIds::DefaultMissionType)
            return &mission;
    return nullptr;
}

i32 Bor_GameManagerConfig_Template::getTimeAttackThreshold(const StringID& tag, bool second) const {
    const MapConfig* map = getMapConfig(tag);
    if (!map)
        return -1;
    // The map's own value wins if it is zero or more. For example, with -1 stored and a mission
    // whose first time attack slot holds 90 and 60, the result is 90, or 60 when second is true.
    const i32 own = second ? map->m_timeAttackThreshold2 : map->m_timeAttackThreshold;
    if (own >= 0)
        return own;
    const MissionConfig* mission = findMissionConfigByType(map->m_mapType, 1);
    if (!mission)
        return -1;
    for (const MedalSlotConfig& slot : mission->m_medalSlots)
        if (slot.m_kind == MedalSlotConfig::Kind_TimeAttack)
            return second ? slot.m_value2 : slot.m_value1;
    return -1;
}

i32 Bor_GameManagerConfig_Template::getGletAttackThreshold(const StringID& tag, u32 rank) const {
    const MapConfig* map = getMapConfig(tag);
    // There are three ranks: any other has no score, from the map or its
    // mission.
    if (!map || rank > 2)
        return -1;
    const i32 own = rank == 0   ? map->m_gletAttackThreshold0
                    : rank == 1 ? map->m_gletAttackThreshold1
                                : map->m_gletAttackThreshold2;
    if (own >= 0)
        return own;
    const MissionConfig* mission = findMissionConfigByType(map->m_mapType, 1);
    if (!mission)
        return NoGletAttackThreshold;
    // Rank 2 has its own field in the mission, so the slots are searched only for ranks 0 and 1.
    if (rank == 2)
        return mission->m_gletAttackThresholdLast;
    // Counts only glet attack slots, so slots of other kinds may sit between them. With slots
    // cage, glet 100, time attack, glet 200, rank 1 skips the cage, passes glet 100 as number 0,
    // skips the time attack and returns 200.
    u32 seen = 0;
    for (const MedalSlotConfig& slot : mission->m_medalSlots) {
        if (slot.m_kind != MedalSlotConfig::Kind_GletAttack)
            continue;
        if (seen == rank)
            return slot.m_value1;
        ++seen;
    }
    return NoGletAttackThreshold;
}

// Null means nothing locks the tag. The lookup uses find because operator[] would add an empty
// list; fillLevelsInfo creates a list only when it has an entry to put in it.
const Vector<StringID>* Bor_GameManagerConfig_Template::getLockConditions(const StringID& tag) const {
    const auto it = m_lockConditions.find(tag);
    return it == m_lockConditions.end() ? nullptr : &it->second;
}

} // namespace ZOK
