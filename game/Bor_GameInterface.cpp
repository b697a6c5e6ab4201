#include "game/Bor_GameInterface.h"

#include "core/Assert.h"
#include "core/container/SafeArray.h"
#include "core/object/ClassCRC.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/Singletons.h"
#include "engine/frieze/FriezePlugin.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SubSceneActor.h"
#include "engine/templates/TemplateDatabase.h"
#include "engine/world/WorldFile.h"
#include "game/Bor_CheatManager.h"
#include "game/Bor_GameMaterial_Template.h"
#include "game/Bor_WorldFile.h"
#include "game/ai/Bor_AIManager.h"
#include "game/bosses/BodyPartFactory.h"
#include "game/collectibles/Bor_SceneSettingsComponent.h"
#include "game/demo/DemoRegistration.h"
#include "game/demo/DemoSystemPages.h"
#include "game/doors/Bor_DjembeFriezePlugin.h"
#include "game/friends/Bor_AINetworkManager.h"
#include "game/manager/Bor_AIRescueManager.h"
#include "game/manager/Bor_AvoidanceManager.h"
#include "game/manager/Bor_BlackSwarmZoneManager.h"
#include "game/manager/Bor_CameraControllerManager.h"
#include "game/manager/Bor_FightManager.h"
#include "game/manager/Bor_GameManager.h"
#include "game/registration/Bor_Registration.h"
#include "game/screens/Bor_GameScreen_Gameplay.h"
#include "gameplay/events/EventDelayHandler.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/links/LinkManager.h"
#include "gameplay/services/GameInterfaceManagers.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/services/GameplayFrameServices.h"

