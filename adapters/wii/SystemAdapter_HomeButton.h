#pragma once
// The home-button menu member of the console's system adapter. It stages
// the menu's files on the console storage, opens the menu when a player
// presses Home and the game allows it, runs it in its own blocking loop with
// the game frozen, carries the player's choice to the reset thread, and,
// while the menu is forbidden, shows the banned-button icon for a moment
// instead.
//
// The menu opens only when the after-effect memory can be lent, its heap and
// buffers allocated and every staged file read; otherwise nothing opens, the
// screen is never left black and the game goes on, and the reason is kept
// for the host's report (getOpenFailureText).
//
// Host addition: a frame gate the program hands over (setFrameGate) is asked
// before each frame of the open menu; when it answers true the menu closes
// as if Home were pressed, so that the program's frame limit counts the
// menu's frames and a menu never closed cannot hold the run for ever.
#include <sdk/gx/gx.h>
#include <sdk/hbm/hbm.h>
#include <sdk/kpad/kpad.h>
#include <sdk/os/OS.h>
#include <sdk/tpl/tpl.h>

#include "core/string/String.h"
#include "core/types.h"

namespace ZOK {

class SystemAdapter_HomeButton {
public:
    static constexpr u32 SoundHeapSize = 0x18700;
    static constexpr u32 WorkMemorySize = 0x80000;
    static constexpr u32 HomeButtonIndex = 18;
    static constexpr f64 IconFadeSeconds = 0.25;
    static constexpr f64 IconHoldSeconds = 1.25;
    static constexpr f32 CursorStep = 0.03515625f;       // 9/256
    static constexpr f32 DiagonalCursorStep = 0.024859f; // the step over the root of 2
    static constexpr f32 StickDivisor = 28.444444f;
    enum ClassicDirection : u32 { Dir_Up = 0x0001, Dir_Left = 0x0002, Dir_Down = 0x4000, Dir_Right = 0x8000 };

    // The disc folder of the menu's files.
    static constexpr const char* HomeFolder = "HomeButton2";
    // Why the last opening failed, in the order the opening steps run.
    enum OpenFailure : u32 {
        Open_NoFailure = 0,
        Open_NotSetUp,      // the icon file was never read
        Open_NoRenderer,    // no console renderer
        Open_NoMemory,      // the after-effect memory could not be lent
        Open_NoHeap,        // no temporary heap over it
        Open_FilesMissing,  // a staged file could not be read (or the work memory had)
        Open_MenuRefused,   // the menu library refused its data
        Open_SoundsMissing, // the menu's sounds could not be made
    };
    // Before each frame of the open menu: true closes it.
    typedef bool (*FrameGate)(void* context);

    SystemAdapter_HomeButton();
    ~SystemAdapter_HomeButton();
    SystemAdapter_HomeButton(const SystemAdapter_HomeButton&) = delete;
    SystemAdapter_HomeButton& operator=(const SystemAdapter_HomeButton&) = delete;

    // Reads the banned-button icon and stages the menu's files; false (tried
    // again next frame) while the icon cannot be read.
    bool InitHomeMenu();
    bool isInitialised() const { return m_initialised != 0; }
    bool isInMenu() const { return m_inMenu != 0; }

    // Nesting forbid count; the menu is forbidden while it is not 0.
    void SetProhibited(u32 on);
    void SetAllowed();
    bool bIsProhibited() const { return m_prohibitedCount != 0; }
    u32 getProhibitedCount() const { return m_prohibitedCount; }

    // Home went down on a pad since the previous call (statuses 1 and 3
    // count as down).
    bool bIsAnyHomeJustPressed();

    // Opens the menu and runs it until it closes (blocks the calling thread).
    void ProcessHomeMenu();
    bool Update();
    void Render();
    void UpdatePad();
    void Close();
    void DeleteHomeMenu();
    void DestroyHomeMenu() {}

    void ActiveProhibitedIcon() { m_iconActive = 1; }
    void ForceProhibitedExit();
    void HandleProhibited();
    void ShowProhibited();
    void DrawBanIcon(u8 alpha);
    bool isIconActive() const { return m_iconActive != 0; }
    f32 getIconAlpha() const { return m_iconAlpha; }

