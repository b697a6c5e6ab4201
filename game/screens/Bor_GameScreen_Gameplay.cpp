/*
 * Runs a level from the request for its map until the screen closes. init either notes a world
 * handed over in the parameters, which update switches to when everything is ready, or creates a
 * world and starts loading it. onWorldLoaded then does the set-up once and sets m_ready; before
 * that, update handles no joining players and canPause refuses. Pause menu choices come back
 * through onMenuItemAction, which records them first and carries them out on confirmation. close
 * undoes the scenes, game modes and menus of the earlier steps.
 */
#include "game/screens/Bor_GameScreen_Gameplay.h"

#include "core/Assert.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "engine/actors/ActorsManager.h"
#include "engine/managers/RewardManager.h"
#include "engine/scene/Scene.h"
#include "engine/sound/MusicManager.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/world/World.h"
#include "game/collectibles/Bor_GletMusicManagerAIComponent.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_MusicManager.h"
#include "game/screens/Bor_JoinLeaveGameHandler.h"
#include "game/screens/Bor_ScreenIds.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

// Non-zero makes restart, exit and quit act on the first press, because the choice is recorded
// just before this flag is tested.
i32 Bor_GameScreen_Gameplay::s_noConfirmation = 0;

namespace {

World* gameplayWorldOf(ObjectRef ref) { return DynamicCast<World>(ref.getObject()); }

// The fade every map load of the configuration uses.
StringID configuredFade(const Bor_GameManager& game) {
    const Bor_GameManagerConfig_Template* config = game.getTemplate();
    // Without a configuration the result is invalid, and callers still pass it to startFade.
    return config ? config->m_loadMapFade : StringID::Invalid;
}

// The boot's map argument: the map, no checkpoint, load option 0, nothing
// preloaded.
GameScreenBase::InitializationParameters* mapParameters(const Path& map) {
    Bor_GameScreen_Gameplay::InitializationParameters* parameters =
        new (MemoryId::mId_Gameplay) Bor_GameScreen_Gameplay::InitializationParameters();
    // No world is set, so init takes the branch that creates and loads one.
    parameters->m_mapPath = map;
    return parameters;
}

} // namespace

// Hands the base class a function pointer, so code that knows only GameScreenBase can build this
// screen's parameters from a path.
void Bor_GameScreen_Gameplay::installMapParameters() { GameScreenBase::s_mapParametersMaker = &mapParameters; }

// The gameplay input mode that init turns on lasts until destruction; close does not touch it.
Bor_GameScreen_Gameplay::~Bor_GameScreen_Gameplay() {
    if (GameManager* game = GameManager::instance())
        game->setInputModeForGamePlay(0);
}

const Bor_GameScreen_Gameplay::InitializationParameters* Bor_GameScreen_Gameplay::parameters() const {
    // The cast is unchecked, so the screen must be given its own parameter type. Null is allowed,
    // and callers test for it.
    return static_cast<const InitializationParameters*>(m_initParameters);
}

void Bor_GameScreen_Gameplay::init() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the screens run under the game's manager");
    if (!game)
        return;
    if (World* base = gameplayWorldOf(game->getBaseMap()))
        base->setActive(1);
    game->mapLoadResetInfo();
    // The fade starts before either branch below; for a handed-over world, update waits for it to
    // finish before switching.
    game->startFade(configuredFade(*game), 0);
    const InitializationParameters* params = parameters();
    if (params && gameplayWorldOf(params->m_world)) {
        m_ownWorld = gameplayWorldOf(params->m_world);
        // Nothing is switched yet. The flag makes update poll until the switch can be made.
        setSwitchPending(1);
        m_mapWasPreloaded = 1;
    } else {
        m_mapWasPreloaded = 0;
        const ObjectRef world = game->createMap();
        m_ownWorld = gameplayWorldOf(world);
        // With no parameters the load is still requested, with an empty path and 0 in place of
        // m_value2.
        if (m_ownWorld)
            game->loadMap(world, params ? params->m_mapPath : Path(), 1, 0, params ? params->m_value2 : 0,
                          GameManager::LevelName_MapPath);
        setSwitchPending(0);
    }
    game->setInputModeForGamePlay(1);
}

