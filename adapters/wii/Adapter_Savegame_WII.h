#pragma once
// The console's save slots: three fixed-size slot files and the save banner
// in the title's home folder of the flash storage. Files are created the
// first time and checked at every start (only what is missing or broken is
// written again); the three headers stay in memory for the load screens;
// a load or a save runs asynchronously over at least eleven frames.
//
// Slot file (20480 bytes, big-endian): display name, 128 UTF-16 units with a
// zero unit after at most 127; empty flag (u32); data size (u32); save code
// (u32); data checksum (u32); 16 zero bytes; the data from byte 288, zero to
// the end. Banner: the storage library's record, 160 header bytes, the
// 192 x 64 banner texture and one to eight 48 x 48 icon frames.
//
// A save goes to "/tmp/slot_N.sav", whose written count is checked before it
// is moved over the slot: a power cut leaves the old slot or the new one,
// whole. Main thread only; the storage library's completion callback writes
// the result and then the completion word.
//
// A file refused at start-up (and one the creation could not write, or the
// banner's texture file that did not read) is listed with its cause in the
// storage problems (Adapter_Savegame), which the program names on stderr.
// A missing or damaged banner picture leaves the banner unwritten and
// saving off, but the slots are still created. A folder in a slot's or the
// banner's place is removed when the files are written (anew). A loaded
// slot whose data fails its checksum, or that the game refuses, is named
// too.
#include <atomic>

#include <sdk/nand/nand.h>
#include <sdk/tpl/tpl.h>

#include "core/string/String8.h"
#include "engine/adapters/Adapter_Savegame.h"

namespace ZOK {

class Adapter_Savegame_WII : public Adapter_Savegame {
public:
    static constexpr u32 SlotCount = 3;
    static constexpr u32 SlotFileSize = 20480;
    static constexpr u32 HeaderBytes = 272;
    static constexpr u32 HeaderAreaSize = 288;
    static constexpr u32 DataAreaSize = SlotFileSize - HeaderAreaSize; // 20192
    static constexpr u32 NameUnits = 128;
    static constexpr u32 BannerBaseSize = 160 + NAND_BANNER_TEXTURE_SIZE; // 24736
    static constexpr u32 BannerIconSize = NAND_BANNER_ICON_SIZE;          // 4608
    static constexpr u32 WantedBannerSize = BannerBaseSize + BannerIconSize;
    // The disc's texture file of the banner picture and its icon frames.
    static constexpr const char* BannerPicturePath = "nand/nand.tpl";

    enum MainState : i32 { State_Idle = 0, State_Loading = 3, State_SavePending = 4, State_Writing = 5 };

    // The 272 header bytes of a slot.
    struct Header {
        u16 m_name[NameUnits];
        u32 m_emptyFlag;
        u32 m_dataSize;
        u32 m_saveCode;
        u32 m_dataChecksum;
    };

    Adapter_Savegame_WII();
    ~Adapter_Savegame_WII() override;

    void init() override;
    i32 startSavegameEnumerationUpdate(u32 player) override { return m_saveEnabled ? 0 : 1; }
    // 0 started, 2 saving off, 4 refused (slot, size, an operation pending,
    // or the storage failed).
    i32 startSave(u32 player, u32 slot, const String8& name, const String& displayName, const void* data, u32 size,
                  int flags) override;
    // 0 started, 2 saving off, 4 refused or storage error, 7 another save
    // format wrote the slot.
    i32 startLoad(u32 player, u32 slot, const String8& name) override;
    u32 getEnumeratedContentCount(u32 player) override { return SlotCount; }
    i32 getEnumeratedContent(u32 player, u32 index, String8& name, String& displayName, int& isEmpty) override;
    void update() override;
    bool hasPendingOperation() override { return m_mainState != State_Idle; }
    void preLoad(u32 player, u32 slot, int flags) override;
    // The checksum of the loaded data against the one the slot's header
    // kept when it was saved; a slot saved without one (0) passes. A slot
    // that fails is named among the storage problems.
    i32 checkDataChecksum(u32 checksum) override;
    // The slot of the last load named among the storage problems with why.
    void refuseLoadedData(const char* why) override;
    bool recreate_files() override;

