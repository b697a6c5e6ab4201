/*
 * Runs the console's home menu as a loop that takes over the calling thread. InitHomeMenu loads
 * the ban icon and copies the menu's files from disc to storage; ProcessHomeMenu later reads those
 * copies into temporary heap 1, laid over memory borrowed from the renderer, then alternates
 * Update and Render until the menu closes or an exit is requested. The menu's buffers live in that
 * borrowed heap, so DeleteHomeMenu frees them before the heap and the heap before the loan, after
 * a failed opening as well as a normal close. The ban icon is a separate timed fade:
 * HandleProhibited works out its alpha and ShowProhibited draws it.
 */
#include "adapters/wii/SystemAdapter_HomeButton.h"

#include <math.h>
#include <stdio.h>
#include <string.h>

#include <atomic>

#include <sdk/ax/ax.h>
#include <sdk/sc/sc.h>
#include <sdk/vi/vi.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/InputAdapter_WII.h"
#include "adapters/wii/SystemAdapter_TPL.h"
#include "adapters/wii/TRCManagerAdapter_WII.h"
#include "adapters/wii/WiiRenderer.h"
#include "core/TemplateSingleton.h"
#include "core/file/LoadFailureLog.h"
#include "core/file/NandFile.h"
#include "core/file/hwFile.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/MemFlags.h"
#include "core/memory/Memory.h"
#include "core/string/String8.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/sound/SoundManager.h"

