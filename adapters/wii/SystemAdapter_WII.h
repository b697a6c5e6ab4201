#pragma once
// The console's system adapter: the per-frame system work around the game
// (controllers, the health-and-safety warning, the logo screens and the
// home-button menu), opening the graphics, presenting a frame, the game
// clock (console ticks; it can be stopped) and the frame rate, and the
// answers about the console (language, sound mode, platform "WII").
//
// While the system-message manager's disc-error thread owns the screen the
// game does not update and the logo screen and the banned-button icon are
// not drawn; the home-button menu runs with the game paused through it.
#include "adapters/wii/SystemAdapter_HomeButton.h"
#include "adapters/wii/SystemAdapter_SplashScreen.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/ui/UIGameServices.h"

namespace ZOK {

class SystemAdapter_WII : public SystemAdapter {
public:
    static constexpr u32 GraphicsWidth = 812;
    static constexpr u32 GraphicsHeight = 456;

    // Publishes the instance and starts the game clock.
    SystemAdapter_WII();
    ~SystemAdapter_WII() override;

    // Every argument is ignored: the renderer gets 812 x 456 and its init,
    // then the input adapter is created. 0 when the renderer is missing or
    // its init failed.
    int openGraphics(int, int, int, int, int, int, int, String const&, int) override;
    // Home-button menu and logo screen overlays, then the renderer's frame
    // end and present; the frame is counted for the frame rate.
    void present() override;
    void update(int skipInput) override;
    bool gameUpdateAllowed() override;
    // The renderer's screen size; 1.
    int getWindowSize(int& width, int& height) override;

    void timerStart() override;
    void timerStop() override;
    // Game-clock seconds: console time without the stopped spans.
    f64 getTime() override;
    f64 getElapsedTime() override;
    f32 getfPs() override;
    ZOK_LANGUAGE getSystemLanguage(const ZOK_LANGUAGE* supported, u32 count, ZOK_LANGUAGE fallback) override;
    // Always "user", whoever runs the program.
    String userName() const override;
    // The console calendar clock packed into the date word.
    void getTime(Time& out) const override;
    f64 getEllaspedFromStart() override;
    int queryPerformanceCounter(_LARGE_INTEGER* counter) override;
    int queryPerformanceFrequency(_LARGE_INTEGER* frequency) override;
    const char* getPlatformName() const override { return "WII"; }
    // Shows nothing and answers 2.
    i32 messageBox(String const& title, String const& text, u32 type, i32 last) override;

    // Forbid and allow the home-button menu: 1 when it took effect, 0 when
    // the menu is not set up. A refused forbid is counted and its allow is
    // used up against it, so it never lowers another caller's forbid.
    int disableHomeButton() override;
    int enableHomeButton() override;
    bool isInHomeMenu() const override { return m_homeButton.isInMenu(); }
    bool isInSplashScreen() const override { return m_splash.isInitialised() && m_splash.isActive(); }
    u32 getConsoleSoundMode() const override { return getSoundModeFromWiiSettings(); }
    void initHomeButton();
    void updateHomeButton();
    void renderHomeButtonIcons() { m_homeButton.ShowProhibited(); }
    void initSplashScreen() { m_splash.InitSplashScreen(); }
    void updateSplashScreen() { m_splash.update(); }
    void renderSplashScreen() { m_splash.render(); }
    void pauseSplashScreen() { m_splash.pause(); }
    void unpauseSplashScreen() { m_splash.unpause(); }
    u32 getRefusedHomeButtonForbids() const { return m_refusedForbids; }
    SystemAdapter_HomeButton& getHomeButton() { return m_homeButton; }
    const SystemAdapter_HomeButton& getHomeButton() const { return m_homeButton; }
    const SystemAdapter_SplashScreen& getSplashScreen() const { return m_splash; }

    // The console sound mode, read once: mono 1, stereo 2, surround 3,
    // anything else 0.
    u32 getSoundModeFromWiiSettings() const;
    // Console ticks per second (a quarter of the bus clock).
    static f64 ticksPerSecond();

    bool isTimerStopped() const { return m_timerStopped != 0; }

    // The menus' flags: while the input-block flag is set the menus ignore
    // every input; the request flag is raised by a back action on the last
    // menu page during a pause. The adapter is the menus' system services
    // while it exists. Both are the base's switches: the input block is the
    // pad-pause block, the request flag the resume request.
    u32 isInputBlocked() const { return m_padPauseBlocked; }
    void setInputBlocked(u32 blocked) { m_padPauseBlocked = blocked ? 1u : 0u; }
    u32 getRequestFlag() const { return m_resumeRequest; }
    void setRequestFlag(u32 flag) { m_resumeRequest = flag; }

private:
    class MenuServices : public UISystemServices {
    public:
        explicit MenuServices(SystemAdapter_WII& owner) : m_owner(owner) {}
        bool isInputBlocked() const override { return m_owner.m_padPauseBlocked != 0; }
        void raiseRequest() override { m_owner.m_resumeRequest = 1; }

    private:
        SystemAdapter_WII& m_owner;
    };

    void handleEpilepsyScreen();

    // Game clock.
    u64 m_stopTime = 0;
    i64 m_elapsedRef = 0;
    i64 m_stoppedTotal = 0;
    u32 m_timerStopped = 1;
    // Frame rate.
    f64 m_lastFpsTime = 0.0;
    u64 m_frameCount = 0;
    f64 m_fps = 0.0;
    SystemAdapter_SplashScreen m_splash;
    SystemAdapter_HomeButton m_homeButton;
    u32 m_refusedForbids = 0;
    u32 m_splashStarted = 0;
    mutable i32 m_soundMode = -1;
    MenuServices m_menuServices{*this};
};

} // namespace ZOK
