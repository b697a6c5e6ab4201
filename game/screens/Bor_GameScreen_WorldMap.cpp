/*
 * Brings up the world map, either by switching to a world handed over in the init parameters or by
 * loading the map itself, and then keeps its icons, pause menu and players going. init starts a
 * fade and picks one of the two ways, and update holds everything else back until the switch is
 * done and the world is ready. onWorldLoaded puts the players into world-map mode and lifts the
 * fade. close and the destructor undo what init and onWorldLoaded set up, so a change to one side
 * needs its match on the other.
 */
#include "game/screens/Bor_GameScreen_WorldMap.h"

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/adapters/Adapter_Savegame.h"
#include "engine/adapters/RewardAdapter.h"
#include "engine/ui/ContextIconsManager.h"
#include "engine/ui/UIMenuManager.h"
#include "engine/world/World.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/screens/Bor_JoinLeaveGameHandler.h"
#include "game/screens/Bor_ScreenIds.h"
#include "game/worldmap/Bor_WM_ControllerComponent.h"
#include "game/worldmap/Bor_WM_PathSearch.h"
#include "game/worldmap/Bor_WM_SpotComponent.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

World* mapWorldOf(ObjectRef ref) { return DynamicCast<World>(ref.getObject()); }

StringID mapConfiguredFade(const Bor_GameManager& game) {
    const Bor_GameManagerConfig_Template* config = game.getTemplate();
    return config ? config->m_loadMapFade : StringID::Invalid;
}

// With no main player chosen yet (index 0xFFFFFFFF) player 0 stands in. Callers test the result
// for null.
const Player* mapMainPlayer(const GameManager& game) {
    const u32 main = game.getMainIndexPlayer();
    return game.getPlayer(main == 0xFFFFFFFFu ? 0 : main);
}

} // namespace

Bor_GameScreen_WorldMap::~Bor_GameScreen_WorldMap() {
    if (GameManager* game = GameManager::instance())
        game->setInputModeForGamePlay(0);
}

// The cast is unchecked: m_initParameters must be null or point to this class's own parameters.
const Bor_GameScreen_WorldMap::InitializationParameters* Bor_GameScreen_WorldMap::parameters() const {
    return static_cast<const InitializationParameters*>(m_initParameters);
}

void Bor_GameScreen_WorldMap::init() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the screens run under the game's manager");
    if (!game)
        return;
    // 1.
    game->startFade(mapConfiguredFade(*game), 0);
    // 2, 3.
    const InitializationParameters* params = parameters();
    // A parameter whose reference does not resolve to a World is treated like no parameter, and
    // the map is loaded here instead.
    if (params && mapWorldOf(params->m_world)) {
        m_ownWorld = mapWorldOf(params->m_world);
        setSwitchPending(1);
    } else {
        const ObjectRef world = game->createMap();
        m_ownWorld = mapWorldOf(world);
        if (m_ownWorld) {
            // The map loads its resources around the spot the lead returns to.
            const ObjectPath level = game->getWMCurrentLevelObjectPath();
            Vector<ObjectPath> targets;
            // An empty level path falls back to the path of the current world. The targets are set
            // before loadMap so that the load can use them.
            targets.push_back(level.isEmpty() ? game->getWMCurrentWorldObjectPath() : level);
            m_ownWorld->getPrefetchTargets() = targets;
            game->loadMap(world, game->getWorldMap(), 1, 0, 1, GameManager::LevelName_MapPath);
        }
        setSwitchPending(0);
        m_musicApplied = 0;
    }
    // 4.
    if (Adapter_Savegame* saves = Adapter_Savegame::instance())
        saves->setSaveSystemEnableCallback(&saveSystemEnableStatutCallback);
    // 5.
    game->setInputModeForGamePlay(1);
    game->resetPlayerGlobalPowers();
    // Consumed by the first update that gets as far as the icons: that frame still handles joining
    // and leaving but leaves the icons alone.
    m_skipIconsOnce = 1;
}

