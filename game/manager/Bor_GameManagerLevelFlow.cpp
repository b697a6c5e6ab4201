// The level flow: loading a gameplay map, the end of a level, the return to
// the world map and to the main menu, and the level flow's preloads.
#include "game/manager/Bor_GameManager.h"

#include "core/Assert.h"
#include "engine/boot/LoadingScreen.h"
#include "engine/managers/RewardManager.h"
#include "engine/sound/MusicManager.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "game/screens/Bor_GameScreens.h"

namespace ZOK {

namespace {

constexpr u32 ActionLevelFinishedAgain = 20;
constexpr u32 ActionNotHurt = 14;
constexpr u32 ActionNeverWalked = 15;
constexpr u32 ActionCustomIdentity = 29;
constexpr u32 GlobalEventLevelFinished = 38;
constexpr u32 GlobalEventWorldCompleted = 39;
// The fade of the music when the game goes back to the world map.
constexpr f32 WorldMapMusicFade = 1.f;

// Compares the paths as text, so two spellings of different lengths for one file count as
// different maps.
bool samePath(const Path& a, const Path& b) {
    const String8 ta = a.getString8();
    const String8 tb = b.getString8();
    return ta.getLen() == tb.getLen() && ta == tb;
}

} // namespace

// Handles the world map first and returns early. On that route loadOption, resetPowerUps and world
// are ignored, and the sprint tutorial counters keep their values.
int Bor_GameManager::loadGameplayMap(const Path& map, int loadOption, int resetPowerUps, ObjectRef world) {
    // 1. The world map has a screen of its own and no loading screen.
    if (samePath(map, getWorldMap())) {
        // Repeated here because the early return skips mapLoadResetInfo, which does the same reset
        // for gameplay maps.
        m_powerUpManager.resetVolatilePerPlayerData(0);
        return postGameScreenChangeByName("Bor_GameScreen_WorldMap", 0, nullptr);
    }
    // 2.
    if (resetPowerUps)
        for (u32 i = 0; i < MaxPlayers; ++i)
            m_powerUpManager.setEnabled(GameIds::ClearedPlayerPowerUp, i, 0);
    // 3, 4.
    mapLoadResetInfo();
    // The parameters live on this stack frame, so nothing may keep their address once the post
    // returns.
    Bor_GameScreen_Gameplay::InitializationParameters parameters;
    parameters.m_mapPath = map;
    parameters.m_value1 = 0;
    parameters.m_value2 = loadOption;
    parameters.m_world = world;
    // 5.
    if (!isLoadingVisible())
        if (LoadingScreen* loading = LoadingScreen::instance())
            loading->show();
    // 6.
    return postGameScreenChangeByName("Bor_GameScreen_Gameplay", 0, &parameters);
}

// Enters gameplay in an existing world. Only the world is filled in, and neither the resets nor
// the loading screen of loadGameplayMap are involved. An invalid reference returns 0 and posts
// nothing.
int Bor_GameManager::switchToGameScreenGameplay(ObjectRef world) {
    if (!world.isValid())
        return 0;
    Bor_GameScreen_Gameplay::InitializationParameters parameters;
    parameters.m_world = world;
    return postGameScreenChangeByName("Bor_GameScreen_Gameplay", 0, &parameters);
}

void Bor_GameManager::mapLoadResetInfo() {
    m_powerUpManager.resetVolatilePerPlayerData(0);
    m_sprintTutorialCount = 0;
    m_sprintTutorialActive = 0;
}

// A time attack must be set after this call, which clears the flag.
void Bor_GameManager::onBeginToLoadMap() {
    clearRescuedFriendlies();
    setIsTimeAttack(0);
}

// The save comes last so that it follows the spot changes and reward actions made here. With
// completed at 0, only the base handling, the session stop and the optional save take place.
void Bor_GameManager::endOfLevelReached(int save, int completed) {
    // 1.
    GameManager::endOfLevelReached(save, completed);
    RewardManager* rewards = RewardManager::instance();
    ZOK_ASSERT_MSG(rewards, "the singletons record makes the reward manager");
    if (rewards)
        rewards->Session_Stop();
    // 2.
    if (completed) {
        // Without a template or a record for the tag, withRewards is false, just as when
        // m_noEndLevelRewards is non-zero.
        const MapConfig* record = m_template ? m_template->getMapConfig(m_currentLevelTag) : nullptr;
        const bool withRewards = record && record->m_noEndLevelRewards == 0;
        const u32 main = RewardManager::getSafePlayerIndex(getMainIndexPlayer());
        if (m_currentLevelTag.isValid()) {
            m_currentLevelState.m_skipped = 0;
            // This state tells a first completion from a replay. A first run marks the spot, and
            // possibly its world, completed; a later run finds Spot_Completed and goes to the
            // replay action instead.
            if (m_currentLevelState.m_spotState != Spot_Completed) {
                m_currentLevelState.m_spotState = Spot_Completed;
                setWMSpotState(m_currentLevelTag, Spot_Completed);
                updateWMStates();
                if (m_template && m_template->isLastLevel(m_currentLevelTag)) {
                    // The world tag is copied before the current level is cleared, because both
                    // the spot state and the event below need it.
                    const StringID world = getWMCurrentWorldTag();
                    setWMSpotState(world, Spot_Completed);
                    setWMCurrentLevel(ObjectPath(), StringID());
                    // Not subject to withRewards: a last level with m_noEndLevelRewards set still
                    // sends this event.
                    if (rewards)
                        rewards->Action_GlobalEvent(GlobalEventWorldCompleted, world);
                }
            } else if (withRewards && rewards) {
                rewards->Action_New(ActionLevelFinishedAgain, main, 1.f);
            }
        }
        // Applies to first completions and replays alike. If the main player is missing, only the
        // two player checks are skipped; the level-finished event is still sent.
        if (withRewards && rewards) {
            if (const Bor_Player* player = getBorPlayer(main)) {
                if (!player->m_hurtInLevel)
                    rewards->Action_New(ActionNotHurt, main, 1.f);
                if (!player->m_walkedInLevel)
                    rewards->Action_New(ActionNeverWalked, main, 1.f);
            }
            rewards->Action_GlobalEvent(GlobalEventLevelFinished, StringID());
            const PlayerIDInfo* identity = getPlayerIDInfoFromPlayerIndex(main);
            if (identity && isCustomPlayerIDInfo(identity))
                rewards->Action_New(ActionCustomIdentity, main, 1.f);
        }
    }
    // 3.
    if (save)
        commitAndSaveGameState();
}

// Pending parameters lead straight to the world map screen, and flag is then unused. Otherwise the
// change goes through the loading screen, which receives flag.
void Bor_GameManager::resetToWorldMap(int flag) {
    // 1.
    setNextOperation(NextOp_None);
    // 2. The end-game sequence stays listed, stopped, for the next update
    // to drop.
    const bool endGameListed = isPlayingSeq(&m_seqEndGame) >= 0;
    stopAllSequences();
    if (endGameListed)
        m_seqEndGame.stop();
    // 3.
    if (MusicManager* music = MusicManager::instance())
        music->stopAll(WorldMapMusicFade);
    // 4.
    if (m_pendingWorldMapParameters) {
        // Ownership moves to this local and the member is nulled before the post, so the object is
        // deleted once and a later reset cannot reuse it.
        GameScreenBase::InitializationParameters* parameters = m_pendingWorldMapParameters;
        m_pendingWorldMapParameters = nullptr;
        postGameScreenChangeByName("Bor_GameScreen_WorldMap", 1, parameters);
        delete parameters;
        return;
    }
    // 5.
    Bor_GameScreen_WorldMapLoading::InitializationParameters parameters;
    parameters.m_path = getWorldMap();
    parameters.m_value3 = flag;
    postGameScreenChangeByName("Bor_GameScreen_WorldMapLoading", 1, &parameters);
}

void Bor_GameManager::goToTheMainMenu() {
    setNextOperation(NextOp_None);
    // isPlayingSeq answers an index, so 0 also means listed. It is asked before stopAllSequences,
    // which could change the answer.
    const bool endGameListed = isPlayingSeq(&m_seqEndGame) >= 0;
    stopAllSequences();
    if (endGameListed)
        m_seqEndGame.stop();
    preloadPrologue();
    // The largest u32 is no real player index; endOfLevelReached passes the main index through
    // getSafePlayerIndex before using it.
    setMainIndexPlayer(0xFFFFFFFFu);
    postGameScreenChangeByName("Bor_GameScreen_MainMenu", 0, nullptr);
}

int Bor_GameManager::goToCheckpointScore() {
    return postGameScreenChangeByName("Bor_GameScreen_CheckpointScore", 0, nullptr);
}

// A tag without a path returns 0 and leaves the current screen alone.
int Bor_GameManager::loadMapThroughLoadingScreen(const StringID& tag) {
    const Path path = getLevelPath(tag);
    if (path.isEmpty())
        return 0;
    Bor_GameScreen_WorldMapLoading::InitializationParameters parameters;
    parameters.m_path = path;
    parameters.m_value3 = 1;
    return postGameScreenChangeByName("Bor_GameScreen_WorldMapLoading", 1, &parameters);
}

// Does nothing while the world reference is valid. An empty path leaves it invalid, so a later
// call tries again.
void Bor_GameManager::createMainMenuWorld() {
    if (m_mainMenuWorld.isValid())
        return;
    const Path path = getLevelPath(GameIds::MainMenuTag);
    if (!path.isEmpty())
        m_mainMenuWorld = preLoadMap(path, Vector<ObjectPath>());
}

void Bor_GameManager::preloadEndLevelMap() {
    const Path path = getEndLevelMap();
    if (!path.isEmpty())
        m_preloadedEndLevelMap = preLoadMap(path, Vector<ObjectPath>());
}

// Dropping the reference after the switch makes a second call do nothing until preloadEndLevelMap
// fills it again.
void Bor_GameManager::switchToPreloadedEndLevelMap() {
    if (!m_preloadedEndLevelMap.isValid())
        return;
    switchToPreloadedMap(m_preloadedEndLevelMap, 0);
    m_preloadedEndLevelMap = ObjectRef();
}

void Bor_GameManager::preloadPrologue() {
    m_prologuePreload = preLoadMap(getLevelPath(GameIds::PrologueTag), Vector<ObjectPath>());
    // Readiness is cleared with each new preload, so a flag left from an earlier one does not
    // apply to it.
    m_prologuePreloadReady = 0;
}

// Answers an empty path without a template or a record, which callers test with isEmpty.
Path Bor_GameManager::getLevelPath(const StringID& tag) const {
    return m_template ? m_template->getLevelPath(tag) : Path();
}

// The world map loading screen also counts as loading, which keeps loadGameplayMap from showing
// the LoadingScreen on top of it.
int Bor_GameManager::isLoadingVisible() {
    if (GameManager::isLoadingVisible())
        return 1;
    const GameScreenBase* screen = getCurrentGameScreen();
    return screen && screen->IsClassCRC(Bor_GameScreen_WorldMapLoading::GetClassCRCStatic()) ? 1 : 0;
}

// Takes ownership of a heap object that resetToWorldMap later deletes. A previous one is freed,
// null just clears it, and passing the same pointer again must not delete what is being kept.
void Bor_GameManager::setPendingWorldMapParameters(GameScreenBase::InitializationParameters* parameters) {
    if (m_pendingWorldMapParameters != parameters)
        delete m_pendingWorldMapParameters;
    m_pendingWorldMapParameters = parameters;
}

} // namespace ZOK
