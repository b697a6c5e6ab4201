// The game's configuration: its fields after the generic configuration's,
// the map and mission records, the indices built on load and the lookups by
// level tag.
#include "game/manager/Bor_GameManagerConfig_Template.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "game/manager/Bor_GameIds.h"
#include "game/registration/Bor_Registration.h"
#include "support/Bytes.h"
#include "tests/engine/templates/TemplateTestSupport.h"

// A named namespace: the unity build joins this file with others.
namespace gameconfigtest {

using namespace ZOK;
using testsupport::Bytes;
using testsupport::putBE32;
using testsupport::putBEF32;
using testsupport::readRecord;
using testsupport::writeRecord;

// Both ids are checked while compiling, so renaming the class or changing the text behind
// DefaultFade stops the build before a test runs. The class CRC is the hash of the class name's
// text, which ties the name to the id.
static_assert(Bor_GameManagerConfig_Template::GetClassCRCStatic() == ClassCRC::hash("Bor_GameManagerConfig_Template"));
static_assert(GameIds::DefaultFade.getId() == ClassCRC::hash("Fade_Default"));

// A read with the serializer's properties (4: no load fix-ups).
testsupport::ReadResult readWith(Bor_GameManagerConfig_Template& config, const Bytes& bytes, u32 properties) {
    // The archive is given the size of the bytes, so a read that runs short shows up as a failure
    // and one that stops early as bytes left over.
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    // The new properties are ORed into those the serializer starts with. Assigning them alone
    // would drop its defaults and make this read differ from readRecord in more than the one
    // property.
    s.setProperties(s.getProperties() | properties);
    config.Serialize(&s, ESerializeFlag_DataRead);
    return {s.hasFailed(), archive.getBytesLeft()};
}

// Reads like readRecord but returns the serializer's failure record: the cause, the offending
// value and its offset. The configuration stays with the caller, who can then check what a failed
// read left in it.
ReadFailure failureOf(Bor_GameManagerConfig_Template& config, const Bytes& bytes) {
    ArchiveMemory archive(bytes.data(), u32(bytes.size()));
    CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ESerializeFlag_DataRead);
    return s.getReadFailure();
}

// Builds a map with just its tag and its two lists set. The rest keeps the record defaults, so its
// thresholds are -1 and a query on such a map goes on to its mission. The lists hold the hashed
// tags, in the order given.
MapConfig makeMap(const char* tag, std::vector<const char*> unlocks = {}, std::vector<const char*> requires_ = {}) {
    MapConfig map;
    map.m_tag = StringID(tag);
    for (const char* t : unlocks)
        map.m_unlocks.push_back(StringID(t));
    for (const char* t : requires_)
        map.m_requires.push_back(StringID(t));
    return map;
}

// The second value matters to a time-attack slot, which carries two thresholds:
// slot(Kind_TimeAttack, 60, 90) answers 60 for the first and 90 for the second. A Glet-attack slot
// is read through its first value.
MedalSlotConfig slot(MedalSlotConfig::EKind kind, i32 value1, i32 value2 = 0) {
    MedalSlotConfig s;
    s.m_kind = kind;
    s.m_value1 = value1;
    s.m_value2 = value2;
    return s;
}

// Every field away from its default, the generic ones included.
void fillConfig(Bor_GameManagerConfig_Template& c) {
    // The first three assignments belong to the generic configuration. They are filled too because
    // its fields come first in the record, and a slip there would shift everything that follows.
    c.m_menus = {String("menus/main_menu.isc")};
    c.m_baseMap = Path("maps/base.isc");
    c.m_screenTransitionDuration = 0.5f;
    c.m_maxHitPointsLowerBound = 2;
    c.m_maxHitPointsUpperBound = 10;
    c.m_startHitPoints = 4;
    c.m_reviveHitPoints = 2;
    c.m_defaultMaxHitPoints = 6;
    c.m_hiddenAreaEntryWaitTime = 3.5f;
    c.m_hiddenAreaWaitTime = 1.5f;
    c.m_checkpointSequenceTime = 2.5f;
    c.m_rewardGletPath = Path("actor/glet.act");
    c.m_rewardGletCircleRadius = 1.25f;
    c.m_rewardHeartPath = Path("actor/heart.act");
    c.m_gletMusicConfigPath = Path("sound/glet.mus");
    c.m_extraPath = Path("extra/extra.bin");
    c.m_useSaveSystem = 1;
    c.m_stargateWaitTime = 2.25f;
    c.m_stargateStartRadius = 4.5f;
    c.m_stargateStartAngleStep = 0.35f;
    c.m_stargateStartDepthOffset = 3.5f;
    c.m_stargateApproachTimeFactor = 3.25f;
    c.m_stargateCameraOffset = Vec3d(1.f, 2.f, 11.f);
    c.m_scaleDoorGatherTime = 2.5f;
    c.m_scaleDoorSpringStiffness = 90.f;
    c.m_scaleDoorSpringDamping = 21.f;
    c.m_bounceToLayerSpreadRadius = 2.5f;
    c.m_bounceToLayerSpreadAngleStep = 0.4f;
    c.m_returnTeethOffsetA = Vec3d(1.f, 0.f, 0.f);
    c.m_returnTeethOffsetB = Vec3d(0.f, 1.f, 0.f);
    c.m_returnTeethParam = Vec2d(6.f, 1.f);
    c.m_powerUps.m_ammoA = 4;
    c.m_powerUps.m_ammoB = 5;
    c.m_powerUps.m_ammoC = 6;
    // One tag in each list gives both kinds of lock a source: level_a becomes a condition of
    // level_b, and world_01 a condition of level_a.
    MapConfig level = makeMap("level_a", {"level_b"}, {"world_01"});
    level.m_worldTag = StringID("world_01");
    level.m_mapType = StringID("Mission_Race");
    level.m_music = StringID("music_a");
    level.m_powerUp = StringID("powerup_a");
    level.m_defaultState = Spot_Completed;
    level.m_label = String8("Level A");
    level.m_titleId = LocalisationId(42);
    level.m_path = Path("world/a/level_a.isc");
    level.m_loadingScreen = Path("world/a/loading.isc");
    level.m_minTeeth = 3;
    level.m_minBrizzles = 7;
    level.m_isLastLevel = 1;
    level.m_extraFlag = 1;
    level.m_musicVolume = Volume(0.5f);
    // Three different values of 0 or more, so the map's own thresholds win over the mission's and
    // a mixed-up rank shows.
    level.m_gletAttackThreshold0 = 10;
    level.m_gletAttackThreshold1 = 20;
    level.m_gletAttackThreshold2 = 30;
    level.m_timeAttackThreshold = 40;
    level.m_timeAttackThreshold2 = 50;
    level.m_richPresenceIndex = 9;
    level.m_noEndLevelRewards = 1;
    level.m_menuToWorldMapDisabled = 1;
    // Set to 0 because the record default is 1. Leaving it at 1 would let a reader that skips the
    // field pass.
    level.m_isSkippable = 0;
    // The second map keeps its thresholds at -1 and shares the mission type of the first, so its
    // queries fall through to the mission below. The database test relies on this.
    MapConfig second = makeMap("level_b");
    second.m_mapType = StringID("Mission_Race");
    c.m_maps = {level, second};
    MissionConfig mission;
    mission.m_type = StringID("Mission_Race");
    mission.m_medalSlots = {slot(MedalSlotConfig::Kind_Cage, 1), slot(MedalSlotConfig::Kind_TimeAttack, 60, 90),
                            slot(MedalSlotConfig::Kind_GletAttack, 100), MedalSlotConfig()};
    // The cast stores the raw number 3, set apart from the three named kinds used above it. A
    // kind, unlike a map's default state, is not refused for its value here, and the round trip
    // expects 3 back.
    mission.m_medalSlots.back().m_kind = MedalSlotConfig::EKind(3);
    mission.m_medalPath = Path("actor/medal.act");
    mission.m_gletAttackThresholdLast = 500;
    c.m_missions = {mission};
    c.m_sprintTutorialReloads = 6;
    c.m_sprintTutorialThreshold = 2.5f;
    c.m_restoreDeathFade = StringID("fade_1");
    c.m_changePageFade = StringID("fade_2");
    c.m_hiddenAreaFade = StringID("fade_3");
    c.m_teleportCheatFade = StringID("fade_4");
    c.m_changeRoomFade = StringID("fade_5");
    c.m_loadMapFade = StringID("fade_6");
    c.m_changePageWithAnimFade = StringID("fade_7");
    c.m_worldMapTeleportFade = StringID("fade_8");
    c.m_fxScreenFade = StringID("fade_9");
    c.m_newGameFade = StringID("fade_10");
    c.m_startWorldPath.fromString("world_01");
    c.m_worldMapLoadingParam = 2;
    c.m_deathMaxCountA = 9;
    c.m_deathMaxCountB = 5;
    c.m_endGameOffset = Vec3d(0.f, 0.f, 1.f);
}

