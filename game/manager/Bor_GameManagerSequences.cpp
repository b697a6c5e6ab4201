// The game manager's list of running sequences, the operations that start
// them, the forwarding to listed ones and the queries built on the list.
#include "game/manager/Bor_GameManager.h"

#include "core/Assert.h"
#include "engine/events/Event.h"
#include "engine/ui/TRCManagerAdapter.h"
#include "engine/world/World.h"
#include "game/collectibles/Bor_AICageBehavior.h"
#include "game/events/Bor_LevelFlowEvents.h"
#include "game/events/Bor_RewardEvents.h"
#include "game/manager/Bor_GameIds.h"
#include "game/manager/Bor_GameManagerConfig_Template.h"
#include "game/manager/Bor_Player.h"
#include "game/manager/Bor_UIFadeScreenComponent.h"
#include "gameplay/gameflow/CinematicManager.h"

namespace ZOK {

// --- the list ---

int Bor_GameManager::setSequence(Bor_GameManagerSequenceBase* seq) {
    // Listing is idempotent: a sequence already present keeps its slot and nothing is stopped. The
    // returned slot is valid only for now, since an entry can be moved when the list is full.
    const int listed = isPlayingSeq(seq);
    if (listed >= 0)
        return listed;
    if (m_activeSequenceCount == MaxActiveSequences) {
        // The oldest goes: stopped, not finished; the last takes its slot.
        m_activeSequences[0]->stop();
        // If there were four slots holding A, B, C and D, adding E would stop A, move D to slot 0
        // and put E in slot 3, giving D, B, C, E. Slot order is therefore not start order.
        m_activeSequenceCount = MaxActiveSequences - 1;
        m_activeSequences[0] = m_activeSequences[m_activeSequenceCount];
    }
    m_activeSequences[m_activeSequenceCount] = seq;
    return int(m_activeSequenceCount++);
}

// Compares addresses, so it tells whether this very object is listed, not whether it is still
// running; a finished sequence counts until it is taken off. Slot 0 is a valid answer, which is
// why callers test against 0 and not for truth.
int Bor_GameManager::isPlayingSeq(const Bor_GameManagerSequenceBase* seq) const {
    for (u32 i = 0; i < m_activeSequenceCount; ++i)
        if (m_activeSequences[i] == seq)
            return int(i);
    return -1;
}

// The end-game sequence survives: it is not stopped, and it goes back into the emptied list, where
// it lands in slot 0. Whether it was listed has to be noted before the entries are cleared.
void Bor_GameManager::stopAllSequences() {
    const bool endGameListed = isPlayingSeq(&m_seqEndGame) >= 0;
    for (u32 i = 0; i < m_activeSequenceCount; ++i)
        if (m_activeSequences[i] != &m_seqEndGame)
            m_activeSequences[i]->stop();
    for (u32 i = 0; i < m_activeSequenceCount; ++i)
        m_activeSequences[i] = nullptr;
    m_activeSequenceCount = 0;
    if (endGameListed)
        setSequence(&m_seqEndGame);
}

void Bor_GameManager::forwardEventToSequences(Event* event) {
    // A sequence that finishes on the event stays listed until the walk.
    for (u32 i = 0; i < m_activeSequenceCount; ++i)
        m_activeSequences[i]->onEvent(event);
}

// --- triggers ---

void Bor_GameManager::onHiddenAreaReached(ObjectRef entryDoor, ObjectRef exitDoor, ObjectRef player) {
    // The first player to arrive starts the sequence and is then added by the code below like the
    // later ones.
    if (isPlayingSeq(&m_seqHiddenArea) < 0) {
        m_seqHiddenArea.start(entryDoor, exitDoor, m_template ? m_template->m_hiddenAreaEntryWaitTime : 3.f,
                              m_template ? m_template->m_hiddenAreaWaitTime : 1.f);
        setSequence(&m_seqHiddenArea);
    }
    // While a run is going, a player coming through another pair of doors is ignored, because the
    // run belongs to the doors it was started with.
    if (m_seqHiddenArea.m_entryDoor == entryDoor && m_seqHiddenArea.m_exitDoor == exitDoor)
        m_seqHiddenArea.addPlayerEntering(player);
}

void Bor_GameManager::triggerRestoreDeath(ObjectRef) {
    if (isPlayingSeq(&m_seqRestoreDeath) >= 0)
        return;
    m_seqRestoreDeath.start();
    setSequence(&m_seqRestoreDeath);
}

// A request during a run is dropped, not queued, so the running teleport keeps its target.
void Bor_GameManager::triggerTeleportCheat(u32 target) {
    if (isPlayingSeq(&m_seqTeleportCheat) >= 0)
        return;
    m_seqTeleportCheat.start(target);
    setSequence(&m_seqTeleportCheat);
}

// Reduces the value to 0 or 1. Switching off removes the listener here, and the call at the end
// then returns at once; switching on leaves the registration to that call.
void Bor_GameManager::setCheatTeleportsEnabled(int enabled) {
    m_cheatTeleportsEnabled = enabled ? 1 : 0;
    if (!m_cheatTeleportsEnabled && m_cheatInputListening) {
        removeInputListener(&m_cheatInput);
        m_cheatInputListening = 0;
    }
    updateCheatInput();
}

// Can be called repeatedly: the listening flag prevents a second registration. While there is no
// input manager nothing is changed, so a later call can still register the listener.
void Bor_GameManager::updateCheatInput() {
    if (!m_cheatTeleportsEnabled || m_cheatInputListening || !getInputManager())
        return;
    addCheatInputListener(&m_cheatInput);
    m_cheatInputListening = 1;
}

// The position in the action table gives the target, counted from 1: the action at index 2 asks
// for target 3, the map's first checkpoint. Other actions are ignored.
void Bor_GameManagerCheatInput::Receive(u32, f32, StringID const& action) {
    for (u32 i = 0; i < 4; ++i)
        if (action == GameIds::CheatTeleportActions[i]) {
            ZOK_ASSERT_MSG(Bor_GameManager::get(), "the game manager owns this listener");
            if (Bor_GameManager* game = Bor_GameManager::get())
                game->triggerTeleportCheat(i + 1);
            return;
        }
}

// One sequence serves all the players at the checkpoint. The first call starts it, and each call,
// the first included, adds its player. An actor that belongs to no player passes the hit-point
// test.
void Bor_GameManager::triggerCheckpointSequence(ObjectRef checkpoint, ObjectRef playerActor, const Path& cutScene) {
    // A dead player saves nothing.
    if (Player* player = getPlayerFromActor(playerActor, 0))
        if (static_cast<Bor_Player*>(player)->m_hitPoints == 0)
            return;
    if (isPlayingSeq(&m_seqCheckpoint) < 0) {
        m_seqCheckpoint.start(checkpoint, cutScene, m_template ? m_template->m_checkpointSequenceTime : 3.f);
        setSequence(&m_seqCheckpoint);
    }
    m_seqCheckpoint.addPlayerSaving(playerActor);
}

// Only the first call's points, doors, wait time and flags count. A call made while the page
// change is listed adds its player and leaves its other arguments unused.
void Bor_GameManager::triggerChangePageSequence(const Vec3d& exitPoint, const Vec3d& enterPoint,
                                                const Vec3d& finalPoint, int verticalEject, ObjectRef player,
                                                ActorRef sourceDoor, ActorRef destinationDoor, ActorRef checkpoint,
                                                f32 waitTime, int useFade, int recordDoor) {
    if (isPlayingSeq(&m_seqChangePage) >= 0) {
        m_seqChangePage.addPlayer(ActorRef(player));
        return;
    }
    m_seqChangePage.start(exitPoint, enterPoint, finalPoint, verticalEject, ActorRef(player), sourceDoor,
                          destinationDoor, checkpoint, waitTime, useFade, recordDoor);
    setSequence(&m_seqChangePage);
}

// One bounce at a time: a second player's request is dropped while the sequence is listed. The
// spread radius and angle step fall back to 2 and 0.3 without a template.
void Bor_GameManager::triggerBounceToLayer(Actor* bouncingPlayer, ObjectRef target, const Vec2d& targetOffset,
                                           f32 flightDuration) {
    if (isPlayingSeq(&m_seqBounceToLayer) >= 0)
        return;
    m_seqBounceToLayer.start(bouncingPlayer, target, targetOffset,
                             m_template ? m_template->m_bounceToLayerSpreadRadius : 2.f, flightDuration,
                             m_template ? m_template->m_bounceToLayerSpreadAngleStep : 0.3f);
    setSequence(&m_seqBounceToLayer);
}

void Bor_GameManager::triggerStartTimeAttackSequence(f32 flightDuration) {
    if (isPlayingSeq(&m_seqStartTimeAttack) >= 0)
        return;
    m_seqStartTimeAttack.start(flightDuration);
    setSequence(&m_seqStartTimeAttack);
}

// The fallback numbers follow the order of the template arguments: wait time 2, start radius 4,
// angle step 0.3, depth offset 3, approach time factor 3, camera offset (0, 0, 10). Both branches
// have to be kept in the same order.
void Bor_GameManager::triggerStargateSequence(ObjectRef gate, const Vec3d& position, f32 speed) {
    if (isPlayingSeq(&m_seqStargate) >= 0)
        return;
    if (m_template)
        m_seqStargate.start(ActorRef(gate), position, speed, m_template->m_stargateWaitTime,
                            m_template->m_stargateStartRadius, m_template->m_stargateStartAngleStep,
                            m_template->m_stargateStartDepthOffset, m_template->m_stargateApproachTimeFactor,
                            m_template->m_stargateCameraOffset);
    else
        m_seqStargate.start(ActorRef(gate), position, speed, 2.f, 4.f, 0.3f, 3.f, 3.f, Vec3d(0.f, 0.f, 10.f));
    setSequence(&m_seqStargate);
}

// Unlike the other triggers this one has no guard: start() is called each time, also while the
// sequence is listed, and the listing comes first. A repeated call keeps the same slot.
void Bor_GameManager::triggerScaleDoorSequence(ActorRef door, ActorRef player, f32 targetScale, int group,
                                               const Vec2d& exitPoint) {
    setSequence(&m_seqScaleDoor);
    m_seqScaleDoor.start(door, player, targetScale, group, exitPoint,
                         m_template ? m_template->m_scaleDoorGatherTime : 2.f,
                         m_template ? m_template->m_scaleDoorSpringStiffness : 100.f,
                         m_template ? m_template->m_scaleDoorSpringDamping : 20.f);
}

// Depends on m_changeRoomDoor having been set beforehand; without a valid door the request is
// ignored.
void Bor_GameManager::triggerChangeRoomSequence(int enterRoom) {
    if (!m_changeRoomDoor.isValid() || isPlayingSeq(&m_seqChangeRoom) >= 0)
        return;
    m_seqChangeRoom.start(enterRoom, m_changeRoomDoor);
    setSequence(&m_seqChangeRoom);
}

void Bor_GameManager::triggerReturnTeeth(Player* player, Actor* receiver) {
    if (isPlayingSeq(&m_seqReturnTeeth) >= 0)
        return;
    if (m_template)
        m_seqReturnTeeth.start(player, receiver, m_template->m_returnTeethOffsetA, m_template->m_returnTeethOffsetB,
                               m_template->m_returnTeethParam);
    else
        m_seqReturnTeeth.start(player, receiver, Vec3d(), Vec3d(), Vec2d(7.f, 1.5f));
    setSequence(&m_seqReturnTeeth);
}

void Bor_GameManager::triggerChangePageWithAnim(ActorRef door, ActorRef destination, ActorRef checkpoint,
                                                const StringID& anim, const Vec3d& target) {
    if (isPlayingSeq(&m_seqChangePageWithAnim) >= 0)
        return;
    m_seqChangePageWithAnim.start(door, destination, checkpoint, anim, target);
    setSequence(&m_seqChangePageWithAnim);
}

// The guard also covers endOfLevelReached, so a repeated trigger during the end sequence does not
// report the end of the level again. That report is made before the sequence starts.
void Bor_GameManager::triggerEndGameSequence(int value) {
    if (isPlayingSeq(&m_seqEndGame) >= 0)
        return;
    endOfLevelReached(1, 1);
    m_seqEndGame.start(value);
    setSequence(&m_seqEndGame);
}

// start() can end the run at once when the spot has no actor, yet the sequence is listed all the
// same. Until it is taken off the list, further triggers are ignored.
void Bor_GameManager::triggerWorldMapUnlockSequence(const ActorRef& spot) {
    if (isPlayingSeq(&m_seqWorldMapUnlock) >= 0)
        return;
    m_seqWorldMapUnlock.start(spot);
    setSequence(&m_seqWorldMapUnlock);
}

// The guard must come before start(), which would otherwise overwrite the references and timer of
// a teleport in progress.
void Bor_GameManager::triggerWorldMapTeleportSequence(const ActorRef& from, const ActorRef& to) {
    if (isPlayingSeq(&m_seqWorldMapTeleport) >= 0)
        return;
    m_seqWorldMapTeleport.start(from, to);
    setSequence(&m_seqWorldMapTeleport);
}

// --- forwarding ---

void Bor_GameManager::returnTeethThrowStart() {
    if (isPlayingSeq(&m_seqReturnTeeth) >= 0)
        m_seqReturnTeeth.startThrow();
}

void Bor_GameManager::returnTeethThrowFinished() {
    if (isPlayingSeq(&m_seqReturnTeeth) >= 0)
        m_seqReturnTeeth.throwFinished();
}

// The result tells the caller whether an end-game sequence was there to take the request: 1 when
// it was forwarded, 0 when nothing was done.
int Bor_GameManager::launchCredits() {
    if (isPlayingSeq(&m_seqEndGame) < 0)
        return 0;
    m_seqEndGame.launchCredits();
    return 1;
}

// The end sequence can only forbid pausing while it is listed; otherwise the answer is 1.
int Bor_GameManager::canPauseDuringEndSequence() const {
    if (isPlayingSeq(&m_seqEndGame) < 0)
        return 1;
    return m_seqEndGame.canPauseGame() ? 1 : 0;
}

// The direct stop() is needed because stopAllSequences leaves the end-game sequence running.
void Bor_GameManager::onRestartLevelDuringEndSequence() {
    // It stays listed until it finishes.
    if (isPlayingSeq(&m_seqEndGame) >= 0)
        m_seqEndGame.stop();
}

// --- queries ---

bool Bor_GameManager::isPlayerInSequence(ObjectRef player) const {
    for (u32 i = 0; i < m_activeSequenceCount; ++i)
        if (m_activeSequences[i]->isPlayerInSequence(player))
            return true;
    return false;
}

// Empty slots and inactive players are left out: with two active players, one of them dead, the
// result is 1 however many slots there are.
u32 Bor_GameManager::getNumDeadPlayers() const {
    u32 dead = 0;
    for (u32 i = 0; i < getMaxPlayerCount(); ++i) {
        Bor_Player* player = getBorPlayer(i);
        if (player && player->isActive() && player->isDead())
            ++dead;
    }
    return dead;
}

// Joining or leaving needs a quiet moment: no listed sequence, no cinematic holding players or
// camera, somebody alive, no system error on screen and no cage lock. A finished sequence that is
// still listed blocks it too.
bool Bor_GameManager::canOptInOptOut() const {
    if (m_activeSequenceCount)
        return false;
    ZOK_ASSERT_MSG(CinematicManager::instance(), "GameInterfaceManagers::create makes the cinematic manager");
    if (const CinematicManager* cinematics = CinematicManager::instance())
        if (cinematics->getPlayerLockCount() != 0 || cinematics->getCameraControlCount() > 0)
            return false;
    bool someoneAlive = false;
    for (u32 i = 0; i < getMaxPlayerCount() && !someoneAlive; ++i) {
        Bor_Player* player = getBorPlayer(i);
        // A player in the middle of dying does not count as alive here, although getNumDeadPlayers
        // does not look at m_dying.
        someoneAlive = player && player->isActive() && !player->isDead() && !player->m_dying;
    }
    if (!someoneAlive)
        return false;
    ZOK_ASSERT_MSG(TRCManagerAdapter::get(), "start-up makes the system-message manager");
    if (TRCManagerAdapter* trc = TRCManagerAdapter::get())
        if (trc->isDisplayingError())
            return false;
    return !Bor_AICageBehavior::s_globalLocksOptOut;
}

// While a page change is listed its arrival state alone decides, and a room change is not looked
// at. Otherwise a listed room change forbids the pause.
bool Bor_GameManager::canPauseWorldMap() const {
    if (isPlayingSeq(&m_seqChangePage) >= 0)
        return m_seqChangePage.isAllArrived() != 0;
    return isPlayingSeq(&m_seqChangeRoom) < 0;
}

// --- fades ---

Bor_UIFadeScreenComponent* Bor_GameManager::getUIFade() const {
    const Actor* actor = m_fadeScreenActor.getActor();
    return actor ? actor->GetComponent<Bor_UIFadeScreenComponent>() : nullptr;
}

// A result of 0 means there is no fade screen to use. Callers can ignore it, because the two
// finished queries then answer true and a sequence goes on without a fade.
i32 Bor_GameManager::startFade(const StringID& fade, int immediate) {
    Bor_UIFadeScreenComponent* component = getUIFade();
    if (!component)
        return 0;
    component->startFade(fade, immediate);
    return 1;
}

void Bor_GameManager::stopFade(int immediate) {
    if (Bor_UIFadeScreenComponent* component = getUIFade())
        component->stopFade(immediate);
}

namespace {

// A fade screen whose world does not run (the actor of a level preloaded
// behind the main menu, waiting to be switched to) is neither drawn nor
// advanced: its fade can never finish, so whoever waits for it would wait
// for ever, and the switch that would start its world never comes. An
// actor in no world is updated by whoever holds it.
bool fadeRuns(const Bor_UIFadeScreenComponent& component) {
    // Both flags are needed: a world that is active but has its update flag off does not advance
    // the fade either.
    const World* world = component.getWorld();
    return !world || (world->isActive() && world->getUpdateFlag());
}

} // namespace

// Sequences wait on this before they move anybody, so a missing or halted fade screen has to count
// as finished, or they would stay in their black state.
bool Bor_GameManager::isFadeOutFinished() const {
    const Bor_UIFadeScreenComponent* component = getUIFade();
    return !component || !fadeRuns(*component) || component->isFadeOutFinished();
}

// The same rule at the other end: the teleport sequences call stop() on this answer, and without
// it they would stay listed.
bool Bor_GameManager::isFadeInFinished() const {
    const Bor_UIFadeScreenComponent* component = getUIFade();
    return !component || !fadeRuns(*component) || component->isFadeInFinished();
}

// A stop event is handled before the fade is looked at, so its m_fade has no effect, and it ends
// whichever fade is showing, not one in particular.
void Bor_GameManager::triggerFxScreen(Bor_EventFxScreen* event) {
    if (!event)
        return;
    if (!event->m_start) {
        stopFade(0);
        return;
    }
    // Works on a copy, so the template's fade can take its place without changing the event.
    StringID fade = event->m_fade;
    if (fade == StringID("") && m_template)
        fade = m_template->m_fxScreenFade;
    startFade(fade, 0);
}

} // namespace ZOK
