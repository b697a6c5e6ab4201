#pragma once
// The console back-end of the system-message manager: the catalogue that
// turns a context into a page, the storage checks of the save adapter (room,
// input/output results), the disc-error thread that takes the screen while
// the disc cannot be read, and the reset thread that waits for the power or
// reset button (or an exit chosen in a menu), stops the hardware and leaves
// the program. The reset-and-power section keeps a reset from cutting a save
// write in half.
//
// Threads: the main thread (messages, update), the disc-error thread and the
// reset thread, plus the console's button callbacks (RequestExit only).
#include <atomic>

#include <sdk/os/OS.h>

#include "core/string/String8.h"
#include "engine/ui/TRCManagerAdapter.h"

namespace ZOK {

class Thread;

// What the disc-error and reset threads do to their neighbours: the
// renderer, rumble, the logo screens, the home-button menu, the sound
// engine's audio callback and the open video, and the threads' sleeps.
// The defaults act on the Wii adapters, the sound engine and the current
// video that exist (none of them: nothing). Tests hand their own to the
// manager (TRCManagerAdapter_WII::setPlatformServices).
class TRCPlatformServices {
public:
    virtual ~TRCPlatformServices() = default;

    // Sleeps the calling thread; false when the thread must end instead
    // (it was cancelled).
    virtual bool sleepTicks(OSTick ticks);
    // Answers the previous setting.
    virtual int setScreenProtection(int on);
    virtual void lockRendering();
    virtual void unlockRendering();
    virtual void resetGX();
    // A full-screen text box in the system font, drawn and presented at
    // once (the colour is the font's own).
    virtual void displayMessageBox(const char* text, u32 color);
    virtual void pauseAllRumble(bool pause);
    virtual void pauseSplashScreen();
    virtual void unpauseSplashScreen();
    // Forbids the home-button menu; answers whether its layer existed.
    virtual int disableHomeButton();
    virtual int enableHomeButton();
    // The sound engine's next audio frame pauses or resumes every sound
    // (its disc-error requests).
    virtual void pauseAllSounds(bool pause);
    // The sound engine's audio callback does no further work (reset).
    virtual void stopAudioCallback();
    // The current video is told of the disc error; answers whether it was
    // playing (false without a video). videoResume lets it go on.
    virtual bool videoOnIOError();
    virtual void videoResume();
    // GXFlush and GXDrawDone when the renderer exists.
    virtual void flushGraphics();

    // The implementation of the defaults above.
    static TRCPlatformServices& defaults() { return s_defaults; }

private:
    static TRCPlatformServices s_defaults;
};

// The disc texts in the seven languages of the disc messages.
class TRCMessages_WII {
public:
    static constexpr u32 LanguageCount = 7;
    static const char* const ms_szDvdWrongDisc[LanguageCount];
    static const char* const ms_szDvdNoDisc[LanguageCount];
    static const char* const ms_szDvdFatal[LanguageCount];
    static const char* const ms_szDvdRetry[LanguageCount];
    static const char* const ms_szDvdMotorOff[LanguageCount];
    static const char* const ms_szDvdReadingDisc[LanguageCount];
    static const char* const ms_szDots[4];
    static constexpr const char* ProductTitle = "Borlak Dawning";

    // Console languages 0 to 6 keep their index; any other gives English.
    static u32 getLanguageIndex();
};

class TRCMessage_PadDeconnection : public TRCMessage_OneButtonWithCB {
public:
    using TRCMessage_OneButtonWithCB::TRCMessage_OneButtonWithCB;
    void update() override;
};

class TRCMessage_ExtensionChange : public TRCMessage_OneButton {
public:
    using TRCMessage_OneButton::TRCMessage_OneButton;
    void update() override { checkStartCallback(); }
};

class TRCMessage_NoEnoughSpaceOrInode_WII : public TRCMessage_TwoButton {
public:
    using TRCMessage_TwoButton::TRCMessage_TwoButton;
    void update() override;
    // Goes on without saving.
    void onLeftButtonAction() override;
    // Leaves for the console's data manager.
    void onRightButtonAction() override;