namespace ZOK {

// The drum plugin's name in frieze configurations, hashed at compile time.
static constexpr StringID DjembePluginName(ClassCRC::hash("djembe"));

// The managers every game needs first, as the base would make them
// (factions, cinematics, pad rumble, tween factories; links and delayed
// events, and the stims' frame hook: the stims manager itself is the
// singletons record's); then the game's own, in their order.
Bor_GameInterface::Bor_GameInterface() : m_gameManager(nullptr), m_cheatManager(nullptr) {
    GameInterfaceManagers::create();
    GameplayFrameServices::install();
    m_delayHandler = new (MemoryId::mId_Gameplay) EventDelayHandler();
    LinkManager::create();
    new (MemoryId::mId_Singleton) Bor_AIManager();
    Bor_AINetworkManager::create();
    Bor_AIRescueManager::create();
    Bor_AvoidanceManager::create();
    Bor_FightManager::create();
    Bor_BlackSwarmZoneManager::createSingleton();
    // The cheat manager and the camera director go to the singletons
    // record, which deletes them (the cheat manager before the game
    // interface, the director after it).
    m_cheatManager = new (MemoryId::mId_Singleton) Bor_CheatManager();
    Singletons::m_this.m_cheatManager = m_cheatManager;
    if (!CameraControllerManager::instance())
        new (MemoryId::mId_Gameplay) Bor_CameraControllerManager();
    m_gameManager = new (MemoryId::mId_Singleton) Bor_GameManager();
    BodyPartFactory_Template::get().init();
    BodyPartFactory::get().init();
}

Bor_GameInterface::~Bor_GameInterface() {
    unloadDemoSystemPages();
    if (m_gameManager) {
        m_gameManager->destroyInternal();
        delete m_gameManager;
        m_gameManager = nullptr;
    }
    Bor_BlackSwarmZoneManager::destroySingleton();
    Bor_FightManager::destroy();
    Bor_AvoidanceManager::destroy();
    Bor_AIRescueManager::destroy();
    Bor_AINetworkManager::destroy();
    delete AIManager::instance();
    // Links and delayed events go with the game interface, then the other
    // managers every game needs.
    LinkManager::destroy();
    delete m_delayHandler;
    GameplayFrameServices::uninstall();
    GameInterfaceManagers::destroy();
}

// Every factory is filled here, once, before any data is read, in the
// start-up order: the generic classes first, then the game's. The demo's
// classes are the host's, registered right after this returns.
void Bor_GameInterface::registerObjects() {
    ActorsManager* actors = ActorsManager::instance();
    TemplateDatabase* templates = TemplateDatabase::instance();
    ZOK_ASSERT_MSG(actors && templates, "the default managers are made before the classes are registered");
    if (!actors || !templates)
        return;
    // 1. The generic fillers.
    GameplayFactoryFiller::fillFactories(*actors, *templates);
    // 2. The game's frieze plugin.
    FriezePluginRegistry::instance().registerPlugin(DjembePluginName, &Bor_DjembeFriezePlugin::creationFunction);
    // 3, 4. The game's components and events.
    registerActorComponentsFactory(actors->getComponentsFactory());
    registerEvents(actors->getEventsFactory());
    // 5, 6. The swinging node, the screens.
    registerAnimTreeNodes(actors->getAnimTreeNodesFactory());
    registerScreens(getScreenFactory());
    Bor_GameScreen_Gameplay::installMapParameters();
    // 7, 8. The game's component templates, AI behaviours and actions.
    registerTemplatesFactory_Template_1(templates->getComponentTemplateFactory());
    registerTemplatesFactory_Template_2(templates->getComponentTemplateFactory());
    registerTemplatesFactory_Misc(templates->getComponentTemplateFactory());
    registerAiBehaviorsFactory(actors->getAIBehaviorsFactory());
    registerAiActionsFactory(actors->getAIActionsFactory());
    // 9. The game's behaviour-tree nodes.
    registerBTNodesFactory(templates->getBTTemplateFactory());
    // 10. The world file's project data.
    WorldFile::m_projectDataFactory.RegisterObject<Bor_WorldFile>();
    // 11. The save records.
    registerPersistentData(getPersistentDataFactory());
    // 12, 13. The suction network; the class templates.
    registerSuctionNetwork(actors->getComponentsFactory(), templates->getComponentTemplateFactory());
    registerClassTemplates(templates->getClassTemplateFactory());
}

// Every game material of the program is the game's class.
const GameMaterial_Template* Bor_GameInterface::allocateGameMaterial(const Path& path, bool prefetchOnly) {
    TemplateDatabase* db = TemplateDatabase::instance();
    ZOK_ASSERT_MSG(db, "the singletons record makes the template database");
    if (!db)
        return nullptr;
    getMaterialClients().addUsedTemplate(path.getStringID());
    const Bor_GameMaterial_Template* material =
        db->getTemplate<Bor_GameMaterial_Template>(&getMaterialClients(), path, prefetchOnly);
    if (!material)
        db->reportNoTemplate(path);
    return material;
}

// The game manager reads its configuration ("gameconfig") and makes the
// initial screen; without the configuration it stays uninitialised and the
// program runs on without a screen.
// Then the avoidance and fight managers' hooks. Each of the game's managers
// is skipped when its allocation failed at construction.
void Bor_GameInterface::init() {
    GameInterfaceManagers::init();
    GameInterface::init();
    ZOK_ASSERT_MSG(LinkManager::instance(), "the constructor makes the link manager");
    if (LinkManager* links = LinkManager::instance())
        links->init();
    if (m_gameManager)
        m_gameManager->init();
    ZOK_ASSERT_MSG(Bor_AvoidanceManager::instance(), "the game's hook object makes the avoidance manager");
    if (Bor_AvoidanceManager* avoidance = Bor_AvoidanceManager::instance())
        avoidance->init();
    ZOK_ASSERT_MSG(Bor_FightManager::instance(), "the game's hook object makes the fight manager");
    if (Bor_FightManager* fights = Bor_FightManager::instance())
        fights->init();
}

void Bor_GameInterface::preWorldUpdate(f32 dt) {
    GameInterface::preWorldUpdate(dt);
    // The system messages' page: read on the first frame, kept off.
    updateDemoSystemPages();
    // A manager whose allocation failed at construction stays null, and every call skips it.
    if (Bor_AvoidanceManager* avoidance = Bor_AvoidanceManager::instance())
        avoidance->update(dt);
}

// The saving notification, the delayed events, then the dark swarm zones
// and the fights.
void Bor_GameInterface::postWorldUpdate(f32 dt) {
    GameInterface::postWorldUpdate(dt);
    // Delays count game time: they stand still while the game is paused.
    if (m_delayHandler && !(m_gameManager && m_gameManager->isInPause()))
        m_delayHandler->update(dt);
    // A manager whose allocation failed at construction stays null, and every call skips it.
    if (Bor_BlackSwarmZoneManager* swarms = Bor_BlackSwarmZoneManager::instance())
        swarms->update(dt);
    if (Bor_FightManager* fights = Bor_FightManager::instance())
        fights->update(dt);
}

void Bor_GameInterface::onPostSceneActivation(const Scene* scene, int flag) {
    if (!scene || !flag)
        return;
    // A queue: the scenes in the order they were found, read from the front.
    // A scene already queued (one that holds itself, or an outer one) is not
    // queued again.
    SafeArray<const Scene*, 8, MemoryId::mId_Scene> scenes;
    scenes.push_back(scene);
    for (u32 next = 0; next < scenes.size(); ++next) {
        const Scene* current = scenes[next];
        const Scene::RefList& holders = current->getSubSceneActors();
        for (u32 i = 0; i < holders.size(); ++i) {
            BaseObject* object = holders[i].getObject();
            if (!object || !object->IsClassCRC(SubSceneActor::GetClassCRCStatic()))
                continue;
            const Scene* sub = static_cast<SubSceneActor*>(object)->getSubScene();
            if (sub && scenes.find(sub) < 0)
                scenes.push_back(sub);
        }
        const Scene::ActorList& actors = current->getActors();
        for (u32 i = 0; i < actors.size(); ++i) {
            Actor* actor = actors[i];
            if (!actor || actor->hasDataError())
                continue;
            if (Bor_SceneSettingsComponent* settings = actor->GetComponent<Bor_SceneSettingsComponent>())
                settings->applyTemplateSettings();
        }
    }
}

void Bor_GameInterface::updateViewsBehavior(f32 dt) { GameInterface::updateViewsBehavior(dt); }

void Bor_GameInterface::displaySaveNotification(int show, int flag) {
    if (m_gameManager)
        m_gameManager->displaySaveNotification(show, flag);
}

// The game manager's worlds, screens and configuration, while the managers
// they go back to are up.
void Bor_GameInterface::unloadGameResources() {
    unloadDemoSystemPages();
    if (m_gameManager)
        m_gameManager->destroyInternal();
}

} // namespace ZOK