    // Byte images (the writers the files and the tests share).
    static void writeHeader(const Header& header, u8* out);
    // Reads the 288 bytes of a header area. False when they are not a header
    // this adapter writes, with the cause in *cause when given: a name
    // without its zero unit in 128 or with units after it, a data size over
    // the data area, an empty flag other than 0 or 1 or that disagrees with
    // the data size (1 exactly when it is 0: an all-zero header claims a
    // save of no data), or a non-zero byte in the 16 reserved ones.
    static bool readHeader(const u8* in, Header& header, const char** cause = nullptr);
    // The bytes of a new slot file (an empty slot).
    static void makeEmptySlot(u8* out);
    // Banner file bytes of a record with `frames` icon frames.
    static void writeBanner(const NANDBanner& banner, u32 frames, u8* out);
    static u32 getBannerSize(u32 frames) { return BannerBaseSize + frames * BannerIconSize; }
    static bool isAcceptedBannerSize(u32 size);

    static String8 getPlayerSlotPath(u32 slot);
    static String8 getPlayerTmpSlotPath(u32 slot);
    static String8 getBannerPath();
    static const char* getTmpBannerPath() { return "/tmp/banner.bin"; }

    // Current state (tests).
    i32 getMainState() const { return m_mainState; }
    bool needsRecreate() const { return m_needsRecreate != 0; }
    bool hasHeader(u32 slot) const { return slot < SlotCount && m_headerValid[slot]; }
    const Header& getHeader(u32 slot) const { return m_headers[slot < SlotCount ? slot : 0]; }

    // The storage library's completion callback.
    static void saveThreadRoutine(i32 result, NANDCommandBlock* block);

private:
    void setMainState(i32 state) {
        m_mainState = state;
        m_stateFrames = 0;
    }
    // Whether the slot's stored file is whole: it opens, has the slot size
    // and a header this adapter accepts with a matching save code.
    bool isSlotWhole(u32 slot);
    bool isBannerWhole();
    // False, with why in `why` when given, for a slot file that does not
    // open or is not of the slot's size.
    static bool isSlotSized(u32 slot, String8* why);
    static bool isBannerSized(String8* why);
    bool readSlotHeader(u32 slot, Header& out, String8* why = nullptr);
    bool read_headers();
    bool init_createAllFiles();
    bool init_createFiles(const bool* create);
    bool init_createBanner(const TPLPalette* tpl, u32 tplSize);
    // Whether the texture file holds the banner picture and at least one
    // icon frame of the banner's sizes; why not in `why`.
    static bool isBannerPicture(const TPLPalette* tpl, u32 tplSize, String8& why);
    void addSlotProblem(u32 slot, const String8& why);
    // A stored file's problem, kept when the storage itself works.
    void noteProblem(const String8& file, const String8& why);
    void failSaving();
    void finishWrite();
    bool allocBuffer();
    void freeBuffer();
    void closeFile();

    std::atomic<i32> m_asyncResult{0};
    NANDCommandBlock m_commandBlock;
    NANDFileInfo m_fileInfo;
    bool m_fileOpen = false;
    u32 m_currentSlot = 0;
    Header m_headers[SlotCount];
    bool m_headerValid[SlotCount] = {false, false, false};
    i32 m_mainState = State_Idle;
    std::atomic<i32> m_asyncState{0};
    u32 m_stateFrames = 0;
    u8* m_buffer = nullptr;
    Header m_pendingHeader;
    i32 m_needsRecreate = 0;
    bool m_sectionHeld = false;
    bool m_storageUsable = true; // the storage answered at start-up
};

} // namespace ZOK