// Pins the default of each listed field by value, then checks the defaults as bytes. The second
// half ties the two constructors and the reader to the same record, so a default changed in one
// place alone is noticed.
TEST(Bor_GameManagerConfigTest, DefaultsAndTheirRoundTrip) {
    Bor_GameManagerConfig_Template c;
    EXPECT_EQ(c.m_maxHitPointsLowerBound, 1u);
    EXPECT_EQ(c.m_maxHitPointsUpperBound, 12u);
    EXPECT_EQ(c.m_startHitPoints, 5u);
    EXPECT_EQ(c.m_reviveHitPoints, 3u);
    EXPECT_EQ(c.m_defaultMaxHitPoints, 8u);
    EXPECT_EQ(c.m_hiddenAreaEntryWaitTime, 3.f);
    EXPECT_EQ(c.m_hiddenAreaWaitTime, 1.f);
    EXPECT_EQ(c.m_checkpointSequenceTime, 3.f);
    EXPECT_TRUE(c.m_rewardGletPath.isEmpty());
    EXPECT_EQ(c.m_rewardGletCircleRadius, 1.f);
    EXPECT_EQ(c.m_useSaveSystem, 0);
    EXPECT_EQ(c.m_stargateWaitTime, 2.f);
    EXPECT_EQ(c.m_stargateStartRadius, 4.f);
    EXPECT_EQ(c.m_stargateStartAngleStep, 0.3f);
    EXPECT_EQ(c.m_stargateStartDepthOffset, 3.f);
    EXPECT_EQ(c.m_stargateApproachTimeFactor, 3.f);
    EXPECT_EQ(c.m_stargateCameraOffset, Vec3d(0.f, 0.f, 10.f));
    EXPECT_EQ(c.m_scaleDoorGatherTime, 2.f);
    EXPECT_EQ(c.m_scaleDoorSpringStiffness, 100.f);
    EXPECT_EQ(c.m_scaleDoorSpringDamping, 20.f);
    EXPECT_EQ(c.m_bounceToLayerSpreadRadius, 2.f);
    EXPECT_EQ(c.m_bounceToLayerSpreadAngleStep, 0.3f);
    EXPECT_EQ(c.m_returnTeethParam, Vec2d(7.f, 1.5f));
    EXPECT_EQ(c.m_powerUps.m_ammoA, 3u);
    EXPECT_EQ(c.m_powerUps.m_ammoB, 3u);
    EXPECT_EQ(c.m_powerUps.m_ammoC, 2u);
    EXPECT_EQ(c.getMapCount(), 0u);
    EXPECT_EQ(c.getMissionCount(), 0u);
    EXPECT_EQ(c.m_sprintTutorialReloads, 5u);
    EXPECT_EQ(c.m_sprintTutorialThreshold, 2.f);
    for (const StringID* fade :
         {&c.m_restoreDeathFade, &c.m_changePageFade, &c.m_hiddenAreaFade, &c.m_teleportCheatFade, &c.m_changeRoomFade,
          &c.m_loadMapFade, &c.m_changePageWithAnimFade, &c.m_worldMapTeleportFade})
        EXPECT_EQ(*fade, GameIds::DefaultFade);
    // These two fades differ from the eight in the loop: they start invalid and not as the default
    // fade. Moving them into the loop would fail.
    EXPECT_FALSE(c.m_fxScreenFade.isValid());
    EXPECT_FALSE(c.m_newGameFade.isValid());
    EXPECT_EQ(c.m_worldMapLoadingParam, 0u);
    EXPECT_EQ(c.m_deathMaxCountA, 8u);
    EXPECT_EQ(c.m_deathMaxCountB, 4u);

    // The record defaults.
    const MapConfig map;
    EXPECT_FALSE(map.m_tag.isValid());
    EXPECT_EQ(map.m_defaultState, Spot_Closed);
    EXPECT_FALSE(map.m_titleId.isValid());
    EXPECT_EQ(map.m_musicVolume, Volume(1.f));
    // -1 marks a threshold as not set. Zero cannot do that job, since a stored 0 is taken as a
    // real threshold and stops the search before the mission.
    EXPECT_EQ(map.m_gletAttackThreshold0, -1);
    EXPECT_EQ(map.m_timeAttackThreshold2, -1);
    // A map record is skippable by default, yet the lookup for a tag that has no record answers 0.
    // The two defaults are separate and must not be merged.
    EXPECT_EQ(map.m_isSkippable, 1);
    // The largest i32, the same number a Glet-attack query gives when the map has no mission. A
    // mission that leaves its last threshold alone therefore answers like no mission at all for
    // rank 2.
    EXPECT_EQ(MissionConfig().m_gletAttackThresholdLast, 2147483647);

    // The database's constructor sets the same defaults; the defaults read
    // back whole and write the same bytes.
    EXPECT_TRUE(c.IsClassCRC(GameManagerConfig_Template::GetClassCRCStatic()));
    // The path handed to the constructor is not part of the record: the bytes below equal those of
    // a configuration built without one.
    Bor_GameManagerConfig_Template byPath(Path("config/gameconfig.gmc"));
    const Bytes bytes = writeRecord(c);
    EXPECT_EQ(writeRecord(byPath), bytes);
    Bor_GameManagerConfig_Template back;
    const testsupport::ReadResult read = readRecord(back, bytes);
    EXPECT_FALSE(read.failed);
    // No bytes left over means the reader consumed just what the writer produced. Without this
    // check a reader that stops before the last field could still report success.
    EXPECT_EQ(read.left, 0u);
    EXPECT_EQ(writeRecord(back), bytes);
}