void Bor_GameScreen_Gameplay::update() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    // Reset ahead of the waits below, so a join handler result does not carry over into an update
    // that skips the handler.
    m_lastJoined = -1;
    if (isSwitchPending()) {
        const InitializationParameters* params = parameters();
        const ObjectRef world = params ? params->m_world : ObjectRef();
        const World* base = gameplayWorldOf(game->getBaseMap());
        // With no base map there is nothing to wait for, so it counts as ready. A valid reference
        // counts only when it resolves to a World and the manager reports it ready.
        const bool baseReady = !game->getBaseMap().isValid() || (base && game->isBaseMapReady());
        // All three must hold in the same update. If the world and base map are ready but the fade
        // is still running, nothing happens and the next update tests again. Clearing the flag
        // afterwards keeps the switch to a single call.
        if (game->isPreloadedMapLoaded(world) && baseReady && game->isFadeOutFinished()) {
            game->switchToPreloadedMap(world, 0);
            setSwitchPending(0);
        }
        return;
    }
    if (!m_worldLoaded || !m_ready)
        return;
    checkSignInOutChanges();
    // Tested after the sign-in check, which may just have set the leaving flag; nobody joins a
    // game that is on its way to the main menu.
    if (!isLeaving())
        m_lastJoined = Bor_JoinLeaveGameHandler::update();
}

// Repeated calls return at once through m_ready, so players are spawned and the music actor is
// created only once per screen.
void Bor_GameScreen_Gameplay::onWorldLoaded() {
    if (m_ready)
        return;
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    game->setPlayersScale(1.f);
    game->spawnPlayerActors(GetClassCRCStatic());
    game->resetPlayerGlobalPowers();
    game->resetSkipData();
    if (!m_mapWasPreloaded)
        game->setMusicThemesOf(m_ownWorld);
    createGletMusicManager();
    if (Actor* skip = DynamicCast<Actor>(game->getSkipLevelActor().getObject()))
        skip->enable();
    game->enableBaseScene(1);
    game->enableMedalWorld(1);
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i)
        if (Player* player = game->getPlayer(i))
            game->changePlayerGameMode(player, 0, 1);
    const InitializationParameters* params = parameters();
    game->setFirstCheckpointOverride(params ? params->m_objectPath : ObjectPath());
    if (RewardManager* rewards = RewardManager::instance())
        rewards->Action_GlobalEvent(37, StringID::Invalid);
    const StringID level = game->getCurrentLevelTag();
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    // Decides where a confirmed exit leads. A level with a valid tag takes the configuration's
    // answer; with no tag or no configuration the value is 1, and exit goes to the world map.
    m_menuToWorldMapEnabled = level.isValid() && config ? (config->isMenuToWMEnable(level) ? 1 : 0) : 1;
    m_ready = 1;
    setLeaving(0);
    // Stopped only after players, scenes and game modes are in place.
    game->stopFade(0);
    if (game->isInPause())
        game->leavePause(0);
}

void Bor_GameScreen_Gameplay::createGletMusicManager() {
    Bor_GameManager* game = Bor_GameManager::get();
    World* base = game ? gameplayWorldOf(game->getBaseMap()) : nullptr;
    if (!base)
        return;
    // The music manager's path (from the configuration it read last), else
    // the game configuration's default.
    m_gletMusicManagerPath = Path();
    // The class is checked before the cast because the running instance may be a MusicManager of
    // another class, which has no such path.
    if (const MusicManager* music = MusicManager::instance())
        if (music->IsClassCRC(Bor_MusicManager::GetClassCRCStatic()))
            m_gletMusicManagerPath = static_cast<const Bor_MusicManager*>(music)->getGletMusicManagerPath();
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    if (m_gletMusicManagerPath.isEmpty() && config)
        m_gletMusicManagerPath = config->m_gletMusicConfigPath;
    ActorsManager* actors = ActorsManager::instance();
    if (m_gletMusicManagerPath.isEmpty() || !actors || !base->getRootScene())
        return;
    // The actor goes into the base map's root scene, not the level's, and no reference to it is
    // kept here.
    if (Actor* actor =
            actors->spawnActor(Vec3d(0.f, 0.f, 0.f), base->getRootScene(), m_gletMusicManagerPath, 1, nullptr))
        actor->loadResources();
}

