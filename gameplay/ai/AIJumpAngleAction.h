#pragma once
// Jumps the actor at an angle: on activation a force of m_jumpForce along
// world up turned by m_jumpAngle (written by the owning behaviour before
// the action starts) goes to its mover; the physics flies it, and the
// action finishes once the mover sticks to an edge again (never on the
// first update after the start).
//
// AIJumpAngleAction_Template's fields: the action base's, then jump force
// (animation "Jump").
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIJumpAngleAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIJumpAngleAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIJumpAngleAction_Template, MemoryId::mId_Factory)

public:
    AIJumpAngleAction_Template() { m_animName = StringID("Jump"); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_jumpForce = 0.f;
};

class AIJumpAngleAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIJumpAngleAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override;
    // The first update only clears the flag; afterwards a landing finishes.
    void update(f32 dt) override;

    f32 m_jumpAngle = 0.f; // radians

    // Jumps of the jump family started since the program started.
    static u32 s_activations;

protected:
    // Adds a force to the mover's accumulator (nothing without a mover).
    void addForce(const Vec2d& force);

    i32 m_firstFrame = 0;
};

} // namespace ZOK
