/*
 * Runs the passage between two maps as a small phase machine. init picks a loading world and sets
 * m_phase, onWorldLoaded prepares the players and starts preloading the target into m_targetWorld,
 * and update moves the phase forward one step at a time until the next screen is requested. The
 * loading world can be preloaded through the static m_worldRef, loaded in place from the default
 * path, or replaced by the engine's loading screen. close and the destructor undo the input, HUD
 * and game mode settings that init and onWorldLoaded made.
 */
#include "game/screens/Bor_GameScreen_WorldMapLoading.h"

#include "core/Assert.h"
#include "engine/boot/BootLoader.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/scene/Scene.h"
#include "engine/world/World.h"
#include "game/hud/Bor_PlayerHudScoreComponent.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/player/Bor_PlayerControllerComponent.h"
#include "game/player/Bor_PlayerInputIds.h"
#include "game/screens/Bor_GameScreen_Gameplay.h"
#include "game/screens/Bor_GameScreen_WorldMap.h"
#include "game/screens/Bor_JoinLeaveGameHandler.h"
#include "game/worldmap/Bor_WM_LoadingScreenComponent.h"
#include "gameplay/gameflow/Player.h"
#include "gameplay/ui/InGameTextComponent.h"

namespace ZOK {

// Filled by preload and emptied by update once the switch to that world is done, so a later screen
// does not take a world already in use for a waiting preload.
ObjectRef Bor_GameScreen_WorldMapLoading::m_worldRef;

namespace {

World* loadingWorldOf(ObjectRef ref) { return DynamicCast<World>(ref.getObject()); }

StringID loadingConfiguredFade(const Bor_GameManager& game) {
    const Bor_GameManagerConfig_Template* config = game.getTemplate();
    return config ? config->m_loadMapFade : StringID::Invalid;
}

// The lengths are compared first, so paths of different length never reach the text comparison.
bool loadingSamePath(const Path& a, const Path& b) {
    const String8 ta = a.getString8();
    const String8 tb = b.getString8();
    return ta.getLen() == tb.getLen() && ta == tb;
}

// The hero's move right: what the auto walk feeds every hero.
const StringID& loadingAutoWalkAction() {
    static const StringID s_action(Bor_PlayerInputIds::ActionMoveX);
    return s_action;
}

// The loading-screen component of the loading map's root scene, or null.
Bor_WM_LoadingScreenComponent* loadingSequenceOf(const World* world) {
    // A null world, a missing root scene and null entries in the actor list are all tolerated. The
    // first actor carrying the component wins.
    const Scene* root = world ? world->getRootScene() : nullptr;
    if (!root)
        return nullptr;
    for (Actor* actor : root->getActors())
        if (Bor_WM_LoadingScreenComponent* component =
                actor ? actor->GetComponent<Bor_WM_LoadingScreenComponent>() : nullptr)
            return component;
    return nullptr;
}

InGameTextComponent* loadingTitleText(const ActorRef& ref) {
    Actor* actor = ref.getActor();
    return actor ? actor->GetComponent<InGameTextComponent>() : nullptr;
}

} // namespace

// close clears m_listening after removing the listener, so the removal here runs only when the
// screen is destroyed without having been closed.
Bor_GameScreen_WorldMapLoading::~Bor_GameScreen_WorldMapLoading() {
    if (GameManager* game = GameManager::instance()) {
        if (m_listening)
            game->removeInputListener(this);
        game->setInputModeForGamePlay(0);
    }
}

// The cast is unchecked: the screen must be started with this class's own parameters. They may be
// null, and callers test for that.
const Bor_GameScreen_WorldMapLoading::InitializationParameters* Bor_GameScreen_WorldMapLoading::parameters() const {
    return static_cast<const InitializationParameters*>(m_initParameters);
}

// Compares the target's path with the manager's world map path on each call. Without a manager or
// parameters the answer is false, so the level branch is taken.
bool Bor_GameScreen_WorldMapLoading::targetsWorldMap() const {
    const Bor_GameManager* game = Bor_GameManager::get();
    const InitializationParameters* params = parameters();
    return game && params && loadingSamePath(params->m_path, game->getWorldMap());
}

void Bor_GameScreen_WorldMapLoading::init() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the screens run under the game's manager");
    if (!game)
        return;
    const InitializationParameters* params = parameters();
    // 1.
    game->addGamePlayInputListener(this);
    m_listening = 1;
    // No switch is pending until a preloaded loading world has been found below.
    setSwitchPending(0);
    // 2.
    ObjectRef loading = m_worldRef.isValid() ? m_worldRef : (params ? params->m_ref : ObjectRef());
    // 3.
    if (params && params->m_value3)
        game->startFade(loadingConfiguredFade(*game), 0);
    // 4.
    if (!loadingWorldOf(loading)) {
        // Reached when neither m_worldRef nor the parameters give a live world. The current world
        // tag selects the map to preload, and an empty path leaves the choice to the fallback
        // below.
        const Bor_GameManagerConfig_Template* config = game->getTemplate();
        const Path path = config ? config->getLoadingScreen(game->getWMCurrentWorldTag()) : Path();
        if (!path.isEmpty())
            preload(path);
        // preload hands its result back through the static reference, so it has to be read again
        // here.
        if (m_worldRef.isValid())
            loading = m_worldRef;
    }
    if (loadingWorldOf(loading)) {
        // 5.
        m_ownWorld = loadingWorldOf(loading);
        // The world exists but is not current yet. Phase_SwitchPending holds the screen until
        // update can switch to it.
        m_usesLoadingMap = 1;
        setSwitchPending(1);
        m_phase = Phase_SwitchPending;
    } else {
        // 6.
        const ObjectRef world = game->createMap();
        m_ownWorld = loadingWorldOf(world);
        const Path defaultPath = game->getDefaultLoadingMapPath();
        // With no default loading map there is nothing to load, and the engine's loading screen
        // covers the wait. The flag is read again below and in Phase_Leave, where that screen is
        // hidden.
        if (defaultPath.isEmpty()) {
            m_usesLoadingMap = 0;
            if (LoadingScreen* screen = LoadingScreen::instance())
                screen->show();
        } else {
            m_usesLoadingMap = 1;
            if (m_ownWorld)
                game->loadMap(world, defaultPath, 1, 0, 0, GameManager::LevelName_Keep);
        }
        setSwitchPending(0);
        m_phase = Phase_FadeIn;
    }
    // 7.
    game->setInputModeForGamePlay(1);
    // 8.
    m_targetWorld = ObjectRef();
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    m_countdown = config ? i32(config->m_worldMapLoadingParam) : 0;
    // Clears any earlier override. close sets the one that belongs to the target map.
    game->setFirstCheckpointOverride(ObjectPath());
    // 9.
    if (!m_usesLoadingMap)
        onWorldLoaded();
    // 10.
    Bor_PlayerHudScoreComponent::m_gletCaptionEnabled = 0;
    Bor_PlayerHudScoreComponent::m_isDrawEnabled = 0;
}

