#pragma once
// Writes the attack position fact (a Vec2d) from the target fact (an
// ObjectRef), then decides as a plain decider (true with children). The
// position starts at the target's: with a physics shape (EventQueryPhysShape)
// its x moves to the side of the shape's box that faces the character along
// the ground (the smaller x when the character is on the smaller side, else
// the larger); with a ground edge (EventQueryPhysicsData) it is projected on
// that edge's line and lifted by the character's radius along the edge's
// left normal, so that the character standing there touches the target's
// ground. Without a target that resolves the decider answers false and the
// position fact is not touched.
//
// Template record after the decider's: targetFact, attackPosFact (StringID
// each, invalid). Main thread only.
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "gameplay/ai/BTDecider.h"

namespace ZOK {

class PhysComponent;
class PhysShape;

class Bor_BTDeciderFindTargetAttackPos_Template : public BTDecider_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTDeciderFindTargetAttackPos_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTDeciderFindTargetAttackPos_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_targetFact;
    StringID m_attackPosFact;
};

class Bor_BTDeciderFindTargetAttackPos : public BTDecider {
    ZOK_DECLARE_CLASS_CRC(Bor_BTDeciderFindTargetAttackPos, BTDecider)
    ZOK_DECLARE_CREATE_NEW(Bor_BTDeciderFindTargetAttackPos, MemoryId::mId_System)

public:
    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool decide(float dt) override;

    // The smallest and largest x of the shape's box at that place.
    static void getShapeInfo(const PhysShape* shape, const Vec2d& pos, f32 angle, f32& outMin, f32& outMax);

private:
    const Bor_BTDeciderFindTargetAttackPos_Template* getPosTemplate() const;

    PhysComponent* m_physComponent = nullptr;
};

} // namespace ZOK