void Bor_GameScreen_WorldMap::onWorldLoaded() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    game->spawnPlayerActors(GetClassCRCStatic());
    game->enableBaseScene(1);
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i)
        if (Player* player = game->getPlayer(i))
            game->changePlayerGameMode(player, wmcontroller::WorldMapMode, 1);
    game->stopFade(0);
    if (game->isInPause())
        game->leavePause(0);
}

void Bor_GameScreen_WorldMap::update() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    // Cleared before the early returns, so a frame that stops short does not report the join of an
    // earlier one.
    m_lastJoined = -1;
    // 1.
    if (isSwitchPending()) {
        const InitializationParameters* params = parameters();
        // The switch waits until the fade started in init has fully covered the picture. The frame
        // returns either way, so loading is looked at from the next frame on.
        if (game->isFadeOutFinished() && params) {
            game->switchToPreloadedMap(params->m_world, 0);
            setSwitchPending(0);
        }
        return;
    }
    // 2.
    if (!m_worldLoaded) {
        if (m_ownWorld && !m_ownWorld->isLoading()) {
            // Takes at least two frames after loading ends: the first applies the music themes,
            // and a later one, once the physical side is ready, sets m_worldLoaded.
            if (!m_musicApplied) {
                if (GameManager* game = GameManager::instance())
                    game->setMusicThemesOf(m_ownWorld);
                m_musicApplied = 1;
            } else {
                m_worldLoaded = m_ownWorld->isPhysicalReady() ? 1 : 0;
            }
        }
        return;
    }
    // 3.
    checkSignInOutChanges();
    // checkSignInOutChanges may just have asked for the main menu, and then no player may join and
    // no icon may change any more.
    if (isLeaving())
        return;
    m_lastJoined = Bor_JoinLeaveGameHandler::update();
    if (m_skipIconsOnce) {
        m_skipIconsOnce = 0;
        return;
    }
    updateContextIcons();
}

// The cases are ranked: home hides everything, then a playing unlock sequence leaves only Back,
// then the normal set applies. With a level spot set, Enter needs a lead that stands still on an
// enterable spot. Without one, enterable is ignored: moving false and enterable false still give
// Enter on the right and no Map icon.
Bor_GameScreen_WorldMap::Icons Bor_GameScreen_WorldMap::chooseIcons(bool mainInHome, bool unlockPlaying,
                                                                    bool levelSpotSet, bool moving, bool enterable) {
    Icons icons;
    if (mainInHome) {
        icons.hidden = true;
        return icons;
    }
    if (unlockPlaying) {
        icons.right = Icon_Back;
        return icons;
    }
    icons.left = Icon_Menu;
    icons.topLeft = levelSpotSet ? Icon_Map : Icon_None;
    icons.right = !moving && enterable ? Icon_Enter : Icon_None;
    if (!levelSpotSet)
        icons.right = moving ? Icon_None : Icon_Enter;
    return icons;
}

void Bor_GameScreen_WorldMap::updateContextIcons() {
    Bor_GameManager* game = Bor_GameManager::get();
    ContextIconsManager* manager = ContextIconsManager::instance();
    if (!game || !manager)
        return;
    const Player* main = mapMainPlayer(*game);
    const bool home = main && main->getCurrentGameMode() == 0;
    const bool levelSpotSet =
        !game->getWMCurrentLevelObjectPath().isEmpty() && game->getWMCurrentLevelTag() != ScreenIds::NoSpotIconLevel;
    // These defaults stand when the main player is missing, is in another mode or has no
    // controller component; with no stand spot, enterable comes out false.
    bool moving = false;
    const Bor_WM_SpotComponent* stand = nullptr;
    if (main && main->getCurrentGameMode() == wmcontroller::WorldMapMode)
        if (const Actor* actor = main->getCurrentActorObject())
            if (const Bor_WM_ControllerComponent* controller = actor->GetComponent<Bor_WM_ControllerComponent>()) {
                moving = controller->isMoving();
                stand = controller->getLeadAbility().getStandSpot();
            }
    const bool unlockPlaying =
        game->isPlayingSeq(&game->m_seqWorldMapUnlock) >= 0 && game->m_seqWorldMapUnlock.m_state != 0;
    // A mid spot or a locked one cannot be entered, so standing there shows no Enter while a level
    // spot is set.
    const bool enterable = stand && stand->getState() != Spot_Locked && !stand->isMid();
    const Icons icons = chooseIcons(home, unlockPlaying, levelSpotSet, moving, enterable);
    if (icons.hidden)
        manager->hide();
    else
        manager->show(icons.left, icons.right, icons.topLeft, icons.topRight);
}

