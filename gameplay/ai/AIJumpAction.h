#pragma once
// Jumps the actor against its gravity: on activation m_jumpForce goes to
// its mover along the AI component's up; the physics flies it, and the
// action finishes once the mover sticks to an edge again (never on the
// first update after the start). In the air, with an air force and a speed
// range, a force along the ground's direction pushes it the way it looks:
// the full air force while it moves against its look or slower than the
// range, less toward the top of the range.
//
// AIJumpAction_Template's fields: the action base's, then jump force, air
// control min speed, air control max speed, air force at max speed, air
// force (animation "Jump").
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIJumpAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIJumpAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIJumpAction_Template, MemoryId::mId_Factory)

public:
    AIJumpAction_Template() { m_animName = StringID("Jump"); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    f32 m_jumpForce = 500.f;
    f32 m_airControlMinSpeed = 0.f;
    f32 m_airControlMaxSpeed = 0.f;
    f32 m_airForceAtMaxSpeed = 0.f;
    f32 m_airForce = 0.f;
};

class AIJumpAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIJumpAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override;
    void update(f32 dt) override;

    // The air force of this frame for a speed along the ground's direction
    // and whether the actor moves the way it looks.
    static f32 airForce(const AIJumpAction_Template& tpl, f32 speed, bool withLook);

protected:
    i32 m_firstFrame = 0;
};

} // namespace ZOK
