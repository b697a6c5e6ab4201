/*
 * Takes a checkpoint from the first touch to the end of its cut-scene by polling: update() asks
 * the walking players whether they have arrived, then asks the spawned sequence whether it still
 * plays. start() has to come before addPlayerSaving(), because it empties the list that the latter
 * fills. m_savingPlayers and m_arrived run in parallel, one index standing for the same player in
 * both. Actors are kept as references and resolved at each use, so one that vanishes during the
 * run is skipped and does not block it.
 */
#include "game/manager/Bor_GameManagerSequenceCheckpoint.h"

#include "core/Assert.h"
#include "core/id/ObjectPath.h"
#include "engine/actors/ActorsManager.h"
#include "engine/events/SequenceEvents.h"
#include "engine/scene/Scene.h"
#include "game/events/Bor_PlayerStateEvents.h"
#include "game/manager/Bor_GameManager.h"
#include "game/manager/Bor_Player.h"
#include "gameplay/events/GameplayEvents.h"
#include "gameplay/gameflow/CheckpointComponent.h"
#include "gameplay/sequence/SequencePlayerComponent.h"

namespace ZOK {

typedef Bor_GameManagerSequenceCheckpoint CheckpointSeq;

namespace {

Bor_GameManager* checkpointGame() {
    Bor_GameManager* game = Bor_GameManager::get();
    ZOK_ASSERT_MSG(game, "the game's hook object makes the game manager");
    return game;
}

void sendMoveToPoint(Actor* actor, const Vec2d& point) {
    Bor_EventMoveToPoint move;
    move.m_point = point;
    actor->onEvent(&move);
}

// The first play and resume() send this same State_Play control.
void playSequence(SequencePlayerComponent* player) {
    EventSequenceControl play;
    play.m_state = EventSequenceControl::State_Play;
    player->onEvent(&play);
}

} // namespace

const char* CheckpointSeq::stateName(State state) {
    return state == PlaySequence ? "PlaySequence" : "WaitForPlayersEntry";
}

// Forgets the previous run completely. The old cut-scene actor is only dropped as a reference
// here, not removed from its scene.
void CheckpointSeq::start(ObjectRef checkpoint, const Path& sequencePath, f32 waitTime) {
    m_state = WaitForPlayersEntry;
    m_sequencePath = sequencePath;
    m_checkpoint = checkpoint;
    m_timer = waitTime;
    m_sequenceActor = ActorRef();
    m_sequenceScene = ObjectRef();
    m_savingPlayers.clear();
    for (i32& arrived : m_arrived)
        arrived = 0;
    m_finished = 0;
    ++m_startCount;
}

Vec2d CheckpointSeq::getTargetPointForPlayer(u32 playerIndex) const {
    const Actor* checkpoint = DynamicCast<Actor>(m_checkpoint.getObject());
    if (!checkpoint)
        return Vec2d(0.f, 0.f);
    if (const CheckpointComponent* component = checkpoint->GetComponent<CheckpointComponent>())
        return component->getPlayerSpawnPos(playerIndex);
    return checkpoint->get2DPos();
}

void CheckpointSeq::addPlayerSaving(ObjectRef playerActor) {
    // A player who keeps touching the checkpoint stops here, so his walk is not ordered again.
    if (m_savingPlayers.contains(playerActor))
        return;
    Bor_GameManager* game = checkpointGame();
    if (!game)
        return;
    // 1.
    if (Player* player = game->getPlayerFromActor(playerActor, 1))
        if (Actor* actor = player->getCurrentActorObject()) {
            // The size before add() is the index the new entry gets: with two players listed the
            // third lands at 2, and m_arrived[2] is cleared for him. When add() refuses, he gets
            // no walk order and no flag is touched.
            const u32 entry = m_savingPlayers.size();
            if (m_savingPlayers.add(playerActor)) {
                sendMoveToPoint(actor, getTargetPointForPlayer(player->getIndex()));
                m_arrived[entry] = 0;
            }
        }
    // 2. The dead are led to their spots too (not listed).
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
        const Bor_Player* player = game->getBorPlayer(slot);
        // Dead here means active with zero hit points and no longer dying. This pass runs for each
        // newly touching player, so the dead may get the same order several times.
        if (!player || !player->isActive() || player->m_dying || player->m_hitPoints != 0)
            continue;
        Actor* actor = player->getCurrentActorObject();
        if (actor && actor->getRef() != playerActor)
            sendMoveToPoint(actor, getTargetPointForPlayer(slot));
    }
}

// Null covers both an actor that is gone and one without the component, so resume() does nothing
// before a cut-scene has been spawned.
SequencePlayerComponent* CheckpointSeq::sequencePlayer() const {
    const Actor* actor = m_sequenceActor.getActor();
    return actor ? actor->GetComponent<SequencePlayerComponent>() : nullptr;
}

void CheckpointSeq::resume() {
    if (SequencePlayerComponent* player = sequencePlayer())
        playSequence(player);
}

void CheckpointSeq::update(f32 dt) {
    if (m_state == WaitForPlayersEntry)
        updateWaitForPlayers(dt);
    else
        updatePlaySequence();
}