namespace ZOK {

namespace {

constexpr u32 NandTemporary = 8; // under the storage's temporary folder
// Matrix memory is addressed by rows and a position matrix has three, so slot 1 starts at row 3.
constexpr u32 PosMatrix1 = 3;    // position matrix slot 1

// The reset thread's exit request (the system-message manager's console
// back-end): 3 the system menu, 2 reset.
void homeRequestExit(i32 value) { TRCManagerAdapter_WII::RequestExit(TRCManagerAdapter_WII::ExitValue(value)); }
bool homeExitRequested() { return TRCManagerAdapter_WII::getExitValue() != 0; }

// The engine's sound update while the menu runs, with the logic frame time;
// the audio stand-in runs that frame's time of its frames too, as the
// console's audio goes on under the menu.
void homeSoundUpdate() {
    SoundManager::staticUpdate(Singletons::m_this.getFrameTime());
    AXHostRunFor(f64(Singletons::m_this.getFrameTime()));
}

// A disc file copied whole to the storage's temporary folder; false with
// the side that failed in `why` (when given).
bool stageFile(String const& directory, const char* source, const char* target, char* why, size_t whySize,
               bool* readFailed) {
    hwFile disc;
    void* buffer = nullptr;
    u32 padded = 0, length = 0;
    char path[256] = "";
    bool read = false, written = false;
    // The && keeps the disc from being touched when the joined path does not go into the buffer;
    // that case counts as a failed read, since `read` stays false.
    if ((directory + String(source)).charCopyToBuffer(path, sizeof(path)) &&
        disc.fileToBuffer(path, buffer, padded, 0, 0, &length)) {
        read = true;
        NandFile nand;
        // Writes `length`, the file's own size, and not the padded size of the buffer, so the copy
        // on the storage has no extra tail.
        written = nand.bufferToFile(target, buffer, length, NandTemporary);
    }
    if (buffer)
        Memory::alignedFree(buffer);
    if (readFailed)
        *readFailed = !read;
    // `why` is written on failure alone; after a success it still holds whatever the caller had in
    // it.
    if (!written && why && whySize) {
        if (read)
            snprintf(why, whySize, "cannot write \"%s\" to the storage", target);
        else
            snprintf(why, whySize, "cannot read \"%s\" from the disc", path);
    }
    return written;
}

InputAdapter_WII* homeInput() { return InputAdapter_WII::getWiiInstance(); }

// Without a system adapter the time is 0, which HandleProhibited reads as "not started", so the
// icon then stays at alpha 0.
f64 homeClock() {
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    return system ? system->getTime() : 0.0;
}

f32 clampUnit(f32 v) { return v < -1.f ? -1.f : (v > 1.f ? 1.f : v); }

bool isWide() { return SCGetAspectRatio() == SC_ASPECT_RATIO_16x9; }

// Reads a storage file of the temporary folder whole into a 32-byte aligned
// block of temporary heap 1; null when it cannot.
void* readStaged(const char* name, u32* size) {
    // The caller owns the block and must free it before temporary heap 1 is destroyed. A buffer
    // left by a read that failed part-way is freed here, so null means nothing is held.
    NandFile file;
    void* buffer = nullptr;
    u32 padded = 0, length = 0;
    if (!file.fileToBuffer(name, buffer, padded, NandTemporary, MEM_FLAG_TEMP_HEAP_1, &length)) {
        if (buffer)
            Memory::alignedFree(buffer);
        return nullptr;
    }
    if (size)
        *size = length;
    return buffer;
}

// Takes the pointer by reference and nulls it, so clean-up can run again over the same fields
// without freeing a block twice.
void freeBlock(void*& p) {
    if (p)
        Memory::alignedFree(p);
    p = nullptr;
}

} // namespace

i32 SystemAdapter_HomeButton::getRequestedExit() { return i32(TRCManagerAdapter_WII::getExitValue()); }

void SystemAdapter_HomeButton::clearRequestedExit() { TRCManagerAdapter_WII::resetExitRequest(); }

SystemAdapter_HomeButton::SystemAdapter_HomeButton() { OSInitMutex(&m_lock); }

// The pad statuses and the icon outlive a single opening, so they are released here and not in
// DeleteHomeMenu.
SystemAdapter_HomeButton::~SystemAdapter_HomeButton() {
    DestroyHomeMenu();
    for (HBMController& c : m_controllers.wiiCon) {
        delete c.kpad;
        c.kpad = nullptr;
    }
    if (m_iconTexture)
        Memory::alignedFree(m_iconTexture);
    OSDestroyMutex(&m_lock);
}

// Requests nest: two calls with a nonzero `on` and one with 0 leave the count at 1, and the menu
// stays forbidden. The count stops at 0, because an unmatched release would otherwise wrap the
// unsigned value and forbid the menu for good.
void SystemAdapter_HomeButton::SetProhibited(u32 on) {
    OSLockMutex(&m_lock);
    if (on)
        ++m_prohibitedCount;
    else if (m_prohibitedCount > 0)
        --m_prohibitedCount;
    OSUnlockMutex(&m_lock);
}

// Takes off one request, as SetProhibited(0) does; it does not clear the requests of other
// callers.
void SystemAdapter_HomeButton::SetAllowed() {
    OSLockMutex(&m_lock);
    if (m_prohibitedCount > 0)
        --m_prohibitedCount;
    OSUnlockMutex(&m_lock);
}

// A language without an archive of its own falls back to "homeBtn.arc". The name matters only on
// the disc side: copyHBMtoTMP stores the chosen archive as "homebtn.arc", so the opening code does
// not depend on the language.
const char* SystemAdapter_HomeButton::layoutArchiveName(u32 language) {
    switch (language) {
    case SC_LANG_ENGLISH:
        return "homeBtn_ENG.arc";
    case SC_LANG_GERMAN:
        return "homeBtn_GER.arc";
    case SC_LANG_FRENCH:
        return "homeBtn_FRA.arc";
    case SC_LANG_SPANISH:
        return "homeBtn_SPA.arc";
    case SC_LANG_ITALIAN:
        return "homeBtn_ITA.arc";
    case SC_LANG_DUTCH:
        return "homeBtn_NED.arc";
    case SC_LANG_KOREAN:
        return "homeBtn_KOR.arc";
    default:
        return "homeBtn.arc";
    }
}

// May be called again after a failure: an icon already loaded is kept, and the staging is done
// anew. m_initialised records that the icon is there, not that the staging worked; a failed
// staging is kept in m_staged and m_stagingFailure and shows when an opening cannot read its
// files.
bool SystemAdapter_HomeButton::InitHomeMenu() {
    OSLockMutex(&m_lock);
    m_dataDir = String(HomeFolder);
    if (!m_iconTexture) {
        TPLPalette* file = nullptr;
        u32 size = 0;
        const String path = m_dataDir + String("/homeBtnIcon.tpl");
        if (!SystemAdapter_TPL::readAndAlloc(&file, path, &size)) {
            reportFolderFile(m_dataDir, path, nullptr);
            OSUnlockMutex(&m_lock);
            return false;
        }
        // The file is unpacked before the texture object is made from it. That object points into
        // the file's block, so on success the block is kept in m_iconTexture for as long as the
        // icon may be drawn, and on failure it is freed at once.
        if (!SystemAdapter_TPL::unpack(file, size) || !TPLGetGXTexObjFromPalette(file, size, &m_iconTexObj, 0)) {
            // Not a picture file: set-up waits for one that is.
            char reason[128];
            snprintf(reason, sizeof(reason),
                     "damaged: not a picture file (its table, headers or pictures do not fit its %u bytes)", size);
            reportFolderFile(m_dataDir, path, reason);
            Memory::alignedFree(file);
            OSUnlockMutex(&m_lock);
            return false;
        }
        m_iconTexture = file;
        m_iconTextureSize = size;
    }
    ForceProhibitedExit();
    copyHBMtoTMP();
    m_initialised = 1;
    OSUnlockMutex(&m_lock);
    return true;
}

void SystemAdapter_HomeButton::reportFolderFile(const String& folder, const String& path, const char* reason) {
    // A disc without the menu's folder has no menu; a folder that is there
    // and lacks a file, or holds a bad one, is named.
    if (!hwFile::exists(folder))
        return;
    const String8 name(path.cStr());
    if (reason)
        LoadFailureLog::add(name.cStr(), "a file of the home-button menu", reason, LoadFailureLog::Where::Disc);
    else
        LoadFailureLog::add(name.cStr(), "a file of the home-button menu",
                            ReadFailure{ReadFailureCause::CannotRead, 0, 0}, LoadFailureLog::Where::Disc);
}

bool SystemAdapter_HomeButton::DVDToNAND(String const& directory, const char* source, const char* target) {
    char why[160] = "";
    return stageAndName(directory, source, target, why, sizeof(why));
}

bool SystemAdapter_HomeButton::stageAndName(String const& directory, const char* source, const char* target, char* why,
                                            size_t whySize) {
    bool readFailed = false;
    const bool written = stageFile(directory, source, target, why, whySize, &readFailed);
    // A storage that refuses the copy is the storage root's fault (the
    // program checks the root it was given at start-up), or there is no
    // storage at all; a file missing from the disc folder is named.
    if (readFailed)
        reportFolderFile(String(HomeFolder), directory + String(source), nullptr);
    return written;
}

// Stops at the first file that fails, so the text in m_stagingFailure belongs to that file and the
// rows after it are not copied. m_staged is cleared before the loop and set only after the fifth
// row, so a partial copy never counts as staged.
bool SystemAdapter_HomeButton::copyHBMtoTMP() {
    const String dir = m_dataDir + String("/");
    const char* const table[5][2] = {{layoutArchiveName(SCGetLanguage()), "homebtn.arc"},
                                     {"SpeakerSe.arc", "speaker.arc"},
                                     {"config.txt", "config.txt"},
                                     {"home.csv", "home.csv"},
                                     {"HomeButtonSe.arc", "hbmse.arc"}};
    // The first failure is kept for the report of an opening that finds the
    // files missing.
    m_staged = 0;
    for (const auto& row : table)
        if (!stageAndName(dir, row[0], row[1], m_stagingFailure, sizeof(m_stagingFailure)))
            return false;
    m_staged = 1;
    m_stagingFailure[0] = 0;
    return true;
}

// Most causes give a fixed text. A failed staging builds one in m_openFailureText, which the next
// such call overwrites, so a caller that wants to keep it must copy it.
const char* SystemAdapter_HomeButton::getOpenFailureText() const {
    const char* text = "";
    switch (m_openFailure) {
    case Open_NoFailure:
        return "";
    case Open_NotSetUp:
        text = "it is not set up: its icon \"HomeButton2/homeBtnIcon.tpl\" could not be read from the disc";
        break;
    case Open_NoRenderer:
        text = "there is no console renderer";
        break;
    case Open_NoMemory:
        text = "the after-effect memory it borrows could not be lent";
        break;
    case Open_NoHeap:
        text = "no heap could be made over the after-effect memory";
        break;
    case Open_FilesMissing:
        if (!m_staged) {
            // The fixed part is 34 characters and the staging text at most 159, so 193 and the
            // terminator fit the 224 bytes.
            snprintf(m_openFailureText, sizeof(m_openFailureText), "its files are not on the storage: %s",
                     m_stagingFailure[0] ? m_stagingFailure : "they were never staged");
            return m_openFailureText;
        }
        text = "its files could not be read back from the storage";
        break;
    case Open_MenuRefused:
        text = "the menu library refused its data";
        break;
    case Open_SoundsMissing:
        text = "its sounds could not be made";
        break;
    }
    return text;
}

// The comparison rests on the order of OpenFailure: causes from Open_NoMemory on run the clean-up,
// earlier ones do not. A new cause must be placed in the enum where its step runs, or what was
// made by then would be left behind.
void SystemAdapter_HomeButton::failOpening(OpenFailure why) {
    m_openFailure = why;
    ++m_openFailures;
    // Before the memory is lent nothing was made.
    if (why >= Open_NoMemory)
        DeleteHomeMenu();
}

// Finds the change from up to down by comparing each pad with its state at the previous call: Home
// held for three calls gives true on the first alone. The loop does not stop at the first press,
// because m_homeWasDown must be brought up to date for all four pads. It must be called regularly,
// since a press and release between two calls goes unseen.
bool SystemAdapter_HomeButton::bIsAnyHomeJustPressed() {
    InputAdapter* input = TemplateSingleton<InputAdapter>::instance();
    bool pressed = false;
    InputAdapter::PressStatus buttons[32];
    for (u32 pad = 0; pad < 4; ++pad) {
        u32 down = 0;
        if (input) {
            input->getGamePadButtons(InputAdapter::Environment_Gameplay, pad, buttons, 32);
            // Held (1) and just pressed (3): the back-end reports a new press
            // as 3, so a one-frame tap counts on its own frame.
            const InputAdapter::PressStatus s = buttons[HomeButtonIndex];
            down = s == InputAdapter::PressStatus_Pressed || s == InputAdapter::PressStatus_JustPressed;
        }
        if (down && !m_homeWasDown[pad])
            pressed = true;
        m_homeWasDown[pad] = down;
    }
    return pressed;
}

// The wide factor is 812 / 608, the ratio of the two widths Render sets.
void SystemAdapter_HomeButton::screenAdjustment(f32* x, f32* y) {
    *x = isWide() ? 1.3355263f : 1.f;
    *y = 1.f;
}

// 1.2 is 60 / 50, the step that lets a 50 Hz picture keep the pace of a 60 Hz one. A format not
// listed leaves *delta as it was, which is why InitHomeButtonInfo first replaces a 0 with 1.
void SystemAdapter_HomeButton::frameDelta(f32* delta) {
    switch (VIGetTvFormat()) {
    case VI_PAL:
    case VI_MPAL:
        *delta = 1.2f;
        break;
    case VI_NTSC:
    case VI_EURGB60:
        *delta = 1.f;
        break;
    default:
        break;
    }
}

// Needs temporary heap 1 to exist, since each buffer comes from it. It does not stop at the first
// missing file: the fields are all set, some perhaps null, and the result is judged at the end. On
// false the buffers that did load are freed by failOpening through DeleteHomeMenu.
bool SystemAdapter_HomeButton::InitHomeButtonInfo() {
    u32 configSize = 0;
    m_info.layoutBuf = readStaged("homebtn.arc", nullptr);
    m_info.spkSeBuf = readStaged("speaker.arc", nullptr);
    m_info.configBuf = readStaged("config.txt", &configSize);
    m_info.msgBuf = readStaged("home.csv", nullptr);
    m_info.configBufSize = configSize;
    m_info.soundCallback = nullptr;
    m_info.backFlag = 0;
    m_info.cursor = 0;
    m_info.messageFlag = 0;
    // The pushed flags send this thread's allocation to temporary heap 1. The pop must follow
    // directly, or later allocations of the thread would land in a heap that is destroyed when the
    // menu closes.
    MEM_Manager::PushThreadFlags(MEM_FLAG_TEMP_HEAP_1);
    m_info.mem = Memory::alignedMalloc(WorkMemorySize, 32);
    MEM_Manager::PopThreadFlags();
    m_info.memSize = m_info.mem ? WorkMemorySize : 0;
    m_info.region = i32(SCGetLanguage());
    m_info.allocator = nullptr;
    screenAdjustment(&m_info.adjustX, &m_info.adjustY);
    if (m_info.frameDelta == 0.f)
        m_info.frameDelta = 1.f;
    frameDelta(&m_info.frameDelta);
    return m_info.layoutBuf && m_info.spkSeBuf && m_info.configBuf && m_info.msgBuf && m_info.mem;
}

// Must run after the menu library has let go of its data and before the heap is destroyed. It also
// takes the sound blocks, which ProcessHomeMenu allocates later than the rest; blocks not reached
// by a failed opening are null and are skipped.
void SystemAdapter_HomeButton::freeInfoBuffers() {
    freeBlock(m_info.layoutBuf);
    freeBlock(m_info.spkSeBuf);
    freeBlock(m_info.configBuf);
    freeBlock(m_info.msgBuf);
    freeBlock(m_info.mem);
    m_info.configBufSize = 0;
    m_info.memSize = 0;
    freeBlock(m_soundData);
    freeBlock(m_soundHeap);
}

// Each step that succeeds leaves a mark (m_afxLent, m_tempHeap or a non-null pointer), so that
// failOpening can undo just what was done. A forbidden menu returns without counting as a failed
// opening.
void SystemAdapter_HomeButton::ProcessHomeMenu() {
    if (m_inMenu)
        return;
    VIWaitForRetrace();
    if (bIsProhibited())
        return;
    if (!m_initialised) {
        failOpening(Open_NotSetUp);
        return;
    }
    GFXAdapter_WII* gfx = currentWiiRenderer();
    if (!gfx) {
        failOpening(Open_NoRenderer);
        return;
    }
    // Everything the menu needs first: without it nothing opens and the
    // screen stays as it is.
    const u32 afxSize = gfx->getAFXBufferSize();
    // Asks for the whole after-effect buffer; the heap made next covers it from end to end.
    void* afx = gfx->lockAFXBuffer(afxSize);
    if (!afx) {
        failOpening(Open_NoMemory);
        return;
    }
    m_afxLent = 1;
    if (!MEM_Manager::CreateTempHeap(1, afx, afxSize)) {
        failOpening(Open_NoHeap);
        return;
    }
    m_tempHeap = 1;
    if (!InitHomeButtonInfo()) {
        failOpening(Open_FilesMissing);
        return;
    }
    if (!HBMCreate(&m_info)) {
        failOpening(Open_MenuRefused);
        return;
    }
    MEM_Manager::PushThreadFlags(MEM_FLAG_TEMP_HEAP_1);
    m_soundHeap = Memory::alignedMalloc(SoundHeapSize, 32);
    MEM_Manager::PopThreadFlags();
    m_soundData = readStaged("hbmse.arc", nullptr);
    if (!m_soundHeap || !m_soundData) {
        // When both are missing, the missing file is the cause reported.
        failOpening(m_soundData ? Open_NoHeap : Open_FilesMissing);
        return;
    }
    if (!HBMCreateSound(m_soundData, m_soundHeap, SoundHeapSize)) {
        failOpening(Open_SoundsMissing);
        return;
    }
    // No step below can fail the opening. The input switch and the black screen come after this
    // point, so a failed opening has neither to undo.
    m_openFailure = Open_NoFailure;
    gfx->resetGX();
    m_inMenu = 1;
    ++m_openings;
    if (InputAdapter_WII* input = homeInput())
        input->homeMenuStart();
    // Black hides the change of resolution and graphics state; Render lifts it once the first menu
    // frame is presented.
    VISetBlack(1);
    m_firstFrameDrawn = 0;
    HBMInit();
    // Drops the statuses left from the previous opening, so that the menu does not start with an
    // old cursor or old buttons.
    for (HBMController& c : m_controllers.wiiCon) {
        delete c.kpad;
        c.kpad = nullptr;
        c.x = c.y = 0.f;
        c.useDevtype = HBM_DEVTYPE_NONE;
    }
    // Fills m_menuHold before the library sees any input. A Home button still held from the press
    // that opened the menu is then an old bit at the first Update, and is not added to the new
    // presses that would close the menu again.
    UpdatePad();
    VIWaitForRetrace();
    m_closedByGate = 0;
    // Three ways out: Update clears m_inMenu, an exit is requested, or the gate answers true. In
    // the last two m_inMenu is still 1, and Close clears it.
    while (m_inMenu && !homeExitRequested()) {
        // The program's frame limit counts the menu's frames too.
        if (m_frameGate && m_frameGate(m_frameGateContext)) {
            m_closedByGate = 1;
            break;
        }
        // On the frame that closes the menu Update returns false, so no further frame is drawn.
        if (Update())
            Render();
        OSSleepTicks(OSMillisecondsToTicks(10));
    }
    Close();
}

// The cursor runs from -1 to 1 with y growing downwards, so up subtracts. Opposite directions
// together, such as left and right, match no case: the cursor stays put and the result is false.
// At the edge it stops: x = 0.99 with right held gives about 1.025, clamped to 1.
bool SystemAdapter_HomeButton::calcDigitalCursorPos(u32 buttons, f32 cursor[2]) {
    const u32 dirs = buttons & (Dir_Up | Dir_Left | Dir_Down | Dir_Right);
    f32 dx = 0.f, dy = 0.f;
    switch (dirs) {
    case Dir_Up:
        dy = -CursorStep;
        break;
    case Dir_Down:
        dy = CursorStep;
        break;
    case Dir_Left:
        dx = -CursorStep;
        break;
    case Dir_Right:
        dx = CursorStep;
        break;
    case Dir_Up | Dir_Left:
        dx = -DiagonalCursorStep, dy = -DiagonalCursorStep;
        break;
    case Dir_Up | Dir_Right:
        dx = DiagonalCursorStep, dy = -DiagonalCursorStep;
        break;
    case Dir_Down | Dir_Left:
        dx = -DiagonalCursorStep, dy = DiagonalCursorStep;
        break;
    case Dir_Down | Dir_Right:
        dx = DiagonalCursorStep, dy = DiagonalCursorStep;
        break;
    default:
        return false;
    }
    cursor[0] = clampUnit(cursor[0] + dx);
    cursor[1] = clampUnit(cursor[1] + dy);
    return true;
}

void SystemAdapter_HomeButton::UpdatePad() {
    InputAdapter_WII* input = homeInput();
    if (input)
        input->updateAllInputState();
    for (u32 i = 0; i < 4; ++i) {
        HBMController& c = m_controllers.wiiCon[i];
        const WiiPad* pad = input ? input->getPad(i) : nullptr;
        if (!pad || pad->getState() != WiiPad::State_Connected) {
            // Forgetting the hold word means that a button already down when the pad connects
            // again counts as a new press.
            m_menuHold[i] = 0;
            c.x = c.y = 0.f;
            delete c.kpad;
            c.kpad = nullptr;
            c.useDevtype = HBM_DEVTYPE_NONE;
            continue;
        }
        c.useDevtype = u32(pad->GetType());
        // Allocated once and refilled on each read. The object belongs to this class and is
        // deleted on disconnection, at the next opening or in the destructor.
        if (!c.kpad)
            c.kpad = new KPADStatus();
        *c.kpad = pad->getStatus();
        // The status is the newest sample of the read: a press that came in
        // an older sample of it shows only as a new bit of the hold word.
        c.kpad->trig |= c.kpad->hold & ~m_menuHold[i];
        // Stored only after the comparison above; the other way round no bit would ever be new.
        // With binary 01 held before and 11 now, 11 & ~01 gives 10, the button just pressed.
        m_menuHold[i] = c.kpad->hold;
        if (c.useDevtype == 2) { // Classic Controller
            f32 cursor[2] = {c.x, c.y};
            calcDigitalCursorPos(c.kpad->classicHold, cursor);
            c.x = cursor[0];
            c.y = cursor[1];
            // The divisor is 256 / 9, so a stick pushed fully to 1 moves the cursor by 9 / 256 a
            // frame, as much as a direction button does. Buttons and stick add up when both are
            // used.
            const f32 sx = clampUnit(c.kpad->classicLStick.x / StickDivisor);
            const f32 sy = clampUnit(c.kpad->classicLStick.y / StickDivisor);
            if (sx != 0.f || sy != 0.f) {
                c.x = clampUnit(c.x + sx);
                // The stick's y grows upwards and the cursor's downwards, hence the minus.
                c.y = clampUnit(c.y - sy);
            }
            // The controller's own Home and A are passed on as the remote's bits, the ones set in
            // the status the menu library receives.
            if (pad->getClassicStatus(InputAdapter::Button_Home) == InputAdapter::PressStatus_JustPressed)
                c.kpad->trig |= HBM_KPAD_HOME;
            if (pad->getClassicStatus(InputAdapter::Button_A) == InputAdapter::PressStatus_JustPressed)
                c.kpad->trig |= HBM_KPAD_A;
        }
        // A valid pointer wins over the cursor moved by buttons or stick, and the device type is
        // then given as 0. Without one, the cursor keeps its last position.
        if (c.kpad->dpdValid > 0) {
            c.x = c.kpad->pointer[0];
            c.y = c.kpad->pointer[1];
            c.useDevtype = 0;
        }
    }
}

// One step of the menu without drawing. Input is read first, so the library works on this frame's
// buttons, and its sounds are updated after HBMCalc has had the chance to start them. Returns
// false once the menu is to close.
bool SystemAdapter_HomeButton::Update() {
    UpdatePad();
    homeSoundUpdate();
    const i32 selection = HBMCalc(&m_controllers);
    HBMUpdateSound();
    switch (selection) {
    case HBM_SELECT_HOMEBUTTON:
        m_inMenu = 0;
        break;
    case HBM_SELECT_BTN1:
    case HBM_SELECT_BTN2:
        // The reset thread leaves the program; this thread waits for it.
        homeRequestExit(selection == HBM_SELECT_BTN1 ? 3 : 2);
        // This call does not return, so Close does not run on this path. The loop suspends the
        // thread again should something resume it.
        for (;;)
            OSSuspendThread(OSGetCurrentThread());
    // The manual viewer is launched from within the menu: m_inMenu stays 1 and the loop goes on
    // afterwards.
    case HBM_SELECT_BTN4:
        OSLaunchManualViewer(0);
        break;
    default:
        break;
    }
    return m_inMenu != 0;
}

void SystemAdapter_HomeButton::Render() {
    GFXAdapter_WII* gfx = currentWiiRenderer();
    if (!gfx)
        return;
    const bool wide = isWide();
    ++m_menuFrames;
    // 608 / 456 is 4:3 and 812 / 456 is about 16:9, so the height stays the same and only the
    // width follows the display.
    gfx->setResolution_WII(wide ? 812 : 608, 456, wide ? 1 : 0);
    gfx->startRendering();
    gfx->clear(9, 0.f, 0.f, 0.f, 0.f);
    Mtx identity = {{1.f, 0.f, 0.f, 0.f}, {0.f, 1.f, 0.f, 0.f}, {0.f, 0.f, 1.f, 0.f}};
    GXLoadPosMtxImm(identity, PosMatrix1);
    GXInvalidateVtxCache();
    GXInvalidateTexAll();
    GXSetColorUpdate(1);
    // Alpha writes stay off until Close turns them on again.
    GXSetAlphaUpdate(0);
    GFX_RECT saved;
    // Kept to be put back after the frame is presented, as the menu draws over the full screen.
    gfx->getViewport(&saved);
    GFX_RECT view;
    view.right = i32(gfx->getScreenWidth());
    view.bottom = i32(gfx->getScreenHeight());
    gfx->setupViewport(&view);
    // The projection puts the origin at the centre of the screen. In wide mode x runs from -406 to
    // 406, and 406 * 2 / 812 gives 1, the right edge; y runs from -228 to 228 in both modes.
    const f32 half = wide ? 406.f : 304.f;
    Mtx44 ortho = {};
    ortho[0][0] = 2.f / (2.f * half);
    ortho[1][1] = 2.f / (228.f - -228.f);
    ortho[2][2] = -1.f / 500.f;
    ortho[3][3] = 1.f;
    GXSetProjection(ortho, GX_ORTHOGRAPHIC);
    // A plain starting state for HBMDraw: no culling, depth test or blending, no texture, and one
    // stage that passes the vertex colour through.
    GXSetCullMode(GX_CULL_NONE);
    GXSetZMode(0, GX_LEQUAL, 1);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XY, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, 0, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(0);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD_NULL, GX_TEXMAP_NULL, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetCurrentMtx(PosMatrix1);
    screenAdjustment(&m_info.adjustX, &m_info.adjustY);
    frameDelta(&m_info.frameDelta);
    HBMSetAdjustFlag(wide ? 1 : 0);
    HBMDraw();
    gfx->endRendering();
    gfx->present();
    gfx->setupViewport(&saved);
    // The black is lifted only after a menu frame has been presented, so no half-prepared picture
    // shows. With an exit already requested the screen stays black.
    if (!m_firstFrameDrawn) {
        m_firstFrameDrawn = 1;
        if (!homeExitRequested())
            VISetBlack(0);
    }
}

// Takes back the graphics state Render changed, then the library and memory, then the game's
// resolution. It is the common end of the loop, whether the player, the gate or an exit request
// ended it.
void SystemAdapter_HomeButton::Close() {
    GXSetCurrentMtx(GX_PNMTX0);
    GXSetZMode(1, GX_LEQUAL, 1);
    GXSetBlendMode(GX_BM_NONE, GX_BL_ONE, GX_BL_ZERO, GX_LO_CLEAR);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_PASSCLR);
    GXSetNumTexGens(1);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, 0, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetAlphaUpdate(1);
    GXSetAlphaCompare(GX_ALWAYS, 0, GX_AOP_AND, GX_ALWAYS, 0);
    GXSetNumIndStages(0);
    GXSetTevDirect(GX_TEVSTAGE0);
    GXSetTevSwapMode(GX_TEVSTAGE0, GX_TEV_SWAP0, GX_TEV_SWAP0);
    GXSetCullMode(GX_CULL_NONE);
    GXSetFog(GX_FOG_NONE, 0.f, 0.f, 0.f, 0.f, GXColor{0, 0, 0, 0});
    // Asked before DeleteHomeMenu, which deletes the library's menu that the answer belongs to.
    if (HBMIsReassignedControllers())
        if (InputAdapter_WII* input = homeInput())
            input->onHBMHasReassignedControllers();
    DeleteHomeMenu();
    if (!homeExitRequested())
        VISetBlack(0);
    if (GFXAdapter_WII* gfx = currentWiiRenderer()) {
        gfx->clear(9, 0.f, 0.f, 0.f, 0.f);
        gfx->setResolution_WII(gfx->getScreenWidth(), gfx->getScreenHeight(), isWide() ? 1 : 0);
        gfx->resetGX();
    }
    GXSetDrawDone();
    VIWaitForRetrace();
    // Pairs with homeMenuStart in ProcessHomeMenu, and comes after the graphics are back in the
    // game's state.
    if (InputAdapter_WII* input = homeInput())
        input->homeMenuStop();
    m_inMenu = 0;
}

