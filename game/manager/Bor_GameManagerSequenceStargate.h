#pragma once
// Every player through a star gate. The living players gather on a ring of
// spots around the gate (each hero's star-gate state pulls him there and
// reports), take off together once the last has arrived and the wait has
// run, and fly spline legs from node to node along the children of each
// node's link component with the camera on their centre. A teleport node
// ends a leg behind a fade to black timed to end as the players arrive;
// once the area ahead is loaded (or waited for long enough) the flight
// goes on from the node linked to it with the fade back in. After the end
// point and the landing wait every hero falls out.
//
// The players are told what to do by Bor_EventStargateUse (stage 0 take
// position, 2 fly the path, 3 leave) and answer each finished stage with
// Bor_EventStargateStageFinished; a hero that leaves the flight (its state
// left, dead) answers with the left flag and is dropped.
//
// Legs are built once per leg per player into one kept spline; a frame of
// the flight allocates nothing. Main thread only, inside the game
// manager's update.
#include "core/container/Vector.h"
#include "core/id/ObjectRef.h"
#include "core/math/Spline.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameManagerSequence.h"

namespace ZOK {

class Bor_GameManagerSequenceStargate : public Bor_GameManagerSequenceBase {
public:
    enum StargateState : i32 { TakeOff = 0, Travel = 1 };
    // An entry's stage, as the sequence sees it.
    enum Stage : i32 { Stage_TakingPosition = 0, Stage_Finished = 1, Stage_Flying = 2 };
    // The stages named to the heroes.
    enum UseStage : i32 { Use_TakePosition = 0, Use_Fly = 2, Use_Leave = 3 };
    // An area ahead that never loads is waited for this long (seconds)
    // behind the black screen; then the flight goes on.
    static constexpr f32 MaxPrefetchWait = 10.f;
    // A leg has at most this many points: a chain of nodes that links back
    // on itself ends there (as a chain without an end point does).
    enum : u32 { MaxPathPoints = 64 };
    // The camera sequence: blend in, the focal angle (radians), the blend
    // out after the landing and on stop.
    static constexpr f32 CameraBlendIn = 0.05f;
    static constexpr f32 CameraFocale = 0.7853982f;
    static constexpr f32 CameraBlendOutLanded = 0.03f;
    static constexpr f32 CameraBlendOutStopped = 0.05f;

    struct ActorInfo {
        ActorRef m_actor;
        i32 m_stage = Stage_TakingPosition;
        Vec2d m_offset = Vec2d(0.f, 0.f); // the start spot minus the gate position
    };

    Bor_GameManagerSequenceStargate();

    void start(ActorRef gate, const Vec3d& position, f32 speed, f32 waitTime, f32 startRadius, f32 startAngleStep,
               f32 startDepthOffset, f32 approachTimeFactor, const Vec3d& cameraOffset);
    // Every active player (dying ones too) told to leave, the prefetch
    // released, the camera sequence stopped.
    void stop() override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    bool isPlayerInSequence(ObjectRef) const override { return true; }

    // The spot of entry index among the players collected (out), around
    // the gate at position.
    void calculateStartPosForPlayer(u32 index, const Actor* actor, const Vec3d& position, Vec3d& out) const;
    // The node after this one: the first linked child with a node
    // component, else the first linked child actor (an end point); none
    // for an actor that is neither a node nor the gate.
    Actor* getNextNode(const Actor* node) const;
    // The leg from the current node for that player (path replaced); with
    // advance the current node moves to the last node reached.
    void setPlayerSpline(Actor* actor, ActorInfo& info, int advance, Spline& path);

    StargateState getState() const { return m_state; }
    static const char* stateName(StargateState state) { return state == TakeOff ? "TakeOff" : "Travel"; }
    u32 getPlayerCount() const { return u32(m_players.size()); }
    const ActorInfo& getPlayer(u32 i) const { return m_players[i]; }
    ObjectRef getPrefetchActor() const { return m_prefetch.getActor(); }

    ActorRef m_gate;
    ActorRef m_currentNode;
    Vec3d m_gatePosition = Vec3d(0.f, 0.f, 0.f);
    f32 m_speed = 0.f;
    f32 m_timer = 0.f; // take-off and landing waits, seconds
    StargateState m_state = TakeOff;
    i32 m_tripEnded = 0;
    i32 m_fadeOutPending = 0;
    i32 m_fadeInPending = 0;
    f32 m_fadeDuration = 0.f; // seconds
    f32 m_fadeTimer = 0.f;    // seconds before the pending fade starts
    f32 m_waitTime = 2.f;
    f32 m_startRadius = 4.f;
    f32 m_startAngleStep = 0.3f; // radians
    f32 m_startDepthOffset = 3.f;
    f32 m_approachTimeFactor = 3.f;
    Vec3d m_cameraOffset = Vec3d(0.f, 0.f, 10.f);
    // Time flown since the take-off while some player flies, and time
    // waited behind the black screen for the area ahead (seconds).
    f32 m_flightTime = 0.f;
    f32 m_prefetchWait = 0.f;
    // Runs started, runs landed and the players of the last landing (the
    // closing report's).
    u32 m_startCount = 0;
    u32 m_landedCount = 0;
    u32 m_lastLandedPlayers = 0;

private:
    void setupPlayer(u32 index, Actor* actor, const Vec3d& position, f32 speed);
    void preparePlayersTrip();
    void updateTakeOff(f32 dt);
    void updateTravel(f32 dt);
    void updateFade(f32 dt);
    // True while the flight waits at the teleport node or has gone on from
    // its linked node; false when no node is linked to it.
    bool updateTeleport(f32 dt);
    void clearPrefetch() { m_prefetch.release(); }
    void findCurrentPrefetch();
    bool waitPrefetch() const;
    bool allPlayersAtStage(i32 stage) const;
    // The time of a leg of that length: no time at a speed of 0 or less.
    f32 legTime(f32 distance) const;

    Vector<ActorInfo> m_players;
    Bor_SequencePrefetch m_prefetch;
    Spline m_legPath; // kept, so that its points keep their capacity
};

} // namespace ZOK