// The power-up tunings: three u32 in field order, the configuration's
// field 29 (172 bytes after the generic fields when the paths are empty).
TEST(Bor_GameManagerConfigTest, ThePowerUpTuningsAreThreeWordsInTheConfiguration) {
    Bor_PowerUpManager_Template defaults;
    // Each u32 is stored with its high byte first, so the default 3, 3, 2 becomes twelve bytes
    // with the value in every fourth one.
    EXPECT_EQ(writeRecord(defaults), Bytes({0, 0, 0, 3, 0, 0, 0, 3, 0, 0, 0, 2}));
    Bor_GameManagerConfig_Template c;
    // Four different bytes make a swapped byte order visible, which a small value such as 7 at one
    // end would show less clearly. The middle tuning keeps its default 3, so a shift by one word
    // shows as well.
    c.m_powerUps.m_ammoA = 0x0A0B0C0Du;
    c.m_powerUps.m_ammoC = 7;
    const Bytes bytes = writeRecord(c);
    GameManagerConfig_Template generic;
    // The generic part is measured by writing it, so fields added there move the offset along. The
    // 172 holds only while the paths before the tunings are empty, because a path's text has no
    // fixed length.
    const size_t at = writeRecord(generic).size() + 172;
    EXPECT_EQ(testsupport::be32At(bytes, at), 0x0A0B0C0Du);
    EXPECT_EQ(testsupport::be32At(bytes, at + 4), 3u);
    EXPECT_EQ(testsupport::be32At(bytes, at + 8), 7u);
    Bor_GameManagerConfig_Template back;
    ASSERT_FALSE(readRecord(back, bytes).failed);
    EXPECT_EQ(back.getPowerUps().getAmmoA(), 0x0A0B0C0Du);
    EXPECT_EQ(back.getPowerUps().getAmmoB(), 3u);
    EXPECT_EQ(back.getPowerUps().getAmmoC(), 7u);
}

