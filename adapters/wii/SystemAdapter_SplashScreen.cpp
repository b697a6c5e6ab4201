/*
 * Loads two logo pictures and takes them through a fade-in, an alternating hold and a fade-out.
 * InitSplashScreen must have succeeded before update moves the phases on; update works out the
 * opacity and the current picture, and render draws from that state. BeginDisplaying forbids the
 * home-button menu and suspends the world's display, and endScreen undoes both and frees the
 * pictures. update calls endScreen itself, after the fade-out or at once when a picture cannot be
 * had.
 */
#include "adapters/wii/SystemAdapter_SplashScreen.h"

#include <stdio.h>

#include <sdk/sc/sc.h>

#include "adapters/wii/GFXAdapter_WII.h"
#include "adapters/wii/SystemAdapter_TPL.h"
#include "adapters/wii/WiiRenderer.h"
#include "core/Assert.h"
#include "core/TemplateSingleton.h"
#include "core/file/LoadFailureLog.h"
#include "core/file/hwFile.h"
#include "core/math/Vec2d.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/ui/TRCManagerAdapter.h"

namespace ZOK {

namespace {

// These are parts of file names, not ISO codes: Spanish is sp and Dutch is du, so they must match
// the names on the disc.
const char* splashLanguageSuffix(u32 language) {
    switch (language) {
    case SC_LANG_GERMAN:
        return "de";
    case SC_LANG_FRENCH:
        return "fr";
    case SC_LANG_SPANISH:
        return "sp";
    case SC_LANG_ITALIAN:
        return "it";
    case SC_LANG_DUTCH:
        return "du";
    case SC_LANG_JAPANESE:
    case SC_LANG_SIMP_CHINESE:
    case SC_LANG_TRAD_CHINESE:
    case SC_LANG_KOREAN:
        return "";
    default: // English and every language past the known ones
        return "en";
    }
}

// Called when the screen begins and again for each drawn frame; endScreen replaces this size with
// the adapter's own.
void splashResolution(GFXAdapter_WII* gfx) {
    if (!gfx)
        return;
    const bool wide = SCGetAspectRatio() == SC_ASPECT_RATIO_16x9;
    gfx->setResolution_WII(wide ? 812 : 608, 456, wide ? 1 : 0);
}

} // namespace

SystemAdapter_SplashScreen::~SystemAdapter_SplashScreen() { freePictures(); }

// German with picture 1 gives "/logos/strap/strap_de_1.tpl". InitSplashScreen relies on the
// leading slash when it logs a name.
void SystemAdapter_SplashScreen::getPictureName(u32 language, u32 picture, String8& out) {
    char prefix[32];
    snprintf(prefix, sizeof(prefix), "/logos/strap/strap_%s", splashLanguageSuffix(language));
    char name[48];
    snprintf(name, sizeof(name), "%s_%u.tpl", prefix, picture);
    out = String8(name);
}

// Reads 0.0 while there is no system adapter. Callers take m_pausedTotal off themselves, so a raw
// value must not be compared with m_phaseStart or m_holdStart.
f64 SystemAdapter_SplashScreen::now() const {
    SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance();
    return system ? system->getTime() : 0.0;
}

bool SystemAdapter_SplashScreen::InitSplashScreen() {
    if (m_initialised)
        return true;
    for (u32 i = 0; i < 2; ++i) {
        // A picture kept from an earlier try is not read again, so a retry goes on with the one
        // that failed.
        if (m_pictures[i])
            continue;
        String8 name;
        getPictureName(SCGetLanguage(), i, name);
        const String path(name.cStr());
        if (!hwFile::exists(path)) {
            // This flag, with m_initialised still 0, is what makes update end an active screen.
            m_missing = 1;
            return false;
        }
        TPLPalette* file = nullptr;
        u32 size = 0;
        if (!SystemAdapter_TPL::readAndAlloc(&file, path, &size))
            return false; // tried again next frame
        if (!SystemAdapter_TPL::unpack(file, size)) {
            // Not a picture file: it will never draw. The run's failure
            // record names it (as the disc names it, without the root's
            // slash).
            char reason[128];
            snprintf(reason, sizeof(reason),
                     "damaged: not a picture file (its table, headers or pictures do not fit its %u bytes)", size);
            LoadFailureLog::add(name.cStr() + 1, "a logo picture", reason, LoadFailureLog::Where::Disc);
            // The buffer is not yet in m_pictures, so freePictures would not reach it and it has
            // to be freed here.
            Memory::alignedFree(file);
            m_missing = 1;
            m_damaged = 1;
            return false;
        }
        m_pictures[i] = file;
        // The size is kept beside the buffer because draw checks the file against it each time.
        m_pictureSizes[i] = size;
    }
    m_initialised = 1;
    return true;
}

// Does not wait for the pictures: the screen has to be active for update to notice a missing one
// and end it. The forbid taken here is matched by the enableHomeButton call in endScreen.
void SystemAdapter_SplashScreen::BeginDisplaying() {
    ZOK_ASSERT_MSG(TemplateSingleton<SystemAdapter>::instance(), "the splash screen is the system adapter's");
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        system->disableHomeButton();
    // The world is not drawn while the screen runs.
    if (!m_displaySuspended)
        if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
            ++trc->m_displaySuspendCount;
    // Remembers the hold on the shared count, so that a repeated call does not add a second one.
    m_displaySuspended = 1;
    // The start is on the same pause-free clock as t in update; otherwise earlier pauses would
    // shift the fade.
    m_phaseStart = now() - m_pausedTotal;
    m_current = 0;
    m_switches = 0;
    m_phase = Phase_FadeIn;
    m_active = 1;
    splashResolution(currentWiiRenderer());
}

void SystemAdapter_SplashScreen::endScreen() {
    ZOK_ASSERT_MSG(TemplateSingleton<SystemAdapter>::instance(), "the splash screen is the system adapter's");
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance())
        system->enableHomeButton();
    if (m_displaySuspended)
        if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
            if (trc->m_displaySuspendCount > 0)
                --trc->m_displaySuspendCount;
    // Cleared along with m_active, so render draws nothing once the pictures below are freed.
    m_displaySuspended = 0;
    m_active = 0;
    freePictures();
    // The frames of the screen ran at the splash size, so the adapter's own width and height are
    // set again before GX is reset.
    if (GFXAdapter_WII* gfx = currentWiiRenderer()) {
        gfx->setResolution_WII(gfx->getScreenWidth(), gfx->getScreenHeight(),
                               SCGetAspectRatio() == SC_ASPECT_RATIO_16x9 ? 1 : 0);
        gfx->resetGX();
    }
}

