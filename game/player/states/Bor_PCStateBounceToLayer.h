#pragma once
// StateBounceToLayer: a scripted arc from where the hero stands to a target
// actor, which may lie on another depth layer (a bouncer that throws the
// hero into the background or foreground). The mover is off during the
// flight and the state places the actor along a cubic Bezier curve, then
// hands over to the falling state, or kills the hero who died on the way.
// A target on another depth range starts the game manager's sequence that
// carries the other players along.
#include "core/id/ObjectRef.h"
#include "core/math/Vec2d.h"
#include "core/math/Vec3d.h"
#include "engine/actors/Actor.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateBounceToLayer : public Bor_State {
    BOR_DECLARE_STATE(StateBounceToLayer, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateBounceToLayer)

public:
    // The flight animation's marker that checks for death.
    static constexpr u32 DeathCheckMarker = 0x47A4BB62u; // "MRK_Death"

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    StringID getAnimAction() const override;

    // The flight's target, the offset from it and the hurt level; given by
    // the controller before it changes to this state.
    void setData(ObjectRef target, const Vec2d& offset, u32 hurtLevel) {
        m_timer = 0.f;
        m_target = target;
        m_targetOffset = offset;
        m_hurtLevel = hurtLevel;
    }
    const ObjectRef& getTarget() const { return m_target; }
    const Vec2d& getOffset() const { return m_targetOffset; }
    u32 getHurtLevel() const { return m_hurtLevel; }

    // The arc's point at the flight's time.
    void updatePosition(f32 dt);
    // The speed of the last step, kept by the mover for the fall after.
    void updateSpeed(f32 dt);
    // The target's position plus the offset, at its scene depth (and the
    // hero's template depth offset when it forces it); the last one known
    // once the target is gone.
    Vec3d getTargetPosition() const;

    ActorRef m_spawnedActor;
    ObjectRef m_target;
    Vec3d m_startPos = Vec3d(0.f, 0.f, 0.f);
    f32 m_duration = 0.f; // seconds
    f32 m_timer = 0.f;    // seconds flown, never above the duration
    Vec2d m_targetOffset = Vec2d(0.f, 0.f);
    f32 m_startSpeed = 0.f;
    Vec2d m_previousPos = Vec2d(0.f, 0.f);
    Vec3d m_targetPos = Vec3d(0.f, 0.f, 0.f);
    u32 m_hurtLevel = 0;
    bool m_diedOnMarker = false;
};

} // namespace ZOK
