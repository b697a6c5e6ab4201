// The game manager's saving and loading: the universe as the object
// "CONTENT" into one of the console's slots, with the slot's name, display
// text and the two check words, and a load that replaces the whole game
// state by a slot's bytes or clears it.
#include <cstdio>

#include "core/Assert.h"
#include "core/archive/ArchiveMemory.h"
#include "core/object/ObjectFactory.h"
#include "core/serialize/Crc32.h"
#include "core/serialize/SerializerObjectBinary.h"
#include "core/serialize/SerializerObjectSignature.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/managers/RewardManager.h"
#include "game/Bor_PersistentGameData.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

// What the slot's display text counts out of.
constexpr u32 BrizzlesInGame = 246;
constexpr u32 TeethInGame = 10;

// The records a slot's universe holds: the game interface's factory, or,
// in a run without one, the three records registered here.
ObjectFactory* saveRecordsFactory() {
    if (ObjectFactory* records = persistentDataFactory())
        return records;
    static ObjectFactory* s_own = [] {
        ObjectFactory* own = new (MemoryId::mId_Gameplay) ObjectFactory();
        own->RegisterObject<Bor_PersistentGameData_Universe>();
        own->RegisterObject<Bor_PersistentGameData_Level>();
        own->RegisterObject<Bor_PersistentGameData_ISD>();
        return own;
    }();
    return s_own;
}

u32 rewardPlayerOf(const GameManager& game) { return RewardManager::getSafePlayerIndex(game.getMainIndexPlayer()); }

} // namespace

void Bor_GameManager::getSaveBaseName(String8& out, u32 slot) { out.setTextFormat("%s_%d", "Savegame", int(slot)); }

String Bor_GameManager::getSaveDisplayText() const {
    const Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    const u32 teeth = universe ? universe->getTotalTakenToothCount(&m_currentLevelState, m_currentLevelTag) : 0;
    const u32 brizzles = universe ? universe->computeBrizzleCount(&m_currentLevelState, m_currentLevelTag) : 0;
    String text;
    text.setTextFormat("%u/%u [icon:GPE_BRIZZLE]   %u/%u [icon:GPE_TOOTH]", brizzles, BrizzlesInGame, teeth,
                       TeethInGame);
    return text;
}

u32 Bor_GameManager::computeSaveDataCRC(const u8* data, u32 size) {
    if (!data || !size)
        return 0;
    // The same CRC the signature serializer takes over a reading archive of
    // these bytes, without copying them first.
    return CRC::compute(data, size);
}

u32 Bor_GameManager::computeSaveCodeCRC() {
    ArchiveMemory archive;
    Bor_PersistentGameData_Universe* universe = new (MemoryId::mId_Gameplay) Bor_PersistentGameData_Universe();
    u32 crc = 0;
    {
        CSerializerObjectSignature signature(&archive);
        signature.SerializeObject("CONTENT", universe, ESerializeFlag_DataWrite);
        crc = signature.computeCRC();
    }
    delete universe;
    return crc + PersistentGameData_Universe::Version;
}

