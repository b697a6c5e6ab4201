#pragma once
// One frame of the main loop as the engine runs it, in the order the
// application framework keeps:
//   update:      threadStartFrame, client beginFrame, the frame counter,
//                WorldManager::startFrame, client onWorldFrameStarted,
//                SceneManager::updateAsynchronousLoading, client
//                preWorldUpdate, WorldManager::updateSceneGraph, client
//                postWorldUpdate;
//   draw:        (when the client allows it) client beginDraw, then
//                drawContent: WorldManager::onStartDrawProcess, client
//                applyCamera and drawLoadingScreen, the frieze animations,
//                WorldManager::draw, client drawGameManager, drawPrimitives,
//                draw2D and drawVideo, WorldManager::onEndDrawProcess; then
//                client present;
//   finishFrame: ResourceManager::updateFilesToLoad when asynchronous
//                loading is off, the process-logical-releases flag (1 only
//                when no scene load runs or waits), ResourceManager::
//                synchronize, FileManager::closePendingBundles, client
//                endFrame.
// Every manager is reached through its instance and skipped when it does
// not exist, so tests and tools run frames with what they built. The client
// holds what the application does around the engine (boot steps, system
// adapter, game interface, renderer); without one those steps do nothing.
//
// Main thread only.
#include "core/types.h"

namespace ZOK {

class FrameDriverClient {
public:
    virtual ~FrameDriverClient() {}
    // Before the frame counter advances: boot step, finished threads,
    // system adapter, game manager update.
    virtual void beginFrame(f32 dt) {}
    // After WorldManager::startFrame: context icons, cheat manager.
    virtual void onWorldFrameStarted(f32 dt) {}
    // The game interface's preWorldUpdate.
    virtual void preWorldUpdate(f32 dt) {}
    // The game interface's postWorldUpdate and updateViewsBehavior, then
    // the metronome, loading screen, animation and sound updates.
    virtual void postWorldUpdate(f32 dt) {}
    // False while a system message blocks the game: nothing is drawn.
    virtual bool canDraw() { return true; }
    virtual void beginDraw() {}
    virtual void applyCamera() {}
    virtual void drawLoadingScreen() {}
    virtual void drawGameManager() {}
    virtual void drawPrimitives() {}
    virtual void draw2D() {}
    virtual void drawVideo() {}
    virtual void present() {}
    // After the resources and bundles: system-message tasks, rewards, the
    // video adapter, input dispatch.
    virtual void endFrame(f32 dt) {}
};

class FrameDriver {
public:
    explicit FrameDriver(FrameDriverClient* client = nullptr) : m_client(client), m_framesRun(0), m_framesDrawn(0) {}

    void setClient(FrameDriverClient* client) { m_client = client; }
    FrameDriverClient* getClient() const { return m_client; }

    // update, the draw (when allowed), finishFrame.
    void runFrame(f32 dt);
    // The update half of the frame (see the header comment).
    void update(f32 dt);
    // The world's part of the draw, between the application's own steps.
    void drawContent();
    // Resources and bundles once the frame is presented.
    void finishFrame(f32 dt);

    u32 getFramesRun() const { return m_framesRun; }
    u32 getFramesDrawn() const { return m_framesDrawn; }

private:
    FrameDriverClient* m_client; // not owned; may be null
    u32 m_framesRun;
    u32 m_framesDrawn;
};

} // namespace ZOK
