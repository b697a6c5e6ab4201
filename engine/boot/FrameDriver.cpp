/*
 * Runs one pass of the main loop as a fixed series of virtual steps, and gives the default steps
 * that pass the calls on to the engine's managers. Control goes from runFrame to gameUpdate, then
 * drawAll and drawContent; the driver settles the order, the dt and what is left out, while the
 * steps do the work and answer its questions. Elapsed time and the frame counter live in the
 * Singletons record, and the frame's calendar time is kept here. Several steps depend on what an
 * earlier one left behind, so the order is part of the behaviour.
 */
#include "engine/boot/FrameDriver.h"

#include "core/TemplateSingleton.h"
#include "core/system/Time.h"
#include "core/thread/ThreadSettings.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/adapters/FileManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/animation/AnimManager.h"
#include "engine/boot/CheatManager.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/boot/Singletons.h"
#include "engine/camera/Camera.h"
#include "engine/camera/View.h"
#include "engine/config/EngineConfig.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/ui/TRCManagerAdapter.h"

namespace ZOK {

// ---- the engine's steps ----
// Each step reaches its manager when it exists and skips it otherwise:
// tests and tools run frames with the managers they built (FrameDriver.h).

namespace {
// The calendar time of the current game frame.
Time g_frameSystemTime;
} // namespace

void FrameSteps::checkActiveThreads() {
    if (ZOK_ThreadManager* threads = ZOK_ThreadManager::instance())
        threads->CheckActiveThreads();
}

// False without a cheat manager, so the game then runs unpaused.
bool FrameSteps::isCheatPaused() {
    const CheatManager* cheats = CheatManager::instance();
    return cheats && cheats->m_paused != 0;
}

bool FrameSteps::isStepOneFramePending() {
    const CheatManager* cheats = CheatManager::instance();
    return cheats && cheats->m_stepOneFrame != 0;
}

// The neutral scale of 1 without a cheat manager leaves dt equal to the frame time.
f32 FrameSteps::getTimeScale() {
    const CheatManager* cheats = CheatManager::instance();
    return cheats ? cheats->m_timeScale : 1.f;
}

void FrameSteps::clearStepOneFrame() {
    if (CheatManager* cheats = CheatManager::instance())
        cheats->m_stepOneFrame = 0;
}

void FrameSteps::cheatManagerUpdate(f32 dt) {
    if (CheatManager* cheats = CheatManager::instance())
        cheats->update(dt);
}

void FrameSteps::threadStartFrame() { ThreadSettings::threadStartFrame(); }

// Without a system adapter the stored time keeps its last value.
void FrameSteps::readFrameSystemTime() {
    if (SystemAdapter* system = TemplateSingleton<SystemAdapter>::instance()) {
        system->getTime(g_frameSystemTime);
    }
}

// The reference is to the one shared record, which readFrameSystemTime overwrites; a caller that
// needs the time beyond the current frame has to copy it.
const Time& FrameSteps::getFrameSystemTime() { return g_frameSystemTime; }

void FrameSteps::worldStartFrame() {
    if (WorldManager* worlds = WorldManager::instance())
        worlds->startFrame();
}

void FrameSteps::sceneAsynchronousLoading() {
    if (SceneManager* scenes = SceneManager::instance())
        scenes->updateAsynchronousLoading();
}

void FrameSteps::preWorldUpdate(f32 dt) {
    if (GameInterface* game = GameInterface::instance())
        game->preWorldUpdate(dt);
}

void FrameSteps::updateSceneGraph(f32 dt) {
    if (WorldManager* worlds = WorldManager::instance())
        worlds->updateSceneGraph(dt);
}

void FrameSteps::postWorldUpdate(f32 dt) {
    if (GameInterface* game = GameInterface::instance())
        game->postWorldUpdate(dt);
}

void FrameSteps::updateViewsBehavior(f32 dt) {
    if (GameInterface* game = GameInterface::instance())
        game->updateViewsBehavior(dt);
}

// Without a metronome manager the answer is false, so gameUpdate neither resumes nor pauses
// anything around a single step.
bool FrameSteps::isMetronomePaused() {
    const MetronomeManager* metronomes = MetronomeManager::instance();
    return metronomes && metronomes->isPaused(MetronomeType_Game);
}

void FrameSteps::metronomeResume() {
    if (MetronomeManager* metronomes = MetronomeManager::instance())
        metronomes->resume(MetronomeType_Game);
}

void FrameSteps::metronomeUpdate(f32 dt) {
    if (MetronomeManager* metronomes = MetronomeManager::instance())
        metronomes->update(dt, MetronomeType_Game);
}

void FrameSteps::metronomePause() {
    if (MetronomeManager* metronomes = MetronomeManager::instance())
        metronomes->pause(MetronomeType_Game);
}

bool FrameSteps::isLoadingScreenUp() { return LoadingScreen::isUp(); }

void FrameSteps::animSynchronize() {
    if (AnimManager* manager = AnimManager::instance())
        manager->synchronize();
}

void FrameSteps::loadingScreenUpdate(f32 dt) {
    if (LoadingScreen* screen = LoadingScreen::instance())
        screen->update(dt);
}

void FrameSteps::loadingScreenDraw() {
    if (LoadingScreen* screen = LoadingScreen::instance())
        screen->draw();
}

void FrameSteps::startRendering() {
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->startRendering();
}

void FrameSteps::worldStartDraw() {
    if (WorldManager* worlds = WorldManager::instance())
        worlds->onStartDrawProcess();
}

void FrameSteps::applyMainCamera() {
    // The main view's camera sets the renderer's matrices for the frame.
    if (View::m_mainView)
        if (Camera* camera = View::m_mainView->getCamera())
            camera->apply();
}

void FrameSteps::friezeDrawAnimations() { Frise::DrawAllAnimations(); }

void FrameSteps::worldDraw() {
    if (WorldManager* worlds = WorldManager::instance())
        worlds->draw();
}

// Either state alone is enough to block both the drawing and the present step.
bool FrameSteps::isDrawBlockedBySystemMessages() {
    const TRCManagerAdapter* trc = TRCManagerAdapter::get();
    return trc && (trc->m_exitState.load() != 0 || trc->m_discErrorShown.load() != 0);
}

u32 FrameSteps::getSystemMessagePauseCount() {
    const TRCManagerAdapter* trc = TRCManagerAdapter::get();
    return trc ? trc->m_displaySuspendCount.load() : 0u;
}

bool FrameSteps::isClearToBlack() {
    const EngineConfig* config = Singletons::m_this.m_config;
    return config && config->clearToBlack != 0;
}

bool FrameSteps::isSkipWorldDraw() {
    const EngineConfig* config = Singletons::m_this.m_config;
    return config && config->skipWorldDraw != 0;
}

// The default configuration is built once, on the first call, and serves whenever the record holds
// none, so the three outputs are written in either case.
void FrameSteps::getClearColor(f32& r, f32& g, f32& b) {
    static const EngineConfig defaults;
    const EngineConfig* config = Singletons::m_this.m_config ? Singletons::m_this.m_config : &defaults;
    r = config->clearColor[0];
    g = config->clearColor[1];
    b = config->clearColor[2];
}

void FrameSteps::clear(u32 flags, f32 r, f32 g, f32 b, f32 a) {
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->clear(flags, r, g, b, a);
}

void FrameSteps::drawPrimitives() {
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->drawPrimitives();
}

void FrameSteps::render2D() {
    if (GFXAdapter* gfx = GFXAdapter::instance())
        gfx->render2D();
}

void FrameSteps::worldEndDraw() {
    if (WorldManager* worlds = WorldManager::instance())
        worlds->onEndDrawProcess();
}

// True without a resource manager as well: there is nothing to load then, and the driver leaves
// out resourcesLoadOnThisThread.
bool FrameSteps::hasResourceLoadingThread() {
    const ResourceManager* resources = ResourceManager::instance();
    return !resources || resources->isAsyncLoadingEnabled();
}

void FrameSteps::resourcesLoadOnThisThread() {
    if (ResourceManager* resources = ResourceManager::instance())
        resources->updateFilesToLoad();
}

// A queued load counts as busy even before it starts, so unloads are already held back in the
// frames between the request and the load.
bool FrameSteps::isSceneLoadBusy() {
    const SceneManager* scenes = SceneManager::instance();
    return scenes && (scenes->isLoadingInProgress() || scenes->hasQueuedLoads());
}

// The flag is set before synchronize so that it governs this very synchronisation. It is written
// on each call, so a hold from one frame does not outlast the scene load that caused it.
void FrameSteps::resourcesSynchronize(bool allowUnloads) {
    if (ResourceManager* resources = ResourceManager::instance()) {
        resources->setProcessLogicalReleases(allowUnloads ? 1 : 0);
        resources->synchronize();
    }
}

void FrameSteps::systemMessagesUpdate() {
    TRCManagerAdapter* trc = TRCManagerAdapter::get();
    const EngineConfig* config = Singletons::m_this.m_config;
    if (trc && config && config->trcEnabled)
        trc->update();
}

void FrameSteps::savegameUpdate() {
    if (Adapter_Savegame* save = Adapter_Savegame::instance())
        save->update();
}

void FrameSteps::closePendingBundles() {
    if (FileManager* files = FileManager::instance())
        files->closePendingBundles();
}

// ---- the pass ----

namespace {
// FrameSteps has no data members, so this one object can serve any number of drivers that were
// given no steps.
FrameSteps g_engineSteps;
} // namespace

FrameSteps& FrameDriver::steps() { return m_steps ? *m_steps : g_engineSteps; }

bool FrameDriver::runFrame() { return runFrame(Singletons::m_this.m_frameTime); }

// A pass always reaches the exit question and the input dispatch, whether or not the game may
// update.
bool FrameDriver::runFrame(f32 frameTime) {
    FrameSteps& s = steps();
    s.bootLoaderUpdate();
    s.checkActiveThreads();
    s.applyMainCamera();
    s.systemUpdate();
    // Asked once and kept, so that the animation synchronisation runs exactly once per pass:
    // inside gameUpdate when it is allowed, at the end of this method when not.
    const bool allowed = s.gameUpdateAllowed();
    // Cleared first, so that a pass without a game update reports 0 and not the dt of an earlier
    // one.
    m_lastDt = 0.f;
    if (allowed)
        gameUpdate(frameTime);
    // Read after the game update, so an exit requested there is answered by this same pass. One
    // requested during dispatchInput is answered by the next pass.
    const bool exit = s.isExitRequested();
    s.dispatchInput();
    if (!allowed)
        s.animSynchronize();
    ++m_framesRun;
    return exit;
}

// Two times run through this method: dt, which pause and scale change, and frameTime, which they
// do not. With a frame time of 0.02 and a scale of 0.5 the steps get 0.01, while elapsed time and
// the metronome advance by 0.02. When held, dt is 0 and the metronome is not updated.
void FrameDriver::gameUpdate(f32 frameTime) {
    FrameSteps& s = steps();
    f32 dt = frameTime;
    Singletons::m_this.m_elapsedTime += frameTime;
    // The pause holds the game unless one frame is let through; elapsed
    // time and the frame counter go on either way.
    const bool held = s.isCheatPaused() && !s.isStepOneFramePending();
    // The hold is settled once per frame, before cheatManagerUpdate runs, so a pause switched on
    // there changes dt only from the next frame.
    if (held)
        dt = 0.f;
    dt *= s.getTimeScale();
    m_lastDt = dt;

    s.gameManagerUpdate(dt);
    s.threadStartFrame();
    s.readFrameSystemTime();
    // The game manager has already updated at this point and saw the previous frame's count; the
    // steps below see the new one.
    Singletons::m_this.advanceFrame();
    s.worldStartFrame();
    s.contextIconsUpdate(dt);
    s.cheatManagerUpdate(dt);
    s.sceneAsynchronousLoading();
    s.preWorldUpdate(dt);
    s.updateSceneGraph(dt);
    s.postWorldUpdate(dt);
    s.updateViewsBehavior(dt);
    s.updateFrame(dt);

    // The metronome keeps musical time: the unscaled frame time. A step
    // request moves it once even when it was paused.
    if (!held) {
        // Noted before metronomeResume, because afterwards the metronome no longer tells that it
        // was paused and the pause could not be put back.
        const bool resumeOnce = s.isStepOneFramePending() && s.isMetronomePaused();
        if (resumeOnce)
            s.metronomeResume();
        s.metronomeUpdate(frameTime);
        if (resumeOnce)
            s.metronomePause();
    }
    // Cleared only after both uses of the request, the hold above and the metronome. Clearing it
    // sooner would keep a paused metronome still during the stepped frame; not clearing it would
    // let each following frame through.
    s.clearStepOneFrame();

    if (s.isLoadingScreenUp())
        s.loadingScreenUpdate(dt);
    s.animSynchronize();
    s.soundUpdate(dt);

    // Only drawing and presenting are left out here. The resource, system message and save steps
    // below still run, so the state that blocks the drawing goes on being updated.
    if (!s.isDrawBlockedBySystemMessages()) {
        drawAll();
        s.present();
        ++m_framesDrawn;
    }

    if (!s.hasResourceLoadingThread())
        s.resourcesLoadOnThisThread();
    // Unloads wait while a scene load runs or waits: the scene may still
    // want what would be released.
    s.resourcesSynchronize(!s.isSceneLoadBusy());
    s.systemMessagesUpdate();
    s.rewardsUpdate();
    s.videoUpdate(dt);
    s.savegameUpdate();
    s.closePendingBundles();
}

void FrameDriver::drawAll() {
    FrameSteps& s = steps();
    s.startRendering();
    // With a count above 0 the frame is still started, presented and counted in m_framesDrawn,
    // only without content.
    if (s.getSystemMessagePauseCount() == 0)
        drawContent();
}

void FrameDriver::drawContent() {
    FrameSteps& s = steps();
    s.worldStartDraw();
    // Applied a second time in the pass because updateViewsBehavior has updated the cameras since
    // runFrame applied this one; without it the frame would be drawn with the matrices from before
    // the update.
    s.applyMainCamera();
    const bool loadingScreen = s.isLoadingScreenUp();
    const bool skipWorld = s.isSkipWorldDraw();
    // The loading screen takes precedence over skipWorldDraw: with both on it is still drawn, but
    // the 2D pass and the video below are not.
    if (loadingScreen) {
        s.loadingScreenDraw();
    } else if (!skipWorld) {
        s.friezeDrawAnimations();
        s.worldDraw();
        s.gameManagerDraw();
    }
    // The black clear is tested first, so it also happens under a loading screen; the background
    // colour is used only when neither condition holds and no loading screen is up.
    if (!s.isRendererClearEnabled() || s.isClearToBlack()) {
        s.clear(ClearColorBuffer, 0.f, 0.f, 0.f, 0.f);
    } else if (!loadingScreen) {
        f32 r, g, b;
        s.getClearColor(r, g, b);
        s.clear(ClearColorBuffer, r, g, b, 0.f);
    }
    // The queued primitives are drawn only now, after the clear; the other way round the clear
    // would wipe them.
    s.drawPrimitives();
    if (!skipWorld) {
        s.render2D();
        s.videoRender();
    }
    s.worldEndDraw();
}

} // namespace ZOK
