#pragma once
// Plays the template's animation and finishes when it ends; a looping
// animation never finishes it (the end marker still does).
//
// AIPlayAnimAction_Template's fields: the action base's only.
//
// Main thread only.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIPlayAnimAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIPlayAnimAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIPlayAnimAction_Template, MemoryId::mId_Factory)

public:
    AIAction* createAIAction() const override;
};

class AIPlayAnimAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIPlayAnimAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void update(f32 dt) override;
};

} // namespace ZOK
