/*
 * Holds players and camera still while sequences play and puts them back afterwards, using three
 * separate nesting counters for player locks, camera control and sequence players. Disabling the
 * sequence players takes the camera, saves each slot's state, deactivates the players and
 * broadcasts a lock that this manager also listens for; enabling them undoes this from the saved
 * records. Those records also feed the channel lists, which are built on demand from the players
 * taking part and their identities. Every disable, control or lock call needs its matching
 * counterpart, since only the return to zero restores anything.
 */
#include "gameplay/gameflow/CinematicManager.h"

#include <cctype>
#include <cstdio>

#include "core/Assert.h"
#include "engine/actors/Actor.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraControllerManager.h"
#include "engine/camera/ICameraController.h"
#include "engine/camera/View.h"
#include "engine/events/EventManager.h"
#include "engine/events/SequenceEvents.h"
#include "gameplay/ai/AIUtils.h"
#include "gameplay/events/CheckpointEvents.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/GameManager.h"
#include "gameplay/gameflow/GameManagerConfig_Template.h"
#include "gameplay/gameflow/Player.h"

namespace ZOK {

namespace {

// Compares without regard to case. Checking the lengths first keeps the index within both strings,
// and the cast to unsigned char is needed because tolower is undefined for negative char values.
bool cinematicSameName(const String8& a, const String8& b) {
    if (a.getLen() != b.getLen())
        return false;
    const char* x = a.cStr();
    const char* y = b.cStr();
    for (u32 i = 0; i < a.getLen(); ++i)
        if (std::tolower(static_cast<unsigned char>(x[i])) != std::tolower(static_cast<unsigned char>(y[i])))
            return false;
    return true;
}

void cinematicAddOnce(Vector<StringID>& list, const StringID& id) {
    for (const StringID& known : list)
        if (known == id)
            return;
    list.push_back(id);
}

// Channel 1 with the name "abc" gives the id of "1_abc". The text is cut at 95 characters, so
// longer names differing only after that point would share an id.
StringID cinematicPlayerChannel(u32 channel, const String8& name) {
    char text[96];
    std::snprintf(text, sizeof(text), "%u_%s", channel, name.cStr());
    return StringID(text);
}

// The active player's actor of the slot, or null.
Actor* cinematicActivePlayerActor(const GameManager& game, u32 slot) {
    const Player* player = game.getPlayer(slot);
    return player && player->isActive() ? player->getCurrentActorObject() : nullptr;
}

// Locks inputs but leaves the deactivate flag at 0, since the sequence calls send
// EventSequenceActorActivate to the actors themselves.
void cinematicBroadcastLock(int lock) {
    EventLockPlayers locks;
    locks.setLock(lock);
    locks.setDeactivateActors(0);
    locks.setLockInputs(1);
    locks.setInputOption(0);
    ZOK_ASSERT_MSG(EventManager::instance(), "the record makes the event manager");
    if (EventManager* events = EventManager::instance())
        events->broadcastEvent(&locks);
}

// The main view's camera, or null.
Camera* cinematicMainCamera() { return View::m_mainView ? View::m_mainView->getCamera() : nullptr; }

} // namespace

CinematicManager::CinematicManager() {
    setInstance(this);
    if (EventManager* events = EventManager::instance()) {
        events->registerEvent(EventLockPlayers::GetClassCRCStatic(), this);
        events->registerEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
        // Remembers that the registration took place, so the destructor unregisters only what was
        // registered here.
        m_listening = true;
    }
}

CinematicManager::~CinematicManager() {
    if (m_listening)
        if (EventManager* events = EventManager::instance()) {
            events->unregisterEvent(EventLockPlayers::GetClassCRCStatic(), this);
            events->unregisterEvent(EventRevertToLastCheckpoint::GetClassCRCStatic(), this);
        }
    clearInstance(this);
}

void CinematicManager::onEvent(Event* event) {
    if (DynamicCast<EventRevertToLastCheckpoint>(event)) {
        // Drops the locks without sending any unlock to the actors. Unlock events that arrive
        // later for those locks find the count at 0 and are ignored.
        m_lockCount = 0;
        return;
    }
    const EventLockPlayers* locks = DynamicCast<EventLockPlayers>(event);
    if (!locks)
        return;
    if (locks->getLock()) {
        // Lock, lock, unlock, unlock takes the count through 1, 2, 1 and 0, and only the first and
        // last events reach the actors. The outermost lock's flags decide what is held and the
        // final unlock's flags what is released, so the two should carry the same flags; those of
        // inner events are not looked at.
        if (m_lockCount == 0) {
            if (locks->getDeactivateActors())
                sendEventSequenceActorActivate(0);
            if (locks->getLockInputs())
                sendEventSequenceLosckInputs(0, locks->getInputOption());
        }
        ++m_lockCount;
        return;
    }
    // An unlock with no lock held must stop here, as decrementing the unsigned count would wrap it
    // to 4294967295.
    if (m_lockCount == 0)
        return;
    if (--m_lockCount == 0) {
        if (locks->getDeactivateActors())
            sendEventSequenceActorActivate(1);
        if (locks->getLockInputs())
            sendEventSequenceLosckInputs(1, locks->getInputOption());
    }
}

void CinematicManager::sendEventSequenceActorActivate(int activate) {
    const GameManager* game = GameManager::instance();
    if (!game)
        return;
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot)
        if (Actor* actor = cinematicActivePlayerActor(*game, slot)) {
            // Built afresh for each actor, so a change made by one actor's handler does not carry
            // over to the next.
            EventSequenceActorActivate held;
            held.m_active = activate ? 0 : 1;
            actor->onEvent(&held);
        }
}

