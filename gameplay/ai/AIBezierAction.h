#pragma once
// Flies the actor along a cubic Bezier curve, physics held off: the curve's
// four points come with an EventSetupBezier (which also puts the actor on
// the first). With a duration the curve's parameter follows the time
// through an easing; without one the actor goes along the chord from the
// first point to the last at m_speed. It can turn the actor along the
// curve, and keep the speed of the curve's end when it is over; it finishes
// when the parameter reaches 1. Without a duration and with no chord (the
// first and last points together) the flight is over at its first update.
//
// AIBezierAction_Template's fields: the action base's, then orient to
// curve (int), keep exit speed (int), speed, duration, easing (u32: 0
// linear; 1 to 4 ease-in of power 2 to 5; 5 to 8 ease-out of power 2 to 5;
// any other value keeps the parameter at 0). Animation "Bezier"; its input
// "BezierCursor" is the curve's parameter.
//
// Main thread only.
#include "core/math/Vec3d.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class PhysComponent;

class AIBezierAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIBezierAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIBezierAction_Template, MemoryId::mId_Factory)

public:
    AIBezierAction_Template() { m_animName = StringID("Bezier"); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    i32 m_orientToCurve = 0;
    i32 m_keepExitSpeed = 0;
    f32 m_speed = 1.f;
    f32 m_duration = 0.f;
    u32 m_easing = 0;
};

class AIBezierAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIBezierAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    // The base's, then the physics cached and the set-up event asked for
    // (to the AI component).
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onDeactivate() override;
    void onEvent(Event* event) override;
    void update(f32 dt) override;
    void updateAnimInputs() override;

    // Stores the curve's points and puts the actor on the first.
    void setupBezier(const Vec3d& p0, const Vec3d& p1, const Vec3d& p2, const Vec3d& p3);

    // The easing of that number at u in [0, 1].
    static f32 ease(u32 easing, f32 u);
    // The curve's point, and its derivative, at parameter t.
    Vec3d pointAt(f32 t) const;
    Vec3d tangentAt(f32 t) const;

    f32 getCursor() const { return m_t; }
    f32 getTime() const { return m_time; }

protected:
    const AIBezierAction_Template& bezierTemplate() const;

    f32 m_time = 0.f;
    f32 m_t = 0.f;
    Vec3d m_p0, m_p1, m_p2, m_p3;
    i32 m_savedPhysDisabled = 0;
    PhysComponent* m_anyPhysComponent = nullptr;
};

} // namespace ZOK
