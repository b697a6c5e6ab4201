/*
 * Connects the engine's system interface to the console's clock, settings, display and home-button
 * menu. Each update refreshes the input, sets up the menu, advances the splash screen and then
 * handles the home button, in an order the steps depend on. present draws the splash screen and
 * the prohibited icon last, finishes the frame and counts it for the frame rate. The game clock
 * stands still while the timer is stopped, and forbids of the home button are paired with allows
 * under the menu's lock.
 */
#include "adapters/wii/SystemAdapter_WII.h"

#include "adapters/wii/InputAdapter_WII.h"

#include <sdk/os/OS.h>
#include <sdk/sc/sc.h>

#include "adapters/wii/SystemAdapter_TPL.h"
#include "core/TemplateSingleton.h"
#include "core/file/hwFile.h"
#include "core/math/Vec2d.h"
#include "core/memory/MEM_Manager.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/system/Time.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/boot/Singletons.h"
#include "engine/config/EngineConfig.h"
#include "engine/ui/TRCManagerAdapter.h"

namespace ZOK {

namespace {

GFXAdapter* wiiRenderer() { return TemplateSingleton<GFXAdapter>::instance(); }

// The console's input adapter (memory category 26), kept in the record,
// which deletes it at teardown. One only: a second openGraphics keeps it.
void createWiiInputAdapter() {
    Singletons& s = Singletons::m_this;
    if (!s.m_inputAdapter)
        s.m_inputAdapter = new (MemoryId::mId_System) InputAdapter_WII();
}

// The system-message manager's disc-error thread owns the screen.
bool isDiscErrorShown() {
    // Without a manager no message can be up, so the answer is false and the game goes on.
    const TRCManagerAdapter* trc = TRCManagerAdapter::get();
    return trc && trc->m_discErrorShown.load() != 0;
}

// The unchecked cast holds only while the record's adapter is the type createWiiInputAdapter
// makes. The result can be null before graphics are opened, so callers test it.
InputAdapter_WII* wiiInputAdapter() { return static_cast<InputAdapter_WII*>(Singletons::m_this.m_inputAdapter); }

void updateWiiInputState() {
    if (InputAdapter_WII* input = wiiInputAdapter())
        input->updateAllInputState();
}

ZOK_LANGUAGE languageFromConsole(u32 console) {
    switch (console) {
    case SC_LANG_JAPANESE:
        return ZOK_LANGUAGE_JAPANESE;
    case SC_LANG_ENGLISH:
        return ZOK_LANGUAGE_ENGLISH;
    case SC_LANG_GERMAN:
        return ZOK_LANGUAGE_GERMAN;
    case SC_LANG_FRENCH:
        return ZOK_LANGUAGE_FRENCH;
    case SC_LANG_SPANISH:
        return ZOK_LANGUAGE_SPANISH;
    case SC_LANG_ITALIAN:
        return ZOK_LANGUAGE_ITALIAN;
    case SC_LANG_DUTCH:
        return ZOK_LANGUAGE_DUTCH;
    case SC_LANG_SIMP_CHINESE:
        return ZOK_LANGUAGE_SIMPLIFIEDCHINESE;
    case SC_LANG_TRAD_CHINESE:
        return ZOK_LANGUAGE_TRADITIONALCHINESE;
    case SC_LANG_KOREAN:
        return ZOK_LANGUAGE_KOREAN;
    // A console language not listed here counts as English.
    default:
        return ZOK_LANGUAGE_ENGLISH;
    }
}

} // namespace

SystemAdapter_WII::SystemAdapter_WII() {
    // Gives getElapsedTime its first reference point.
    timerStart();
    UISystemServices::install(&m_menuServices);
}

SystemAdapter_WII::~SystemAdapter_WII() {
    // Withdraws the services only if they are still this object's own: the pointer would otherwise
    // outlive the member, while services installed later by others must stay.
    if (UISystemServices::getInstalled() == &m_menuServices)
        UISystemServices::install(nullptr);
}

f64 SystemAdapter_WII::ticksPerSecond() { return f64(OS_TIMER_CLOCK); }

// ---- graphics and the frame

int SystemAdapter_WII::openGraphics(int, int, int, int, int, int, int, String const&, int) {
    // The arguments are not used; the size comes from the class's constants.
    GFXAdapter* gfx = wiiRenderer();
    if (!gfx)
        return 0;
    // Must be matched by the pop below on every path, so there is no return between them.
    MEM_Manager::PushThreadFlags(1);
    gfx->setResolution(GraphicsWidth, GraphicsHeight);
    gfx->init();
    const bool ok = !gfx->hasInitFailed();
    if (ok)
        createWiiInputAdapter();
    MEM_Manager::PopThreadFlags();
    return ok ? 1 : 0;
}

// With skipInput set, only the epilepsy warning is handled: input, splash screen and home button
// all wait for a later call.
void SystemAdapter_WII::update(int skipInput) {
    handleEpilepsyScreen();
    if (skipInput)
        return;
    updateWiiInputState();
    // Comes before the splash screen begins, because a forbid is refused while the menu is not
    // initialised.
    initHomeButton();
    // Runs again on each update until both pictures are loaded, which is how a failed read gets
    // its retry.
    if (!m_splash.isInitialised())
        m_splash.InitSplashScreen();
    // Begins once per run, whether or not the pictures are loaded yet.
    if (!m_splashStarted) {
        m_splashStarted = 1;
        m_splash.BeginDisplaying();
    }
    m_splash.update();
    // Comes last so that a forbid taken or lifted by the splash screen already counts for a press
    // in this same frame.
    updateHomeButton();
}

void SystemAdapter_WII::handleEpilepsyScreen() {
    EngineConfig* config = Singletons::m_this.m_config;
    if (!config || !config->epilepsyWarning)
        return;
    // Shown at most once per run, whether or not the picture loads.
    config->epilepsyWarning = 0;
    const String path("epilepsy.tpl");
    GFXAdapter* gfx = wiiRenderer();
    if (!gfx || !hwFile::exists(path))
        return;
    TPLPalette* file = nullptr;
    u32 size = 0;
    if (!SystemAdapter_TPL::readAndAlloc(&file, path, &size))
        return;
    // A file that is no picture skips the warning and goes straight to the free below.
    if (SystemAdapter_TPL::unpack(file, size)) {
        // No system message while the warning is up. The loop blocks the
        // main thread until a button is pressed.
        TRCManagerAdapter* trc = TRCManagerAdapter::get();
        if (trc)
            trc->setMessagesAllowed(false);
        const Vec2d screen(f32(gfx->getScreenWidth()), f32(gfx->getScreenHeight()));
        // The test is at the end, so at least one frame is shown. The input must be refreshed
        // inside the loop, or no new press would ever be seen.
        do {
            gfx->startRendering();
            SystemAdapter_TPL::draw(file, size, Vec2d(0.f, 0.f), screen, 255, 0);
            updateWiiInputState();
            present();
            gfx->cleanBufferEndOfFrame();
        } while (!SystemAdapter_SplashScreen::isAnyButtonPressed());
        if (trc)
            trc->setMessagesAllowed(true);
    }
    Memory::alignedFree(file);
}

bool SystemAdapter_WII::gameUpdateAllowed() { return !isDiscErrorShown(); }

void SystemAdapter_WII::present() {
    // The disc-error thread draws its own message while it owns the screen.
    if (!isDiscErrorShown()) {
        // Both draw over the finished frame and so have to come before endRendering.
        m_splash.render();
        m_homeButton.ShowProhibited();
    }
    if (GFXAdapter* gfx = wiiRenderer()) {
        gfx->endRendering();
        gfx->present();
        // The rate is worked out before this frame is counted, so the frame falls into the next
        // count.
        gfx->setFPS(getfPs());
    }
    ++m_frameCount;
}

int SystemAdapter_WII::getWindowSize(int& width, int& height) {
    GFXAdapter* gfx = wiiRenderer();
    // Without a renderer the size is 0 by 0, yet the call still returns 1.
    width = gfx ? int(gfx->getScreenWidth()) : 0;
    height = gfx ? int(gfx->getScreenHeight()) : 0;
    return 1;
}

// ---- home-button menu

void SystemAdapter_WII::initHomeButton() {
    if (!m_homeButton.isInitialised())
        m_homeButton.InitHomeMenu();
}

void SystemAdapter_WII::updateHomeButton() {
    if (m_homeButton.bIsAnyHomeJustPressed()) {
        if (m_homeButton.bIsProhibited()) {
            // During the splash screen a press is ignored silently; at other times the player sees
            // the prohibited icon.
            if (!isInSplashScreen())
                m_homeButton.ActiveProhibitedIcon();
        } else {
            // The game world and its sounds stand still while the menu runs.
            TRCManagerAdapter* trc = TRCManagerAdapter::get();
            if (trc)
                trc->pauseGame();
            // Sits between pauseGame and resumeGame, so the game is resumed only once this call
            // has returned.
            m_homeButton.ProcessHomeMenu();
            if (trc)
                trc->resumeGame();
        }
    } else {
        // Runs on the frames without a press.
        m_homeButton.HandleProhibited();
    }
}

// Returns 1 only when the menu itself took the forbid. The lock covers both the test and the
// change, so another thread cannot come between them.
int SystemAdapter_WII::disableHomeButton() {
    OSMutex& lock = m_homeButton.getLock();
    OSLockMutex(&lock);
    int done = 0;
    if (!m_homeButton.isInitialised()) {
        // Remembers the refusal so that its matching allow does not lift a forbid somebody else
        // holds.
        ++m_refusedForbids;
    } else {
        m_homeButton.SetProhibited(1);
        done = 1;
    }
    OSUnlockMutex(&lock);
    return done;
}

int SystemAdapter_WII::enableHomeButton() {
    OSMutex& lock = m_homeButton.getLock();
    OSLockMutex(&lock);
    int done = 0;
    // Refused forbids are paid off first. After one refused and one accepted forbid, the first
    // allow only brings the counter from 1 to 0 and returns 0; the second reaches SetAllowed.
    if (m_refusedForbids > 0) {
        --m_refusedForbids; // the allow of a forbid that never counted
    } else if (m_homeButton.isInitialised()) {
        m_homeButton.SetAllowed();
        done = 1;
    }
    OSUnlockMutex(&lock);
    return done;
}

// ---- clocks

void SystemAdapter_WII::timerStart() {
    const i64 now = OSGetTime();
    // Adds the stopped stretch to the total that getTime takes off. Stopped at tick 1000 and
    // started at 1500, the total grows by 500 and the game clock goes on from 1000. If the timer
    // is already running, only the elapsed reference moves.
    if (m_timerStopped)
        m_stoppedTotal += now - i64(m_stopTime);
    m_stopTime = 0;
    m_elapsedRef = now;
    m_timerStopped = 0;
}

void SystemAdapter_WII::timerStop() {
    // A second stop must not move m_stopTime, or the clock would jump forward while it stands
    // still.
    if (m_timerStopped)
        return;
    const i64 now = OSGetTime();
    m_stopTime = u64(now);
    // Equal to the stop time, so getElapsedTime gives 0 until the timer is started again.
    m_elapsedRef = now;
    m_timerStopped = 1;
}

f64 SystemAdapter_WII::getTime() {
    const i64 t = m_timerStopped ? i64(m_stopTime) : i64(OSGetTime());
    return f64(t - m_stoppedTotal) / ticksPerSecond();
}

// Unlike getTime, this keeps stopped stretches in: it stands still during a stop, then jumps ahead
// by its length at the restart.
f64 SystemAdapter_WII::getEllaspedFromStart() {
    const i64 t = m_timerStopped ? i64(m_stopTime) : i64(OSGetTime());
    return f64(t) / ticksPerSecond();
}

// Each call moves the reference, so the result is the time since the last call by anyone; two
// callers would split the time between them.
f64 SystemAdapter_WII::getElapsedTime() {
    const i64 t = m_timerStopped ? i64(m_stopTime) : i64(OSGetTime());
    const f64 e = f64(t - m_elapsedRef) / ticksPerSecond();
    m_elapsedRef = t;
    // A clock that has gone backwards gives 0 rather than a negative step.
    return e < 0.0 ? 0.0 : e;
}

f32 SystemAdapter_WII::getfPs() {
    const f64 t = getTime();
    // Averages over windows of more than half a second and returns the last result in between: 30
    // frames in 0.6 seconds give 50.
    if (t - m_lastFpsTime > 0.5) {
        m_fps = f64(m_frameCount) / (t - m_lastFpsTime);
        m_lastFpsTime = t;
        m_frameCount = 0;
    }
    return f32(m_fps);
}

int SystemAdapter_WII::queryPerformanceCounter(_LARGE_INTEGER* counter) {
    if (!counter)
        return 0;
    // Raw ticks, stopped time included; dividing by the value from queryPerformanceFrequency gives
    // seconds.
    counter->QuadPart = OSGetTime();
    return 1;
}

int SystemAdapter_WII::queryPerformanceFrequency(_LARGE_INTEGER* frequency) {
    if (!frequency)
        return 0;
    frequency->QuadPart = OS_TIMER_CLOCK;
    return 1;
}

void SystemAdapter_WII::getTime(Time& out) const { getConsoleTime(out); }

// ---- the console's answers

ZOK_LANGUAGE SystemAdapter_WII::getSystemLanguage(const ZOK_LANGUAGE* supported, u32 count, ZOK_LANGUAGE fallback) {
    // The console's language is only a wish: the filter gets the supported list and the fallback
    // to settle the answer.
    return filterSupportedLanguages(languageFromConsole(SCGetLanguage()), supported, count, fallback);
}

u32 SystemAdapter_WII::getSoundModeFromWiiSettings() const {
    // A negative value means not asked yet. The setting is read once and kept, so a later change
    // on the console is not seen; an unknown mode is kept as 0.
    if (m_soundMode < 0) {
        switch (SCGetSoundMode()) {
        case SC_SOUND_MODE_MONO:
            m_soundMode = 1;
            break;
        case SC_SOUND_MODE_STEREO:
            m_soundMode = 2;
            break;
        case SC_SOUND_MODE_SURROUND:
            m_soundMode = 3;
            break;
        default:
            m_soundMode = 0;
            break;
        }
    }
    return u32(m_soundMode);
}

String SystemAdapter_WII::userName() const { return String("user"); }

// Shows nothing and gives the same answer whatever the arguments, so callers cannot use it to ask
// the player.
i32 SystemAdapter_WII::messageBox(String const&, String const&, u32, i32) { return 2; }

} // namespace ZOK