void CinematicManager::sendEventSequenceLosckInputs(int unlock, int value) {
    const GameManager* game = GameManager::instance();
    if (!game)
        return;
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot)
        if (Actor* actor = cinematicActivePlayerActor(*game, slot)) {
            EventSequenceActorPrepare prepare;
            prepare.m_prepare = unlock ? 0 : 1;
            prepare.m_factor = unlock ? 1.f : 100.f;
            prepare.m_revive = value;
            actor->onEvent(&prepare);
        }
}

void CinematicManager::resetPlayersChannels() {
    for (u32 i = 0; i < MaxChannels; ++i)
        m_playerChannels[i] = i;
    m_playerChannelCount = MaxChannels;
    // Only getInactiveChannels, directly or through isActiveChannel, acts on this flag;
    // getActiveChannels keeps returning the list as last built.
    m_channelsDirty = 1;
}

void CinematicManager::computeInactiveChannels() {
    m_inactiveChannels.clear();
    const GameManager* game = GameManager::instance();
    // Without a game manager n is 0, so none of the loops run and the lambda, which uses game
    // unchecked, is not called.
    const u32 n = game ? game->getMaxPlayerCount() : 0;
    // During a sequence the players are deactivated: their saved records
    // say who takes part.
    auto takesPart = [&](u32 slot) {
        const Player* player = game->getPlayer(slot);
        if (!player)
            return false;
        return player->isActive() || (slot < u32(m_savedPlayers.size()) && m_savedPlayers[slot].m_wasActive);
    };
    u32 count = 0;
    for (u32 slot = 0; slot < n; ++slot)
        count += takesPart(slot) ? 1u : 0u;
    for (u32 players = 1; players <= n; ++players) {
        // With four slots and two players taking part, "NbPlayers_1", "NbPlayers_3" and
        // "NbPlayers_4" become inactive and "NbPlayers_2" is left out. With nobody taking part all
        // four are inactive.
        if (players == count)
            continue;
        char text[32];
        std::snprintf(text, sizeof(text), "NbPlayers_%u", players);
        cinematicAddOnce(m_inactiveChannels, StringID(text));
    }
    const GameManagerConfig_Template* config = game ? game->getConfig() : nullptr;
    for (u32 slot = 0; slot < n; ++slot) {
        if (!game->getPlayer(slot))
            continue;
        const PlayerIDInfo* identity = game->getPlayerIDInfoFromPlayerIndex(slot);
        const bool part = takesPart(slot);
        if (!config)
            continue;
        // A slot taking part keeps just the channel of its own identity: for slot 0 on channel 0
        // playing A among the names A, B and C, "0_B" and "0_C" are listed. A player not taking
        // part has all its names listed.
        for (const String8& name : config->getPlayerIDNames()) {
            if (part && identity && cinematicSameName(identity->getId(), name))
                continue;
            cinematicAddOnce(m_inactiveChannels, cinematicPlayerChannel(getPlayerChannel(slot), name));
        }
    }
    // One entry per slot, so the index is the slot number. A slot without a player gets an invalid
    // id, while an existing player gets its channel even when not taking part.
    m_activeChannels.resize(n);
    for (u32 slot = 0; slot < n; ++slot) {
        const PlayerIDInfo* identity = game->getPlayer(slot) ? game->getPlayerIDInfoFromPlayerIndex(slot) : nullptr;
        if (!game->getPlayer(slot))
            m_activeChannels[slot] = StringID();
        else
            m_activeChannels[slot] =
                cinematicPlayerChannel(getPlayerChannel(slot), identity ? identity->getId() : String8());
    }
    m_channelsDirty = 0;
}

