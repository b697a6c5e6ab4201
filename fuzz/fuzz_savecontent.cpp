// Fuzzes the save-content reader: the input is a save slot's content (a
// presence word, then the universe with its levels and scenes, created by
// class through the save records' factory), read into a fresh universe.
//
// A content that reads is written, read back into another universe and
// written again: both writes must be the same bytes.
//
// The same input is then loaded by a game manager (made once, with the
// managers start-up makes before it and no configuration): it either loads,
// and saving the game again gives a slot whose bytes load, or the game
// state is cleared and the load answers 0.
//
// The same input is also read as the checkpoint record of a friendly
// behaviour-tree character (its target waypoint and respawn point paths,
// rescued, teleport flag cleared), and as the checkpoint record of the water
// hands (their saved death), and as the checkpoint record of the jalapeno
// king (its health and defeated flag): one that reads writes the same bytes
// after a second read.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/file/Path.h"
#include "core/object/ObjectFactory.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/managers/RewardManager.h"
#include "fuzz/FuzzSupport.h"
#include "game/Bor_PersistentGameData.h"
#include "game/bosses/Bor_JalapenoKingAiComponent.h"
#include "game/friends/Bor_FriendlyBTAIComponent.h"
#include "game/friends/Bor_WaterHandsAIComponent.h"
#include "game/manager/Bor_GameManager.h"
#include "game/registration/Bor_Registration.h"
#include "support/Bytes.h"
#include "support/SaveContent.h"
#include "tests/game/GameStartupManagers.h"

using namespace ZOK;

