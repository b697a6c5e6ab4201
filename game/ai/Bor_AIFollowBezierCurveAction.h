#pragma once
// Moves the creature along its actor's Bezier curve (BezierCurveComponent)
// with the physics off: its speed starts at the physics speed's length and
// moves a tenth of the way to the template's speed each frame; at the
// curve's end it flies off along the end tangent at that speed (given to
// the physics, enabled again when the action stops) and the action ends.
// Without a curve, or with a curve of no length, it ends at once.
//
// Bor_AIFollowBezierCurveAction_Template's fields, after the action's:
// speed (1).
//
// Main thread only; nothing is allocated per frame.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class BezierCurveComponent;
class PhysComponent;

class Bor_AIFollowBezierCurveAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFollowBezierCurveAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_AIFollowBezierCurveAction_Template, MemoryId::mId_Factory)

public:
    Bor_AIFollowBezierCurveAction_Template() : m_speed(1.f) {}
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_speed;
};

class Bor_AIFollowBezierCurveAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(Bor_AIFollowBezierCurveAction, AIAction)

public:
    static constexpr f32 SpeedBlend = 0.1f;

    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActorLoaded(Pickable::HotReloadType type) override;
    void onActivate() override;
    void onDeactivate() override;
    void update(f32 dt) override;

    f32 getCurSpeed() const { return m_curSpeed; }
    f32 getDistance() const { return m_distance; }

private:
    PhysComponent* m_phys = nullptr;
    BezierCurveComponent* m_curve = nullptr;
    f32 m_curSpeed = 0.f;
    f32 m_distance = 0.f;
};

} // namespace ZOK
