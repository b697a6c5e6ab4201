#pragma once
// One pass of the main loop, in the application framework's order:
//   1 boot loader step, 2 one finished thread dropped, 3 main camera
//   applied, 4 system adapter update, 5 may the game update? If so:
//   6 dt = frame time, elapsed time advances, 7 dt = 0 while the cheat
//   manager pauses without a step request, then dt x time scale, 8 game
//   manager update, 9 the thread settings' frame start, 10 calendar time
//   and frame counter, 11 world manager frame start, 12 context icons,
//   13 cheat manager, 14 asynchronous scene loading, 15 game interface
//   preWorldUpdate, 16 scene graph, 17 postWorldUpdate and views, 18 the
//   framework's updateFrame, 19 metronome (unscaled, held by the pause,
//   let through once by a step request), 20 the step request cleared,
//   21 loading screen update while it is up, 22 animation synchronisation,
//   23 sound manager, 24 drawAll and present unless the system messages
//   report an exit or a disc error, 25 queued files loaded on this thread
//   when there is no loading thread, 26 unloads allowed exactly when no
//   scene load runs or waits, resource synchronisation, 27 system
//   messages, 28 rewards, 29 video, 30 save adapter and bundle closing.
//   Always: 31 isExitRequested, 32 input dispatch, 33 animation
//   synchronisation when the game did not update.
// drawAll: start rendering, then drawContent unless the system messages
// hold their pause count. drawContent: world draw start, main camera, the
// loading screen alone while it is up (otherwise, unless skipWorldDraw, the
// frieze animations, the world and the game manager's drawing), the clear
// (black when the renderer does not clear or clearToBlack is on; none
// while the loading screen is up, it clears itself; the background colour
// otherwise), the queued primitives, unless skipWorldDraw the 2D pass and
// the video, world draw end.
//
// Every step and every answer the pass reads is a virtual of FrameSteps.
// Its defaults are the engine's: each manager is reached through its
// instance and skipped when it does not exist, so tests and tools run
// frames with what they built; a step whose manager the engine does not
// have yet does nothing. The program derives it for the steps above the
// engine (the game manager, the framework's hooks); tests record.
//
// Main thread only.
#include "core/types.h"

namespace ZOK {

class Time;

class FrameSteps {
public:
    virtual ~FrameSteps() {}

    // ---- steps before the game update (1 to 5) ----
    virtual void bootLoaderUpdate() {}
    virtual void checkActiveThreads();
    virtual void applyMainCamera();
    virtual void systemUpdate() {}
    virtual bool gameUpdateAllowed() { return true; }

    // ---- the cheat manager's switches (7, 13, 20) ----
    virtual bool isCheatPaused();
    virtual bool isStepOneFramePending();
    virtual f32 getTimeScale();
    virtual void clearStepOneFrame();
    virtual void cheatManagerUpdate(f32 dt);

    // ---- the game update (8 to 18) ----
    virtual void gameManagerUpdate(f32 dt) {}
    virtual void threadStartFrame();
    // The calendar time of the frame, from the system adapter.
    virtual void readFrameSystemTime();
    static const Time& getFrameSystemTime();
    virtual void worldStartFrame();
    virtual void contextIconsUpdate(f32 dt) {}
    virtual void sceneAsynchronousLoading();
    virtual void preWorldUpdate(f32 dt);
    virtual void updateSceneGraph(f32 dt);
    virtual void postWorldUpdate(f32 dt);
    virtual void updateViewsBehavior(f32 dt);
    virtual void updateFrame(f32 dt) {}

    // ---- metronome of type 0 (19) ----
    virtual bool isMetronomePaused();
    virtual void metronomeResume();
    virtual void metronomeUpdate(f32 dt);
    virtual void metronomePause();

    // ---- loading screen, animations, sound (21 to 23) ----
    virtual bool isLoadingScreenUp();
    virtual void loadingScreenUpdate(f32 dt);
    virtual void loadingScreenDraw();
    // The animation manager's synchronisation (22, 33): no animation
    // manager yet, nothing to do.
    virtual void animSynchronize() {}
    virtual void soundUpdate(f32 dt) {}

    // ---- the draw (24) ----
    // An exit in progress or a disc error on screen: nothing is drawn.
    virtual bool isDrawBlockedBySystemMessages();
    // The system messages' display-suspend count (raised while a disc error
    // is handled): while it is not 0 the world content is not drawn.
    virtual u32 getSystemMessagePauseCount();
    virtual void startRendering();
    virtual void worldStartDraw();
    virtual void friezeDrawAnimations();
    virtual void worldDraw();
    virtual void gameManagerDraw() {}
    virtual bool isRendererClearEnabled() { return true; }
    // The engine configuration's switches (off without a configuration).
    virtual bool isClearToBlack();
    virtual bool isSkipWorldDraw();
    // The configuration's background colour (red, green, blue; the default
    // colour without a configuration).
    virtual void getClearColor(f32& r, f32& g, f32& b);
    virtual void clear(u32 flags, f32 r, f32 g, f32 b, f32 a);
    virtual void drawPrimitives();
    // The renderer's 2D layers, after the depth-sorted pass.
    virtual void render2D();
    virtual void videoRender() {}
    virtual void worldEndDraw();
    virtual void present() {}

    // ---- after the draw (25 to 30) ----
    virtual bool hasResourceLoadingThread();
    virtual void resourcesLoadOnThisThread();
    virtual bool isSceneLoadBusy();
    virtual void resourcesSynchronize(bool allowUnloads);
    // The system-message manager, while the configuration's switch is on.
    virtual void systemMessagesUpdate();
    // No reward adapter on this platform.
    virtual void rewardsUpdate() {}
    virtual void videoUpdate(f32 dt) {}
    virtual void savegameUpdate();
    virtual void closePendingBundles();

    // ---- always (31 to 32) ----
    virtual bool isExitRequested() { return false; }
    virtual void dispatchInput() {}
};

class FrameDriver {
public:
    static constexpr u32 ClearColorBuffer = 1;

    explicit FrameDriver(FrameSteps* steps = nullptr) : m_steps(steps), m_framesRun(0), m_framesDrawn(0) {}

    // Null runs the engine's defaults.
    void setSteps(FrameSteps* steps) { m_steps = steps; }
    FrameSteps* getSteps() const { return m_steps; }

    // One pass with the record's frame time; answers isExitRequested.
    bool runFrame();
    // One pass with the given logic frame time (tests and tools).
    bool runFrame(f32 frameTime);

    // One frame's drawing (start rendering, then drawContent).
    void drawAll();
    void drawContent();

    u32 getFramesRun() const { return m_framesRun; }
    u32 getFramesDrawn() const { return m_framesDrawn; }
    // The dt of the last game update (0 when the game did not update).
    f32 getLastDt() const { return m_lastDt; }

private:
    FrameSteps& steps();
    void gameUpdate(f32 frameTime);

    FrameSteps* m_steps; // not owned; may be null
    u32 m_framesRun;
    u32 m_framesDrawn;
    f32 m_lastDt = 0.f;
};

} // namespace ZOK
