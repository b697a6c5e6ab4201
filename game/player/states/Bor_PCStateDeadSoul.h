#pragma once
// The dead soul's tunings, held by value in the hero's controller record:
// the soul's phantom shape, its steering speeds and smoothing, the pull that
// keeps it inside the view and its tilt. Positional, in field order; the
// shape is polymorphic (its class CRC under "NAME", made by the physics
// world's shape factory) and owned.
#include "core/math/Angle.h"
#include "core/math/Vec2d.h"
#include "core/serialize/SerializeFlags.h"
#include "core/types.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class CSerializerObject;
class PhysShape;
class PunchStim;

class StateDeadSoul_Template {
public:
    StateDeadSoul_Template() {}
    ~StateDeadSoul_Template();
    StateDeadSoul_Template(const StateDeadSoul_Template&) = delete;
    StateDeadSoul_Template& operator=(const StateDeadSoul_Template&) = delete;

    void Serialize(CSerializerObject* serializer, ESerializeFlags flags);
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags);

    PhysShape* m_phantomShape = nullptr; // owned; none by default
    f32 m_softCollisionScale = 1.f;
    i32 m_unstickOnEnter = 1;
    f32 m_minSpeed = 0.f;     // stick at rest
    f32 m_speed = 10.f;       // stick fully out
    f32 m_sprintSpeed = 15.f; // stick fully out, sprint held
    f32 m_inputSmoothing = 0.03f;
    f32 m_cameraFollowFactor = 0.5f;
    f32 m_screenSpringStiffness = 100.f;
    Vec2d m_screenMargin = Vec2d(1.f, 1.f);
    f32 m_tiltMinInput = 0.1f;
    Angle m_maxTilt = Angle(0.5235988f);
    f32 m_tiltSpeedLow = 0.f;
    f32 m_tiltSpeedHigh = 10.f;
    f32 m_tiltRateLow = 0.1f;
    f32 m_tiltRateHigh = 0.4f;
    i32 m_useTrail = 0;
};

// StateDeadSoul: the floating dead soul that another player can revive. Its checks report no change and its update does
// nothing until its behaviour is built; entry starts its animation action.
// WAITS: the state's behaviour (its checks and its update).
class StateDeadSoul : public Bor_State {
    BOR_DECLARE_STATE(StateDeadSoul, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateDeadSoul)

public:
    StringID getAnimAction() const override;
    // A punch taken as a soul (its reaction comes with the soul's flight).
    void processPunch(PunchStim* stim) {}
};

} // namespace ZOK