    String8 m_workText;
    UIComponent* m_lastSelected = nullptr;
};

class TRCMessage_CorruptedSave_WII : public TRCMessage_TwoButton {
public:
    using TRCMessage_TwoButton::TRCMessage_TwoButton;
    // Writes the save files anew.
    void onLeftButtonAction() override;
};

class TRCManagerAdapter_WII : public TRCManagerAdapter {
public:
    enum : ExitValue { Exit_None = 0, Exit_Shutdown = 1, Exit_Restart = 2, Exit_Menu = 3, Exit_DataManager = 4 };

    TRCManagerAdapter_WII();
    // Ends its two threads.
    ~TRCManagerAdapter_WII() override;
    // Cancels the disc-error and reset threads and waits for them.
    void stopThreads() override;

    bool _buildAndAddMessage(ErrorContext context) override;
    void update() override;
    // The base init, the SDK's own fatal screens on, the section, then the
    // disc-error and reset threads.
    void init() override;
    void enableRESETandPOWER() override;
    void disableRESETandPOWER() override;
    i32 checkSpaceDisk(ErrorContext context, u32 fsBlocks, u32 inodes) override;
    i32 checkIOError(ErrorContext context, int& result) override;

    static bool IOResIsValid(int result) { return result == 0 || result == 1; }
    // The first request wins.
    static void RequestExit(ExitValue value);
    static void PowerCallback() { RequestExit(Exit_Shutdown); }
    static void ResetCallback() { RequestExit(Exit_Restart); }
    static bool IsShutdownRequested() { return m_exitValue.load() != 0; }
    static ExitValue getExitValue() { return m_exitValue.load(); }
    // Tests: back to no exit requested.
    static void resetExitRequest() { m_exitValue.store(0); }

    // "%s %s" of the localised text ("<error>" without one) and the icon
    // text of the pad's controller type (empty for icon type -1).
    String8 buildText(u32 id, i32 iconType, u32 pad) const;
    // The main player's pad, 0 without one.
    static u32 getMainPad();

    // What the threads do to their neighbours: null for the defaults
    // (TRCPlatformServices). Set before init() starts the threads; not owned.
    void setPlatformServices(TRCPlatformServices* platform) { m_platform = platform; }
    TRCPlatformServices& platform() const { return m_platform ? *m_platform : TRCPlatformServices::defaults(); }

    // The thread bodies, callable on any thread (tests run them on their own
    // thread): each returns when an exit has been dealt with or when
    // the platform's sleepTicks says the thread must end.
    void runDiscErrorLoop();
    void runResetThread();
    // The text the disc-error thread drew last.
    const char* getDiscErrorText() const { return m_discText; }
    bool isResetThreadWaiting() const { return m_resetThreadQueue.load() != nullptr; }
    Thread* getDiscErrorThread() const { return m_discThread; }
    Thread* getResetThread() const { return m_resetThread; }
    OSMutex* getResetPowerSection() { return &m_resetPowerSection; }

    static TRCManagerAdapter_WII* instanceWII() { return s_instanceWII.load(); }

private:
    static u32 discErrorThreadMain(void* manager);
    static u32 resetThreadMain(void* manager);
    // The message of a drive status, in m_discText; false for a status that
    // keeps the previous text.
    void chooseDiscText(i32 status);

    TRCPlatformServices* m_platform = nullptr;
    OSMutex m_resetPowerSection;
    std::atomic<OSThreadQueue*> m_resetThreadQueue{nullptr};
    Thread* m_discThread = nullptr;
    Thread* m_resetThread = nullptr;
    bool m_lastCanDisplay = true;
    bool m_sectionReady = false;
    // Disc-error text state (disc-error thread only).
    char m_discText[512] = {};
    i32 m_dotIndex = -1;
    OSTick m_lastDotTick = 0;

    static std::atomic<ExitValue> m_exitValue;
    static std::atomic<TRCManagerAdapter_WII*> s_instanceWII;
};

} // namespace ZOK
