#include "engine/boot/FrameDriver.h"

#include "core/thread/ThreadSettings.h"
#include "engine/adapters/FileManager.h"
#include "engine/boot/Singletons.h"
#include "engine/managers/EngineFrameServices.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/resources/ResourceManager.h"

namespace ZOK {

void FrameDriver::runFrame(f32 dt) {
    update(dt);
    if (!m_client || m_client->canDraw()) {
        if (m_client)
            m_client->beginDraw();
        drawContent();
        if (m_client)
            m_client->present();
        ++m_framesDrawn;
    }
    finishFrame(dt);
    ++m_framesRun;
}

void FrameDriver::update(f32 dt) {
    ThreadSettings::threadStartFrame();
    if (m_client)
        m_client->beginFrame(dt);
    Singletons::m_this.advanceFrame();
    WorldManager* worlds = WorldManager::instance();
    if (worlds)
        worlds->startFrame();
    if (m_client)
        m_client->onWorldFrameStarted(dt);
    if (SceneManager* scenes = SceneManager::instance())
        scenes->updateAsynchronousLoading();
    if (m_client)
        m_client->preWorldUpdate(dt);
    // The scene manager's update may have deleted or made the manager.
    if ((worlds = WorldManager::instance()))
        worlds->updateSceneGraph(dt);
    if (m_client)
        m_client->postWorldUpdate(dt);
}

void FrameDriver::drawContent() {
    WorldManager* worlds = WorldManager::instance();
    if (worlds)
        worlds->onStartDrawProcess();
    if (m_client) {
        m_client->applyCamera();
        m_client->drawLoadingScreen();
    }
    EngineFrameServices::get().friseDrawAllAnimations();
    if (worlds)
        worlds->draw();
    if (m_client) {
        m_client->drawGameManager();
        m_client->drawPrimitives();
        m_client->draw2D();
        m_client->drawVideo();
    }
    if (worlds)
        worlds->onEndDrawProcess();
}

void FrameDriver::finishFrame(f32 dt) {
    if (ResourceManager* resources = ResourceManager::instance()) {
        if (!resources->isAsyncLoadingEnabled())
            resources->updateFilesToLoad();
        // Logical releases wait while a scene load runs or waits: the scene
        // may still want what would be released.
        const SceneManager* scenes = SceneManager::instance();
        const bool sceneLoadPending = scenes && (scenes->isLoadingInProgress() || scenes->hasQueuedLoads());
        resources->setProcessLogicalReleases(sceneLoadPending ? 0 : 1);
        resources->synchronize();
    }
    if (FileManager* files = FileManager::instance())
        files->closePendingBundles();
    if (m_client)
        m_client->endFrame(dt);
}

} // namespace ZOK
