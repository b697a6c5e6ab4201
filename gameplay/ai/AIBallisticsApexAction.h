#pragma once
// A ballistic flight whose target is the top of its parabola: the vertical
// speed reaches 0 exactly at the end of the flight time.
//
// AIBallisticsApexAction_Template's fields: those of the ballistic base.
//
// Main thread only.
#include "gameplay/ai/AIBallisticsAction.h"

namespace ZOK {

class AIBallisticsApexAction_Template : public AIBallisticsAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIBallisticsApexAction_Template, AIBallisticsAction_Template)
    ZOK_DECLARE_CREATE_NEW(AIBallisticsApexAction_Template, MemoryId::mId_Factory)

public:
    AIAction* createAIAction() const override;
};

class AIBallisticsApexAction : public AIBallisticsAction {
    ZOK_DECLARE_CLASS_CRC(AIBallisticsApexAction, AIBallisticsAction)

public:
    void validate(int&) override {}
    void setupTrajectory() override;
};

} // namespace ZOK
