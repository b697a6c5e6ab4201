/*
 * Draws a wait when the node is activated and counts it down by dt in update, so onActivate has to
 * come before the updates it times.
 */
#include "gameplay/ai/BTDelay.h"

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"

namespace ZOK {

void BTDelay_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    BTNode_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_minTime);
    serializer->Serialize(nullptr, m_maxTime);
}

BTNode* BTDelay_Template::createBTNode() const { return new (MemoryId::mId_System) BTDelay(); }

u32 BTDelay_Template::getNodeClassCRC() const { return BTDelay::GetClassCRCStatic(); }

float BTDelay::drawWait(float minTime, float maxTime) {
    // With times 1 and 2 and a draw of 0.25 the wait is 1.25; equal times give a fixed wait.
    return minTime + (maxTime - minTime) * Seeder::getSharedSeeder().GetFloat();
}

void BTDelay::onActivate() {
    const BTDelay_Template* tpl = DynamicCast<BTDelay_Template>(m_template);
    m_timeLeft = tpl ? drawWait(tpl->m_minTime, tpl->m_maxTime) : 0.f;
}

bool BTDelay::update(float dt) {
    if (m_timeLeft > 0.f)
        m_timeLeft -= dt;
    // With 0.05 left and a dt of 0.02, the third update finishes the node.
    return m_timeLeft > 0.f;
}

} // namespace ZOK
