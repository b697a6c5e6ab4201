/*
 * Two state machines for the world map, one that presents a completed level and opens paths, one
 * that moves the players to another spot. Both look up their actors again through references or
 * paths on each update, because an actor can disappear between two updates, and a lost one ends
 * the run through stop(). Questions to other objects travel as events whose fields are read back
 * straight after sending. The two meet in the teleport's stop(), which can start the unlock at the
 * destination.
 */
#include "game/manager/Bor_GameManagerSequenceWorldMap.h"

#include "core/Assert.h"
#include "core/math/AABB.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/View.h"
#include "engine/events/EventManager.h"
#include "engine/scene/SceneObjectPathUtils.h"
#include "engine/sound/MusicManager.h"
#include "engine/world/World.h"
#include "game/Bor_PersistentGameData.h"
#include "game/events/Bor_ScoreAndWorldMapEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "game/worldmap/Bor_WMContentUnlockComponent.h"
#include "gameplay/events/PlayerAndTargetEvents.h"

namespace ZOK {

namespace {

// The assertion does not replace a null test: the result can still be null, and the callers check
// it before use.
Bor_GameManager* wmSeqGame() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    return game;
}

// Callers pass an event from their own stack and read its answer fields as soon as this returns.
// With no event manager those fields keep the values they had before the call.
void wmSeqBroadcast(Event* event) {
    ZOK_ASSERT_MSG(EventManager::instance(), "the singletons record makes the event manager");
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(event);
}

// The actor of a just-completed spot, through the path the game manager
// keeps for it; `listed` tells an empty path (skipped) from a spot whose
// actor is gone.
Pickable* wmSeqSpotObject(const Bor_GameManager& game, const StringID& spot, bool& listed) {
    const ObjectPath path = game.getWMSpotObjectPath(spot);
    listed = !path.isEmpty();
    return listed ? SceneObjectPathUtils::getObjectFromAbsolutePath(path) : nullptr;
}

// The flag follows the request even when there is no indicator actor, so the teleport asks for the
// indicator once per wait rather than on each update.
void wmSeqShowWaitIndicator(Bor_GameManager& game, bool show) {
    if (Actor* indicator = DynamicCast<Actor>(game.m_loadNotificationActor.getObject())) {
        if (show)
            indicator->enable();
        else
            indicator->disable();
    }
    game.m_loadNotificationShown = show ? 1 : 0;
}

} // namespace

// --- unlock ---

typedef Bor_GameManagerSequenceWorldMapUnlock UnlockSeq;

const char* UnlockSeq::stateName(i32 state) {
    switch (state) {
    case State_Idle:
        return "Idle";
    case State_ScoreDelay:
        return "ScoreDelay";
    case State_ScoreShown:
        return "ScoreShown";
    case State_ContentUnlock:
        return "ContentUnlock";
    case State_OpeningPaths:
        return "OpeningPaths";
    case State_Done:
        return "Done";
    }
    return "Unknown";
}

// The just-completed list is not cleared on a valid start, so spots have to be added before the
// run is triggered. With a missing spot actor, stop() also throws that list away.
void UnlockSeq::start(const ActorRef& spot) {
    if (!spot.getActor()) {
        stop();
        return;
    }
    m_spot = spot;
    m_finished = 0;
    m_timer = ScoreDelay;
    m_state = State_ScoreDelay;
}

void UnlockSeq::update(f32 dt) {
    switch (m_state) {
    case State_ScoreDelay:
        updateScoreDelay(dt);
        break;
    case State_ScoreShown:
        updateScoreShown();
        break;
    case State_ContentUnlock:
        updateContentUnlock();
        break;
    case State_OpeningPaths:
        updateOpeningPaths();
        break;
    default:
        break;
    }
}

void UnlockSeq::updateScoreDelay(f32 dt) {
    // Clamped at 0 so that the test below has a firm end: with steps of 0.2 s the 0.5 s delay goes
    // to 0.3, 0.1 and 0, and the third update shows the score.
    m_timer = m_timer - dt > 0.f ? m_timer - dt : 0.f;
    // The spot is looked up before the timer is tested, so losing it during the delay ends the run
    // without waiting for the delay to pass.
    const Actor* spot = m_spot.getActor();
    if (!spot) {
        stop();
        return;
    }
    if (m_timer > 0.f)
        return;
    Bor_EventShowBrizzleToothScore show;
    show.m_show = 1;
    show.m_position = spot->getPos();
    wmSeqBroadcast(&show);
    Bor_GameManager* game = wmSeqGame();
    if (game)
        if (Bor_PersistentGameData_Universe* universe = game->getPersistentGameData()) {
            // Both stored counts are refreshed after the broadcast, so a listener reading them
            // while it handles the event still finds the earlier values.
            universe->m_worldMap.m_lastBrizzleCount =
                universe->computeBrizzleCount(&game->getCurrentLevelData(), game->getCurrentLevelTag());
            universe->m_worldMap.m_lastToothCount =
                universe->getTotalTakenToothCount(&game->getCurrentLevelData(), game->getCurrentLevelTag());
        }
    // Without a display that marks the event handled there is nobody to ask about being busy, so
    // the score state is skipped in this same update.
    if (show.m_handled)
        m_state = State_ScoreShown;
    else
        enterContentUnlock();
}

