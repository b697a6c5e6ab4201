#pragma once
// Falls: plays its animation ("Fall") and finishes once the actor's
// polyline mover stands on an edge. The fall itself is the mover's gravity.
//
// AIFallAction_Template's fields: the action base's only.
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIFallAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIFallAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIFallAction_Template, MemoryId::mId_Factory)

public:
    AIFallAction_Template() { m_animName = StringID("Fall"); }
    AIAction* createAIAction() const override;
};

class AIFallAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIFallAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void update(f32 dt) override;
};

} // namespace ZOK
