#pragma once
// A save slot's content as the game writes it: the universe as the owned
// object "CONTENT" (with the binary serializer a presence word, then the
// records), read and written with the save records' factory as the
// serializer's own.
#include <memory>
#include <vector>

#include "core/archive/ArchiveMemory.h"
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "game/Bor_PersistentGameData.h"

namespace testsupport {

inline std::vector<u8> writeSaveContent(ZOK::Bor_PersistentGameData_Universe* universe, ZOK::ObjectFactory& records) {
    ZOK::ArchiveMemory archive;
    ZOK::CSerializerObjectBinary s(&archive);
    s.setFactory(&records);
    s.SerializeObject("CONTENT", universe, ZOK::ESerializeFlag_DataWrite);
    const u8* data = archive.getData();
    return data ? std::vector<u8>(data, data + archive.getSize()) : std::vector<u8>();
}

// Reads into universe (made when null, deleted when the content holds
// none). False when the read failed; the cause goes to failure.
inline bool readSaveContent(const u8* data, size_t size, ZOK::Bor_PersistentGameData_Universe*& universe,
                            ZOK::ObjectFactory& records, ZOK::ReadFailure* failure = nullptr) {
    ZOK::ArchiveMemory archive(data, u32(size));
    ZOK::CSerializerObjectBinary s(&archive);
    s.setFactory(&records);
    s.SerializeObject("CONTENT", universe, ZOK::ESerializeFlag_DataRead);
    if (failure)
        *failure = s.getReadFailure();
    return !s.hasFailed();
}

inline ZOK::PackedObjectPath pathOf(u64 id, u32 scene = 0x5CE1u) {
    return ZOK::PackedObjectPath(ZOK::ObjectId(id), scene);
}
inline ZOK::Bor_PersistentGameData_ISD* sceneOf(ZOK::Bor_PersistentGameData_Level& level, const char* file) {
    return static_cast<ZOK::Bor_PersistentGameData_ISD*>(level.getISD(ZOK::Path(file)));
}
inline ZOK::Bor_PersistentGameData_Level* levelOf(ZOK::Bor_PersistentGameData_Universe& universe, const char* tag) {
    return static_cast<ZOK::Bor_PersistentGameData_Level*>(universe.getLevel(ZOK::StringID(tag)));
}

// A universe with two levels, scenes, teeth, cut scenes, doors, costumes
// and world infos.
inline std::unique_ptr<ZOK::Bor_PersistentGameData_Universe> grownUniverse() {
    using namespace ZOK;
    std::unique_ptr<Bor_PersistentGameData_Universe> u(new Bor_PersistentGameData_Universe());
    Bor_PersistentGameData_Level* one = levelOf(*u, "level_1");
    Bor_PersistentGameData_ISD* hall = sceneOf(*one, "levels/one/hall.isc");
    hall->m_takenTeeth.push_back(pathOf(1));
    hall->m_takenTeeth.push_back(pathOf(2));
    hall->m_seenCutScenes.push_back(pathOf(3));
    hall->m_markedObjects.push_back(pathOf(4));
    hall->m_brokenCageMask = 0x5;
    hall->m_takenRelicMask = 0x80000001u;
    one->m_cageMapDoorsPassed.push_back(pathOf(5));
    one->m_challengeMask = 0x28;
    one->m_spotState = Spot_Completed;
    one->m_bestTimeAttackTime = 93;
    one->m_bestGletAttack = 1200;
    one->m_hasWarning = 1;
    one->m_tracking.m_value6 = 7;
    one->m_tracking.m_floatValue = 0.5f;
    Bor_PersistentGameData_Level* two = levelOf(*u, "level_2");
    sceneOf(*two, "levels/two/cave.isc")->m_takenTeeth.push_back(pathOf(6));
    two->m_skipped = 1;
    two->m_spotState = Spot_Open;
    u->getRewardSession().m_tagValues.push_back(3.f);
    u->getRewardSession().m_timerValues.push_back(4.f);
    u->m_score.m_perPlayer[2] = 450;
    u->m_worldMap.m_worldInfos[StringID("world_a")].m_state = Spot_Started;
    u->setWorldHasWarning(StringID("world_b"), 1);
    u->m_worldMap.setCurrentWorld(ObjectPath(), StringID("world_a"));
    u->m_worldMap.setCurrentLevel(ObjectPath(), StringID("level_2"));
    u->m_worldMap.m_lastBrizzleCount = 12;
    u->m_tracking.m_floatPerPlayer[1] = 2.5f;
    u->m_tracking.m_uintPerPlayer[3] = 9;
    u->m_passedDoors.push_back(AbsoluteObjectPath(pathOf(5), StringID("level_1")));
    u->m_returnedTeethCount = 2;
    u->m_mainPlayerCostume = StringID("costume_red");
    u->m_sprintTutorialDisabled = 1;
    u->m_knownCostumeCount = 6;
    u->addCostumeUsed(StringID("costume_red"));
    u->addCostumeUsed(StringID("costume_blue"));
    return u;
}

} // namespace testsupport