// Sends a fresh question on each update and stays in this state for as long as the answer is busy;
// no timer limits the wait.
void UnlockSeq::updateScoreShown() {
    Bor_EventFetchBrizzleToothScoreInfos fetch;
    wmSeqBroadcast(&fetch);
    if (fetch.m_busy)
        return;
    enterContentUnlock();
}

// The content-unlock actor is optional. Without it the paths are asked to open at once, in the
// update that left the score states.
void UnlockSeq::enterContentUnlock() {
    Bor_GameManager* game = wmSeqGame();
    if (Actor* unlock = game ? DynamicCast<Actor>(game->m_contentUnlockActor.getObject()) : nullptr) {
        unlock->enable();
        m_state = State_ContentUnlock;
        return;
    }
    startOpenPaths();
}

void UnlockSeq::updateContentUnlock() {
    Bor_GameManager* game = wmSeqGame();
    Actor* unlock = game ? DynamicCast<Actor>(game->m_contentUnlockActor.getObject()) : nullptr;
    if (!unlock) {
        startOpenPaths();
        return;
    }
    // The announcer holds the sequence while it talks.
    const auto* announcer = unlock->GetComponent<Bor_WMContentUnlockComponent>();
    // Only an announcer that has started and not yet finished holds the run. An actor without that
    // component, or with one that has not started by now, is disabled straight away.
    if (announcer && announcer->isStarted() && !announcer->isFinished()) {
        m_waitingForUnlock = 1;
        return;
    }
    unlock->disable();
    startOpenPaths();
    m_waitingForUnlock = 0;
}

void UnlockSeq::startOpenPaths() {
    Bor_GameManager* game = wmSeqGame();
    for (u32 i = 0; game && i < m_justCompletedCount; ++i) {
        bool listed = false;
        Pickable* spot = wmSeqSpotObject(*game, m_justCompleted[i].m_spot, listed);
        // A spot without a kept path is passed over and does not count as missing; only a path
        // that leads to no object does.
        if (!listed)
            continue;
        if (!spot) {
            stop();
            break;
        }
        Bor_EventWMOpenPaths open;
        spot->onEvent(&open);
    }
    m_state = State_OpeningPaths;
    if (game)
        game->onWorldMapBrizzlesEarned();
}

// The spots are asked again on each update and all of them must report open in the same one. If
// none has a path, nothing clears allOpened and the run ends on its first update here.
void UnlockSeq::updateOpeningPaths() {
    Bor_GameManager* game = wmSeqGame();
    bool allOpened = true;
    for (u32 i = 0; game && i < m_justCompletedCount; ++i) {
        bool listed = false;
        Pickable* spot = wmSeqSpotObject(*game, m_justCompleted[i].m_spot, listed);
        if (!listed)
            continue;
        if (!spot) {
            stop();
            return;
        }
        Bor_EventFetchWMOpenPaths fetch;
        spot->onEvent(&fetch);
        // The event is sent before this line, so each spot is still asked after an earlier one has
        // answered that it is closed.
        allOpened = allOpened && fetch.m_opened != 0;
    }
    if (!allOpened)
        return;
    m_state = State_Done;
    stop();
}

void UnlockSeq::stop() {
    m_finished = 1;
    m_state = State_Idle;
    m_spot = ActorRef();
    m_justCompletedCount = 0;
    m_waitingForUnlock = 0;
}

// The entries last until stop() or clearJustCompletedSpots(). Once the list is full a further spot
// is dropped without notice, and isJustCompletedSpot then answers false for it.
void UnlockSeq::setJustCompletedSpot(const StringID& spot, int worldOnly) {
    if (m_justCompletedCount >= MaxJustCompleted)
        return;
    m_justCompleted[m_justCompletedCount].m_spot = spot;
    m_justCompleted[m_justCompletedCount].m_worldOnly = worldOnly;
    ++m_justCompletedCount;
}

bool UnlockSeq::isJustCompletedSpot(const StringID& spot) const {
    for (u32 i = 0; i < m_justCompletedCount; ++i)
        if (m_justCompleted[i].m_spot == spot)
            return true;
    return false;
}

// A spot added first with flag 1 and again with flag 0 gives 1. A result of 0 does not tell an
// unlisted spot from one listed with 0; isJustCompletedSpot does.
i32 UnlockSeq::isJustCompletedSpotBWorldOnly(const StringID& spot) const {
    for (u32 i = 0; i < m_justCompletedCount; ++i)
        if (m_justCompleted[i].m_spot == spot)
            return m_justCompleted[i].m_worldOnly;
    return 0;
}

// --- teleport ---

typedef Bor_GameManagerSequenceWorldMapTeleport TeleportWMSeq;

