#pragma once
// The game manager's scripted transitions. Each kind exists once, as a
// member of Bor_GameManager; a trigger operation of the manager starts one
// and lists it, and the manager's frame updates the listed ones in order and
// drops those that set their finished flag.
//
// The kinds with headers of their own: the teleport cheat, the restore after
// death, the checkpoint cut-scene, the bounce to another layer, the star
// gate, the time-attack start, the return of the teeth, the page change
// with an animation, the end of the game, the world map's unlock and
// teleport.
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Spline.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "engine/ui/UIMenuManager.h"
#include "gameplay/gameflow/PersistentGameData.h"

namespace ZOK {

class Bor_Player;
class Event;
class Player;
class View;

class Bor_GameManagerSequenceBase {
public:
    Bor_GameManagerSequenceBase() : m_finished(0) {}
    virtual ~Bor_GameManagerSequenceBase() {}

    // --- virtual operations, in slot order ---
    // Abandons the run now and undoes what it holds.
    virtual void stop() {}
    virtual void update(f32 dt) {}
    // The events the game manager forwards to listed sequences.
    virtual void onEvent(Event* event) {}
    // Not updated while the game is paused.
    virtual bool pausesWithGame() const { return true; }
    virtual bool isPlayerInSequence(ObjectRef player) const = 0;

    i32 isFinished() const { return m_finished; }
    void setFinished(int finished) { m_finished = finished ? 1 : 0; }

    ZOK_ENGINE_ALLOCATION()

protected:
    i32 m_finished;
};

class Bor_Player;

// The player of that index when it takes part in a sequence: active and
// not dead; null otherwise (and past the game manager's players).
Bor_Player* getSequencePlayer(u32 index);
// The current actor of that player slot when the player is active, not
// dying and the actor resolves; null otherwise.
Actor* getLivingPlayerActor(u32 slot);

// A short list of player references (at most four), each at most once.
class Bor_SequencePlayerList {
public:
    enum : u32 { Capacity = 4 };
    bool contains(ObjectRef player) const;
    // False when the player is there already or the list is full.
    bool add(ObjectRef player);
    void clear() { m_count = 0; }
    // The last entry moved into that place (order not kept).
    void removeSwapLast(u32 i) { m_players[i] = m_players[--m_count]; }
    u32 size() const { return m_count; }
    ObjectRef operator[](u32 i) const { return m_players[i]; }

private:
    ObjectRef m_players[Capacity];
    u32 m_count = 0;
};

// The area a sequence has loaded ahead while it waits for it: an actor
// whose AABBPrefetchComponent loads it, or a view of the sequence's own
// (while one exists every kind of view loads resources:
// World::m_loadResourcesMask is all bits). Released when the sequence is
// done with it, and at the latest when the sequence is destroyed.
class Bor_SequencePrefetch {
public:
    Bor_SequencePrefetch() {}
    ~Bor_SequencePrefetch() { release(); }
    Bor_SequencePrefetch(const Bor_SequencePrefetch&) = delete;
    Bor_SequencePrefetch& operator=(const Bor_SequencePrefetch&) = delete;

    // The actor's prefetch component is started (forceStart(1)).
    void setActor(ObjectRef actor);
    // Takes the view (created by View::createView), activates it and lets
    // every view load.
    void setView(View* view);
    // The actor's component stopped (forceStart(0)) and the reference
    // cleared; the view deactivated, the load mask back to 7 and the view
    // deleted.
    void release();

    ObjectRef getActor() const { return m_actor; }
    View* getView() const { return m_view; }

    // The box grown on each side by the main camera's extent per unit of
    // depth times the depth in front of the plane z 0 (behind it, or
    // without a main camera, the box as it is).
    static AABB widenForDepth(const AABB& box, f32 depth);

private:
    ObjectRef m_actor;
    View* m_view = nullptr; // owned
};

// The developer's faded checkpoint teleport:
// Bor_GameManagerSequenceTeleportCheat.h.

// Ends a level's exit: on Bor_EventSequenceFinished it goes back to the
// world map (the return flag) or to the gameplay screen of the target's
// world with the target and the three launch words, and finishes.
class Bor_GameManagerSequenceVictory : public Bor_GameManagerSequenceBase {
public:
    void setup(const ObjectPath& target, u32 launch0, u32 launch1, u32 launch2, int returnToWorldMap);
    void onEvent(Event* event) override;
    bool isPlayerInSequence(ObjectRef) const override { return true; }