// Equal bytes alone would miss a field that both the writer and the reader leave out, since it
// would be absent from both records. The checks by value after them cover that case for the fields
// they name.
TEST(Bor_GameManagerConfigTest, EveryFieldSurvivesARoundTrip) {
    Bor_GameManagerConfig_Template written;
    fillConfig(written);
    const Bytes bytes = writeRecord(written);
    Bor_GameManagerConfig_Template c;
    const testsupport::ReadResult read = readRecord(c, bytes);
    ASSERT_FALSE(read.failed);
    EXPECT_EQ(read.left, 0u);
    EXPECT_EQ(writeRecord(c), bytes);

    EXPECT_EQ(c.getBaseMap(), Path("maps/base.isc"));
    EXPECT_EQ(c.getScreenTransitionDuration(), 0.5f);
    EXPECT_EQ(c.getMaxHitPointsLowerBound(), 2u);
    EXPECT_EQ(c.getMaxHitPointsUpperBound(), 10u);
    EXPECT_EQ(c.getStartHitPoints(), 4u);
    EXPECT_EQ(c.getReviveHitPoints(), 2u);
    EXPECT_EQ(c.getDefaultMaxHitPoints(), 6u);
    EXPECT_EQ(c.m_checkpointSequenceTime, 2.5f);
    EXPECT_EQ(c.m_rewardHeartPath, Path("actor/heart.act"));
    EXPECT_EQ(c.m_extraPath, Path("extra/extra.bin"));
    EXPECT_EQ(c.getUseSaveSystem(), 1);
    EXPECT_EQ(c.m_stargateCameraOffset, Vec3d(1.f, 2.f, 11.f));
    // 0.4 has no exact binary form, but the comparison can be exact: the same f32 is written and
    // read back as four bytes, with no arithmetic between.
    EXPECT_EQ(c.m_bounceToLayerSpreadAngleStep, 0.4f);
    EXPECT_EQ(c.m_returnTeethParam, Vec2d(6.f, 1.f));
    EXPECT_EQ(c.getPowerUps(), written.m_powerUps);
    EXPECT_EQ(c.m_sprintTutorialReloads, 6u);
    EXPECT_EQ(c.m_worldMapTeleportFade, StringID("fade_8"));
    EXPECT_EQ(c.m_newGameFade, StringID("fade_10"));
    EXPECT_EQ(c.m_startWorldPath, written.m_startWorldPath);
    EXPECT_EQ(c.m_deathMaxCountB, 5u);
    EXPECT_EQ(c.m_endGameOffset, Vec3d(0.f, 0.f, 1.f));

    ASSERT_EQ(c.getMapCount(), 2u);
    const MapConfig& a = c.getMaps()[0];
    EXPECT_EQ(a.m_label, String8("Level A"));
    EXPECT_EQ(a.m_extraFlag, 1);
    EXPECT_EQ(a.m_unlocks.size(), 1u);
    const StringID tag("level_a");
    // Compares addresses: the lookup hands out the record inside the configuration's own list, not
    // a copy. Such a pointer is good only as long as that list is not refilled.
    EXPECT_EQ(c.getMapConfig(tag), &a);
    EXPECT_EQ(c.getLevelPath(tag), Path("world/a/level_a.isc"));
    EXPECT_EQ(c.getLoadingScreen(tag), Path("world/a/loading.isc"));
    EXPECT_EQ(c.getMapConfigType(tag), StringID("Mission_Race"));
    EXPECT_EQ(c.getLevelWorldTag(tag), StringID("world_01"));
    EXPECT_EQ(c.getTitleId(tag), LocalisationId(42));
    EXPECT_EQ(c.getMapConfigMusic(tag), StringID("music_a"));
    EXPECT_EQ(c.getMinTeeth(tag), 3u);
    EXPECT_EQ(c.getMinBrizzles(tag), 7u);
    EXPECT_EQ(c.getDefaultState(tag), Spot_Completed);
    EXPECT_EQ(c.isLastLevel(tag), 1);
    EXPECT_EQ(c.isSkippable(tag), 0);
    EXPECT_EQ(c.getMusicVolume(tag), Volume(0.5f));
    // The record stores a "disabled" flag and the getter answers "enabled", so the stored 1 comes
    // back as false. Level_b below keeps the default 0 and comes back as true.
    EXPECT_FALSE(c.isMenuToWMEnable(tag));
    EXPECT_EQ(c.getRichPresenceIndex(tag), 9u);
    EXPECT_EQ(c.getTimeAttackThreshold(tag, false), 40);
    // The flag picks between the map's two time thresholds: false gives 40, true gives 50. The
    // Glet query takes a rank from 0 instead, so rank 2 gives the third value, 30.
    EXPECT_EQ(c.getTimeAttackThreshold(tag, true), 50);
    EXPECT_EQ(c.getGletAttackThreshold(tag, 2), 30);
    EXPECT_EQ(a.m_noEndLevelRewards, 1);
    EXPECT_TRUE(c.isMenuToWMEnable(StringID("level_b")));

    ASSERT_EQ(c.getMissionCount(), 1u);
    const MissionConfig& m = c.getMissions()[0];
    ASSERT_EQ(m.m_medalSlots.size(), 4u);
    EXPECT_EQ(m.m_medalSlots[1].m_kind, MedalSlotConfig::Kind_TimeAttack);
    EXPECT_EQ(m.m_medalSlots[1].m_value2, 90);
    EXPECT_EQ(int(m.m_medalSlots[3].m_kind), 3) << "the fourth kind the medal reads";
    EXPECT_EQ(m.m_medalPath, Path("actor/medal.act"));
    EXPECT_EQ(m.m_gletAttackThresholdLast, 500);
    EXPECT_EQ(c.findMissionConfigByType(StringID("Mission_Race"), 0), &m);
}

// A path is stored as two texts and an id, in that order. Each text begins with its own length in
// four bytes, so an empty path still takes 12 bytes: two zero lengths and the id.
void putPath(Bytes& b, const char* directory, const char* name, u32 id) {
    testsupport::putText32(b, directory);
    testsupport::putText32(b, name);
    putBE32(b, id);
}
// An empty path carries the id with all bits set, not 0. The configuration's offsets count on the
// 12 bytes it takes.
void putEmptyPath(Bytes& b) { putPath(b, "", "", 0xFFFFFFFFu); }

