#pragma once
// Turns the actor round: the turn itself is its animation's. It finishes
// once that animation ends, or on the update after its start when the
// template names no animation.
//
// AIUTurnAction_Template's fields: the action base's only (animation
// "UTurn" by default).
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIUTurnAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIUTurnAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIUTurnAction_Template, MemoryId::mId_Factory)

public:
    AIUTurnAction_Template() { m_animName = StringID("UTurn"); }
    AIAction* createAIAction() const override;
};

class AIUTurnAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIUTurnAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override;
    void update(f32 dt) override;

    static u32 s_activations;

protected:
    i32 m_firstFrame = 0;
};

} // namespace ZOK
