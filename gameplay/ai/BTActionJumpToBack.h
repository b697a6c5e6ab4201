#pragma once
// Jumps the actor into another depth layer: over m_duration it rises and
// comes back along a sine arc of m_height while its depth moves by
// m_depthOffset, with the ground controller's physics off. Cut short, it
// puts the actor at its start height on the destination depth; the physics
// always comes back when it stops.
//
// Template record after the name: m_anim (StringID), m_duration (float,
// 1 s), m_depthOffset (float, 0.1), m_height (float, 2). Main thread only.
#include "core/math/Vec3d.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class AnimLightComponent;
class GroundAIControllerComponent;
class StickToPolylinePhysComponent;

class BTActionJumpToBack_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(BTActionJumpToBack_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionJumpToBack_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_anim;
    float m_duration = 1.f;
    float m_depthOffset = 0.1f;
    float m_height = 2.f;
};

class BTActionJumpToBack : public BTAction {
    ZOK_DECLARE_CLASS_CRC(BTActionJumpToBack, BTAction)
    ZOK_DECLARE_CREATE_NEW(BTActionJumpToBack, MemoryId::mId_System)

public:
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    void onActivate() override;
    void onDeactivate() override;

private:
    StickToPolylinePhysComponent* m_mover = nullptr;
    AnimLightComponent* m_animComponent = nullptr;
    GroundAIControllerComponent* m_controller = nullptr;
    Vec3d m_startPos;
    float m_timer = 0.f;
};

} // namespace ZOK