// One map record written by hand from its layout: catches a writer and a
// reader that agree on the same mistake. A default record is 120 bytes, the
// least a count of them is checked against.
TEST(Bor_GameManagerConfigTest, AMapRecordWrittenByHand) {
    // Neighbouring ids get different values, so two fields read in the wrong order fail by name
    // below and do not cancel out.
    Bytes b;
    putBE32(b, 0x11111111u); // tag
    putBE32(b, 0x22222222u); // world tag
    putBE32(b, 0x33333333u); // map type
    putBE32(b, 0x44444444u); // music
    putBE32(b, 0x55555555u); // power-up
    putBE32(b, 1);           // default state: opened
    testsupport::putText32(b, "Lv");
    putBE32(b, 77); // title
    putPath(b, "world/demo/", "demo_level.isc", 0x12345678u);
    putEmptyPath(b); // loading screen
    putBE32(b, 4);   // teeth
    putBE32(b, 6);   // Brizzles
    // A list is its count followed by its elements. These three elements add 12 bytes to the 120
    // of a default record, besides what the label and the path text add.
    putBE32(b, 2);   // unlocks
    putBE32(b, 0xA1u);
    putBE32(b, 0xA2u);
    putBE32(b, 1); // requires
    putBE32(b, 0xB1u);
    putBE32(b, 1);       // last level
    putBE32(b, 0);       // extra flag
    putBEF32(b, 0.75f);  // music volume
    // The cast turns -1 into four bytes of 0xFF, and the reader has to give -1 back as a signed
    // value. Read as unsigned it would be a huge threshold that counts as set.
    putBE32(b, u32(-1)); // Glet attack 0
    putBE32(b, 15);      // Glet attack 1
    putBE32(b, u32(-1)); // Glet attack 2
    putBE32(b, 0);       // time attack
    putBE32(b, 120);     // time attack 2
    putBE32(b, 3);       // rich presence
    putBE32(b, 1);       // no end-level rewards
    putBE32(b, 0);       // menu to world map disabled
    putBE32(b, 0);       // skippable

    MapConfig map;
    const testsupport::ReadResult read = readRecord(map, b);
    ASSERT_FALSE(read.failed);
    EXPECT_EQ(read.left, 0u);
    EXPECT_EQ(map.m_tag, StringID(0x11111111u));
    EXPECT_EQ(map.m_worldTag, StringID(0x22222222u));
    EXPECT_EQ(map.m_mapType, StringID(0x33333333u));
    EXPECT_EQ(map.m_music, StringID(0x44444444u));
    EXPECT_EQ(map.m_powerUp, StringID(0x55555555u));
    EXPECT_EQ(map.m_defaultState, Spot_Open);
    EXPECT_EQ(map.m_label, String8("Lv"));
    EXPECT_EQ(map.m_titleId, LocalisationId(77));
    // The id put into this path is made up, so the path is judged by its text: the directory and
    // the name joined with nothing added between them.
    EXPECT_EQ(map.m_path.getString8(), String8("world/demo/demo_level.isc"));
    EXPECT_TRUE(map.m_loadingScreen.isEmpty());
    EXPECT_EQ(map.m_minTeeth, 4u);
    EXPECT_EQ(map.m_minBrizzles, 6u);
    ASSERT_EQ(map.m_unlocks.size(), 2u);
    EXPECT_EQ(map.m_unlocks[1], StringID(0xA2u));
    ASSERT_EQ(map.m_requires.size(), 1u);
    EXPECT_EQ(map.m_requires[0], StringID(0xB1u));
    EXPECT_EQ(map.m_isLastLevel, 1);
    EXPECT_EQ(map.m_musicVolume, Volume(0.75f));
    EXPECT_EQ(map.m_gletAttackThreshold0, -1);
    EXPECT_EQ(map.m_gletAttackThreshold1, 15);
    EXPECT_EQ(map.m_timeAttackThreshold, 0);
    EXPECT_EQ(map.m_timeAttackThreshold2, 120);
    EXPECT_EQ(map.m_richPresenceIndex, 3u);
    EXPECT_EQ(map.m_noEndLevelRewards, 1);
    EXPECT_EQ(map.m_isSkippable, 0);

    MapConfig defaults;
    // The constant is what a count is checked against before its elements are read. If it were
    // larger than the smallest real record, good data would be refused; if smaller, an impossible
    // count could get past the check. Adding a field to a record must move both sides together.
    EXPECT_EQ(writeRecord(defaults).size(), SerializerDetail::MinBytes<MapConfig>::value);
    MissionConfig mission;
    EXPECT_EQ(writeRecord(mission).size(), SerializerDetail::MinBytes<MissionConfig>::value);
    MedalSlotConfig medal;
    EXPECT_EQ(writeRecord(medal).size(), SerializerDetail::MinBytes<MedalSlotConfig>::value);
}

TEST(Bor_GameManagerConfigTest, TheIndicesKeepTheFirstRecordOfATagAndChainTheLocks) {
    Bor_GameManagerConfig_Template written;
    // The four records give these locks in list order: a unlocks b and c, so both get a. a
    // requires w, so a gets w. b unlocks c, so c gets b after a. c requires x, so c ends as a, b,
    // x.
    MapConfig first = makeMap("a", {"b", "c"}, {"w"});
    first.m_minTeeth = 1;
    MapConfig duplicate = makeMap("a", {"z"}, {"y"});
    duplicate.m_minTeeth = 2;
    MapConfig b = makeMap("b", {"c"});
    b.m_requires.push_back(StringID::Invalid); // an invalid element adds nothing
    written.m_maps = {first, b, duplicate, makeMap("c", {}, {"x"})};
    const Bytes bytes = writeRecord(written);

    Bor_GameManagerConfig_Template c;
    ASSERT_FALSE(readRecord(c, bytes).failed);
    // Four records but three tags, as the second "a" adds no entry.
    EXPECT_EQ(c.getMapIndexByTag().size(), 3u);
    EXPECT_EQ(c.getMapIndexByTag().at(StringID("a")), 0u);
    // The index is the position in the map list, duplicates counted: c is the fourth record, so 3
    // and not 2. An index numbered by distinct tags would point at the duplicate.
    EXPECT_EQ(c.getMapIndexByTag().at(StringID("c")), 3u);
    EXPECT_EQ(c.getMinTeeth(StringID("a")), 1u) << "the first record of a tag wins";
    // Turns a missing list into an empty one to keep the comparisons short. It cannot tell the two
    // apart, so where absence itself matters the lookup is compared with nullptr directly.
    auto locks = [&](const char* tag) {
        std::vector<StringID> out;
        if (const Vector<StringID>* list = c.getLockConditions(StringID(tag)))
            out.assign(list->begin(), list->end());
        return out;
    };
    EXPECT_EQ(locks("a"), std::vector<StringID>({StringID("w")}));
    EXPECT_EQ(locks("b"), std::vector<StringID>({StringID("a")}));
    EXPECT_EQ(locks("c"), std::vector<StringID>({StringID("a"), StringID("b"), StringID("x")}));
    EXPECT_TRUE(locks("z").empty()) << "the second record's lists are ignored";
    EXPECT_EQ(c.getLockConditions(StringID("y")), nullptr);
    // The keys are a, b and c. Taking the duplicate's lists into account would have added z as a
    // fourth.
    EXPECT_EQ(c.getLockConditionsMap().size(), 3u);

    // A second read of the same bytes lists no lock twice.
    ASSERT_FALSE(readRecord(c, bytes).failed);
    // The indices are rebuilt on each load and not added to, otherwise c would now hold six
    // conditions.
    EXPECT_EQ(locks("c").size(), 3u);

    // Without load fix-ups (property 4) nothing is indexed until asked.
    Bor_GameManagerConfig_Template raw;
    ASSERT_FALSE(readWith(raw, bytes, SerializerProperty_NoLoadFixups).failed);
    // The records themselves are read in full. What is held back is the indexing, which is why the
    // lookup by tag finds nothing although the map is in the list.
    EXPECT_EQ(raw.getMapCount(), 4u);
    EXPECT_TRUE(raw.getMapIndexByTag().empty());
    EXPECT_TRUE(raw.getLockConditionsMap().empty());
    EXPECT_EQ(raw.getMapConfig(StringID("a")), nullptr);
    // The step a load normally takes on its own. Code that fills the maps by hand must make this
    // call too before it looks anything up by tag.
    raw.fillLevelsInfo();
    EXPECT_EQ(raw.getMapConfig(StringID("a")), &raw.getMaps()[0]);
}