// The old path must be read before the new one is stored, since the comparison decides whether the
// earlier preload is deleted. Asking for the same path again deletes nothing.
void Bor_GameScreen_WorldMapLoading::preload(const Path& path) {
    GameManager* game = GameManager::instance();
    if (!game)
        return;
    const Path previous = game->getDefaultLoadingMapPath();
    if (!previous.isEmpty() && m_worldRef.isValid() && !loadingSamePath(previous, path))
        game->deletePreloadedMap(m_worldRef);
    game->setDefaultLoadingMapPath(path);
    m_worldRef = game->preLoadMap(path, Vector<ObjectPath>());
}

void Bor_GameScreen_WorldMapLoading::onWorldLoaded() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    // 1.
    game->spawnPlayerActors(GetClassCRCStatic());
    game->setPlayersScale(1.f);
    game->enableBaseScene(1);
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i)
        if (Player* player = game->getPlayer(i))
            game->changePlayerGameMode(player, 0, 1);
    // 2.
    const InitializationParameters* params = parameters();
    ObjectPath prefetch;
    // For the world map, the place to prefetch is the spot of the current level, and the level
    // name is emptied. For a level, both come from the parameters.
    if (targetsWorldMap()) {
        prefetch = game->getWMSpotObjectPath(game->getWMCurrentLevelTag());
        game->setCurrentLevelName(Path());
    } else {
        prefetch = params ? params->m_objectPath : ObjectPath();
        game->setCurrentLevelName(params ? params->m_path : Path());
    }
    game->makeLevelStateFromPersistentUniverse();
    game->onBeginToLoadMap();
    // 3.
    Vector<ObjectPath> targets;
    // An empty path is left out, so the preload then gets an empty target list.
    if (!prefetch.isEmpty())
        targets.push_back(prefetch);
    m_targetWorld = game->preLoadMap(params ? params->m_path : Path(), targets);
    // A loading map with a loading-screen component hands over through it:
    // it waits for this preload and asks for the level once its sequence
    // has ended.
    m_sequenceComponent = ActorRef();
    // The component is given m_targetWorld, so this must follow the preload. Keeping its actor in
    // m_sequenceComponent is what later stops Phase_Leave from posting a request of its own.
    if (!targetsWorldMap())
        if (Bor_WM_LoadingScreenComponent* component = loadingSequenceOf(m_ownWorld)) {
            component->setPreloadedMap(m_targetWorld);
            game->setLevelToLoadTag(game->getCurrentLevelTag());
            m_sequenceComponent = ActorRef(component->getActor());
        }
    // 4.
    game->stopFade(0);
    m_titleActor = game->getLoadingTitleActor();
    if (game->isInPause())
        game->leavePause(0);
}

