#pragma once
// A ballistic flight under a fixed gravity (the template's, or the physics
// world's at the actor times its mover's gravity multiplier) whose parabola
// passes through the target at the end of the flight time.
//
// AIBallisticsFixedGravityAction_Template's fields: those of the ballistic
// base, then use world gravity, gravity.
//
// Main thread only.
#include "gameplay/ai/AIBallisticsAction.h"

namespace ZOK {

class AIBallisticsFixedGravityAction_Template : public AIBallisticsAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIBallisticsFixedGravityAction_Template, AIBallisticsAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIBallisticsFixedGravityAction_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    i32 m_useWorldGravity = 0;
    f32 m_gravity = 0.f;
};

class AIBallisticsFixedGravityAction : public AIBallisticsAction {
    ZOK_DECLARE_CLASS_CRC(AIBallisticsFixedGravityAction, AIBallisticsAction)

public:
    void setupTrajectory() override;
};

} // namespace ZOK
