/*
 * Forwards the boot sequence's requests to the game manager through one static object that is
 * installed as the boot's game services and later withdrawn. The forwarding calls look the manager
 * up anew instead of keeping a pointer, so once it has gone they do nothing or give an empty
 * answer. Actions and the two map name getters also assert that a manager exists, while the
 * yes-or-no questions and the base world getter simply answer false or an empty reference. Screen
 * classes arrive as raw CRCs and are wrapped in a StringID on the way.
 */
#include "gameplay/gameflow/GameManagerBootServices.h"

#include "core/Assert.h"
#include "core/file/Path.h"
#include "core/id/StringID.h"
#include "core/string/String8.h"
#include "gameplay/gameflow/GameManager.h"

namespace ZOK {

namespace {
// Has static storage because its address is handed out by the install and compared again on
// withdrawal; nothing allocates or deletes it.
GameManagerBootServices g_gameManagerBootServices;
} // namespace

void GameManagerBootServices::installBootServices() { BootGameServices::install(&g_gameManagerBootServices); }

void GameManagerBootServices::uninstallBootServices() {
    // Withdraws only this object. If other services were installed in the meantime they stay in
    // place, and a second call changes nothing.
    if (BootGameServices::get() == &g_gameManagerBootServices)
        BootGameServices::install(nullptr);
}

bool GameManagerBootServices::s_screensHeld = false;

void GameManagerBootServices::postGameScreenChange(u32 screenClassCRC, const String* map) {
    // A held change is dropped, not queued: clearing the flag later does not bring it back. The
    // test comes first, so no parameters are made for it.
    if (s_screensHeld)
        return;
    // A map goes to the screen as the parameters the game makes for it (the
    // gameplay screen's map, loaded with option 0).
    ZOK_ASSERT_MSG(GameManager::instance(), "the boot services are installed only while the game manager exists");
    GameManager* game = GameManager::instance();
    if (!game)
        return;
    // Without a map, or before a maker is set, the parameters stay null and the screen change is
    // still posted.
    GameScreenBase::InitializationParameters* parameters =
        map && GameScreenBase::s_mapParametersMaker ? GameScreenBase::s_mapParametersMaker(Path(*map)) : nullptr;
    // The parameters belong to this function and are deleted as soon as the call returns, so
    // whoever receives the pointer must not use it later. Deleting null is harmless.
    game->postGameScreenChange_String(StringID(screenClassCRC), 0, parameters);
    delete parameters;
}

bool GameManagerBootServices::isSplashScreenLoaded() {
    // The splash screen says so once it has started its movie; a splash
    // that has already handed over to the next screen counts too.
    const GameManager* game = GameManager::instance();
    if (!game)
        return false;
    GameScreenBase* screen = game->getCurrentGameScreen();
    // With no current screen only the finished flag can answer yes.
    return (screen && screen->isLoaded()) || game->isSplashFinished();
}

void GameManagerBootServices::createMainMenuWorld() {
    ZOK_ASSERT_MSG(GameManager::instance(), "the boot services are installed only while the game manager exists");
    if (GameManager* game = GameManager::instance())
        game->createMainMenuWorld();
}

void GameManagerBootServices::spawnPlayerActors(u32 screenClassCRC) {
    ZOK_ASSERT_MSG(GameManager::instance(), "the boot services are installed only while the game manager exists");
    if (GameManager* game = GameManager::instance())
        game->spawnPlayerActors(StringID(screenClassCRC));
}

bool GameManagerBootServices::isMenusLoadingEnd() {
    const GameManager* game = GameManager::instance();
    return game && game->isMenusLoadingEnd();
}

void GameManagerBootServices::create2DWorld() {
    ZOK_ASSERT_MSG(GameManager::instance(), "the boot services are installed only while the game manager exists");
    if (GameManager* game = GameManager::instance())
        game->create2DWorld();
}

void GameManagerBootServices::loadMenuSound() {
    ZOK_ASSERT_MSG(GameManager::instance(), "the boot services are installed only while the game manager exists");
    if (GameManager* game = GameManager::instance())
        game->loadMenuSound();
}

void GameManagerBootServices::loadMenus() {
    ZOK_ASSERT_MSG(GameManager::instance(), "the boot services are installed only while the game manager exists");
    if (GameManager* game = GameManager::instance())
        game->loadMenus();
}

void GameManagerBootServices::mayLoadBaseMap() {
    ZOK_ASSERT_MSG(GameManager::instance(), "the boot services are installed only while the game manager exists");
    if (GameManager* game = GameManager::instance())
        game->mayLoadBaseMap();
}

ObjectRef GameManagerBootServices::getBaseWorld() {
    const GameManager* game = GameManager::instance();
    return game ? game->getBaseMap() : ObjectRef();
}

String GameManagerBootServices::getWorldMap() {
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the boot services are installed only while the game manager exists");
    // Builds a new String from the path's characters, so the caller gets its own value and no
    // reference into the manager.
    return game ? String(game->getWorldMap().getString8().cStr()) : String();
}

void GameManagerBootServices::setMapToLoad(const String& map) {
    ZOK_ASSERT_MSG(GameManager::instance(), "the boot services are installed only while the game manager exists");
    if (GameManager* game = GameManager::instance())
        game->setMapToLoad(map);
}

String GameManagerBootServices::getMapToLoad() {
    const GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "the boot services are installed only while the game manager exists");
    return game ? game->getMapToLoad() : String();
}

} // namespace ZOK