const Vector<StringID>& CinematicManager::getInactiveChannels() {
    // An empty list is rebuilt too, so a result computed before the game manager existed is not
    // kept.
    if (m_channelsDirty || m_inactiveChannels.empty())
        computeInactiveChannels();
    return m_inactiveChannels;
}

// Works by exclusion: a name that was not put in the inactive list, even an unknown one, counts as
// active.
bool CinematicManager::isActiveChannel(const StringID& channel) {
    if (!channel.isValid())
        return true;
    for (const StringID& inactive : getInactiveChannels())
        if (inactive == channel)
            return false;
    return true;
}

void CinematicManager::saveSequencePlayersDepth() {
    const GameManager* game = GameManager::instance();
    for (u32 slot = 0; game && slot < u32(m_savedPlayers.size()); ++slot) {
        SequencePlayers& saved = m_savedPlayers[slot];
        const Player* player = game->getPlayer(slot);
        const Actor* actor = saved.m_wasActive && player ? player->getCurrentActorObject() : nullptr;
        // Only the depth is replaced; x, y and the angle stay as disableSequencePlayers saved
        // them, and enableSequencePlayers later applies the mixed position.
        if (actor)
            saved.m_pos.z = actor->getDepth();
    }
}

void CinematicManager::controlCamera() {
    // Only the outermost call empties the saved list; the steps below run for inner calls too.
    // Subjects registered since the outer call are therefore taken away as well and join the list
    // for the final release.
    if (++m_cameraControlCount == 1)
        m_savedCameraSubjects.clear();
    CameraControllerManager* cameras = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(cameras, "the start-up makes the camera director");
    if (cameras) {
        cameras->stopCameraSequence(1.f);
        // Every subject is kept before any goes: removing the last player
        // subject empties the director's whole list, the other subjects
        // with it.
        const u32 first = u32(m_savedCameraSubjects.size());
        // If an outer call saved two subjects and one more was registered since, first is 2 here
        // and the loop below unregisters index 2 alone, not the two already gone.
        const u32 count = cameras->getSubjectListCount();
        for (u32 i = 0; i < count; ++i) {
            CameraControllerSubject subject;
            cameras->getSubjectByIndex(i, subject);
            m_savedCameraSubjects.push_back(subject.m_ref);
        }
        for (u32 i = first; i < u32(m_savedCameraSubjects.size()); ++i)
            cameras->unregisterSubject(m_savedCameraSubjects[i]);
    }
    if (Camera* camera = cinematicMainCamera()) {
        camera->setNearPlaneForced(1);
        camera->setRendererValue(0, 0.f);
    }
}

