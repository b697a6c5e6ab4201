/*
 * Starts the template's effect at activation and keeps its handle, which each update then polls
 * until the controller no longer plays it.
 */
#include "gameplay/ai/AIPlayFXAction.h"

#include "core/serialize/SerializerObject.h"
#include "gameplay/ai/AIBehavior.h"
#include "gameplay/fx/FXControllerComponent.h"

namespace ZOK {

u32 AIPlayFXAction::s_activations = 0;

void AIPlayFXAction_Template::SerializeImpl(CSerializerObject* serializer, ESerializeFlags flags) {
    AIAction_Template::SerializeImpl(serializer, flags);
    serializer->Serialize(nullptr, m_fxName);
}

AIAction* AIPlayFXAction_Template::createAIAction() const { return new (MemoryId::mId_System) AIPlayFXAction(); }

void AIPlayFXAction::onActivate() {
    AIAction::onActivate();
    // Counts every activation, including one where the controller or the template is missing and
    // no effect is requested.
    ++s_activations;
    const AIPlayFXAction_Template* tpl = DynamicCast<AIPlayFXAction_Template>(m_template);
    if (m_fxControllerComponent && tpl)
        m_fxHandle = m_fxControllerComponent->playFX(tpl->m_fxName);
}

void AIPlayFXAction::update(f32 dt) {
    AIAction::update(dt);
    // NoHandle means that no effect was requested yet, so there is nothing whose end could be
    // reported.
    if (m_fxControllerComponent && m_fxHandle != NoHandle && !m_fxControllerComponent->isPlaying(m_fxHandle) &&
        m_aiBehavior)
        m_aiBehavior->onActionFinished();
}

} // namespace ZOK