namespace {

ObjectFactory& records() {
    static ObjectFactory s_records;
    if (!s_records.getClassCount())
        registerPersistentData(s_records);
    return s_records;
}

// Reads into a fresh universe; null when the read failed.
Bor_PersistentGameData_Universe* readContent(const u8* data, size_t size, bool& ok) {
    Bor_PersistentGameData_Universe* universe = new Bor_PersistentGameData_Universe();
    ok = testsupport::readSaveContent(data, size, universe, records());
    return universe;
}

// The slot the game manager's save hands over, kept.
class KeepingSaveAdapter : public Adapter_Savegame {
public:
    i32 startSave(u32, u32, const String8&, const String&, const void* data, u32 size, int) override {
        const u8* bytes = static_cast<const u8*>(data);
        slot.assign(bytes, bytes + (bytes ? size : 0));
        return Result_Started;
    }
    std::vector<u8> slot;
};

// A game manager with what it stands on, made once for the run.
struct MinimalGame {
    MinimalGame()
        : managers(gametest::GameStartupManagers::GameManager, testsupport::StartupManagers::Rewards),
          game(managers.game()) {}
    gametest::GameStartupManagers managers;
    KeepingSaveAdapter saves;
    Bor_GameManager* game;
};

MinimalGame& minimalGame() {
    // Never deleted: the managers stay until the process ends.
    static MinimalGame* s_game = new MinimalGame();
    return *s_game;
}

// The friend's checkpoint record read from the input; whether it read.
bool readFriendRecord(Bor_FriendlyBTAIComponent& c, const u8* data, size_t size) {
    return !testsupport::readRecord(c, data, size, ESerializeFlag_CheckpointRead).failed;
}

void readAsFriendRecord(const uint8_t* data, size_t size) {
    Bor_FriendlyBTAIComponent first;
    if (!readFriendRecord(first, data, size))
        return;
    const testsupport::Bytes once = testsupport::writeRecord(first, ESerializeFlag_CheckpointWrite);
    Bor_FriendlyBTAIComponent second;
    zokfuzz::check(readFriendRecord(second, once.data(), once.size()), "a written friend record reads back");
    zokfuzz::checkSame(testsupport::writeRecord(second, ESerializeFlag_CheckpointWrite), once,
                       "a friend record writes the same bytes twice");
}

// The water hands' checkpoint record read from the input; whether it read.
bool readHandsRecord(Bor_WaterHandsAIComponent& c, const u8* data, size_t size) {
    return !testsupport::readRecord(c, data, size, ESerializeFlag_CheckpointRead).failed;
}

void readAsHandsRecord(const uint8_t* data, size_t size) {
    Bor_WaterHandsAIComponent first;
    if (!readHandsRecord(first, data, size))
        return;
    const testsupport::Bytes once = testsupport::writeRecord(first, ESerializeFlag_CheckpointWrite);
    Bor_WaterHandsAIComponent second;
    zokfuzz::check(readHandsRecord(second, once.data(), once.size()), "a written hands record reads back");
    zokfuzz::check(second.isDeadSaved() == first.isDeadSaved(), "the hands' saved death reads back");
    zokfuzz::checkSame(testsupport::writeRecord(second, ESerializeFlag_CheckpointWrite), once,
                       "a hands record writes the same bytes twice");
}

// The jalapeno king's checkpoint record read from the input; whether it
// read.
bool readJalapenoRecord(Bor_JalapenoKingAiComponent& c, const u8* data, size_t size) {
    return !testsupport::readRecord(c, data, size, ESerializeFlag_CheckpointRead).failed;
}

void readAsJalapenoRecord(const uint8_t* data, size_t size) {
    Bor_JalapenoKingAiComponent first;
    if (!readJalapenoRecord(first, data, size))
        return;
    const testsupport::Bytes once = testsupport::writeRecord(first, ESerializeFlag_CheckpointWrite);
    Bor_JalapenoKingAiComponent second;
    zokfuzz::check(readJalapenoRecord(second, once.data(), once.size()), "a written jalapeno record reads back");
    zokfuzz::check(second.isDefeated() == first.isDefeated(), "the jalapeno's defeat reads back");
    zokfuzz::checkSame(testsupport::writeRecord(second, ESerializeFlag_CheckpointWrite), once,
                       "a jalapeno record writes the same bytes twice");
}

void loadThroughTheGameManager(const uint8_t* data, size_t size) {
    MinimalGame& m = minimalGame();
    if (!m.game)
        return;
    const int loaded = m.game->loadGameState(data, u32(size));
    Bor_PersistentGameData_Universe* universe = m.game->getPersistentGameData();
    zokfuzz::check(universe != nullptr, "a load leaves a universe record");
    if (!loaded) {
        zokfuzz::check(!universe || universe->getLevels().empty(), "a refused load leaves the state cleared");
        return;
    }
    m.saves.slot.clear();
    zokfuzz::check(m.game->saveGameState(0, 0, 0) == 1, "a loaded game saves");
    const std::vector<u8> slot = m.saves.slot;
    zokfuzz::check(m.game->loadGameState(slot.data(), u32(slot.size())) == 1, "the saved slot loads");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x100000)
        return 0;
    bool ok = false;
    Bor_PersistentGameData_Universe* universe = readContent(data, size, ok);
    if (ok) {
        const std::vector<u8> once = testsupport::writeSaveContent(universe, records());
        bool again = false;
        Bor_PersistentGameData_Universe* back = readContent(once.data(), once.size(), again);
        zokfuzz::check(again, "a written save content reads back");
        zokfuzz::checkSame(testsupport::writeSaveContent(back, records()), once, "a save writes the same bytes twice");
        delete back;
    }
    delete universe;
    loadThroughTheGameManager(data, size);
    readAsFriendRecord(data, size);
    readAsHandsRecord(data, size);
    readAsJalapenoRecord(data, size);
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    auto put = [&](const char* name, const std::vector<u8>& bytes) {
        bool ok = false;
        delete readContent(bytes.data(), bytes.size(), ok);
        if (!ok) {
            std::fprintf(stderr, "seed %s does not read back\n", name);
            ++failures;
        }
        if (!zokfuzz::writeSeed(dir, name, bytes))
            ++failures;
    };
    {
        Bor_PersistentGameData_Universe universe;
        put("fresh", testsupport::writeSaveContent(&universe, records()));
    }
    {
        Bor_PersistentGameData_Universe universe;
        for (const char* tag : {"level_1", "level_2"}) {
            auto* level = static_cast<Bor_PersistentGameData_Level*>(universe.getLevel(StringID(tag)));
            level->m_spotState = Spot_Completed;
            level->m_bestTimeAttackTime = 75;
            level->m_cageMapDoorsPassed.push_back(PackedObjectPath(ObjectId(7), 0x11u));
            auto* scene = static_cast<Bor_PersistentGameData_ISD*>(level->getISD(Path("levels/hall.isc")));
            scene->m_takenTeeth.push_back(PackedObjectPath(ObjectId(1), 0x22u));
            scene->m_seenCutScenes.push_back(PackedObjectPath(ObjectId(2), 0x22u));
            scene->m_brokenCageMask = 0x3;
        }
        universe.m_passedDoors.push_back(AbsoluteObjectPath(PackedObjectPath(ObjectId(7), 0x11u), StringID("level_1")));
        universe.addCostumeUsed(StringID("costume_red"));
        universe.m_mainPlayerCostume = StringID("costume_red");
        universe.m_worldMap.m_worldInfos[StringID("world_a")].m_state = Spot_Open;
        universe.m_worldMap.setCurrentWorld(ObjectPath(), StringID("world_a"));
        universe.getRewardSession().m_tagValues.push_back(1.f);
        put("grown", testsupport::writeSaveContent(&universe, records()));
    }
    {
        // Written by hand: no universe.
        put("absent", std::vector<u8>{0, 0, 0, 0});
    }
    put("grown_records", testsupport::writeSaveContent(testsupport::grownUniverse().get(), records()));
    {
        // The demo's save at the end of its level: the new game's costume
        // and world, the level completed with its two checkpoints' worth of
        // progress kept.
        Bor_PersistentGameData_Universe universe;
        universe.addCostumeUsed(StringID("hero"));
        universe.m_worldMap.setCurrentWorld(ObjectPath(), StringID("world_01"));
        auto* level = static_cast<Bor_PersistentGameData_Level*>(universe.getLevel(StringID("demo_level")));
        level->m_spotState = Spot_Completed;
        level->getISD(Path("world/demo/demo_level.isc"));
        universe.m_score.m_perPlayer[0] = 12;
        put("demo_end_of_level", testsupport::writeSaveContent(&universe, records()));
    }
    {
        // Written by hand: one level with one tooth, then the rest of a
        // fresh universe.
        ::testsupport::Bytes b;
        ::testsupport::putBE32(b, 1);
        ::testsupport::putBE32(b, 1);
        ::testsupport::putBE32(b, StringID("level_1").getId());
        ::testsupport::putBE32(b, Bor_PersistentGameData_Level::GetClassCRCStatic());
        ::testsupport::putBE32(b, 1);
        ::testsupport::putBE32(b, PersistentGameData_Level::sceneKey(Path("hall.isc")).getId());
        ::testsupport::putBE32(b, Bor_PersistentGameData_ISD::GetClassCRCStatic());
        ::testsupport::putBE32(b, 0); // marked
        ::testsupport::putBE32(b, 1); // one tooth
        ::testsupport::putBE32(b, 0);
        ::testsupport::putBE32(b, 1);
        ::testsupport::putBE32(b, 0x5CE1u);
        ::testsupport::putBE32(b, 0); // cut scenes
        ::testsupport::putBE32(b, 0); // relics
        ::testsupport::putBE32(b, 0); // cages
        ::testsupport::putBE32(b, 0); // level doors
        ::testsupport::putBE32(b, 0); // challenges
        ::testsupport::putBE32(b, 4); // completed
        ::testsupport::putBE32(b, 0xFFFFFFFFu);
        ::testsupport::putBE32(b, 0);
        ::testsupport::putBE32(b, 0);
        ::testsupport::putBE32(b, 0);
        for (int i = 0; i < 7; ++i)
            ::testsupport::putBE32(b, 0);
        ::testsupport::putBEF32(b, 0.f);
        Bor_PersistentGameData_Universe fresh;
        const std::vector<u8> rest = testsupport::writeSaveContent(&fresh, records());
        b.insert(b.end(), rest.begin() + 8, rest.end());
        put("one_level_one_tooth", b);
    }
    {
        // The friend's checkpoint record: a fresh one, and one with its two
        // paths and both flags set (each must read back as a record).
        auto putFriend = [&](const char* name, Bor_FriendlyBTAIComponent& c) {
            const testsupport::Bytes bytes = testsupport::writeRecord(c, ESerializeFlag_CheckpointWrite);
            Bor_FriendlyBTAIComponent back;
            if (!readFriendRecord(back, bytes.data(), bytes.size())) {
                std::fprintf(stderr, "seed %s does not read back\n", name);
                ++failures;
            }
            if (!zokfuzz::writeSeed(dir, name, bytes))
                ++failures;
        };
        Bor_FriendlyBTAIComponent fresh;
        putFriend("friend_record_fresh", fresh);
        Bor_FriendlyBTAIComponent set;
        const testsupport::Bytes record = testsupport::writeRecord(fresh, ESerializeFlag_CheckpointWrite);
        // Two empty paths (as written), then rescued and teleport flag cleared.
        testsupport::Bytes flags(record.begin(), record.end() - 8);
        ::testsupport::putBE32(flags, 1);
        ::testsupport::putBE32(flags, 1);
        if (!readFriendRecord(set, flags.data(), flags.size()) || !set.isRescued() || !set.isTeleportFlagCleared()) {
            std::fprintf(stderr, "seed friend_record_rescued does not read back\n");
            ++failures;
        } else {
            putFriend("friend_record_rescued", set);
        }
    }
    {
        // The water hands' checkpoint record: alive, and dead (its last word,
        // the saved death, set).
        Bor_WaterHandsAIComponent alive;
        testsupport::Bytes record = testsupport::writeRecord(alive, ESerializeFlag_CheckpointWrite);
        Bor_WaterHandsAIComponent back;
        if (!readHandsRecord(back, record.data(), record.size()) || back.isDeadSaved() ||
            !zokfuzz::writeSeed(dir, "water_hands_record_alive", record))
            ++failures;
        record.resize(record.size() - 4);
        ::testsupport::putBE32(record, 1);
        Bor_WaterHandsAIComponent dead;
        if (!readHandsRecord(dead, record.data(), record.size()) || !dead.isDeadSaved() ||
            !zokfuzz::writeSeed(dir, "water_hands_record_dead", record)) {
            std::fprintf(stderr, "seed water_hands_record_dead does not read back as a saved death\n");
            ++failures;
        }
    }
    {
        // The jalapeno king's checkpoint record (its health, then its
        // defeated flag): standing, defeated, and cut inside the flag.
        Bor_JalapenoKingAiComponent standing;
        testsupport::Bytes record = testsupport::writeRecord(standing, ESerializeFlag_CheckpointWrite);
        Bor_JalapenoKingAiComponent back;
        if (!readJalapenoRecord(back, record.data(), record.size()) || back.isDefeated() ||
            !zokfuzz::writeSeed(dir, "jalapeno_record_standing", record))
            ++failures;
        record.resize(record.size() - 4);
        ::testsupport::putBE32(record, 1);
        Bor_JalapenoKingAiComponent defeated;
        if (!readJalapenoRecord(defeated, record.data(), record.size()) || !defeated.isDefeated() ||
            !zokfuzz::writeSeed(dir, "jalapeno_record_defeated", record)) {
            std::fprintf(stderr, "seed jalapeno_record_defeated does not read back as a defeat\n");
            ++failures;
        }
        record.resize(record.size() - 2);
        Bor_JalapenoKingAiComponent cut;
        if (readJalapenoRecord(cut, record.data(), record.size()) ||
            !zokfuzz::writeSeed(dir, "jalapeno_record_cut_in_flag", record)) {
            std::fprintf(stderr, "seed jalapeno_record_cut_in_flag reads\n");
            ++failures;
        }
    }
    return failures;
}
