#pragma once
// The actor is knocked out of the play plane toward or away from the
// camera: its mover is disabled, it flies with a random speed (the depth
// speed slowing to a floor), spins, fades from a chosen time and finishes
// after its duration. The mover stays disabled after the action.
//
// Bor_AIReceiveCameraEjectHitAction_Template adds, after the base's: min
// speed, max speed (x, y and depth), min depth speed, depth deceleration,
// gravity factor, duration, depth sign, spin speed, speed signs, fade
// time, fade start.
#include "core/math/Vec3d.h"
#include "game/ai/Bor_AIReceiveHitAction.h"

namespace ZOK {

class Bor_AIReceiveCameraEjectHitAction_Template : public Bor_AIReceiveHitAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIReceiveCameraEjectHitAction_Template, Bor_AIReceiveHitAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIReceiveCameraEjectHitAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIReceiveCameraEjectHitAction_Template();
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    Vec3d m_minSpeed;        // (1, 1, 15)
    Vec3d m_maxSpeed;        // (2, 2, 20)
    f32 m_minDepthSpeed;     // 7
    f32 m_depthDeceleration; // 20 a second
    f32 m_gravityFactor;     // 0.1
    f32 m_duration;          // 5 s
    i32 m_depthSign;         // 0: random; > 0 kept; < 0 reversed
    f32 m_spinSpeed;         // 0 radians a second
    Vec2d m_speedSigns;      // (0, 0): from the hit's direction
    f32 m_fadeTime;          // 0
    f32 m_fadeStart;         // -1: no fade
};

class Bor_AIReceiveCameraEjectHitAction : public Bor_AIReceiveHitAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIReceiveCameraEjectHitAction, Bor_AIReceiveHitAction)

public:
    Bor_AIReceiveCameraEjectHitAction() : m_speed(), m_depthSpeed(0.f), m_timeLeft(0.f) {}

    void update(f32 dt) override;
    void onActivate() override;

    const Vec2d& getSpeed() const { return m_speed; }
    f32 getDepthSpeed() const { return m_depthSpeed; }
    f32 getTimeLeft() const { return m_timeLeft; }

private:
    Vec2d m_speed;
    f32 m_depthSpeed;
    f32 m_timeLeft;
};

} // namespace ZOK