// Asks an empty configuration and one that holds another map. The second has values unlike the
// answers expected for a missing tag, so a lookup that fell back to the first record would be
// caught.
TEST(Bor_GameManagerConfigTest, EveryLookupAnswersItsDefaultForAMissingTag) {
    Bor_GameManagerConfig_Template empty;
    Bor_GameManagerConfig_Template other;
    MapConfig set = makeMap("present");
    set.m_path = Path("world/present.isc");
    set.m_minTeeth = 5;
    set.m_isSkippable = 1;
    set.m_menuToWorldMapDisabled = 1;
    other.m_maps = {set};
    other.fillLevelsInfo();
    for (const Bor_GameManagerConfig_Template* c : {&empty, &other}) {
        const StringID tag("missing");
        EXPECT_EQ(c->getMapConfig(tag), nullptr);
        EXPECT_TRUE(c->getLevelPath(tag).isEmpty());
        EXPECT_TRUE(c->getLoadingScreen(tag).isEmpty());
        EXPECT_FALSE(c->getMapConfigType(tag).isValid());
        EXPECT_FALSE(c->getLevelWorldTag(tag).isValid());
        EXPECT_FALSE(c->getTitleId(tag).isValid());
        EXPECT_FALSE(c->getMapConfigMusic(tag).isValid());
        EXPECT_EQ(c->getMinTeeth(tag), 0u);
        EXPECT_EQ(c->getMinBrizzles(tag), 0u);
        EXPECT_EQ(c->getDefaultState(tag), Spot_Closed);
        EXPECT_EQ(c->isLastLevel(tag), 0);
        // 0 here although a fresh map record says 1: a tag without a record is not skippable.
        EXPECT_EQ(c->isSkippable(tag), 0);
        EXPECT_EQ(c->getMusicVolume(tag), Volume(1.f));
        EXPECT_TRUE(c->isMenuToWMEnable(tag));
        EXPECT_EQ(c->getRichPresenceIndex(tag), 0u);
        EXPECT_EQ(c->getTimeAttackThreshold(tag, false), -1);
        EXPECT_EQ(c->getTimeAttackThreshold(tag, true), -1);
        // With no map the Glet query answers -1. That differs from a map that exists but has no
        // mission, for which ranks 0 to 2 answer the largest i32.
        EXPECT_EQ(c->getGletAttackThreshold(tag, 0), -1);
        EXPECT_EQ(c->getGletAttackThreshold(tag, 2), -1);
        EXPECT_EQ(c->getLockConditions(tag), nullptr);
        // Neither configuration has missions, so even a query that allows the default type has
        // nothing to fall back to and answers null.
        EXPECT_EQ(c->findMissionConfigByType(StringID("Mission_Race"), 1), nullptr);
        EXPECT_EQ(c->findMissionConfigByType(GameIds::DefaultMissionType, 0), nullptr);
    }
    // The same configuration does answer for the tag it holds, so the defaults above come from the
    // missing tag and not from an index that was left unbuilt.
    EXPECT_EQ(other.getLevelPath(StringID("present")), Path("world/present.isc"));
    EXPECT_EQ(other.getMinTeeth(StringID("present")), 5u);
    EXPECT_EQ(other.isSkippable(StringID("present")), 1);
    EXPECT_FALSE(other.isMenuToWMEnable(StringID("present")));
}

TEST(Bor_GameManagerConfigTest, MissionsByTypeFallBackToTheDefaultTypeOnlyWhenAsked) {
    Bor_GameManagerConfig_Template c;
    MissionConfig race, fallback, race2;
    race.m_type = StringID("Mission_Race");
    fallback.m_type = GameIds::DefaultMissionType;
    race2.m_type = StringID("Mission_Race");
    // The default type stands first on purpose. A search that took it as soon as it was met would
    // return it for Mission_Race, while the wanted answer is the exact match behind it.
    c.m_missions = {fallback, race, race2};
    EXPECT_EQ(c.findMissionConfigByType(StringID("Mission_Race"), 0), &c.getMissions()[1]) << "the first of its type";
    EXPECT_EQ(c.findMissionConfigByType(StringID("Mission_Other"), 0), nullptr);
    EXPECT_EQ(c.findMissionConfigByType(StringID("Mission_Other"), 1), &c.getMissions()[0]);
    // The second argument is a flag, and 7 allows the fallback as 1 does. An invalid type is
    // treated like an unknown one.
    EXPECT_EQ(c.findMissionConfigByType(StringID::Invalid, 7), &c.getMissions()[0]);
}

