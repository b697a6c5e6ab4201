#pragma once
// The cinematic manager: coordinates the players and the camera with the
// cut-scene sequences. Made once by the game's hook object with the
// managers every game needs.
//   - Player locks nest (EventLockPlayers): only the outermost lock and
//     unlock reach the active players' actors; EventRevertToLastCheckpoint
//     drops every lock.
//   - controlCamera/releaseCamera nest: the outermost call takes the camera
//     subjects away from the camera director and gives them back.
//   - disableSequencePlayers/enableSequencePlayers nest: the outermost call
//     takes the players out of play and puts them back where they were.
//   - The sequence channels: names such as "NbPlayers_2" or "1_<identity>"
//     that sequence tracks carry, active or not for the current players.
// Others also read whether a cinematic plays.
//
// Main thread only.
#include "core/TemplateSingleton.h"
#include "core/container/SafeArray.h"
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/events/IEventListener.h"

namespace ZOK {

class Event;

class CinematicManager : public IEventListener, public TemplateSingleton<CinematicManager> {
public:
    static constexpr u32 MaxChannels = 4;

    // One player slot as a sequence found it.
    struct SequencePlayers {
        u32 m_wasActive = 0;
        Vec3d m_pos = Vec3d();
        f32 m_angle = 0.f;
        u32 m_wasDead = 0;
    };

    // Publishes the instance and listens for EventLockPlayers and
    // EventRevertToLastCheckpoint (when the event manager exists).
    CinematicManager();
    virtual ~CinematicManager();

    CinematicManager(const CinematicManager&) = delete;
    CinematicManager& operator=(const CinematicManager&) = delete;

    void onEvent(Event* event) override;

    // EventSequenceActorActivate to every active player's actor: flag 1
    // when activate is 0, else 0.
    void sendEventSequenceActorActivate(int activate);
    // EventSequenceActorPrepare to every active player's actor: (1, 100.0,
    // value) to lock, (0, 1.0, value) to unlock.
    void sendEventSequenceLosckInputs(int unlock, int value);

    // Channel numbers 0 to 3; the channels are recomputed at the next use.
    void resetPlayersChannels();
    // True for the invalid id; otherwise whether the channel is not among
    // the inactive ones.
    bool isActiveChannel(const StringID& channel);
    const Vector<StringID>& getInactiveChannels();
    const Vector<StringID>& getActiveChannels() const { return m_activeChannels; }
    void computeInactiveChannels();

    // The outermost call stops the camera sequence, takes every camera
    // subject away (kept) and puts the main view's camera in sequence mode.
    void controlCamera();
    // The outermost release gives the subjects that still exist back (the
    // main camera teleported to the first when teleportCamera is set) and
    // answers true; false for an inner release, and for a release with no
    // control held, which changes nothing.
    bool releaseCamera(int teleportCamera);
    // The outermost call takes the camera, saves and deactivates every
    // player and locks them (EventLockPlayers).
    void disableSequencePlayers();
    // The outermost call puts the saved players back (reactivated when
    // reactivate is set), restores or revives their dead state, unlocks
    // them and releases the camera.
    void enableSequencePlayers(int reviveDead, int reactivate);

    // Each saved player in use keeps its current actor's depth as its
    // saved depth (EventSequenceActorSaveZ).
    void saveSequencePlayersDepth();
    // The inactive-channel list is rebuilt at its next use.
    void markChannelsStale() { m_channelsDirty = 1; }

    // The players' ranks (0 = best) and the ranking flag that victory
    // cinematics read.
    void setPlayerRank(u32 slot, u32 rank) {
        if (slot < MaxChannels)
            m_playerRanks[slot] = rank;
    }
    u32 getPlayerRank(u32 slot) const { return slot < MaxChannels ? m_playerRanks[slot] : 0; }
    void setRanking(int ranking) { m_ranking = ranking ? 1 : 0; }
    i32 isRanking() const { return m_ranking; }

    u32 getPlayerLockCount() const { return m_lockCount; }
    void setPlayerLockCount(u32 count) { m_lockCount = count; }
    i32 getCameraControlCount() const { return i32(m_cameraControlCount); }
    void setCameraControlCount(i32 count) { m_cameraControlCount = u32(count); }
    u32 getSequencePlayersCount() const { return m_sequencePlayersCount; }
    const SafeArray<ObjectRef>& getSavedCameraSubjects() const { return m_savedCameraSubjects; }
    const Vector<SequencePlayers>& getSavedPlayers() const { return m_savedPlayers; }
    // The saved record of a slot in use, or null (a sequence's double of a
    // player writes where the player comes back).
    SequencePlayers* getSavedPlayer(u32 slot) {
        return slot < m_savedPlayers.size() && m_savedPlayers[slot].m_wasActive ? &m_savedPlayers[slot] : nullptr;
    }
    u32 getPlayerChannel(u32 slot) const { return slot < m_playerChannelCount ? m_playerChannels[slot] : slot; }
    i32 areChannelsDirty() const { return m_channelsDirty; }

    // A cinematic plays (the game's sequences set it).
    i32 isPlaying() const { return m_playing; }
    void setPlaying(int playing) { m_playing = playing ? 1 : 0; }

    ZOK_ENGINE_ALLOCATION()

private:
    u32 m_lockCount = 0;
    u32 m_playerRanks[MaxChannels] = {0, 1, 2, 3};
    i32 m_ranking = 0;
    u32 m_playerChannels[MaxChannels] = {0, 1, 2, 3};
    u32 m_playerChannelCount = MaxChannels;
    Vector<StringID> m_activeChannels;
    Vector<StringID> m_inactiveChannels;
    i32 m_channelsDirty = 1;
    Vector<SequencePlayers> m_savedPlayers;
    u32 m_sequencePlayersCount = 0;
    SafeArray<ObjectRef> m_savedCameraSubjects;
    u32 m_cameraControlCount = 0;
    i32 m_playing = 0;
    bool m_listening = false;
};

} // namespace ZOK