    const ObjectPath& getTarget() const { return m_target; }
    const u32* getLaunchData() const { return m_launch; }
    i32 getReturnToWorldMap() const { return m_returnToWorldMap; }

private:
    ObjectPath m_target;
    u32 m_launch[3] = {0, 0, 0};
    i32 m_returnToWorldMap = 0;
};

// Hidden-area doors: the players that walk into the entry door are led to
// its entry point (or stopped where they are), the screen fades out, every
// living player is teleported to the exit door with the camera, the screen
// fades in and the players are led to the exit point. The run and its
// states: Bor_GameManagerSequenceHiddenArea.cpp.
class Bor_GameManagerSequenceHiddenArea : public Bor_GameManagerSequenceBase {
public:
    enum State : i32 { WaitForPlayersEntry = 0, FadeOut = 1, Wait = 2, FadeIn = 3 };
    // A player closer to its point than this (squared) has arrived.
    static constexpr f32 ArrivalDistanceSq = 1.f;

    // "WaitForPlayersEntry", "FadeOut", "Wait", "FadeIn"; "?" for a value that
    // is no state.
    static const char* stateName(State state);

    void start(ObjectRef entryDoor, ObjectRef exitDoor, f32 entryWaitTime, f32 waitTime);
    void addPlayerEntering(ObjectRef player);
    void update(f32 dt) override;
    // Every living player released and the fade cleared at once.
    void stop() override;
    // The player is in its moving list.
    bool isPlayerInSequence(ObjectRef player) const override { return m_movingPlayers.contains(player); }
    State getState() const { return m_state; }

    ObjectRef m_entryDoor;
    ObjectRef m_exitDoor;
    Bor_SequencePlayerList m_movingPlayers;
    State m_state = FadeOut;
    Vec2d m_entryPoint;
    Vec2d m_exitPoint;
    f32 m_timer = 0.f;
    f32 m_entryWaitTime = 3.f;
    f32 m_waitTime = 1.f;
    u32 m_enteredCount = 0;
    i32 m_stopPlayers = 0;

private:
    void queryDoorData(Actor* door);
    void updateMoving();
    void startFadeOut();
    void updateWaitForPlayersEntry(f32 dt);
    void updateFadeOut(f32 dt);
    void updateWait(f32 dt);
    void updateFadeIn(f32 dt);
};

// The level restored after every player died: Bor_GameManagerRestoreDeath.h.

// Keeps the actors spawned to play a sequence until each stops playing,
// then unregisters them from their scenes. Whether an actor still plays is
// asked of its sequence player through the query handed to it (none: no
// actor plays).
class Bor_GameManagerPlaySeqActor : public Bor_GameManagerSequenceBase {
public:
    typedef bool (*PlayingQuery)(const Actor* actor);
    struct Entry {
        ObjectRef m_scene;
        ActorRef m_actor;
    };

    void addActor(ObjectRef scene, ActorRef actor);
    // Keeps the pairs whose actor still plays; the others are unregistered
    // from their scene and removed (order kept). Finished once empty.
    void update(f32 dt) override;
    // Unregisters every actor from its scene (the pairs stay).
    void stop() override;
    bool isPlayerInSequence(ObjectRef) const override { return false; }

    const Vector<Entry>& getEntries() const { return m_entries; }
    void setPlayingQuery(PlayingQuery query) { m_playing = query; }

private:
    static void unregisterFromScene(const Entry& entry);

    Vector<Entry> m_entries;
    PlayingQuery m_playing = nullptr;
};

// The checkpoint cut-scene while the players save:
// Bor_GameManagerSequenceCheckpoint.h.

// Every player through a page door: the triggering player flown into the
// door alone for the grace time, then every other living player (pulled to
// the camera's edge first when off screen), the optional fade while the
// destination loads, the teleport onto the destination door, the exit
// with the eject forces and the shared player scale, the destination
// checkpoint reached and the door recorded as used. The run:
// Bor_GameManagerSequenceChangePage.cpp.
class Bor_GameManagerSequenceChangePage : public Bor_GameManagerSequenceBase {
public:
    enum State : i32 {
        FirstPlayerTravel = 0,
        AllPlayersTravel = 1,
        AllArrived = 2,
        FadeOut = 3,
        Teleported = 5,
        FadeIn = 6,
        Enter = 7,
        Done = 8,
        Idle = 9
    };
    // A destination that never loads is waited for this long (seconds)
    // behind the black screen.
    static constexpr f32 MaxLoadWait = 10.f;
    // The reward action of a door used for the first time.
    enum : u32 { RewardFirstUse = 22 };

