#pragma once
// The base of the actions by which an AI strikes: it adds the reference of
// the actor the strike is aimed at. Owners set the target before the action
// becomes current; an empty or dead reference leaves the choice of facing
// to the striker's own flip.
//
// AIPerformHitAction_Template adds no field to the action base's. No
// factory makes either: the game's strikes stand on them.
//
// Main thread only.
#include "core/id/ObjectRef.h"
#include "gameplay/ai/AIAction.h"

namespace ZOK {

class AIPerformHitAction_Template : public AIAction_Template {
    ZOK_DECLARE_CLASS_CRC(AIPerformHitAction_Template, AIAction_Template)

public:
    AIPerformHitAction_Template() {}
    ~AIPerformHitAction_Template() override {}
};

class AIPerformHitAction : public AIAction {
    ZOK_DECLARE_CLASS_CRC(AIPerformHitAction, AIAction)

public:
    AIPerformHitAction() {}
    ~AIPerformHitAction() override {}

    const ObjectRef& getTarget() const { return m_target; }
    void setTarget(const ObjectRef& target) { m_target = target; }

protected:
    ObjectRef m_target;
};

} // namespace ZOK
