#include "game/Bor_GameInterface.h"

#include "core/Assert.h"
#include "engine/actors/ActorsManager.h"
#include "engine/boot/Singletons.h"
#include "engine/templates/TemplateDatabase.h"
#include "game/Bor_CheatManager.h"
#include "game/events/Bor_GameplayEvents.h"
#include "gameplay/services/GameInterfaceManagers.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/services/GameplayFactoryFiller.h"
#include "gameplay/services/GameplayFrameServices.h"
#include "gameplay/components/LinkManager.h"
#include "game/demo/DemoRegistration.h"
#include "game/demo/DemoScreen.h"
#include "gameplay/events/EventDelayHandler.h"

namespace ZOK {

// The managers every game needs first, as the base would make them
// (factions, cinematics, pad rumble, tween factories; links and delayed
// events, and the stims' frame hook: the stims manager itself is the
// singletons record's); then the game's own.
Bor_GameInterface::Bor_GameInterface() : m_gameManager(nullptr), m_cheatManager(nullptr) {
    GameInterfaceManagers::create();
    GameplayFrameServices::install();
    m_delayHandler = new (MemoryId::mId_Gameplay) EventDelayHandler();
    LinkManager::create();
    m_gameManager = new (MemoryId::mId_Gameplay) GameManager();
    // The game's cheat manager goes to the singletons record, which deletes
    // it before the game interface.
    m_cheatManager = new (MemoryId::mId_Singleton) Bor_CheatManager();
    Singletons::m_this.m_cheatManager = m_cheatManager;
}

Bor_GameInterface::~Bor_GameInterface() {
    delete m_gameManager;
    // Links and delayed events go with the game interface, then the other
    // managers every game needs.
    LinkManager::destroy();
    delete m_delayHandler;
    GameplayFrameServices::uninstall();
    GameInterfaceManagers::destroy();
}

void Bor_GameInterface::registerObjects() {
    // The event classes (the actors manager's event factory, which every
    // event registration of a component and every event read from data
    // goes through): the engine's and the gameplay layer's, then the game's;
    // then the generic classes, then the game's (the demo's for now).
    ZOK_ASSERT_MSG(ActorsManager::instance(), "the singletons record makes the actors manager");
    if (ActorsManager* actors = ActorsManager::instance()) {
        GameplayFactoryFiller::fillEvents(actors->getEventsFactory());
        registerGameEventClasses(actors->getEventsFactory());
    }
    GameplayFactoryFiller::fillTemplateDatabase();
    registerDemoClasses(ActorsManager::instance(), TemplateDatabase::instance());
    getScreenFactory().RegisterObject<GameScreen_Initial>();
}

// The game manager reads its configuration ("gameconfig") and makes the
// initial screen; without the configuration it stays uninitialised and the
// program runs on without a screen.
void Bor_GameInterface::init() {
    GameInterfaceManagers::init();
    GameInterface::init();
    ZOK_ASSERT_MSG(LinkManager::instance(), "the constructor makes the link manager");
    if (LinkManager* links = LinkManager::instance())
        links->init();
    if (m_gameManager)
        m_gameManager->init();
}

void Bor_GameInterface::preWorldUpdate(f32 dt) { GameInterface::preWorldUpdate(dt); }

void Bor_GameInterface::postWorldUpdate(f32 dt) {
    GameInterface::postWorldUpdate(dt);
    // Delays count game time: they stand still while the game is paused.
    if (m_delayHandler && !(m_gameManager && m_gameManager->isInPause()))
        m_delayHandler->update(dt);
}

void Bor_GameInterface::updateViewsBehavior(f32 dt) { GameInterface::updateViewsBehavior(dt); }

void Bor_GameInterface::displaySaveNotification(int show, int flag) {
    if (m_gameManager)
        m_gameManager->displaySaveNotification(show, flag);
}

// The game manager's worlds, screens and configuration, while the managers
// they go back to are up.
void Bor_GameInterface::unloadGameResources() {
    if (m_gameManager)
        m_gameManager->destroyInternal();
}

} // namespace ZOK
