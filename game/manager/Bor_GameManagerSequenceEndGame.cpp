/*
 * Runs the closing sequence as a state machine: start() resets the flags and enters either the
 * movie or the credits load, and update() moves m_state at most one step per call. The movie
 * player reports back through onMovieStopped(), which can run inside play() or stop(), so the
 * members it reads are set before those calls. The two ObjectRefs hold preloaded maps that have
 * not been switched to yet; each is cleared at its switch, so stop() deletes only what was left
 * over. In the level ending, update() does nothing until launchCredits() moves the state on.
 */
#include "game/manager/Bor_GameManagerSequenceEndGame.h"

#include "core/Assert.h"
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "engine/adapters/InputAdapter.h"
#include "engine/events/EventManager.h"
#include "engine/sound/MusicManager.h"
#include "engine/sound/SoundManager.h"
#include "engine/world/World.h"
#include "game/events/Bor_HUDEvents.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "gameplay/gameflow/CinematicManager.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

typedef Bor_GameManagerSequenceEndGame EndGameSeq;

namespace {

// Null can still come back after the assertion. update() tests for it once, and the steps it
// calls, updateCreditsLoading() and switchToLevelEnding(), rely on that test.
Bor_GameManager* endGameManager() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    return game;
}

void endGameBroadcast(Event& event) {
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(&event);
}

} // namespace

// The player is a member and is destroyed after this body, so the listener is removed while this
// object can still be called.
EndGameSeq::~Bor_GameManagerSequenceEndGame() { m_moviePlayer.setListener(nullptr); }

void EndGameSeq::start(int withMovie) {
    if (CinematicManager* cinematics = CinematicManager::instance())
        cinematics->resetPlayersChannels();
    // Cleared before playMovie(): a movie that fails to open calls onMovieStopped() at once, and a
    // flag left set from an earlier run would end the sequence there.
    m_finished = 0;
    if (MusicManager* music = MusicManager::instance())
        music->stopAll(0.5f);
    m_movieRequested = withMovie;
    m_showMedal = 0;
    Bor_GameManager* game = endGameManager();
    const Bor_GameManagerConfig_Template* config = game ? game->getTemplate() : nullptr;
    // The medal is shown only when the current level's tag is valid and its type has a mission
    // with at least one medal slot. A missing config or mission leaves m_showMedal at 0, and the
    // movie then leads straight to the credits.
    if (config && game->getCurrentLevelTag().isValid()) {
        const StringID type = config->getMapConfigType(game->getCurrentLevelTag());
        const MissionConfig* mission = config->findMissionConfigByType(type, 0);
        if (mission && !mission->m_medalSlots.empty())
            m_showMedal = 1;
    }
    reinitPlayers();
    if (game)
        game->setInputModeForGamePlay(0);
    if (m_movieRequested) {
        // The music is paused before its streaming thread is disabled; onMovieStopped() undoes the
        // two in the opposite order.
        if (MusicManager* music = MusicManager::instance()) {
            music->pause(1);
            music->disableStreamingThread();
        }
        playMovie();
    } else {
        preloadCredits();
        m_state = State_CreditsLoading;
    }
}

void EndGameSeq::reinitPlayers() {
    Bor_GameManager* game = endGameManager();
    for (u32 i = 0; game && i < game->getMaxPlayerCount(); ++i)
        if (Player* player = game->getPlayer(i))
            game->changePlayerGameMode(player, 0, 1);
}

void EndGameSeq::playMovie() {
    // The state first: a movie that cannot open stops at once, inside play.
    m_skipDelay = SkipDelay;
    m_state = State_Movie;
    Bor_GameManager* game = endGameManager();
    if (game) {
        const Bor_GameManagerConfig_Template* config = game->getTemplate();
        const Vec3d at = config ? config->m_endGameOffset : Vec3d();
        // Every occupied slot is moved to the same configured point, which is split into a 2D
        // position and a depth.
        for (u32 i = 0; i < game->getMaxPlayerCount(); ++i)
            if (game->getPlayer(i))
                game->teleportPlayer(i, at.truncateTo2D(), at.z, 1);
        game->stopDefaultBusMix();
    }
    if (SoundManager* sound = SoundManager::instance())
        sound->playBusMix(GameIds::BusMixEndGameMovie, 1);
    // Set before play(), so that a movie stopping at once is still reported.
    m_moviePlayer.setListener(this);
    m_moviePlayer.play(Path(GameIds::EndGameMoviePath), 0);
}

void EndGameSeq::onMovieStopped() {
    // Sound and music are restored before the m_finished test, so a run cut short by stop() gets
    // them back too.
    if (SoundManager* sound = SoundManager::instance())
        sound->stopBusMix(GameIds::BusMixEndGameMovie, 1);
    if (Bor_GameManager* game = endGameManager())
        game->setDefaultBusMix();
    if (MusicManager* music = MusicManager::instance()) {
        music->enableStreamingThread();
        music->resume();
    }
    // Heard again after the run was stopped (the movie's close), nothing
    // more happens.
    if (m_finished)
        return;
    if (m_showMedal) {
        m_medalDelay = MedalDelay;
        m_state = State_MedalDelay;
        return;
    }
    preloadCredits();
    m_state = State_CreditsLoading;
}

