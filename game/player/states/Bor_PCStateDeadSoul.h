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
#include "engine/actors/Actor.h"
#include "game/player/states/Bor_PCState.h"

namespace ZOK {

class Actor;
class ActorRef;
class CSerializerObject;
class EventCrushed;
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

// StateDeadSoul: the floating dead soul of a hero who died while another
// player lived. The player steers it freely inside the camera's view (a
// spring pulls it back past the view's margin); another living player at
// normal or half size revives it by punching it or landing on it, and the
// game can revive it on the first living player. Idle for the template's
// time limit, with no sequence or cinematic running, it dies for good; the
// main player's soul never does.
//
// Main thread only.
class StateDeadSoul : public Bor_State {
    BOR_DECLARE_STATE(StateDeadSoul, Bor_State)
    BOR_DECLARE_STATE_CREATE(StateDeadSoul)

public:
    static constexpr u32 AnimAction = 0xB55DBA16u; // "DeadSoul"

    void onEnter() override;
    void onExit() override;
    bool checkStateChange(f32 dt) override;
    void update(f32 dt) override;
    StringID getAnimAction() const override;

    // A punch taken as a soul: a qualifying sender starts the revive.
    void processPunch(PunchStim* stim);
    // A landing on the soul: a qualifying sender starts the revive.
    void processCrush(EventCrushed* event);
    // The first other player alive, active and of a reviving size revives
    // the soul, pushing along (1, 0).
    void reviveOnFirstLivePlayer();
    // The soul's final death.
    void triggerDeath();

    // A reviver at normal or half size (its x scale over its world initial
    // x scale exactly 1 or 0.5).
    bool isActorGoodForRevive(const Actor* actor) const;
    void startRevive(ActorRef reviver, const Vec2d& dir);
    void move(f32 dt);
    void clamp(f32 dt);
    void moveToPoint();
    // The tilt follow rate at a speed; an empty speed range gives the high
    // rate.
    static f32 tiltRate(const StateDeadSoul_Template& tpl, f32 speed);

    Vec2d m_movePoint = Vec2d(0.f, 0.f);
    bool m_wasMovingToPoint = false;
    Vec2d m_smoothedInput = Vec2d(0.f, 0.f);
    f32 m_angle = 0.f; // radians
    f32 m_tilt = 0.f;  // radians
    ActorRef m_reviver;
    Vec2d m_reviveDir = Vec2d(0.f, 0.f);
    Vec2d m_reviverPos = Vec2d(0.f, 0.f);
    f32 m_timer = 0.f; // seconds idle

private:
    const StateDeadSoul_Template* soulTemplate() const;
};

} // namespace ZOK