int Bor_GameScreen_WorldMap::canPause() {
    const Bor_GameManager* game = Bor_GameManager::get();
    return game && m_worldLoaded && game->canPauseWorldMap() ? 1 : 0;
}

void Bor_GameScreen_WorldMap::showPauseMenu(int show) {
    UIMenuManager* menus = UIMenuManager::instance();
    if (!menus)
        return;
    if (!show) {
        // Hiding is skipped when no page is open at this priority, which lets close call
        // showPauseMenu(0) without knowing whether the menu was up.
        if (menus->getPageAt(ScreenIds::PausePriority).isValid())
            menus->hideMenu(ScreenIds::PausePriority);
        return;
    }
    const GameManager* game = GameManager::instance();
    const Player* main = game ? mapMainPlayer(*game) : nullptr;
    m_pausePage =
        StringID(main && main->getCurrentGameMode() == 0 ? ScreenIds::HomeMapPageText : ScreenIds::WorldMapPageText);
    menus->showMenuPage(ScreenIds::PausePriority, m_pausePage, true,
                        static_cast<Bor_Pause_MenuItemActionListener*>(this), 0);
    Adapter_Savegame* saves = Adapter_Savegame::instance();
    const RewardAdapter* rewards = RewardAdapter::instance();
    // Read after showMenuPage, so that the two item flags go to the menu that is current once the
    // page has been requested.
    const StringID current = menus->getCurrentMenuID();
    menus->changeMenuItemActiveFlag(current, String8(ScreenIds::SaveGameItemText),
                                    saves && saves->IsSaveProcessEnable());
    menus->changeMenuItemActiveFlag(current, String8(ScreenIds::AchievementsItemText), rewards && rewards->isEnabled());
}

// Keeps the save item right when saving is switched on or off while the page exists. Being static,
// it has no m_pausePage to read and names the world-map page outright.
void Bor_GameScreen_WorldMap::saveSystemEnableStatutCallback(int enabled) {
    if (UIMenuManager* menus = UIMenuManager::instance())
        menus->changeMenuItemActiveFlag(StringID(ScreenIds::WorldMapPageText), String8(ScreenIds::SaveGameItemText),
                                        enabled != 0);
}

void Bor_GameScreen_WorldMap::checkSignInOutChanges() {
    if (!m_signInOutChanged || isLeaving())
        return;
    // Marked as leaving before the request, so the test above lets the main menu be asked for only
    // once.
    setLeaving(1);
    if (GameManager* game = GameManager::instance())
        game->goToTheMainMenu();
}

// The pause menu goes first, before the test for the manager, so it is hidden even when there is
// no manager. Mode 0xFFFFFFFF then takes the players out of the mode onWorldLoaded gave them, and
// the save callback from init is withdrawn last.
void Bor_GameScreen_WorldMap::close() {
    showPauseMenu(0);
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    game->enableBaseScene(0);
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i)
        if (Player* player = game->getPlayer(i))
            game->changePlayerGameMode(player, 0xFFFFFFFFu, 1);
    if (ContextIconsManager* icons = ContextIconsManager::instance())
        if (icons->isVisible())
            icons->hide();
    if (Adapter_Savegame* saves = Adapter_Savegame::instance())
        saves->setSaveSystemEnableCallback(nullptr);
}

bool Bor_GameScreen_WorldMap::findSpot(TrajectoryNodeComponent* node, NodeList& path, NodeList& visited, u32 depth) {
    return wmpath::findSpot(node, path, visited, depth);
}

} // namespace ZOK
