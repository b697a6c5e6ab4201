#pragma once
// The cut-scene of a checkpoint that the players reach together: every
// player who touches it walks to his own spot at it, dead players are led
// there too, and once everybody stands in place (or the wait runs out) the
// dead are revived, the cut-scene actor is spawned at the checkpoint and
// played, and the checkpoint is reached with force. The players are
// released when the cut-scene ends.
//
// A cut-scene template whose actor has no sequence player, or a spawn that
// fails, plays nothing: the checkpoint is still reached and the players
// released at once.
//
// Main thread only, inside the game manager's update and its triggers.
#include "core/file/Path.h"
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameManagerSequence.h"

namespace ZOK {

class SequencePlayerComponent;

class Bor_GameManagerSequenceCheckpoint : public Bor_GameManagerSequenceBase {
public:
    enum State : i32 { WaitForPlayersEntry = 0, PlaySequence = 1 };

    void start(ObjectRef checkpoint, const Path& sequencePath, f32 waitTime);
    // The player's actor is led to its spot (once); dead players are led
    // to theirs too.
    void addPlayerSaving(ObjectRef playerActor);
    // The cut-scene told to play on.
    void resume();
    void update(f32 dt) override;
    // The cut-scene actor is left alone.
    void stop() override {}
    // The player is in its saving list.
    bool isPlayerInSequence(ObjectRef player) const override { return m_savingPlayers.contains(player); }

    // The checkpoint's spawn spot for that player index; its position when
    // it has no checkpoint component; zero when it is gone.
    Vec2d getTargetPointForPlayer(u32 playerIndex) const;

    State getState() const { return m_state; }
    f32 getTimer() const { return m_timer; }
    ObjectRef getCheckpoint() const { return m_checkpoint; }
    const Path& getSequencePath() const { return m_sequencePath; }
    const Bor_SequencePlayerList& getSavingPlayers() const { return m_savingPlayers; }
    bool hasArrived(u32 entry) const { return entry < Bor_SequencePlayerList::Capacity && m_arrived[entry] != 0; }
    ActorRef getSequenceActor() const { return m_sequenceActor; }
    static const char* stateName(State state);
    // Runs started (the closing report's).
    u32 m_startCount = 0;

private:
    void updateWaitForPlayers(f32 dt);
    void updatePlaySequence();
    void playCutScene(Actor* checkpoint);
    void releasePlayers();
    SequencePlayerComponent* sequencePlayer() const;

    Bor_SequencePlayerList m_savingPlayers;
    i32 m_arrived[Bor_SequencePlayerList::Capacity] = {};
    Path m_sequencePath;
    ObjectRef m_checkpoint;
    ActorRef m_sequenceActor;
    ObjectRef m_sequenceScene;
    f32 m_timer = 0.f;
    State m_state = WaitForPlayersEntry;
};

} // namespace ZOK