    struct PlayerTravelInfo {
        ActorRef m_player;
        Spline m_path;
        f32 m_travelTime = 0.f;
        Vec3d m_moveDir;
        i32 m_arrived = 0;
        Vec2d m_ejectForce;
        i32 m_reached = 0;
        i32 m_wasDead = 0;
    };

    // "FirstPlayerTravel" ... "Idle"; "?" for a value that is no state.
    static const char* stateName(State state);

    void start(const Vec3d& exitPoint, const Vec3d& enterPoint, const Vec3d& finalPoint, int verticalEject,
               ActorRef triggerPlayer, ActorRef sourceDoor, ActorRef destinationDoor, ActorRef checkpoint, f32 waitTime,
               int useFade, int recordDoor);
    void addPlayer(ActorRef player);
    void update(f32 dt) override;
    void stop() override;
    // The player is one of its travellers.
    bool isPlayerInSequence(ObjectRef player) const override { return isActorOnList(ActorRef(player)); }
    i32 isAllArrived() const { return m_allArrived; }
    State getState() const { return m_state; }
    // The actor is the page change's leader: the player who entered the
    // door, while a page change runs.
    bool isLeader(const Actor* actor) const { return actor && m_state != Idle && m_triggerPlayer == ActorRef(actor); }
    // The point the camera holds while the sequence plays: where the
    // travellers go.
    Vec2d getCameraPoint() const { return m_enterPoint.truncateTo2D(); }
    u32 getTravellerCount() const { return m_travellerCount; }
    const PlayerTravelInfo& getTraveller(u32 i) const { return m_travellers[i]; }

    void initPlayerTravel(Bor_Player* player, PlayerTravelInfo& info);
    void updatePlayerTravel(f32 dt, PlayerTravelInfo& info);
    bool isActorOnList(ActorRef actor) const;

    ~Bor_GameManagerSequenceChangePage() override { clearPrefetch(); }

    ActorRef m_triggerPlayer;
    ActorRef m_sourceDoor;
    ActorRef m_destinationDoor;
    ActorRef m_checkpoint;
    Vec3d m_exitPoint;
    Vec3d m_enterPoint;
    Vec3d m_finalPoint;
    i32 m_verticalEject = 0;
    i32 m_allArrived = 0;
    State m_state = Idle;
    f32 m_waitTime = 0.f;
    i32 m_useFade = 0;
    i32 m_recordDoor = 0;
    i32 m_framesToWait = 0;
    // The source door's durable name when it is recorded (invalid: not).
    PackedObjectPath m_sourceDoorPath;
    i32 m_recordSourceDoor = 0;
    // Time spent behind the black screen waiting for the destination.
    f32 m_loadWait = 0.f;
    Bor_SequencePrefetch m_prefetch;

private:
    void changeState(State state);
    bool needWaitForPlayers() const;
    void sendEnter(Actor* actor) const;
    void updateTravellingState(f32 dt);
    void updateEnterState(f32 dt);
    void updateDone();
    void setPrefetch();
    void clearPrefetch() { m_prefetch.release(); }
    bool checkPrefetchFinished() const;
    void enterActions();
    void teleportActions();

    PlayerTravelInfo m_travellers[4];
    u32 m_travellerCount = 0;
};

// Every player through a star gate: Bor_GameManagerSequenceStargate.h.

// Players pulled through scale doors by a damped spring: into the door,
// rescaled inside, faded back in and pushed out to the exit point. A group
// door takes every living player along (those who did not walk in are
// pulled in when the gather timer runs out); several individual runs can
// play at once. The runs: Bor_GameManagerSequenceScaleDoor.cpp.
class Bor_GameManagerSequenceScaleDoor : public Bor_GameManagerSequenceBase {
public:
    enum RunState : i32 { Entering = 0, Exiting = 1, Done = 2 };
    enum EntryState : i32 { Outside = 0, PulledIn = 1, AtRest = 2, PushedOut = 3 };
    // An entry closer to its target than this (squared) comes to rest.
    static constexpr f32 RestDistanceSq = 0.1f;