// The order is the reverse of the opening: the library first, since it uses the buffers, then the
// buffers, the heap that holds them, and last the memory under the heap. The two flags are cleared
// as they are used, so a second call neither destroys the heap nor returns the memory again.
void SystemAdapter_HomeButton::DeleteHomeMenu() {
    HBMDeleteSound();
    HBMDelete();
    freeInfoBuffers();
    if (m_tempHeap) {
        MEM_Manager::bDestroyTempHeap(1);
        m_tempHeap = 0;
    }
    if (m_afxLent) {
        if (GFXAdapter_WII* gfx = currentWiiRenderer())
            gfx->unlockAFXBuffer();
        m_afxLent = 0;
    }
}

// Zero times mean "not started" to HandleProhibited, so the next activation begins a fresh fade.
void SystemAdapter_HomeButton::ForceProhibitedExit() {
    m_iconActive = 0;
    m_iconShowTime = 0.0;
    m_iconFadeOutTime = 0.0;
    m_iconAlpha = 0.f;
}

// Called repeatedly while the icon is active. If the first call comes at 10 s, alpha is 0 then,
// 0.5 at 10.125 s, 1 from 10.25 s to 11.5 s, 0.6 at 11.6 s, and from 11.75 s the icon is off. It
// goes at once when the menu opens or is no longer forbidden.
void SystemAdapter_HomeButton::HandleProhibited() {
    if (!m_iconActive)
        return;
    if (m_inMenu || !bIsProhibited()) {
        ForceProhibitedExit();
        return;
    }
    const f64 now = homeClock();
    if (m_iconShowTime == 0.0) {
        m_iconShowTime = now;
        m_iconAlpha = 0.f;
        return;
    }
    const f64 shown = now - m_iconShowTime;
    if (m_iconFadeOutTime == 0.0) {
        if (shown < IconFadeSeconds) {
            m_iconAlpha = f32(shown / IconFadeSeconds);
            return;
        }
        m_iconAlpha = 1.f;
        if (shown < IconFadeSeconds + IconHoldSeconds)
            return;
        // Counted from the show time and not from `now`, so a late frame does not lengthen the
        // display: after a long gap the fade may already be over, and the icon ends in this same
        // call.
        m_iconFadeOutTime = m_iconShowTime + IconFadeSeconds + IconHoldSeconds;
    }
    const f64 fading = now - m_iconFadeOutTime;
    if (fading < IconFadeSeconds) {
        m_iconAlpha = f32(1.0 - fading / IconFadeSeconds);
        return;
    }
    ForceProhibitedExit();
}