// Nulling the pointers makes a second call harmless, which matters because both endScreen and the
// destructor come here.
void SystemAdapter_SplashScreen::freePictures() {
    for (u32 i = 0; i < 2; ++i) {
        if (m_pictures[i])
            Memory::alignedFree(m_pictures[i]);
        m_pictures[i] = nullptr;
        m_pictureSizes[i] = 0;
    }
}

// Without a button press, the run lasts about 21 seconds: 0.5 of fade-in, 20 of hold and 0.5 of
// fade-out. At most one phase change happens per call.
void SystemAdapter_SplashScreen::update() {
    if (m_active && m_missing && !m_initialised) {
        // A picture that is not on the disc: the screen ends at once rather
        // than holding the world and the menu for the whole run.
        endScreen();
        return;
    }
    if (!m_initialised || !m_active || m_paused)
        return;
    const f64 t = now() - m_pausedTotal;
    // Full opacity is the default; only a running fade lowers it.
    m_alpha = 255;
    switch (m_phase) {
    case Phase_FadeIn:
        if (t < m_phaseStart + FadeSeconds) {
            // The cast truncates: 0.125 seconds into the fade gives 255 * 0.25 = 63.75, stored as
            // 63. The test above keeps the fraction below 1.
            m_alpha = u8(255.0 * (t - m_phaseStart) / FadeSeconds);
        } else {
            m_phaseStart = t;
            m_phase = Phase_Hold;
            // 0.0 stands for not yet set. Unlike m_phaseStart, this value is not moved by picture
            // switches, so the hold limits count from the start of the hold.
            if (m_holdStart == 0.0)
                m_holdStart = t;
        }
        break;
    case Phase_Hold:
        // Switches fall about 5, 10 and 15 seconds into the hold, showing pictures 0, 1, 0, 1. The
        // cap of 3 leaves picture 1 up until the hold runs out at 20.
        if (t >= m_phaseStart + ShowSeconds && m_switches < 3) {
            ++m_switches;
            m_current = 1 - m_current;
            m_phaseStart = t;
        }
        break;
    case Phase_FadeOut:
        if (t < m_phaseStart + FadeSeconds) {
            m_alpha = u8(255.0 * (1.0 - (t - m_phaseStart) / FadeSeconds));
        } else {
            endScreen();
            // Returns at once because endScreen has already cleared the active state and freed the
            // pictures.
            return;
        }
        break;
    default:
        break;
    }
    // The buttons are looked at only after the first second of the hold, so an earlier press is
    // ignored and not remembered. m_alpha stays 255 for this frame and the fade starts from the
    // next.
    if (m_phase == Phase_Hold &&
        (t > m_holdStart + LongestHoldSeconds || (t > m_holdStart + SkipAfterSeconds && isAnyButtonPressed()))) {
        m_phase = Phase_FadeOut;
        m_phaseStart = t;
    }
}

