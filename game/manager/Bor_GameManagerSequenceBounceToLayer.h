#pragma once
// The bounce to another depth layer, for the players left behind: when a
// bouncer throws one hero onto another layer (the hero's own state flies
// him), every other living player is detached, stopped, trailed in white
// and faded out, flown on a three-point path through the bouncer's
// position to a spot fanned out around the target, and shown again on
// arrival. The game manager's current scene becomes the target's.
//
// Nothing is allocated after start: each path keeps its three points in
// place. Main thread only, inside the game manager's update.
#include "core/id/ObjectRef.h"
#include "core/math/Spline.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "game/manager/Bor_GameManagerSequence.h"

namespace ZOK {

class Bor_GameManagerSequenceBounceToLayer : public Bor_GameManagerSequenceBase {
public:
    enum : u32 { MaxCarried = 4 };

    struct PlayerInfo {
        ActorRef m_actor;
        Spline m_path; // three points: the start, the bouncer, the landing spot
        Vec3d m_startPos = Vec3d(0.f, 0.f, 0.f);
    };

    // The other living players are sent on their way (at most four). The
    // game manager gives its configuration's spread radius and angle step.
    void start(Actor* bouncingPlayer, ObjectRef target, const Vec2d& targetOffset, f32 spreadRadius, f32 flightDuration,
               f32 spreadAngleStep);
    void update(f32 dt) override;
    // Releases and shows the players where they are; not finished.
    void stop() override { restorePlayers(); }
    bool isPlayerInSequence(ObjectRef) const override { return false; }

    // The landing spot of carried entry i among the entries so far.
    Vec3d getTargetPoint(u32 index, const Actor* actor) const;
    u32 getCarriedCount() const { return m_playerCount; }
    const PlayerInfo& getCarried(u32 i) const { return m_players[i]; }

    ObjectRef m_bouncingPlayer;
    ObjectRef m_target;
    Vec2d m_targetOffset = Vec2d(0.f, 0.f);
    f32 m_spreadRadius = 0.f;
    f32 m_flightDuration = 0.f; // seconds
    f32 m_timer = 0.f;          // seconds flown, never above the duration
    f32 m_spreadAngleStep = 0.1f;
    // Runs started, and players carried by them all (the closing report's).
    u32 m_startCount = 0;
    u32 m_carriedTotal = 0;

private:
    void setupPlayer(PlayerInfo& info, u32 index, Actor* actor, Actor* bouncingPlayer);
    void restorePlayers();

    PlayerInfo m_players[MaxCarried];
    u32 m_playerCount = 0;
};

} // namespace ZOK
