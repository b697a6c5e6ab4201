#include "app/demo/DemoSaveRoad.h"

#include <cstdio>
#include <string>

#include <sdk/nand/NANDHost.h>

#include "adapters/wii/Adapter_Savegame_WII.h"
#include "app/demo/DemoCheckpointsReport.h"
#include "core/Assert.h"
#include "core/string/String.h"
#include "engine/boot/Singletons.h"
#include "engine/managers/WorldManager.h"
#include "game/manager/Bor_GameManager.h"

namespace ZOK {
namespace DemoSaveRoad {

namespace {

// The slot the road's new game goes to.
constexpr u32 DemoSlot = 0;

bool s_writing = false;
u32 s_checkpointSaves = 0;
ObjectRef s_current;
// The write of a slot in flight (its first frame seen), and the frame the
// last write that ended whole began on (0: none yet).
bool s_slotWriteInFlight = false;
bool s_slotWriteReached = false; // the write in flight reached the storage
u32 s_slotWriteStart = 0;
u32 s_lastWholeWriteStart = 0;

Adapter_Savegame_WII* consoleSaves() {
    // The console's adapter is the only one the program makes.
    return static_cast<Adapter_Savegame_WII*>(Adapter_Savegame::instance());
}

std::string textOf(const u16* units, u32 count) {
    std::string out;
    for (u32 i = 0; i < count && units[i]; ++i)
        out += units[i] < 0x80 ? char(units[i]) : '?';
    return out;
}

// Follows the adapter's writes: one that reached the storage and ended
// without a failure is a slot written (a save still pending when saving
// goes off is dropped, with no failure either).
void followSlotWrite(Adapter_Savegame_WII& saves) {
    const i32 state = saves.getMainState();
    const bool writing =
        state == Adapter_Savegame_WII::State_SavePending || state == Adapter_Savegame_WII::State_Writing;
    if (writing && !s_slotWriteInFlight) {
        s_slotWriteStart = Singletons::m_this.getFrameCount();
        s_slotWriteReached = false;
    }
    s_slotWriteReached = s_slotWriteReached || state == Adapter_Savegame_WII::State_Writing;
    if (!writing && s_slotWriteInFlight && s_slotWriteReached &&
        saves.getLastOperationResult() == Adapter_Savegame::Result_Started)
        s_lastWholeWriteStart = s_slotWriteStart;
    s_slotWriteInFlight = writing;
}

} // namespace

bool slotWrittenSince(u32 frame) { return s_lastWholeWriteStart != 0 && s_lastWholeWriteStart >= frame; }

String8 checkpointFrameText() {
    const Bor_GameManager* game = Bor_GameManager::get();
    String8 text = game ? game->getCheckpointText() : String8("no checkpoint");
    if (game && game->getCurrentCheckpointRef().isValid())
        text += " current";
    const WorldManager* worlds = WorldManager::instance();
    text += democheckpointsreport::checkpointKindText(worlds ? worlds->getCurrentWorldPtr() : nullptr).c_str();
    Adapter_Savegame* saves = Adapter_Savegame::instance();
    const bool writing = saves && saves->hasPendingOperation();
    if (writing || s_writing) {
        char slot[40];
        std::snprintf(slot, sizeof(slot), "  save slot %u %s", DemoSlot, writing ? "writing" : "written");
        text += slot;
    }
    if (writing && !s_writing)
        democheckpointsreport::countSlotWrite();
    s_writing = writing;
    return text;
}

void afterFrame() {
    if (Adapter_Savegame_WII* saves = consoleSaves())
        followSlotWrite(*saves);
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    if (game->getCurrentCheckpointRef() != s_current) {
        s_current = game->getCurrentCheckpointRef();
        if (s_current.isValid())
            std::printf("zok: %s current at frame %u\n", game->getCheckpointText().cStr(),
                        Singletons::m_this.getFrameCount());
    }
    if (game->getCheckpointLevelSaveCount() == s_checkpointSaves)
        return;
    s_checkpointSaves = game->getCheckpointLevelSaveCount();
    const String8 checkpoint = game->getCheckpointText();
    std::printf("zok: %s saved at frame %u: the level copy taken (%u scene records)\n", checkpoint.cStr(),
                Singletons::m_this.getFrameCount(), u32(game->getCheckpointLevelData().getISDs().size()));
}

void report() {
    Adapter_Savegame_WII* saves = consoleSaves();
    Bor_GameManager* game = Bor_GameManager::get();
    if (!saves || !game || !saves->hasHeader(DemoSlot)) {
        std::printf("zok:   save slot %u not read\n", DemoSlot);
        return;
    }
    // The write may still run on the frame the road ends.
    for (u32 i = 0; saves->hasPendingOperation() && i < 200; ++i) {
        NANDHostWaitIdle();
        saves->update();
        followSlotWrite(*saves);
    }
    const Adapter_Savegame_WII::Header& header = saves->getHeader(DemoSlot);
    String8 name;
    Bor_GameManager::getSaveBaseName(name, DemoSlot);
    std::printf("zok:   save slot %u \"%s\" \"%s\", %u bytes\n", DemoSlot, name.cStr(),
                textOf(header.m_name, Adapter_Savegame_WII::NameUnits).c_str(), header.m_dataSize);
    // The slot read back as the main menu reads it: the adapter's load, the
    // check word, then the game manager's load.
    if (saves->startLoad(0, DemoSlot, name) != Adapter_Savegame::Result_Started) {
        std::printf("zok:   save slot %u did not read back\n", DemoSlot);
        return;
    }
    for (u32 i = 0; saves->hasPendingOperation() && i < 200; ++i) {
        NANDHostWaitIdle();
        saves->update();
    }
    const Vector<u8>& data = saves->getData();
    const u32 size = u32(data.size());
    const u32 crc = Bor_GameManager::computeSaveDataCRC(size ? &data[0] : nullptr, size);
    const int loaded = crc == header.m_dataChecksum && game->loadGameState(size ? &data[0] : nullptr, size);
    std::printf("zok:   save slot %u read back: %u bytes, check word %s, %s\n", DemoSlot, size,
                crc == header.m_dataChecksum ? "agrees" : "differs", loaded ? "loads" : "does not load");
}

} // namespace DemoSaveRoad
} // namespace ZOK