// The timer is clamped at zero: 0.1 left and a frame of 0.25 give 0, and the arrival check is
// skipped in that same frame. A wait time of 0 therefore goes on at the first update.
void CheckpointSeq::updateWaitForPlayers(f32 dt) {
    Bor_GameManager* game = checkpointGame();
    if (!game)
        return;
    // 1.
    m_timer = m_timer - dt > 0.f ? m_timer - dt : 0.f;
    // 2. Everybody on his spot, or the wait over.
    if (m_timer > 0.f) {
        bool everyone = true;
        for (u32 i = 0; i < m_savingPlayers.size(); ++i) {
            // Arrival is remembered: a player once on his spot is not asked again and is stopped
            // only once.
            if (m_arrived[i])
                continue;
            Actor* actor = ActorRef(m_savingPlayers[i]).getActor();
            if (!actor)
                continue; // gone: counts as there
            Bor_EventQueryReachedMoveToPoint query;
            actor->onEvent(&query);
            if (!query.m_reached) {
                everyone = false;
                // The loop goes on after a player who is still walking, so others who arrived in
                // this frame are stopped now.
                continue;
            }
            m_arrived[i] = 1;
            EventStopPlayer stop;
            stop.setStop(1);
            actor->onEvent(&stop);
        }
        // Having the listed players in place is not enough. With two active players and one listed
        // and arrived, 1 differs from 2 and the wait goes on until the other joins or the timer
        // ends; an empty list waits in the same way.
        if (!everyone || m_savingPlayers.size() != game->getNumActivePlayers())
            return;
    }
    // 3. The dead come back.
    for (u32 slot = 0; slot < game->getMaxPlayerCount(); ++slot) {
        Bor_Player* player = game->getBorPlayer(slot);
        // Reviving comes before the cut-scene is spawned, so the players are back when it starts.
        // Those still dying or without an actor are passed over.
        if (player && player->isActive() && player->isDead() && !player->m_dying && player->getCurrentActorObject())
            player->revive();
    }
    // 4.
    Actor* checkpoint = DynamicCast<Actor>(m_checkpoint.getObject());
    if (!checkpoint) {
        m_finished = 1;
        return;
    }
    playCutScene(checkpoint);
}

// The checkpoint must not be null; updateWaitForPlayers() has tested it. It gives the spawn its
// position and its scene.
void CheckpointSeq::playCutScene(Actor* checkpoint) {
    Bor_GameManager* game = checkpointGame();
    Scene* scene = checkpoint->getScene();
    ActorsManager* actors = ActorsManager::instance();
    ZOK_ASSERT_MSG(actors, "the singletons record makes the actors manager");
    Actor* spawned = actors && !m_sequencePath.isEmpty()
                         ? actors->spawnActor(checkpoint->getPos(), scene, m_sequencePath, 1, nullptr)
                         : nullptr;
    SequencePlayerComponent* player = spawned ? spawned->GetComponent<SequencePlayerComponent>() : nullptr;
    if (!player) {
        // Nothing to play: the actor goes at once (a retry would spawn one
        // every frame), the checkpoint is reached all the same.
        if (spawned && scene)
            scene->unregisterPickable(spawned, 1);
        if (game)
            game->onReachedCheckpoint(m_checkpoint, 1);
        // The release has to happen here, since m_state stays WaitForPlayersEntry on this branch
        // and updatePlaySequence() does not get to do it.
        releasePlayers();
        m_finished = 1;
        return;
    }
    // The checkpoint is bound to the "spawner" path before the play order, so the link is in place
    // when the sequence starts.
    player->forceLinkActorByObjectPath(ObjectPath("spawner"), m_checkpoint);
    playSequence(player);
    m_sequenceActor = ActorRef(spawned->getRef());
    // The scene is kept as a reference too, so that updatePlaySequence() can tell whether it still
    // exists before removing the actor from it.
    m_sequenceScene = scene ? scene->getRef() : ObjectRef();
    m_state = PlaySequence;
    if (game)
        game->onReachedCheckpoint(m_checkpoint, 1);
}

void CheckpointSeq::updatePlaySequence() {
    Actor* actor = m_sequenceActor.getActor();
    // An actor that vanished gives a null player, which counts as the end of the cut-scene: the
    // players are still released and the run finishes.
    const SequencePlayerComponent* player = sequencePlayer();
    if (player && player->isPlaying())
        return;
    if (actor && player)
        if (Scene* scene = DynamicCast<Scene>(m_sequenceScene.getObject()))
            scene->unregisterPickable(actor, 1);
    releasePlayers();
    m_finished = 1;
}

// Entries whose actor is gone are skipped. The list itself is kept until the next start(), so
// isPlayerInSequence() still answers true for these players afterwards.
void CheckpointSeq::releasePlayers() {
    for (u32 i = 0; i < m_savingPlayers.size(); ++i)
        if (Actor* actor = ActorRef(m_savingPlayers[i]).getActor()) {
            Bor_EventResetMoveToPoint reset;
            actor->onEvent(&reset);
        }
}

} // namespace ZOK