bool CinematicManager::releaseCamera(int teleportCamera) {
    // Without a control held there is nothing to release: an unsigned count
    // taken below 0 would never come back to 0.
    if (m_cameraControlCount == 0)
        return false;
    if (--m_cameraControlCount > 0)
        return false;
    CameraControllerManager* cameras = CameraControllerManager::instance();
    ZOK_ASSERT_MSG(cameras, "the start-up makes the camera director");
    bool first = true;
    for (u32 i = 0; cameras && i < m_savedCameraSubjects.size(); ++i) {
        const ObjectRef ref = m_savedCameraSubjects[i];
        Actor* actor = AIUtils::getActor(ref);
        // Subjects whose actor no longer exists are skipped, so the teleport goes to the first
        // surviving one, which need not be the first saved.
        if (!actor)
            continue;
        cameras->registerSubject(ref, 1.f, 1, 0, 0);
        if (first && teleportCamera)
            if (ICameraController* main = cameras->getMainCameraController())
                main->teleport(actor->getPos());
        first = false;
        cameras->requestSubjectsRefresh();
    }
    m_savedCameraSubjects.clear();
    if (Camera* camera = cinematicMainCamera()) {
        camera->setRendererValue(0, 0.f);
        camera->setNearPlaneForced(0);
    }
    return true;
}

void CinematicManager::disableSequencePlayers() {
    if (m_sequencePlayersCount++ != 0)
        return;
    // Taken while the players are still active, so the subject list is saved as it stood before
    // any of them is deactivated.
    controlCamera();
    GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "sequences play under the game manager");
    if (!game)
        return;
    const u32 n = game->getMaxPlayerCount();
    m_savedPlayers.resize(n);
    for (u32 slot = 0; slot < n; ++slot) {
        SequencePlayers& saved = m_savedPlayers[slot];
        // Starts from default values, so a slot that was inactive or had no actor does not hold an
        // earlier sequence's data.
        saved = SequencePlayers();
        Player* player = game->getPlayer(slot);
        // Activity, pose and dead state must all be read before deactivatePlayer below; afterwards
        // the slot would look inactive and enableSequencePlayers would skip it.
        saved.m_wasActive = player && player->isActive() ? 1u : 0u;
        Actor* actor = saved.m_wasActive ? player->getCurrentActorObject() : nullptr;
        if (actor) {
            saved.m_pos = actor->getPos();
            saved.m_angle = actor->getAngle();
            saved.m_wasDead = player->isDead() ? 1u : 0u;
            EventSequenceActorActivate held;
            held.m_active = 1;
            actor->onEvent(&held);
        }
        game->deactivatePlayer(slot);
    }
    cinematicBroadcastLock(1);
    game->onDisableSequencePlayers();
}

void CinematicManager::enableSequencePlayers(int reviveDead, int reactivate) {
    if (m_sequencePlayersCount == 0)
        return;
    if (--m_sequencePlayersCount != 0 || m_savedPlayers.empty())
        return;
    GameManager* game = GameManager::instance();
    ZOK_ASSERT_MSG(game, "sequences play under the game manager");
    for (u32 slot = 0; game && slot < u32(m_savedPlayers.size()); ++slot) {
        const SequencePlayers& saved = m_savedPlayers[slot];
        Player* player = game->getPlayer(slot);
        if (!saved.m_wasActive || !player || player->getRegisteredActors().empty())
            continue;
        // Activation may change the current actor, so it is read on both sides: the one current
        // afterwards receives the saved pose, and the one current before receives the release
        // event.
        Actor* before = player->getCurrentActorObject();
        if (reactivate)
            game->activatePlayer(slot);
        Actor* after = player->getCurrentActorObject();
        if (before && after) {
            after->setPos(saved.m_pos);
            after->setAngle(saved.m_angle);
            EventSequenceActorActivate released;
            released.m_active = 0;
            before->onEvent(&released);
        }
        const bool dead = player->isDead() != 0;
        // With reviveDead set, a dead player is toggled alive and a living one left alone.
        // Otherwise the toggle happens only on a mismatch: saved as dead but alive now gives false
        // != true, so the player becomes dead again.
        if (reviveDead ? dead : dead != (saved.m_wasDead != 0))
            player->toggleDeadMode();
    }
    // Must follow the loop, which reads the records by reference. From here on only players that
    // are really active count as taking part in the channels.
    m_savedPlayers.clear();
    if (CameraControllerManager* cameras = CameraControllerManager::instance())
        cameras->requestSubjectsRefresh();
    // Sent after the reactivation, because the input unlock goes only to the actors of active
    // players.
    cinematicBroadcastLock(0);
    // Comes after the saved positions are restored, since the camera teleports to where the first
    // subject's actor stands at this moment.
    releaseCamera(1);
}

} // namespace ZOK
