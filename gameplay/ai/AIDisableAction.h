#pragma once
// Switches the actor off at its activation and never finishes.
//
// AIDisableAction_Template writes nothing at all, not even the action
// base's fields.
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIDisableAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIDisableAction_Template, AIAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIDisableAction_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject*, ESerializeFlags) override {}
    AIAction* createAIAction() const override;
};

class AIDisableAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIDisableAction, AIAction)

public:
    IRTTIObject* CreateNewObject() const override { return nullptr; }
    void onActivate() override;
};

} // namespace ZOK