void SystemAdapter_HomeButton::ShowProhibited() {
    if (m_iconActive && m_iconAlpha > 0.f)
        DrawBanIcon(u8(255.f * m_iconAlpha));
}

// Draws one textured quad over the frame in screen units. Without an adapter, a valid icon or a
// screen size it draws nothing; the size test also keeps the divisions below from a zero.
void SystemAdapter_HomeButton::DrawBanIcon(u8 alpha) {
    GFXAdapter* gfx = TemplateSingleton<GFXAdapter>::instance();
    if (!gfx || !m_iconTexture || !TPLCheck(m_iconTexture, m_iconTextureSize))
        return;
    const f32 w = f32(gfx->getScreenWidth()), h = f32(gfx->getScreenHeight());
    if (w <= 0.f || h <= 0.f)
        return;
    // The screen's pixel aspect: its shape against the console's display.
    const f32 pixelAspect = (w / h) / (isWide() ? 16.f / 9.f : 4.f / 3.f);
    // At 640 x 480 on a 4:3 display the pixel aspect is 1 and the side is 56; on a 16:9 display it
    // is 0.75 and the side about 74.7.
    const f32 s = 56.f / pixelAspect;
    GFX_RECT saved;
    gfx->getViewport(&saved);
    GFX_RECT screen;
    screen.right = i32(w);
    screen.bottom = i32(h);
    gfx->setupViewport(&screen);
    gfx->setOrthoView(0.f, w, 0.f, h);
    GXInvalidateTexAll();
    GXLoadTexObj(&m_iconTexObj, GX_TEXMAP0);
    GXSetBlendMode(GX_BM_BLEND, GX_BL_SRCALPHA, GX_BL_INVSRCALPHA, GX_LO_CLEAR);
    GXSetCullMode(GX_CULL_NONE);
    GXSetZMode(0, GX_LEQUAL, 0);
    GXSetNumChans(1);
    GXSetChanCtrl(GX_COLOR0A0, 0, GX_SRC_REG, GX_SRC_VTX, GX_LIGHT_NULL, GX_DF_NONE, GX_AF_NONE);
    GXSetNumTexGens(1);
    GXSetTexCoordGen2(GX_TEXCOORD0, GX_TG_MTX2x4, GX_TG_TEX0, GX_IDENTITY, 0, GX_PTIDENTITY);
    GXSetNumTevStages(1);
    GXSetTevOrder(GX_TEVSTAGE0, GX_TEXCOORD0, GX_TEXMAP0, GX_COLOR0A0);
    GXSetTevOp(GX_TEVSTAGE0, GX_MODULATE);
    GXClearVtxDesc();
    GXSetVtxDesc(GX_VA_POS, GX_DIRECT);
    GXSetVtxDesc(GX_VA_CLR0, GX_DIRECT);
    GXSetVtxDesc(GX_VA_TEX0, GX_DIRECT);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_POS, GX_POS_XY, GX_F32, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_CLR0, GX_CLR_RGBA, GX_RGBA8, 0);
    GXSetVtxAttrFmt(GX_VTXFMT0, GX_VA_TEX0, GX_TEX_ST, GX_F32, 0);
    // White with the fade in the low byte: alpha 127 gives 0xFFFFFF7F. The modulate stage
    // multiplies the texture by it, so the icon's colours stay and only its opacity changes.
    const u32 colour = 0xFFFFFF00u | alpha;
    const f32 x0 = 50.f, x1 = 50.f + s, yBottom = h - 50.f, yTop = h - 50.f - s;
    // Four vertices are announced, so exactly four must follow, each with position, colour and
    // texture coordinate as the descriptors above declare.
    GXBegin(GX_QUADS, GX_VTXFMT0, 4);
    GXPosition2f32(x0, yBottom);
    GXColor1u32(colour);
    GXTexCoord2f32(0.f, 0.f);
    GXPosition2f32(x1, yBottom);
    GXColor1u32(colour);
    GXTexCoord2f32(1.f, 0.f);
    GXPosition2f32(x1, yTop);
    GXColor1u32(colour);
    GXTexCoord2f32(1.f, 1.f);
    GXPosition2f32(x0, yTop);
    GXColor1u32(colour);
    GXTexCoord2f32(0.f, 1.f);
    GXEnd();
    // The viewport is put back, but the view and the GX state set above are not; whatever draws
    // next must set its own.
    gfx->setupViewport(&saved);
}

} // namespace ZOK
