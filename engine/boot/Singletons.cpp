#include "engine/boot/Singletons.h"

#include "core/Assert.h"
#include "core/bundle/BundleManager.h"
#include "core/file/FileServer.h"
#include "core/id/IdServer.h"
#include "core/id/ObjectIdServer.h"
#include "core/memory/Memory.h"
#include "core/string/String.h"
#include "core/string/String8.h"
#include "core/thread/ThreadSettings.h"
#include "engine/actors/ActorsManager.h"
#include "engine/actors/Spawner.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/adapters/FileManager.h"
#include "engine/adapters/GFXAdapter.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/adapters/SystemAdapter.h"
#include "engine/adapters/ThreadManager.h"
#include "engine/animation/AnimDependenciesMapResource.h"
#include "engine/animation/AnimManager.h"
#include "engine/animation/AnimTrack.h"
#include "engine/animation/AnimTreeNodePlayAnim.h"
#include "engine/boot/CheatManager.h"
#include "engine/boot/GameInterface.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/boot/SingletonsGameplayServices.h"
#include "engine/boot/SingletonsSoundServices.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/config/EngineConfig.h"
#include "engine/display/ParticleGenerator.h"
#include "engine/display/UVAtlasManager.h"
#include "engine/events/EventManager.h"
#include "engine/feedback/FeedbackFXManager.h"
#include "engine/frieze/Frise.h"
#include "engine/managers/RewardManager.h"
#include "engine/managers/SceneManager.h"
#include "engine/managers/WorldManager.h"
#include "engine/object/Pickable.h"
#include "engine/physics/PhysWorld.h"
#include "engine/resources/AliasManager.h"
#include "engine/resources/ResourceManager.h"
#include "engine/scene/BaseObjectFactory.h"
#include "engine/sound/MetronomeManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/SoundAdapter.h"
#include "engine/sound/SoundManager.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/ui/LocalisationManager.h"
#include "engine/ui/MenuManager.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/ui/UITextManager.h"

namespace ZOK {

constinit Singletons Singletons::m_this;

const FrameClock& FrameClock::main() { return Singletons::m_this; }

const EngineConfig* EngineConfig::current() { return Singletons::m_this.m_config; }

TRCManagerAdapter* TRCManagerAdapter::get() { return Singletons::m_this.m_trcAdapter; }

namespace {

// Deletes what the member holds and clears it.
template <class T>
void releaseSingletonsMember(T*& member) {
    static_assert(sizeof(T) > 0, "a member is released only where its class is complete");
    delete member;
    member = nullptr;
}

// The members of managers that the record does not make yet: nobody may
// fill them before their creation and their release come here.
#define ZOK_SINGLETONS_NOT_BUILT(member)                                                                               \
    ZOK_ASSERT_MSG((member) == nullptr, "%s is set but has no release in Singletons::destroy", #member)

} // namespace

void Singletons::initInternal() {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "Singletons::initInternal off the main thread");
    if (m_initialised)
        return;
    m_initialised = 1;