bool Bor_GameScreen_WorldMapLoading::resourcesIdle() const { return BootLoader::isResourceManagerIdle(); }

bool Bor_GameScreen_WorldMapLoading::targetLoaded() const {
    const GameManager* game = GameManager::instance();
    return game && game->isPreloadedMapLoaded(m_targetWorld);
}

void Bor_GameScreen_WorldMapLoading::update() {
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    // Counted before the switch, so a frame that changes the phase still belongs to the phase it
    // started in.
    if (m_phase >= 0 && m_phase < 5)
        ++m_phaseFrames[m_phase];
    const Bor_GameManagerConfig_Template* config = game->getTemplate();
    switch (m_phase) {
    case Phase_SwitchPending: {
        const World* loading = m_ownWorld;
        // All the conditions must hold in the same frame: the fade-out has ended, the loading
        // world has finished loading, and the manager reports its preload as complete. Until then
        // the phase simply repeats.
        if (game->isFadeOutFinished() && loading && !const_cast<World*>(loading)->isLoading() &&
            game->isPreloadedMapLoaded(loading->getRef())) {
            game->switchToPreloadedMap(loading->getRef(), 0);
            m_phase = Phase_FadeIn;
            setSwitchPending(0);
            m_worldRef = ObjectRef();
        }
        break;
    }
    case Phase_FadeIn:
        updatePlayers();
        if (game->isFadeInFinished()) {
            // The title is optional. Without its actor or text component the phase still advances,
            // and without a config the text still appears but is not set here.
            if (Actor* title = m_titleActor.getActor()) {
                title->enable();
                if (InGameTextComponent* text = title->GetComponent<InGameTextComponent>()) {
                    const StringID tag = targetsWorldMap() ? GameIds::WorldMapTag : game->getCurrentLevelTag();
                    if (config)
                        text->setText(config->getTitleId(tag));
                    text->playAppear();
                }
            }
            m_phase = Phase_Title;
            Bor_PlayerHudScoreComponent::m_isDrawEnabled = 1;
        }
        break;
    case Phase_Title:
        updatePlayers();
        if (targetLoaded()) {
            m_phase = Phase_Wait;
            // Done on the one frame that leaves this phase, when the target world is loaded and
            // its themes can be read.
            game->setMusicThemesOf(loadingWorldOf(m_targetWorld));
        }
        // The countdown runs in every frame of this phase, down to 0: a
        // target slower than the count must not take it below.
        if (m_countdown > 0)
            --m_countdown;
        Bor_JoinLeaveGameHandler::update();
        break;
    case Phase_Wait:
        updatePlayers();
        if (m_countdown > 0)
            --m_countdown;
        // The countdown is shared with Phase_Title, so time spent loading counts towards the
        // minimum. With a count of 3 and a target loaded on the first title frame, that frame
        // leaves 2, the first frame here 1, and the second 0, which lets the screen go on if
        // resources are idle. If loading takes three title frames, the first frame here can
        // already pass.
        if (m_countdown <= 0 && targetLoaded() && resourcesIdle()) {
            m_phase = Phase_Leave;
            Bor_PlayerHudScoreComponent::m_isDrawEnabled = 0;
            if (InGameTextComponent* text = loadingTitleText(m_titleActor))
                text->playDisappear();
        }
        Bor_JoinLeaveGameHandler::update();
        break;
    case Phase_Leave: {
        // The phase stays at Phase_Leave after the request, so this test keeps later updates from
        // posting it again.
        if (isLeaving())
            break;
        const InGameTextComponent* text = loadingTitleText(m_titleActor);
        // A missing title text does not hold the screen back; an existing one must finish
        // disappearing first.
        if (text && !text->isDisappearFinished())
            break;
        if (!m_usesLoadingMap)
            if (LoadingScreen* screen = LoadingScreen::instance())
                screen->hide();
        checkSignInOutChanges();
        // The sign-in check may just have sent the game to the main menu. Going on would request a
        // second screen over it.
        if (isLeaving())
            break;
        if (m_sequenceComponent.isValid()) {
            // The loading map's component makes the one level request.
            const Actor* owner = m_sequenceComponent.getActor();
            const Bor_WM_LoadingScreenComponent* component =
                owner ? owner->GetComponent<Bor_WM_LoadingScreenComponent>() : nullptr;
            // While the component has made no request, the screen stays in this phase and looks
            // again next frame.
            if (component && component->m_requestCount == 0)
                break;
            setLeaving(1);
            break;
        }
        setLeaving(1);
        const InitializationParameters* params = parameters();
        if (targetsWorldMap()) {
            Bor_GameScreen_WorldMap::InitializationParameters next;
            next.m_world = m_targetWorld;
            game->postGameScreenChangeByName("Bor_GameScreen_WorldMap", 0, &next);
        } else {
            Bor_GameScreen_Gameplay::InitializationParameters next;
            next.m_mapPath = params ? params->m_path : Path();
            next.m_value1 = 0;
            next.m_value2 = params ? params->m_value2 : 0;
            next.m_world = m_targetWorld;
            // Brings up the engine's loading screen before the change to gameplay unless loading
            // is already visible.
            if (!game->isLoadingVisible())
                if (LoadingScreen* screen = LoadingScreen::instance())
                    screen->show();
            game->postGameScreenChangeByName("Bor_GameScreen_Gameplay", 0, &next);
        }
        break;
    }
    default:
        break;
    }
}

