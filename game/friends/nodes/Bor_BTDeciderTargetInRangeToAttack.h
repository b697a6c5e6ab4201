#pragma once
// Decides while the target fact's actor touches the character's phantom
// (the phantom's shape swept in place, collision filter 4, up to 15
// contacts), and always while fact hitInProgress exists (a punch that has
// started is finished even when the target has left the phantom).
//
// Template record after the decider's: targetFact (StringID, invalid).
// Main thread only.
#include "core/id/StringID.h"
#include "gameplay/ai/BTDecider.h"

namespace ZOK {

class PhantomComponent;

class Bor_BTDeciderTargetInRangeToAttack_Template : public BTDecider_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTDeciderTargetInRangeToAttack_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTDeciderTargetInRangeToAttack_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_targetFact;
};

class Bor_BTDeciderTargetInRangeToAttack : public BTDecider {
    ZOK_DECLARE_CLASS_CRC(Bor_BTDeciderTargetInRangeToAttack, BTDecider)
    ZOK_DECLARE_CREATE_NEW(Bor_BTDeciderTargetInRangeToAttack, MemoryId::mId_System)

public:
    static constexpr u32 PhantomFilter = 4;

    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool decide(float dt) override;

private:
    PhantomComponent* m_phantom = nullptr;
};

} // namespace ZOK
