// Fuzzes the save-content reader: the input is a save slot's content (a
// presence word, then the universe with its levels and scenes, created by
// class through the save records' factory), read into a fresh universe.
//
// A content that reads is written, read back into another universe and
// written again: both writes must be the same bytes.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "core/file/Path.h"
#include "core/object/ObjectFactory.h"
#include "fuzz/FuzzSupport.h"
#include "game/Bor_PersistentGameData.h"
#include "game/registration/Bor_Registration.h"
#include "support/SaveContent.h"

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
    return failures;
}