    // The per-thread text reserves, which destroy releases last.
    String8::createThreadsData();
    String::createThreadsData();
    m_threadManager = new (MemoryId::mId_Singleton) ZOK_ThreadManager();
    m_idServer = new (MemoryId::mId_Singleton) IdServer();
    m_objectIdServer = new (MemoryId::mId_Singleton) ObjectIdServer();
    m_eventManager = new (MemoryId::mId_Singleton) EventManager();
    m_physWorld = new (MemoryId::mId_Physics) PhysWorld();
    if (View* mainView = View::createView("main", 1, 0)) {
        mainView->createCamera();
        mainView->setMainView();
    }
    m_objectFactory = new (MemoryId::mId_Singleton) BaseObjectFactory();
    m_sceneManager = new (MemoryId::mId_Singleton) SceneManager();
    m_config = new (MemoryId::mId_Singleton) EngineConfig();
    m_fileServer = new (MemoryId::mId_Singleton) FileServer();
    m_animManager = new (MemoryId::mId_Singleton) AnimManager();
    // The sound-engine interface is the sound engine's layer's (made only
    // when its services are installed).
    if (SingletonsSoundServices* sound = SingletonsSoundServices::get())
        sound->createSornInterface();
    m_soundManager = new (MemoryId::mId_Singleton) SoundManager();
    m_loadingScreen = new (MemoryId::mId_Singleton) LoadingScreen();
    // The waypoint and region managers are the gameplay layer's (made only
    // when its services are installed).
    if (SingletonsGameplayServices* gameplay = SingletonsGameplayServices::get()) {
        gameplay->createWaypointsManager();
        gameplay->createRegionsManager();
    }
    m_actorsManager = new (MemoryId::mId_Singleton) ActorsManager();
    m_templateDatabase = new (MemoryId::mId_Singleton) TemplateDatabase();
    // The stims manager is the gameplay layer's too.
    if (SingletonsGameplayServices* gameplay = SingletonsGameplayServices::get())
        gameplay->createStimsManager();
    m_bundleManager = new (MemoryId::mId_Singleton) BundleManager();
    m_uiMenuManager = new (MemoryId::mId_Singleton) UIMenuManager();
    m_menuManager = new (MemoryId::mId_Singleton) MenuManager();
    m_uiTextManager = new (MemoryId::mId_Singleton) UITextManager();
    m_contextIconsManager = new (MemoryId::mId_Singleton) ContextIconsManager();
    m_worldManager = new (MemoryId::mId_Singleton) WorldManager();
    m_rewardManager = new (MemoryId::mId_Singleton) RewardManager();
    m_aliasManager = new (MemoryId::mId_Singleton) AliasManager();
    m_uvAtlasManager = new (MemoryId::mId_Singleton) UVAtlasManager();
    m_localisationManager = new (MemoryId::mId_Singleton) LocalisationManager();
}

void Singletons::emptyWorlds() {
    // Worlds and their scenes first, while the scene manager, the resource
    // manager, the factories and every manager an actor reaches in its
    // destructor still exist.
    if (m_worldManager)
        m_worldManager->destroy();
    // The scene loader finishes the scene it reads and drops what it holds.
    if (m_sceneManager)
        m_sceneManager->shutdown();
    // Pickables queued for cell registration are gone with their worlds.
    Pickable::registerAllModifiedInWorldCells();
}

void Singletons::destroy(int keepWorld) {
    ZOK_ASSERT_MSG(ThreadSettings::isMainThread(), "Singletons::destroy off the main thread");
    if (!m_initialised)
        return;
    m_initialised = 0;

    // 1. The game's resources (the game manager's worlds and screens), while
    // every manager they go back to exists.
    if (m_gameInterface)
        m_gameInterface->unloadGameResources();
    if (!keepWorld)
        emptyWorlds();
    else if (m_sceneManager)
        // Kept, but without its loader thread: no thread outlives the
        // thread manager, which goes below.
        m_sceneManager->stopLoader();
    // The loading thread reads through the file manager and fills the
    // resources of the templates, both of which go below.
    if (m_resourceManager) {
        m_resourceManager->stopAsync();
        m_resourceManager->setImmediateFlushMode(1);
    }

    // 2. The object factory.
    releaseSingletonsMember(m_objectFactory);
    // 3. The input adapter and the other platforms' adapters.
    releaseSingletonsMember(m_inputAdapter);
    releaseSingletonsMember(m_adapterSlot0);
    releaseSingletonsMember(m_adapterSlot2);
    releaseSingletonsMember(m_adapterSlot3);
    releaseSingletonsMember(m_adapterSlot5);
    // 4. The configuration.
    releaseSingletonsMember(m_config);
    // 5. Music, metronome, cheats and the game interface.
    releaseSingletonsMember(m_musicManager);
    releaseSingletonsMember(m_metronomeManager);
    releaseSingletonsMember(m_cheatManager);
    releaseSingletonsMember(m_gameInterface);
    // 6. The spawner, its prototypes and its private world.
    Spawner::terminate();
    // 7.
    releaseSingletonsMember(m_actorsManager);
    releaseSingletonsMember(m_rewardManager);
    releaseSingletonsMember(m_soundManager);
    // 8. The dependency maps' global group.
    AnimDependenciesMapResource::terminate();
    // 9.
    if (m_regionsManager) {
        SingletonsGameplayServices* gameplay = SingletonsGameplayServices::get();
        ZOK_ASSERT_MSG(gameplay, "the region manager is set without the gameplay services that release it");
        if (gameplay)
            gameplay->releaseRegionsManager();
    }
    if (m_waypointsManager) {
        SingletonsGameplayServices* gameplay = SingletonsGameplayServices::get();
        ZOK_ASSERT_MSG(gameplay, "the waypoint manager is set without the gameplay services that release it");
        if (gameplay)
            gameplay->releaseWaypointsManager();
    }
    if (m_stimsManager) {
        SingletonsGameplayServices* gameplay = SingletonsGameplayServices::get();
        ZOK_ASSERT_MSG(gameplay, "the stims manager is set without the gameplay services that release it");
        if (gameplay)
            gameplay->releaseStimsManager();
    }
    releaseSingletonsMember(m_animManager);
    releaseSingletonsMember(m_uiMenuManager);
    releaseSingletonsMember(m_uiTextManager);
    releaseSingletonsMember(m_contextIconsManager);
    releaseSingletonsMember(m_menuManager);
    releaseSingletonsMember(m_loadingScreen);
    releaseSingletonsMember(m_physWorld);
    // 10.
    delete CameraControllerManager::instance();
    // 11.
    releaseSingletonsMember(m_eventManager);
    releaseSingletonsMember(m_fileServer);
    // 12. Kept worlds stay with their managers for the caller.
    if (keepWorld) {
        m_worldManager = nullptr;
        m_sceneManager = nullptr;
    } else {
        releaseSingletonsMember(m_worldManager);
        releaseSingletonsMember(m_sceneManager);
    }
    // 13.
    releaseSingletonsMember(m_feedbackFXManager);
    releaseSingletonsMember(m_templateDatabase);
    View::deleteAll();
    releaseSingletonsMember(m_savegameAdapter);
    // 14. The particle generators given back to the pool, and the friezes'
    // buffers still waiting for their delayed release, while the renderer
    // that holds them is still there; the animation's shared scratch
    // storage (the play nodes' leaf, the patch bones' matrices; a kept
    // world that animates again makes them anew).
    ZOK_ParticleGenerator::freePool();
    Frise::releaseAllGraphicData();
    AnimTreeNodePlayAnim::resetScratchLeaf();
    releasePatchPointBoneMatrix();
    // 15. The renderer's resources, the resource manager, the renderer.
    if (m_gfxAdapter)
        m_gfxAdapter->destroyResources();
    if (keepWorld)
        m_resourceManager = nullptr;
    else
        releaseSingletonsMember(m_resourceManager);
    if (m_gfxAdapter) {
        m_gfxAdapter->destroy();
        releaseSingletonsMember(m_gfxAdapter);
    }
    // 16.
    releaseSingletonsMember(m_soundAdapter);
    if (m_sornInterface) {
        SingletonsSoundServices* sound = SingletonsSoundServices::get();
        ZOK_ASSERT_MSG(sound, "the sound-engine interface is set without the sound services that release it");
        if (sound)
            sound->releaseSornInterface();
    }
    releaseSingletonsMember(m_fileManager);
    // Handles and text slots that other threads gave back.
    ThreadSettings::threadStartFrame();
    releaseSingletonsMember(m_idServer);
    releaseSingletonsMember(m_objectIdServer);
    releaseSingletonsMember(m_bundleManager);
    releaseSingletonsMember(m_systemAdapter);
    releaseSingletonsMember(m_trcAdapter);
    if (m_threadManager) {
        while (m_threadManager->getThreadCount() && m_threadManager->getThreadAt(0))
            m_threadManager->unregisterThread(m_threadManager->getThreadAt(0));
        releaseSingletonsMember(m_threadManager);
    }
    releaseSingletonsMember(m_aliasManager);
    releaseSingletonsMember(m_uvAtlasManager);
    releaseSingletonsMember(m_localisationManager);
    releaseSingletonsMember(m_managerSlot0);
    releaseSingletonsMember(m_managerSlot1);
    releaseSingletonsMember(m_managerSlot2);
    releaseSingletonsMember(m_managerSlot3);
    releaseSingletonsMember(m_managerSlot4);
    releaseSingletonsMember(m_managerSlot5);
    releaseSingletonsMember(m_managerSlot6);
    // 17. The frieze plug-in registry comes with the plug-ins.
    // 18. The per-thread text reserves.
    String::deleteThreadsData();
    String8::deleteThreadsData();
}

} // namespace ZOK