void Bor_GameScreen_Gameplay::onMapLoaded(ObjectRef map) {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game || m_mapWasPreloaded)
        return;
    const World* world = gameplayWorldOf(map);
    const Scene* root = world ? world->getRootScene() : nullptr;
    const Path endLevel = game->getEndLevelMap();
    // The emptiness test matters: an unset end-level path would otherwise match a root scene whose
    // path is empty too.
    if (root && !endLevel.isEmpty() && root->getPath() == endLevel)
        return;
    game->startFade(configuredFade(*game), 0);
    game->stopFade(0);
}

void Bor_GameScreen_Gameplay::close() {
    // Done before the manager test, since hiding the page needs only the menu manager.
    showPauseMenu(0);
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    game->enableBaseScene(0);
    game->enableMedalWorld(0);
    if (Actor* medal = game->getMedalActor()) {
        medal->requestDestruction();
        // Cleared along with the destruction request, so the manager does not keep pointing at an
        // actor that is going away.
        game->setMedalActor(nullptr);
    }
    Bor_GletMusicManagerAIComponent::destroyAllExisting();
    if (Actor* skip = DynamicCast<Actor>(game->getSkipLevelActor().getObject()))
        skip->disable();
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i)
        if (Player* player = game->getPlayer(i))
            game->changePlayerGameMode(player, 0xFFFFFFFFu, 1);
    if (inTutorial())
        hideTutorial();
}

int Bor_GameScreen_Gameplay::canPause() {
    const Bor_GameManager* game = Bor_GameManager::get();
    if (!game || !m_ready)
        return 0;
    if (!const_cast<Bor_GameManager*>(game)->getAfterFxHandler().isFinished())
        return 0;
    if (game->getPauseModeFlags() & Bor_GameManager::PauseMode_Map)
        return 0;
    // A negative result means the sequence is not playing, so 0 blocks the pause as well.
    if (game->isPlayingSeq(&game->m_seqRestoreDeath) >= 0)
        return 0;
    return game->canPauseDuringEndSequence() ? 1 : 0;
}

void Bor_GameScreen_Gameplay::showPauseMenu(int show) {
    UIMenuManager* menus = UIMenuManager::instance();
    if (!menus)
        return;
    if (!show) {
        // The menu is hidden only when a page occupies the pause priority, so close can call this
        // whether or not the game was paused.
        if (menus->getPageAt(ScreenIds::PausePriority).isValid())
            menus->hideMenu(ScreenIds::PausePriority);
        return;
    }
    const char* page = ScreenIds::PausePageText;
    const Bor_GameManager* game = Bor_GameManager::get();
    const StringID level = game ? game->getCurrentLevelTag() : StringID::Invalid;
    if (level.isValid()) {
        const Bor_GameManagerConfig_Template* config = game->getTemplate();
        // The first test wins: a level tagged as the credits for which the configuration also
        // refuses the world map menu gets the world map page, not the credits one. A level without
        // a valid tag keeps the ordinary pause page.
        if (config && !config->isMenuToWMEnable(level))
            page = ScreenIds::WorldMapPageText;
        else if (level == ScreenIds::CreditsTag)
            page = ScreenIds::CreditsMapPageText;
    }
    m_pausePage = StringID(page);
    menus->showMenuPage(ScreenIds::PausePriority, m_pausePage, true,
                        static_cast<Bor_Pause_MenuItemActionListener*>(this), 0);
}

int Bor_GameScreen_Gameplay::inTutorial() {
    const UIMenuManager* menus = UIMenuManager::instance();
    // Any page at the title priority counts as a tutorial, whichever page it is.
    return menus && menus->getPageAt(ScreenIds::TitlePriority).isValid() ? 1 : 0;
}

