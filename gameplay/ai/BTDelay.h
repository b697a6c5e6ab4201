#pragma once
// A leaf that waits a random time between m_minTime and m_maxTime (drawn
// from the shared seeder at each activation) and then finishes; a wait
// already over finishes at the first update. It always decides.
//
// Template record after the name: m_minTime (float, 1 s), m_maxTime
// (float, 2 s). Main thread only.
#include "gameplay/ai/BTNode.h"
#include "gameplay/ai/BTNode_Template.h"

namespace ZOK {

class BTDelay_Template : public BTNode_Template {
    ZOK_DECLARE_CLASS_CRC(BTDelay_Template, BTNode_Template)
    ZOK_DECLARE_CREATE_NEW(BTDelay_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    float m_minTime = 1.f;
    float m_maxTime = 2.f;
};

class BTDelay : public BTNode {
    ZOK_DECLARE_CLASS_CRC(BTDelay, BTNode)
    ZOK_DECLARE_CREATE_NEW(BTDelay, MemoryId::mId_System)

public:
    // m_minTime + (m_maxTime - m_minTime) x r, r from the shared seeder.
    static float drawWait(float minTime, float maxTime);

    bool update(float dt) override;
    void onActivate() override;
    float getTimeLeft() const { return m_timeLeft; }

private:
    float m_timeLeft = 0.f;
};

} // namespace ZOK
