#pragma once
// The start-up logo screens, a member of the console's system adapter: two
// pictures from the disc, alternated over the first frames with a fade in
// and a fade out, skippable by a button after a second of holding. While the
// screen runs the world is not drawn and the home-button menu is forbidden.
// Times are the system adapter's game clock less the time spent paused (the
// disc-error thread pauses the screen while it owns it).
#include <sdk/tpl/tpl.h>

#include "core/types.h"

namespace ZOK {

class String8;

class SystemAdapter_SplashScreen {
public:
    enum Phase : i32 { Phase_None = 0, Phase_FadeIn = 1, Phase_Hold = 2, Phase_FadeOut = 3 };
    static constexpr f64 FadeSeconds = 0.5;
    static constexpr f64 ShowSeconds = 5.0;
    static constexpr f64 SkipAfterSeconds = 1.0;
    static constexpr f64 LongestHoldSeconds = 20.0;
    static constexpr u32 HomeButtonIndex = 18;

    SystemAdapter_SplashScreen() = default;
    ~SystemAdapter_SplashScreen();
    SystemAdapter_SplashScreen(SystemAdapter_SplashScreen const&) = delete;
    SystemAdapter_SplashScreen& operator=(SystemAdapter_SplashScreen const&) = delete;

    // Reads and converts both pictures once; true when both are there. A
    // picture that is not on the disc (or is no picture file) ends the
    // screen on its next update; a failed read is tried again next frame.
    bool InitSplashScreen();
    void BeginDisplaying();
    void update();
    void render();
    void pause();
    void unpause();
    // Pads 0 to 3: a button other than Home just pressed.
    static bool isAnyButtonPressed();
    // The picture names for a console language (SC_LANG_*).
    static void getPictureName(u32 language, u32 picture, String8& out);

    bool isInitialised() const { return m_initialised != 0; }
    bool isActive() const { return m_active != 0; }
    // A picture is on the disc but is not a picture file (named in the run's
    // failure record); the screen is then skipped as for a missing one.
    bool hasDamagedPicture() const { return m_damaged != 0; }
    bool isPaused() const { return m_paused != 0; }
    u8 getAlpha() const { return m_alpha; }
    u32 getCurrent() const { return m_current; }
    u32 getSwitches() const { return m_switches; }
    i32 getPhase() const { return m_phase; }
    // How often the world's display is held by this screen (0 or 1).
    u32 getDisplaySuspendCount() const { return m_displaySuspended; }
    // "fade-in, picture 0, opacity 128" (or "hold", "fade-out", "none").
    String8 getReportText() const;

private:
    f64 now() const;
    void endScreen();
    void freePictures();

    u32 m_initialised = 0;
    u32 m_active = 0;
    u32 m_paused = 0;
    f64 m_pauseStart = 0.0;
    f64 m_pausedTotal = 0.0;
    u8 m_alpha = 0;
    TPLPalette* m_pictures[2] = {nullptr, nullptr};
    u32 m_current = 0;
    u32 m_switches = 0;
    f64 m_phaseStart = 0.0;
    f64 m_holdStart = 0.0;
    i32 m_phase = Phase_None;
    // Host additions: the pictures' sizes (every draw checks them), a
    // picture that will never load, and the display hold taken.
    u32 m_pictureSizes[2] = {0, 0};
    u32 m_missing = 0;
    u32 m_damaged = 0;
    u32 m_displaySuspended = 0;
};

} // namespace ZOK
