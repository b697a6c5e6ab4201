#pragma once
// A decider on the life of an actor named by an ObjectRef fact: without a
// LinkComponent the actor itself is asked (EventQueryIsDead); with one,
// every linked actor is asked (not the linking actor), and m_requireAll
// wants every one to match (true with none), else one. A match is dead with
// m_checkDead, alive without.
//
// Template record after the decider's: m_checkDead (int), m_requireAll
// (int), m_targetActorFact (StringID). Main thread only.
#include "gameplay/ai/BTDecider.h"

namespace ZOK {

class BTDeciderHasActorsAlive_Template : public BTDecider_Template {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasActorsAlive_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasActorsAlive_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    int m_checkDead = 0;
    int m_requireAll = 0;
    StringID m_targetActorFact;
};

class BTDeciderHasActorsAlive : public BTDecider {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasActorsAlive, BTDecider)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasActorsAlive, MemoryId::mId_System)

public:
    bool validate(Actor* actor) const override;
    bool decide(float dt) override;
};

} // namespace ZOK
