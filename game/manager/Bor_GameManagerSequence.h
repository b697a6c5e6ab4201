#pragma once
// The game manager's scripted transitions. Each kind exists once, as a
// member of Bor_GameManager; a trigger operation of the manager starts one
// and lists it, and the manager's frame updates the listed ones in order and
// drops those that set their finished flag.
//
// Some kinds here only record what their start was given: their runs come
// with the door sequences, and until then a started run stays listed until
// it is stopped or evicted. The victory sequence, the sequence-actor keeper
// and the fade and load are whole; so are the kinds with headers of their
// own (the teleport cheat, the restore after death, the checkpoint
// cut-scene, the bounce to another layer, the return of the teeth, the page
// change with an animation, the end of the game, the world map's unlock and
// teleport).
//
// Main thread only.
#include "core/container/Vector.h"
#include "core/file/Path.h"
#include "core/id/ObjectPath.h"
#include "core/id/ObjectRef.h"
#include "core/id/StringID.h"
#include "core/math/AABB.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "core/memory/Memory.h"
#include "core/types.h"
#include "engine/actors/Actor.h"
#include "engine/ui/UIMenuManager.h"

namespace ZOK {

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

// A short list of player references (at most four), each at most once.
class Bor_SequencePlayerList {
public:
    enum : u32 { Capacity = 4 };
    bool contains(ObjectRef player) const;
    // False when the player is there already or the list is full.
    bool add(ObjectRef player);
    void clear() { m_count = 0; }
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

// Hidden-area doors: the players entering are moved to the exit door.
class Bor_GameManagerSequenceHiddenArea : public Bor_GameManagerSequenceBase {
public:
    void start(ObjectRef entryDoor, ObjectRef exitDoor, f32 entryWaitTime, f32 waitTime);
    void addPlayerEntering(ObjectRef player);
    // The player is in its moving list.
    bool isPlayerInSequence(ObjectRef player) const override { return m_movingPlayers.contains(player); }

    ObjectRef m_entryDoor;
    ObjectRef m_exitDoor;
    f32 m_entryWaitTime = 0.f;
    f32 m_waitTime = 0.f;
    Bor_SequencePlayerList m_movingPlayers;
    u32 m_enteredCount = 0;
    u32 m_startCount = 0;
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

// Every player through a page door.
class Bor_GameManagerSequenceChangePage : public Bor_GameManagerSequenceBase {
public:
    void start(const Vec3d& exitPoint, const Vec3d& enterPoint, const Vec3d& finalPoint, int verticalEject,
               ActorRef triggerPlayer, ActorRef sourceDoor, ActorRef destinationDoor, ActorRef checkpoint, f32 waitTime,
               int useFade, int recordDoor);
    void addPlayer(ActorRef player);
    // The player is one of its travellers.
    bool isPlayerInSequence(ObjectRef player) const override { return m_travellers.contains(player); }
    i32 isAllArrived() const { return m_allArrived; }
    // The point the camera holds while the sequence plays: where the
    // travellers go.
    Vec2d getCameraPoint() const { return m_enterPoint.truncateTo2D(); }

    Vec3d m_exitPoint;
    Vec3d m_enterPoint;
    Vec3d m_finalPoint;
    i32 m_verticalEject = 0;
    ActorRef m_triggerPlayer;
    ActorRef m_sourceDoor;
    ActorRef m_destinationDoor;
    ActorRef m_checkpoint;
    f32 m_waitTime = 0.f;
    i32 m_useFade = 0;
    i32 m_recordDoor = 0;
    i32 m_allArrived = 0;
    Bor_SequencePlayerList m_travellers;
    u32 m_startCount = 0;
};

// Every player through a star gate.
class Bor_GameManagerSequenceStargate : public Bor_GameManagerSequenceBase {
public:
    void start(ActorRef gate, const Vec3d& position, f32 speed, f32 waitTime, f32 startRadius, f32 startAngleStep,
               f32 startDepthOffset, f32 approachTimeFactor, const Vec3d& cameraOffset);
    bool isPlayerInSequence(ObjectRef) const override { return true; }

    ActorRef m_gate;
    Vec3d m_position;
    f32 m_speed = 0.f;
    f32 m_waitTime = 0.f;
    f32 m_startRadius = 0.f;
    f32 m_startAngleStep = 0.f;
    f32 m_startDepthOffset = 0.f;
    f32 m_approachTimeFactor = 0.f;
    Vec3d m_cameraOffset;
    u32 m_startCount = 0;
};

// Players pulled through scale doors; every start adds one door run.
class Bor_GameManagerSequenceScaleDoor : public Bor_GameManagerSequenceBase {
public:
    struct DoorRun {
        ActorRef m_door;
        ActorRef m_player;
        f32 m_targetScale = 0.f;
        i32 m_group = 0;
        Vec2d m_exitPoint;
        f32 m_gatherTime = 0.f;
        f32 m_springStiffness = 0.f;
        f32 m_springDamping = 0.f;
    };

    void start(ActorRef door, ActorRef player, f32 targetScale, int group, const Vec2d& exitPoint, f32 gatherTime,
               f32 springStiffness, f32 springDamping);
    // The runs go with the sequence.
    void stop() override { m_runs.clear(); }
    bool isPlayerInSequence(ObjectRef) const override { return false; }

    Vector<DoorRun> m_runs;
};

// The bounce to another layer: Bor_GameManagerSequenceBounceToLayer.h.

// The players flown to the start of a time attack.
class Bor_GameManagerSequenceStartTimeAttack : public Bor_GameManagerSequenceBase {
public:
    void start(f32 flightDuration);
    bool isPlayerInSequence(ObjectRef) const override { return false; }

    f32 m_flightDuration = 0.f;
    u32 m_startCount = 0;
};

// Into the world map's room (1) or back out of it (0).
class Bor_GameManagerSequenceChangeRoom : public Bor_GameManagerSequenceBase {
public:
    void start(int enterRoom, ObjectRef door);
    bool isPlayerInSequence(ObjectRef) const override { return true; }
    // The room's last state: once the screen has cleared, leaving the room
    // shows the world recap (no level current on the map) and the "new"
    // panel; then finished, and the area's view released.
    void updateFadeToGame(f32 dt);
    ~Bor_GameManagerSequenceChangeRoom() override { m_prefetch.release(); }

    i32 m_enterRoom = 0;
    ObjectRef m_door;
    u32 m_startCount = 0;
    // The room's area loaded ahead while the screen is black.
    Bor_SequencePrefetch m_prefetch;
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
