#pragma once
// StateSwing: hanging from a swinging object, swung as a pendulum about its
// pivot. The catch snaps the hand onto the grasp point; the swing settles in
// a few seconds into one between plus and minus the object's maximum angle
// (a catch far out, moving outward, goes over the top); the hand stays
// pinned to the grasp point and the object is told where the hero holds it.
// The hero leaves by jumping (the direction chosen by the swing's phase and
// the stick), by pressing down, when the object is gone or when his body
// would pass through a solid edge.
#include "core/math/Vec2d.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class StateSwing : public Bor_State {
    BOR_DECLARE_STATE(StateSwing, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateSwing)

public:
    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    // The swing's phase.
    void updateAnimInputs() override;
    StringID getAnimAction() const override;

    // The swing's angle and angular speed from the hero's place and speed
    // at the catch, the mover off, the snap's time.
    void startSwing(const Vec2d& pivot);
    // One step of the pendulum; the grasp point.
    Vec2d updateSwinging(f32 dt, const Vec2d& pivot, f32 pivotAngle);
    // rad/s^2 and rad/s for a gravity g on the rope's length.
    f32 getAcceleration(f32 gravity, f32 angle) const;
    f32 getExpectedSpeed(f32 gravity, f32 angle, f32 targetAngle) const;
    void updateOrientation(f32 pivotAngle);
    void updateCurrentQuadrant(f32 angle);
    // The side the jump off goes (the controller's swingJumpSign).
    void setJumpForceDir();
    // A solid edge across the body's sweep since the last frame.
    bool checkCollision() const;
    // The gravity of the swing: the hero's times the swing's factor.
    f32 swingGravity() const;

    Vec2d m_snapVelocity = Vec2d(0.f, 0.f);
    f32 m_angularSpeed = 0.f;
    f32 m_settleTimer = 0.f;
    f32 m_snapTime = 0.f;
    f32 m_swingAngle = 0.f;
    f32 m_jumpLockTimer = 0.f;
    i32 m_quadrant = 0;
    Vec2d m_previousPos = Vec2d(0.f, 0.f);
    bool m_justEntered = false;
    bool m_downReleased = false;
    u32 m_swingCount = 0; // swings caught (the program's closing report)
};

} // namespace ZOK