// The thresholds: the map's value when it is 0 or more, else the mission of
// the map's type (or of the default type).
TEST(Bor_GameManagerConfigTest, ThresholdsComeFromTheMapThenItsMission) {
    using K = MedalSlotConfig;
    struct Case {
        const char* what;
        i32 mapGlet[3];
        i32 mapTime[2];
        const char* missionType; // null: no mission
        std::vector<MedalSlotConfig> slots;
        bool time; // a time-attack query, else a Glet-attack one
        u32 rankOrSecond;
        i32 expected;
    };
    // Glet ranks count the Glet slots alone, not positions in the list: rank 0 is 100 at index 1,
    // and rank 1 is 250 at index 3. The time query passes over the cage and Glet slots and takes
    // 60 and 90 from the one time slot.
    const std::vector<MedalSlotConfig> mixed = {slot(K::Kind_Cage, 1), slot(K::Kind_GletAttack, 100),
                                                slot(K::Kind_TimeAttack, 60, 90), slot(K::Kind_GletAttack, 250)};
    // The two queries report "nothing found" differently: -1 for time, the largest i32 for Glet
    // ranks 0 to 2. Rank 2 skips the slots and uses the mission's last threshold, 400 here. Rank 3
    // is outside the range and gives -1 even when the map has all its own values.
    const Case cases[] = {
        {"time: the map's first", {-1, -1, -1}, {45, 55}, "Mission_Race", mixed, true, 0, 45},
        {"time: the map's second", {-1, -1, -1}, {45, 55}, "Mission_Race", mixed, true, 1, 55},
        {"time: 0 counts as set", {-1, -1, -1}, {0, 0}, "Mission_Race", mixed, true, 0, 0},
        {"time: the mission's first", {-1, -1, -1}, {-1, -1}, "Mission_Race", mixed, true, 0, 60},
        {"time: the mission's second", {-1, -1, -1}, {-1, -1}, "Mission_Race", mixed, true, 1, 90},
        {"time: the default type's", {-1, -1, -1}, {-1, -1}, GameIds::DefaultMissionTypeText, mixed, true, 0, 60},
        {"time: no such slot", {-1, -1, -1}, {-1, -1}, "Mission_Race", {slot(K::Kind_Cage, 1)}, true, 0, -1},
        {"time: no mission", {-1, -1, -1}, {-1, -1}, nullptr, {}, true, 0, -1},
        {"glet: the map's rank 0", {5, 6, 7}, {-1, -1}, "Mission_Race", mixed, false, 0, 5},
        {"glet: the map's rank 2", {5, 6, 7}, {-1, -1}, "Mission_Race", mixed, false, 2, 7},
        {"glet: 0 counts as set", {-1, 0, -1}, {-1, -1}, "Mission_Race", mixed, false, 1, 0},
        {"glet: rank 0 from the first Glet slot", {-1, -1, -1}, {-1, -1}, "Mission_Race", mixed, false, 0, 100},
        {"glet: rank 1 from the second Glet slot", {-1, -1, -1}, {-1, -1}, "Mission_Race", mixed, false, 1, 250},
        {"glet: rank 2 from the mission's last", {-1, -1, -1}, {-1, -1}, "Mission_Race", mixed, false, 2, 400},
        {"glet: the default type's", {-1, -1, -1}, {-1, -1}, GameIds::DefaultMissionTypeText, mixed, false, 1, 250},
        {"glet: no second Glet slot",
         {-1, -1, -1},
         {-1, -1},
         "Mission_Race",
         {slot(K::Kind_GletAttack, 100)},
         false,
         1,
         2147483647},
        {"glet: no mission", {-1, -1, -1}, {-1, -1}, nullptr, {}, false, 0, 2147483647},
        {"glet: no mission, rank 2", {-1, -1, -1}, {-1, -1}, nullptr, {}, false, 2, 2147483647},
        {"glet: rank 3", {5, 6, 7}, {-1, -1}, "Mission_Race", mixed, false, 3, -1},
        {"glet: rank 3 from the mission", {-1, -1, -1}, {-1, -1}, "Mission_Race", mixed, false, 3, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        // A fresh configuration for each row, so no mission or index from the row before can
        // answer.
        Bor_GameManagerConfig_Template c;
        MapConfig map = makeMap("level");
        map.m_mapType = StringID("Mission_Race");
        map.m_gletAttackThreshold0 = k.mapGlet[0];
        map.m_gletAttackThreshold1 = k.mapGlet[1];
        map.m_gletAttackThreshold2 = k.mapGlet[2];
        map.m_timeAttackThreshold = k.mapTime[0];
        map.m_timeAttackThreshold2 = k.mapTime[1];
        c.m_maps = {map};
        if (k.missionType) {
            // A mission of another type is put first with small values of its own. An answer of 1,
            // 2 or 3 would mean the type was not compared.
            MissionConfig unrelated;
            unrelated.m_type = StringID("Mission_Other");
            unrelated.m_medalSlots = {slot(K::Kind_TimeAttack, 1, 2), slot(K::Kind_GletAttack, 3)};
            MissionConfig mission;
            // In the rows with the default type no mission matches the map's Mission_Race, so
            // these queries show that thresholds are looked up with the fallback allowed.
            mission.m_type = StringID(k.missionType);
            mission.m_medalSlots.assign(k.slots.begin(), k.slots.end());
            mission.m_gletAttackThresholdLast = 400;
            c.m_missions = {unrelated, mission};
        }
        c.fillLevelsInfo();
        // One column serves both queries: for time it is a flag, where anything but 0 means the
        // second threshold, and for Glet it is the rank as it stands.
        const i32 got = k.time ? c.getTimeAttackThreshold(StringID("level"), k.rankOrSecond != 0)
                               : c.getGletAttackThreshold(StringID("level"), k.rankOrSecond);
        EXPECT_EQ(got, k.expected);
    }
}

// Bad data: a count beyond the bytes left or a default state outside the
// five states fails the read with its cause, and the database gets no
// template. The offsets follow the layout: the game's maps count comes 184
// bytes after the generic fields when the paths before it are empty.
TEST(Bor_GameManagerConfigTest, BadCountsAndABadDefaultStateFailTheRead) {
    Bor_GameManagerConfig_Template written;
    // One tag in each list, so both lists have a count that can be damaged and the record is 8
    // bytes longer than the default 120.
    MapConfig map = makeMap("a", {"b"}, {"c"});
    written.m_maps = {map};
    MissionConfig mission;
    mission.m_medalSlots = {slot(MedalSlotConfig::Kind_TimeAttack, 1, 2)};
    written.m_missions = {mission};
    const Bytes good = writeRecord(written);
    GameManagerConfig_Template generic;
    // The 172 bytes up to the power-up tunings plus the 12 of the tunings themselves.
    const size_t mapsAt = writeRecord(generic).size() + 184;
    const size_t mapAt = mapsAt + 4;
    // Before the unlocks come the state at 20 and its four bytes, the empty label and the title up
    // to 32, two empty paths of 12 bytes up to 56, and the teeth and Brizzles up to 64.
    const size_t unlocksAt = mapAt + 64;
    // Past the unlocks' count and its one element, four bytes each.
    const size_t requiresAt = unlocksAt + 8;
    const size_t missionsAt = mapAt + 120 + 8;
    // Past the count of missions and the type of the first one.
    const size_t slotsAt = missionsAt + 8;
    // The five counts are all 1 in the good bytes. If the layout changes, these stop the test
    // here, before the patches below hit some other field and fail for the wrong reason.
    ASSERT_EQ(testsupport::be32At(good, mapsAt), 1u);
    ASSERT_EQ(testsupport::be32At(good, unlocksAt), 1u);
    ASSERT_EQ(testsupport::be32At(good, requiresAt), 1u);
    ASSERT_EQ(testsupport::be32At(good, missionsAt), 1u);
    ASSERT_EQ(testsupport::be32At(good, slotsAt), 1u);

    // Works on a copy, so each case has a single fault. The value is written high byte first, as
    // the reader expects it.
    auto patched = [&](size_t at, u32 value) {
        Bytes b = good;
        b[at] = u8(value >> 24);
        b[at + 1] = u8(value >> 16);
        b[at + 2] = u8(value >> 8);
        b[at + 3] = u8(value);
        return b;
    };
    struct Case {
        const char* what;
        size_t at;
        u32 value;
        ReadFailureCause cause;
    };
    // The second row tests the limit itself: the bytes after the count divided by 120, rounded
    // down, is the most that could fit, and one more has to fail. The state rows patch offset 20
    // of the map, just outside the range 0 to 4 on either side.
    const Case cases[] = {
        {"maps", mapsAt, 0x10000000u, ReadFailureCause::BadCount},
        {"maps, one more than the bytes hold", mapsAt, u32(good.size() - mapAt) / 120 + 1, ReadFailureCause::BadCount},
        {"unlocks", unlocksAt, 0xFFFFFFFFu, ReadFailureCause::BadCount},
        {"requires", requiresAt, 0x01000000u, ReadFailureCause::BadCount},
        {"missions", missionsAt, 0x7FFFFFFFu, ReadFailureCause::BadCount},
        {"medal slots", slotsAt, 0x00100000u, ReadFailureCause::BadCount},
        {"default state 5", mapAt + 20, 5, ReadFailureCause::BadValue},
        {"default state -1", mapAt + 20, 0xFFFFFFFFu, ReadFailureCause::BadValue},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const Bytes bad = patched(k.at, k.value);
        Bor_GameManagerConfig_Template c;
        const ReadFailure failure = failureOf(c, bad);
        EXPECT_EQ(failure.cause, k.cause);
        // The detail is the raw word as stored, so a state of -1 is reported as 0xFFFFFFFF.
        EXPECT_EQ(failure.detail, k.value);
        // The offset is where the bad word begins, not where the archive stands after reading it.
        EXPECT_EQ(failure.offset, u32(k.at));
        // Nothing half read stays, even the maps read before a bad mission.
        EXPECT_EQ(c.getMapCount(), 0u);
        // The missions and both indices must be empty as well. An index that outlived its maps
        // would hold positions into an empty list.
        EXPECT_EQ(c.getMissionCount(), 0u);
        EXPECT_TRUE(c.getMapIndexByTag().empty());
        EXPECT_TRUE(c.getLockConditionsMap().empty());
    }
    // Every state of the five reads.
    for (u32 state = 0; state < SpotStateCount; ++state) {
        Bor_GameManagerConfig_Template c;
        // State 0 to 4 patched into the same word as the two bad ones above, which shows that
        // those were refused for their value and not for their place.
        ASSERT_FALSE(readRecord(c, patched(mapAt + 20, state)).failed) << state;
        EXPECT_EQ(u32(c.getDefaultState(StringID("a"))), state);
    }
    // Cut anywhere short of the whole: a failed read.
    for (size_t cut : {mapsAt + 2, mapAt + 50, slotsAt + 6, good.size() - 1}) {
        // The cuts fall inside the maps' count, inside the loading screen's empty path, two bytes
        // into the medal slot, and one byte before the end. The last one leaves everything but the
        // final byte in place and must still fail.
        Bor_GameManagerConfig_Template c;
        EXPECT_TRUE(readRecord(c, Bytes(good.begin(), good.begin() + cut)).failed) << cut;
    }
}

// Through the template database, as the game manager loads it: the class
// the game registers reads a written configuration with its indices built,
// and a bad count gives no template at all.
class Bor_GameManagerConfigDatabaseTest : public tpltest::TemplateFixture {};

TEST_F(Bor_GameManagerConfigDatabaseTest, TheDatabaseReadsTheRegisteredClassOrGivesNothing) {
    // Has to come before the first getTemplate: the database creates the object through this
    // factory, which learns the game's class here.
    registerClassTemplates(m_db->getClassTemplateFactory());
    Bor_GameManagerConfig_Template written;
    fillConfig(written);
    putFile("config/gameconfig.gmc", writeRecord(written));
    const Bor_GameManagerConfig_Template* got =
        m_db->getTemplate<Bor_GameManagerConfig_Template>(this, Path("config/gameconfig.gmc"));
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getMapCount(), 2u);
    EXPECT_EQ(got->getMissionCount(), 1u);
    EXPECT_EQ(got->getLevelPath(StringID("level_a")), Path("world/a/level_a.isc"));
    // Level_b's thresholds are -1, so the query goes to the mission of its type and takes the
    // first Glet slot, 100. It needs the tag index, so it also shows that the load built it.
    EXPECT_EQ(got->getGletAttackThreshold(StringID("level_b"), 0), 100) << "level_b takes its mission's";

    // Empty paths before the maps: their count stands 184 bytes after the
    // generic fields.
    Bor_GameManagerConfig_Template plain;
    // Tags alone keep the new maps small, and the paths in front of the maps stay at their empty
    // defaults, which the fixed offset needs.
    plain.m_maps = {makeMap("a"), makeMap("b")};
    Bytes bad = writeRecord(plain);
    GameManagerConfig_Template generic;
    const size_t mapsAt = writeRecord(generic).size() + 184;
    ASSERT_EQ(testsupport::be32At(bad, mapsAt), 2u);
    // Sets the highest byte of the count, turning 2 into 0x40000002, far more maps than the
    // remaining bytes could hold.
    bad[mapsAt] = 0x40;
    putFile("config/bad.gmc", bad);
    // The caller gets null and not a partly filled or default configuration, so a null check is
    // enough to notice a damaged file.
    EXPECT_EQ(m_db->getTemplate<Bor_GameManagerConfig_Template>(this, Path("config/bad.gmc")), nullptr);
}

} // namespace gameconfigtest