    struct Entry {
        ActorRef m_player;
        i32 m_state = Outside;
    };
    struct DoorRun {
        i32 m_state = Entering;
        ActorRef m_door;
        Entry m_entries[4];
        u32 m_entryCount = 0;
        f32 m_gatherTimer = 0.f;
        Vec2d m_exitPoint;
        f32 m_targetScale = 0.f;
        i32 m_group = 0;
    };

    void start(ActorRef door, ActorRef player, f32 targetScale, int group, const Vec2d& exitPoint, f32 gatherTime,
               f32 springStiffness, f32 springDamping);
    void update(f32 dt) override;
    // Every player a run holds released and shown at once; the runs go.
    void stop() override;
    bool isPlayerInSequence(ObjectRef) const override { return false; }

    void setPlayerGoIn(DoorRun& run, ActorRef player);
    // One spring step of each entry, then the run's next state when every
    // entry is at rest.
    void updateDoorSeq(DoorRun& run, f32 dt);

    Vector<DoorRun> m_runs;
    f32 m_springStiffness = 100.f;
    f32 m_springDamping = 20.f;

private:
    // A run whose door is gone lets its players go, as stop does.
    static void releaseRun(DoorRun& run);
};

// The bounce to another layer: Bor_GameManagerSequenceBounceToLayer.h.

// The players flown to the start of a time attack:
// Bor_GameManagerSequenceStartTimeAttack.h.

// Into the world map's room (1) or back out of it (0).
class Bor_GameManagerSequenceChangeRoom : public Bor_GameManagerSequenceBase {
public:
    enum State : i32 { FadeBlack = 0, FadeToGame = 1 };
    // The load is waited for at most this long after the fade-out; its
    // notice shows from the second value on.
    static constexpr f32 MaxLoadWait = 10.f;
    static constexpr f32 LoadNoticeDelay = 2.f;
    // Half the side of the square loaded around the destination.
    static constexpr f32 PrefetchHalfExtent = 10.f;

    // Into the room (enterRoom 1, the door is the destination) or back to
    // the map's current level or world spot (0): the fade-out started, the
    // map's displays hidden when entering, the destination's area loaded by
    // a view and every active player stopped.
    void start(int enterRoom, ObjectRef door);
    void update(f32 dt) override;
    // The view released, the fade cleared at once, the load notice hidden,
    // every player's game mode switched and the living ones released.
    void stop() override;
    bool isPlayerInSequence(ObjectRef) const override { return true; }
    State getState() const { return m_state; }
    // The room's last state: once the screen has cleared, leaving the room
    // shows the world recap (no level current on the map) and the "new"
    // panel; then finished, and the area's view released.
    void updateFadeToGame(f32 dt);
    ~Bor_GameManagerSequenceChangeRoom() override { m_prefetch.release(); }

    i32 m_enterRoom = 0;
    ObjectRef m_door;
    State m_state = FadeBlack;
    // Time spent waiting for the load after the fade-out.
    f32 m_timer = 0.f;
    // The room's area loaded ahead while the screen is black.
    Bor_SequencePrefetch m_prefetch;

private:
    // Once black and loaded (or waited for long enough): the fade-in, every
    // player switched to the room's or the map's game mode and placed, the
    // camera teleported.
    void updateFadeBlack(f32 dt);
};

// The teeth handed back: Bor_GameManagerSequenceReturnTeeth.h.

// A fade to black, then a map load through the loading screen; no
// operation of the manager lists it.
class Bor_GameManagerSequenceFadeAndLoadMap : public Bor_GameManagerSequenceBase {
public:
    // Once the screen is black: finished, and the map of the tag loaded.
    void update(f32 dt) override;
    // The fade cleared at once.
    void stop() override;
    bool isPlayerInSequence(ObjectRef) const override { return true; }

    StringID m_mapTag; // invalid
};

// A page change played by an animation: Bor_GameManagerSequenceChangePageWithAnim.h.

// The end of the game: Bor_GameManagerSequenceEndGame.h.

// The world map's unlock and teleport: Bor_GameManagerSequenceWorldMap.h.

} // namespace ZOK
