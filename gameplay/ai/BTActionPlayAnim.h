#pragma once
// Plays an animation when it starts. A looping animation never finishes;
// otherwise, with m_waitForEnd, it finishes once the animation has played
// through, and without it never. While the blackboard holds m_restartFact
// (any type) the animation restarts from its beginning at every update
// after the first.
//
// Template record after the name: m_anim, m_restartFact (StringID),
// m_waitForEnd (int, 1). Main thread only.
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class AnimLightComponent;

class BTActionPlayAnim_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(BTActionPlayAnim_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionPlayAnim_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_anim;
    StringID m_restartFact;
    int m_waitForEnd = 1;
};

class BTActionPlayAnim : public BTAction {
    ZOK_DECLARE_CLASS_CRC(BTActionPlayAnim, BTAction)
    ZOK_DECLARE_CREATE_NEW(BTActionPlayAnim, MemoryId::mId_System)

public:
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    void onActivate() override;

private:
    AnimLightComponent* m_animComponent = nullptr;
    int m_firstUpdate = 0;
};

} // namespace ZOK
