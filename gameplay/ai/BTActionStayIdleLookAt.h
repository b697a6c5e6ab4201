#pragma once
// Stays idle as BTActionStayIdle does and turns to face a target: the
// Pickable of m_targetActorFact, else the position fact (no look while it
// is absent), else (0, 0). A turn waits for the current sub-animation to
// finish before the actor is flipped, with the turn input set meanwhile.
// It asks its own decide at every update and would finish on false.
//
// Template record: the BTActionStayIdle_Template fields, then
// m_targetActorFact, m_targetPosFact (StringID). Main thread only.
#include "gameplay/ai/BTActionStayIdle.h"

namespace ZOK {

class BTActionStayIdleLookAt_Template : public BTActionStayIdle_Template {
    ZOK_DECLARE_CLASS_CRC(BTActionStayIdleLookAt_Template, BTActionStayIdle_Template)
    ZOK_DECLARE_CREATE_NEW(BTActionStayIdleLookAt_Template, MemoryId::mId_Factory)

public:
    void SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) override;
    BTNode* createBTNode() const override;
    u32 getNodeClassCRC() const override;

    StringID m_targetActorFact;
    StringID m_targetPosFact;
};

class BTActionStayIdleLookAt : public BTActionStayIdle {
    ZOK_DECLARE_CLASS_CRC(BTActionStayIdleLookAt, BTActionStayIdle)
    ZOK_DECLARE_CREATE_NEW(BTActionStayIdleLookAt, MemoryId::mId_System)

public:
    bool validate(Actor* actor) const override;
    bool update(float dt) override;
    void onActivate() override;
    void updateAnimInput() override;
    int isTurning() const { return m_turning; }

private:
    void lookAtTarget();
    int m_turning = 0;
};

} // namespace ZOK
