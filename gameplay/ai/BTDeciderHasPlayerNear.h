#pragma once
// A decider that goes on while a player is near: with a detection area
// named by m_detectionAreaFact (an ObjectRef fact of an actor with a
// DetectorComponent), the nearest player that area detects; otherwise the
// nearest live player of this actor's depth range closer than m_radius.
// With m_outputFact valid the found player is written there as an ObjectRef
// fact, and the fact is removed when none is found.
//
// Template record after the decider's: m_outputFact (StringID), m_radius
// (float, 2), m_detectionAreaFact (StringID). Main thread only.
#include "gameplay/ai/BTDecider.h"

namespace ZOK {

class BTDeciderHasPlayerNear_Template : public BTDecider_Template {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasPlayerNear_Template, BTDecider_Template)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasPlayerNear_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_outputFact;
    float m_radius = 2.f;
    StringID m_detectionAreaFact;
};

class BTDeciderHasPlayerNear : public BTDecider {
    ZOK_DECLARE_CLASS_CRC(BTDeciderHasPlayerNear, BTDecider)
    ZOK_DECLARE_CREATE_NEW(BTDeciderHasPlayerNear, MemoryId::mId_System)

public:
    bool decide(float dt) override;
};

} // namespace ZOK