const char* TeleportWMSeq::stateName(i32 state) {
    return state == State_FadeBlack ? "FadeBlack" : state == State_FadeToGame ? "FadeToGame" : "Unknown";
}

// The fade is requested before the destination is checked, and the stop() for a missing
// destination clears it again. If no view can be made the run still goes on, and updateFadeBlack
// then has no loading to wait for.
void TeleportWMSeq::start(const ActorRef& from, const ActorRef& to) {
    m_from = from;
    m_to = to;
    m_finished = 0;
    m_timer = 0.f;
    m_state = State_FadeBlack;
    if (MusicManager* music = MusicManager::instance())
        music->stop(2u, 1.f);
    Bor_GameManager* game = wmSeqGame();
    if (game) {
        const Bor_GameManagerConfig_Template* config = game->getTemplate();
        game->startFade(config ? config->m_worldMapTeleportFade : GameIds::DefaultFade, 0);
    }
    const Actor* destination = m_to.getActor();
    if (!destination) {
        stop();
        return;
    }
    View* view = m_prefetch.getView();
    if (!view) {
        view = View::createView("Bor_GameManagerSequenceWorldMapTeleport", 0, 1);
        if (!view)
            return;
    }
    const Vec2d at = destination->get2DPos();
    // A fixed square around the destination, not the actor's own bounds: for a spot at (30, 5) it
    // runs from (20, -5) to (40, 15) before widenForDepth.
    const Vec2d half(PrefetchHalfExtent, PrefetchHalfExtent);
    view->setTargetAABB(Bor_SequencePrefetch::widenForDepth(AABB(at - half, at + half), destination->getDepth()));
    m_prefetch.setView(view);
}

void TeleportWMSeq::update(f32 dt) {
    if (m_state == State_FadeBlack)
        updateFadeBlack(dt);
    else if (m_state == State_FadeToGame)
        updateFadeToGame(dt);
}

// Waits for black, then for the area, and does the whole jump in one update. The fade-in is
// requested before the players and the camera are moved, but all of it happens within this one
// call.
void TeleportWMSeq::updateFadeBlack(f32 dt) {
    Bor_GameManager* game = wmSeqGame();
    const Actor* destination = m_to.getActor();
    // Nothing is left to move to: the run ends here, and nothing below
    // may reach for the actor that is gone.
    if (!destination || !game) {
        stop();
        return;
    }
    if (!game->isFadeOutFinished())
        return;
    bool ready = true;
    if (const View* view = m_prefetch.getView()) {
        World* world = destination->getWorld();
        // An actor in no world has nothing to load and counts as ready. The limit is compared with
        // time spent black, since the fade-out returns earlier without touching the timer.
        ready = !world || world->isPhysicalReady(*view) || m_timer >= MaxLoadWait;
    }
    if (!ready) {
        m_timer += dt;
        // With steps of 0.5 s the fourth waiting update brings the timer to 2 s and shows the
        // indicator; the flag keeps later updates from enabling it again.
        if (m_timer >= WaitIndicatorDelay && !game->m_loadNotificationShown)
            wmSeqShowWaitIndicator(*game, true);
        return;
    }
    m_state = State_FadeToGame;
    game->stopFade(0);
    if (game->m_loadNotificationShown)
        wmSeqShowWaitIndicator(*game, false);
    for (u32 i = 0; i < game->getMaxPlayerCount(); ++i) {
        // Slots without a player, and players without a current actor, are passed over; the rest
        // each get their own event with the same target.
        Bor_Player* player = getSequencePlayer(i);
        if (Actor* actor = player ? player->getCurrentActorObject() : nullptr) {
            EventTeleportToActor teleport;
            teleport.m_target = m_to;
            actor->onEvent(&teleport);
        }
    }
    ZOK_ASSERT_MSG(CameraControllerManager::instance(), "the game's managers make the camera manager");
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->teleport(destination->getPos());
}

// A missing game manager ends the run as well, since no fade could then be asked about.
void TeleportWMSeq::updateFadeToGame(f32) {
    Bor_GameManager* game = wmSeqGame();
    if (!game || game->isFadeInFinished())
        stop();
}

void TeleportWMSeq::stop() {
    freePrefetch();
    Bor_GameManager* game = Bor_GameManager::get();
    if (game) {
        game->stopFade(1);
        if (game->m_loadNotificationShown)
            wmSeqShowWaitIndicator(*game, false);
        // The unlock receives m_to, so this has to come before the references are cleared below.
        // An unlock that is already listed is left to run on.
        if (game->m_seqWorldMapUnlock.m_startAfterTeleport && game->isPlayingSeq(&game->m_seqWorldMapUnlock) < 0)
            game->triggerWorldMapUnlockSequence(m_to);
    }
    m_from = ActorRef();
    m_to = ActorRef();
    m_finished = 1;
    m_timer = 0.f;
    // The resting state is the same value as the first running one, so m_finished, not m_state,
    // tells an ended run from a fresh one.
    m_state = State_FadeBlack;
}

} // namespace ZOK
