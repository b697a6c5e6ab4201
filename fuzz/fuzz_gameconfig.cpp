// Fuzzes the game configuration reader: the input is a cooked "gameconfig"
// record of the game's class (the generic fields, then the game's own), read
// the way the template database reads it (the binary serializer, the
// persistent-data pass), then read a second time into the same record as a
// re-load does (identities updated in place, indices rebuilt).
//
// A record that reads is written, read back whole and written again: both
// writes must be the same bytes. Its lookups answer for every tag it holds,
// and every spot state it holds is one of the five. A record that fails keeps
// no identity.
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "fuzz/FuzzSupport.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"

using namespace ZOK;

namespace {

template <class T>
std::vector<u8> writeBytes(T& record) {
    ArchiveMemory archive;
    CSerializerObjectBinary s(&archive);
    record.Serialize(&s, ESerializeFlag_DataWrite);
    const u8* data = archive.getData();
    return data ? std::vector<u8>(data, data + archive.getSize()) : std::vector<u8>();
}

bool readGameConfig(Bor_GameManagerConfig_Template& config, const u8* data, size_t size) {
    ArchiveMemory archive(data, u32(size));
    CSerializerObjectBinary s(&archive);
    config.Serialize(&s, ESerializeFlag_DataRead);
    return !s.hasFailed();
}

// Asks every lookup about every tag the record holds, and about one it
// does not.
void askEveryLookup(const Bor_GameManagerConfig_Template& config) {
    for (const MapConfig& map : config.getMaps()) {
        zokfuzz::check(u32(map.m_defaultState) < SpotStateCount, "a spot state read is one of the five");
        const StringID tag = map.m_tag;
        const MapConfig* found = config.getMapConfig(tag);
        zokfuzz::check(found != nullptr && found->m_tag == tag, "every tag held is indexed");
        config.getLevelPath(tag);
        config.getMapConfigType(tag);
        config.getDefaultState(tag);
        config.isMenuToWMEnable(tag);
        config.getLockConditions(tag);
        for (u32 rank = 0; rank < 4; ++rank)
            config.getGletAttackThreshold(tag, rank);
        config.getTimeAttackThreshold(tag, false);
        config.getTimeAttackThreshold(tag, true);
        config.findMissionConfigByType(map.m_mapType, 1);
    }
    if (config.getMapCount() == 0)
        zokfuzz::check(config.getMapConfig(StringID(0x0BADF00Du)) == nullptr, "a record without maps indexes none");
}

PlayerIDInfo* seedIdentity(const char* id, u32 modes) {
    PlayerIDInfo* info = new (MemoryId::mId_Factory) PlayerIDInfo();
    info->m_id = String8(id);
    info->m_secondName = String8("costume");
    GameScreenInfo screen;
    screen.m_screenId = StringID("GameScreen_Play");
    ActorInfo actor;
    actor.m_path = Path("actor/hero.act");
    actor.m_main = 1;
    for (u32 m = 0; m < modes; ++m)
        actor.m_gameModes.push_back(m);
    screen.m_actors.push_back(actor);
    info->m_screens.push_back(screen);
    return info;
}

MapConfig seedMap(const char* tag, std::vector<const char*> unlocks, std::vector<const char*> requires_) {
    MapConfig map;
    map.m_tag = StringID(tag);
    map.m_worldTag = GameIds::FirstWorldTag;
    map.m_mapType = StringID("Mission_Race");
    map.m_path = Path((std::string("world/") + tag + ".isc").c_str());
    for (const char* t : unlocks)
        map.m_unlocks.push_back(StringID(t));
    for (const char* t : requires_)
        map.m_requires.push_back(StringID(t));
    return map;
}

MedalSlotConfig seedSlot(int kind, i32 value1, i32 value2) {
    MedalSlotConfig slot;
    slot.m_kind = MedalSlotConfig::EKind(kind);
    slot.m_value1 = value1;
    slot.m_value2 = value2;
    return slot;
}

void putBE32(std::vector<u8>& out, u32 v) {
    for (int shift = 24; shift >= 0; shift -= 8)
        out.push_back(u8(v >> shift));
}

// One map record written by hand from its layout: tag, world, type, music,
// power-up, state, label, title, path, loading screen, teeth, Brizzles, the
// unlock and require lists, then the ten words of flags and thresholds.
std::vector<u8> handWrittenMap() {
    std::vector<u8> b;
    for (u32 id : {0x0000A001u, GameIds::FirstWorldTag.getId(), 0x0000B001u, 0xFFFFFFFFu, 0xFFFFFFFFu})
        putBE32(b, id);
    putBE32(b, 4); // completed
    putBE32(b, 0); // empty label
    putBE32(b, 12);
    for (int path = 0; path < 2; ++path) { // two empty paths
        putBE32(b, 0);
        putBE32(b, 0);
        putBE32(b, 0xFFFFFFFFu);
    }
    putBE32(b, 2); // teeth
    putBE32(b, 0); // Brizzles
    putBE32(b, 1); // unlocks
    putBE32(b, 0x0000A002u);
    putBE32(b, 1); // requires
    putBE32(b, 0x0000A000u);
    putBE32(b, 1);           // last level
    putBE32(b, 0);           // extra flag
    putBE32(b, 0x3F800000u); // volume 1.0
    for (i32 word : {-1, 20, -1, 0, 90, 1, 0, 0, 1})
        putBE32(b, u32(word));
    return b;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    Bor_GameManagerConfig_Template config;
    const bool ok = readGameConfig(config, data, size);
    if (!ok) {
        zokfuzz::check(config.getPlayerIDInfos().empty(), "a failed read keeps no identity");
        zokfuzz::check(config.getMapCount() == 0 && config.getMissionCount() == 0 && config.getMapIndexByTag().empty(),
                       "a failed read keeps no map, mission or index");
        return 0;
    }
    askEveryLookup(config);
    const std::vector<u8> once = writeBytes(config);
    Bor_GameManagerConfig_Template back;
    zokfuzz::check(readGameConfig(back, once.data(), once.size()), "a written record reads back whole");
    zokfuzz::checkSame(writeBytes(back), once, "a record writes the same bytes twice");
    // A second read into the same record, as a re-load does.
    zokfuzz::check(readGameConfig(config, once.data(), once.size()), "a re-read of the same bytes succeeds");
    zokfuzz::checkSame(writeBytes(config), once, "a re-read record writes the same bytes");
    zokfuzz::check(config.getLockConditionsMap().size() == back.getLockConditionsMap().size(),
                   "a re-read builds the same lock conditions");
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes, u32 maps) {
        Bor_GameManagerConfig_Template back;
        if (!readGameConfig(back, bytes.data(), bytes.size()) || back.getMapCount() != maps) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        Bor_GameManagerConfig_Template config;
        put("defaults", writeBytes(config), 0);
    }
    {
        // The generic fields set, and maps with lock lists and a tag twice.
        Bor_GameManagerConfig_Template config;
        config.m_menus = {String("menus/main_menu.isc"), String("menus/pause.isc")};
        config.m_inputConfigs = {Path("input/pad.ipt")};
        config.m_musicThemes.push_back({StringID("calm"), String("music/calm.mus")});
        config.m_baseMap = Path("maps/base.isc");
        config.m_playerIDInfos = {seedIdentity("hero", 2), seedIdentity("friend", 1)};
        config.m_playerIDNames = {String8("hero"), String8("friend")};
        config.m_rewardGletPath = Path("actor/glet.act");
        config.m_maps = {seedMap("level_1", {"level_2", "level_3"}, {}), seedMap("level_2", {"level_3"}, {"level_1"}),
                         seedMap("level_1", {"level_9"}, {"level_8"}), seedMap("level_3", {}, {"level_2"})};
        config.m_maps[1].m_defaultState = Spot_Completed;
        config.m_maps[3].m_label = String8("Level 3");
        config.m_startWorldPath.fromString("world_01");
        put("maps", writeBytes(config), 4);
    }
    {
        // Missions with every medal-slot kind, the default type among them.
        Bor_GameManagerConfig_Template config;
        config.m_maps = {seedMap("level_1", {}, {})};
        MissionConfig race;
        race.m_type = StringID("Mission_Race");
        race.m_medalSlots = {seedSlot(0, 1, 0), seedSlot(1, 60, 90), seedSlot(2, 100, 0), seedSlot(2, 250, 0),
                             seedSlot(3, 0, 0)};
        race.m_medalPath = Path("actor/medal.act");
        race.m_gletAttackThresholdLast = 400;
        MissionConfig fallback;
        fallback.m_type = GameIds::DefaultMissionType;
        fallback.m_medalSlots = {seedSlot(1, 30, 45)};
        config.m_missions = {race, fallback};
        put("missions", writeBytes(config), 1);
    }
    {
        // One map record written by hand, between the writer's fields: the
        // maps count of an otherwise default record is 184 bytes after the
        // generic fields.
        GameManagerConfig_Template generic;
        const size_t mapsAt = writeBytes(generic).size() + 184;
        Bor_GameManagerConfig_Template config;
        std::vector<u8> bytes = writeBytes(config);
        std::vector<u8> out(bytes.begin(), bytes.begin() + mapsAt);
        putBE32(out, 1);
        const std::vector<u8> map = handWrittenMap();
        out.insert(out.end(), map.begin(), map.end());
        out.insert(out.end(), bytes.begin() + mapsAt + 4, bytes.end());
        put("hand_map", out, 1);
    }
    return failures;
}