void EndGameSeq::preloadCredits() {
    if (m_creditsMap.isValid())
        return;
    Bor_GameManager* game = endGameManager();
    if (!game)
        return;
    const Path path = game->getLevelPath(GameIds::CreditsLevelTag);
    if (!path.isEmpty())
        m_creditsMap = game->preLoadMap(path, Vector<ObjectPath>());
}

// One pad is enough: each slot up to the maximum is read, whether or not a player occupies it. The
// button counts on its release, so holding it down does nothing.
bool EndGameSeq::skipPressed() const {
    const Bor_GameManager* game = Bor_GameManager::get();
    const InputAdapter* input = InputAdapter::instance();
    if (!game || !input)
        return false;
    InputAdapter::PressStatus buttons[32];
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        input->getGamePadButtons(InputAdapter::Environment_Menu, i, buttons, 32);
        if (buttons[SkipButton] == InputAdapter::PressStatus_JustReleased)
            return true;
    }
    return false;
}

void EndGameSeq::updateMovie(f32 dt) {
    m_skipDelay -= dt;
    // The delay counts down from 4 s and may go on below zero; at 60 updates a second the first
    // skip is possible after about 240 of them. After stop() the movie is not updated again, since
    // onMovieStopped() may already have changed the state.
    if (m_skipDelay <= 0.f && skipPressed()) {
        m_moviePlayer.stop();
        return;
    }
    m_moviePlayer.update(dt);
}

void EndGameSeq::update(f32 dt) {
    Bor_GameManager* game = endGameManager();
    if (!game)
        return;
    switch (m_state) {
    case State_Movie:
        updateMovie(dt);
        break;
    case State_MedalDelay:
        // Counts updates, not seconds: set to 10, it reaches 0 on the tenth update, which preloads
        // the level-ending map and shows the medal together.
        if (--m_medalDelay <= 0) {
            game->preloadEndLevelMap();
            m_levelEndingMap = game->getPreloadedEndLevelMap();
            spawnMedal();
            m_state = State_WaitUnpaused;
        }
        break;
    case State_WaitUnpaused:
        // The flags are a bit mask, and only the map pause holds the fade back; other pause modes
        // do not.
        if (game->getPauseModeFlags() & Bor_GameManager::PauseMode_Map)
            break;
        {
            Bor_EventFxScreen fade;
            fade.m_start = 1;
            endGameBroadcast(fade);
        }
        m_state = State_FadeOut;
        break;
    case State_FadeOut:
        if (game->isFadeOutFinished())
            m_state = State_LevelEndingLoading;
        break;
    case State_LevelEndingLoading:
        // The load is polled only once the fade-out has finished, so the map change happens behind
        // the faded screen.
        if (game->isPreloadedMapLoaded(m_levelEndingMap)) {
            switchToLevelEnding();
            m_state = State_LevelEnding;
        }
        break;
    case State_CreditsLoading:
        updateCreditsLoading();
        break;
    case State_Done:
        // Reached one update after the switch to the credits. m_creditsMap is already cleared by
        // then, so stop() does not delete the live map.
        stop();
        break;
    default:
        break;
    }
}

void EndGameSeq::updateCreditsLoading() {
    Bor_GameManager* game = endGameManager();
    if (!game->isPreloadedMapLoaded(m_creditsMap))
        return;
    // The themes and the level name are set while m_creditsMap still refers to the world; the
    // reference is dropped after the switch.
    game->setMusicThemesOf(DynamicCast<World>(m_creditsMap.getObject()));
    game->setCurrentLevelName(game->getLevelPath(GameIds::CreditsLevelTag));
    game->switchToPreloadedMap(m_creditsMap, 0);
    m_creditsMap = ObjectRef();
    m_state = State_Done;
}

void EndGameSeq::spawnMedal() {
    Bor_EventShowBrizzleMedal medal;
    medal.m_boss = 1;
    medal.m_noTimeAttack = 1;
    medal.m_noGletAttack2 = 1;
    medal.m_noGletAttack4 = 1;
    endGameBroadcast(medal);
}

void EndGameSeq::switchToLevelEnding() {
    Bor_GameManager* game = endGameManager();
    game->switchToPreloadedMap(m_levelEndingMap, 0);
    // The map is live now. Clearing the reference keeps stop() from deleting it, and the credits
    // start loading while the ending plays.
    m_levelEndingMap = ObjectRef();
    preloadCredits();
}

// Does not check the current state. Normally the credits are already held from
// switchToLevelEnding(), and the next update() polls their load.
void EndGameSeq::launchCredits() {
    if (!m_creditsMap.isValid())
        preloadCredits();
    m_state = State_CreditsLoading;
}

void EndGameSeq::stop() {
    m_showMedal = 0;
    // Finished first: the movie's stop is heard again, and must not
    // preload the credits a second time.
    m_finished = 1;
    if (m_movieRequested) {
        m_movieRequested = 0;
        m_moviePlayer.stop();
    }
    // A valid reference here means a map that was preloaded but never switched to, for example
    // when the run is stopped during the fade.
    if (Bor_GameManager* game = endGameManager()) {
        if (m_levelEndingMap.isValid())
            game->deletePreloadedMap(m_levelEndingMap);
        if (m_creditsMap.isValid())
            game->deletePreloadedMap(m_creditsMap);
        game->setInputModeForGamePlay(1);
    }
    m_levelEndingMap = ObjectRef();
    m_creditsMap = ObjectRef();
}

} // namespace ZOK