    // The five files copied from the disc folder to the storage, in order.
    bool copyHBMtoTMP();
    static bool DVDToNAND(String const& directory, const char* source, const char* target);
    // Copies one file of the folder to the storage; why it did not, in
    // `why`; a file missing from the disc folder is named in the run's
    // failure record.
    static bool stageAndName(String const& directory, const char* source, const char* target, char* why,
                             size_t whySize);
    // Names a file of the menu's folder that does not read in the run's
    // failure record (reason null: what the disc holds in its place says
    // why), when the folder is on the disc at all.
    static void reportFolderFile(const String& folder, const String& path, const char* reason);
    // The disc's layout archive for a console language (SC_LANG_*).
    static const char* layoutArchiveName(u32 language);
    // Moves the cursor by the Classic Controller's direction buttons; false
    // when they name no direction.
    static bool calcDigitalCursorPos(u32 buttons, f32 cursor[2]);
    // The screen adjustment and frame delta the menu is given.
    static void screenAdjustment(f32* x, f32* y);
    static void frameDelta(f32* delta);

    // The exit the menu asked the reset thread for (0: none).
    static i32 getRequestedExit();
    static void clearRequestedExit();
    const HBMControllerData& getControllers() const { return m_controllers; }
    OSMutex& getLock() { return m_lock; }
    // How often the menu opened (reached its loop) and the frames it drew,
    // for the host's report.
    u32 getOpenings() const { return m_openings; }
    u32 getMenuFrames() const { return m_menuFrames; }
    // The openings that failed (after a Home press the menu allowed), the
    // last one's cause and its text ("its files are not on the storage:
    // cannot write \"homebtn.arc\" to the storage", say).
    u32 getOpenFailures() const { return m_openFailures; }
    OpenFailure getOpenFailure() const { return m_openFailure; }
    const char* getOpenFailureText() const;
    // The staging of the files on the storage: false with the first file
    // that failed, until a staging succeeds.
    bool isStaged() const { return m_staged != 0; }
    const char* getStagingFailure() const { return m_stagingFailure; }
    // Null removes the gate.
    void setFrameGate(FrameGate gate, void* context) {
        m_frameGate = gate;
        m_frameGateContext = context;
    }
    // Whether the last opening was closed by the gate.
    bool wasClosedByGate() const { return m_closedByGate != 0; }

private:
    bool InitHomeButtonInfo();
    void freeInfoBuffers();
    // DeleteHomeMenu after a failed opening, the cause kept.
    void failOpening(OpenFailure why);

    u32 m_inMenu = 0;
    u32 m_initialised = 0;
    u32 m_firstFrameDrawn = 0;
    u32 m_prohibitedCount = 0;
    String m_dataDir;
    f32 m_iconAlpha = 0.f;
    HBMDataInfo m_info{};
    HBMControllerData m_controllers{};
    void* m_soundData = nullptr;
    void* m_soundHeap = nullptr;
    u32 m_homeWasDown[4] = {0, 0, 0, 0};
    OSMutex m_lock;
    TPLPalette* m_iconTexture = nullptr;
    GXTexObj m_iconTexObj{};
    f64 m_iconShowTime = 0.0;
    f64 m_iconFadeOutTime = 0.0;
    u32 m_iconActive = 0;
    // Host additions: the icon file's size (every draw checks it), whether
    // the after-effect memory is lent to the menu and its heap exists.
    u32 m_iconTextureSize = 0;
    u32 m_afxLent = 0;
    u32 m_tempHeap = 0;
    u32 m_openings = 0;
    u32 m_menuFrames = 0;
    u32 m_menuHold[4] = {0, 0, 0, 0}; // each remote's hold word at the last read
    u32 m_openFailures = 0;
    OpenFailure m_openFailure = Open_NoFailure;
    u32 m_staged = 0;
    char m_stagingFailure[160] = "";
    mutable char m_openFailureText[224] = "";
    FrameGate m_frameGate = nullptr;
    void* m_frameGateContext = nullptr;
    u32 m_closedByGate = 0;
};

} // namespace ZOK