void Bor_GameScreen_Gameplay::showTutorial() {
    const GameManager* game = GameManager::instance();
    UIMenuManager* menus = UIMenuManager::instance();
    // A request made before the menus and their sound are ready is dropped, not queued.
    if (game && menus && game->areMenusReady() && game->isMenuSoundReady())
        menus->showMenuPage(ScreenIds::TitlePriority, GameManager::getTutorialMenuId(), true, nullptr, 0);
}

void Bor_GameScreen_Gameplay::hideTutorial() {
    const GameManager* game = GameManager::instance();
    UIMenuManager* menus = UIMenuManager::instance();
    if (game && menus && game->areMenusReady() && game->isMenuSoundReady())
        menus->showMenuPage(ScreenIds::TitlePriority, GameManager::getTutorialMenuId(), false, nullptr, 0);
}

void Bor_GameScreen_Gameplay::checkSignInOutChanges() {
    if (!m_signInOutChanged || isLeaving())
        return;
    // Set before the request, so later updates return early and the main menu is asked for once.
    setLeaving(1);
    ++m_mainMenuRequests;
    if (GameManager* game = GameManager::instance())
        game->goToTheMainMenu();
}

void Bor_GameScreen_Gameplay::pause_showWorldMap() {
    if (Bor_GameManager* game = Bor_GameManager::get())
        game->resetToWorldMap(1);
}

void Bor_GameScreen_Gameplay::pause_addPlayer() {
    if (GameManager* game = GameManager::instance())
        game->changePlayerActivation(1, 0);
}

// Works in two steps. Pressing exit sets m_exitChosen and clears the other two flags; pressing
// confirm then matches nothing in the first chain and runs the exit branch of the second. The
// latest choice replaces an earlier one, and a confirm with no choice recorded does nothing.
void Bor_GameScreen_Gameplay::onMenuItemAction(UIComponent* item) {
    const StringID id = itemId(item);
    Bor_GameManager* game = Bor_GameManager::get();
    if (id == resumeId()) {
        if (game && game->isInPause())
            requestLeavePause();
    } else if (id == restartId()) {
        m_restartChosen = 1;
        m_exitChosen = m_quitChosen = 0;
    } else if (id == exitId()) {
        m_exitChosen = 1;
        m_restartChosen = m_quitChosen = 0;
    } else if (id == quitId()) {
        m_quitChosen = 1;
        m_restartChosen = m_exitChosen = 0;
    }
    if (!game)
        return;
    if (id == confirmId() || s_noConfirmation) {
        if (m_restartChosen) {
            // Each choice is cleared before it is carried out, so another confirm cannot repeat
            // it.
            m_restartChosen = 0;
            game->onRestartLevelDuringEndSequence();
            if (game->isInPause())
                requestLeavePause();
            if (RewardManager* rewards = RewardManager::instance())
                rewards->Session_Reset();
            game->stopAllSequences();
            const Bor_GameManagerConfig_Template* config = game->getTemplate();
            // Reloads the current level by looking its tag up in the configuration; without one
            // the path is empty.
            game->loadGameplayMap(config ? config->getLevelPath(game->getCurrentLevelTag()) : Path(), 1, 1,
                                  ObjectRef());
        } else if (m_exitChosen) {
            m_exitChosen = 0;
            if (MusicManager* music = MusicManager::instance())
                music->stopAll(1.f);
            if (m_menuToWorldMapEnabled) {
                game->resetToWorldMap(1);
                // Players 0 to 3 lose this power-up only on the way to the world map, not to the
                // main menu.
                for (u32 player = 0; player < 4; ++player)
                    game->getPowerUpManager().setEnabled(GameIds::ClearedPlayerPowerUp, player, 0);
            } else {
                game->goToTheMainMenu();
            }
            // Both exits stop the reward session, whereas a restart resets it.
            if (RewardManager* rewards = RewardManager::instance())
                rewards->Session_Stop();
        } else if (m_quitChosen) {
            m_quitChosen = 0;
            game->requestReturnToMainMenu();
        }
    } else if (id == backId()) {
        if (UIMenuManager* menus = UIMenuManager::instance())
            menus->showPreviousMenu();
    }
    // Recorded after the handling, and not at all when there is no game manager.
    m_lastChosenItem = id;
}

} // namespace ZOK
