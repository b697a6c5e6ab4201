/*
 * Keeps three fixed-size save slots and a banner file in the title's home folder, and runs loads
 * and saves as a small state machine that update() polls. At start-up init() checks or creates the
 * files, then their headers go into m_headers, from which the queries and startLoad answer.
 * startSave builds a whole slot image in m_buffer, update() starts the write some frames later,
 * and finishWrite moves the temporary file over the slot. startLoad reads the data area alone, and
 * update() copies the used part into m_data. Both transfers share m_fileInfo, m_commandBlock and
 * m_buffer, so a second one is refused until the state is idle. m_asyncState is 0 with no
 * transfer, 1 in flight and 2 once the callback has run.
 */
#include "adapters/wii/Adapter_Savegame_WII.h"

#include <stdio.h>
#include <string.h>

#include "adapters/wii/SystemAdapter_TPL.h"
#include "adapters/wii/TRCManagerAdapter_WII.h"
#include "core/file/hwFile.h"
#include "core/memory/Memory.h"
#include "sdk/nand/NANDHost.h"

namespace ZOK {

namespace {

// Scratch memory handed to NANDSimpleSafeOpen for the banner; it must outlive the open file, so
// init_createBanner frees it after the close.
constexpr u32 SaveWorkBufferSize = 16384;

// Stores byte by byte, so the image is big-endian on a host of either byte order and p needs no
// alignment. 20480 is 0x00005000 and becomes 00 00 50 00.
void saveBe32(u8* p, u32 v) {
    p[0] = u8(v >> 24);
    p[1] = u8(v >> 16);
    p[2] = u8(v >> 8);
    p[3] = u8(v);
}
void saveBe16(u8* p, u16 v) {
    p[0] = u8(v >> 8);
    p[1] = u8(v);
}
// Each byte is widened to u32 before its shift: as a plain int, a top byte of 0x80 or more shifted
// by 24 would run into the sign bit.
u32 saveReadBe32(const u8* p) { return (u32(p[0]) << 24) | (u32(p[1]) << 16) | (u32(p[2]) << 8) | u32(p[3]); }

TRCManagerAdapter* saveTrc() { return TRCManagerAdapter::instance(); }

void savePost(i32 context) {
    if (TRCManagerAdapter* trc = saveTrc())
        trc->addMessage(context);
}

void saveCheckIO(i32 context, i32 result) {
    if (TRCManagerAdapter* trc = saveTrc()) {
        int r = result;
        trc->checkIOError(context, r);
    }
}

// Sleeps in 10 ms steps while the disc-error thread owns the screen.
void saveWaitForDiscError() {
    TRCManagerAdapter* trc = saveTrc();
    TRCManagerAdapter_WII* wii = TRCManagerAdapter_WII::instanceWII();
    TRCPlatformServices& platform = wii ? wii->platform() : TRCPlatformServices::defaults();
    // Without a manager there is nothing to wait for. A sleep that returns false ends the wait at
    // once, even with the error still shown, so the loop cannot spin without pausing.
    while (trc && trc->m_discErrorShown.load())
        if (!platform.sleepTicks(OSTick(OSMillisecondsToTicks(10))))
            return;
}

// Returns zeroed memory aligned to 32 bytes, as the storage library wants its transfer buffers, or
// null. Callers rely on the zeros: the reserved header bytes and the rest of a slot after its data
// are not written separately. Release it with Memory::alignedFree.
u8* saveAlloc(u32 size) {
    u8* p = static_cast<u8*>(Memory::alignedMallocCategory(size, 32, MemoryId::mId_SaveData));
    if (p)
        WII_memset(p, 0, size);
    return p;
}

// Widens each byte to one unit, copying at most max - 1 of them and then a zero unit; max must be
// at least 1. "empty" fills units 0 to 4 and the zero goes to unit 5. Units after that keep their
// old contents, so a header's name has to be cleared first.
void saveToUnits(const char* text, u16* out, u32 max) {
    u32 i = 0;
    for (; text[i] && i + 1 < max; ++i)
        out[i] = u16(u8(text[i]));
    out[i] = 0;
}

} // namespace

Adapter_Savegame_WII::Adapter_Savegame_WII() {
    // These structs have no initialisers of their own, and getHeader can hand out an entry of
    // m_headers before any slot has been read.
    memset(&m_commandBlock, 0, sizeof(m_commandBlock));
    memset(&m_fileInfo, 0, sizeof(m_fileInfo));
    memset(m_headers, 0, sizeof(m_headers));
    memset(&m_pendingHeader, 0, sizeof(m_pendingHeader));
}

Adapter_Savegame_WII::~Adapter_Savegame_WII() {
    // A transfer in flight still reads or fills the buffer and calls back into
    // this object: on the host the adapter can go before the program ends, so
    // the storage's worker is waited for first.
    if (m_asyncState.load(std::memory_order_acquire) == 1)
        NANDHostWaitIdle();
    closeFile();
    // A save cut off while writing still holds the reset and power lock that update() took;
    // finishWrite will not run any more to give it back.
    if (m_sectionHeld) {
        m_sectionHeld = false;
        if (TRCManagerAdapter* trc = saveTrc())
            trc->enableRESETandPOWER();
    }
    freeBuffer();
}

// ---- byte images

void Adapter_Savegame_WII::writeHeader(const Header& header, u8* out) {
    // Fills bytes 0 to 271 only: 128 units of two bytes, then four words from byte 256. Bytes 272
    // to 287 are left alone, so out must be zeroed beforehand or readHeader will refuse the area.
    for (u32 i = 0; i < NameUnits; ++i)
        saveBe16(out + i * 2, header.m_name[i]);
    saveBe32(out + 256, header.m_emptyFlag);
    saveBe32(out + 260, header.m_dataSize);
    saveBe32(out + 264, header.m_saveCode);
    saveBe32(out + 268, header.m_dataChecksum);
}

// Needs HeaderAreaSize bytes at in. The header is filled in even when the result is false, so
// callers must not use it without looking at the result. *cause is set to null on success.
bool Adapter_Savegame_WII::readHeader(const u8* in, Header& header, const char** cause) {
    const char* why = nullptr;
    bool terminated = false;
    for (u32 i = 0; i < NameUnits; ++i) {
        header.m_name[i] = u16((u16(in[i * 2]) << 8) | in[i * 2 + 1]);
        // For the units A, 0, B the second sets terminated and the third raises the cause. Every
        // unit is still decoded, so the name is complete whatever the verdict.
        if (terminated && header.m_name[i] != 0 && !why)
            why = "damaged: units after the end of the display name";
        if (header.m_name[i] == 0)
            terminated = true;
    }
    header.m_emptyFlag = saveReadBe32(in + 256);
    header.m_dataSize = saveReadBe32(in + 260);
    header.m_saveCode = saveReadBe32(in + 264);
    header.m_dataChecksum = saveReadBe32(in + 268);
    // A cause found here replaces the one about units after the name, so the text names just one
    // fault even when there are several.
    if (!terminated)
        why = "damaged: the display name has no end in its 128 units";
    else if (header.m_dataSize > DataAreaSize)
        why = "damaged: a data size over the data area of 20192 bytes";
    else if (header.m_emptyFlag > 1)
        why = "damaged: an empty flag other than 0 or 1";
    // Every writer sets the flag from the size: a header of zeros (a slot
    // wiped or never written) claims a save without data.
    else if ((header.m_emptyFlag == 1) != (header.m_dataSize == 0))
        why = header.m_emptyFlag ? "damaged: marked empty but holding data"
                                 : "damaged: a save of no data (a header of zeros)";
    // Covers bytes 272 to 287 and stops at the first fault, so an earlier cause is kept.
    for (u32 i = HeaderBytes; i < HeaderAreaSize && !why; ++i)
        if (in[i] != 0)
            why = "damaged: a non-zero byte in the header's reserved bytes";
    if (cause)
        *cause = why;
    return why == nullptr;
}

// Needs SlotFileSize bytes at out. The flag of 1 with a size of 0 is the one pairing readHeader
// accepts for a slot without data, and the save code of 0 passes readSlotHeader whatever code this
// adapter has.
void Adapter_Savegame_WII::makeEmptySlot(u8* out) {
    WII_memset(out, 0, SlotFileSize);
    Header header;
    memset(&header, 0, sizeof(header));
    saveToUnits("empty", header.m_name, NameUnits);
    header.m_emptyFlag = 1;
    writeHeader(header, out);
}

// The caller provides getBannerSize(frames) bytes. The fields are written one by one instead of
// copying the struct, because the multi-byte ones must come out big-endian on the host as well;
// textures are plain bytes and are copied as they are.
void Adapter_Savegame_WII::writeBanner(const NANDBanner& banner, u32 frames, u8* out) {
    saveBe32(out, banner.signature);
    saveBe32(out + 4, banner.flag);
    saveBe16(out + 8, banner.iconSpeed);
    memcpy(out + 10, banner.reserved, sizeof(banner.reserved));
    // The two titles follow each other from byte 32 with 32 units each: the second starts at 32 +
    // 32 * 2 = 96, and they end at 160, where the texture begins.
    for (u32 t = 0; t < 2; ++t)
        for (u32 i = 0; i < NAND_BANNER_TITLE_MAX; ++i)
            saveBe16(out + 32 + (t * NAND_BANNER_TITLE_MAX + i) * 2, banner.comment[t][i]);
    memcpy(out + 160, banner.bannerTexture, NAND_BANNER_TEXTURE_SIZE);
    for (u32 f = 0; f < frames && f < NAND_BANNER_ICON_MAX; ++f)
        memcpy(out + BannerBaseSize + f * BannerIconSize, banner.iconTexture[f], BannerIconSize);
}

// The first comparison also keeps the unsigned subtraction from wrapping for short files. One
// frame gives 24736 + 4608 = 29344 bytes and eight give 61600; a length between two whole frames
// is refused.
bool Adapter_Savegame_WII::isAcceptedBannerSize(u32 size) {
    // Creation writes every icon frame of the texture file, one to eight.
    return size > BannerBaseSize && (size - BannerBaseSize) % BannerIconSize == 0 &&
           (size - BannerBaseSize) / BannerIconSize <= NAND_BANNER_ICON_MAX;
}

// ---- paths

String8 Adapter_Savegame_WII::getPlayerSlotPath(u32 slot) {
    String8 path;
    path.setTextFormat("%s/slot_%d.sav", hwFile::getNANDHomeDir().cStr(), i32(slot));
    return path;
}

// The file name has to match the one in getPlayerSlotPath: NANDMove is given only the destination
// folder, so /tmp/slot_1.sav arrives there as slot_1.sav.
String8 Adapter_Savegame_WII::getPlayerTmpSlotPath(u32 slot) {
    String8 path;
    path.setTextFormat("%s/slot_%d.sav", "/tmp", i32(slot));
    return path;
}

String8 Adapter_Savegame_WII::getBannerPath() {
    // Kept once the home folder is known. Until then the path stays empty and each call tries
    // again; afterwards a change of home folder would not be followed, while the slot paths are
    // built anew every time.
    static String8 path;
    if (path.isEmpty() && !hwFile::getNANDHomeDir().isEmpty())
        path = hwFile::getNANDHomeDir() + "/banner.bin";
    return path;
}

// ---- checks

namespace {

// Why a stored file does not open for reading; `what` names what it should
// be ("a save slot").
String8 saveOpenCause(const char* path, i32 opened, const char* what) {
    String8 why;
    u8 type = NAND_TYPE_NONE;
    if (opened == NAND_RESULT_NOEXISTS)
        why = "missing";
    else if (NANDGetType(path, &type) == NAND_RESULT_OK && type == NAND_TYPE_DIR)
        why.setTextFormat("is a folder, not %s", what);
    else
        why.setTextFormat("does not open (storage result %d)", int(opened));
    return why;
}

// The length of a stored file that opens; its cause otherwise.
bool saveSizedFile(const char* path, const char* what, u32& length, String8* why) {
    NANDFileInfo info;
    const i32 opened = NANDOpen(path, &info, NAND_ACCESS_READ);
    if (opened != NAND_RESULT_OK) {
        if (why)
            *why = saveOpenCause(path, opened, what);
        return false;
    }
    const i32 sized = NANDGetLength(&info, &length);
    // Closed before the result is looked at, so a length that does not read leaves no file open.
    NANDClose(&info);
    if (sized != NAND_RESULT_OK) {
        if (why)
            why->setTextFormat("its length does not read (storage result %d)", int(sized));
        return false;
    }
    return true;
}

} // namespace

// Judges the length alone, without looking at the header. why is written only on failure, and each
// failing path replaces its old text, so init() can use one string for several slots.
bool Adapter_Savegame_WII::isSlotSized(u32 slot, String8* why) {
    u32 length = 0;
    if (!saveSizedFile(getPlayerSlotPath(slot).cStr(), "a save slot", length, why))
        return false;
    if (length == SlotFileSize)
        return true;
    if (why)
        why->setTextFormat("is %u bytes, not the save slot's %u", unsigned(length), unsigned(SlotFileSize));
    return false;
}

bool Adapter_Savegame_WII::isBannerSized(String8* why) {
    u32 length = 0;
    if (!saveSizedFile(getBannerPath().cStr(), "the save banner", length, why))
        return false;
    if (isAcceptedBannerSize(length))
        return true;
    if (why)
        why->setTextFormat("is %u bytes, not a save banner of one to eight icon frames", unsigned(length));
    return false;
}

// Runs from the cheapest check to the last: slot number, file length, header contents, save code.
// out may already be overwritten when the result is false, which is why an entry of m_headers
// counts only together with its m_headerValid. A slot number out of range fails without a cause.
bool Adapter_Savegame_WII::readSlotHeader(u32 slot, Header& out, String8* why) {
    if (slot >= SlotCount)
        return false;
    if (!isSlotSized(slot, why))
        return false;
    const String8 path = getPlayerSlotPath(slot);
    NANDFileInfo info;
    const i32 opened = NANDOpen(path.cStr(), &info, NAND_ACCESS_READ);
    if (opened != NAND_RESULT_OK) {
        if (why)
            *why = saveOpenCause(path.cStr(), opened, "a save slot");
        return false;
    }
    u8* buffer = saveAlloc(HeaderAreaSize);
    // A failed allocation is treated as a failed read with result -1, so both end in the same
    // message below.
    const i32 read = buffer ? NANDRead(&info, buffer, HeaderAreaSize) : -1;
    NANDClose(&info);
    const char* cause = nullptr;
    // The header is decoded only after all 288 bytes have arrived. With a short read cause stays
    // null, and the storage result is reported in its place.
    bool ok = read == i32(HeaderAreaSize) && readHeader(buffer, out, &cause);
    if (buffer)
        Memory::alignedFree(buffer);
    if (!ok) {
        if (why && cause)
            *why = cause;
        else if (why)
            why->setTextFormat("its header does not read (storage result %d)", int(read));
        return false;
    }
    // A file of another save format is not ours to read.
    if (out.m_saveCode == m_saveCode || out.m_saveCode == 0 || m_saveCode == 0)
        return true;
    // Reached only when both codes are non-zero and differ; a 0 on either side counts as a match,
    // which lets freshly created slots through.
    if (why)
        why->setTextFormat("written by another save format (save code 0x%08X, this game's 0x%08X)",
                           unsigned(out.m_saveCode), unsigned(m_saveCode));
    return false;
}

// Reads into a local header, so m_headers and m_headerValid do not change while the creation
// decides what to write.
bool Adapter_Savegame_WII::isSlotWhole(u32 slot) {
    Header header;
    return readSlotHeader(slot, header);
}

// Only the length is judged; the texture and title bytes are not looked at.
bool Adapter_Savegame_WII::isBannerWhole() { return isBannerSized(nullptr); }

void Adapter_Savegame_WII::addSlotProblem(u32 slot, const String8& why) {
    String8 reason = why;
    reason += "; saving is off until the save files are written anew";
    noteProblem(getPlayerSlotPath(slot), reason);
}

void Adapter_Savegame_WII::noteProblem(const String8& file, const String8& why) {
    // Without a storage at all every file fails alike: that is the
    // storage's fault, not the files'.
    if (m_storageUsable)
        addStorageProblem(file, why);
}

// Goes through all the slots even after a failure, so every bad one is reported. One bad slot is
// enough to turn saving off for all: with slots 0 and 2 good, read ends at 2 instead of 3.
bool Adapter_Savegame_WII::read_headers() {
    u32 read = 0;
    for (u32 slot = 0; slot < SlotCount; ++slot) {
        String8 why;
        m_headerValid[slot] = readSlotHeader(slot, m_headers[slot], &why);
        read += m_headerValid[slot] ? 1u : 0u;
        if (!m_headerValid[slot])
            addSlotProblem(slot, why);
    }
    if (read == SlotCount)
        return true;
    failSaving();
    savePost(607);
    return false;
}

// Besides turning saving off this asks for the files to be written anew. A missing banner picture
// uses switchSaveOff alone, since the slots are then in order.
void Adapter_Savegame_WII::failSaving() {
    switchSaveOff();
    m_needsRecreate = 1;
}

// ---- start-up and creation

void Adapter_Savegame_WII::init() {
    setDeviceChosenFlags(1, 1);
    m_data.push_back(0);
    NANDFileInfo info;
    // The banner serves as the mark of a finished creation: init_createAllFiles writes it after
    // the slots, so a first start that was cut short finds no banner here and creates again. Any
    // other result goes on to the length checks below.
    const i32 opened = NANDOpen(getBannerPath().cStr(), &info, NAND_ACCESS_READ);
    if (opened == NAND_RESULT_OK)
        NANDClose(&info);
    m_storageUsable = opened != NAND_RESULT_FATAL_ERROR && !hwFile::getNANDHomeDir().isEmpty();
    if (opened == NAND_RESULT_NOEXISTS) {
        // First start, or one cut short: create what is missing.
        init_createAllFiles();
    } else {
        // With a banner in place nothing is rewritten here, not even a damaged slot. Problems are
        // listed and recreation is asked for, and recreate_files does the writing when it is
        // called.
        String8 why;
        bool whole = isBannerSized(&why);
        if (!whole) {
            why += "; saving is off until the save files are written anew";
            noteProblem(getBannerPath(), why);
        }
        for (u32 slot = 0; slot < SlotCount; ++slot)
            if (!isSlotSized(slot, &why)) {
                addSlotProblem(slot, why);
                whole = false;
            }
        if (!whole) {
            failSaving();
            // Without a storage at all no file is damaged: saving is off, and
            // no damaged-save message waits for an answer over the level.
            if (m_storageUsable)
                savePost(607);
        }
    }
    // Needed after a creation too: isSlotWhole threw away the headers it read, so m_headers is
    // still unfilled.
    if (m_saveEnabled)
        read_headers();
}

// Refused during a transfer, because creation deletes and moves the same temporary and slot files
// the transfer is working on.
bool Adapter_Savegame_WII::recreate_files() {
    if (hasPendingOperation())
        return false;
    if (!init_createAllFiles())
        return false;
    if (m_saveSystemEnableCallback)
        m_saveSystemEnableCallback(1);
    m_saveEnabled = 1;
    m_needsRecreate = 0;
    // The new files are read back, which may call failSaving again, so the result is taken from
    // m_saveEnabled afterwards.
    read_headers();
    return m_saveEnabled != 0;
}

// Decides first what has to be written, then checks the picture and the free space, and only then
// touches a file. Returns whether saving is on, which is not the same as whether the writing
// succeeded.
bool Adapter_Savegame_WII::init_createAllFiles() {
    // Only what is missing, of the wrong size or unreadable is written.
    bool create[SlotCount];
    u32 files = 0;
    for (u32 slot = 0; slot < SlotCount; ++slot) {
        // A slot that passes keeps its save; only the others are replaced by empty ones.
        create[slot] = !isSlotWhole(slot);
        files += create[slot] ? 1u : 0u;
    }
    bool banner = !isBannerWhole();
    TPLPalette* tpl = nullptr;
    u32 tplSize = 0;
    u32 bannerBytes = 0;
    // Without its picture the banner is not written and saving stays off,
    // but the slots are: what is saved later keeps its place, and a disc
    // whose picture reads writes only the banner.
    bool pictureMissing = false;
    if (banner) {
        String8 why;
        const String path(BannerPicturePath);
        if (!hwFile::exists(path))
            why = "missing";
        else if (!SystemAdapter_TPL::readAndAlloc(&tpl, path, &tplSize))
            why = "does not read";
        else if (!SystemAdapter_TPL::unpack(tpl, tplSize))
            why = "damaged: its picture table does not fit the file";
        else
            isBannerPicture(tpl, tplSize, why);
        // why carries the verdict of the whole chain above: isBannerPicture fills it exactly when
        // it returns false, so its result is not needed.
        if (!why.isEmpty()) {
            why += "; the save banner is not written and saving is off";
            addStorageProblem(String8(BannerPicturePath), why);
            if (tpl)
                Memory::alignedFree(tpl);
            tpl = nullptr;
            banner = false;
            pictureMissing = true;
        } else {
            // Picture 0 is the banner's own texture, the rest are icon frames. Five pictures give
            // 4 frames and 24736 + 4 * 4608 = 43168 bytes. isBannerPicture has made sure of at
            // least two, so the subtraction cannot wrap.
            u32 frames = TPLGetPictureCount(tpl, tplSize) - 1;
            frames = frames > NAND_BANNER_ICON_MAX ? NAND_BANNER_ICON_MAX : frames;
            bannerBytes = getBannerSize(frames);
            ++files;
        }
    }
    // The wait comes before the lock, so reset and power are not held back while a disc error is
    // shown. From the lock to its release there is no return, which keeps the two calls paired.
    saveWaitForDiscError();
    TRCManagerAdapter* trc = saveTrc();
    if (trc)
        trc->disableRESETandPOWER();

    // A part block counts as a whole one. With blocks of 16384 bytes a slot of 20480 takes 2, so
    // three new slots need 6.
    const u32 slotBlocks = (SlotFileSize + NAND_FS_BLOCK_SIZE - 1) / NAND_FS_BLOCK_SIZE;
    u32 blocks = 0;
    for (u32 slot = 0; slot < SlotCount; ++slot)
        blocks += create[slot] ? slotBlocks : 0u;
    // With no banner to write bannerBytes is 0 and the rounding still gives 0 blocks.
    blocks += (bannerBytes + NAND_FS_BLOCK_SIZE - 1) / NAND_FS_BLOCK_SIZE;
    // The space check is skipped when there is nothing to write or no manager to ask. Each later
    // step runs only if the one before it succeeded, and the banner must stay last because init()
    // takes its presence to mean that the slots were created.
    bool ok = files == 0 || !trc || trc->checkSpaceDisk(601, blocks, files) != 0;
    ok = ok && init_createFiles(create);
    ok = ok && (!banner || init_createBanner(tpl, tplSize));
    // Three outcomes: everything is in place and saving goes on; a write failed, and recreation is
    // asked for; or only the picture was missing, and saving goes off without asking for
    // recreation.
    if (ok && !pictureMissing) {
        if (m_saveSystemEnableCallback)
            m_saveSystemEnableCallback(1);
        m_saveEnabled = 1;
        m_needsRecreate = 0;
    } else if (!ok) {
        failSaving();
    } else {
        switchSaveOff();
    }
    if (tpl)
        Memory::alignedFree(tpl);
    if (trc)
        trc->enableRESETandPOWER();
    return m_saveEnabled != 0;
}

// Works in two passes over the flags in create, which must hold SlotCount of them. All new slots
// are first written to temporary files from one shared image, and only when every write has
// succeeded are they moved into the home folder.
bool Adapter_Savegame_WII::init_createFiles(const bool* create) {
    u8* image = saveAlloc(SlotFileSize);
    if (!image)
        return false;
    makeEmptySlot(image);
    bool ok = true;
    String8 why;
    for (u32 slot = 0; slot < SlotCount && ok; ++slot) {
        if (!create[slot])
            continue;
        const String8 tmp = getPlayerTmpSlotPath(slot);
        NANDDelete(tmp.cStr()); // a leftover of an earlier attempt
        // An existing file is accepted as well: it is opened for writing next, and its written
        // count is checked.
        const i32 created = NANDCreate(tmp.cStr(), 0x34, 0);
        if (created != NAND_RESULT_OK && created != NAND_RESULT_EXISTS) {
            why.setTextFormat("cannot be created (storage result %d)", int(created));
            noteProblem(tmp, why);
            ok = false;
            break;
        }
        NANDFileInfo info;
        const i32 opened = NANDOpen(tmp.cStr(), &info, NAND_ACCESS_WRITE);
        if (opened != NAND_RESULT_OK) {
            why.setTextFormat("does not open for writing (storage result %d)", int(opened));
            noteProblem(tmp, why);
            saveCheckIO(608, opened);
            ok = false;
            continue;
        }
        const i32 written = NANDWrite(&info, image, SlotFileSize);
        const i32 closed = NANDClose(&info);
        if (written != i32(SlotFileSize)) {
            // A short file is never moved into place.
            why.setTextFormat("written short (%d of %u bytes)", int(written), unsigned(SlotFileSize));
            noteProblem(tmp, why);
            saveCheckIO(608, written);
            ok = false;
        } else if (closed != NAND_RESULT_OK) {
            ok = false;
        }
    }
    Memory::alignedFree(image);
    // Nothing has been moved yet, so up to this point a failure leaves the home folder as it was.
    if (!ok)
        return false;
    const char* home = hwFile::getNANDHomeDir().cStr();
    for (u32 slot = 0; slot < SlotCount; ++slot) {
        if (!create[slot])
            continue;
        // A move never replaces a folder: one in the slot's place (the slot
        // cannot be anything else) goes first.
        const String8 path = getPlayerSlotPath(slot);
        u8 type = NAND_TYPE_NONE;
        if (NANDGetType(path.cStr(), &type) == NAND_RESULT_OK && type == NAND_TYPE_DIR) {
            // A folder that cannot be removed is only noted here; the move that follows decides
            // whether the creation fails.
            const i32 removed = NANDDelete(path.cStr());
            why.setTextFormat(removed == NAND_RESULT_OK ? "was a folder, not a save slot: removed for the new slot"
                                                        : "is a folder, not a save slot, and does not go (storage "
                                                          "result %d)",
                              int(removed));
            noteProblem(path, why);
        }
        // Slots are moved one at a time, so a failure at slot 2 leaves slots 0 and 1 already
        // replaced. The next attempt finds those whole and skips them.
        const i32 moved = NANDMove(getPlayerTmpSlotPath(slot).cStr(), home);
        if (moved != NAND_RESULT_OK) {
            why.setTextFormat("the new slot cannot be moved into place (storage result %d)", int(moved));
            noteProblem(path, why);
            return false;
        }
    }
    return true;
}

// Checks everything init_createBanner is going to copy, before any file is written, and gives the
// cause in why on each failure.
bool Adapter_Savegame_WII::isBannerPicture(const TPLPalette* tpl, u32 tplSize, String8& why) {
    const u32 pictures = TPLGetPictureCount(tpl, tplSize);
    if (pictures < 2) {
        why.setTextFormat("holds %u picture(s): the save banner needs its picture and an icon frame or more",
                          unsigned(pictures));
        return false;
    }
    if (!SystemAdapter_TPL::getTexels(tpl, tplSize, 0, NAND_BANNER_TEXTURE_SIZE)) {
        why.setTextFormat("damaged: its first picture holds fewer than the banner's %u bytes",
                          unsigned(NAND_BANNER_TEXTURE_SIZE));
        return false;
    }
    // The same limit as in init_createBanner, so exactly the frames used there are checked. With
    // 12 pictures the frames are pictures 1 to 8, and the last three are ignored.
    const u32 frames = pictures - 1 > NAND_BANNER_ICON_MAX ? NAND_BANNER_ICON_MAX : pictures - 1;
    for (u32 f = 0; f < frames; ++f)
        if (!SystemAdapter_TPL::getTexels(tpl, tplSize, f + 1, BannerIconSize)) {
            why.setTextFormat("damaged: icon frame %u holds fewer than %u bytes", unsigned(f + 1),
                              unsigned(BannerIconSize));
            return false;
        }
    return true;
}

// Builds the banner record in memory, turns it into file bytes, writes them to a temporary file
// and moves that into the home folder. tpl must have passed isBannerPicture: the picture count is
// used here without being checked again.
bool Adapter_Savegame_WII::init_createBanner(const TPLPalette* tpl, u32 tplSize) {
    // Static keeps the record off the stack: with its texture and eight icon frames it takes about
    // 60 KB. The function must therefore not run twice at once.
    static NANDBanner banner;
    u16 title[NAND_BANNER_TITLE_MAX];
    u16 subtitle[NAND_BANNER_TITLE_MAX];
    saveToUnits("Borlak Dawning", title, NAND_BANNER_TITLE_MAX);
    saveToUnits("Velmora Entertainment", subtitle, NAND_BANNER_TITLE_MAX);
    NANDInitBanner(&banner, 0, title, subtitle);
    const u8* texture = SystemAdapter_TPL::getTexels(tpl, tplSize, 0, NAND_BANNER_TEXTURE_SIZE);
    if (!texture)
        return false;
    memcpy(banner.bannerTexture, texture, NAND_BANNER_TEXTURE_SIZE);
    u32 frames = TPLGetPictureCount(tpl, tplSize) - 1;
    frames = frames > NAND_BANNER_ICON_MAX ? NAND_BANNER_ICON_MAX : frames;
    u32 speed = 0;
    for (u32 f = 0; f < frames; ++f) {
        const u8* icon = SystemAdapter_TPL::getTexels(tpl, tplSize, f + 1, BannerIconSize);
        if (!icon)
            return false;
        memcpy(banner.iconTexture[f], icon, BannerIconSize);
        // Two bits per frame, the first frame in the lowest: frame 0 uses bits 0 and 1, frame 3
        // bits 6 and 7. Eight frames fill all 16 bits of iconSpeed.
        speed |= u32(NAND_BANNER_ICON_SPEED_NORMAL) << (2 * f);
    }
    // The two bits after the last frame stay clear: the animation ends there.
    banner.iconSpeed = u16(speed);

    const u32 size = getBannerSize(frames);
    // The allocation is rounded up to whole 32-byte units. One frame's 29344 bytes are already 917
    // of them, and the write below still uses the exact size. Both buffers are freed at the single
    // return at the end, whichever step fails.
    u8* bytes = saveAlloc((size + 31u) & ~31u);
    u8* work = saveAlloc(SaveWorkBufferSize);
    bool ok = bytes && work;
    if (ok) {
        writeBanner(banner, frames, bytes);
        NANDDelete(getTmpBannerPath());
        const i32 created = NANDCreate(getTmpBannerPath(), 0x3C, 0);
        if (created != NAND_RESULT_OK && created != NAND_RESULT_EXISTS) {
            saveCheckIO(609, created);
            ok = false;
        }
    }
    NANDFileInfo info;
    if (ok) {
        const i32 opened = NANDSimpleSafeOpen(getTmpBannerPath(), &info, NAND_ACCESS_WRITE, work, SaveWorkBufferSize);
        if (opened != NAND_RESULT_OK) {
            saveCheckIO(609, opened);
            ok = false;
        }
    }
    if (ok) {
        const i32 written = NANDWrite(&info, bytes, size);
        if (written != i32(size)) {
            // A negative count is a storage result that can be passed on; a short but valid count
            // carries no error code, so only the message is posted.
            if (written < 0)
                saveCheckIO(609, written);
            else
                savePost(609);
            NANDClose(&info);
            ok = false;
        }
    }
    // Reached with ok still true only when the file is open and fully written. After a failed
    // write it is already closed, and this must not close it again.
    ok = ok && NANDSimpleSafeClose(&info) == NAND_RESULT_OK;
    if (ok) {
        // A move never replaces a folder: one in the banner's place goes
        // first, as one in a slot's place does.
        const String8 path = getBannerPath();
        String8 why;
        u8 type = NAND_TYPE_NONE;
        if (NANDGetType(path.cStr(), &type) == NAND_RESULT_OK && type == NAND_TYPE_DIR) {
            const i32 removed = NANDDelete(path.cStr());
            why.setTextFormat(removed == NAND_RESULT_OK ? "was a folder, not the save banner: removed for the new "
                                                          "banner"
                                                        : "is a folder, not the save banner, and does not go (storage "
                                                          "result %d)",
                              int(removed));
            noteProblem(path, why);
        }
        const i32 moved = NANDMove(getTmpBannerPath(), hwFile::getNANDHomeDir().cStr());
        if (moved != NAND_RESULT_OK) {
            why.setTextFormat("the new banner cannot be moved into place (storage result %d); saving is off",
                              int(moved));
            noteProblem(path, why);
            ok = false;
        }
    }
    if (bytes)
        Memory::alignedFree(bytes);
    if (work)
        Memory::alignedFree(work);
    return ok;
}

// ---- queries

i32 Adapter_Savegame_WII::getEnumeratedContent(u32 player, u32 index, String8& name, String& displayName,
                                               int& isEmpty) {
    // A slot whose header was refused is shown like an empty one, because its entry in m_headers
    // may hold rejected values.
    if (index >= SlotCount || !m_headerValid[index]) {
        displayName = "empty";
        isEmpty = 1;
        return 1;
    }
    // Relies on a zero unit within the 128: readHeader demands one, and startSave leaves one by
    // copying at most 127.
    displayName = reinterpret_cast<const u16*>(m_headers[index].m_name);
    isEmpty = i32(m_headers[index].m_emptyFlag);
    return 1;
}

// Checks against the header in memory of m_currentSlot, the slot of the last load or save that got
// past its first checks. It has to be called before another operation changes that slot.
i32 Adapter_Savegame_WII::checkDataChecksum(u32 checksum) {
    if (m_currentSlot >= SlotCount || !m_headerValid[m_currentSlot])
        return 0;
    const u32 kept = m_headers[m_currentSlot].m_dataChecksum;
    if (kept == 0 || kept == checksum)
        return 1;
    String8 why;
    why.setTextFormat("damaged: its data's checksum 0x%08X is not the 0x%08X its header kept, so the load fails",
                      unsigned(checksum), unsigned(kept));
    noteProblem(getPlayerSlotPath(m_currentSlot), why);
    return 0;
}

void Adapter_Savegame_WII::refuseLoadedData(const char* why) {
    if (m_currentSlot < SlotCount)
        noteProblem(getPlayerSlotPath(m_currentSlot), String8(why ? why : "its data was refused"));
}

// Reads the headers again so that the queries answer from what is stored now. This must not happen
// during a load, since update() takes the data size from m_headers when the read completes.
void Adapter_Savegame_WII::preLoad(u32 player, u32 slot, int flags) {
    if (m_saveEnabled && m_needsRecreate) {
        switchSaveOff();
        return;
    }
    if (!m_saveEnabled || hasPendingOperation())
        return;
    read_headers();
}

// ---- operations

bool Adapter_Savegame_WII::allocBuffer() {
    // Frees the previous buffer first, so there is at most one. It stays allocated after a
    // transfer until the next one or the destructor, and has the full slot size for loads too,
    // although they fill only 20192 bytes.
    freeBuffer();
    m_buffer = saveAlloc(SlotFileSize);
    return m_buffer != nullptr;
}

void Adapter_Savegame_WII::freeBuffer() {
    if (m_buffer)
        Memory::alignedFree(m_buffer);
    m_buffer = nullptr;
}

// May be called at any time: m_fileOpen makes a second call do nothing.
void Adapter_Savegame_WII::closeFile() {
    if (m_fileOpen)
        NANDClose(&m_fileInfo);
    m_fileOpen = false;
}

// Starts the read and returns; the data is in m_data only after update() has brought the state
// back to idle. Refusals come before any file is opened, so they leave nothing to undo.
i32 Adapter_Savegame_WII::startLoad(u32 player, u32 slot, const String8& name) {
    if (!m_saveEnabled)
        return Result_SavingOff;
    if (hasPendingOperation() || slot >= SlotCount)
        return Result_StorageError;
    // Set before the header is looked at, so refuseLoadedData names this slot even if the load
    // stops at one of the next checks.
    m_currentSlot = slot;
    if (!m_headerValid[slot])
        return Result_StorageError;
    // Stricter than readSlotHeader: once this adapter has a save code, a header with code 0 is
    // refused here as well.
    if (m_saveCode && m_headers[slot].m_saveCode != m_saveCode)
        return Result_ForeignSave;
    if (NANDOpen(getPlayerSlotPath(slot).cStr(), &m_fileInfo, NAND_ACCESS_READ) != NAND_RESULT_OK)
        return Result_StorageError;
    m_fileOpen = true;
    NANDSetUserData(&m_commandBlock, this);
    if (!allocBuffer()) {
        closeFile();
        return Result_StorageError;
    }
    // Set before the read is issued, because the callback may run before NANDReadAsync returns.
    // Storing 1 afterwards could overwrite its 2, and update() would wait forever.
    m_asyncState.store(1);
    // The header is already in memory, so the read starts behind it: byte 288 of the file lands in
    // m_buffer[0]. A save is laid out differently, with its data at m_buffer + 288.
    if (NANDSeek(&m_fileInfo, HeaderAreaSize, NAND_SEEK_SET) != i32(HeaderAreaSize) ||
        NANDReadAsync(&m_fileInfo, m_buffer, DataAreaSize, &saveThreadRoutine, &m_commandBlock) != NAND_RESULT_OK) {
        closeFile();
        m_asyncState.store(0);
        setMainState(State_Idle);
        return Result_StorageError;
    }
    m_lastOperationResult = Result_Started;
    setMainState(State_Loading);
    return Result_Started;
}

// Only prepares the save: it opens the temporary file and copies header and data into m_buffer, so
// data need not outlive the call. The write itself starts in update(). A size of 0 stores an empty
// slot.
i32 Adapter_Savegame_WII::startSave(u32 player, u32 slot, const String8& name, const String& displayName,
                                    const void* data, u32 size, int flags) {
    if (!m_saveEnabled)
        return Result_SavingOff;
    if (hasPendingOperation() || slot >= SlotCount || size > DataAreaSize)
        return Result_StorageError;
    m_currentSlot = slot;
    const String8 tmp = getPlayerTmpSlotPath(slot);
    NANDDelete(tmp.cStr());
    const i32 created = NANDCreate(tmp.cStr(), 0x34, 0);
    if ((created != NAND_RESULT_OK && created != NAND_RESULT_EXISTS) ||
        NANDOpen(tmp.cStr(), &m_fileInfo, NAND_ACCESS_WRITE) != NAND_RESULT_OK || !allocBuffer()) {
        if (created == NAND_RESULT_OK || created == NAND_RESULT_EXISTS)
            NANDDelete(tmp.cStr());
        closeFile();
        setMainState(State_Idle);
        return Result_StorageError;
    }
    m_fileOpen = true;

    // The new header is kept apart from m_headers until the file is in place, so after a failed
    // save the header in memory still matches the old slot. Clearing it matters too, since
    // readHeader refuses units left over behind the name.
    memset(&m_pendingHeader, 0, sizeof(m_pendingHeader));
    // Leaves room for the zero unit: a name of 200 units is cut to 127, and unit 127 stays 0.
    const u32 units = displayName.getLen() < NameUnits - 1 ? displayName.getLen() : NameUnits - 1;
    for (u32 i = 0; i < units; ++i)
        m_pendingHeader.m_name[i] = displayName[i];
    m_pendingHeader.m_emptyFlag = size == 0 ? 1u : 0u;
    m_pendingHeader.m_dataSize = size;
    m_pendingHeader.m_saveCode = m_saveCode;
    m_pendingHeader.m_dataChecksum = m_dataChecksum;
    m_data.resize(size);
    // m_buffer comes zeroed from allocBuffer, so the reserved bytes and everything behind the data
    // are zero in the file.
    writeHeader(m_pendingHeader, m_buffer);
    if (size && data)
        memcpy(m_buffer + HeaderAreaSize, data, size);
    m_lastDataSize = size;
    m_lastOperationResult = Result_Started;
    setMainState(State_SavePending);
    return Result_Started;
}

void Adapter_Savegame_WII::saveThreadRoutine(i32 result, NANDCommandBlock* block) {
    auto* self = static_cast<Adapter_Savegame_WII*>(NANDGetUserData(block));
    if (!self)
        return;
    // The result goes in first and the release store of 2 second. update() reads the state with
    // acquire, so once it sees 2 it also sees this result and not an older one.
    self->m_asyncResult.store(result, std::memory_order_relaxed);
    self->m_asyncState.store(2, std::memory_order_release);
}

// Ends every write, including one that could not be started, for which update() has stored a
// result of -1.
void Adapter_Savegame_WII::finishWrite() {
    const i32 result = m_asyncResult.load(std::memory_order_relaxed);
    const i32 closed = m_fileOpen ? NANDClose(&m_fileInfo) : NAND_RESULT_OK;
    m_fileOpen = false;
    const String8 tmp = getPlayerTmpSlotPath(m_currentSlot);
    // Only a count of exactly 20480 and a successful close allow the move; anything less must not
    // replace the old slot.
    bool ok = result == i32(SlotFileSize) && closed == NAND_RESULT_OK;
    ok = ok && NANDMove(tmp.cStr(), hwFile::getNANDHomeDir().cStr()) == NAND_RESULT_OK;
    if (ok) {
        m_headers[m_currentSlot] = m_pendingHeader;
        m_headerValid[m_currentSlot] = true;
    } else {
        NANDDelete(tmp.cStr()); // the slot and its header stay as they were
        m_lastOperationResult = Result_StorageError;
    }
    m_asyncState.store(0);
    setMainState(State_Idle);
    // The lock is given back last, so reset and power stay blocked during the move as well as the
    // write.
    if (m_sectionHeld) {
        m_sectionHeld = false;
        if (TRCManagerAdapter* trc = saveTrc())
            trc->enableRESETandPOWER();
    }
}

void Adapter_Savegame_WII::update() {
    // With saving off only a transfer already in flight is seen through.
    if (!m_saveEnabled && m_mainState != State_Writing && m_mainState != State_Loading) {
        // A save that has not begun writing is dropped: its temporary file goes and the stored
        // slot is untouched.
        if (m_mainState == State_SavePending) {
            closeFile();
            NANDDelete(getPlayerTmpSlotPath(m_currentSlot).cStr());
            setMainState(State_Idle);
        }
        return;
    }
    // setMainState puts the count back to 0, so the tests against 10 below let a state act on its
    // eleventh update at the earliest. A save passes through two such states and takes at least 22
    // updates.
    ++m_stateFrames;
    switch (m_mainState) {
    case State_Loading: {
        if (m_stateFrames <= 10 || m_asyncState.load(std::memory_order_acquire) != 2)
            return;
        setMainState(State_Idle);
        m_asyncState.store(0);
        closeFile();
        const i32 result = m_asyncResult.load(std::memory_order_relaxed);
        // Emptied before the result is judged, so a failed load leaves no data from an earlier one
        // behind.
        m_data.clear();
        if (result < 0) {
            String8 why;
            why.setTextFormat("its data does not read (storage result %d)", int(result));
            noteProblem(getPlayerSlotPath(m_currentSlot), why);
            m_lastOperationResult = Result_DataDamaged;
            saveCheckIO(607, result);
        } else if (result != i32(DataAreaSize)) {
            // Any other length, none included, is a damaged slot.
            String8 why;
            why.setTextFormat("damaged: its data reads %d of %u bytes", int(result), unsigned(DataAreaSize));
            noteProblem(getPlayerSlotPath(m_currentSlot), why);
            m_lastOperationResult = Result_DataDamaged;
            savePost(607);
        } else {
            const u32 size = m_headers[m_currentSlot].m_dataSize; // checked when read: within the area
            // Only the used part is kept: with a data size of 5000 the first 5000 of the 20192
            // bytes are copied and the padding is dropped. The checksum is not compared here;
            // checkDataChecksum does that when called.
            m_data.assign(m_buffer, m_buffer + size);
        }
        return;
    }
    case State_SavePending: {
        if (m_stateFrames <= 10)
            return;
        saveWaitForDiscError();
        if (TRCManagerAdapter* trc = saveTrc())
            trc->disableRESETandPOWER();
        // Remembers that the lock is held, so that finishWrite, or the destructor if the write
        // never gets that far, gives it back once.
        m_sectionHeld = true;
        NANDSetUserData(&m_commandBlock, this);
        m_asyncState.store(1);
        if (NANDWriteAsync(&m_fileInfo, m_buffer, SlotFileSize, &saveThreadRoutine, &m_commandBlock) !=
            NAND_RESULT_OK) {
            // -1 can never equal the slot size, so finishWrite takes its failure path: it deletes
            // the temporary file, reports a storage error and releases the lock.
            m_asyncResult.store(-1);
            finishWrite();
            return;
        }
        setMainState(State_Writing);
        return;
    }
    case State_Writing:
        if (m_stateFrames > 10 && m_asyncState.load(std::memory_order_acquire) == 2)
            finishWrite();
        return;
    default:
        return;
    }
}

} // namespace ZOK
