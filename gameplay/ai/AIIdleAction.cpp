/*
 * Draws a random duration at activation and counts up to it in update, holding the count back
 * until the metronome's bar comes round if asked. A duration of 0 means no time limit, and update
 * then runs only the base's part.
 */
#include "gameplay/ai/AIIdleAction.h"

#include "core/math/Seeder.h"
#include "core/serialize/SerializerObject.h"
#include "engine/sound/MetronomeManager.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

void AIIdleAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_minDuration);
    serializer->Serialize(nullptr, m_maxDuration);
    serializer->Serialize(nullptr, m_syncToMetronome);
    serializer->Serialize(nullptr, m_barLength);
    serializer->Serialize(nullptr, m_barOffset);
}

AIAction* AIIdleAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIIdleAction(); }

void AIIdleAction::onActivate() {
    AIAction::onActivate();
    const AIIdleAction_Template* tpl = DynamicCast<AIIdleAction_Template>(m_template);
    m_duration = 0.f;
    // A min of 2 with a max of 0 fails this test and leaves the idle untimed.
    if (tpl && tpl->m_minDuration >= 0.f && tpl->m_maxDuration > 0.f)
        m_duration = Seeder::getSharedSeeder().GetFloat(tpl->m_minDuration, tpl->m_maxDuration);
    m_time = 0.f;
    m_waitForBar = 1;
}

void AIIdleAction::update(f32 dt) {
    AIAction::update(dt);
    const AIIdleAction_Template* tpl = DynamicCast<AIIdleAction_Template>(m_template);
    if (m_duration == 0.f || !tpl)
        return;
    if (tpl->m_syncToMetronome && m_waitForBar) {
        // Without a metronome the bar is at its start.
        const MetronomeManager* metronome = MetronomeManager::instance();
        const f32 p =
            metronome ? metronome->getBarPercentage(tpl->m_barOffset, tpl->m_barLength, 1, MetronomeType_Game) : 0.f;
        // At a dt of 0.02 the wait goes on while p is 0.04 or more.
        if (p >= 2.f * dt)
            return;
        // Stays 0 until the next activation, so later bars do not stop the count.
        m_waitForBar = 0;
    }
    m_time += dt;
    if (m_time > m_duration && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
