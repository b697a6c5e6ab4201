#pragma once
// Jumps the actor in a direction: on activation m_force goes to its mover
// (its x mirrored when the actor is flipped and m_flipWithActor is set);
// the update is the jump-at-an-angle one: a landing after the first update
// finishes it.
//
// AIJumpInDirAction_Template's fields: the action base's, then force
// (Vec2d), flip with actor (animation "Jump").
//
// Main thread only.
#include "gameplay/ai/AIJumpAngleAction.h"

namespace ZOK {

class AIJumpInDirAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIJumpInDirAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIJumpInDirAction_Template, MemoryId::mId_Factory)

public:
    AIJumpInDirAction_Template() { m_animName = StringID("Jump"); }
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    AIAction* createAIAction() const override;

    Vec2d m_force{0.f, 0.f};
    i32 m_flipWithActor = 1;
};

class AIJumpInDirAction : public AIJumpAngleAction {
    ZOK_DECLARE_CLASS_CRC(AIJumpInDirAction, AIJumpAngleAction)

public:
    void onActivate() override;
};

} // namespace ZOK