void SystemAdapter_SplashScreen::render() {
    if (!m_active || !m_initialised)
        return;
    GFXAdapter_WII* wii = currentWiiRenderer();
    splashResolution(wii);
    GFXAdapter* gfx = TemplateSingleton<GFXAdapter>::instance();
    if (!gfx || !m_pictures[m_current])
        return;
    const f32 w = f32(gfx->getScreenWidth()), h = f32(gfx->getScreenHeight());
    if (SCGetAspectRatio() == SC_ASPECT_RATIO_16x9) {
        // 16:9 is 4/3 times as wide as 4:3, so this width keeps a 4:3 picture in proportion. For w
        // = 640, pw is 480 and the picture starts at x = 80; the last argument has draw fill both
        // sides.
        const f32 pw = w / 1.3333334f;
        SystemAdapter_TPL::draw(m_pictures[m_current], m_pictureSizes[m_current], Vec2d((w - pw) * 0.5f, 0.f),
                                Vec2d(pw, h), m_alpha, 1);
    } else {
        SystemAdapter_TPL::draw(m_pictures[m_current], m_pictureSizes[m_current], Vec2d(0.f, 0.f), Vec2d(w, h), m_alpha,
                                0);
    }
}

// A second pause must not move m_pauseStart, or the time already paused would be lost from the
// total.
void SystemAdapter_SplashScreen::pause() {
    if (!m_paused && m_active) {
        m_paused = 1;
        m_pauseStart = now();
    }
}

void SystemAdapter_SplashScreen::unpause() {
    if (m_paused && m_active) {
        m_paused = 0;
        // Adding the whole pause makes the phase clock go on from where it stood: a fade paused at
        // 0.2 seconds resumes at 0.2.
        m_pausedTotal += now() - m_pauseStart;
    }
}

String8 SystemAdapter_SplashScreen::getReportText() const {
    static const char* const phases[] = {"none", "fade-in", "hold", "fade-out"};
    // The range test guards the table index, since m_phase is a plain integer.
    const char* phase = m_phase >= Phase_None && m_phase <= Phase_FadeOut ? phases[m_phase] : "none";
    char text[64];
    snprintf(text, sizeof(text), "%s, picture %u, opacity %u", phase, m_current, u32(m_alpha));
    return String8(text);
}

// Depends on the input state having been refreshed for this frame, because only a fresh press
// counts and not a button held down. The epilepsy warning uses it too.
bool SystemAdapter_SplashScreen::isAnyButtonPressed() {
    InputAdapter* input = TemplateSingleton<InputAdapter>::instance();
    if (!input)
        return false;
    InputAdapter::PressStatus buttons[32];
    for (u32 pad = 0; pad < 4; ++pad) {
        input->getGamePadButtons(InputAdapter::Environment_Gameplay, pad, buttons, 32);
        for (u32 b = 0; b < 32; ++b)
            if (b != HomeButtonIndex && buttons[b] == InputAdapter::PressStatus_JustPressed)
                return true;
    }
    return false;
}

} // namespace ZOK
