/*
 * Hands the fade to the actor as one event at activation, then only keeps time beside it. Event
 * and timer take the same duration from the template, or 1 second if the cast fails, so they stay
 * in step.
 */
#include "gameplay/ai/AIFadeAction.h"

#include "core/serialize/SerializerObject.h"
#include "engine/actors/Actor.h"
#include "engine/events/EventShow.h"
#include "gameplay/ai/AIBehavior.h"

namespace ZOK {

// One count shared by all fade actions; nothing here resets it.
u32 AIFadeAction::s_activations = 0;

void AIFadeAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fadeIn);
    serializer->Serialize(nullptr, m_duration);
}

AIAction* AIFadeAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIFadeAction(); }

void AIFadeAction::onActivate() {
    AIAction::onActivate();
    ++s_activations;
    const AIFadeAction_Template* tpl = DynamicCast<AIFadeAction_Template>(m_template);
    const f32 duration = tpl ? tpl->m_duration : 1.f;
    if (m_actor) {
        // The event is a local, gone after onEvent returns, so a receiver must not keep its
        // address.
        EventShow show(tpl && tpl->m_fadeIn ? 1.f : 0.f, duration);
        show.setColor(Color(1.f, 1.f, 1.f, 1.f));
        m_actor->onEvent(&show);
    }
    m_time = 0.f;
}

void AIFadeAction::update(f32 dt) {
    AIAction::update(dt);
    const AIFadeAction_Template* tpl = DynamicCast<AIFadeAction_Template>(m_template);
    m_time += dt;
    if (m_time > (tpl ? tpl->m_duration : 1.f) && m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
