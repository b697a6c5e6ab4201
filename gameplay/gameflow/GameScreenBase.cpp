/*
 * Keeps one fixed table of listeners shared by all screens, and ties each screen to the world
 * manager for its whole lifetime. World events reach every constructed screen, so the handlers
 * compare the world with the screen's own before touching the loaded flag. Screen and state
 * changes go out through the table synchronously, in slot order, on the caller's stack.
 */
#include "gameplay/gameflow/GameScreenBase.h"

#include "core/Assert.h"
#include "engine/resources/ResourceManager.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

GameScreenBase::MapParametersMaker GameScreenBase::s_mapParametersMaker = nullptr;

namespace {

GameScreenListener* s_screenListeners[GameScreenBase::MaxListeners] = {};

} // namespace

void GameScreenBase::addListener(GameScreenListener* listener) {
    // The scan goes on past the first free slot, because a removal can leave a hole before an
    // existing entry. With slots {null, A, null, null}, adding A stops at slot 1 and changes
    // nothing, while adding B fills slot 0.
    GameScreenListener** free = nullptr;
    for (GameScreenListener*& slot : s_screenListeners) {
        if (slot == listener)
            return;
        if (!slot && !free)
            free = &slot;
    }
    ZOK_ASSERT_MSG(free, "more than %u game screen listeners", MaxListeners);
    if (free)
        *free = listener;
}

void GameScreenBase::removeListener(GameScreenListener* listener) {
    for (GameScreenListener*& slot : s_screenListeners)
        if (slot == listener)
            slot = nullptr;
}

void GameScreenBase::tellScreenChanged(GameScreenBase& screen) {
    for (GameScreenListener* listener : s_screenListeners)
        if (listener)
            listener->onGameScreenChanged(screen);
}

void GameScreenBase::tellStateChanged(i32 state) {
    for (GameScreenListener* listener : s_screenListeners)
        if (listener)
            listener->onGameScreenStateChanged(*this, state);
}

GameScreenBase::GameScreenBase()
    : m_ownWorld(nullptr), m_worldLoaded(0), m_subclassValue0(0), m_signInOutChanged(0), m_endOfLevelReached(0),
      m_switch(1), m_subclassValue1(0), m_initParameters(nullptr), m_resourceManagerPaused(0) {
    WorldManager::addListener(this);
}

GameScreenBase::~GameScreenBase() {
    WorldManager::removeListener(this);
    delete m_initParameters;
    m_initParameters = nullptr;
}

// Passing the pointer already held must do nothing, since the delete below would otherwise free
// the object being kept. Null is accepted and just drops the current parameters.
void GameScreenBase::setInitializationParameters(InitializationParameters* parameters) {
    if (parameters == m_initParameters)
        return;
    delete m_initParameters;
    m_initParameters = parameters;
}

int GameScreenBase::onUserSignedInOut(u32 pad, int, int third) {
    GameManager* game = GameManager::instance();
    if (third == 0 && game && isGameplayScreen()) {
        u32 mainIndex = game->getMainIndexPlayer();
        // With no main player set, pad 0 stands in, so a sign-out on pad 0 still raises the flag.
        if (mainIndex == 0xFFFFFFFFu)
            mainIndex = 0;
        if (pad == mainIndex) {
            m_signInOutChanged = 1;
            game->setMainIndexPlayer(0xFFFFFFFFu);
        }
    }
    // The flag is not reset here, so once set it is also the answer for later calls about other
    // pads.
    return m_signInOutChanged;
}

void GameScreenBase::onSwitchToWorld(World* world, int after) {
    if (after && world && world == m_ownWorld) {
        // Set before the hook runs, so an onWorldLoaded override already sees isWorldLoaded return
        // 1.
        m_worldLoaded = 1;
        onWorldLoaded();
    }
}

void GameScreenBase::onDeleteWorld(World* world) {
    if (!world || world != m_ownWorld)
        return;
    if (m_resourceManagerPaused) {
        ZOK_ASSERT_MSG(ResourceManager::instance(), "the screen paused the resource manager, which outlives it");
        if (ResourceManager* resources = ResourceManager::instance())
            resources->unpause();
    }
    m_worldLoaded = 0;
}

} // namespace ZOK
