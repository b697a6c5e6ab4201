// Fuzzes the save slots' reader: the input is the whole file of slot 0, next
// to two whole slots and a banner (stored once, in memory). Start-up either accepts the slot (its
// header then reads back as written) or switches saving off and asks for the
// files to be written again; a load never hands out more than the data area
// and, after a refused slot, the recreation leaves a whole empty slot
// (checked on some of the refused inputs, below).
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "adapters/wii/Adapter_Savegame_WII.h"
#include "adapters/wii/TRCManagerAdapter_WII.h"
#include "fuzz/FuzzSupport.h"
#include "sdk/host/HostConfig.h"
#include "sdk/nand/NANDHost.h"

using namespace ZOK;

// Every input allocates and frees a few slot-sized blocks (20 KiB, zeroed by
// the adapter); in AddressSanitizer's default quarantine of 256 MiB each of
// them lands on memory not touched for thousands of inputs, and the page
// faults and shadow updates were most of an input's time (165 inputs a
// second against 868 with 8 MiB, on a loaded 8-core machine). 8 MiB still
// holds every block freed by the last hundreds of inputs, so a use after
// free within an input, or from the one before, is still caught.
extern "C" const char* __asan_default_options() { return "quarantine_size_mb=8"; }

namespace {

bool storeFile(const char* path, const u8* bytes, u32 size) {
    NANDDelete(path);
    if (NANDCreate(path, 0x34, 0) != NAND_RESULT_OK)
        return false;
    NANDFileInfo info;
    if (NANDOpen(path, &info, NAND_ACCESS_WRITE) != NAND_RESULT_OK)
        return false;
    const bool ok = size == 0 || NANDWrite(&info, bytes, size) == i32(size);
    return NANDClose(&info) == NAND_RESULT_OK && ok;
}

// The storage is set up once: a folder in memory (/dev/shm, a RAM file
// system, when the host has one), the two other slots whole and the banner.
// An input then changes only slot 0: the adapter writes again only what is
// missing, of the wrong size or unreadable, and slot 0 is stored anew by the
// next input, so every input starts from the same storage.
void setUpStorageOnce() {
    static bool done = false;
    if (done)
        return;
    done = true;
    static std::string root;
    struct stat st;
    const bool memory = stat("/dev/shm", &st) == 0 && S_ISDIR(st.st_mode) && access("/dev/shm", W_OK) == 0;
    std::string dir = std::string(memory ? "/dev/shm" : "/tmp") + "/zok_fuzz_save_XXXXXX";
    if (!mkdtemp(dir.data()))
        zokfuzz::fail("no storage folder");
    root = dir;
    // The folder goes when the process ends (it holds memory).
    std::atexit([] {
        std::error_code ec;
        std::filesystem::remove_all(root, ec);
    });
    HostGetConfig()->nandRoot = root.c_str();
    NANDHostReset();
    NANDInit();
    std::vector<u8> slot(Adapter_Savegame_WII::SlotFileSize);
    Adapter_Savegame_WII::makeEmptySlot(slot.data());
    for (u32 s = 1; s < 3; ++s)
        storeFile(Adapter_Savegame_WII::getPlayerSlotPath(s).cStr(), slot.data(), u32(slot.size()));
    static NANDBanner banner;
    const u16 title[] = {'t', 0};
    NANDInitBanner(&banner, 0, title, title);
    std::vector<u8> bytes(Adapter_Savegame_WII::getBannerSize(1));
    Adapter_Savegame_WII::writeBanner(banner, 1, bytes.data());
    storeFile(Adapter_Savegame_WII::getBannerPath().cStr(), bytes.data(), u32(bytes.size()));
}

// Writing the files anew after a refused slot does not depend on the slot
// (every file is written empty), and it was a third of an input's time
// (the storage's file operations): it runs for the first refused input and
// every RecreateEvery-th after. Slot 0 is stored anew by the next input
// either way; the other files stay whole, as a refusal leaves them.
constexpr u32 RecreateEvery = 16;
u32 s_refused = 0;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > 0x10000)
        return 0;
    setUpStorageOnce();
    static const String8 path = Adapter_Savegame_WII::getPlayerSlotPath(0);
    if (!storeFile(path.cStr(), data, u32(size)))
        zokfuzz::fail("input stored");
    TRCManagerAdapter_WII trc;
    trc.init();
    Adapter_Savegame_WII save;
    save.init();
    Adapter_Savegame_WII::Header header;
    const bool readable = size == Adapter_Savegame_WII::SlotFileSize && Adapter_Savegame_WII::readHeader(data, header);
    zokfuzz::check(save.IsSaveProcessEnable() == readable, "a slot is accepted exactly when it is whole");
    if (readable) {
        zokfuzz::check(save.hasHeader(0) && save.getHeader(0).m_dataSize == header.m_dataSize, "header kept");
        zokfuzz::check(save.startLoad(0, 0, String8()) == 0, "load starts");
        for (int frame = 0; frame < 100 && save.hasPendingOperation(); ++frame) {
            NANDHostWaitIdle();
            save.update();
        }
        zokfuzz::check(!save.hasPendingOperation(), "load ends");
        zokfuzz::check(save.getData().size() == header.m_dataSize, "the header's data size is loaded");
        zokfuzz::check(header.m_dataSize == 0 || std::memcmp(save.getData().data(), data + 288, header.m_dataSize) == 0,
                       "the data is the slot's");
    } else if (s_refused++ % RecreateEvery == 0) {
        zokfuzz::check(save.recreate_files(), "a refused slot is written anew");
        zokfuzz::check(save.hasHeader(0) && save.getHeader(0).m_emptyFlag == 1, "the new slot is empty");
    }
    return 0;
}

int ZokFuzzWriteSeeds(const char* dir) {
    int failures = 0;
    std::vector<u8> slot(Adapter_Savegame_WII::SlotFileSize);
    Adapter_Savegame_WII::makeEmptySlot(slot.data());
    failures += !zokfuzz::writeSeed(dir, "empty", slot);
    // A saved slot as the adapter writes it.
    Adapter_Savegame_WII::Header header;
    std::memset(&header, 0, sizeof(header));
    const char* name = "Level 3";
    for (u32 i = 0; name[i]; ++i)
        header.m_name[i] = u16(u8(name[i]));
    header.m_dataSize = 40;
    header.m_saveCode = 0;
    header.m_dataChecksum = 0x1234;
    std::vector<u8> saved(Adapter_Savegame_WII::SlotFileSize, 0);
    Adapter_Savegame_WII::writeHeader(header, saved.data());
    for (u32 i = 0; i < 40; ++i)
        saved[288 + i] = u8(i * 7);
    failures += !zokfuzz::writeSeed(dir, "saved", saved);
    std::vector<u8> shortSlot(saved.begin(), saved.begin() + 300);
    failures += !zokfuzz::writeSeed(dir, "short", shortSlot);
    return failures;
}
