#pragma once
// Jumps the actor to a target with the ground controller's controlled jump
// (a Bézier arc), retargeting it each frame: the target actor's position
// (m_targetActorFact), else the position fact's (x, y) at the actor's
// depth. It decides while a target is held farther than 0.1, and finishes
// once the jump has brought the actor to the target of the previous frame,
// or when the target is lost.
//
// Template record after the name: m_anim, m_targetActorFact,
// m_targetPosFact (StringID). Main thread only.
#include "core/math/Vec3d.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class GroundAIControllerComponent;

class BTActionJumpToTarget_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(BTActionJumpToTarget_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionJumpToTarget_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_anim;
    StringID m_targetActorFact;
    StringID m_targetPosFact;
};

class BTActionJumpToTarget : public BTAction {
    ZOK_DECLARE_CLASS_CRC(BTActionJumpToTarget, BTAction)
    ZOK_DECLARE_CREATE_NEW(BTActionJumpToTarget, MemoryId::mId_System)

public:
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool decide(float dt) override;
    bool update(float dt) override;
    void onActivate() override;

private:
    bool hasTargetFact() const;
    Vec3d getTarget() const;

    GroundAIControllerComponent* m_controller = nullptr;
    Vec3d m_lastTarget;
};

} // namespace ZOK
