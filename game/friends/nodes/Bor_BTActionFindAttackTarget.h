#pragma once
// Keeps the template's target fact (an ObjectRef) up to date for the
// combat nodes: the current target while it stays valid, else the first
// actor of the character's AI layer, in the AI manager's order, that the
// faction of fact hitFaction (0 without it) may target (the faction
// table's target interaction) and that is valid; no fact when none is.
// Valid: within range of the character, not answering EventQueryIsDead
// that it is dead and, with sameLevelOnly, within 1.0 of the character
// along the gravity axis. The node never runs: decide always answers false.
// The candidate list is a member, reused every frame.
//
// Template record after the name: range (float, 10), targetFact
// (StringID, invalid), sameLevelOnly (int, 1). Main thread only.
#include "core/container/SafeArray.h"
#include "core/id/StringID.h"
#include "core/math/Vec2d.h"
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class StickToPolylinePhysComponent;

class Bor_BTActionFindAttackTarget_Template : public BTAction_Template {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionFindAttackTarget_Template, BTAction_Template)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionFindAttackTarget_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    f32 m_range = 10.f;
    StringID m_targetFact;
    i32 m_sameLevelOnly = 1;
};

class Bor_BTActionFindAttackTarget : public BTAction {
    ZOK_DECLARE_CLASS_CRC(Bor_BTActionFindAttackTarget, BTAction)
    ZOK_DECLARE_CREATE_NEW(Bor_BTActionFindAttackTarget, MemoryId::mId_System)

public:
    // Farther than this along gravity is another level.
    static constexpr f32 SameLevelDistance = 1.f;

    void init(BehaviorTree* tree, const BTNode_Template* tpl) override;
    bool validate(Actor* actor) const override;
    bool decide(float dt) override;

    bool isValidTarget(Actor* candidate, f32 rangeSq, const Vec2d& ownPos) const;

private:
    const Bor_BTActionFindAttackTarget_Template* getFindTemplate() const;

    StickToPolylinePhysComponent* m_mover = nullptr;
    SafeArray<Actor*> m_candidates;
};

} // namespace ZOK
