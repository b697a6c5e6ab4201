#pragma once
// The base of the ballistic flights: moves the actor itself on a parabola
// from where it was at activation and lands it exactly on its target once
// the flight time is over (physics held off meanwhile). The target comes
// from the owning behaviour or an EventSetTargetPos on the actor, which sets
// the trajectory up again from the actor's current position, also in
// flight. The kinds set the trajectory up (setupTrajectory).
//
// The flight time: the template's duration when above 0, else the distance
// to the target over its speed when that is above 0, else 0: a flight of
// time 0 sets no velocity and no gravity, and its first update lands the
// actor on the target ("BallisticsCursor" is 1 then).
//
// AIBallisticsAction_Template's fields: the action base's, then duration,
// speed (animation "Ballistics").
//
// Main thread only.
#include "core/math/Vec3d.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class PhysComponent;

class AIBallisticsAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIBallisticsAction_Template, AIAction_Template)

public:
    AIBallisticsAction_Template() { m_animName = StringID("Ballistics"); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;

    f32 m_duration = 0.f;
    f32 m_speed = 0.f;
};

class AIBallisticsAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIBallisticsAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void update(f32 dt) override;
    void onEvent(Event* event) override;
    void updateAnimInputs() override;
    void onActivate() override;
    void onDeactivate() override;
    virtual void setupTrajectory() {}

    // The flight time (0: none, the flight is over at its first update).
    f32 getDuration() const;
    // Where the flight ends; the behaviour sets it before the activation.
    void setTargetPos(const Vec3d& target) { m_targetPos = target; }
    const Vec3d& getTargetPos() const { return m_targetPos; }
    const Vec3d& getVelocity() const { return m_velocity; }
    f32 getGravity() const { return m_gravity; }
    f32 getTime() const { return m_time; }
    // m_time / duration, 1 for a flight of time 0.
    f32 getCursor() const;

protected:
    const AIBallisticsAction_Template* ballisticsTemplate() const;

    f32 m_gravity = 0.f;
    Vec3d m_launchPos;
    Vec3d m_velocity;
    Vec3d m_startPos;
    Vec3d m_targetPos;
    i32 m_savedPhysDisabled = 0;
    PhysComponent* m_anyPhysComponent = nullptr;
    StickToPolylinePhysComponent* m_stickPhysComponent = nullptr;
    f32 m_time = 0.f;
};

} // namespace ZOK