// Feeds a full move of 1 straight to each hero's controller component, once per call, so the walk
// lasts only while update keeps calling this: in the fade-in, title and wait phases.
void Bor_GameScreen_WorldMapLoading::updatePlayers() {
    GameManager* game = GameManager::instance();
    if (!m_autoWalk || !game)
        return;
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        const Player* player = game->getPlayer(i);
        if (!player || !player->isActive())
            continue;
        Actor* actor = player->getCurrentActorObject();
        Bor_PlayerControllerComponent* hero = actor ? actor->GetComponent<Bor_PlayerControllerComponent>() : nullptr;
        if (hero)
            hero->Receive(player->getPad(), 1.f, loadingAutoWalkAction());
    }
}

// Neither the value nor the action is looked at, so any input event from an active player's pad
// ends the walk for all heroes. Nothing in this class turns it on again.
void Bor_GameScreen_WorldMapLoading::Receive(u32 controller, f32, StringID const&) {
    const GameManager* game = GameManager::instance();
    if (game && game->getActivePlayerOnPad(controller))
        m_autoWalk = 0;
}

void Bor_GameScreen_WorldMapLoading::checkSignInOutChanges() {
    if (!m_signInOutChanged || isLeaving())
        return;
    // Marked as leaving first, which makes a second call return early and stops Phase_Leave from
    // posting its own screen.
    setLeaving(1);
    if (GameManager* game = GameManager::instance())
        game->goToTheMainMenu();
}

void Bor_GameScreen_WorldMapLoading::close() {
    // The HUD flags are static and outlive the screen, so they are restored before the manager is
    // tested, even when there is none.
    Bor_PlayerHudScoreComponent::m_gletCaptionEnabled = 1;
    Bor_PlayerHudScoreComponent::m_isDrawEnabled = 1;
    Bor_GameManager* game = Bor_GameManager::get();
    if (!game)
        return;
    game->enableBaseScene(0);
    if (m_listening) {
        game->removeInputListener(this);
        m_listening = 0;
    }
    // Replaces the mode 0 that onWorldLoaded gave every existing player, active or not.
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i)
        if (Player* player = game->getPlayer(i))
            game->changePlayerGameMode(player, 0xFFFFFFFFu, 1);
    const InitializationParameters* params = parameters();
    const ObjectPath checkpoint = targetsWorldMap() ? game->getWMSpotObjectPath(game->getWMCurrentLevelTag())
                                                    : (params ? params->m_objectPath : ObjectPath());
    // An empty checkpoint leaves the override as it is.
    if (!checkpoint.isEmpty())
        game->setFirstCheckpointOverride(checkpoint);
}

} // namespace ZOK