int Bor_GameManager::saveGameState(int newGame, u32 slot, int erase) {
    String text;
    Bor_PersistentGameData_Universe* universe = getPersistentGameData();
    if (newGame) {
        delete m_persistentUniverse;
        universe = new (MemoryId::mId_Gameplay) Bor_PersistentGameData_Universe();
        m_persistentUniverse = universe;
        const GameManagerConfig_Template* config = getConfig();
        if (config && universe) {
            const Vector<String8>& names = config->getPlayerIDNames();
            for (u32 i = 0; i < MaxPlayers && i < u32(names.size()); ++i)
                universe->addCostumeUsed(StringID(names[i].cStr()));
        }
    }
    Adapter_Savegame* adapter = Adapter_Savegame::instance();
    ZOK_ASSERT_MSG(adapter, "start-up makes the savegame adapter before the game manager");
    const u32 player = rewardPlayerOf(*this);
    ArchiveMemory* archive = nullptr;
    const u8* data = nullptr;
    u32 size = 0;
    if (erase) {
        text = String("empty");
    } else {
        if (newGame)
            setWMCurrentWorld(m_template ? m_template->m_startWorldPath : ObjectPath(), GameIds::FirstWorldTag);
        text = getSaveDisplayText();
        ZOK_ASSERT_MSG(RewardManager::instance(), "the singletons record makes the reward manager");
        if (RewardManager* rewards = RewardManager::instance())
            if (universe)
                rewards->backupSaveSession(&universe->getRewardSession(), player);
        archive = new (MemoryId::mId_Gameplay) ArchiveMemory();
        if (archive) {
            archive->reserve(getSavegameMaxSize());
            CSerializerObjectBinary serializer(archive);
            serializer.setFactory(saveRecordsFactory());
            if (universe)
                serializer.SerializeObject("CONTENT", universe, ESerializeFlag_DataWrite);
            data = archive->getData();
            size = archive->getSize();
            if (adapter)
                adapter->setDataChecksum(computeSaveDataCRC(data, size));
        }
    }
    String8 name;
    getSaveBaseName(name, slot);
    i32 result = 0;
    // A universe grown past the slot's data area is refused by the adapter
    // whole: the slot keeps what it held and nothing is cut short.
    if (adapter && adapter->IsSaveProcessEnable())
        result = adapter->startSave(player, slot, name, text, data, size, 0);
    delete archive;
    if (newGame) {
        if (RewardManager* rewards = RewardManager::instance())
            rewards->Reset();
        m_currentSaveSlot = slot;
    }
    return result == 0 ? 1 : 0;
}

int Bor_GameManager::loadGameState(const unsigned char* data, u32 size) {
    clearWholeGameState();
    delete m_persistentUniverse;
    Bor_PersistentGameData_Universe* universe = new (MemoryId::mId_Gameplay) Bor_PersistentGameData_Universe();
    bool readWhole = false;
    {
        ArchiveMemory archive(data, data ? size : 0);
        CSerializerObjectBinary serializer(&archive);
        serializer.setFactory(saveRecordsFactory());
        serializer.SerializeObject("CONTENT", universe, ESerializeFlag_DataRead);
        readWhole = !serializer.hasFailed();
    }
    if (!readWhole) {
        // A slot cut short or damaged inside the record: nothing half-read
        // stays, so the next save cannot write it back.
        delete universe;
        m_persistentUniverse = new (MemoryId::mId_Gameplay) Bor_PersistentGameData_Universe();
        clearWholeGameState();
        return 0;
    }
    m_persistentUniverse = universe;
    if (universe && universe->m_mainPlayerCostume.isValid()) {
        const u32 mainIndex = RewardManager::getSafePlayerIndex(getMainIndexPlayer());
        Player* main = getPlayer(mainIndex);
        const PlayerIDInfo* saved = getPlayerIDInfo(universe->m_mainPlayerCostume);
        // A costume the configuration does not know leaves every identity
        // as it is.
        if (main && saved) {
            for (u32 i = 0; i < getPlayerCount(); ++i) {
                Player* other = getPlayer(i);
                if (!other || other == main || other->getCurrentPlayerIDInfo() != universe->m_mainPlayerCostume)
                    continue;
                if (const PlayerIDInfo* previous = getPlayerIDInfo(main->getCurrentPlayerIDInfo()))
                    other->setCurrentPlayerIDInfo(previous);
                break;
            }
            main->setCurrentPlayerIDInfo(saved);
        }
    }
    if (!universe) {
        // A slot without content: the game goes on with an empty record
        // rather than none, so no later step meets a missing universe.
        m_persistentUniverse = new (MemoryId::mId_Gameplay) Bor_PersistentGameData_Universe();
        clearWholeGameState();
        return 0;
    }
    ZOK_ASSERT_MSG(RewardManager::instance(), "the singletons record makes the reward manager");
    if (RewardManager* rewards = RewardManager::instance())
        if (!rewards->setSaveSessionFromSave(&universe->getRewardSession(), rewardPlayerOf(*this))) {
            clearWholeGameState();
            return 0;
        }
    return 1;
}

int Bor_GameManager::commitAndSaveGameState() {
    commitLevelStateToPersistentUniverse();
    return saveGameState(0, m_currentSaveSlot, 0);
}

} // namespace ZOK
