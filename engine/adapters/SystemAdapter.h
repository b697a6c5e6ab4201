#pragma once
// Base of the system adapter: the per-frame system work around the game,
// the graphics output, the clocks and the answers about the machine are
// virtual operations (in slot order) that a platform back-end implements;
// the base keeps the exit request, the silent and auto-focus switches and
// the language services that need no platform. The constructor
// publishes the single instance (TemplateSingleton<SystemAdapter>) and the
// destructor withdraws it.
#include "core/language/Language.h"
#include "core/types.h"

namespace ZOK {

class String;
class Time;

// A 64-bit performance count.
union _LARGE_INTEGER {
    struct {
        u32 LowPart;
        i32 HighPart;
    } u;
    i64 QuadPart;
};

class SystemAdapter {
public:
    SystemAdapter();
    virtual ~SystemAdapter();

    SystemAdapter(const SystemAdapter&) = delete;
    SystemAdapter& operator=(const SystemAdapter&) = delete;

    // ---- virtual operations, in slot order; an empty body or a constant is
    // the interface's behaviour where a back-end does not override it.
    // Start-up hook.
    virtual int initSystem() { return 1; }
    // Opens the graphics output (and, on the console, the input adapter);
    // answers 1 on success, 0 when the graphics cannot be used.
    virtual int openGraphics(int x, int y, int bits, int w, int h, int a, int b, String const& title, int c) {
        return 0;
    }
    virtual void closeGraphics() {}
    // Draws the system's overlays and hands the finished frame over.
    virtual void present() {}
    // Per-frame system work; the controllers are not read when skipInput.
    virtual void update(int skipInput) {}
    // False while a system screen owns the display.
    virtual bool gameUpdateAllowed() { return true; }
    virtual int getWindowSize(int& width, int& height) {
        width = height = 0;
        return 0;
    }
    virtual int getWindowPos(int& x, int& y) {
        x = y = 0;
        return 0;
    }
    virtual int isExitRequested() { return m_exitRequested; }
    virtual void resetExitRequest() { m_exitRequested = 0; }
    virtual void requestExit() { m_exitRequested = 1; }
    // The window hook (position and size), the title hook and the
    // configuration-file hook.
    virtual void setWindow(int x, int y, int width, int height) {}
    virtual void setTitle(String const& title) {}
    virtual void setConfiguration(String const& path) {}
    // The game clock: it can be stopped and restarted; getTime answers its
    // seconds without the stopped spans.
    virtual void timerStart() {}
    virtual void timerStop() {}
    // The running clock in seconds.
    virtual f64 getTime() = 0;
    // Seconds since the previous call (0 when negative).
    virtual f64 getElapsedTime() { return 0.0; }
    // Frames presented per second, measured every half second.
    virtual f32 getfPs() { return 0.f; }
    virtual int query26() { return 1; }
    // The shutdown hook and one more hook.
    virtual void shutdown() {}
    virtual void hook28() {}
    virtual int query29() { return 0; }
    // The console's language filtered through the supported list.
    virtual ZOK_LANGUAGE getSystemLanguage(const ZOK_LANGUAGE* supported, u32 count, ZOK_LANGUAGE fallback) {
        return filterSupportedLanguages(ZOK_LANGUAGE(0), supported, count, fallback);
    }
    // The name of the current user.
    virtual String userName() const = 0;
    virtual String dateTime() const;
    // The packed date word of the system clock.
    virtual void getTime(Time& out) const = 0;
    // Seconds of the clock since its origin, stopped spans included.
    virtual f64 getEllaspedFromStart() { return 0.0; }
    virtual int query35() { return 1; }
    virtual int queryPerformanceCounter(_LARGE_INTEGER* counter) { return 0; }
    virtual int queryPerformanceFrequency(_LARGE_INTEGER* frequency) { return 0; }
    virtual void hook38() {}
    virtual const char* getPlatformName() const { return ""; }
    virtual void hook40() {}
    virtual void hook41() {}
    virtual void hook42() {}
    // Shows a message box of the given type; answers the button chosen.
    virtual i32 messageBox(String const& title, String const& text, u32 type, i32 last) = 0;
    virtual int query44() { return 0; }
    virtual void hook45() {}
    virtual void hook46() {}
    virtual String recordModuleName() const;

    // ---- the system screens, where a platform has them: the home-button
    // menu's forbid count (1 when the call took effect, 0 when refused) and
    // whether the menu or the logo screens are showing.
    virtual int disableHomeButton() { return 0; }
    virtual int enableHomeButton() { return 0; }
    virtual bool isInHomeMenu() const { return false; }
    virtual bool isInSplashScreen() const { return false; }
    // The console's sound mode for the sound engine: 1 mono, 2 stereo, 3
    // surround, 0 unknown.
    virtual u32 getConsoleSoundMode() const { return 2; }

    // Switches that the command arguments set: "silent" turns the silent
    // switch on, "disableautofocus" clears the auto-focus flag.
    void setSilent(bool on) { m_silent = on ? 1 : 0; }
    bool isSilent() const { return m_silent != 0; }
    void setAutoFocus(bool on) { m_autoFocus = on ? 1 : 0; }
    bool isAutoFocus() const { return m_autoFocus != 0; }

    // The pause switches: the system code (home-button menu, controller
    // callbacks, the menus' back action) raises a pause or a resume
    // request, which the game manager carries out and clears one frame
    // later; while the pad-pause block is set the game manager does not
    // look at the pads for a pause. The menus' input block is the same
    // switch.
    u32 getPauseRequest() const { return m_pauseRequest; }
    void setPauseRequest(u32 on) { m_pauseRequest = on ? 1u : 0u; }
    u32 getResumeRequest() const { return m_resumeRequest; }
    void setResumeRequest(u32 on) { m_resumeRequest = on ? 1u : 0u; }
    u32 isPadPauseBlocked() const { return m_padPauseBlocked; }
    void setPadPauseBlocked(u32 on) { m_padPauseBlocked = on ? 1u : 0u; }

    // `language` when `supported` is null or holds it among its `count`
    // entries, `fallback` otherwise.
    static ZOK_LANGUAGE filterSupportedLanguages(ZOK_LANGUAGE language, const ZOK_LANGUAGE* supported, u32 count,
                                                 ZOK_LANGUAGE fallback);
    // out becomes the language's name ("ZOK_LANGUAGE_FRENCH", ...,
    // "ZOK_LANGUAGE_UNKNOWN" for a value outside the table).
    static void getLanguageToStr(ZOK_LANGUAGE language, String& out);

    // Shared texts of the base, empty from start-up to exit.
    static String m_szModuleName;
    static String szNotFound;

protected:
    u32 m_exitRequested = 0;
    u32 m_silent = 0;
    u32 m_autoFocus = 1;
    u32 m_pauseRequest = 0;
    u32 m_resumeRequest = 0;
    u32 m_padPauseBlocked = 0;
};

} // namespace ZOK
