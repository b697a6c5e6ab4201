#pragma once
// A decider on the players behind the actor along a level direction (toward
// the actor of m_levelDirActorFact, else the actor's look direction); with
// m_reverse the side along it counts as behind. A player behind counts when
// it is at least m_levelDistance behind (anywhere with 0, and then players
// on the other side count too within m_radius). Every decide writes the
// nearest candidate of each side as ObjectRef facts under the fixed keys
// AheadPlayerFact and BehindPlayerFact (0 when none).
//
// Template record after the decider's: m_radius (float, 1), m_levelDistance
// (float, 0), m_reverse (int), m_requireAll (int), m_levelDirActorFact
// (StringID). Main thread only.
#include "gameplay/ai/BTDecider.h"

namespace ZOK {

class BTDeciderHasPlayerBehind_Template : public BTDecider_Template {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasPlayerBehind_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasPlayerBehind_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    float m_radius = 1.f;
    float m_levelDistance = 0.f;
    int m_reverse = 0;
    int m_requireAll = 0;
    StringID m_levelDirActorFact;
};

class BTDeciderHasPlayerBehind : public BTDecider {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasPlayerBehind, BTDecider)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasPlayerBehind, MemoryId::mId_System)

public:
    static constexpr u32 AheadPlayerFact = 0x7576DE67u;
    static constexpr u32 BehindPlayerFact = 0x0F648F28u;

    bool validate(Actor* actor) const override;
    bool decide(float dt) override;
};

} // namespace ZOK
